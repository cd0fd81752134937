// What a sim run leaves behind for a test to read: the screens, output and snapshots the
// machine showed, how the program ended and, for a run in a child process, how that process
// ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/windows/display.h"
#include "platform/windows/inspect.h"

namespace taglines::sim {

// The graphics screen as a snapshot keeps it, with the mouse as it stood, so that a picture
// of the snapshot shows the driver's pointer too.
struct VgaPicture {
  uint64_t poll = 0;
  machine::Vga vga;
  machine::Mouse mouse;
};

// The Windows desktop as a snapshot keeps it: the picture of the whole display, windows
// drawn in their stacking order, and what each window holds.
struct DesktopPicture {
  uint64_t milliseconds = 0;
  win::Picture picture;
  std::vector<win::WindowSummary> windows;
};

struct MessageBoxShown {
  uint64_t milliseconds = 0;
  std::string text;
  std::string caption;
  uint16_t style = 0;
};

// What a run left behind.
struct SimOutcome {
  // Exit codes no program can end with (a program's own are 0 to 255), so that a test
  // expecting a normal end never mistakes one of these for it.
  static constexpr int kNotEnded = -1;   // the program did not end through the machine
  static constexpr int kStalled = -2;    // it polled past the limit
  static constexpr int kCrashed = -3;    // its process was ended by a fault's signal
  static constexpr int kKilled = -4;     // its process was ended by another signal
  static constexpr int kNoOutcome = -5;  // its process exited without a readable outcome
  int exit_code = kNotEnded;
  // How the process that ran the program ended, for kCrashed, kKilled and kNoOutcome: the
  // signal that ended it (0 when it exited) and its raw wait status.
  int signal = 0;
  int wait_status = 0;
  std::string standard_output;
  machine::TextScreen text;
  unsigned beeps = 0;
  unsigned mode_sets = 0;
  machine::Vga vga;
  machine::Mouse mouse;
  bool graphics_screen_open = false;
  uint64_t polls = 0;
  uint64_t elapsed_us = 0;
  std::vector<VgaPicture> snapshots;
  std::vector<DesktopPicture> desktop_snapshots;  // taken while Windows programs run
  std::vector<MessageBoxShown> message_boxes;
};

}  // namespace taglines::sim
