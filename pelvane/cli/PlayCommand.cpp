// Reading the sequence, playing it, and writing what the play gave.
#include "pelvane/cli/PlayCommand.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "classlib/cli/AtomicFile.h"
#include "classlib/cli/InputFile.h"
#include "classlib/cli/Json.h"
#include "classlib/cli/OptionReader.h"

#include "classlib/rtl/Translation.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/cli/HeadlessPlay.h"

// Gathers the options into one record, takes the sequence from the operand, a file or standard
// input, and plays it into a finished board. That board feeds the picture, the text and the JSON
// alike. The click list does not come from it: StepAll plays the same text again from an empty
// board. The options are checked in full before input is read, and the picture is written before
// anything is printed, so a failure in either leaves standard output empty.
const std::string_view PlayUsage = TrNoop(R"(Usage: pelvane play [OPTION]... [SEQUENCE]
Play the first 36 positions of SEQUENCE into an empty board as ">>" plays them,
and show the board, the counted cells and the score. SEQUENCE is colour letters
R, Y, G and B in either case; other characters are passed over, and blanks at
either end are ignored. With no SEQUENCE the sequence is read from --file, or
else from standard input.

  -f, --file FILE  read the sequence from FILE ("-" for standard input), at
                   most 16 MB; a byte-order mark at its start is not a position
      --json       print the result as one JSON object
      --steps      also list every click of ">" from the empty board: each move
                   (enter, fall, slide, push, rest) with its cells, and the
                   click that shows the score
      --png FILE   write the board picture, as the window shows it, to FILE as
                   a PNG; the file is replaced whole, never left half written.
                   With "-" the PNG goes to standard output instead of the text
                   (so not with --json or --steps)
      --scale N    with --png, draw the picture N times its size in each
                   direction, as the window does on a screen of N device
                   pixels to a pixel (N from 1 to 4, such as 1.25, 1.5 or 2)
  -h, --help       show this help and exit

In the board, "." is an empty cell and a letter in brackets is a counted cell
(the window marks it with a dot).
)");

namespace {

// The largest picture --png draws: four times the board's size each way, about 3.6 million
// pixels.
constexpr double MaxPictureScale = 4;

// The defaults describe a bare "pelvane play": sequence from standard input, result as text. The
// Have flags record that something was given where the value cannot tell: an empty operand is
// still a sequence and must not lead to reading standard input, and "--scale 1" equals the default
// but still needs --png.
struct PlayOptions {
  std::string Text;  // the sequence, when given as an operand (HaveText)
  bool HaveText = false;
  std::string File = "-";  // else where to read it from
  bool Json = false;
  bool Steps = false;
  bool Png = false;
  std::string PngFile;  // "-": standard output
  double Scale = 1;
  bool HaveScale = false;
};

// The options of play read into Options; an error message, or nothing when they are sound.
// Help is set for --help, which ends the reading.
std::optional<std::string> ReadPlayOptions(const ArgumentList& Arguments, PlayOptions& Options,
                                           bool& Help) {
  // The long names here are compared as strings in the loop below, so a name has to be changed in
  // both places. A 0 stands where an option has no short letter.
  OptionReader Reader(Arguments, {{"file", 'f', OptionValue::Required},
                                  {"json"},
                                  {"steps"},
                                  {"png", 0, OptionValue::Required},
                                  {"scale", 0, OptionValue::Required},
                                  {"help", 'h'}});
  bool HaveFile = false;
  for (OptionFound Found; Reader.Next(Found);) {
    // Returning here skips the checks after the loop, so "--json --png - --help" shows the help
    // instead of an error. A bad --scale value met earlier has already returned its message.
    if (Found.Name == "help") {
      Help = true;
      return std::nullopt;
    }
    if (Found.Name == "json") Options.Json = true;
    if (Found.Name == "steps") Options.Steps = true;
    if (Found.Name == "file") {
      Options.File = std::string(Found.Value);
      HaveFile = true;
    }
    if (Found.Name == "png") {
      Options.Png = true;
      Options.PngFile = std::string(Found.Value);
    }
    if (Found.Name == "scale") {
      const std::string_view Value = Found.Value;
      // from_chars ignores the locale, so the decimal sign is a point everywhere. It stops at the
      // first character that does not fit, hence the test of End: "1.5x" parses as 1.5 but leaves
      // "x", and in fixed form "1e0" leaves "e0".
      const auto [End, Fault] = std::from_chars(Value.data(), Value.data() + Value.size(),
                                                Options.Scale, std::chars_format::fixed);
      // The range tests are negated comparisons so that "nan", which from_chars accepts, is
      // refused: each comparison with it is false. Writing them as Scale < 1 and Scale >
      // MaxPictureScale would let it through.
      if (Fault != std::errc() || End != Value.data() + Value.size() || !(Options.Scale >= 1) ||
          !(Options.Scale <= MaxPictureScale)) {
        return Tr("--scale takes a number from 1 to 4, such as 1.5 or 2");
      }
      Options.HaveScale = true;
    }
  }
  // The loop can end on a reading error as well as at the end of the arguments, so the error is
  // looked at before the operands are judged.
  if (!Reader.Error.empty()) return Reader.Error;
  if (Reader.Operands.size() > 1) {
    return Tr("one sequence at a time (quote a sequence that holds blanks)");
  }
  // HaveFile is tested and not the name, because "--file -" gives the same name as the default and
  // still conflicts with an operand.
  if (!Reader.Operands.empty() && HaveFile) return Tr("give a sequence or --file, not both");
  if (!Reader.Operands.empty()) {
    Options.Text = std::string(Reader.Operands.front());
    Options.HaveText = true;
  }
  if (Options.Png && Options.PngFile.empty()) return Tr("--png needs a file name");
  if (Options.HaveScale && !Options.Png) return Tr("--scale goes with --png");
  // Without --png the name is empty, so --json and --steps alone pass. They also go with a picture
  // written to a named file, since the text then has standard output to itself.
  if (Options.PngFile == "-" && (Options.Json || Options.Steps)) {
    return Tr("--png - writes the picture to standard output; --json and --steps would too");
  }
  return std::nullopt;
}

// The board as a triangle of letters, row by row from the apex, a counted cell in brackets.
std::string BoardTriangle(const PlayedBoard& Board) {
  std::string Text;
  // Cell is never reset between rows: cells are numbered from 1 on through the whole board, while
  // Colours is indexed from 0, hence the Cell - 1 below.
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    // A cell takes three characters, such as "[R]" or " R ", so each row starts one cell further
    // left than the row above, and the last one starts at the margin.
    std::string Line(static_cast<size_t>(3 * (RowCount - Row)), ' ');
    for (int32_t Place = 1; Place <= RowWidth(Row); ++Place, ++Cell) {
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

// The separator goes before each number but the first, so {3, 14} with "," gives "3,14". An empty
// list gives an empty string, which PrintJson needs for "[]" and PrintText replaces with "none".
std::string JoinNumbers(const std::vector<int32_t>& Numbers, std::string_view Separator) {
  std::string Text;
  for (const int32_t N : Numbers) {
    if (!Text.empty()) Text += Separator;
    Text += std::to_string(N);
  }
  return Text;
}

// In a push, To belongs to the other piece: From 1, Pushed 3, To 4 reads "1 -> 3, G pushed out to
// 4" when the piece pushed out is green.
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
  // This stands outside the switch because the score can show on the click of the last rest as
  // well as on a click without a move.
  if (C.Finished) Line << "; score " << C.Score;
  return Line.str();
}

// The keys depend on the kind of click: a rest has "cell", a move has "from" and "to", a push adds
// two more, and a click without a move has neither letter nor colour. Readers of the output have
// to go by "move" first.
std::string ClickJson(const Click& C) {
  std::ostringstream Json;
  Json << "{\"click\":" << C.Number << ",\"move\":\"" << ClickWord(C.Kind) << "\"";
  if (C.Kind != ClickKind::None) {
    Json << ",\"letter\":" << C.Letter << ",\"colour\":\"" << LetterOfColour(C.Colour) << "\"";
  }
  if (C.Kind == ClickKind::Rest) Json << ",\"cell\":" << C.From;
  // Entering is a move too, so it is written with "from":0, where the text form shows just the
  // cell entered.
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

// An empty Clicks means that --steps was not given, as StepAll returns at least one click. No flag
// is therefore needed to decide on the blank line.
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
  const std::string Letters = Board.Letters();
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    const auto Width = static_cast<size_t>(RowWidth(Row));
    // At is the offset of the row's first letter. The cut relies on Letters holding one character
    // for each cell in cell order, the same order in which BoardTriangle counts.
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
  PlayOptions Options;
  bool Help = false;
  if (const auto Error = ReadPlayOptions(Arguments, Options, Help)) {
    return UsageError("play", *Error);
  }
  if (Help) {
    std::cout << Tr(PlayUsage.data());
    return ExitSuccess;
  }
  // Reached only with sound options, so a mistyped option is reported at once instead of after
  // waiting for standard input.
  if (!Options.HaveText) {
    const InputFile Input =
        ReadInputFile(Options.File, MaxInputBytes, "too large to be a sequence (over 16 MB)");
    if (!Input.Error.empty()) {
      PrintError(ShownName(Options.File) + ": " + Input.Error);
      return ExitUsage;
    }
    Options.Text = Input.Text;
  }

  const PlayedBoard Board = PlayFromEmpty(Options.Text);
  if (Options.Png) {
    TBitmap Picture;
    PaintPlayedBoard(Board, Picture, Options.Scale);
    const std::string Png = Picture.SaveToPng();
    if (Options.PngFile == "-") {
      // The picture is the output: nothing else goes to standard output.
      std::cout.write(Png.data(), static_cast<std::streamsize>(Png.size()));
      return ExitSuccess;
    }
    // An empty encoding is caught before ReplaceFile is called, so a failed picture does not
    // replace an existing file with an empty one. An empty Error afterwards means that both steps
    // succeeded.
    const std::string Error =
        Png.empty() ? "the picture could not be encoded" : ReplaceFile(Options.PngFile, Png);
    if (!Error.empty()) {
      PrintError(Translated(Say("cannot write %1$s: %2$s", {ShownName(Options.PngFile), Error})));
      return ExitUsage;
    }
  }
  // StepAll plays the whole text a second time, on an engine state of its own, so it runs only
  // when the clicks are wanted.
  const std::vector<Click> Clicks = Options.Steps ? StepAll(Options.Text) : std::vector<Click>{};
  if (Options.Json) {
    PrintJson(Board, Clicks, Options.Steps);
  } else {
    PrintText(Board, Clicks);
  }
  return ExitSuccess;
}
