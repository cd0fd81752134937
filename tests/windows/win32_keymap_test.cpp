// Key messages by scan code: the keys beside the keypad come as the PC's gray keys, the right
// Ctrl and Alt as the left ones, and the keys the PC lacked as nothing.
#include "platform/host/win32/win32_keymap.h"

#include <gtest/gtest.h>

#include <optional>

namespace taglines::win32 {
namespace {

using machine::PcKey;

// Builds the lParam of a key message by hand and checks which PC key PcKeyPressFromMessage makes
// of it. Windows sets bit 24 for keys whose scan code comes with a prefix, which is what tells the
// arrow keys from the keypad.
constexpr uint32_t kPrefixed = 1u << 24;

// The scan code sits in bits 16 to 23 and the repeat count, here 1, in the low word: Message(0x48,
// true) is 0x01480001.
uint32_t Message(uint8_t scan_code, bool prefixed = false) {
  return (uint32_t{scan_code} << 16) | (prefixed ? kPrefixed : 0u) | 1u;
}

TEST(Win32Keymap, FindsTheKeyByItsPlace) {
  struct Case {
    const char* name;
    uint32_t lparam;
    uint32_t virtual_key;
    std::optional<PcKey> key;
    bool gray;
  };
  // Scan code 0x45 is Num Lock with the prefix and Pause without it. The prefix doesn't always
  // mean gray: right Ctrl, right Alt and Num Lock carry it and still expect false.
  const Case cases[] = {
      {"Escape", Message(0x01), 0x1B, PcKey::Escape, false},
      {"LetterA", Message(0x1E), 'A', PcKey::A, false},
      {"F12", Message(0x58), 0x7B, PcKey::F12, false},
      {"Keypad8", Message(0x48), 0x68, PcKey::Keypad8, false},
      {"UpArrow", Message(0x48, true), 0x26, PcKey::Keypad8, true},
      {"Delete", Message(0x53, true), 0x2E, PcKey::KeypadPeriod, true},
      {"KeypadEnter", Message(0x1C, true), 0x0D, PcKey::Enter, true},
      {"KeypadSlash", Message(0x35, true), 0x6F, PcKey::Slash, true},
      {"RightCtrl", Message(0x1D, true), 0x11, PcKey::LeftCtrl, false},
      {"RightAlt", Message(0x38, true), 0x12, PcKey::LeftAlt, false},
      {"NumLock", Message(0x45, true), 0x90, PcKey::NumLock, false},
      {"Pause", Message(0x45), 0x13, std::nullopt, false},
      {"PrintScreen", Message(0x37, true), 0x2C, std::nullopt, false},
      {"IsoKeyBesideShift", Message(0x56), 0xE2, std::nullopt, false},
      {"WindowsKey", Message(0x5B, true), 0x5B, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto press = PcKeyPressFromMessage(c.lparam, c.virtual_key, {.shift = true});
    // Asserted, not just expected, since c.key is dereferenced below whenever there is a press.
    ASSERT_EQ(press.has_value(), c.key.has_value());
    if (!press) continue;
    EXPECT_EQ(press->key, *c.key);
    EXPECT_EQ(press->gray, c.gray);
    EXPECT_TRUE(press->shift);
  }
}

}  // namespace
}  // namespace taglines::win32
