// Reading the sequence, playing it, and writing what the play gave.
#include "pelvane/cli/PlayCommand.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/cli/HeadlessPlay.h"

const std::string_view PlayUsage = R"(Usage: pelvane play [OPTION]... [SEQUENCE]
Play the first 36 positions of SEQUENCE into an empty board as ">>" plays them, and show
the board, the counted cells and the score. SEQUENCE is colour letters R, Y, G and B in
either case; other characters are passed over, and blanks at either end are ignored. With no
SEQUENCE the sequence is read from --file, or else from standard input.

  -f, --file FILE  read the sequence from FILE ("-" for standard input)
      --json       print the result as one JSON object
      --steps      also list every click of ">" from the empty board: each move (enter,
                   fall, slide, push, rest) with its cells, and the click that shows the score
      --png FILE   write the board picture, as the window shows it, to FILE as a PNG
  -h, --help       show this help and exit

In the board, "." is an empty cell and a letter in brackets is a counted cell (the window
marks it with a dot).
)";

namespace {

struct PlayOptions {
  std::string Text;
  bool Json = false;
  bool Steps = false;
  std::string PngFile;
};

// The board as a triangle of letters, row by row from the apex, a counted cell in brackets.
std::string BoardTriangle(const PlayedBoard& Board) {
  std::string Text;
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    std::string Line(static_cast<size_t>(3 * (RowCount - Row)), ' ');
    for (int32_t Place = 1; Place <= 2 * Row - 1; ++Place, ++Cell) {
      const bool Counted =
          std::find(Board.Counted.begin(), Board.Counted.end(), Cell) != Board.Counted.end();
      Line += Counted ? '[' : ' ';
      Line += LetterOfColour(Board.Colours[static_cast<size_t>(Cell - 1)]);
      Line += Counted ? ']' : ' ';
    }
    while (!Line.empty() && Line.back() == ' ') Line.pop_back();
    Text += Line + '\n';
  }
  return Text;
}

std::string BoardLetters(const PlayedBoard& Board) {
  std::string Letters;
  for (const int32_t Code : Board.Colours) Letters += LetterOfColour(Code);
  return Letters;
}

std::string JoinNumbers(const std::vector<int32_t>& Numbers, std::string_view Separator) {
  std::string Text;
  for (const int32_t N : Numbers) {
    if (!Text.empty()) Text += Separator;
    Text += std::to_string(N);
  }
  return Text;
}

std::string ClickLine(const Click& C) {
  std::ostringstream Line;
  Line << "click " << C.Number << ": ";
  if (C.Kind != ClickKind::None) {
    Line << "letter " << C.Letter << " " << LetterOfColour(C.Colour) << " " << ClickWord(C.Kind);
  }
  switch (C.Kind) {
    case ClickKind::Enter:
      Line << " at " << C.To;
      break;
    case ClickKind::Fall:
    case ClickKind::Slide:
      Line << " " << C.From << " -> " << C.To;
      break;
    case ClickKind::Push:
      Line << " " << C.From << " -> " << C.Pushed << ", " << LetterOfColour(C.PushedOut)
           << " pushed out to " << C.To;
      break;
    case ClickKind::Rest:
      Line << " in " << C.From;
      break;
    case ClickKind::None:
      Line << "no move";
      break;
  }
  if (C.Finished) Line << "; score " << C.Score;
  return Line.str();
}

std::string ClickJson(const Click& C) {
  std::ostringstream Json;
  Json << "{\"click\":" << C.Number << ",\"move\":\"" << ClickWord(C.Kind) << "\"";
  if (C.Kind != ClickKind::None) {
    Json << ",\"letter\":" << C.Letter << ",\"colour\":\"" << LetterOfColour(C.Colour) << "\"";
  }
  if (C.Kind == ClickKind::Rest) Json << ",\"cell\":" << C.From;
  if (C.Kind != ClickKind::Rest && C.Kind != ClickKind::None) {
    Json << ",\"from\":" << C.From << ",\"to\":" << C.To;
  }
  if (C.Kind == ClickKind::Push) {
    Json << ",\"pushed\":" << C.Pushed << ",\"pushed_out\":\"" << LetterOfColour(C.PushedOut)
         << "\"";
  }
  if (C.Finished) Json << ",\"score\":" << C.Score;
  Json << "}";
  return Json.str();
}

void PrintText(const PlayedBoard& Board, const std::vector<Click>& Clicks) {
  for (const Click& C : Clicks) std::cout << ClickLine(C) << '\n';
  if (!Clicks.empty()) std::cout << '\n';
  std::cout << BoardTriangle(Board);
  std::cout << "counted: " << (Board.Counted.empty() ? "none" : JoinNumbers(Board.Counted, " "))
            << '\n';
  std::cout << "score: " << Board.Score << '\n';
}

void PrintJson(const PlayedBoard& Board, const std::vector<Click>& Clicks, bool Steps) {
  std::string Rows;
  size_t At = 0;
  const std::string Letters = BoardLetters(Board);
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    const auto Width = static_cast<size_t>(2 * Row - 1);
    Rows += (Row > 1 ? ",\"" : "\"") + Letters.substr(At, Width) + "\"";
    At += Width;
  }
  std::cout << "{\"board\":\"" << Letters << "\",\"rows\":[" << Rows << "],\"counted\":["
            << JoinNumbers(Board.Counted, ",") << "],\"score\":" << Board.Score;
  if (Steps) {
    std::cout << ",\"steps\":[";
    for (size_t I = 0; I < Clicks.size(); ++I) std::cout << (I ? "," : "") << ClickJson(Clicks[I]);
    std::cout << "]";
  }
  std::cout << "}\n";
}

}  // namespace

int PlayCommand(const ArgumentList& Arguments) {
  ArgumentReader Reader(Arguments);
  PlayOptions Options;
  std::vector<std::string_view> Sequences;
  std::string_view File;
  bool HaveFile = false;
  bool HavePng = false;
  while (!Reader.Done()) {
    std::string_view Value;
    if (Reader.Flag("--help", "-h")) {
      std::cout << PlayUsage;
      return ExitSuccess;
    }
    if (Reader.EndOfOptions()) continue;
    if (Reader.Flag("--json")) {
      Options.Json = true;
    } else if (Reader.Flag("--steps")) {
      Options.Steps = true;
    } else if (Reader.Option("--file", "-f", Value)) {
      File = Value;
      HaveFile = true;
    } else if (Reader.Option("--png", "", Value)) {
      Options.PngFile = std::string(Value);
      HavePng = true;
    } else if (Reader.Operand(Value)) {
      Sequences.push_back(Value);
    } else {
      return UsageError("play", "unknown option '" + std::string(Reader.Current()) + "'");
    }
    if (!Reader.Error.empty()) return UsageError("play", Reader.Error);
  }
  if (Sequences.size() > 1) {
    return UsageError("play", "one sequence at a time (quote a sequence that holds blanks)");
  }
  if (!Sequences.empty() && HaveFile) {
    return UsageError("play", "give a sequence or --file, not both");
  }
  if (HavePng && Options.PngFile.empty()) return UsageError("play", "--png needs a file name");
  if (!Sequences.empty()) {
    Options.Text = std::string(Sequences.front());
  } else if (std::string Error; !ReadInput(HaveFile ? File : "-", Options.Text, Error)) {
    PrintError(Error);
    return ExitUsage;
  }

  const PlayedBoard Board = PlayAll(Options.Text, HavePng);
  if (HavePng) {
    std::ofstream Out(Options.PngFile, std::ios::binary | std::ios::trunc);
    const std::string Png = BoardPictureAsPng();
    Out.write(Png.data(), static_cast<std::streamsize>(Png.size()));
    Out.close();
    if (Png.empty() || !Out) {
      PrintError("cannot write " + Options.PngFile);
      return ExitUsage;
    }
  }
  const std::vector<Click> Clicks = Options.Steps ? StepAll(Options.Text) : std::vector<Click>{};
  if (Options.Json) {
    PrintJson(Board, Clicks, Options.Steps);
  } else {
    PrintText(Board, Clicks);
  }
  return ExitSuccess;
}
