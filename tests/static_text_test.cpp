// How the Windows subset's static controls break and mark their text, in the built-in font
// (every glyph 8 pixels wide), and how they measure with a font rendered on demand.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/builtin_font.h"
#include "platform/windows/static_text.h"

namespace taglines::test {
namespace {

// Lays out short texts and compares the resulting lines with literal strings, which Lines makes
// from each line's characters. The first two tests use the built-in font, whose fixed glyph width
// lets the expected breaks be counted by hand. The last uses a renderer that gives letters
// different widths and counts requests, and it keeps its own pointer to that renderer to read the
// counts after the layout.
std::vector<std::string> Lines(const std::vector<win::TextLine>& lines) {
  std::vector<std::string> text;
  for (const win::TextLine& line : lines)
    text.emplace_back(line.characters.begin(), line.characters.end());
  return text;
}

TEST(StaticText, BreaksBetweenWordsAtLineEndsAndInsideTooLongWords) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    uint32_t style;
    std::vector<std::string> lines;
  };
  // Divide a width by 8 for the glyphs that fit. At 64 pixels there is room for eight: "one two"
  // takes 56, and adding " three" would need 104. At 4 pixels not even one fits, yet a line still
  // takes one glyph, so the layout moves forward.
  const Case cases[] = {
      {"words that fit stay together", "one two three", 64, SS_CENTER, {"one two", "three"}},
      {"blanks at a break are dropped", "hi   there you", 48, SS_LEFT, {"hi", "there", "you"}},
      {"leading blanks of the text stay", "  lead", 80, SS_LEFT, {"  lead"}},
      {"a long word is broken", "abcdefghij", 40, SS_CENTER, {"abcde", "fghij"}},
      {"CR LF, lone CR and lone LF end lines", "a\r\nb\rc\nd", 80, SS_LEFT, {"a", "b", "c", "d"}},
      {"an empty line stays", "a\r\n\r\nb", 80, SS_LEFT, {"a", "", "b"}},
      {"no wrapping for SS_LEFTNOWORDWRAP",
       "one two three",
       16,
       SS_LEFTNOWORDWRAP,
       {"one two three"}},
      {"a glyph wider than the control still shows", "ab", 4, SS_LEFT, {"a", "b"}},
      {"ampersands stay with SS_NOPREFIX",
       "Fish & chips",
       200,
       SS_CENTER | SS_NOPREFIX,
       {"Fish & chips"}},
      {"a doubled ampersand is one", "a&&b", 200, SS_LEFT, {"a&b"}},
  };
  const win::RasterFont font = win::BuiltInRasterFont();
  for (const Case& c : cases) {
    const auto lines = win::LayOutStaticText(c.text, font, c.width, c.style);
    EXPECT_EQ(Lines(lines), c.lines) << c.name;
    for (const win::TextLine& line : lines) {
      EXPECT_EQ(line.width, 8 * static_cast<int>(line.characters.size())) << c.name;
    }
  }
}

TEST(StaticText, AnAmpersandUnderlinesTheNextCharacterUnlessSsNoPrefix) {
  const win::RasterFont font = win::BuiltInRasterFont();
  const auto marked = win::LayOutStaticText("Save &As", font, 200, SS_LEFT);
  ASSERT_EQ(Lines(marked), std::vector<std::string>{"Save As"});
  // The index counts characters after the ampersand is removed, so the A of "Save As" is at 5.
  EXPECT_EQ(marked[0].underlined, 5);
  const auto plain = win::LayOutStaticText("Save &As", font, 200, SS_LEFT | SS_NOPREFIX);
  EXPECT_EQ(Lines(plain), std::vector<std::string>{"Save &As"});
  // Here -1 means that no character is underlined.
  EXPECT_EQ(plain[0].underlined, -1);
}

// Letters as wide as their place in the alphabet ('a' 1, 'b' 2 ...), anything else 1 pixel;
// each request counted.
class CountingRenderer final : public win::RasterFont::Renderer {
 public:
  win::RasterFont::Glyph Render(uint8_t code) override {
    ++requests[code];
    // The backquote comes just before 'a' in ASCII, so 'a' gives 1 and 'z' 26.
    const auto advance = static_cast<uint8_t>(code >= 'a' && code <= 'z' ? code - '`' : 1);
    // One byte a pixel for two rows, which must agree with the font height of 2 set in the test.
    return {advance, std::vector<uint8_t>(advance * 2u, 1)};
  }
  std::map<uint8_t, int> requests;
};

TEST(StaticText, AFontRenderedOnDemandIsAskedOnceForEachGlyphTheTextUses) {
  auto renderer = std::make_shared<CountingRenderer>();
  win::RasterFont font;
  font.height = 2;
  font.renderer = renderer;
  // "abc" is 1 + 2 + 3 = 6 pixels and just fits; the blank and "cab" would bring the line to 13.
  const auto lines = win::LayOutStaticText("abc cab", font, 6, SS_LEFT);
  EXPECT_EQ(Lines(lines), (std::vector<std::string>{"abc", "cab"}));
  EXPECT_EQ(win::TextWidth("abba", font), 6);
  // Checked after TextWidth, so measuring "abba" must reuse glyphs already rendered. The blank
  // counts once although the break drops it.
  EXPECT_EQ((renderer->requests), (std::map<uint8_t, int>{{' ', 1}, {'a', 1}, {'b', 1}, {'c', 1}}));
  EXPECT_EQ(font.At('c').coverage.size(), 6u);
}

}  // namespace
}  // namespace taglines::test
