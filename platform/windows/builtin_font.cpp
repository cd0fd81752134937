// The built-in font from the machine's 8×8 glyphs, looked up by the character each code of a
// program's text stands for.
#include "platform/windows/builtin_font.h"

#include <array>
#include <optional>

#include "platform/graphics/fonts.h"
#include "platform/windows/ansi_code_page.h"

namespace win {
namespace {

constexpr int kSize = 8;

}  // namespace

RasterFont BuiltInRasterFont() {
  RasterFont font;
  font.height = kSize;
  for (int code = 1; code < 256; ++code) {
    const char32_t character = TextCharacter(static_cast<uint8_t>(code));
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    const auto drawn =
        character == 0 || control ? std::nullopt : machine::DefaultFontGlyphOf(character);
    const std::span<const uint8_t, 8> rows = drawn ? *drawn : std::span(machine::kMissingGlyph);
    RasterFont::Glyph& glyph = font.glyphs[static_cast<size_t>(code)];
    glyph.advance = kSize;
    glyph.coverage.resize(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        glyph.coverage[static_cast<size_t>(y * kSize + x)] =
            (rows[static_cast<size_t>(y)] >> (7 - x)) & 1;
      }
    }
  }
  return font;
}

}  // namespace win
