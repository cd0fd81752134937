// The input handlers. A click is held on for the program as the desktop host holds it
// (platform/host/live/held_buttons.h).
#include "platform/host/web/web_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/host/live/held_buttons.h"
#include "platform/host/web/web_keymap.h"
#include "platform/host/web/web_page.h"
#include "platform/machine/machine.h"

namespace taglines::web {
namespace {

// A touch held this long without moving away is the right button.
constexpr double kLongPressMs = 500;
constexpr int kLongPressSlackPixels = 12;

struct InputState {
  const char* selector = nullptr;
  int width = 0, height = 0;
  bool came = false;  // since the last TakeInput
  HeldButtons buttons;
  // The touch under way: where it started, its timer, and whether it became a long press.
  bool touching = false;
  int touch_x = 0, touch_y = 0;
  long touch_timer = 0;
  bool long_pressed = false;
};

InputState& Input() {
  static InputState state;
  return state;
}

void Came() {
  Input().came = true;
  WakeUp();
}

void MoveTo(double client_x, double client_y, int& x, int& y) {
  const InputState& input = Input();
  PagePointToPixel(input.selector, input.width, input.height, client_x, client_y, x, y);
  machine::MoveMouse(x, y);
}

uint64_t Now() {
  return static_cast<uint64_t>(PageMilliseconds());
}

void Press(uint16_t bit) {
  Input().buttons.Press(bit, Now());
}

void Release(uint16_t bit) {
  Input().buttons.Release(bit, Now());
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  int x = 0, y = 0;
  MoveTo(event->clientX, event->clientY, x, y);
  const uint16_t bit = MouseButtonBitFromWeb(event->button);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && bit != 0) Press(bit);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && bit != 0) Release(bit);
  Came();
  // The page's own menu and text selection would take the right button and drags.
  return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

void OnLongPress(void*) {
  InputState& input = Input();
  input.touch_timer = 0;
  if (!input.touching) return;
  input.long_pressed = true;
  Press(2);
  Came();
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  InputState& input = Input();
  if (event->numTouches < 1) return EM_FALSE;
  const EmscriptenTouchPoint& touch = event->touches[0];
  int x = 0, y = 0;
  MoveTo(touch.clientX, touch.clientY, x, y);
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      input.touching = true;
      input.long_pressed = false;
      input.touch_x = x;
      input.touch_y = y;
      input.touch_timer = emscripten_set_timeout(OnLongPress, kLongPressMs, nullptr);
      break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
      if (input.touch_timer != 0 && (std::abs(x - input.touch_x) > kLongPressSlackPixels ||
                                     std::abs(y - input.touch_y) > kLongPressSlackPixels)) {
        emscripten_clear_timeout(input.touch_timer);
        input.touch_timer = 0;
      }
      break;
    default:  // the end or the loss of the touch
      if (input.touch_timer != 0) emscripten_clear_timeout(input.touch_timer);
      input.touch_timer = 0;
      input.touching = false;
      if (input.long_pressed) {
        Release(2);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        Press(1);
        Release(1);
      }
      break;
  }
  Came();
  return EM_TRUE;  // no mouse events made up from the touch, no scrolling
}

// What `key` (the DOM's `key`) tells of the locks: a keypad digit with Num Lock, a letter
// shifted other than Shift says.
WebLocks LocksOf(std::string_view code, std::string_view key, bool shift) {
  WebLocks locks;
  if (code.starts_with("Numpad") && key.size() == 1) {
    locks.num_lock = std::isdigit(static_cast<unsigned char>(key[0])) != 0 || key == ".";
  }
  if (code.starts_with("Key") && key.size() == 1 &&
      std::isalpha(static_cast<unsigned char>(key[0])) != 0) {
    locks.caps_lock = (std::isupper(static_cast<unsigned char>(key[0])) != 0) != shift;
  }
  return locks;
}

// Keys the browser keeps: Tab leaves the element for the rest of the page, F5 reloads it, F11
// and F12 are the browser's own.
bool LeftToTheBrowser(std::string_view code) {
  return code == "Tab" || code == "F5" || code == "F11" || code == "F12";
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  const std::string_view code = event->code;
  if (code == "Enter" && event->altKey) {
    ToggleFullScreen(Input().selector);
    return EM_TRUE;
  }
  const std::optional<machine::PcKeyPress> press =
      PcKeyPressFromWeb(code, event->shiftKey, event->ctrlKey, event->altKey,
                        LocksOf(code, event->key, event->shiftKey));
  if (!press) return EM_FALSE;
  machine::PressKey(machine::BiosKeyWord(*press));
  Came();
  return LeftToTheBrowser(code) ? EM_FALSE : EM_TRUE;
}

}  // namespace

void ListenForInput(const char* selector, int width, int height) {
  InputState& input = Input();
  input.selector = selector;
  input.width = width;
  input.height = height;
  emscripten_set_mousedown_callback(selector, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(selector, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(selector, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(selector, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(selector, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(selector, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(selector, nullptr, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(selector, nullptr, EM_TRUE, OnKeyDown);
}

bool TakeInput() {
  InputState& input = Input();
  input.buttons.Polled();
  // A release is input too: the program gets its looks without a wait.
  const bool came = input.buttons.ReleaseDue(Now()) || input.came;
  input.came = false;
  return came;
}

int MillisecondsToRelease() {
  const std::optional<uint64_t> left = Input().buttons.MillisecondsToRelease(Now());
  return left ? static_cast<int>(std::min<uint64_t>(*left, INT32_MAX)) : -1;
}

}  // namespace taglines::web
