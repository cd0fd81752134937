// The graphics library's two fonts, drawn for this project: the 8×8 bitmap font, which shows
// each of the 256 character codes as the machine's code page has it (its glyphs are keyed by
// the character they stand for, so it also serves the Windows subset's built-in font), and the
// small stroked font for the printable ASCII characters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace machine {

// The eight rows of the 8×8 glyph of `code` in the machine's code page, top row first; bit 7 is
// the leftmost pixel.
std::span<const uint8_t, 8> DefaultFontGlyph(uint8_t code);

// The eight rows of the 8×8 font's glyph for `character`; nothing when it has none.
std::optional<std::span<const uint8_t, 8>> DefaultFontGlyphOf(char32_t character);

// What stands for a character the 8×8 font has no glyph for: a hollow box.
inline constexpr std::array<uint8_t, 8> kMissingGlyph = {0x00, 0x7E, 0x42, 0x42,
                                                         0x42, 0x42, 0x7E, 0x00};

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
