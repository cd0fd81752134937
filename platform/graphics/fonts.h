// The graphics library's two fonts, drawn for this project: the 8×8 bitmap font with a glyph
// for each of the 256 character codes in the shapes of code page 437, and the small stroked
// font for the printable characters.
#pragma once

#include <cstdint>
#include <span>

namespace machine {

// The eight rows of the 8×8 glyph of `code`, top row first; bit 7 is the leftmost pixel.
std::span<const uint8_t, 8> DefaultFontGlyph(uint8_t code);

// One point of a stroked glyph, in pixels at the font's own size: x rightwards from the
// glyph's left edge, y downwards from the top of the capitals (capitals cover y 0..6, the
// baseline is the row y = 6, descenders go below it). A point with `pen_down` false starts a
// new stroke there; one with it true draws a line from the previous point.
struct StrokePoint {
  int8_t x;
  int8_t y;
  bool pen_down;
};

struct StrokeGlyph {
  uint8_t advance;  // pixels from this glyph's left edge to the next one's
  std::span<const StrokePoint> points;
};

// The stroked glyph of `code`; codes outside 32..126 have no strokes and advance 0.
StrokeGlyph SmallFontGlyph(uint8_t code);

}  // namespace machine
