// Text-screen events to the terminal; standard output written as it comes. The screen's
// changes are written when the program stops to wait, beeps, writes standard output or ends,
// so that a saying and the colours put back after it reach the terminal in one write.
#include "platform/host/tty/text_on_terminal.h"

#include <chrono>

#include <unistd.h>

#include "platform/host/live/live_machine.h"

namespace taglines::tty {

void TextOnTerminal::TextCellsChanged(const machine::TextScreen& screen) {
  terminal_.presenter().DrawChangedCells(screen);
}

void TextOnTerminal::TextScrolled(const machine::TextScreen& screen, machine::CellWindow window,
                                  uint8_t lines, uint8_t attribute) {
  terminal_.presenter().Scrolled(screen, window, lines, attribute);
}

void TextOnTerminal::TextCursorMoved(const machine::TextScreen& screen) {
  terminal_.presenter().PlaceCursor(screen);
}

void TextOnTerminal::PollInput() {
  FlushText();
}

void TextOnTerminal::Wait(uint32_t milliseconds) {
  (void)milliseconds;
  FlushText();
}

void TextOnTerminal::VideoModeSet(const machine::TextScreen& screen) {
  if (machine::IsTextMode(screen.mode)) terminal_.presenter().ModeSet(screen);
}

void TextOnTerminal::Beep() {
  terminal_.presenter().Beep();
  terminal_.Flush();
}

void TextOnTerminal::WriteStandardOutput(std::span<const uint8_t> bytes) {
  terminal_.Flush();
  terminal_.Write(STDOUT_FILENO,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

machine::LocalTime TextOnTerminal::Now() {
  return LocalTimeNow();
}

uint64_t TextOnTerminal::Milliseconds() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace taglines::tty
