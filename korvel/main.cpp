// The domino board checker: with no arguments, one window, run until the user closes it; with
// arguments, the command-line front end, which never starts the window system.
#include "classlib/rtl/Translation.h"
#include "korvel/Unit1.h"
#include "korvel/cli/CommandLine.h"

int main(int argc, char** argv) {
  StartTranslation();
  if (argc > 1) return RunCommandLine(argc, argv);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
