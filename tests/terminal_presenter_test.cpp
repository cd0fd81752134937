// The terminal presenter's choices that linequote alone does not reach: which sinks get which
// escapes, scrolls of part of the screen, moves upwards and mode changes; and the glyphs of
// code page 437 in each kind of terminal character set.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/tty/terminal_glyphs.h"
#include "platform/host/tty/terminal_presenter.h"

namespace taglines::tty {
namespace {

TEST(TerminalCapabilities, FollowTheSinkAndTheEnvironment) {
  struct Case {
    bool is_terminal;
    const char* term;
    const char* no_color;
    bool cursor_control, colour;
  };
  const Case cases[] = {
      {true, "xterm-256color", nullptr, true, true},
      {true, "xterm", "1", true, false},
      {true, "xterm", "", true, true},
      {true, "dumb", nullptr, false, false},
      {true, nullptr, nullptr, false, false},
      {true, "", nullptr, false, false},
      {false, "xterm", nullptr, false, false},
  };
  for (const Case& c : cases) {
    const TerminalCapabilities got = CapabilitiesFor(c.is_terminal, c.term, c.no_color);
    EXPECT_EQ(got.is_terminal, c.is_terminal);
    EXPECT_EQ(got.cursor_control, c.cursor_control) << (c.term ? c.term : "(unset)");
    EXPECT_EQ(got.colour, c.colour) << (c.term ? c.term : "(unset)");
  }
}

machine::TextScreen Blank() {
  machine::TextScreen screen;
  machine::ResetCells(screen, 80, 25, machine::kBlankAttribute);
  return screen;
}

void Put(machine::TextScreen& screen, unsigned row, unsigned column, const char* text,
         uint8_t attribute) {
  for (; *text; ++text, ++column) {
    screen.memory[machine::CellOffset(screen, row, column)] = static_cast<uint8_t>(*text);
    screen.memory[machine::CellOffset(screen, row, column) + 1] = attribute;
  }
}

TEST(TerminalPresenter, MovesUpAndSidewaysToChangedCells) {
  machine::TextScreen screen = Blank();
  screen.cursor_row = 10;
  TerminalPresenter presenter(CapabilitiesFor(true, "xterm", nullptr), screen);
  Put(screen, 8, 4, "up", 0x1E);  // yellow on blue
  presenter.DrawChangedCells(screen);
  presenter.PlaceCursor(screen);
  presenter.Finish();
  EXPECT_EQ(presenter.TakeOutput(), "\x1b[2A\x1b[4C\x1b[93;44mup\r\n\n\x1b[39;49m");
}

TEST(TerminalPresenter, ColouredCellsGetThePcsBlackAndScrolledInBlanksTheTerminalsOwn) {
  machine::TextScreen screen = Blank();
  screen.cursor_row = 24;
  TerminalPresenter presenter(CapabilitiesFor(true, "xterm", nullptr), screen);
  Put(screen, 24, 0, "Hi", 0x0F);  // bright white on black
  Put(screen, 24, 2, "!", 0x07);   // the plain colours: the terminal's own
  presenter.DrawChangedCells(screen);
  machine::ScrollUp(screen, {0, 0, 24, 79}, 1, 0x0F);
  presenter.Scrolled(screen, {0, 0, 24, 79}, 1, 0x0F);
  presenter.Finish();
  EXPECT_EQ(presenter.TakeOutput(), "\x1b[97;40mHi\x1b[39;49m!\r\n");
}

TEST(TerminalPresenter, BlanksInBlackOnARowAScrollBroughtInAreWrittenNotSkipped) {
  // The row came in the terminal's own background: the saying's blanks on it must be painted
  // black, or its words stand on a broken bar.
  machine::TextScreen screen = Blank();
  screen.cursor_row = 24;
  TerminalPresenter presenter(CapabilitiesFor(true, "xterm", nullptr), screen);
  Put(screen, 24, 0, "ab", 0x0F);
  presenter.DrawChangedCells(screen);
  machine::ScrollUp(screen, {0, 0, 24, 79}, 1, 0x0F);
  presenter.Scrolled(screen, {0, 0, 24, 79}, 1, 0x0F);
  Put(screen, 24, 0, "c d", 0x0F);
  presenter.DrawChangedCells(screen);
  EXPECT_EQ(presenter.TakeOutput(), "\x1b[97;40mab\x1b[49m\r\n\x1b[40mc d");
}

TEST(TerminalPresenter, TextWrapsAsTheTerminalWrapsItWithNoLineBreakOfItsOwn) {
  // The terminal wraps at its own edge, which is where the program's row ends only when the
  // program started at the start of a line: a line break of the presenter's at the row's end
  // would break a line that started after a prompt twice.
  machine::TextScreen screen = Blank();
  screen.cursor_row = 10;
  TerminalPresenter presenter(CapabilitiesFor(true, "xterm", nullptr), screen);
  Put(screen, 10, 0, std::string(80, 'w').c_str(), 0x0F);
  Put(screen, 11, 0, "xy", 0x0F);
  presenter.DrawChangedCells(screen);
  EXPECT_EQ(presenter.TakeOutput(), "\x1b[97;40m" + std::string(80, 'w') + "xy");
  // Placed at the next row's start with nothing to write there, the cursor gets there as
  // the terminal's wrap takes it: on the cell there, written again and backed over.
  screen.cursor_row = 12;
  Put(screen, 11, 0, std::string(80, 'v').c_str(), 0x0F);
  presenter.DrawChangedCells(screen);
  presenter.PlaceCursor(screen);
  EXPECT_EQ(presenter.TakeOutput(), "\r" + std::string(80, 'v') + "\x1b[39;49m \b");
}

TEST(TerminalPresenter, PartOfTheScreenScrolledIsRedrawnCellByCell) {
  machine::TextScreen screen = Blank();
  Put(screen, 1, 0, "ab", 0x07);
  TerminalPresenter presenter(CapabilitiesFor(true, "xterm", nullptr), screen);
  machine::ScrollUp(screen, {0, 0, 1, 39}, 1, 0x07);
  presenter.Scrolled(screen, {0, 0, 1, 39}, 1, 0x07);
  presenter.DrawChangedCells(screen);
  EXPECT_EQ(presenter.TakeOutput(), "ab\r\n  ");
}

TEST(TerminalPresenter, ModeSetStartsAFreshScreenOnTheNextLineWithoutClearing) {
  machine::TextScreen screen = Blank();
  screen.cursor_row = 24;
  screen.cursor_column = 0;
  for (bool is_terminal : {true, false}) {
    TerminalPresenter presenter(CapabilitiesFor(is_terminal, "xterm", nullptr), screen);
    machine::TextScreen fresh = screen;
    Put(fresh, 24, 0, "old", 0x07);
    presenter.DrawChangedCells(fresh);
    machine::ResetCells(fresh, 80, 50, machine::kBlankAttribute);
    presenter.ModeSet(fresh);
    Put(fresh, 1, 0, "new", 0x07);
    presenter.DrawChangedCells(fresh);
    presenter.Beep();
    EXPECT_EQ(presenter.TakeOutput(), is_terminal ? "old\r\n\r\nnew\a" : "old\n\nnew");
  }
}

std::string Shown(TerminalGlyphs& glyphs, unsigned code) {
  std::string out;
  glyphs.Append(static_cast<uint8_t>(code), out);
  return out;
}

// Every code is one glyph of the character set: one byte that is no control, C0, DEL or C1.
void ExpectOneSafeByteForEveryCode(TerminalGlyphs& glyphs, const char* codeset) {
  for (unsigned code = 0; code < 256; ++code) {
    const std::string bytes = Shown(glyphs, code);
    ASSERT_EQ(bytes.size(), 1u) << codeset << " code " << code;
    const auto byte = static_cast<unsigned char>(bytes[0]);
    EXPECT_TRUE((byte >= 0x20 && byte < 0x7F) || byte >= 0xA0) << codeset << " code " << code;
  }
}

TEST(TerminalGlyphs, OtherCharacterSetsShowWhatTheyHaveAOneLetterLikenessOrAQuestionMark) {
  struct Case {
    const char* codeset;
    std::string e_acute, sharp_s, horizontal_line, pi, smiley;  // 0x82, 0xE1, 0xC4, 0xE3, 0x01
  };
  const Case cases[] = {
      {"ANSI_X3.4-1968", "e", "?", "-", "?", "?"},  // ß is "ss": two columns, not one
      {"ISO-8859-15", "\xe9", "\xdf", "-", "?", "?"},
      {"KOI8-R", "e", "?", "?", "?", "?"},       // its ─ is 0x80, which a terminal obeys as C1
      {"ISO-2022-JP", "e", "?", "-", "?", "?"},  // stateful: its escapes never get through
  };
  for (const Case& c : cases) {
    TerminalGlyphs glyphs = TerminalGlyphs::ForCodeset(c.codeset, machine::CodePage::Cp437);
    EXPECT_EQ(Shown(glyphs, 'A'), "A");
    EXPECT_EQ(Shown(glyphs, 0), " ");
    EXPECT_EQ(Shown(glyphs, 0x82), c.e_acute) << c.codeset;
    EXPECT_EQ(Shown(glyphs, 0xE1), c.sharp_s) << c.codeset;
    EXPECT_EQ(Shown(glyphs, 0xE3), c.pi) << c.codeset;
    EXPECT_EQ(Shown(glyphs, 0x01), c.smiley) << c.codeset;
    ExpectOneSafeByteForEveryCode(glyphs, c.codeset);
  }
}

// A tool's message quoting glyphs: every character one glyph of the terminal, or '?', and
// nothing in it a control, whatever bytes it was given.
TEST(TerminalGlyphs, TextShowsEachCharacterAsOneGlyphAndNoControl) {
  const std::string text = "\u00e9\u2500\u2026 \x1b[2J\u009b\xff\xc3 \x7f.";
  struct Case {
    const char* codeset;
    std::string shown;
  };
  const Case cases[] = {
      {"UTF-8", "\u00e9\u2500\u2026 ?[2J??? ?."},
      {"ANSI_X3.4-1968", "e-? ?[2J??? ?."},  // … is "...": three columns, not one
      {"ISO-8859-15", "\xe9-? ?[2J??? ?."},
  };
  for (const Case& c : cases) {
    TerminalGlyphs glyphs = TerminalGlyphs::ForCodeset(c.codeset, machine::CodePage::Cp437);
    std::string out;
    glyphs.AppendText(text, out);
    EXPECT_EQ(out, c.shown) << c.codeset;
  }
}

// Sets one locale variable for the test's duration, clearing the others.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const char* assignment) {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) saved_[Index(name)] = value;
      unsetenv(name);
    }
    const std::string entry = assignment;
    const size_t equals = entry.find('=');
    setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  ~LocaleEnvironment() {
    for (const char* name : kNames) {
      if (saved_[Index(name)]) {
        setenv(name, saved_[Index(name)]->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  static size_t Index(const char* name) {
    for (size_t i = 0; i < 3; ++i) {
      if (std::string(kNames[i]) == name) return i;
    }
    return 0;
  }
  std::optional<std::string> saved_[3];
};

TEST(TerminalGlyphs, FollowTheLocaleTheEnvironmentNames) {
  struct Case {
    const char* assignment;
    std::string e_acute;
  };
  const Case cases[] = {
      {"LANG=C.UTF-8", "\u00e9"},
      {"LC_CTYPE=xx_XX.utf8@euro", "\u00e9"},  // a UTF-8 name is taken at its word
      {"LC_ALL=POSIX", "e"},
      {"LANG=C", "e"},
      {"LANG=", "e"},                   // as good as unset: the C locale
      {"LANG=xx_XX.ISO-8859-15", "e"},  // not installed: the C locale, as setlocale falls back
  };
  for (const Case& c : cases) {
    const LocaleEnvironment environment(c.assignment);
    TerminalGlyphs glyphs = TerminalGlyphs::ForEnvironment(machine::CodePage::Cp437);
    EXPECT_EQ(Shown(glyphs, 0x82), c.e_acute) << c.assignment;
    EXPECT_EQ(Shown(glyphs, 0xC4), c.e_acute == "e" ? "-" : "\u2500") << c.assignment;
  }
}

}  // namespace
}  // namespace taglines::tty
