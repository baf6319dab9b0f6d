// Fuzz target of the domino checker: any bytes become the text of the window's memo, split
// into lines by the memo itself, and Calc runs twice; every rule a Calc result keeps is
// checked, and the second Calc must give the same state and the same grids.
#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzWindow.h"
#include "korvel/Unit1.h"
#include "tests/korvel/testkit/CalcInvariants.h"
#include "tests/korvel/testkit/CalcOnScreen.h"

namespace {

void Fail(const std::string& Fault, const CalcState& State) {
  std::fprintf(stderr, "korvel_fuzz: %s\n%s", Fault.c_str(), DescribeCalc(State).c_str());
  std::abort();
}

CalcState CalcAndCheck() {
  Form1->Button1Click(Form1);
  const CalcState State = Form1->State;
  if (std::string Fault = CalcFault(State); !Fault.empty()) Fail(Fault, State);
  if (std::string Fault = CalcOnScreenFault(); !Fault.empty()) Fail(Fault, State);
  return State;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  StartFuzzWindow(Form1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  auto* Editor = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle());
  Editor->setPlainText(
      QString::fromUtf8(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)));
  const CalcState First = CalcAndCheck();
  const CalcState Second = CalcAndCheck();
  if (!(Second == First)) Fail("a second Calc changed the state", Second);
  EndFuzzInput();
  return 0;
}
