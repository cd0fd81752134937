// Colour 7 on 0, the PC's usual text, is the terminal's own foreground on its own background.
// A cell in any other colours is drawn in both of the PC's, mapped onto the sixteen ANSI colours
// (15 being bright white, 0 black): the terminal's background is the user's choice, light or
// dark, and bright white on the PC's black reads on either. Blank rows that a scroll brings in
// keep the terminal's background where the PC's is black, so that no black band is painted.
#include "platform/host/tty/terminal_presenter.h"

#include <cstring>
#include <utility>

namespace taglines::tty {
namespace {

// ANSI colour number of each of the PC's eight base colours.
constexpr int kAnsiOfPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t kLightGreyOnBlack = 0x07;

// The colour bits of `attribute` (bit 7 is blinking, which is not shown).
bool IsPlainText(uint8_t attribute) {
  return (attribute & 0x7Fu) == kLightGreyOnBlack;
}

int ForegroundSgr(uint8_t attribute) {
  if (IsPlainText(attribute)) return 39;
  const unsigned colour = attribute & 0x0Fu;
  return (colour < 8 ? 30 : 90) + kAnsiOfPcColour[colour & 7u];
}

// The background of a cell drawn in `attribute`, or of blanks filled in with it (`blank`).
int BackgroundSgr(uint8_t attribute, bool blank) {
  const unsigned colour = (attribute >> 4) & 0x07u;
  if (IsPlainText(attribute) || (blank && colour == 0)) return 49;
  return 40 + kAnsiOfPcColour[colour];
}

void AppendEscape(std::string& out, const std::string& parameters, char final_byte) {
  out += "\x1b[";
  out += parameters;
  out += final_byte;
}

}  // namespace

TerminalCapabilities CapabilitiesFor(bool is_terminal, const char* term, const char* no_color) {
  TerminalCapabilities capabilities;
  capabilities.is_terminal = is_terminal;
  capabilities.cursor_control =
      is_terminal && term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  capabilities.colour = capabilities.cursor_control && (no_color == nullptr || *no_color == '\0');
  return capabilities;
}

TerminalPresenter::TerminalPresenter(TerminalCapabilities capabilities,
                                     const machine::TextScreen& shown, TerminalGlyphs glyphs)
    : capabilities_(capabilities),
      glyphs_(std::move(glyphs)),
      shown_(shown),
      row_(shown.cursor_row),
      column_(shown.cursor_column) {}

void TerminalPresenter::DrawChangedCells(const machine::TextScreen& screen) {
  if (!machine::IsTextMode(screen.mode)) return;
  if (screen.memory.size() != shown_.memory.size()) ModeSet(screen);
  const size_t row_bytes = size_t{screen.columns} * 2;
  for (unsigned row = 0; row < screen.rows; ++row) {
    // Most rows are as shown: one comparison skips them (a program writes a character at a time).
    const size_t start = machine::CellOffset(screen, row, 0);
    if (std::memcmp(&screen.memory[start], &shown_.memory[start], row_bytes) == 0) continue;
    for (unsigned column = 0; column < screen.columns; ++column) {
      const size_t cell = machine::CellOffset(screen, row, column);
      if (screen.memory[cell] == shown_.memory[cell] &&
          screen.memory[cell + 1] == shown_.memory[cell + 1]) {
        continue;
      }
      shown_.memory[cell] = screen.memory[cell];
      shown_.memory[cell + 1] = screen.memory[cell + 1];
      EmitCell(row, column);
    }
  }
}

void TerminalPresenter::EmitCell(unsigned row, unsigned column) {
  if (WaitsToWrap() && capabilities_.is_terminal && row == row_ + 1 && column == 0) {
    // The glyph itself takes the cursor there, as the terminal wraps it (see WrapToNextRow).
    row_ = row;
    column_ = 0;
  } else {
    MoveTo(row, column);
  }
  WriteCell(row, column);
  ++column_;
}

void TerminalPresenter::WriteCell(unsigned row, unsigned column) {
  const size_t cell = machine::CellOffset(shown_, row, column);
  SetColours(shown_.memory[cell + 1], true);
  glyphs_.Append(shown_.memory[cell], output_);
}

void TerminalPresenter::Scrolled(const machine::TextScreen& screen, machine::CellWindow window,
                                 uint8_t lines, uint8_t attribute) {
  const unsigned last_row = shown_.rows - 1u;
  const bool whole_screen = window.top == 0 && window.left == 0 && window.bottom >= last_row &&
                            window.right >= shown_.columns - 1u;
  if (!whole_screen || lines == 0 || lines > last_row || !machine::IsTextMode(screen.mode)) {
    return;  // the next drawing of changed cells shows the result
  }
  // A line feed on the bottom row scrolls the terminal, filling in its current background.
  SetColours(attribute, false);
  unsigned feeds = last_row + lines - row_;
  if (capabilities_.is_terminal) {
    if (WaitsToWrap() && feeds > 0) {
      // The PC scrolled as its text wrapped: so does the terminal, at a blank written and
      // backed over (see WrapToNextRow).
      output_ += " \b";
      --feeds;
    } else {
      output_ += '\r';
    }
  }
  output_.append(feeds, '\n');
  row_ = last_row;
  column_ = 0;
  machine::ScrollUp(shown_, window, lines, attribute);
}

void TerminalPresenter::PlaceCursor(const machine::TextScreen& screen) {
  if (!machine::IsTextMode(screen.mode)) return;
  MoveTo(screen.cursor_row, screen.cursor_column);
}

void TerminalPresenter::ModeSet(const machine::TextScreen& screen) {
  // A mode change clears the PC's screen. On a terminal the new screen starts on a fresh line
  // at the cursor instead, so that what the terminal showed before stays in its history.
  if (column_ != 0) output_ += capabilities_.is_terminal ? "\r\n" : "\n";
  shown_ = screen;
  row_ = 0;
  column_ = 0;
}

void TerminalPresenter::Beep() {
  if (capabilities_.is_terminal) output_ += '\a';
}

void TerminalPresenter::Finish() {
  if (!capabilities_.colour) return;
  if (foreground_sgr_ != 39 && background_sgr_ != 49) {
    AppendEscape(output_, "39;49", 'm');
  } else if (foreground_sgr_ != 39 || background_sgr_ != 49) {
    AppendEscape(output_, foreground_sgr_ != 39 ? "39" : "49", 'm');
  }
  foreground_sgr_ = 39;
  background_sgr_ = 49;
}

std::string TerminalPresenter::TakeOutput() {
  return std::exchange(output_, {});
}

void TerminalPresenter::MoveTo(unsigned row, unsigned column) {
  if (row == row_ && column == column_) return;
  if (WaitsToWrap()) {
    if (row > row_ && capabilities_.is_terminal) {
      WrapToNextRow();
    } else {  // a carriage return settles it
      output_ += '\r';
      column_ = 0;
    }
  }
  if (row > row_) {
    if (capabilities_.is_terminal) output_ += '\r';
    output_.append(row - row_, '\n');
    column_ = 0;
  } else if (row < row_ && capabilities_.cursor_control) {
    AppendEscape(output_, std::to_string(row_ - row), 'A');
  }
  row_ = row;
  if (column == column_) return;
  if (column == 0) {
    output_ += '\r';
  } else if (column > column_ && (!capabilities_.cursor_control || IsGapInColour(row, column))) {
    // The way right is to write again what the cells show: without cursor control the only
    // way; and over a gap in colours between the program's cells, the one that keeps it black
    // (see IsGapInColour).
    for (unsigned c = column_; c < column; ++c) WriteCell(row, c);
  } else if (capabilities_.cursor_control) {
    AppendEscape(output_, std::to_string(column > column_ ? column - column_ : column_ - column),
                 column > column_ ? 'C' : 'D');
  } else {
    output_.append(column_ - column, '\b');
  }
  column_ = column;
}

void TerminalPresenter::WrapToNextRow() {
  WriteCell(row_ + 1, 0);
  output_ += '\b';
  ++row_;
  column_ = 0;
}

bool TerminalPresenter::IsGapInColour(unsigned row, unsigned column) const {
  if (!capabilities_.colour || column_ == 0) return false;
  for (unsigned c = column_ - 1; c < column; ++c) {
    if (IsPlainText(shown_.memory[machine::CellOffset(shown_, row, c) + 1])) return false;
  }
  return true;
}

void TerminalPresenter::SetColours(uint8_t attribute, bool for_glyph) {
  if (!capabilities_.colour) return;
  const int foreground = ForegroundSgr(attribute);
  const int background = BackgroundSgr(attribute, !for_glyph);
  const bool change_foreground = for_glyph && foreground != foreground_sgr_;
  const bool change_background = background != background_sgr_;
  if (!change_foreground && !change_background) return;
  if (change_foreground && change_background) {
    AppendEscape(output_, std::to_string(foreground) + ';' + std::to_string(background), 'm');
  } else {
    AppendEscape(output_, std::to_string(change_foreground ? foreground : background), 'm');
  }
  if (change_foreground) foreground_sgr_ = foreground;
  background_sgr_ = background;
}

}  // namespace taglines::tty
