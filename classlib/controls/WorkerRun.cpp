// A job on a worker thread whose result is queued back to the window's thread.
#include "classlib/controls/WorkerRun.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPlainTextEdit>

#include "classlib/controls/Controls.h"

// Lives on the window's thread: results queued to it run there, and a job's pending result
// goes with it when it is destroyed. While a job runs it watches the program's keys for Escape.
struct TWorkerRun::TQueue : QObject {
  explicit TQueue(TWorkerRun& Owner) : Owner(Owner) {}

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // An open popup menu takes Escape for itself, to close.
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
        QApplication::activePopupWidget() == nullptr) {
      Owner.Cancel();
    }
    return QObject::eventFilter(Watched, Event);
  }

  TWorkerRun& Owner;
};

TWorkerRun::TWorkerRun() : Queue(std::make_unique<TQueue>(*this)) {}

TWorkerRun::~TWorkerRun() {
  Cancel();
  Join();
  // Queue goes last: a result the job queued before it ended is dropped with it.
}

void TWorkerRun::StartJob(TErasedJob Job) {
  Cancel();
  Join();
  Stop = false;
  const uint64_t Run = ++CurrentRun;
  IsRunning = true;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  qApp->installEventFilter(Queue.get());
  Worker = std::thread([this, Run, Job = std::move(Job)] {
    std::function<void()> Delivery = Job(Stop);
    // Queued: it runs from the window's message loop, never inside the job's thread.
    QMetaObject::invokeMethod(
        Queue.get(), [this, Run, Delivery = std::move(Delivery)] { Deliver(Run, Delivery); },
        Qt::QueuedConnection);
  });
}

void TWorkerRun::Deliver(uint64_t Run, const std::function<void()>& Delivery) {
  if (Run != CurrentRun || !IsRunning) return;
  EndBusy();
  // The job has queued this as its last step: the wait is for its thread to return.
  Join();
  Delivery();
}

void TWorkerRun::Cancel() {
  if (!IsRunning) return;
  Stop = true;
  ++CurrentRun;
  EndBusy();
}

void TWorkerRun::EndBusy() {
  IsRunning = false;
  // A run may outlive the platform's application object (a form freed after Finalize).
  if (qApp == nullptr) return;
  qApp->removeEventFilter(Queue.get());
  QApplication::restoreOverrideCursor();
}

void TWorkerRun::Join() {
  if (Worker.joinable()) Worker.join();
}

void TWorkerRun::CancelWhenEdited(TControl& Control) {
  QWidget* Widget = Control.Handle();
  const auto CancelRun = [this] { Cancel(); };
  if (auto* Memo = qobject_cast<QPlainTextEdit*>(Widget)) {
    QObject::connect(Memo, &QPlainTextEdit::textChanged, Queue.get(), CancelRun);
  } else if (auto* Edit = qobject_cast<QLineEdit*>(Widget)) {
    QObject::connect(Edit, &QLineEdit::textChanged, Queue.get(), CancelRun);
  }
}
