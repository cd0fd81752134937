// The built-in font from the 8×8 glyphs of code page 437.
#include "platform/windows/builtin_font.h"

#include <array>
#include <optional>

#include "platform/graphics/fonts.h"
#include "platform/machine/cp437.h"
#include "platform/windows/cp1252.h"

namespace win {
namespace {

constexpr int kSize = 8;
constexpr std::array<uint8_t, kSize> kHollowBox = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

std::optional<uint8_t> Cp437CodeFor(char32_t character) {
  for (int code = 1; code < 256; ++code) {
    if (machine::CodePage437Glyph(static_cast<uint8_t>(code)) == character) {
      return static_cast<uint8_t>(code);
    }
  }
  return std::nullopt;
}

}  // namespace

RasterFont BuiltInRasterFont() {
  RasterFont font;
  font.height = kSize;
  for (int code = 1; code < 256; ++code) {
    const char32_t character = Cp1252ToUnicode(static_cast<uint8_t>(code));
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    const std::optional<uint8_t> cp437 =
        character == 0 || control ? std::nullopt : Cp437CodeFor(character);
    std::array<uint8_t, kSize> rows = kHollowBox;
    if (cp437) {
      const auto glyph = machine::DefaultFontGlyph(*cp437);
      std::copy(glyph.begin(), glyph.end(), rows.begin());
    }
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
