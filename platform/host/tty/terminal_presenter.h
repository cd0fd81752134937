// Turns changes of the machine's text screen into the bytes that show them on a terminal.
// The terminal's cursor stands for the BIOS cursor; everything is drawn relative to it, so
// the program's text appears at the terminal's cursor without disturbing what is already on
// the screen. Nothing of the screen's content ever reaches the terminal as a control byte: each
// cell is written as its glyph in the terminal's character set (see terminal_glyphs.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/tty/terminal_glyphs.h"
#include "platform/machine/text_screen.h"

namespace taglines::tty {

struct TerminalCapabilities {
  bool is_terminal = false;     // a terminal, not a file or a pipe
  bool cursor_control = false;  // escape sequences for cursor movement are understood
  bool colour = false;          // colour escape sequences are wanted
};

// What the terminal capabilities are for a sink: `is_terminal` as isatty says, `term` and
// `no_color` the environment values (null when unset).
TerminalCapabilities CapabilitiesFor(bool is_terminal, const char* term, const char* no_color);

class TerminalPresenter {
 public:
  // `shown` is what the terminal is taken to show now, its cursor at the BIOS cursor; `glyphs`
  // the terminal's character set.
  TerminalPresenter(TerminalCapabilities capabilities, const machine::TextScreen& shown,
                    TerminalGlyphs glyphs = TerminalGlyphs::Utf8(machine::CodePage::Cp437));

  // Draws the cells of `screen` that differ from what the terminal shows.
  void DrawChangedCells(const machine::TextScreen& screen);
  // Mirrors a scroll that the machine just made; the cells must have been drawn before it.
  void Scrolled(const machine::TextScreen& screen, machine::CellWindow window, uint8_t lines,
                uint8_t attribute);
  // Moves the terminal's cursor to the BIOS cursor.
  void PlaceCursor(const machine::TextScreen& screen);
  // A video mode was set: the screen is cleared, and shown from the next line on.
  void ModeSet(const machine::TextScreen& screen);
  // Sounds the terminal's bell.
  void Beep();
  // Puts the terminal's own colours back.
  void Finish();

  // The bytes produced since the last call.
  std::string TakeOutput();

 private:
  void MoveTo(unsigned row, unsigned column);
  // Colours for a glyph drawn in `attribute`, or (not `for_glyph`) for blanks filled with it.
  void SetColours(uint8_t attribute, bool for_glyph);
  void EmitCell(unsigned row, unsigned column);
  // Writes the glyph the cell at (`row`, `column`) shows, in its colours, where the cursor is.
  void WriteCell(unsigned row, unsigned column);
  // Whether the cursor stands past the end of its row, where the terminal waits for the next
  // glyph to wrap it to the next.
  bool WaitsToWrap() const { return column_ >= shown_.columns; }
  // Takes the cursor from waiting to wrap to the start of the next row as the terminal's own
  // wrap does: the cell there written again, and backed over. A carriage return and a line
  // feed do that only where the terminal's cursor is at the end of its line: where the program
  // started off a line's start (after a prompt without a line end), the terminal has wrapped
  // the text at its own edge before, and they would break it twice.
  void WrapToNextRow();
  // Whether the cells of `row` from the cursor up to `column`, and the one left of the cursor,
  // are all in colours other than the terminal's own: the program's, drawn or filled in by a
  // scroll. A scroll fills in the terminal's own background where the PC's is black, so
  // passed over, the blanks between a saying's words on a scrolled-in row would be holes in the
  // black behind it. (What a scroll filled in before a row's first drawn cell, or after its
  // last, keeps the terminal's background.)
  bool IsGapInColour(unsigned row, unsigned column) const;

  TerminalCapabilities capabilities_;
  TerminalGlyphs glyphs_;
  machine::TextScreen shown_;
  unsigned row_;
  unsigned column_;  // equal to the column count while the terminal waits to wrap
  int foreground_sgr_ = 39;
  int background_sgr_ = 49;
  std::string output_;
};

}  // namespace taglines::tty
