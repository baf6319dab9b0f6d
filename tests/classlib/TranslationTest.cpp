// Our texts worded later: the places of a pattern, counted texts, and English as the source has
// it. (The catalogues' own translations are tested through the programs, under their locales.)
#include <gtest/gtest.h>

#include "classlib/rtl/Translation.h"

TEST(FormatText, FillsPlacesInOrderOrByNumber) {
  struct Case {
    const char* Pattern;
    std::vector<std::string> Values;
    const char* Expected;
  };
  const Case Cases[] = {
      {"%s is not a knight's move from %d", {"12", "11"}, "12 is not a knight's move from 11"},
      // A translation may put the places in another order.
      {"von %2$s nach %1$s", {"A", "B"}, "von B nach A"},
      {"%1$s, %1$s", {"x"}, "x, x"},
      {"100%% of %s", {"it"}, "100% of it"},
      // A place with no value, and what is no place, stay as written.
      {"%s and %s", {"one"}, "one and %s"},
      {"%3$s", {"a"}, "%3$s"},
      {"50% off, %x, %", {}, "50% off, %x, %"},
      {"%0$s", {"a"}, "%0$s"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FormatText(C.Pattern, C.Values), C.Expected) << C.Pattern;
}

TEST(TMessage, EnglishTakesTheSingularForOneOnlyAndWordsNestedTexts) {
  const auto Counted = [](int64_t N) { return SayN("%d cell counts", "%d cells count", N, {N}); };
  EXPECT_EQ(InEnglish(Counted(1)), "1 cell counts");
  EXPECT_EQ(InEnglish(Counted(0)), "0 cells count");
  EXPECT_EQ(InEnglish(Counted(5)), "5 cells count");
  const TMessage Nested = Say("%s: %s", {Say("row %d, column %d", {5, 3}), "`7u`"});
  EXPECT_EQ(InEnglish(Nested), "row 5, column 3: `7u`");
  // A literal is never a pattern: its percent signs stay.
  EXPECT_EQ(InEnglish(Say("%s", {"100%s"})), "100%s");
}

TEST(TMessage, TranslatedUnderTheCLocaleIsTheEnglishByteForByte) {
  // The test process never calls StartTranslation, so it runs in the C locale.
  const TMessage Message = Say("%s: %s", {SayN("%d cell", "%d cells", 2, {2}), "\xC3\xA9"});
  EXPECT_EQ(Translated(Message), InEnglish(Message));
  EXPECT_EQ(Tr("Calc"), "Calc");
  EXPECT_EQ(Tr(""), "");
  EXPECT_EQ(TrN("%d cell", "%d cells", 1), "%d cell");
  EXPECT_EQ(TrN("%d cell", "%d cells", -3), "%d cells");
}
