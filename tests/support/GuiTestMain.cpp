// Runs the tests inside a GUI application on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "classlib/graphics/RuntimeFolder.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  ProvideRuntimeFolder();
  QGuiApplication App(argc, argv);
  return RUN_ALL_TESTS();
}
