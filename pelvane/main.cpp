// The triangle drop puzzle: one window, run until the user closes it.
#include "Unit1.h"

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
