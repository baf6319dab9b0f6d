// The run-time routines: capitals, trimming, decimal digits and the replaceable generator.
#include <gtest/gtest.h>

#include <set>

#include "classlib/rtl/Classes.h"
#include "classlib/rtl/SysUtils.h"

// Checks string routines, the random generator and the line list against fixed inputs and exact
// results. Strings with zero bytes inside are built with an explicit length, because a plain
// literal would end at the first zero. The tests stand alone; the one for Random swaps the number
// source and puts the former one back before it ends.
TEST(UpperCase, TurnsOnlyLettersAToZIntoCapitals) {
  EXPECT_EQ(UpperCase("ryGb 1u,h"), "RYGB 1U,H");
  // Multi-byte characters (here e with acute, and a German sharp s) stay as they are.
  EXPECT_EQ(UpperCase("\xC3\xA9\xC3\x9F"
                      "a"),
            "\xC3\xA9\xC3\x9F"
            "A");
  EXPECT_EQ(UpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(Trim, RemovesCodesUpTo32AtBothEndsOnly) {
  EXPECT_EQ(Trim("  \t\r\n RY GB \x01\x1f "), "RY GB");
  // The length 4 takes in both zero bytes, which count as codes up to 32 and are trimmed like
  // blanks.
  EXPECT_EQ(Trim(std::string("\0 x\0", 4)), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  // A byte of a multi-byte character is above 127 and is kept.
  EXPECT_EQ(Trim(" \xC2\xA0 "), "\xC2\xA0");
}

TEST(PrintableText, KeepsWellFormedTextAndReplacesTheRest) {
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string In, Out;
  };
  // Each rejected byte gives one U+FFFD, not each rejected sequence: the four bytes past U+10FFFF
  // give four. Control codes, tab included, are replaced as well.
  const Case Cases[] = {
      {"1u 2U, plain", "1u 2U, plain"},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x82\xA1"},
      {std::string("a\0b\tc\x1B[31m\x7F", 11), "a" + R + "b" + R + "c" + R + "[31m" + R},
      {"\xFF\xC3", R + R},                  // a stray byte, a cut-off character
      {"\xC0\xAF", R + R},                  // an overlong form
      {"\xED\xA0\x80", R + R + R},          // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // past U+10FFFF
      {"\xE2\x82x", R + R + "x"},
  };
  for (const Case& C : Cases) EXPECT_EQ(PrintableText(C.In), C.Out) << C.In;
}

TEST(IntToStr, GivesPlainDecimalDigits) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(800), "800");
  EXPECT_EQ(IntToStr(-5), "-5");
}

TEST(TRandomGenerator, StaysInRangeAndGeneratorsAreIndependentValues) {
  TRandomGenerator Generator;
  Generator.Randomize();
  std::set<int32_t> Seen;
  for (int I = 0; I < 2000; ++I) {
    const int32_t R = Generator.Random(5);
    ASSERT_GE(R, 0);
    ASSERT_LT(R, 5);
    Seen.insert(R);
  }
  EXPECT_EQ(Seen.size(), 5u);

  // Unseeded generators start alike, and drawing from one leaves the other where it was.
  TRandomGenerator First;
  TRandomGenerator Second;
  const int32_t Drawn = First.Random(1000000);
  for (int I = 0; I < 10; ++I) First.Random(1000000);
  EXPECT_EQ(Second.Random(1000000), Drawn);
}

TEST(TStringList, ReadsLinesByIndexAndEmptyPastTheEnd) {
  TStringList Lines{"one", "two"};
  EXPECT_EQ(Lines.Count(), 2);
  EXPECT_EQ(Lines[1], "two");
  EXPECT_EQ(Lines[2], "");
  EXPECT_EQ(Lines[-1], "");
  Lines.Add("three");
  EXPECT_EQ(Lines.Count(), 3);
  Lines.Clear();
  EXPECT_EQ(Lines.Count(), 0);
}

TEST(SplitTextLines, BreaksWhereAReaderSeesANewLine) {
  struct Case {
    std::string Text;
    std::vector<std::string> Lines;
  };
  // A break ends a line and does not open a new one: "a\n" is one line, "a\n\n" two. The pair \r\n
  // is one break, but \n\r is two and leaves an empty line between.
  const std::vector<Case> Cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\xE2\x80\xA8"
       "b",
       {"a", "b"}},
      {"a\xE2\x80\xA9"
       "b\xE2\x80\xA9",
       {"a", "b"}},
      // Other bytes stay, even a broken UTF-8 sequence that begins like a separator.
      {"a\xE2\x80"
       "b\t\f\x85",
       {"a\xE2\x80"
        "b\t\f\x85"}},
      {std::string("a\0b", 3), {std::string("a\0b", 3)}},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(SplitTextLines(C.Text), C.Lines) << "text: " << C.Text;
    TStringList List;
    List.SetText(C.Text);
    // Only the number of lines is compared for SetText, not their content.
    ASSERT_EQ(List.Count(), static_cast<int32_t>(C.Lines.size()));
  }
}
