// The start of a fuzz target that drives a real window: the class library's application on
// Qt's offscreen platform and the program's main window, created once per fuzzing process.
#pragma once

#include <QByteArray>
#include <cstdlib>

#include "classlib/controls/Forms.h"

template <class TFormClass>
void StartFuzzWindow(TFormClass*& Form) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
  Application->CreateForm(Form);
  // The forms and Qt go before the leak check that runs at exit.
  std::atexit([] { Application->Finalize(); });
}

// Ends an input as the program's event loop would end a command: the events it posted
// (repaints, queued calls, deferred deletions) run now. Left waiting, they would pile up for
// as long as the fuzzing process runs, about half a kilobyte an input.
inline void EndFuzzInput() {
  Application->ProcessMessages();
}
