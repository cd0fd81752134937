// Scan codes of set 1 are the PcKey numbers themselves. With the E0 prefix they are the cursor
// block, keypad Enter and slash (the PC's gray keys), and the right Ctrl and Alt, which do
// what the left ones do; the other prefixed keys (Print Screen, the system keys) and the keys
// past F12 have no place here.
#include "platform/host/win32/win32_keymap.h"

namespace taglines::win32 {
namespace {

using machine::PcKey;

constexpr uint32_t kVirtualKeyPause = 0x13;  // VK_PAUSE
constexpr uint8_t kLastKey = static_cast<uint8_t>(PcKey::F12);
// Between the keypad and F11: SysRq, a code no key sends, and the ISO key beside left Shift.
constexpr uint8_t kFirstGap = 0x54, kLastGap = 0x56;

bool IsGrayWithPrefix(uint8_t code) {
  const auto key = static_cast<PcKey>(code);
  return key == PcKey::Enter || key == PcKey::Slash ||
         (code >= static_cast<uint8_t>(PcKey::Keypad7) &&
          code <= static_cast<uint8_t>(PcKey::KeypadPeriod) && key != PcKey::KeypadMinus &&
          key != PcKey::KeypadPlus && key != PcKey::Keypad5);
}

}  // namespace

std::optional<machine::PcKeyPress> PcKeyPressFromMessage(uint32_t lparam, uint32_t virtual_key,
                                                         const KeyStates& states) {
  const auto code = static_cast<uint8_t>((lparam >> 16) & 0xFF);
  const bool prefixed = (lparam & (1u << 24)) != 0;
  if (code == 0 || code > kLastKey || (code >= kFirstGap && code <= kLastGap)) {
    return std::nullopt;
  }
  if (code == static_cast<uint8_t>(PcKey::NumLock) && virtual_key == kVirtualKeyPause) {
    return std::nullopt;
  }
  bool gray = false;
  if (prefixed) {
    const auto key = static_cast<PcKey>(code);
    if (IsGrayWithPrefix(code)) {
      gray = true;
    } else if (key != PcKey::LeftCtrl && key != PcKey::LeftAlt && key != PcKey::NumLock) {
      return std::nullopt;
    }
  }
  return machine::PcKeyPress{.key = static_cast<PcKey>(code),
                             .gray = gray,
                             .shift = states.shift,
                             .ctrl = states.ctrl,
                             .alt = states.alt,
                             .num_lock = states.num_lock,
                             .caps_lock = states.caps_lock};
}

}  // namespace taglines::win32
