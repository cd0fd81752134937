// The 8×8 glyphs the font has beyond the ones drawn in code page 437's order, each written as
// the picture it shows and keyed by the character it stands for, so that a character that
// several code pages share is drawn once. Each group of them (Cyrillic, Greek, Latin, signs)
// is a table sorted by character, which the font searches.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace machine {

struct CharacterGlyph {
  char32_t character;
  std::array<uint8_t, 8> rows;  // top row first; bit 7 is the leftmost pixel
};

// Called where a picture is wrong: not being constexpr, it stops the compile there, naming
// what is wrong (a throw would too, but not in a build without exceptions).
void AGlyphsPictureIsEightRowsOfEightPixels();
void AGlyphsPixelIsHashOrDot();

// The glyph of `character` from its picture: 64 characters, eight rows of eight, top row
// first, '#' a lit pixel and '.' a dark one. Any other picture does not compile.
consteval CharacterGlyph Drawn(char32_t character, std::string_view picture) {
  if (picture.size() != 64) AGlyphsPictureIsEightRowsOfEightPixels();
  CharacterGlyph glyph{character, {}};
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] != '#' && picture[i] != '.') AGlyphsPixelIsHashOrDot();
    if (picture[i] == '#') glyph.rows[i / 8] |= static_cast<uint8_t>(0x80u >> (i % 8));
  }
  return glyph;
}

// True when `glyphs` is sorted by character with none twice, which the font's search needs.
consteval bool SortedByCharacter(std::span<const CharacterGlyph> glyphs) {
  return std::adjacent_find(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) {
           return a.character >= b.character;
         }) == glyphs.end();
}

// The groups, each sorted by character.
std::span<const CharacterGlyph> CyrillicGlyphs();
std::span<const CharacterGlyph> GreekGlyphs();
std::span<const CharacterGlyph> LatinGlyphs();
std::span<const CharacterGlyph> SignGlyphs();

}  // namespace machine
