// What the benchmark's measuring programs share: a clock, the report line, and start-up to
// the first painted frame of a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// Seconds on the monotonic clock, comparable between processes of this machine.
double MonotonicSeconds();

// Runs Prepare and then Work, Repeats times, and returns the median time of one Work, in
// seconds; Prepare is not timed.
double MedianSeconds(int Repeats, const std::function<void()>& Work,
                     const std::function<void()>& Prepare = {});

// Prints one result line that the driver reads: "result <name> <seconds>".
void Report(const std::string& Name, double Seconds);

// Prints the moment Window has finished its first paint ("painted <seconds>") and ends the
// event loop; the caller then runs the loop as the program does.
void ReportFirstPaint(QWidget* Window);

// Puts Qt on its offscreen platform, so that every case runs alike on any machine.
void UseOffscreenPlatform();
