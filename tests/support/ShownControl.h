// What a shown control looks like on the screen, for the window tests that pin a form
// table's fonts and colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "classlib/controls/Controls.h"

struct TShownColours {
  TColor Most;      // the most frequent colour: the control's own, or the form's for a label
  int32_t Darkest;  // R + G + B of its darkest pixel: 0 where a text is drawn in black
};

// Reads the control's pixels as its widget paints them.
TShownColours ReadShownColours(TControl* Control);

// Expects the control's font, as its table row gives it, both in the stand-in's properties
// and in the font its widget draws with (the stand-in family, the pixel height, the weight).
void ExpectShownFont(TControl* Control, std::string_view Name, int32_t Height, bool Bold);
