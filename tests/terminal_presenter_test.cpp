// The terminal presenter's choices that linequote alone does not reach: which sinks get which
// escapes, scrolls of part of the screen, moves upwards and mode changes.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace taglines::tty
