// Our texts in the user's language: gettext in the programs, the page's catalogue in the browser.
#include "classlib/rtl/Translation.h"

#include <cstdlib>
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
  return dgettext(TextDomain, Text);
#endif
}

std::string TrN(const char* Singular, const char* Plural, int64_t Count) {
#ifdef __EMSCRIPTEN__
  return Looked(Singular, Plural, Count, Count == 1 ? Singular : Plural);
#else
  // A plural rule looks at the count's size only.
  const unsigned long N =
      Count < 0 ? 0UL - static_cast<unsigned long>(Count) : static_cast<unsigned long>(Count);
  return dngettext(TextDomain, Singular, Plural, N);
#endif
}

std::string FormatText(std::string_view Pattern, const std::vector<std::string>& Values) {
  std::string Out;
  size_t Next = 0;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    if (Pattern[I] != '%') {
      Out += Pattern[I];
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
    const size_t Index = Numbered ? Number - 1 : Next;
    if (!Place || Index >= Values.size()) {
      Out += '%';
      continue;
    }
    Out += Values[Index];
    if (!Numbered) ++Next;
    I = At;
  }
  return Out;
}

TMessage::TMessage(int64_t Number) : Text(std::to_string(Number)) {}

TMessage Say(const char* Pattern, std::initializer_list<TMessage> Values) {
  TMessage Message(Pattern);
  Message.Translatable = true;
  Message.Values = Values;
  return Message;
}

TMessage SayN(const char* Singular, const char* Plural, int64_t Count,
              std::initializer_list<TMessage> Values) {
  TMessage Message = Say(Singular, Values);
  Message.Plural = Plural;
  Message.Count = Count;
  return Message;
}

namespace {

template <typename Word>
std::string Worded(const TMessage& Message, Word WordPattern) {
  if (!Message.Translatable) return Message.Text;
  std::vector<std::string> Values;
  Values.reserve(Message.Values.size());
  for (const TMessage& Value : Message.Values) Values.push_back(Worded(Value, WordPattern));
  return FormatText(WordPattern(Message), Values);
}

}  // namespace

std::string InEnglish(const TMessage& Message) {
  return Worded(Message, [](const TMessage& M) {
    return M.Plural.empty() || M.Count == 1 ? M.Text : M.Plural;
  });
}

std::string Translated(const TMessage& Message) {
  return Worded(Message, [](const TMessage& M) {
    return M.Plural.empty() ? Tr(M.Text.c_str()) : TrN(M.Text.c_str(), M.Plural.c_str(), M.Count);
  });
}
