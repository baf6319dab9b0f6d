// The puzzle text: the example solution shown at start, the characters each kind of line
// takes into account, and the filtering that both readers apply to a line first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Lines 1..6 place the dominoes, one line per board row; lines 7..12 number the path.
constexpr int32_t FirstOrderLine = 7;
constexpr int32_t PuzzleLineCount = 12;

// The example solution loaded into the memo at start; it scores 800.
constexpr std::array<std::string_view, PuzzleLineCount> ExamplePuzzle = {
    "1u 1u 1u 1u 1u 1u 2u",  //
    "1u 2u 3u 4u 5u 6u 2u",  //
    "2u 2u 2u 2u 3u 3u 3u",  //
    "3u 4u 5u 6u 3u 4u 5u",  //
    "3u 4u 4u 4u 5u 5u 6u",  //
    "6u 4u 5u 6u 5u 6u 6u",  //
    "0,6,0,0,13,16,21",      //
    "0,0,0,5,20,11,14",      //
    "0,0,7,12,15,4,17",      //
    "0,0,0,19,8,1,10",       //
    "0,0,0,0,3,18,0",        //
    "0,0,0,0,0,9,2",         //
};

// Characters a domino line keeps, and the two halves of a domino token.
constexpr std::string_view DominoCharacters = "123456HU";
constexpr std::string_view PipDigits = "123456";
constexpr std::string_view LinkLetters = "HU";

// Characters an order line keeps.
constexpr std::string_view OrderCharacters = "1234567890,";

// Turns a to z into capitals and keeps only the characters found in Kept, in their order.
// Every other byte (blanks, NUL, each byte of a non-ASCII character) is dropped, so a blank
// never separates anything: "1 u" keeps as "1U" and "1 3" as "13".
// When Origins is given, it receives for each kept character its position in Line, so that a
// fault can quote what the user typed.
std::string WorkingText(std::string_view Line, std::string_view Kept,
                        std::vector<size_t>* Origins = nullptr);
