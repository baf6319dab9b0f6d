// Fuzz target of the triangle puzzle's logic alone, without the window and without painting:
// the drop engine and the score count, on an engine state of the target's own, on arbitrary
// text and any interleaving of steps and plays. Its input reads as pelvane_fuzz's does (the first
// byte gives the length of the sequence text that follows; every later byte is a command), so the
// two share their seeds; a look at the picture becomes a count of the board, and a pass of the
// search one of its candidates. After each command the rules of play are checked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/pelvane/PlayInput.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/SequenceSearch.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "tests/pelvane/testkit/PlayInvariants.h"

namespace {

// The highest count the board's table allows: 15 down cells and 6 inner up cells can count.
constexpr int32_t MaxScore = 21;

// What one input plays on: the engine state, the watch of its rules, and the sequence.
EngineState Engine;
PlayWatch Watch{Engine};
std::string Text;     // the sequence, as the sequence box would hold it
size_t Commands = 0;  // commands of the current input so far, for a failure message

void Check(const std::string& Fault) {
  if (Fault.empty()) return;
  std::fprintf(stderr, "pelvane_logic_fuzz: %s\nat command %zu\nboard: %s\n", Fault.c_str(),
               Commands, DescribePlay(Engine).c_str());
  std::abort();
}

// The count of a played board: within what the table allows, its counted cells as many as it.
void CountAndCheck() {
  const BoardCount Count = CountScore(Engine.BoardTable);
  const int32_t Score = Count.Score;
  if (Score < 0 || Score > MaxScore) Check("the count is " + std::to_string(Score));
  if (__builtin_popcountll(Count.Counted) != Score) Check("the counted cells are not the score");
}

// What "Clear" and a change of the sequence do to the board and the engine.
void Reset() {
  StartEmptyPlay(Engine);
  Check(Watch.AfterReset());
}

void Step() {
  Watch.Before();
  const DropStep Result = StepDrop(Engine, Text);
  Check(Watch.AfterStep());
  if (Result.Finished) CountAndCheck();
}

void PlayAll() {
  Watch.Before();
  PlaySequence(Engine, Text);
  Check(Watch.AfterPlayAll(Text));
  CountAndCheck();
}

// Deletes the byte at a position, or inserts one there; a change of the text resets.
void Edit(PlayInput& In) {
  const uint8_t Where = In.Next();
  const uint8_t What = In.Next();
  const std::string Old = Text;
  if (What < 0x20 && !Text.empty()) {
    Text.erase(Where % Text.size(), 1);
  } else {
    Text.insert(Where % (Text.size() + 1), 1, static_cast<char>(What));
  }
  if (Text != Old) Reset();
}

// One candidate of the search: the colours emptied, the engine's state left as it is, the
// text played into the board and counted.
void SearchCandidate() {
  ClearColours(Engine.BoardTable);
  PlaySequence(Engine, Text);
  CountAndCheck();
  Check(Watch.AfterOther());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  PlayInput In{Data, Size};
  Commands = 0;
  Text = In.SequenceText();
  Reset();
  while (!In.Done()) {
    const uint8_t Command = In.Next();
    ++Commands;
    switch (Command % 8) {
      case 0:
      case 1:
        for (int32_t Click = 0; Click <= Command / 8; ++Click) Step();
        break;
      case 2:
        PlayAll();
        break;
      case 3:
        Reset();
        break;
      case 4:
        Edit(In);
        break;
      case 5:
        for (int32_t Click = 0; Click < StepsToTheEnd && Engine.SeqPos <= CellCount; ++Click)
          Step();
        if (Engine.SeqPos <= CellCount) Check("stepping did not reach the end of the sequence");
        break;
      case 6:
        CountAndCheck();
        break;
      case 7:
        if (In.Next() == SearchByte) SearchCandidate();
        break;
    }
  }
  return 0;
}
