// Fuzz target of the domino checker's logic alone, without the window: any bytes become the
// puzzle text, split into lines wherever a memo shows a new line, and the checks of Calc run
// twice on a board state of the target's own. Every rule a Calc result keeps is checked, and
// the second run must leave the same state. With no window to lay text out, it explores the readers
// far faster than korvel_fuzz.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "classlib/rtl/Classes.h"
#include "korvel/board/PuzzleCheck.h"
#include "tests/korvel/testkit/CalcInvariants.h"

namespace {

[[noreturn]] void Fail(const std::string& Fault, const CalcState& State) {
  std::fprintf(stderr, "korvel_logic_fuzz: %s\n%s", Fault.c_str(), DescribeCalc(State).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TStringList Lines;
  Lines.SetText(std::string_view(reinterpret_cast<const char*>(Data), Size));
  const CalcState First = CalcWithoutWindow(Lines);
  if (std::string Fault = CalcFault(First); !Fault.empty()) Fail(Fault, First);
  // The second Calc starts from what the first left, as the window's next Calc does.
  CalcState Second = First;
  Second.PathScore = CheckPuzzle(Second, Lines);
  if (!(Second == First)) Fail("a second Calc changed the state", Second);
  return 0;
}
