// The key states from GetKeyState, which answers for the message being handled rather than
// for the keyboard now, so a key read late still comes with the shifts it was pressed with.
#include "platform/host/win32/win32_input.h"

namespace taglines::win32 {

KeyStates KeyStatesNow() {
  const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  const auto on = [](int key) { return (GetKeyState(key) & 1) != 0; };
  return {.shift = down(VK_SHIFT),
          .ctrl = down(VK_CONTROL),
          .alt = down(VK_MENU),
          .num_lock = on(VK_NUMLOCK),
          .caps_lock = on(VK_CAPITAL)};
}

uint16_t ButtonBit(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return 2;
    default:
      return 4;
  }
}

}  // namespace taglines::win32
