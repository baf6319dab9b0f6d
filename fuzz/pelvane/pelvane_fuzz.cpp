// Fuzz target of the triangle puzzle: the first byte gives the length of a sequence text that
// follows, and every later byte is a command to the window (">" a number of times, ">>",
// "Clear", an edit of the text, stepping to the end, a look at the picture, and at most once
// a pass of the search). After each command the rules of play are checked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "classlib/rtl/SysUtils.h"
#include "fuzz/FuzzWindow.h"
#include "fuzz/pelvane/PlayInput.h"
#include "pelvane/Unit1.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/Constants.h"
#include "tests/pelvane/testkit/PlayInvariants.h"

namespace {

PlayWatch Watch;
std::string History;  // the commands of the current input, for a failure message
// The search's draws in place of the window's clock-seeded generator: the same sequence for
// each input. The draws keep their state in the function, so a copy carries them on.
std::function<int32_t(int32_t)> FixedDraws() {
  return [State = uint32_t{12345}](int32_t Range) mutable {
    State = State * 1103515245u + 12345u;
    return static_cast<int32_t>((State >> 8) % static_cast<uint32_t>(Range));
  };
}

void Check(const std::string& Fault) {
  if (Fault.empty()) return;
  std::fprintf(stderr, "pelvane_fuzz: %s\nafter: %s\nboard: %s\nscore box: %s\n", Fault.c_str(),
               History.c_str(), DescribePlay(Form1->Engine).c_str(), Form1->Edit2->Text().c_str());
  std::abort();
}

// The score box shows a count the board can reach.
std::string ScoreBoxFault() {
  const std::string Text = Form1->Edit2->Text();
  for (int32_t Score = 0; Score <= 21; ++Score) {
    if (Text == IntToStr(Score)) return {};
  }
  return "the score box shows \"" + Text + "\"";
}

void Step() {
  Watch.Before();
  Form1->Button2Click(Form1);
  Check(Watch.AfterStep());
  Check(ScoreBoxFault());
}

void PlayAll() {
  History += ">> ";
  Watch.Before();
  const std::string Text = Form1->Edit1->Text();
  Form1->Button1Click(Form1);
  Check(Watch.AfterPlayAll(Text));
  Check(ScoreBoxFault());
}

void Clear() {
  History += "Clear ";
  Form1->Button3Click(Form1);
  Check(Watch.AfterReset());
  if (Form1->Edit2->Text() != "0") Check("the score box does not show 0 after a reset");
}

// Deletes the character at a position, or inserts a byte there; bytes that do not form a
// character reach the box as a replacement character, as a paste of them would.
void Edit(PlayInput& In) {
  std::string Text = Form1->Edit1->Text();
  const uint8_t Where = In.Next();
  const uint8_t What = In.Next();
  if (What < 0x20 && !Text.empty()) {
    Text.erase(Where % Text.size(), 1);
  } else {
    Text.insert(Where % (Text.size() + 1), 1, static_cast<char>(What));
  }
  History += "edit ";
  const std::string Old = Form1->Edit1->Text();
  Form1->Edit1->SetText(Text);
  Check(Form1->Edit1->Text() != Old ? Watch.AfterReset() : Watch.AfterOther());
}

// One pass of the real search: its second message point ends the run as closing the
// application would, and a fresh window takes the place of the old one.
void SearchPass() {
  History += "search ";
  int32_t Calls = 0;
  const std::function<void()> Saved = std::exchange(Form1->SearchProcessMessages, [&Calls] {
    if (++Calls == 2) Application->Terminate();
  });
  Form1->Button4Click(Form1);
  Form1->SearchProcessMessages = Saved;
  Check(Watch.AfterOther());
  if (Calls != 2) Check("the search went on past its closing");
  const std::string Text = Form1->Edit1->Text();
  // The fresh window carries on the old one's draws.
  const std::function<int32_t(int32_t)> Draws = Form1->Random;
  Application->ReleaseForms();
  Application->CreateForm(Form1);
  Form1->Random = Draws;
  Watch.Watch(Form1->Engine);
  Form1->Edit1->SetText(Text);
  Check(Watch.AfterReset());
}

void Begin(PlayInput& In) {
  // Each input starts from the same state, whatever the one before it did.
  Form1->Random = FixedDraws();
  Form1->SearchSeq = std::string(SearchStartSequence);
  Form1->BestScore = 0;
  History.clear();
  Clear();
  Form1->Edit1->SetText(In.SequenceText());
  Check(Watch.AfterReset());
  History.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  StartFuzzWindow(Form1);
  Watch.Watch(Form1->Engine);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  PlayInput In{Data, Size};
  Begin(In);
  bool Searched = false;
  while (!In.Done()) {
    const uint8_t Command = In.Next();
    switch (Command % 8) {
      case 0:
      case 1: {
        const int32_t Clicks = Command / 8 + 1;
        History += "> x" + std::to_string(Clicks) + " ";
        for (int32_t Click = 0; Click < Clicks; ++Click) Step();
        break;
      }
      case 2:
        PlayAll();
        break;
      case 3:
        Clear();
        break;
      case 4:
        Edit(In);
        break;
      case 5:
        History += "> to the end ";
        for (int32_t Click = 0; Click < StepsToTheEnd && Form1->Engine.SeqPos <= CellCount; ++Click)
          Step();
        if (Form1->Engine.SeqPos <= CellCount)
          Check("stepping did not reach the end of the sequence");
        break;
      case 6:
        // The held-back painting carried out at a moment of its own, as a paint would.
        History += "look ";
        Form1->Painter.BringBoardPictureUpToDate();
        break;
      case 7:
        // A pass costs as much as hundreds of other commands, and a fresh window after it more:
        // it takes a second byte of its own, so that most inputs do without it.
        if (In.Next() == SearchByte && !Searched) {
          SearchPass();
          Searched = true;
        }
        break;
    }
  }
  EndFuzzInput();
  return 0;
}
