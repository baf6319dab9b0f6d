// The little JSON that the commands write: strings and arrays of board values.
#pragma once

#include <string>
#include <string_view>

#include "korvel/board/BoardState.h"

// Text as a JSON string, quotes included. Bytes that are not valid UTF-8 and control
// characters are first replaced (PrintableText), so the result is always valid JSON.
std::string JsonString(std::string_view Text);

// Board cells of Array as six arrays of seven numbers, row 1 first.
std::string JsonBoard(const BoardArray& Array);
