// Our texts in the user's language: gettext in the programs, the page's catalogue in the browser.
#include "classlib/rtl/Translation.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <libintl.h>

#include <clocale>
#endif

#ifdef __EMSCRIPTEN__
// The page sets Module.translate(text, plural, count) once it has loaded the catalogue of the
// browser's language; it answers the translation, or null for English and unknown texts.
// clang-format off
EM_JS(char*, LookUpTranslation, (const char* Text, const char* Plural, double Count), {
  const translate = Module["translate"];
  if (typeof translate !== "function") return 0;
  const found = translate(UTF8ToString(Text), Plural ? UTF8ToString(Plural) : null, Count);
  return typeof found === "string" ? allocateUTF8(found) : 0;
});
// clang-format on
#endif

namespace {

#ifdef __EMSCRIPTEN__
std::string Looked(const char* Text, const char* Plural, int64_t Count, const char* Otherwise) {
  char* Found = LookUpTranslation(Text, Plural, static_cast<double>(Count));
  if (Found == nullptr) return Otherwise;
  std::string Result(Found);
  std::free(Found);
  return Result;
}
#else
constexpr const char* TextDomain = "puzzletools";

std::string LocaleDirectory() {
  if (const char* Given = std::getenv("TEXTDOMAINDIR"); Given != nullptr && *Given != '\0')
    return Given;
  std::error_code Error;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (Error) return PUZZLE_LOCALE_DIR_FROM_PROGRAM;
  return (Program.parent_path() / PUZZLE_LOCALE_DIR_FROM_PROGRAM).lexically_normal().string();
}

// Whether gettext would answer every text as it is given: under C or POSIX, and under C.UTF-8
// (which no catalogue is made for) unless LANGUAGE names languages, which gettext heeds in every
// locale but C. A check on the locale's name costs far less than the lookup.
bool AsWritten() {
  const char* Name = std::setlocale(LC_MESSAGES, nullptr);
  if (Name == nullptr || std::strcmp(Name, "C") == 0 || std::strcmp(Name, "POSIX") == 0)
    return true;
  if (std::strncmp(Name, "C.", 2) != 0) return false;
  const char* Languages = std::getenv("LANGUAGE");
  return Languages == nullptr || *Languages == '\0';
}
#endif

}  // namespace

void StartTranslation() {
#ifndef __EMSCRIPTEN__
  // Messages and the character set only: LC_NUMERIC stays "C" for every number we write.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  bindtextdomain(TextDomain, LocaleDirectory().c_str());
  bind_textdomain_codeset(TextDomain, "UTF-8");
#endif
}

std::string Tr(const char* Text) {
  // gettext answers the catalogue's header for the empty text.
  if (*Text == '\0') return {};
#ifdef __EMSCRIPTEN__
  return Looked(Text, nullptr, 1, Text);
#else
  if (AsWritten()) return Text;
  return dgettext(TextDomain, Text);
#endif
}

std::string TrN(const char* Singular, const char* Plural, int64_t Count) {
#ifdef __EMSCRIPTEN__
  return Looked(Singular, Plural, Count, Count == 1 ? Singular : Plural);
#else
  if (AsWritten()) return Count == 1 ? Singular : Plural;
  // A plural rule looks at the count's size only.
  const unsigned long N =
      Count < 0 ? 0UL - static_cast<unsigned long>(Count) : static_cast<unsigned long>(Count);
  return dngettext(TextDomain, Singular, Plural, N);
#endif
}

namespace {

// Appends Pattern to Out with its places filled: Value(Index, Out) appends the Index-th value
// and answers false when there is none, which leaves the place as it is written.
template <typename AppendValue>
void AppendFormatted(std::string& Out, std::string_view Pattern, AppendValue Value) {
  size_t Next = 0;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    if (Pattern[I] != '%') {
      // The run up to the next place in one piece.
      const size_t Place = Pattern.find('%', I);
      const size_t End = Place == std::string_view::npos ? Pattern.size() : Place;
      Out.append(Pattern.substr(I, End - I));
      I = End - 1;
      continue;
    }
    if (I + 1 < Pattern.size() && Pattern[I + 1] == '%') {
      Out += '%';
      ++I;
      continue;
    }
    // %s, %d or %N$s, %N$d
    size_t At = I + 1;
    size_t Number = 0;
    while (At < Pattern.size() && Pattern[At] >= '0' && Pattern[At] <= '9' && Number < 1000)
      Number = Number * 10 + static_cast<size_t>(Pattern[At++] - '0');
    const bool Numbered = Number > 0 && At < Pattern.size() && Pattern[At] == '$';
    if (Numbered) ++At;
    const bool Place = (Numbered || At == I + 1) && At < Pattern.size() &&
                       (Pattern[At] == 's' || Pattern[At] == 'd');
    if (!Place || !Value(Numbered ? Number - 1 : Next, Out)) {
      Out += '%';
      continue;
    }
    if (!Numbered) ++Next;
    I = At;
  }
}

}  // namespace

std::string FormatText(std::string_view Pattern, const std::vector<std::string>& Values) {
  std::string Out;
  AppendFormatted(Out, Pattern, [&](size_t Index, std::string& To) {
    if (Index >= Values.size()) return false;
    To += Values[Index];
    return true;
  });
  return Out;
}

TMessage::TMessage(int64_t Number) : Text(std::to_string(Number)) {}

bool TMessage::operator==(const TMessage& Other) const {
  const auto SameText = [](const char* A, const char* B) {
    return A == B || (A != nullptr && B != nullptr && std::strcmp(A, B) == 0);
  };
  return Text == Other.Text && SameText(Pattern, Other.Pattern) && SameText(Plural, Other.Plural) &&
         Count == Other.Count && Values == Other.Values;
}

TMessage SaidWith(const char* Pattern, const char* Plural, int64_t Count, TMessage* Values,
                  size_t N) {
  TMessage Message("");
  Message.Pattern = Pattern;
  Message.Plural = Plural;
  Message.Count = Count;
  Message.Values.reserve(N);
  for (size_t I = 0; I < N; ++I) Message.Values.push_back(std::move(Values[I]));
  return Message;
}

namespace {

// Appends Message to Out, each pattern as WordPattern words it: one string grows, and no value
// is worded into a string of its own.
template <typename Word>
void AppendWorded(std::string& Out, const TMessage& Message, const Word& WordPattern) {
  if (Message.Pattern == nullptr) {
    Out += Message.Text;
    return;
  }
  AppendFormatted(Out, WordPattern(Message), [&](size_t Index, std::string& To) {
    if (Index >= Message.Values.size()) return false;
    AppendWorded(To, Message.Values[Index], WordPattern);
    return true;
  });
}

template <typename Word>
std::string Worded(const TMessage& Message, const Word& WordPattern) {
  std::string Out;
  // Room for a usual explanation at once, rather than growing it step by step.
  Out.reserve(96);
  AppendWorded(Out, Message, WordPattern);
  return Out;
}

}  // namespace

std::string InEnglish(const TMessage& Message) {
  return Worded(Message, [](const TMessage& M) -> std::string_view {
    return M.Plural == nullptr || M.Count == 1 ? M.Pattern : M.Plural;
  });
}

std::string Translated(const TMessage& Message) {
#ifndef __EMSCRIPTEN__
  if (AsWritten()) return InEnglish(Message);
#endif
  return Worded(Message, [](const TMessage& M) {
    return M.Plural == nullptr ? Tr(M.Pattern) : TrN(M.Pattern, M.Plural, M.Count);
  });
}

std::string Translated(const TMessage& Message, std::string_view English) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(English);  // the page's table is asked every time
#else
  if (AsWritten()) return std::string(English);
#endif
  return Translated(Message);
}
