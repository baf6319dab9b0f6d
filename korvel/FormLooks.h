// The window's colours and the captions its form shows, as plain values without Qt: the form
// table uses them, and the web page's build writes the same ones into the page's style sheet
// and captions (web/CMakeLists.txt reads this file, one "Name = value;" to a line).
#pragma once

#include <cstdint>

namespace FormLooks {

// Colours are $00BBGGRR values, as the class library's TColor holds them.
inline constexpr uint32_t FormColour = 0x00A38474;
// The grids' colour and the background of a cell without fault.
inline constexpr uint32_t BoardColour = 0x00A2CAD5;
inline constexpr uint32_t ScoreBoxColour = 0x000A9CEB;
// A cell at fault: pure red.
inline constexpr uint32_t FaultColour = 0x000000FF;

inline constexpr char FormCaption[] = "7. Stravo  v1.0";
inline constexpr char CalcCaption[] = "Calc";
inline constexpr char JumpCaption[] = "Jump";
inline constexpr char DominoesCaption[] = "Dominoes";
inline constexpr char ValueOrderCaption[] = "Value order";

}  // namespace FormLooks
