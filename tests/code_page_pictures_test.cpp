// Sayings in the languages of each of the machine's code pages, as their collections hold them
// (made here by glibc's iconv, not by the machine's own tables), shown by deskquote and saylet on
// the sim host: the picture holds each character's glyph from the 8×8 font, in the machine's
// code page for deskquote and for saylet when it reads OEM text, and in the Windows counterpart
// otherwise. Also the font's one promise to every code page: no code it shows lacks a glyph.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/fonts.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/code_page.h"
#include "platform/machine/utf8.h"
#include "platform/windows/ansi_code_page.h"
#include "programs/deskquote/deskquote.h"
#include "programs/saylet/saylet.h"
#include "tests/code_page_sayings.h"
#include "tests/gtest_support.h"
#include "tests/vga_probes.h"

namespace taglines::test {
namespace {

using machine::CodePage;

// The characters of `utf8`, in order.
std::vector<char32_t> Characters(std::string_view utf8) {
  std::vector<char32_t> characters;
  while (!utf8.empty()) {
    char32_t character = 0;
    const size_t length = machine::DecodeUtf8(utf8, character);
    if (length == 0) return {};
    characters.push_back(character);
    utf8.remove_prefix(length);
  }
  return characters;
}

// Whether the band of 8 rows from `top` holds exactly `characters` in the 8×8 font, one cell
// of 8 pixels each, somewhere between `left` and `right`: `ink(x, y)` says whether a pixel is
// in the text's colour. A character the font lacks is looked for as the hollow box.
bool ShowsText(const std::function<bool(int, int)>& ink, int top, int left, int right,
               const std::vector<char32_t>& characters) {
  const int width = static_cast<int>(characters.size()) * 8;
  for (int x0 = left; x0 + width <= right; ++x0) {
    bool all = true;
    for (size_t i = 0; i < characters.size() && all; ++i) {
      const auto glyph = machine::DefaultFontGlyphOf(characters[i]);
      const std::span<const uint8_t, 8> rows = glyph ? *glyph : std::span(machine::kMissingGlyph);
      for (int y = 0; y < 8 && all; ++y) {
        for (int x = 0; x < 8 && all; ++x) {
          const bool lit = (rows[static_cast<size_t>(y)] >> (7 - x)) & 1;
          all = lit == ink(x0 + static_cast<int>(i) * 8 + x, top + y);
        }
      }
    }
    if (all) return true;
  }
  return false;
}

class SayingInItsCodePage : public ::testing::TestWithParam<CodePageSaying> {
 protected:
  void SetUp() override {
    const std::optional<std::string> bytes = InItsCodePage(GetParam());
    ASSERT_TRUE(bytes) << "iconv cannot write the saying in its code page";
    bytes_ = *bytes;
    scratch_.Write("tags.dat", bytes_ + "\r\n");
    setup_.directory = scratch_.path();
    setup_.settings.code_page = GetParam().page;
  }

  // What saylet's dialog shows of the saying under `text`, as an ink test on its picture, with
  // the frame it stands in.
  sim::SimOutcome RunSaylet(machine::WindowsText text) {
    setup_.settings.windows_text = text;
    setup_.script = {sim::SimInput::SnapshotAt(0).AtMilliseconds(10)};
    return sim::RunProgram(setup_, SayletMain);
  }

  static bool SayletShows(const sim::SimOutcome& outcome, const std::vector<char32_t>& shown) {
    if (outcome.desktop_snapshots.size() != 1) return false;
    const sim::DesktopPicture& desktop = outcome.desktop_snapshots[0];
    const RECT frame = desktop.windows.at(0).frame;
    const auto ink = [&](int x, int y) {
      return desktop.picture.At(frame.left + x, frame.top + y) == 0x000000;
    };
    // The text control: 260 pixels from x 20 of the client area, its first line at y 12.
    return ShowsText(ink, 4 + 12, 4 + 20, 4 + 20 + 260, shown);
  }

  std::string bytes_;
  sim::ScratchDirectory scratch_;
  sim::SimSetup setup_;
};

TEST_P(SayingInItsCodePage, DeskquoteShowsEveryCharacterAsTheFontDrawsIt) {
  setup_.script = {sim::SimInput::MouseAt(1, 10, 400)};  // the pointer off the text
  setup_.max_polls = 3000;
  const sim::SimOutcome outcome = sim::RunProgram(setup_, DeskquoteMain);
  const auto white = [&](int x, int y) { return PixelAt(outcome.vga, x, y) == 15; };
  EXPECT_TRUE(ShowsText(white, 230, 150, 490, Characters(GetParam().utf8)));
}

TEST_P(SayingInItsCodePage, SayletReadingOemTextShowsItAsDeskquoteDoes) {
  EXPECT_TRUE(SayletShows(RunSaylet(machine::WindowsText::Oem), Characters(GetParam().utf8)));
}

TEST_P(SayingInItsCodePage, SayletReadingAnsiTextShowsTheBytesInTheWindowsCodePage) {
  const unsigned windows = static_cast<unsigned>(win::AnsiCodePageFor(GetParam().page));
  std::vector<char32_t> shown;
  for (const char byte : bytes_) {
    const std::optional<std::string> character =
        Iconv(std::string(1, byte), IconvName(windows), "UTF-8");
    shown.push_back(character ? Characters(*character).at(0) : U'\uFFFF');  // the hollow box
  }
  EXPECT_TRUE(SayletShows(RunSaylet(machine::WindowsText::Ansi), shown));
}

INSTANTIATE_TEST_SUITE_P(CodePages, SayingInItsCodePage, ::testing::ValuesIn(kCodePageSayings),
                         CaseName());

TEST(DefaultFont, HasAGlyphForEveryCodeOfEveryCodePage) {
  for (const CodePage page : machine::kCodePages) {
    for (unsigned code = 1; code < 256; ++code) {
      const char32_t character = machine::CodePageGlyph(page, static_cast<uint8_t>(code));
      EXPECT_TRUE(machine::DefaultFontGlyphOf(character))
          << "code page " << machine::CodePageNumber(page) << " code " << code;
    }
  }
  for (const auto page :
       {win::AnsiCodePage::Cp1250, win::AnsiCodePage::Cp1251, win::AnsiCodePage::Cp1252,
        win::AnsiCodePage::Cp1253, win::AnsiCodePage::Cp1254}) {
    for (unsigned code = 0x20; code < 256; ++code) {
      const char32_t character = win::AnsiCharacter(page, static_cast<uint8_t>(code));
      if (character == 0 || code == 0x7F || (character >= 0x80 && character < 0xA0)) continue;
      EXPECT_TRUE(machine::DefaultFontGlyphOf(character))
          << "code page " << static_cast<unsigned>(page) << " code " << code;
    }
  }
}

TEST(DefaultFont, ShowsEachCodeAsTheGlyphOfTheCharacterItsCodePageGivesIt) {
  machine::MachineSettings& settings = machine::TheMachine().settings;
  const CodePage before = settings.code_page;
  for (const CodePage page : machine::kCodePages) {
    settings.code_page = page;
    for (unsigned code = 1; code < 256; ++code) {
      const auto glyph =
          machine::DefaultFontGlyphOf(machine::CodePageGlyph(page, static_cast<uint8_t>(code)));
      const auto shown = machine::DefaultFontGlyph(static_cast<uint8_t>(code));
      ASSERT_TRUE(glyph);
      EXPECT_TRUE(std::equal(shown.begin(), shown.end(), glyph->begin()))
          << "code page " << machine::CodePageNumber(page) << " code " << code;
    }
  }
  settings.code_page = before;
}

}  // namespace
}  // namespace taglines::test
