// The one way our texts reach the user in the user's language: one text domain, "puzzletools",
// looked up with GNU gettext in the programs and in the page's catalogue in the browser. The
// source holds every text in English; under the C or POSIX locale, or for a text no catalogue
// has, the English comes back as it stands, byte for byte.
//
// Translators see the strings given to Tr, TrN, TrNoop, Say and SayN (xgettext's keywords; see
// po/CMakeLists.txt). Patterns use printf's places, %s and %d, numbered %1$s, %2$d when a
// translation may need them in another order; Say and SayN fill every place with text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Takes the user's language from LC_ALL, LC_MESSAGES or LANG, for messages and for the
// character set only: numbers are written and read as in the C locale whatever the user's
// locale says, so JSON and every machine-read output stay the same. The catalogues are read
// from TEXTDOMAINDIR when it is set, else from share/locale beside the program's folder (the
// install tree). Call once, first thing in main. Does nothing in the browser, where the page
// hands the module its catalogue.
void StartTranslation();

// Text in the user's language.
std::string Tr(const char* Text);
// The form of Singular or Plural that Count needs in the user's language ("1 cell counts",
// "5 cells count"); English takes Singular for 1 only.
std::string TrN(const char* Singular, const char* Plural, int64_t Count);
// Marks Text for translation where it cannot be translated yet (a table built before main).
constexpr const char* TrNoop(const char* Text) {
  return Text;
}

// Pattern with its places filled by Values in order: %s and %d take the next value, %N$s and
// %N$d the N-th, %% is a percent sign. A place without its value stays as it is written.
std::string FormatText(std::string_view Pattern, const std::vector<std::string>& Values);

// A text to be said, decided now and worded later: a pattern (as Tr gets it) and the values
// that fill its places, each itself a text to be said or a literal. One fault's explanation is
// then one value, worded in English for JSON and in the user's language for the screen.
struct TMessage {
  // A literal: shown as it is, in every language.
  TMessage(std::string Literal) : Text(std::move(Literal)) {}
  TMessage(const char* Literal) : Text(Literal) {}
  TMessage(int64_t Number);
  TMessage(int32_t Number) : TMessage(static_cast<int64_t>(Number)) {}

  // The same literal, or the same patterns with the same values.
  bool operator==(const TMessage& Other) const;

  std::string Text;  // the literal
  // A pattern of ours (the singular of a counted one), or null for a literal; the patterns are
  // the source's own texts, which live as long as the program, so a message copies none.
  const char* Pattern = nullptr;
  const char* Plural = nullptr;  // the plural pattern of a counted text
  int64_t Count = 0;             // what picks between singular and plural
  std::vector<TMessage> Values;
};

// Pattern and Plural (null for an uncounted text) with the N Values moved into its places.
TMessage SaidWith(const char* Pattern, const char* Plural, int64_t Count, TMessage* Values,
                  size_t N);

// Pattern with Values in its places, worded when it is shown. The values are moved into the
// message, so a message within a message is not copied.
inline TMessage Say(const char* Pattern) {
  return SaidWith(Pattern, nullptr, 0, nullptr, 0);
}
template <size_t N>
TMessage Say(const char* Pattern, TMessage (&&Values)[N]) {
  return SaidWith(Pattern, nullptr, 0, Values, N);
}
// The singular or plural pattern, as Count needs, with Values in its places.
inline TMessage SayN(const char* Singular, const char* Plural, int64_t Count) {
  return SaidWith(Singular, Plural, Count, nullptr, 0);
}
template <size_t N>
TMessage SayN(const char* Singular, const char* Plural, int64_t Count, TMessage (&&Values)[N]) {
  return SaidWith(Singular, Plural, Count, Values, N);
}

// Message worded in the source's English; the same in every locale (for JSON and tests).
std::string InEnglish(const TMessage& Message);
// Message worded in the user's language, each pattern through Tr or TrN.
std::string Translated(const TMessage& Message);
// The same, for a caller that holds the message's English (InEnglish) already: where the
// locale shows texts as written, that comes back without wording the message again.
std::string Translated(const TMessage& Message, std::string_view English);
