// The colours of the colour codes and the four operations that draw the board's state into
// BoardPicture. Every drawing on the board goes through these four.
//
// The operations may hold their drawing back until BringBoardPictureUpToDate is called: only
// then is each cell brought to the state the operations so far have left it in. Whoever
// reads or shows the picture calls it first (the window as its picture control paints, the
// commands before they save the picture, tests before they read pixels). What anyone sees
// then is exactly what drawing every call at once gives, because a cell's pixels depend only
// on the colour of its last fill and on what became of its dot since: fills never write
// black, so a fill covers the same pixels whatever was filled before, and a dot leaves the
// rest of its cell reachable (the picture's tests check this for every cell).
#pragma once

#include <array>
#include <cstdint>

#include "classlib/graphics/Graphics.h"

// The display colour of each colour code: 0 white (empty), 1 red, 2 yellow, 3 green at half
// intensity, 4 aqua.
inline constexpr std::array<TColor, 5> ColourPalette = {0x00FFFFFF, 0x000000FF, 0x0000FFFF,
                                                        0x00008000, 0x00FFFF00};

// Fills cell Cell (1 to 36) with ColourPalette[Code] (Code 0 to 4) by a border fill from its
// fill point that stops at black. Black pixels inside the cell, such as a dot, keep their
// colour; everything else in the cell takes the new colour, whatever it held.
void PaintCell(int32_t Cell, int32_t Code);

// PaintCell of cells 1 to 36, in that order, each with the colour BoardTable holds for it.
void PaintBoard();

// Writes the black dot of the dot font on an opaque white box whose top-left pixel is the fill
// point of Cell. The box's top-left pixel stays white, so a later PaintCell of the cell does
// not start on black. Leaves the canvas font "Wingdings" and its brush white.
void DrawDot(int32_t Cell);

// Covers the place of Cell's dot with the same box and dot in white.
void EraseDot(int32_t Cell);

// Carries out the drawing held back so far, so that BoardPicture shows what the calls asked
// for. Raises no OnChange of the picture: the asking did, when the drawing was first held
// back. Cheap when nothing is held back. BoardPicture may have been drawn afresh meanwhile;
// drawing held back for the picture it replaced is then dropped.
void BringBoardPictureUpToDate();

// How the four operations draw: held back until the picture is brought up to date (the
// program's way), at every call (the straightforward reference that tests compare against),
// or not at all (the benchmark's measure of the game logic alone, and the commands that play
// without a picture; the picture and its canvas settings are then left as they are, and
// threads other than the window's may play and count as long as nobody switches the mode
// meanwhile). Switching brings the picture up to date first.
enum class PaintingMode { Deferred, CallByCall, Off };
void SetPaintingMode(PaintingMode Mode);
PaintingMode CurrentPaintingMode();
