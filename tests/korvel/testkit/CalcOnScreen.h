// What the domino window must show once a Calc has run: the score box holds the score that
// Calc left in Form1->State.PathScore, and every grid cell the text of its array's value. For the
// fuzz target and the monkey test, which both drive the real window.
#pragma once

#include <string>

// The first cell or box that does not show what the last Calc left, in words, or an empty
// string. Reads Form1, which must be open.
std::string CalcOnScreenFault();
