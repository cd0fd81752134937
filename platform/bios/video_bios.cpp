// The video BIOS on the machine's text screen. Every service that makes the screen show
// something new tells the host, after first letting it show any direct memory writes, so
// that the host sees the changes in the order the program made them.
#include "platform/bios/video_bios.h"

#include "platform/machine/machine.h"

namespace {

machine::TextScreen& Screen() {
  return machine::TheMachine().text;
}

// Needed before a cursor move, scroll or beep: a program may have stored cells through the
// TextVideoMemory pointer, and such stores tell the host nothing by themselves.
void ShowPendingCells() {
  machine::CurrentHost().TextCellsChanged(Screen());
}

}  // namespace

uint8_t BiosGetVideoMode(uint8_t& columns) {
  columns = Screen().columns;
  return Screen().mode;
}

void BiosSetVideoMode(uint8_t mode) {
  machine::Machine& pc = machine::TheMachine();
  machine::TextScreen& screen = pc.text;
  // Every mode but the two 40-column ones gets 80 columns, graphics modes included.
  const uint8_t columns = (mode == machine::kMode40ColumnText || mode == 1) ? 40 : 80;
  screen.mode = mode;
  machine::ResetCells(screen, columns, 25, machine::kBlankAttribute);
  // A switch to a text mode skips this, so DAC colours set earlier stay in pc.vga.
  if (!machine::IsTextMode(mode)) {
    pc.vga.pixels.fill(0);
    machine::ResetVgaColours(pc.vga);
  }
  machine::CurrentHost().VideoModeSet(screen);
}

void BiosLoad8x8Font() {
  machine::Machine& pc = machine::TheMachine();
  if (!machine::IsTextMode(pc.text.mode)) return;
  uint8_t rows;
  // The row count is the screen's scan lines divided by the font's 8: 400 / 8 = 50 on VGA, 350 / 8
  // = 43 on EGA.
  switch (pc.settings.adapter) {
    case machine::Adapter::Vga:
    case machine::Adapter::Mcga:
      rows = 50;
      break;
    case machine::Adapter::Ega:
    case machine::Adapter::Ega64:
    case machine::Adapter::EgaMono:
      rows = 43;
      break;
    default:
      // Leaves before ResetCells, so the screen keeps its cells and row count and the host hears
      // nothing.
      return;
  }
  machine::ResetCells(pc.text, pc.text.columns, rows, machine::kBlankAttribute);
  machine::CurrentHost().VideoModeSet(pc.text);
}

void BiosSetDacRegister(uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
  machine::Vga& vga = machine::TheMachine().vga;
  // The masks wrap instead of clamping: index 256 sets register 0, and a component of 0x40 becomes
  // 0.
  vga.dac[index & 0xFFu] = {static_cast<uint8_t>(red & 0x3F), static_cast<uint8_t>(green & 0x3F),
                            static_cast<uint8_t>(blue & 0x3F)};
  // No host call is made here; the raised count is the only sign that a colour was set.
  ++vga.generation;
}

// On false `last_row` keeps the caller's value; a 25-row screen gives 24.
bool BiosQueryLastRow(uint8_t& last_row) {
  if (!Screen().reports_rows) return false;
  last_row = static_cast<uint8_t>(Screen().rows - 1);
  return true;
}

void BiosGetCursor(uint8_t, uint8_t& row, uint8_t& column) {
  row = Screen().cursor_row;
  column = Screen().cursor_column;
}

void BiosSetCursor(uint8_t, uint8_t row, uint8_t column) {
  machine::TextScreen& screen = Screen();
  ShowPendingCells();
  screen.cursor_row = row;
  screen.cursor_column = column;
  machine::CurrentHost().TextCursorMoved(screen);
}

uint16_t BiosReadCharacterAndAttribute(uint8_t) {
  const machine::TextScreen& screen = Screen();
  // BiosSetCursor stores any position unchecked, so a cursor outside the screen must be caught
  // here before it becomes an offset into the cells.
  if (!machine::IsTextMode(screen.mode) || screen.cursor_row >= screen.rows ||
      screen.cursor_column >= screen.columns) {
    return machine::kBlankAttribute << 8 | ' ';
  }
  const size_t cell = machine::CellOffset(screen, screen.cursor_row, screen.cursor_column);
  // An 'A' (0x41) with attribute 0x07 reads as 0x0741.
  return static_cast<uint16_t>(screen.memory[cell + 1] << 8 | screen.memory[cell]);
}

void BiosScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right) {
  machine::TextScreen& screen = Screen();
  ShowPendingCells();
  const machine::CellWindow window{top, left, bottom, right};
  machine::ScrollUp(screen, window, lines, attribute);
  // Comes after the scroll, so the host receives the screen with its rows already moved.
  machine::CurrentHost().TextScrolled(screen, window, lines, attribute);
}

void BiosBeep() {
  ShowPendingCells();
  machine::CurrentHost().Beep();
}

// The segment has to fit the current mode: in mode 7 0xB800 gives null and 0xB000 the cells, so
// ask again after a mode change.
uint8_t* TextVideoMemory(uint16_t segment) {
  machine::TextScreen& screen = Screen();
  const bool monochrome = screen.mode == machine::kModeMonochromeText;
  const bool shown = machine::IsTextMode(screen.mode) &&
                     segment == (monochrome ? MonochromeTextSegment : ColourTextSegment);
  return shown ? screen.memory.data() : nullptr;
}
