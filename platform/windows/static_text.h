// How a static control lays out its text: lines broken at line ends and, for the wrapping
// styles, between words; ampersands as prefix marks unless SS_NOPREFIX says otherwise.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/windows/display.h"

namespace win {

// One line as drawn: its character codes, which of them (by index) is underlined, and its
// width in pixels.
struct TextLine {
  std::vector<uint8_t> characters;
  int underlined = -1;
  int width = 0;
};

// The lines of `text` in a control `width` pixels wide with static style `style`
// (SS_LEFT, SS_CENTER, SS_RIGHT wrap between words; SS_SIMPLE and SS_LEFTNOWORDWRAP do not).
// A word wider than the control is broken between characters, so nothing is lost.
std::vector<TextLine> LayOutStaticText(std::string_view text, const RasterFont& font, int width,
                                       uint32_t style);

// The width of `characters` in `font`, in pixels.
int TextWidth(std::string_view characters, const RasterFont& font);

}  // namespace win
