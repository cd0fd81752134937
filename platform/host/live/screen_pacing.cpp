// The first wait's two bounds, and the picture last shown.
#include "platform/host/live/screen_pacing.h"

#include "platform/machine/machine.h"

namespace taglines {
namespace {

// Looks at input in a row with nothing drawn between them that mean the program waits: its
// loop makes several in each pass, while its start-up may make one or two between drawings
// (and then empty the key buffer).
constexpr unsigned kIdlePollsToStart = 16;
// A program that keeps drawing between its looks at input (an animation) never looks idle:
// its picture is shown this long after the screen opened all the same.
constexpr uint64_t kLongestHiddenMs = 1000;

}  // namespace

void ScreenPacing::Opened(uint64_t now_ms) {
  opened_ms_ = now_ms;
  idle_polls_ = 0;
}

bool ScreenPacing::WaitsNow(uint64_t now_ms) {
  const uint32_t generation = machine::TheMachine().vga.generation;
  idle_polls_ = generation == generation_at_last_poll_ ? idle_polls_ + 1 : 0;
  generation_at_last_poll_ = generation;
  return idle_polls_ >= kIdlePollsToStart || now_ms - opened_ms_ >= kLongestHiddenMs;
}

bool ScreenPacing::Changed() const {
  const machine::Machine& pc = machine::TheMachine();
  return pc.vga.generation != shown_generation_ ||
         (pc.mouse.cursor_level >= 0 &&
          (pc.mouse.x != shown_mouse_x_ || pc.mouse.y != shown_mouse_y_)) ||
         pc.mouse.cursor_level != shown_cursor_level_;
}

void ScreenPacing::Shown() {
  const machine::Machine& pc = machine::TheMachine();
  shown_generation_ = pc.vga.generation;
  shown_mouse_x_ = pc.mouse.x;
  shown_mouse_y_ = pc.mouse.y;
  shown_cursor_level_ = pc.mouse.cursor_level;
}

}  // namespace taglines
