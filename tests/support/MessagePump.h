// Waiting on the window's thread for work that ends on another: the message loop runs while
// the test waits, so results queued from a worker thread arrive as they would in the program.
#pragma once

#include <chrono>
#include <functional>

// Handles messages until Done holds or Limit passes; returns Done().
bool PumpUntil(const std::function<bool()>& Done,
               std::chrono::milliseconds Limit = std::chrono::seconds(10));

// Handles messages for Span: long enough for a result that a job queued as it ended to arrive.
void PumpAWhile(std::chrono::milliseconds Span = std::chrono::milliseconds(150));

// Whether the application shows the busy cursor that a running job sets.
bool BusyCursorShown();
