// The triangle drop puzzle: with no arguments one window, run until the user closes it; with
// arguments, a command that runs without a window.
#include "classlib/rtl/Translation.h"
#include "pelvane/Unit1.h"
#include "pelvane/cli/CommandLine.h"

int main(int argc, char** argv) {
  StartTranslation();
  if (argc > 1) return RunCommandLine(argc, argv);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
