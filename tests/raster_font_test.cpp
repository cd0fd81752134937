// The dialog font made from the desktop's matched outline font: glyphs set cell after cell
// give what SDL2_ttf draws for the same line, codes without a character share one box, and
// the glyphs do not depend on when each is rendered.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/fonts/raster_font.h"
#include "platform/machine/code_page.h"
#include "platform/windows/ansi_code_page.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

constexpr const char* kFamily = "MS Sans Serif";
constexpr int16_t kPoints = 10;  // what saylet's dialog asks for

// The file fontconfig matches for `family`, as its command-line tool says.
std::string MatchedFile(const std::string& family) {
  const std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
  return test::RunCommand(command).output;
}

TEST(RasterFont, GlyphsSetInARowDrawWhatTheTextRendererDraws) {
  const auto font = fonts::LoadRasterFont(kFamily, kPoints);
  ASSERT_TRUE(font);
  const std::string file = MatchedFile(kFamily);
  SKIP_UNLESS_INSTALLED(!file.empty(), "fc-match");
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* reference = TTF_OpenFontDPI(file.c_str(), kPoints, 96, 96);
  ASSERT_NE(reference, nullptr) << file;
  TTF_SetFontKerning(reference, 0);
  EXPECT_EQ(font->height, TTF_FontHeight(reference));

  // Lines that start with no glyph reaching left of the pen, so the renderer does not shift
  // them; code page 1252 text, some of it outside Latin-1.
  for (const std::string line : {"Hello, World! The quick brown fox jumps over the lazy dog.",
                                 "Wavy T.j /fj {AVAWAY} 0123456789",
                                 "\xC5ngstr\xF6m \x80 5 \x93quoted\x94 \x96 caf\xE9 \xFF \x8C"}) {
    std::string utf8;
    for (const char byte : line)
      machine::AppendUtf8(win::AnsiCharacter(win::AnsiCodePage::Cp1252, uint8_t(byte)), utf8);
    SDL_Surface* drawn =
        TTF_RenderUTF8_Solid(reference, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(drawn, nullptr);
    int x = 0;
    size_t differing = 0;
    for (const char byte : line) {
      const auto& glyph = font->At(uint8_t(byte));
      ASSERT_EQ(glyph.coverage.size(), size_t(glyph.advance) * size_t(font->height));
      for (int y = 0; y < font->height; ++y) {
        for (int gx = 0; gx < glyph.advance; ++gx) {
          const bool ours = glyph.coverage[size_t(y * glyph.advance + gx)] != 0;
          const auto* row = static_cast<const uint8_t*>(drawn->pixels) + y * drawn->pitch;
          const bool theirs = x + gx < drawn->w && y < drawn->h && row[x + gx] != 0;
          differing += ours != theirs;
        }
      }
      x += glyph.advance;
    }
    EXPECT_EQ(x, drawn->w) << line;
    EXPECT_EQ(differing, 0u) << line;
    SDL_FreeSurface(drawn);
  }
  TTF_CloseFont(reference);
  TTF_Quit();
}

TEST(RasterFont, CodesWithoutACharacterShareAHollowBox) {
  const auto font = fonts::LoadRasterFont(kFamily, kPoints);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->At(0).advance, 0);
  EXPECT_TRUE(font->At(0).coverage.empty());
  const auto& box = font->At(0x81);  // undefined in code page 1252
  ASSERT_GT(box.advance, 2);
  EXPECT_NE(std::count(box.coverage.begin(), box.coverage.end(), 1), 0);
  for (const int code : {0x01, 0x09, 0x0D, 0x1F, 0x7F, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(font->At(uint8_t(code)).advance, box.advance) << code;
    EXPECT_EQ(font->At(uint8_t(code)).coverage, box.coverage) << code;
  }
  // Blanks are characters: they advance and draw nothing.
  for (const int code : {0x20, 0xA0}) {
    const auto& blank = font->At(uint8_t(code));
    EXPECT_GT(blank.advance, 0) << code;
    EXPECT_EQ(std::count(blank.coverage.begin(), blank.coverage.end(), 1), 0) << code;
  }
  EXPECT_NE(font->At('i').coverage, font->At('l').coverage);
}

// Glyphs are rendered when first asked for: whatever the order, the same glyphs.
TEST(RasterFont, TheSameFontEveryTimeInWhateverOrderItsGlyphsAreAskedFor) {
  const auto first = fonts::LoadRasterFont(kFamily, kPoints);
  const auto second = fonts::LoadRasterFont(kFamily, kPoints);
  ASSERT_TRUE(first && second);
  for (int code = 255; code >= 0; --code) second->At(uint8_t(code));
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(first->At(uint8_t(code)).advance, second->At(uint8_t(code)).advance) << code;
    EXPECT_EQ(first->At(uint8_t(code)).coverage, second->At(uint8_t(code)).coverage) << code;
  }
  const auto larger = fonts::LoadRasterFont(kFamily, 14);
  ASSERT_TRUE(larger);
  EXPECT_GT(larger->height, first->height);
}

}  // namespace
}  // namespace taglines::test
