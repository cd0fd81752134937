// The subset's own font, used where no host supplies one (the headless host): the machine's
// 8×8 glyphs, looked up for each code of a program's text by the character it stands for
// (TextCharacter), so the font follows the machine's code page settings when it is made.
#pragma once

#include "platform/windows/display.h"

namespace win {

// 8 pixels wide and high for every character; characters the 8×8 glyphs lack, and control
// codes, show a hollow box; code 0 has no width.
RasterFont BuiltInRasterFont();

}  // namespace win
