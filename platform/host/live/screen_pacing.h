// What the graphics hosts share of pacing a DOS program's screen (the desktop's window, the
// page's canvas): when the program first waits for input, and whether what the machine shows
// changed since it was last shown. The programs poll in tight loops, as they did on DOS: a
// host shows the finished first picture when the program first waits (a look at its input
// with nothing drawn since the look before, several times in a row), presents only what
// changed, at most once a frame, and after any input lets the program run through its loop
// without a wait to the place where it reacts.
#pragma once

#include <cstdint>

namespace taglines {

// The shortest time between two pictures presented: one 60 Hz frame.
inline constexpr uint32_t kFrameMs = 16;
// After any input the program gets this many polls without a wait, so that it runs through
// its loop at full speed to the place where it reacts, rather than napping at every poll.
inline constexpr unsigned kBusyPollsAfterInput = 64;

class ScreenPacing {
 public:
  // The graphics screen opened at `now_ms`: looks at input before it say nothing of its picture.
  void Opened(uint64_t now_ms);
  // A look at input at `now_ms`, before the program first waits; true when it waits now.
  bool WaitsNow(uint64_t now_ms);
  // Whether the VGA's picture or the mouse driver's pointer changed since it was last shown.
  bool Changed() const;
  // What the machine shows now is on the screen.
  void Shown();

 private:
  unsigned idle_polls_ = 0;  // in a row, before the program first waits
  uint64_t opened_ms_ = 0;
  uint32_t generation_at_last_poll_ = 0;
  uint32_t shown_generation_ = 0;
  int16_t shown_mouse_x_ = -1, shown_mouse_y_ = -1, shown_cursor_level_ = -1;
};

}  // namespace taglines
