// The window's colours and the captions its form shows, as plain values without Qt: the form
// table uses them, and the web page's build writes the same ones into the page's style sheet
// and captions (web/CMakeLists.txt reads this file, one "Name = value;" to a line). The
// board's own colours are the picture's (pelvane/board/cells/BoardGeometry.h).
#pragma once

#include <cstdint>

namespace FormLooks {

// Colours are $00BBGGRR values, as the class library's TColor holds them.
inline constexpr uint32_t FormColour = 0x00826062;
inline constexpr uint32_t ScoreBoxColour = 0x000080FF;

inline constexpr char FormCaption[] = "9. Quindle";
inline constexpr char ClearCaption[] = "Clear";
inline constexpr char StepCaption[] = ">";
inline constexpr char PlayAllCaption[] = ">>";

}  // namespace FormLooks
