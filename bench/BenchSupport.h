// What the benchmark's measuring programs share: the clock, timed medians, the report line,
// and start-up to the first painted frame of a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "bench/Timing.h"
#include "classlib/controls/Forms.h"

class QWidget;

// Runs Prepare and then Work, Repeats times, and returns the median time of one Work, in
// seconds; Prepare is not timed.
double MedianSeconds(int Repeats, const std::function<void()>& Work,
                     const std::function<void()>& Prepare = {});

// Prints one result line that the driver reads: "result <name> <seconds>".
void Report(const std::string& Name, double Seconds);

// Prints the moment Window has finished its first paint ("painted <seconds>") and its size
// ("window <width> <height>"), and ends the event loop; the caller then runs the loop as the
// program does.
void ReportFirstPaint(QWidget* Window);

// Puts Qt on its offscreen platform, so that every case runs alike on any machine.
void UseOffscreenPlatform();

// A program's start-up as its main block does it, reporting the first painted frame.
template <class TFormClass>
void RunStartUp(TFormClass*& Form) {
  Application->CreateForm(Form);
  ReportFirstPaint(Form->Handle());
  Application->Run();
}

// A program's window created and shown, ready to be measured.
template <class TFormClass>
void OpenForMeasuring(TFormClass*& Form) {
  Application->CreateForm(Form);
  Form->Show();
  Application->ProcessMessages();
}
