// How the Windows subset's static controls break and mark their text, in the built-in font
// (every glyph 8 pixels wide).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/builtin_font.h"
#include "platform/windows/static_text.h"

namespace taglines::test {
namespace {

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
  EXPECT_EQ(marked[0].underlined, 5);
  const auto plain = win::LayOutStaticText("Save &As", font, 200, SS_LEFT | SS_NOPREFIX);
  EXPECT_EQ(Lines(plain), std::vector<std::string>{"Save &As"});
  EXPECT_EQ(plain[0].underlined, -1);
}

}  // namespace
}  // namespace taglines::test
