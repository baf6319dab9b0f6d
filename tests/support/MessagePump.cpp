// Waiting with the message loop running: see MessagePump.h.
#include "tests/support/MessagePump.h"

#include <QApplication>
#include <QCursor>
#include <thread>

#include "classlib/controls/Forms.h"

// Done is asked again after the loop, so it must bear repeated calls; a condition met during the
// last round still counts, even past Limit.
bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit) {
  const auto Give = std::chrono::steady_clock::now() + Limit;
  while (!Done() && std::chrono::steady_clock::now() < Give) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Done();
}

// Has no early exit, so it suits checks that nothing more arrives.
void PumpAWhile(std::chrono::milliseconds Span) {
  const auto Until = std::chrono::steady_clock::now() + Span;
  while (std::chrono::steady_clock::now() < Until) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool BusyCursorShown() {
  // Qt gives null when no override cursor is set, so this test must precede shape().
  return QApplication::overrideCursor() != nullptr &&
         QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}
