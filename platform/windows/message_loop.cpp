// The message queue and the timers. Mouse buttons and keys arrive from the machine as they
// happen and are queued at once, so that no click is lost however briefly it lasts. Timers
// keep their rhythm: a timer started at t with interval i is due at t + i, t + 2i, ...
// whenever its messages are taken, and ticks missed while the program was busy become one.
#include "platform/windows/message_loop.h"

#include <algorithm>
#include <cctype>

#include "platform/machine/machine.h"
#include "platform/windows/frame.h"

namespace win {
namespace {

// The longest the loop sleeps without a timer due; it only bounds a host's wait.
constexpr uint32_t kLongestWaitMs = 60'000;
// The PC's timer ticks about every 55 ms, and no Windows timer comes faster.
constexpr uint32_t kShortestIntervalMs = 55;

WPARAM MouseKeyState(uint16_t buttons) {
  WPARAM state = 0;
  if ((buttons & 1) != 0) state |= MK_LBUTTON;
  if ((buttons & 2) != 0) state |= MK_RBUTTON;
  if ((buttons & 4) != 0) state |= MK_MBUTTON;
  return state;
}

class MachineInput final : public machine::InputListener {
 public:
  void ButtonsChanged(uint16_t before, uint16_t now, int16_t x, int16_t y) override {
    const HWND window = WindowAt(x, y);
    if (window == nullptr) return;
    // The static controls of a dialog let clicks through, and so does its frame: a click
    // anywhere on a window reaches the window itself, in its client pixels.
    const int16_t frame = FrameThickness(window->style);
    const LPARAM where = MAKELONG(static_cast<WORD>(x - window->rect.left - frame),
                                  static_cast<WORD>(y - window->rect.top - frame));
    struct ButtonMessages {
      uint16_t bit;
      UINT down, up;
    };
    static constexpr ButtonMessages kButtons[] = {{1, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                                  {2, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                                  {4, WM_MBUTTONDOWN, WM_MBUTTONUP}};
    for (const ButtonMessages& button : kButtons) {
      const bool was_down = (before & button.bit) != 0;
      const bool is_down = (now & button.bit) != 0;
      if (was_down == is_down) continue;
      PostWindowMessage({window, is_down ? button.down : button.up, MouseKeyState(now), where});
    }
  }

  bool KeyPressed(uint16_t bios_word) override {
    // Under Windows the keyboard belongs to the active window, never to the BIOS buffer.
    const HWND window = ActiveWindow();
    if (window == nullptr) return true;
    const auto character = static_cast<uint8_t>(bios_word & 0xFF);
    const auto scan_code = static_cast<uint8_t>(bios_word >> 8);
    WPARAM virtual_key = 0;
    if (character == 0x0D) {
      virtual_key = VK_RETURN;
    } else if (character == 0x1B) {
      virtual_key = VK_ESCAPE;
    } else if (std::isalnum(character) != 0) {
      virtual_key = static_cast<WPARAM>(std::toupper(character));
    }
    PostWindowMessage({window, WM_KEYDOWN, virtual_key, MAKELONG(1, scan_code)});
    if (character != 0 && character != 0xE0) {
      PostWindowMessage({window, WM_CHAR, character, MAKELONG(1, scan_code)});
    }
    return true;
  }
};

void PaintChangedWindows() {
  for (const HWND window : Windows().stacking) {
    if (window->needs_paint) ShowToDisplay(window);
  }
}

}  // namespace

void PostWindowMessage(const Message& message) {
  Windows().queue.push_back(message);
}

Message WaitForMessage() {
  WindowsState& state = Windows();
  machine::Host& host = machine::CurrentHost();
  for (;;) {
    if (!state.queue.empty()) {
      const Message message = state.queue.front();
      state.queue.pop_front();
      return message;
    }
    const uint64_t now = host.Milliseconds();
    const auto next =
        std::min_element(state.timers.begin(), state.timers.end(),
                         [](const Timer& a, const Timer& b) { return a.due_ms < b.due_ms; });
    if (next != state.timers.end() && next->due_ms <= now) {
      const Message tick{next->window, WM_TIMER, next->id, 0};
      do {
        next->due_ms += next->interval_ms;
      } while (next->due_ms <= now);
      return tick;
    }
    PaintChangedWindows();
    const uint64_t wait = next != state.timers.end() ? next->due_ms - now : kLongestWaitMs;
    host.WaitForInput(static_cast<uint32_t>(std::min<uint64_t>(wait, kLongestWaitMs)));
  }
}

void ForgetWindow(HWND window) {
  WindowsState& state = Windows();
  std::erase_if(state.queue, [window](const Message& m) { return m.window == window; });
  std::erase_if(state.timers, [window](const Timer& t) { return t.window == window; });
}

void ListenToMachineInput() {
  static MachineInput input;
  machine::TheMachine().input_listener = &input;
}

}  // namespace win

UINT SetTimer(HWND window, UINT id, UINT elapse_ms, TIMERPROC) {
  if (!win::IsWindow(window) || window == GetDesktopWindow()) return 0;
  KillTimer(window, id);
  const uint32_t interval = std::max<uint32_t>(elapse_ms, win::kShortestIntervalMs);
  const uint64_t now = machine::CurrentHost().Milliseconds();
  win::Windows().timers.push_back({window, id, interval, now + interval});
  return id;
}

BOOL KillTimer(HWND window, UINT id) {
  const size_t removed = std::erase_if(win::Windows().timers, [&](const win::Timer& timer) {
    return timer.window == window && timer.id == id;
  });
  return removed > 0 ? TRUE : FALSE;
}
