// The fixed texts of the triangle puzzle: the colour letters, the sequence the window starts
// with, and the sequence the search starts from.
#pragma once

#include <string_view>

// The colour code of a letter is its position in this text, counted from 1.
inline constexpr std::string_view ColourLetters = "RYGB";

// The sequence shown in the sequence box when the window opens.
inline constexpr std::string_view StartSequence = "RGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBYRGBY";

// The sequence the search starts from: nine of each letter, in lower case (the engine reads
// either case).
inline constexpr std::string_view SearchStartSequence = "rrrrrrrrrgggggggggbbbbbbbbbyyyyyyyyy";
