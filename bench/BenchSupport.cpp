// The benchmark's medians, report lines and first-paint detection.
#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

// Times work on the monotonic clock and prints flushed lines to standard output. First paint is
// caught by an event filter, which queues the report and then ends the event loop, so install it
// before showing the window.
double MedianSeconds(int Repeats, const std::function<void()>& Work,
                     const std::function<void()>& Prepare) {
  std::vector<double> Times;
  for (int I = 0; I < Repeats; ++I) {
    if (Prepare) Prepare();
    const double Start = MonotonicSeconds();
    Work();
    Times.push_back(MonotonicSeconds() - Start);
  }
  std::sort(Times.begin(), Times.end());
  // Repeats must be at least 1; an even count takes the upper middle, so 4 times give index 2, the
  // third smallest.
  return Times[Times.size() / 2];
}

void Report(const std::string& Name, double Seconds) {
  std::printf("result %s %.9f\n", Name.c_str(), Seconds);
  std::fflush(stdout);
}

namespace {

class FirstPaintWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && !Seen) {
      // Set before queuing, so a second paint cannot queue another report.
      Seen = true;
      // Queued, so it runs once the paint has finished.
      QMetaObject::invokeMethod(
          this,
          [Window = static_cast<QWidget*>(Watched)] {
            std::printf("painted %.9f\nwindow %d %d\n", MonotonicSeconds(), Window->width(),
                        Window->height());
            std::fflush(stdout);
            QCoreApplication::quit();
          },
          Qt::QueuedConnection);
    }
    // The base filter returns false, so the paint still reaches the window.
    return QObject::eventFilter(Watched, Event);
  }

 private:
  bool Seen = false;
};

}  // namespace

void ReportFirstPaint(QWidget* Window) {
  // The window, as parent, deletes the watch.
  Window->installEventFilter(new FirstPaintWatch(Window));
}

void UseOffscreenPlatform() {
  // Qt reads this while constructing the application object, so call it earlier.
  qputenv("QT_QPA_PLATFORM", "offscreen");
}
