// The korvel program run as a process, as a script or a person at a terminal runs it: the
// exit statuses, the JSON of "check" compared with what the window shows for the same text,
// several files, standard input, files that cannot be read, and no window system at all.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "korvel/Unit1.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/FaultExplanation.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcRun.h"
#include "tests/korvel/testkit/OpenWindow.h"

namespace {

struct ProgramRun {
  int Status = -1;
  std::string Out, Err;
};

ProgramRun Korvel(
    const QStringList& Arguments, const QByteArray& Input = {},
    const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment()) {
  QProcess Process;
  Process.setProcessEnvironment(Environment);
  Process.start(KORVEL_PROGRAM, Arguments);
  if (!Process.waitForStarted()) return {};
  Process.write(Input);
  Process.closeWriteChannel();
  if (!Process.waitForFinished(60000) || Process.exitStatus() != QProcess::NormalExit) return {};
  return {Process.exitCode(), Process.readAllStandardOutput().toStdString(),
          Process.readAllStandardError().toStdString()};
}

QByteArray ExampleText() {
  return QByteArray::fromStdString(TextOf(ExampleLines()));
}

// The example with line Number (from 1) replaced by Line.
QByteArray ExampleWith(int Number, const QByteArray& Line) {
  QList<QByteArray> Lines = ExampleText().split('\n');
  Lines[Number - 1] = Line;
  return Lines.join('\n');
}

// A scratch folder of the test's own, and files written into it.
class ScratchFolder {
 protected:
  QString Write(const QString& Name, const QByteArray& Content) {
    const QString Path = Folder.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Content);
    return Path;
  }
  QTemporaryDir Folder;
};

class CommandLine : public testing::Test, protected ScratchFolder {};

TEST_F(CommandLine, HelpVersionAndUsageErrors) {
  const ProgramRun Help = Korvel({"--help"});
  EXPECT_EQ(Help.Status, 0);
  EXPECT_TRUE(Help.Out.starts_with("Usage: korvel\n")) << Help.Out;
  EXPECT_NE(Help.Out.find("korvel check"), std::string::npos);
  // Each command's own help names its options and no other command's.
  const ProgramRun CheckHelp = Korvel({"check", "--help"});
  EXPECT_EQ(CheckHelp.Status, 0);
  EXPECT_TRUE(CheckHelp.Out.starts_with("Usage: korvel check ")) << CheckHelp.Out;
  EXPECT_EQ(CheckHelp.Out.find("--time-limit"), std::string::npos);
  EXPECT_TRUE(Korvel({"solve", "-h"}).Out.starts_with("Usage: korvel solve ")) << CheckHelp.Out;

  const ProgramRun Version = Korvel({"--version"});
  EXPECT_EQ(Version.Status, 0);
  EXPECT_EQ(Version.Out, "korvel 1.0.0\n");

  struct Misuse {
    QStringList Arguments;
    std::string Message;
    std::string Help;  // where the hint sends the user
  };
  const Misuse Cases[] = {
      {{"frob"}, "korvel: unknown command 'frob'\n", "korvel"},
      {{"--frob"}, "korvel: unknown option '--frob'\n", "korvel"},
      {{"check", "--frob"}, "korvel: check: unknown option '--frob'\n", "korvel check"},
      {{"check", "--json", "--grid"},
       "korvel: check: --json and --grid exclude each other\n",
       "korvel check"},
      {{"check", "--grid", "--color=blue"},
       "korvel: check: --color takes auto, always or never, not 'blue'\n",
       "korvel check"},
      {{"check", "--color"},
       "korvel: check: --color colours the grids of --grid; give both\n",
       "korvel check"},
      {{"check", "--json=yes"}, "korvel: check: option '--json' takes no value\n", "korvel check"},
      {{"check", "-", "-"},
       "korvel: check: standard input (-) can be read only once\n",
       "korvel check"},
      {{"solve", "--time-limit"},
       "korvel: solve: option '--time-limit' needs a value\n",
       "korvel solve"},
      {{"solve", "--shard=0/2"},
       "korvel: solve: --shard takes I/N with 1 <= I <= N <= 10000, not '0/2'\n",
       "korvel solve"},
      {{"solve", "--memory", "1K"},
       "korvel: solve: --memory takes an amount from 64M to 1T, not '1K'\n",
       "korvel solve"},
      {{"solve", "--merge"}, "korvel: solve: --merge needs the shards' outputs\n", "korvel solve"},
  };
  for (const Misuse& M : Cases) {
    const ProgramRun Run = Korvel(M.Arguments);
    EXPECT_EQ(Run.Status, 2) << M.Message;
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, M.Message + "Try '" + M.Help + " --help' for more information.\n");
  }
  for (const char* Seconds : {"0", "-1", "nan", "5s", ""}) {
    const ProgramRun Run = Korvel({"solve", "--time-limit", Seconds});
    EXPECT_EQ(Run.Status, 2) << Seconds;
    EXPECT_TRUE(Run.Err.starts_with("korvel: solve: --time-limit takes a number of seconds"))
        << Run.Err;
  }
}

// The window, for comparing what check prints with what it shows.
class CheckAgainstWindow : public OpenWindow, protected ScratchFolder {
 protected:
  // Puts the text into the memo line by line, as the memo splits it, and clicks Calc.
  void CalcInWindow(const QByteArray& Text) {
    Form1->Memo1->Clear();
    for (const std::string& Line : SplitTextLines(Text.toStdString())) {
      Form1->Memo1->Lines().Add(Line);
    }
    QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  }

  // The JSON board and a grid of the window, cell for cell.
  static void ExpectGrid(const QJsonValue& Board, TStringGrid* Grid, const char* Name) {
    const QJsonArray Rows = Board.toArray();
    ASSERT_EQ(Rows.size(), 6) << Name;
    for (int Row = 0; Row < 6; ++Row) {
      const QJsonArray Cells = Rows[Row].toArray();
      ASSERT_EQ(Cells.size(), 7) << Name;
      for (int Col = 0; Col < 7; ++Col) {
        EXPECT_EQ(GridCellText(Cells[Col].toInt()), Grid->Cells(Col, Row))
            << Name << " row " << Row + 1 << " column " << Col + 1;
      }
    }
  }
};

struct TextCase {
  const char* Name;
  QByteArray Text;
  int Status;
};

TEST_F(CheckAgainstWindow, JsonHoldsWhatTheWindowShowsForTheSameText) {
  const TextCase Cases[] = {
      {"example", ExampleText(), 0},
      {"repeated_pair", ExampleWith(2, "1u 1u 3u 4u 5u 6u 2u"), 1},
      {"letter_where_a_pip_is_due", ExampleWith(2, "1u 2u 3u 7u 5u 6u 2u"), 1},
      {"unpaired_cells", ExampleWith(6, "6u 4u 5u 6u 5u 6u 6h"), 1},
      {"no_knights_move",
       ExampleWith(11, "0,0,0,0,2,18,0").replace("0,0,0,0,0,9,2", "0,0,0,0,0,9,3"), 1},
      {"three_digits", ExampleWith(7, "0,6,0,0,13,16,123"), 1},
      {"path_ends_after_14", ExampleWith(9, "0,0,7,12,0,4,17"), 0},
      {"only_six_lines", ExampleText().left(ExampleText().indexOf("0,6,0")), 0},
      {"lone_line_break", "\n", 1},
      {"binary_bytes_and_every_line_break",
       // A NUL and a stray byte inside line 1, then CR LF, a lone CR and U+2028 as breaks.
       QByteArray("1u 1u 1u") + QByteArray(1, '\0') + "\xFF 1u 1u 1u 2u\r\n" +
           "1u 2u 3u 4u 5u 6u 2u\r" + "2u 2u 2u 2u 3u 3u 3u\xE2\x80\xA8" +
           ExampleText().mid(ExampleText().indexOf("3u 4u 5u 6u 3u")),
       0},
      {"invalid_utf8_quoted", ExampleWith(1, "1u \xFF\xFE\x1B[31m 1u"), 1},
  };
  for (const TextCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const ProgramRun Run = Korvel({"check", "--json", Write(Case.Name, Case.Text)});
    EXPECT_EQ(Run.Status, Case.Status) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    ASSERT_TRUE(Run.Out.ends_with("\n"));
    QJsonParseError Error;
    const QJsonDocument Document =
        QJsonDocument::fromJson(QByteArray::fromStdString(Run.Out), &Error);
    ASSERT_EQ(Error.error, QJsonParseError::NoError) << Run.Out;
    const QJsonObject Json = Document.object();

    CalcInWindow(Case.Text);
    const CalcState& State = Form1->State;
    EXPECT_EQ(Json["file"].toString(), Folder.filePath(Case.Name));
    EXPECT_EQ(Json["score"].toInt(), std::stoi(Form1->Edit1->Text()));
    EXPECT_EQ(Json["layout_ok"].toBool(), State.LayoutOk);
    // The path is read only after a layout without a fault: before, there is no verdict.
    if (State.LayoutOk) {
      EXPECT_EQ(Json["path_ok"].toBool(), State.PathOk);
    } else {
      EXPECT_TRUE(Json["path_ok"].isNull()) << Run.Out;
    }
    ExpectGrid(Json["dominoes"], Form1->StringGrid1, "dominoes");
    ExpectGrid(Json["jump"], Form1->StringGrid2, "jump");
    ExpectGrid(Json["value_order"], Form1->StringGrid3, "value_order");
    for (int Row = 1; Row <= 6; ++Row) {
      for (int Col = 1; Col <= 7; ++Col) {
        EXPECT_EQ(Json["domino_numbers"][Row - 1][Col - 1].toInt(), State.DominoNo[Row][Col]);
      }
    }
    // Every red cell of the window, and no other, is a fault with the window's explanation.
    const QJsonArray JsonFaults = Json["faults"].toArray();
    ASSERT_EQ(static_cast<size_t>(JsonFaults.size()), State.Faults.size());
    int Red = 0;
    for (int Row = 1; Row <= 6; ++Row) {
      for (int Col = 1; Col <= 7; ++Col)
        Red += State.LayoutFault[Row][Col] + State.PathFault[Row][Col];
    }
    EXPECT_EQ(Red, JsonFaults.size());
    for (int I = 0; I < JsonFaults.size(); ++I) {
      const QJsonObject F = JsonFaults[I].toObject();
      const int Row = F["row"].toInt(), Col = F["column"].toInt();
      EXPECT_EQ(State.LayoutFault[Row][Col] + State.PathFault[Row][Col], 1) << Row << "," << Col;
      EXPECT_EQ(F["kind"].toString().toStdString(), FaultKindName(State.Faults[I].Kind));
      EXPECT_EQ(F["explanation"].toString().toStdString(), FaultExplanation(State, Row, Col));
    }
  }
}

TEST_F(CommandLine, TextReportsEveryFileAndStandardInputAndGoesOnPastUnreadableOnes) {
  const QString Good = Write("good.txt", ExampleText());
  const QString Bad = Write("bad.txt", ExampleWith(2, "1u 1u 3u 4u 5u 6u 2u"));
  const QString Missing = Folder.filePath("missing.txt");
  QDir(Folder.path()).mkdir("folder");
  const QString Directory = Folder.filePath("folder");

  const ProgramRun One = Korvel({"check", Bad});
  EXPECT_EQ(One.Status, 1);
  EXPECT_EQ(
      One.Out,
      "score 0\n"
      "rows 1 and 2, column 2: pips 1 and 1 again, as the domino at rows 1 and 2, column 1\n");

  const ProgramRun Several =
      Korvel({"check", Good, "-", Missing, Directory, Bad}, ExampleWith(8, ",0,0,5,20,11,14"));
  EXPECT_EQ(Several.Status, 2);
  const std::string G = Good.toStdString(), B = Bad.toStdString();
  EXPECT_EQ(Several.Out,
            G + ": score 800\n" +              //
                "(standard input): score 0\n"  //
                "(standard input): row 2, column 1: the line begins with a comma, where a number "
                "is due\n" +
                B + ": score 0\n" + B +
                ": rows 1 and 2, column 2: pips 1 and 1 again, as the domino at rows 1 and 2, "
                "column 1\n");
  EXPECT_EQ(Several.Err, "korvel: " + Missing.toStdString() + ": No such file or directory\n" +
                             "korvel: " + Directory.toStdString() + ": Is a directory\n");

  // No file at all reads standard input; a fault-free one exits 0.
  const ProgramRun Piped = Korvel({"check"}, ExampleText());
  EXPECT_EQ(Piped.Status, 0);
  EXPECT_EQ(Piped.Out, "score 800\n");
  EXPECT_EQ(Korvel({"check", Good, Bad}).Status, 1);
}

TEST_F(CommandLine, AFileOver16MegabytesIsRefusedAndTheOthersAreStillChecked) {
  const QString Good = Write("good.txt", ExampleText());
  const QString Huge = Folder.filePath("huge.txt");
  {
    QFile File(Huge);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_TRUE(File.resize(16 * 1024 * 1024 + 1));  // a hole: no disk is written
  }
  const ProgramRun Run = Korvel({"check", Huge, Good});
  EXPECT_EQ(Run.Status, 2);
  EXPECT_EQ(Run.Err, "korvel: " + Huge.toStdString() + ": too large to be a puzzle (over 16 MB)\n");
  EXPECT_EQ(Run.Out, Good.toStdString() + ": score 800\n");

  // Through a pipe there is no size to look at: the reading stops once past the limit.
  const ProgramRun Piped = Korvel({"check", "-"}, QByteArray(17 * 1024 * 1024, 'x'));
  EXPECT_EQ(Piped.Status, 2);
  EXPECT_EQ(Piped.Err, "korvel: (standard input): too large to be a puzzle (over 16 MB)\n");

  // Exactly 16 MB is still a puzzle: one line of junk, so row 1 has no pip.
  const ProgramRun AtLimit = Korvel({"check", "-"}, QByteArray(16 * 1024 * 1024, 'x'));
  EXPECT_EQ(AtLimit.Status, 1);
  EXPECT_EQ(AtLimit.Out,
            "score 0\nrow 1, column 1: `xxxxxxxxxxxxxxxx\xE2\x80\xA6` is not a pip 1 to 6 with "
            "H or U\n");
}

TEST_F(CommandLine, GridDrawsTheOutlinesAndMarksFaultyCells) {
  const QString Bad = Write("bad.txt", ExampleWith(2, "1u 1u 3u 4u 5u 6u 2u"));
  const ProgramRun Piped = Korvel({"check", "--grid", Bad});
  EXPECT_EQ(Piped.Status, 1);
  // Dominoes lie down each column: no line between rows 1 and 2 of a column, one below.
  EXPECT_TRUE(
      Piped.Out.starts_with("Dominoes\n"
                            "┌────┬────┬────┬────┬────┬────┬────┐\n"
                            "│  1 │  1*│  1 │  1 │  1 │  1 │  2 │\n"
                            "│    │    │    │    │    │    │    │\n"
                            "│  1 │  1*│  3 │  4 │  5 │  6 │  2 │\n"
                            "├────┼────┼────┼────┼────┼────┼────┤\n"))
      << Piped.Out;
  EXPECT_NE(Piped.Out.find("\nJump\n"), std::string::npos);
  EXPECT_NE(Piped.Out.find("\nValue order\n"), std::string::npos);
  EXPECT_TRUE(
      Piped.Out.ends_with("\nscore 0\nrows 1 and 2, column 2: pips 1 and 1 again, as "
                          "the domino at rows 1 and 2, column 1\n"));
  EXPECT_EQ(Piped.Out.find('\x1b'), std::string::npos) << "no colour when piped";

  const ProgramRun Coloured = Korvel({"check", "--grid", "--color=always", Bad});
  EXPECT_NE(Coloured.Out.find("│\x1b[30;41m  1 \x1b[0m│"), std::string::npos) << Coloured.Out;
  EXPECT_EQ(Coloured.Out.find('*'), std::string::npos);
}

// Script run by /bin/sh in Folder, with $K the korvel program, so that the redirections are
// the shell's own (>/dev/full, >&-, a pipe that head closes, a signal sent by kill).
ProgramRun Shell(const QString& Folder, const QString& Script) {
  QProcess Process;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert("K", KORVEL_PROGRAM);
  Process.setProcessEnvironment(Environment);
  Process.setWorkingDirectory(Folder);
  Process.start("/bin/sh", {"-c", Script});
  if (!Process.waitForFinished(60000)) return {};
  return {Process.exitCode(), Process.readAllStandardOutput().toStdString(),
          Process.readAllStandardError().toStdString()};
}

// Every promise of the commands about their output, input and runs, one row a case: the
// script, its exit status, and what standard error and output must hold ("" for nothing).
TEST_F(CommandLine, CommandsKeepTheirPromises) {
  Write("good.txt", ExampleText());
  Write("dominoes.txt", ExampleText().left(ExampleText().indexOf("0,6,0")));
  Write("two.txt", ExampleText().left(ExampleText().indexOf("2u 2u 2u")));
  Write("empty.txt", "");
  Write("newline.txt", "\n");
  Write("tab\tand\nbreak.txt", ExampleText());
  struct Promise {
    const char* Name;
    QString Script;
    int Status;
    std::string Err;  // standard error is exactly this
    std::string Out;  // standard output holds this
  };
  const Promise Promises[] = {
      // Output that does not arrive is never a success; a reader that leaves early hears nothing.
      {"full_disk", "\"$K\" check good.txt >/dev/full", 2,
       "korvel: write error: No space left on device\n", ""},
      {"closed_output", "\"$K\" check good.txt >&-", 2,
       "korvel: write error: Bad file descriptor\n", ""},
      {"shard_to_full_disk", "\"$K\" solve --shard 1/2 dominoes.txt >/dev/full", 2,
       "korvel: write error: No space left on device\n", ""},
      {"closed_pipe_is_silent",
       "{ \"$K\" check --grid $(yes good.txt | head -n 400); echo \"status $?\" >&2; } | head -c 1",
       0, "status 141\n", "g"},
      // A time limit too large for the clocks is no limit.
      {"time_limit_1e12", "\"$K\" solve --time-limit 1e12", 0, "", "proven optimal\n"},
      {"time_limit_inf", "\"$K\" solve --time-limit=inf", 0, "", "proven optimal\n"},
      {"time_limit_1e999", "\"$K\" solve --time-limit 1e999", 0, "", "proven optimal\n"},
      {"time_limit_20_digits", "\"$K\" solve --time-limit 99999999999999999999", 0, "",
       "proven optimal\n"},
      // Ctrl+C and SIGTERM end a long run with its best answer so far, not proven.
      {"sigint", "\"$K\" solve two.txt & sleep 1; kill -INT $!; wait $!", 130,
       "korvel: solve: interrupted; the answer is the best found so far, not proven\n",
       ", not proven\n"},
      {"sigterm", "\"$K\" solve two.txt & sleep 1; kill -TERM $!; wait $!", 143,
       "korvel: solve: interrupted; the answer is the best found so far, not proven\n",
       ", not proven\n"},
      // Nothing the user wrote is dropped, and the empty file is no exception.
      {"nine_thousand_in_line_1", "printf '9999\\n' | \"$K\" solve -", 1,
       "(standard input): row 1, column 1: `9999` is not a pip 1 to 6 with H or U\n", ""},
      {"dashes_in_line_2", "printf '1h 1h 2h 2h 3h 3h 4u\\n---\\n' | \"$K\" solve -", 1,
       "(standard input): row 2, column 1: `---` is not a pip 1 to 6 with H or U\n", ""},
      {"empty_file", "\"$K\" check empty.txt", 1, "",
       "score 0\nrow 1, column 1: the line is empty\n"},
      {"lone_line_break", "\"$K\" check newline.txt", 1, "",
       "score 0\nrow 1, column 1: the line is empty\n"},
      // A file name goes into JSON as JSON writes it, and maps back to the file.
      {"tab_and_break_in_a_name", "\"$K\" check --json tab*", 0, "",
       "{\"file\":\"tab\\tand\\nbreak.txt\",\"score\":800,"},
      {"path_not_read_is_null", "printf '1u\\n' | \"$K\" check --json", 1, "",
       "\"layout_ok\":false,\"path_ok\":null,"},
      // Options read alike everywhere.
      {"value_joined_by_equals", "\"$K\" solve --time-limit=5 --json -- dominoes.txt", 0, "",
       "\"score\":3859,\"upper_bound\":3859,\"proven\":true"},
      {"options_after_files", "\"$K\" check good.txt --json", 0, "", "\"score\":800"},
      // Shards: the 1/1 prefix, a shard's own word for its share, and partial layouts.
      {"shard_1_of_1", "\"$K\" solve --shard 1/1 dominoes.txt | tail -n 1", 0, "",
       "shard 1/1: score 3859, upper bound 3859, searched to the end\n"},
      {"shard_json_says_complete", "\"$K\" solve --json --shard 2/2 dominoes.txt", 0, "",
       "\"shard\":2,\"shards\":2,\"complete\":true,\"lines\":["},
      {"shard_of_a_partial_layout", "\"$K\" solve --shard 1/2 two.txt", 1,
       "korvel: two.txt: --shard needs all six domino rows; 2 given\n", ""},
      {"merge_json_shards",
       "for i in 1 2 3; do \"$K\" solve --json --shard $i/3 dominoes.txt > s$i; done; "
       "\"$K\" solve --merge s1 s2 s3 | tail -n 1",
       0, "", "score 3859, upper bound 3859, proven optimal\n"},
      {"merge_shard_1_of_1",
       "\"$K\" solve --shard 1/1 dominoes.txt > one; \"$K\" solve --merge one | tail -n 1", 0, "",
       "score 3859, upper bound 3859, proven optimal\n"},
      {"merge_names_a_missing_shard",
       "for i in 1 3; do \"$K\" solve --shard $i/3 dominoes.txt > t$i; done; "
       "\"$K\" solve --merge t1 t3",
       2, "korvel: solve: shard 2/3 is missing\n", ""},
  };
  for (const Promise& P : Promises) {
    SCOPED_TRACE(P.Name);
    const ProgramRun Run = Shell(Folder.path(), P.Script);
    EXPECT_EQ(Run.Status, P.Status) << Run.Err;
    EXPECT_EQ(Run.Err, P.Err);
    EXPECT_NE(Run.Out.find(P.Out), std::string::npos) << Run.Out;
    if (P.Out.empty()) {
      EXPECT_EQ(Run.Out, "");
    }
  }
}

TEST_F(CommandLine, CheckRunsWithoutAnyWindowSystem) {
  // With no display and the X11 platform asked for, starting the window system would fail.
  QProcessEnvironment Bare = QProcessEnvironment::systemEnvironment();
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) Bare.remove(Name);
  Bare.insert("QT_QPA_PLATFORM", "xcb");
  const ProgramRun Run = Korvel({"check", "-"}, ExampleText(), Bare);
  EXPECT_EQ(Run.Status, 0);
  EXPECT_EQ(Run.Out, "score 800\n");
  EXPECT_EQ(Run.Err, "");
}

}  // namespace
