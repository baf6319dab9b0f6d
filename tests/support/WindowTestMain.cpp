// Runs window tests inside the class library's application object on Qt's offscreen
// platform, so they need no display.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "classlib/controls/Forms.h"
#include "classlib/rtl/Translation.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  StartTranslation();
  Application->Initialize();
  const int Result = RUN_ALL_TESTS();
  Application->Finalize();
  return Result;
}
