// The command-line kit: options read alike in every form, JSON strings that stay valid and
// map back, the readers of seconds and amounts, the bounded reader, files replaced whole, and
// the lines a reader keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classlib/cli/AtomicFile.h"
#include "classlib/cli/InputFile.h"
#include "classlib/cli/Json.h"
#include "classlib/cli/OptionReader.h"
#include "classlib/rtl/Classes.h"

namespace {

// What the reader makes of Arguments: "name=value" per option and "@operand" per operand,
// in order of their kinds, or the error.
std::string Read(std::vector<std::string_view> Arguments) {
  // The table holds one option of each sort the cases need: a plain flag, a value that must be
  // given, a value that may be left out, and a flag with a short letter. Changing an entry changes
  // what the cases below expect.
  OptionReader Reader(std::move(Arguments), {{"json"},
                                             {"jobs", 'j', OptionValue::Required},
                                             {"color", 0, OptionValue::Optional},
                                             {"help", 'h'}});
  std::string Seen;
  // Next returns false at the end of the arguments and at an error alike, so Error is looked at
  // after the loop. On an error the options already gathered in Seen are dropped and the message
  // alone is returned.
  for (OptionFound Found; Reader.Next(Found);) {
    Seen += std::string(Found.Name) + (Found.HasValue ? "=" + std::string(Found.Value) : "") + " ";
  }
  if (!Reader.Error.empty()) return "error: " + Reader.Error;
  // Operands are listed after the options, so their place among them is lost: a --json b reads as
  // "json @a @b ".
  for (std::string_view Operand : Reader.Operands) Seen += "@" + std::string(Operand) + " ";
  return Seen;
}

TEST(OptionReader, ReadsEveryFormAlike) {
  // Two dashes alone end the options, so a later --json is an operand, and a single dash is an
  // operand too. In the last case the escape byte comes back as U+FFFD, which keeps control codes
  // out of the error text.
  const struct {
    std::vector<std::string_view> Arguments;
    std::string Read;
  } Cases[] = {
      {{"--jobs", "4", "--json"}, "jobs=4 json "},
      {{"--jobs=4"}, "jobs=4 "},
      {{"-j", "4"}, "jobs=4 "},
      {{"-j4"}, "jobs=4 "},
      {{"a", "--json", "b"}, "json @a @b "},
      {{"--", "--json", "-"}, "@--json @- "},
      {{"-"}, "@- "},
      {{"--color"}, "color "},
      {{"--color=never", "x"}, "color=never @x "},
      {{"--jobs", "-1"}, "jobs=-1 "},  // a value may start with a dash
      {{"-h"}, "help "},
      {{"--frob"}, "error: unknown option '--frob'"},
      {{"--frob=1"}, "error: unknown option '--frob'"},
      {{"-x"}, "error: unknown option '-x'"},
      {{"--json=yes"}, "error: option '--json' takes no value"},
      {{"--jobs"}, "error: option '--jobs' needs a value"},
      {{"--\x1b[2J"}, "error: unknown option '--\xEF\xBF\xBD[2J'"},
  };
  for (const auto& Case : Cases) {
    std::string Shown;
    for (std::string_view A : Case.Arguments) Shown += std::string(A) + " ";
    EXPECT_EQ(Read(Case.Arguments), Case.Read) << Shown;
  }
}

TEST(JsonString, EscapesAsJsonDoesAndStaysValid) {
  const struct {
    // A std::string because one case holds a null byte: its text is five bytes long, and a plain C
    // string would end after three.
    std::string Text;
    std::string Json;
  } Cases[] = {
      {"plain", "\"plain\""},
      {"tab\tand\nbreak\r", "\"tab\\tand\\nbreak\\r\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x1b[31m\x7f", "\"\\u001b[31m\\u007f\""},
      {"\xC3\xA9\xE2\x80\xA8", "\"\xC3\xA9\xE2\x80\xA8\""},  // UTF-8 stays as it is
      {"\xFF\xFERG", "\"\xEF\xBF\xBD\xEF\xBF\xBDRG\""},      // bytes JSON cannot say
  };
  for (const auto& Case : Cases) EXPECT_EQ(JsonString(Case.Text), Case.Json) << Case.Text;
  // A string literal converts to bool more readily than to std::string, so the quoted "x" also
  // shows that Add does not take it for true.
  EXPECT_EQ(JsonObject().Add("a", 1).Add("b", true).AddNull("c").Add("d", "x").Text(),
            "{\"a\":1,\"b\":true,\"c\":null,\"d\":\"x\"}");
  // The elements given to JsonArrayOf are JSON already and go in unquoted, as {} and 2 show;
  // JsonArray is what quotes its strings.
  EXPECT_EQ(JsonArrayOf({JsonArray(std::vector<std::string>{"a"}), "{}", "2"}), "[[\"a\"],{},2]");
  EXPECT_EQ(JsonArrayOf({}), "[]");
  EXPECT_EQ(JsonNumber(235, 2), "235.00");
  // Rounding happens once, from the full value: going through -38.65 first would give -38.7.
  EXPECT_EQ(JsonNumber(-38.6499, 1), "-38.6");
  EXPECT_EQ(JsonNumber(3, 0), "3");
}

TEST(ParseSeconds, TakesNumbersAboveZeroAndMakesTheHugeOnesNoLimit) {
  const struct {
    const char* Text;
    bool Ok;
    double Seconds;
  } Cases[] = {
      {"5", true, 5},
      {"0.25", true, 0.25},
      {"1e3", true, 1000},
      {"1e12", true, LongestTimeLimit},
      {"inf", true, LongestTimeLimit},
      {"1e999", true, LongestTimeLimit},
      {"99999999999999999999", true, LongestTimeLimit},
      {"0", false, 0},
      {"-1", false, 0},
      {"nan", false, 0},
      {"5s", false, 0},
      {"", false, 0},
      {" 5", false, 0},
  };
  for (const auto& Case : Cases) {
    double Seconds = 0;
    EXPECT_EQ(ParseSeconds(Case.Text, Seconds), Case.Ok) << Case.Text;
    // For a refused text the test asks nothing of Seconds; the 0 in those rows is a filler.
    if (Case.Ok) {
      EXPECT_EQ(Seconds, Case.Seconds) << Case.Text;
    }
  }
}

TEST(ParseBytes, TakesUnitsOf1024WithinTheRange) {
  uint64_t Bytes = 0;
  EXPECT_TRUE(ParseBytes("4G", 1, UINT64_MAX, Bytes));
  // The operand is widened before the shift, since 4 << 30 does not fit in a 32-bit int.
  EXPECT_EQ(Bytes, uint64_t{4} << 30);
  EXPECT_TRUE(ParseBytes("512m", 1, UINT64_MAX, Bytes));
  EXPECT_EQ(Bytes, uint64_t{512} << 20);
  EXPECT_TRUE(ParseBytes("1000", 1, UINT64_MAX, Bytes));
  EXPECT_EQ(Bytes, 1000u);
  // The last text is a well-formed number whose product, about 1.1e23, is past what 64 bits hold;
  // it must be refused and not wrap round to a small amount.
  for (const char* Bad : {"", "G", "4X", "-1M", "99999999999T"}) {
    EXPECT_FALSE(ParseBytes(Bad, 1, UINT64_MAX, Bytes)) << Bad;
  }
  // 1K is well formed but comes to 1024 bytes, below the minimum of 67,108,864, so here it is the
  // range that refuses it.
  EXPECT_FALSE(ParseBytes("1K", 64 << 20, UINT64_MAX, Bytes));
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and removes
// it afterwards. The process id in the name keeps test processes running side by side apart.
class ScratchFolder : public testing::Test {
 protected:
  ScratchFolder() { std::filesystem::create_directories(Folder); }
  ~ScratchFolder() override { std::filesystem::remove_all(Folder); }
  std::string Path(const std::string& Name) const { return (Folder / Name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> Found;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
      Found.push_back(Entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before being compared
    // with a list.
    std::sort(Found.begin(), Found.end());
    return Found;
  }
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("classlib_cli_test_" + std::to_string(::getpid()));
};

using ReplaceFileTest = ScratchFolder;

TEST_F(ReplaceFileTest, ReplacesWholeKeepsTheModeAndLeavesNothingOnFailure) {
  const std::string File = Path("picture.png");
  ASSERT_EQ(ReplaceFile(File, "first"), "");
  // The mode is set to one that a newly created file would not usually get, so finding it after
  // the second call shows that it was carried over from the old file.
  chmod(File.c_str(), 0640);
  ASSERT_EQ(ReplaceFile(File, "second"), "");
  std::ifstream In(File);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "second");
  struct stat Status {};
  stat(File.c_str(), &Status);
  EXPECT_EQ(Status.st_mode & 0777, 0640u);

  std::filesystem::create_directory(Folder / "adir");
  EXPECT_EQ(ReplaceFile(Path("adir"), "x"), "Is a directory");
  EXPECT_EQ(ReplaceFile(Path("none/x.png"), "x"), "No such file or directory");
  // The exact listing shows that neither the successful calls nor the failed ones left a temporary
  // file behind, and that the absent folder was not created.
  EXPECT_EQ(Names(), (std::vector<std::string>{"adir", "picture.png"}));
}

using ReadInputFileTest = ScratchFolder;

TEST_F(ReadInputFileTest, DropsAByteOrderMarkAndRefusesWhatIsTooLarge) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(Path("bom.txt")) << "\xEF\xBB\xBFRGBY";
  EXPECT_EQ(ReadInputFile(Path("bom.txt"), 100, "too large").Text, "RGBY");
  std::ofstream(Path("big.txt")) << std::string(101, 'x');
  // One byte over the limit gives the caller's message and no text at all, not the first 100
  // bytes; a file of exactly the limit is accepted further down.
  const InputFile Big = ReadInputFile(Path("big.txt"), 100, "too large");
  EXPECT_EQ(Big.Error, "too large");
  EXPECT_EQ(Big.Text, "");
  EXPECT_EQ(ReadInputFile(Folder.string(), 100, "too large").Error, "Is a directory");
  std::ofstream(Path("exact.txt")) << std::string(100000, 'y');
  EXPECT_EQ(ReadInputFile(Path("exact.txt"), 100000, "too large").Text.size(), 100000u);
  EXPECT_EQ(ShownName("-"), "(standard input)");
  // The expected text is split in two because b is a hex digit and would otherwise be read as part
  // of the escape before it.
  EXPECT_EQ(ShownName("a\nb"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(SplitTextLines, KeepsOnlyTheLinesAReaderAsksFor) {
  // Sixteen megabytes of line breaks are sixteen million lines; a reader of 13 holds 13.
  const std::string Breaks(16 << 20, '\n');
  EXPECT_EQ(SplitTextLines(Breaks, 13).size(), 13u);
  // Text past the limit is dropped, not joined to the last line kept; a limit above the number of
  // lines adds no empty ones.
  EXPECT_EQ(SplitTextLines("a\nb\nc", 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitTextLines("a\nb", 5), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
