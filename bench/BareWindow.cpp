// Bare Qt windows of the triangle window's size, started the same way as the programs:
// what their start-up time and memory are compared with. "startup" shows nothing at all;
// "startup-text" shows one line of text, and so also loads the font system, as every
// window that shows text must.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "BenchSupport.h"

int main(int argc, char** argv) {
  UseOffscreenPlatform();
  const bool WithText = argc > 1 && std::strcmp(argv[1], "startup-text") == 0;
  QApplication App(argc, argv);
  QWidget Window;
  Window.resize(554, 716);
  if (WithText) (new QLabel("Calc", &Window))->move(20, 20);
  ReportFirstPaint(&Window);
  Window.show();
  return QApplication::exec();
}
