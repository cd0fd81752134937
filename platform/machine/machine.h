// The emulated PC as one piece of state, and the narrow interface through which a host shows
// it and feeds it. The stand-in services (DOS, BIOS) work on `TheMachine()`; a host installs
// itself before the program starts and is told about every change that it may want to show.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

#include "platform/machine/text_screen.h"

namespace machine {

// Local date and time as a host reads it.
struct LocalTime {
  uint16_t year = 1980;
  uint8_t month = 1, day = 1, weekday = 2;  // weekday 0 = Sunday
  uint32_t milliseconds_since_midnight = 0;
};

// What a host does for the machine. All calls come from the program's one thread.
class Host {
 public:
  virtual ~Host() = default;
  // Cells of `screen` may differ from what was last shown; show them (cursor not included).
  virtual void TextCellsChanged(const TextScreen& screen) = 0;
  // `window` of `screen` was just scrolled up by `lines` (cells already moved).
  virtual void TextScrolled(const TextScreen& screen, CellWindow window, uint8_t lines,
                            uint8_t attribute) = 0;
  // The BIOS cursor of `screen` moved.
  virtual void TextCursorMoved(const TextScreen& screen) = 0;
  // A video mode was set: `screen` is cleared and may have a new size.
  virtual void VideoModeSet(const TextScreen& screen) = 0;
  // The BIOS beep.
  virtual void Beep() = 0;
  // Bytes written to DOS standard output (handle 1).
  virtual void WriteStandardOutput(std::span<const uint8_t> bytes) = 0;
  // The local date and time now.
  virtual LocalTime Now() = 0;
  // Ends the program with `exit_code`; does not return.
  [[noreturn]] virtual void Exit(uint8_t exit_code) = 0;
};

struct Keyboard {
  // BIOS keyboard buffer: each entry is scan code << 8 | character code.
  std::deque<uint16_t> buffer;
  // Set from a signal handler, so it is atomic.
  std::atomic<bool> ctrl_break_pending{false};
};

struct Machine {
  Host* host = nullptr;
  TextScreen text;
  Keyboard keyboard;
  // What follows the program name on the command line, as DOS passes it.
  std::string command_tail;
};

// The one machine of this process.
Machine& TheMachine();

// The installed host; the machine cannot run without one.
Host& CurrentHost();

}  // namespace machine
