// A font that Windows' own font mapper matches for a family name (as fontconfig does on
// Linux), its characters drawn by GDI without smoothing into raster glyphs, for the subset's
// dialog font. Apart from the subset's types, whose windows.h is not Win32's.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace taglines::win32 {

struct GdiGlyph {
  uint8_t advance = 0;            // pixels from this glyph's left edge to the next one's
  std::vector<uint8_t> coverage;  // advance × height, 1 where the glyph is inked
};

class GdiFont {
 public:
  // The font Windows matches for `family` (UTF-8) at `points` at 96 dots an inch; null when
  // GDI makes none.
  static std::unique_ptr<GdiFont> Open(std::string_view family, int16_t points);
  virtual ~GdiFont() = default;

  // Pixels from the top of one line to the top of the next.
  virtual int16_t height() const = 0;
  // `character` in black and white, cut to its cell of advance by height; a control or 0
  // shows as a hollow box as wide as an 'n' and as tall as the capitals, as on Linux.
  virtual GdiGlyph Render(char32_t character) = 0;
};

}  // namespace taglines::win32
