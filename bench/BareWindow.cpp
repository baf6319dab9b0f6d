// A bare Qt window of the triangle window's size, started the same way as the programs:
// what their start-up time and memory are compared with.
#include <QApplication>
#include <QWidget>

#include "BenchSupport.h"

int main(int argc, char** argv) {
  UseOffscreenPlatform();
  QApplication App(argc, argv);
  QWidget Window;
  Window.resize(554, 716);
  ReportFirstPaint(&Window);
  Window.show();
  return QApplication::exec();
}
