// The pelvane program run from the command line, as a separate process with no display:
// exit statuses and messages, the play command's text and JSON against the engine for the
// same sequence, its three ways of reading a sequence, the clicks of ">", the search, and the
// solver's answers replayed by the engine.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/board/cells/Constants.h"
#include "tests/pelvane/cli/ProgramRun.h"
#include "tests/pelvane/testkit/BoardText.h"

namespace {

// The expectations do not stop the test. Text that is not a JSON object is reported in full and
// then yields an empty object, whose fields read as 0, "" or an empty list.
QJsonObject ParseJson(const std::string& Text) {
  QJsonParseError Error{};
  const QJsonDocument Document = QJsonDocument::fromJson(QByteArray::fromStdString(Text), &Error);
  EXPECT_EQ(Error.error, QJsonParseError::NoError) << Text;
  EXPECT_TRUE(Document.isObject()) << Text;
  return Document.object();
}

// A missing or non-array value gives an empty list, and an element that is not a number gives 0.
std::vector<int32_t> IntArray(const QJsonValue& Value) {
  std::vector<int32_t> Numbers;
  for (const QJsonValue& N : Value.toArray()) Numbers.push_back(N.toInt());
  return Numbers;
}

// A scratch folder of this test's own, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    // The process number keeps test programs running at the same time apart. Within one process
    // the path is the same for each instance, so two must not be alive together: the first to go
    // would delete the other's files.
    Path =
        std::filesystem::temp_directory_path() / ("pelvane_cli_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Path);
  }
  ~TempFolder() { std::filesystem::remove_all(Path); }
  std::string File(const std::string& Name, const std::string& Content) const {
    const std::string Name_ = (Path / Name).string();
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // the program is given the name. Binary mode keeps each byte as it is.
    std::ofstream(Name_, std::ios::binary) << Content;
    return Name_;
  }
  std::filesystem::path Path;
};

// The raw output of the generator is used because the C++ standard fixes it for a given seed,
// while the results of the library's distributions may differ between implementations. All eight
// letters are equally likely, as 8 divides 2^32.
std::string RandomLetters(std::mt19937& Generator, size_t Count) {
  std::string Text;
  for (size_t I = 0; I < Count; ++I) Text += "RYGBrygb"[Generator() % 8];
  return Text;
}

TEST(PelvaneCommandLine, AnswersUsageErrorsWithTheUsageStatusAndANamedMessage) {
  TempFolder Folder;
  // 16 << 20 is 16777216 bytes, so this file is one byte over the limit.
  const std::string Big = Folder.File("big.txt", std::string((16u << 20) + 1, 'R'));
  // Arguments go to the program as they stand. In the case with escapes, the ESC byte and the
  // newline must each come back as the three bytes of U+FFFD, while the printable "[31m" stays.
  // Its expected text is split before "b" because a hex escape would otherwise swallow that letter
  // as another digit.
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Message;  // the start of what standard error says
  } Cases[] = {
      {"unknown_command", {"frob"}, "pelvane: unknown command 'frob'"},
      {"unknown_option", {"--frob"}, "pelvane: unknown option '--frob'"},
      {"unknown_play_option", {"play", "--frob", "RGB"}, "pelvane: play: unknown option '--frob'"},
      {"unknown_search_option", {"search", "--frob"}, "pelvane: search: unknown option '--frob'"},
      {"unknown_solve_option", {"solve", "--frob"}, "pelvane: solve: unknown option '--frob'"},
      {"file_without_name", {"play", "--file"}, "pelvane: play: option '--file' needs a value"},
      {"flag_with_a_value",
       {"play", "--json=yes", "RGB"},
       "pelvane: play: option '--json' takes no"},
      {"sequence_and_file", {"play", "RGB", "--file", "x"}, "pelvane: play: give a sequence or"},
      {"two_sequences", {"play", "RGB", "YGB"}, "pelvane: play: one sequence at a time"},
      {"missing_file",
       {"play", "--file", (Folder.Path / "none").string()},
       "pelvane: " + (Folder.Path / "none").string() + ": No such file or directory\n"},
      {"folder_for_a_file",
       {"play", "--file", Folder.Path.string()},
       "pelvane: " + Folder.Path.string() + ": Is a directory\n"},
      {"file_over_16_mb",
       {"play", "--file", Big},
       "pelvane: " + Big + ": too large to be a sequence (over 16 MB)\n"},
      {"escapes_in_a_name_are_not_echoed",
       {"play", "--file", "a\x1b[31m\nb"},
       "pelvane: a\xEF\xBF\xBD[31m\xEF\xBF\xBD"
       "b: No such file or directory\n"},
      {"png_without_name", {"play", "--png=", "RGB"}, "pelvane: play: --png needs a file name"},
      {"png_to_standard_output_with_json",
       {"play", "--png", "-", "--json", "RGB"},
       "pelvane: play: --png - writes the picture to standard output"},
      {"zero_runs",
       {"search", "--runs", "0"},
       "pelvane: search: invalid value '0' for --runs (1 to 1000000000)"},
      {"jobs_not_a_number",
       {"search", "--jobs=2x"},
       "pelvane: search: invalid value '2x' for --jobs (1 to 1024)"},
      {"negative_seed",
       {"search", "--seed", "-1"},
       "pelvane: search: invalid value '-1' for --seed"},
      {"too_many_kept", {"search", "-k", "100001"}, "pelvane: search: invalid value '100001' for"},
      {"short_start", {"search", "--start", "RGBY"}, "pelvane: search: --start needs 36 letters"},
      {"search_operand", {"search", "RGBY"}, "pelvane: search: unexpected argument 'RGBY'"},
      {"solve_operand", {"solve", "--", "--json"}, "pelvane: solve: unexpected argument '--json'"},
      {"solve_time_limit", {"solve", "--time-limit=0"}, "pelvane: solve: --time-limit takes"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const ProgramRun Run = RunPelvane(Case.Arguments);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Out.empty()) << Run.Out;
    // Only the start is compared, so a message may go on after the expected part. Where the
    // expected text ends in a newline, the whole first line is fixed.
    EXPECT_TRUE(Run.Err.starts_with(Case.Message)) << Run.Err;
  }
}

TEST(PelvaneCommandLine, HelpAndVersionGoToStandardOutputWithSuccess) {
  const ProgramRun Version = RunPelvane({"--version"});
  EXPECT_EQ(Version.Status, 0);
  EXPECT_EQ(Version.Out, "pelvane 1.0.0\n");
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{"--help"}, {"-h"}, {"play", "--help"}, {"search", "-h"}}) {
    const ProgramRun Help = RunPelvane(Arguments);
    EXPECT_EQ(Help.Status, 0);
    EXPECT_TRUE(Help.Out.starts_with("Usage: pelvane")) << Help.Out;
    EXPECT_TRUE(Help.Err.empty()) << Help.Err;
  }
  const std::string Overview = RunPelvane({"--help"}).Out;
  // The newline and two spaces tie the match to an entry in the command list; the word "play"
  // inside a sentence would not do.
  for (const char* Command : {"\n  play ", "\n  search "}) {
    EXPECT_NE(Overview.find(Command), std::string::npos) << Command;
  }
}

// The long options named in Text, written "--name" (or "\-\-name" in the manual's roff).
std::set<std::string> LongOptions(const std::string& Text) {
  // A set drops repeats and order, so texts that mention the options in different places and
  // numbers can be compared directly.
  std::set<std::string> Names;
  for (const std::string_view Dashes : {"--", "\\-\\-"}) {
    for (size_t At = Text.find(Dashes); At != std::string::npos; At = Text.find(Dashes, At)) {
      // Stepping over the dashes before looking for a name lets the search move on even when none
      // follows, as with a bare "--".
      At += Dashes.size();
      size_t End = At;
      while (End < Text.size() && Text[End] >= 'a' && Text[End] <= 'z') ++End;
      // A name stops at the first character outside a to z. "--time-limit" is thus recorded as
      // "time", and so is the manual's "\-\-time\-limit", which keeps the two spellings equal.
      // Options that differ only after a hyphen count as one here.
      if (End > At) Names.insert(Text.substr(At, End - At));
    }
  }
  return Names;
}

// The whole text of the file at Path, or an empty text when it cannot be read.
std::string FileText(const char* Path) {
  // A file that cannot be opened gives a stream with nothing to read, hence the empty text that
  // callers must test for.
  std::ifstream File(Path);
  return {std::istreambuf_iterator<char>(File), {}};
}

TEST(PelvaneCommandLine, HelpNamesTheOptionsThatTheManualPageAndCompletionName) {
  const std::string Page = FileText(PELVANE_MANUAL);
  ASSERT_FALSE(Page.empty()) << PELVANE_MANUAL;
  const std::string Completion = FileText(PELVANE_COMPLETION);
  ASSERT_FALSE(Completion.empty()) << PELVANE_COMPLETION;
  // The help texts of the program and its four commands are joined, since the manual and the
  // completion each cover them all in one file.
  std::string Help;
  for (const std::vector<std::string>& Arguments : {std::vector<std::string>{"--help"},
                                                    {"play", "--help"},
                                                    {"search", "--help"},
                                                    {"solve", "--help"},
                                                    {"daily", "--help"}}) {
    Help += RunPelvane(Arguments).Out;
  }
  // Set equality works in both directions: an option added to or removed from the help must change
  // in the manual and the completion too.
  EXPECT_EQ(LongOptions(Help), LongOptions(Page));
  EXPECT_EQ(LongOptions(Help), LongOptions(Completion));
  // Shows that the help was really collected, as sets that are all empty would be equal as well.
  EXPECT_TRUE(LongOptions(Help).contains("steps"));
}

TEST(PelvaneCommandLine, PlayPrintsTheTriangleTheCountedCellsAndTheScore) {
  const ProgramRun Run = RunPelvane({"play", std::string(StartSequence)});
  EXPECT_EQ(Run.Status, 0);
  // Each cell takes three columns and a counted one has its letter in brackets. The bracketed
  // letters are cells 3, 6, 8, 20 and 22 when numbered row by row, the same as in the "counted"
  // line.
  EXPECT_EQ(Run.Out,
            "                Y\n"
            "             R [B] G\n"
            "          Y [G] B [Y] R\n"
            "       Y  G  R  B  G  B  R\n"
            "    Y  G  Y [G] B [Y] R  B  R\n"
            " Y  G  Y  G  R  B  G  B  R  B  R\n"
            "counted: 3 6 8 20 22\n"
            "score: 5\n");
  EXPECT_TRUE(Run.Err.empty()) << Run.Err;
  // Sixteen spaces and a dot are the 17 characters up to the apex, so this checks that cell 1
  // stays empty.
  EXPECT_EQ(RunPelvane({"play", "xyz"}).Out.substr(0, 17), "                .");
  EXPECT_NE(RunPelvane({"play", "xyz"}).Out.find("counted: none\nscore: 0\n"), std::string::npos);
}

TEST(PelvaneCommandLine, PlayJsonFromArgumentStandardInputAndFileMatchesTheEngine) {
  TempFolder Folder;
  // The seed is repeated as text in the trace message below; change both together.
  std::mt19937 Generator(14);
  std::vector<std::string> Texts = {
      std::string(StartSequence),
      " rgbyrgbyrgbyrgbyrgbyrgbyrgbyrgbyrgby\n",  // blanks at either end, lower case
      "RYG",                                      // shorter than the board
      "R-Y G\xC3\xA9"
      "BBYRG",  // characters without a colour, in UTF-8 too
      "no colour here",
      "",
  };
  // Adds sequences of 36, 56, 76 and 96 letters: one that just fills the board and three that go
  // on past it.
  for (int I = 0; I < 4; ++I) Texts.push_back(RandomLetters(Generator, 36 + 20 * I));
  for (const std::string& Text : Texts) {
    SCOPED_TRACE("sequence '" + Text + "' (random ones from seed 14)");
    // The engine linked into this test gives the expected board, and the program must report the
    // same from its own process.
    const PlayedBoard Expected = PlayFromEmpty(Text);
    const ProgramRun FromArgument = RunPelvane({"play", "--json", Text});
    const ProgramRun FromInput = RunPelvane({"play", "--json"}, Text);
    const ProgramRun FromDash = RunPelvane({"play", "--json", "--file", "-"}, Text);
    // The file has the same name in each round, and opening it for writing replaces the previous
    // text.
    const ProgramRun FromFile = RunPelvane({"play", "--json", "-f", Folder.File("seq", Text)});
    // All four outputs must be the same byte for byte, so parsing the first one below is enough.
    for (const ProgramRun* Run : {&FromArgument, &FromInput, &FromDash, &FromFile}) {
      EXPECT_EQ(Run->Status, 0);
      EXPECT_EQ(Run->Out, FromArgument.Out);
    }
    const QJsonObject Json = ParseJson(FromArgument.Out);
    EXPECT_EQ(Json["board"].toString().toStdString(), Expected.Letters());
    EXPECT_EQ(IntArray(Json["counted"]), Expected.Counted);
    EXPECT_EQ(Json["score"].toInt(), Expected.Score);
    // The rows put end to end must give the board string, which means that neither form has
    // separators of its own.
    QString Rows;
    for (const QJsonValue& Row : Json["rows"].toArray()) Rows += Row.toString();
    EXPECT_EQ(Rows.toStdString(), Expected.Letters());
  }
  // The loop compares the program with the engine, so a change to both would pass there. These
  // fixed numbers would catch it.
  EXPECT_EQ(IntArray(ParseJson(RunPelvane({"play", "--json", Texts[0]}).Out)["counted"]),
            (std::vector<int32_t>{3, 6, 8, 20, 22}));
}

TEST(PelvaneCommandLine, StepsListEveryClickOfStepUpToTheScore) {
  const ProgramRun Run = RunPelvane({"play", "--json", "--steps", std::string(StartSequence)});
  ASSERT_EQ(Run.Status, 0);
  const QJsonArray Steps = ParseJson(Run.Out)["steps"].toArray();
  // Fatal, because the checks below index up to Steps[244].
  ASSERT_EQ(Steps.size(), 245);
  int Pushes = 0, Rests = 0;
  for (const QJsonValue& Step : Steps) {
    // Each comparison adds 1 or 0. Of the 245 clicks, 22 are pushes and 36 rests, one rest for
    // each letter of the sequence.
    Pushes += Step["move"] == "push";
    Rests += Step["move"] == "rest";
  }
  EXPECT_EQ(Pushes, 22);
  EXPECT_EQ(Rests, 36);
  // The first push: R from 13 takes 21, whose Y goes on from 20.
  const QJsonObject FirstPush = Steps[33].toObject();
  // Clicks are numbered from 1 and the array from 0, so Steps[33] is click 34.
  EXPECT_EQ(FirstPush["click"].toInt(), 34);
  EXPECT_EQ(FirstPush["move"], "push");
  // By the links of the board, 21 is the cell below 13, and 20 is left of 21.
  EXPECT_EQ(FirstPush["from"].toInt(), 13);
  EXPECT_EQ(FirstPush["pushed"].toInt(), 21);
  EXPECT_EQ(FirstPush["to"].toInt(), 20);
  EXPECT_EQ(FirstPush["colour"], "R");
  EXPECT_EQ(FirstPush["pushed_out"], "Y");
  // After a push the piece that moves is the one pushed out, so the colour changes from R to Y. It
  // starts from 20, where the push sent it, and slides left to 19.
  EXPECT_EQ(Steps[34]["move"], "slide");
  EXPECT_EQ(Steps[34]["colour"], "Y");
  EXPECT_EQ(Steps[34]["to"].toInt(), 19);
  const QJsonObject Last = Steps[244].toObject();
  EXPECT_EQ(Last["move"], "rest");
  EXPECT_EQ(Last["cell"].toInt(), 1);
  EXPECT_EQ(Last["score"].toInt(), 5);
  // The score belongs to the last click alone; the 244 before it must not have the field at all,
  // not even as 0.
  for (int I = 0; I < 244; ++I) EXPECT_FALSE(Steps[I].toObject().contains("score")) << I;

  // The text form must tell the same story as the JSON, so clicks 34 and 245 are looked up again
  // here.
  const std::string Text = RunPelvane({"play", "--steps", std::string(StartSequence)}).Out;
  EXPECT_TRUE(
      Text.starts_with("click 1: letter 1 R enter at 1\nclick 2: letter 1 R fall 1 -> 3\n"));
  EXPECT_NE(Text.find("click 34: letter 5 R push 13 -> 21, Y pushed out to 20\n"),
            std::string::npos);
  // The second newline is the empty line that closes the list of clicks.
  EXPECT_NE(Text.find("click 245: letter 36 Y rest in 1; score 5\n\n"), std::string::npos);
}

TEST(PelvaneCommandLine, StepsAndPlayAgreeOnAnyFullSequenceOfLetters) {
  std::mt19937 Generator(36);
  for (int I = 0; I < 8; ++I) {
    const std::string Text = RandomLetters(Generator, 36);
    SCOPED_TRACE("sequence " + Text + " (seed 36)");
    const QJsonObject Json = ParseJson(RunPelvane({"play", "--json", "--steps", Text}).Out);
    const QJsonArray Steps = Json["steps"].toArray();
    int Rests = 0;
    int MovesOfLetter = 0;
    for (const QJsonValue& Step : Steps) {
      if (Step["move"] == "rest") {
        ++Rests;
        // The clicks of a letter end with its rest, so the count starts afresh for the next
        // letter.
        MovesOfLetter = 0;
      } else {
        // Counts each click of the letter except its rest, including the click that enters it and
        // any made by a piece it pushed out. The limit of 11 is for one letter, not for the
        // sequence.
        EXPECT_LE(++MovesOfLetter, 11);
      }
    }
    EXPECT_EQ(Rests, 36);
    EXPECT_EQ(Steps.last()["score"].toInt(), Json["score"].toInt());
    // There are 36 letters for 36 cells, so the last one finds all the others taken and has to
    // stay in cell 1, where it entered.
    EXPECT_EQ(Steps.last()["cell"].toInt(), 1);
  }
}

TEST(PelvaneCommandLine, SearchWithASeedRepeatsWhateverTheJobsAndPlayRescoresIt) {
  // The two runs differ only in the number of jobs. Their outputs are compared as text, so the
  // order of the list and the layout must not depend on which job finishes first.
  const ProgramRun One = RunPelvane({"search", "--runs", "2", "--seed", "11", "--json", "-j", "1"});
  const ProgramRun Two = RunPelvane({"search", "--runs", "2", "--seed", "11", "--json", "-j", "2"});
  ASSERT_EQ(One.Status, 0) << One.Err;
  EXPECT_EQ(Two.Status, 0);
  EXPECT_EQ(One.Out, Two.Out);
  EXPECT_TRUE(One.Err.empty()) << One.Err;  // no progress when standard error is not a terminal
  const QJsonObject Json = ParseJson(One.Out);
  EXPECT_EQ(Json["runs"].toInt(), 2);
  EXPECT_EQ(Json["seed"].toInteger(), 11);
  EXPECT_EQ(Json["start"], "RRRRRRRRRGGGGGGGGGBBBBBBBBBYYYYYYYYY");
  const QJsonArray Best = Json["best"].toArray();
  // No --keep is given, so this is also the check of the default length. It is fatal because
  // Best[0] is read below.
  ASSERT_EQ(Best.size(), 10);
  // The highest value lets the first entry pass; after that scores may repeat but not rise.
  int32_t Previous = INT32_MAX;
  for (const QJsonValue& Entry : Best) {
    const std::string Sequence = Entry["sequence"].toString().toStdString();
    const int32_t Score = Entry["score"].toInt();
    SCOPED_TRACE(Sequence);
    EXPECT_LE(Score, Previous);
    Previous = Score;
    // The search may only rearrange the letters of its start, which has nine of each colour.
    for (const char Letter : std::string_view("RYGB")) {
      EXPECT_EQ(std::count(Sequence.begin(), Sequence.end(), Letter), 9);
    }
    // Each listed score is checked by playing the sequence in a separate run, independently of the
    // search.
    EXPECT_EQ(ParseJson(RunPelvane({"play", "--json", Sequence}).Out)["score"].toInt(), Score);
  }
  // The search improves on where it starts.
  EXPECT_GT(Best[0]["score"].toInt(), PlayFromEmpty(std::string(SearchStartSequence)).Score);

  const ProgramRun Other = RunPelvane({"search", "--runs", "2", "--seed", "12", "--keep", "3"});
  EXPECT_EQ(Other.Status, 0);
  EXPECT_TRUE(
      Other.Out.starts_with("runs 2, seed 12, start RRRRRRRRRGGGGGGGGGBBBBBBBBBYYYYYYYYY\n"
                            "score  sequence\n"))
      << Other.Out;
  // Two heading lines and the three sequences asked for with --keep 3.
  EXPECT_EQ(std::count(Other.Out.begin(), Other.Out.end(), '\n'), 2 + 3);
}

// Counts stand in the order of the colour codes, R, Y, G, B, which is also the order of the
// numbers given to --letters. Only capitals have a code, so lower-case letters and other
// characters are left out.
std::array<int32_t, 4> LetterCounts(const std::string& Text) {
  std::array<int32_t, 4> Counts{};
  for (const char Ch : Text) {
    if (const int32_t Colour = ColourOfLetter(Ch); Colour > 0) ++Counts[Colour - 1];
  }
  return Counts;
}

// Every promise of the commands about their output, input and runs, one row a case: the
// script (run by /bin/sh, $P the program), its exit status, and what standard error and
// output must hold.
TEST(PelvaneCommandLine, CommandsKeepTheirPromises) {
  TempFolder Folder;
  const std::string Bom = Folder.File("bom.txt", "\xEF\xBB\xBFRGBY");
  // Output of a plain run, used as the yardstick: a byte order mark before the sequence, or "--"
  // in front of it, must make no difference to it.
  const std::string RgbyJson = RunPelvane({"play", "--json", "RGBY"}).Out;
  // Ending shared by the messages of all stopped solver runs, whatever stopped them.
  const std::string Stopped = "; the answer is the best found so far, not proven\n";
  // Statuses above 128 are 128 plus the signal number: 130 for SIGINT (2), 143 for SIGTERM (15),
  // 141 for SIGPIPE (13). A pipeline returns the status of its last command, here head, so the
  // program's own status is echoed to standard error. "wait $!" hands on the status of the
  // background program. The stopped cases need a budget that keeps the solver busy for more than a
  // second; a faster solver would need a harder one than 17,3,11,5.
  const struct {
    const char* Name;
    std::string Script;
    int Status;
    std::string Err;  // standard error is exactly this
    std::string Out;  // standard output holds this
  } Promises[] = {
      {"full_disk", "\"$P\" play RGBY >/dev/full", 2,
       "pelvane: write error: No space left on device\n", ""},
      {"closed_output", "\"$P\" play RGBY >&-", 2, "pelvane: write error: Bad file descriptor\n",
       ""},
      {"closed_pipe_is_silent",
       "{ \"$P\" search --runs 1 --seed 1 --keep 100000 -j 1; echo \"status $?\" >&2; } | head "
       "-c 1",
       0, "status 141\n", "r"},
      {"byte_order_mark_is_no_position", "\"$P\" play --json --file " + Bom, 0, "", RgbyJson},
      {"prefix_bytes_stay_valid_json", "\"$P\" solve --json --prefix \"$(printf '\\377\\376RG')\"",
       0, "", "\"prefix\":\"\xEF\xBF\xBD\xEF\xBF\xBDRG\""},
      {"too_many_to_list_is_null_throughout", "\"$P\" solve --all --json --letters 28,8,0,0", 0, "",
       "\"optimal_boards\":null,\"sequences\":null,\"boards\":null,"},
      {"options_end_at_two_dashes", "\"$P\" play --json -- RGBY", 0, "", RgbyJson},
      {"time_limit_inf_is_no_limit", "\"$P\" solve --time-limit=inf", 0, "",
       "best 21 (proven optimal)\n"},
      {"time_limit", "\"$P\" solve --letters 17,3,11,5 --all --time-limit 1", 0,
       "pelvane: solve: stopped at the time limit" + Stopped, " (not proven: stopped at the time"},
      {"memory_cap", "\"$P\" solve --letters 17,3,11,5 --all --memory 64M", 0,
       "pelvane: solve: stopped at the memory cap of 64 MiB" + Stopped,
       " (not proven: stopped at the memory cap"},
      {"sigint", "\"$P\" solve --letters 17,3,11,5 --all & sleep 1; kill -INT $!; wait $!", 130,
       "pelvane: solve: interrupted" + Stopped, " (not proven: interrupted;"},
      {"sigterm", "\"$P\" solve --letters 17,3,11,5 --all & sleep 1; kill -TERM $!; wait $!", 143,
       "pelvane: solve: interrupted" + Stopped, " (not proven: interrupted;"},
  };
  for (const auto& P : Promises) {
    SCOPED_TRACE(P.Name);
    const ProgramRun Run = RunShell(P.Script);
    EXPECT_EQ(Run.Status, P.Status) << Run.Err;
    // Standard error is compared whole, so an extra warning from the program or the shell fails
    // the case, and an empty Err demands silence.
    EXPECT_EQ(Run.Err, P.Err);
    EXPECT_NE(Run.Out.find(P.Out), std::string::npos) << Run.Out;
    // An empty string is found in any text, so the check above cannot tell whether nothing was
    // printed.
    if (P.Out.empty()) {
      EXPECT_EQ(Run.Out, "");
    }
  }
  // The stopped answer is still a sequence that plays to what it claims.
  const ProgramRun Run =
      RunPelvane({"solve", "--json", "--all", "--letters", "17,3,11,5", "--time-limit", "1"});
  const QJsonObject Answer = ParseJson(Run.Out);
  // Like the stopped cases above, this relies on the budget taking longer than the limit of one
  // second.
  EXPECT_FALSE(Answer["proven"].toBool());
  // With the search cut short, the true optimum lies between the best score found and the upper
  // bound.
  EXPECT_GE(Answer["upper_bound"].toInt(), Answer["best"].toInt());
  EXPECT_EQ(PlayFromEmpty(Answer["sequence"].toString().toStdString()).Score,
            Answer["best"].toInt());
  // Stopping early must not loosen the budget: the answer still uses all 17 + 3 + 11 + 5 = 36
  // letters.
  EXPECT_EQ(LetterCounts(Answer["sequence"].toString().toStdString()),
            (std::array<int32_t, 4>{17, 3, 11, 5}));
}

// pelvane solve with --json and Arguments; expects success and returns its object.
QJsonObject SolveJson(std::vector<std::string> Arguments) {
  // The command and --json go in front, so callers pass only the options of solve. Arguments is a
  // copy, and the caller's list stays as it was.
  Arguments.insert(Arguments.begin(), {"solve", "--json"});
  const ProgramRun Run = RunPelvane(Arguments);
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  return ParseJson(Run.Out);
}

TEST(PelvaneSolve, FreeOptimumIsProvenAndReplays) {
  const ProgramRun Run = RunPelvane({"solve"});
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  // The board allows no more than 21: a cell counts only with three neighbours, which the 15 down
  // cells have and, of the up cells, just 7, 12, 14, 19, 21 and 23.
  EXPECT_NE(Run.Out.find("best 21 (proven optimal)\n"), std::string::npos) << Run.Out;
  const size_t At = Run.Out.find("sequence ");
  // Must stop the test here: npos + 9 wraps round to 8, and the next line would play some
  // unrelated part of the output.
  ASSERT_NE(At, std::string::npos);
  // "sequence " is 9 characters long and the 36 letters follow it directly.
  EXPECT_EQ(PlayFromEmpty(Run.Out.substr(At + 9, 36)).Score, 21);
}

TEST(PelvaneSolve, BudgetsAreHeldAndReplay) {
  for (const auto& [Letters, Counts] :
       {std::pair<std::string, std::array<int32_t, 4>>{"9,9,9,9", {9, 9, 9, 9}},
        {"10,9,8,9", {10, 9, 8, 9}}}) {
    // Both budgets add up to 36, one letter for each cell. The second is uneven, so counts given
    // back in the wrong order would show.
    const QJsonObject Answer = SolveJson({"--letters", Letters});
    EXPECT_TRUE(Answer["proven"].toBool()) << Letters;
    const std::string Sequence = Answer["sequence"].toString().toStdString();
    EXPECT_EQ(LetterCounts(Sequence), Counts) << Sequence;
    EXPECT_EQ(PlayFromEmpty(Sequence).Score, Answer["best"].toInt()) << Sequence;
  }
}

TEST(PelvaneSolve, PrefixCompletionsStartWithThePrefixAsTyped) {
  const QJsonObject Answer = SolveJson({"--prefix", "rr", "--all"});
  const std::string Sequence = Answer["sequence"].toString().toStdString();
  // The prefix is typed in lower case and must come back unchanged, not turned into capitals.
  EXPECT_EQ(Sequence.substr(0, 2), "rr");
  EXPECT_EQ(Answer["best"].toInt(), PlayFromEmpty(Sequence).Score);
  const QJsonArray Sequences = Answer["sequences"].toArray();
  // The list must be as long as the count reported beside it; the same goes for the boards on the
  // next line.
  EXPECT_EQ(static_cast<qint64>(Sequences.size()), Answer["optimal_sequences"].toInteger());
  EXPECT_EQ(Answer["boards"].toArray().size(), Answer["optimal_boards"].toInteger());
  for (const QJsonValue& Listed : Sequences) {
    const std::string Text = Listed.toString().toStdString();
    // Fatal checks end the loop at the first wrong entry, so a long list does not repeat the same
    // failure for each of its sequences.
    ASSERT_EQ(Text.substr(0, 2), "rr");
    ASSERT_EQ(PlayFromEmpty(Text).Score, Answer["best"].toInt()) << Text;
  }
}

TEST(PelvaneSolve, CountsAreTheSameOnAnyNumberOfJobs) {
  const QJsonObject One = SolveJson({"--all", "--prefix", "RYGRGB", "--jobs", "1"});
  const QJsonObject Two = SolveJson({"--all", "--prefix", "RYGRGB", "--jobs", "2"});
  EXPECT_EQ(One["optimal_sequences"], Two["optimal_sequences"]);
  EXPECT_EQ(One["optimal_boards"], Two["optimal_boards"]);
  // Compares the arrays element by element, so the order of the sequences must not depend on the
  // number of jobs either.
  EXPECT_EQ(One["sequences"], Two["sequences"]);
}

TEST(PelvaneSolve, UsageErrorsAndMissingSequencesHaveStatusesOfTheirOwn) {
  struct Case {
    std::vector<std::string> Arguments;
    int Status;
  };
  // Status 2 is for a request that is malformed or contradicts itself, such as three counts,
  // counts that add up to 35, or --free together with --letters. Status 1 is for a well-formed
  // request that no sequence can meet: a budget of 36 R has no Y for the prefix.
  const Case Cases[] = {
      {{"solve", "--letters", "9,9,9"}, 2},
      {{"solve", "--letters", "9,9,9,8"}, 2},
      {{"solve", "--letters", "9,9,9,x"}, 2},
      {{"solve", "--jobs", "0"}, 2},
      {{"solve", "--free", "--letters", "9,9,9,9"}, 2},
      {{"solve", "--prefix"}, 2},
      {{"solve", "RGB"}, 2},
      {{"solve", "--letters", "36,0,0,0", "--prefix", "Y"}, 1},
      {{"solve", "--letters", "9,9,9,9", "--prefix", "R."}, 1},
  };
  for (const Case& C : Cases) {
    const ProgramRun Run = RunPelvane(C.Arguments);
    EXPECT_EQ(Run.Status, C.Status) << C.Arguments.back();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message. Both statuses need such a message and an empty standard output.
    EXPECT_EQ(Run.Err.rfind("pelvane: ", 0), 0u) << Run.Err;
    EXPECT_TRUE(Run.Out.empty()) << Run.Out;
  }
  const ProgramRun Help = RunPelvane({"solve", "--help"});
  EXPECT_EQ(Help.Status, 0);
  EXPECT_EQ(Help.Out.rfind("Usage: pelvane solve", 0), 0u);
}

}  // namespace
