// The mouse driver's services on the machine's mouse state. Reading the status is a moment
// when the host takes in new input.
#include "platform/mouse/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "platform/machine/machine.h"

namespace {

constexpr uint16_t kButtonCount = 2;

bool Installed() {
  return machine::TheMachine().settings.mouse_installed;
}

machine::Mouse& Mouse() {
  return machine::TheMachine().mouse;
}

}  // namespace

// Without a driver `buttons` is left untouched, so the caller must look at the result first.
int16_t MouseReset(uint16_t& buttons) {
  if (!Installed()) return 0;
  machine::Mouse& mouse = Mouse();
  mouse.min_x = 0;
  mouse.max_x = machine::kScreenWidth - 1;
  mouse.min_y = 0;
  mouse.max_y = machine::kScreenHeight - 1;
  mouse.cursor_level = -1;
  // Comes after the ranges are widened, since the position is kept within them; a narrow range
  // left from before would otherwise hold the pointer off the centre at 320,240.
  MouseSetPosition(machine::kScreenWidth / 2, machine::kScreenHeight / 2);
  buttons = kButtonCount;
  return -1;
}

void MouseShowCursor() {
  // The level stops at 0, so surplus shows are not saved up against later hides. Hides do add up:
  // two after a reset leave -3, and three shows are needed.
  if (Installed() && Mouse().cursor_level < 0) ++Mouse().cursor_level;
}

void MouseHideCursor() {
  if (Installed()) --Mouse().cursor_level;
}

void MouseGetStatus(int16_t& x, int16_t& y, uint16_t& buttons) {
  if (!Installed()) return;
  // Polled before the state is read, so the values handed back include input the host has just
  // taken in. With no driver, the outputs keep their old values.
  machine::CurrentHost().PollInput();
  x = Mouse().x;
  y = Mouse().y;
  buttons = Mouse().buttons;
}

void MouseSetPosition(int16_t x, int16_t y) {
  if (!Installed()) return;
  machine::MoveMouse(x, y);
  machine::CurrentHost().MouseMoved(Mouse().x, Mouse().y);
}

void MouseSetHorizontalRange(int16_t minimum, int16_t maximum) {
  if (!Installed()) return;
  if (minimum > maximum) std::swap(minimum, maximum);
  Mouse().min_x = minimum;
  Mouse().max_x = maximum;
  // Moving the pointer to where it already is applies the new range to it at once, rather than at
  // the next movement.
  machine::MoveMouse(Mouse().x, Mouse().y);
}

void MouseSetVerticalRange(int16_t minimum, int16_t maximum) {
  if (!Installed()) return;
  if (minimum > maximum) std::swap(minimum, maximum);
  Mouse().min_y = minimum;
  Mouse().max_y = maximum;
  machine::MoveMouse(Mouse().x, Mouse().y);
}
