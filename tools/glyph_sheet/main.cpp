// taglines_glyph_sheet: draws every glyph of the 8×8 font at eight times its size, one cell a
// character, in the order of the characters they stand for: each character that one of the
// machine's code pages or their Windows counterparts has, once. A character the font has no
// glyph for shows as its hollow box in red, so a gap stands out.
//
//   taglines_glyph_sheet --output glyph_sheet.png
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/graphics/fonts.h"
#include "platform/host/png/png_image.h"
#include "platform/machine/code_page.h"
#include "platform/windows/ansi_code_page.h"
#include "tools/common/whole_file.h"

namespace {

constexpr int kZoom = 8;
constexpr int kGlyphSize = 8 * kZoom;
constexpr int kGutter = 8;  // grey lines between cells, so that a glyph's edges show
constexpr int kColumns = 32;
constexpr int kCell = kGlyphSize + kGutter;

constexpr win::AnsiCodePage kAnsiCodePages[] = {
    win::AnsiCodePage::Cp1250, win::AnsiCodePage::Cp1251, win::AnsiCodePage::Cp1252,
    win::AnsiCodePage::Cp1253, win::AnsiCodePage::Cp1254};

// The characters the font must draw: those of every code page, controls and blanks aside.
std::set<char32_t> EveryCharacter() {
  std::set<char32_t> characters;
  for (unsigned code = 1; code < 256; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    for (const machine::CodePage page : machine::kCodePages) {
      characters.insert(machine::CodePageGlyph(page, byte));
    }
    for (const win::AnsiCodePage page : kAnsiCodePages) {
      const char32_t character = win::AnsiCharacter(page, byte);
      if (character > 0x20 && character != 0x7F && (character < 0x80 || character >= 0xA0)) {
        characters.insert(character);
      }
    }
  }
  characters.erase(U' ');
  return characters;
}

void Fill(taglines::png::RgbaImage& sheet, int x, int y, int size, const uint8_t (&rgb)[3]) {
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      uint8_t* pixel = &sheet.rgba[static_cast<size_t>(((y + dy) * sheet.width + x + dx) * 4)];
      std::copy(std::begin(rgb), std::end(rgb), pixel);
      pixel[3] = 0xFF;
    }
  }
}

taglines::png::RgbaImage Sheet() {
  constexpr uint8_t kInk[3] = {0x00, 0x00, 0x00};
  constexpr uint8_t kPaper[3] = {0xFF, 0xFF, 0xFF};
  constexpr uint8_t kGrey[3] = {0xC0, 0xC0, 0xC0};
  constexpr uint8_t kMissing[3] = {0xE0, 0x00, 0x00};
  const std::set<char32_t> characters = EveryCharacter();
  const int rows = (static_cast<int>(characters.size()) + kColumns - 1) / kColumns;
  taglines::png::RgbaImage sheet;
  sheet.width = kColumns * kCell + kGutter;
  sheet.height = rows * kCell + kGutter;
  sheet.rgba.resize(static_cast<size_t>(sheet.width * sheet.height * 4));
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) Fill(sheet, x, y, 1, kGrey);
  }
  int index = 0;
  for (const char32_t character : characters) {
    const int left = kGutter + index % kColumns * kCell;
    const int top = kGutter + index / kColumns * kCell;
    const auto glyph = machine::DefaultFontGlyphOf(character);
    const std::span<const uint8_t, 8> rows_of = glyph ? *glyph : std::span(machine::kMissingGlyph);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool lit = (rows_of[static_cast<size_t>(y)] >> (7 - x)) & 1;
        Fill(sheet, left + x * kZoom, top + y * kZoom, kZoom,
             lit ? (glyph ? kInk : kMissing) : kPaper);
      }
    }
    ++index;
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--output") {
    std::cerr << "usage: taglines_glyph_sheet --output FILE.png\n";
    return 1;
  }
  try {
    const std::optional<std::string> png = taglines::png::Encode(Sheet());
    if (!png) throw std::runtime_error("cannot encode the sheet as a PNG");
    taglines::tools::WriteWholeFile(argv[2], *png);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "taglines_glyph_sheet: error: " << error.what() << "\n";
    taglines::tools::RemoveStaleOutput(argv[2]);
    return 1;
  }
}
