// Bare Qt windows, started the same way as the programs: what their start-up time and memory
// are compared with. "startup <width> <height>" shows an empty window of that size, the size
// of the program it stands beside; "startup-text <width> <height>" shows one line of text in
// it, and so also loads the font system, as every window that shows text must.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "bench/BenchSupport.h"

int main(int argc, char** argv) {
  UseOffscreenPlatform();
  const bool WithText = argc > 1 && std::strcmp(argv[1], "startup-text") == 0;
  const int Width = argc > 2 ? std::atoi(argv[2]) : 0;
  const int Height = argc > 3 ? std::atoi(argv[3]) : 0;
  QApplication App(argc, argv);
  QWidget Window;
  if (Width > 0 && Height > 0) Window.resize(Width, Height);
  if (WithText) (new QLabel("Calc", &Window))->move(20, 20);
  ReportFirstPaint(&Window);
  Window.show();
  return QApplication::exec();
}
