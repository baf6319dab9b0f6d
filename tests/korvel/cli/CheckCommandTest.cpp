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
  EXPECT_EQ(Korvel({"check", "--help"}).Out, Help.Out);

  const ProgramRun Version = Korvel({"--version"});
  EXPECT_EQ(Version.Status, 0);
  EXPECT_EQ(Version.Out, "korvel 1.0.0\n");

  struct Misuse {
    QStringList Arguments;
    std::string Message;
  };
  const Misuse Cases[] = {
      {{"frob"}, "korvel: unknown command 'frob'\n"},
      {{"--frob"}, "korvel: unknown option '--frob'\n"},
      {{"check", "--frob"}, "korvel: check: unknown option '--frob'\n"},
      {{"check", "--json", "--grid"}, "korvel: check: --json and --grid exclude each other\n"},
      {{"check", "--color=blue"},
       "korvel: check: --color takes auto, always or never, not 'blue'\n"},
  };
  for (const Misuse& M : Cases) {
    const ProgramRun Run = Korvel(M.Arguments);
    EXPECT_EQ(Run.Status, 2) << M.Message;
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, M.Message + "Try 'korvel --help' for more information.\n");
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
      {"empty", "", 0},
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
    EXPECT_EQ(Json["path_ok"].toBool(), State.PathOk);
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
