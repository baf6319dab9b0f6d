// The puzzle of the day: for each date one layout of the 21 dominoes over the whole board,
// the same on every machine, whose best path the user is to find.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classlib/rtl/CalendarDate.h"
#include "korvel/board/BoardState.h"

// The day's layout: a tiling of the board drawn uniformly from all its domino tilings, the 21
// pip pairs dealt to its dominoes in a random order, each turned at random. Draws from
// DayRandom only, so a date gives the same layout everywhere.
struct DailyLayout {
  BoardArray PipGrid{};   // pip 1..6 of every board cell
  BoardArray LinkGrid{};  // LinkAcross or LinkDown in both cells of each domino
};
DailyLayout DailyDominoes(const CalendarDate& Date);

// Lines 1 to 6 of the puzzle text for Layout, in the example's form: a pip and h or u for each
// cell, separated by blanks.
std::array<std::string, BoardRows> DominoLines(const DailyLayout& Layout);

// The whole puzzle text of the day: the six domino lines, then six path lines of seven zeros,
// the path not begun.
std::vector<std::string> DailyPuzzleLines(const DailyLayout& Layout);
