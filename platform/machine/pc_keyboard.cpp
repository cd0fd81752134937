// The keyboard words the BIOS puts in its buffer, as the classic read-key service hands them
// out. The programs we run were written for that service, so the words follow it rather than
// the enhanced one: the cursor-block keys read as their keypad twins, and the combinations only
// the enhanced service reports (F11, F12, Ctrl+Up, Alt+Enter and so on) are dropped, just as
// that service skips them in the buffer.
#include "platform/machine/pc_keyboard.h"

#include <algorithm>
#include <array>
#include <span>

namespace machine {
namespace {

// The lock whose state swaps a key's plain and Shift words.
enum class Toggle : uint8_t { None, CapsLock, NumLock };

struct KeyWords {
  PcKey key;
  Toggle toggle;
  uint16_t plain;
  uint16_t shift;
  uint16_t ctrl;
  uint16_t alt;
};

// With Num Lock the keypad's Shift column is the one in force, so the digits sit there and the
// cursor words in the plain column. Its Alt column is empty: Alt with a keypad digit composes a
// character code, which is not emulated.
// clang-format off
constexpr std::array kKeys = std::to_array<KeyWords>({
    //  key                    toggle            plain   shift   ctrl    alt
    {PcKey::Escape,          Toggle::None,     0x011B, 0x011B, 0x011B, 0},
    {PcKey::Digit1,          Toggle::None,     0x0231, 0x0221, 0,      0x7800},  // 1 !
    {PcKey::Digit2,          Toggle::None,     0x0332, 0x0340, 0x0300, 0x7900},  // 2 @ NUL
    {PcKey::Digit3,          Toggle::None,     0x0433, 0x0423, 0,      0x7A00},  // 3 #
    {PcKey::Digit4,          Toggle::None,     0x0534, 0x0524, 0,      0x7B00},  // 4 $
    {PcKey::Digit5,          Toggle::None,     0x0635, 0x0625, 0,      0x7C00},  // 5 %
    {PcKey::Digit6,          Toggle::None,     0x0736, 0x075E, 0x071E, 0x7D00},  // 6 ^ RS
    {PcKey::Digit7,          Toggle::None,     0x0837, 0x0826, 0,      0x7E00},  // 7 &
    {PcKey::Digit8,          Toggle::None,     0x0938, 0x092A, 0,      0x7F00},  // 8 *
    {PcKey::Digit9,          Toggle::None,     0x0A39, 0x0A28, 0,      0x8000},  // 9 (
    {PcKey::Digit0,          Toggle::None,     0x0B30, 0x0B29, 0,      0x8100},  // 0 )
    {PcKey::Minus,           Toggle::None,     0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // - _ US
    {PcKey::Equals,          Toggle::None,     0x0D3D, 0x0D2B, 0,      0x8300},  // = +
    {PcKey::Backspace,       Toggle::None,     0x0E08, 0x0E08, 0x0E7F, 0},
    {PcKey::Tab,             Toggle::None,     0x0F09, 0x0F00, 0,      0},
    {PcKey::Q,               Toggle::CapsLock, 0x1071, 0x1051, 0x1011, 0x1000},
    {PcKey::W,               Toggle::CapsLock, 0x1177, 0x1157, 0x1117, 0x1100},
    {PcKey::E,               Toggle::CapsLock, 0x1265, 0x1245, 0x1205, 0x1200},
    {PcKey::R,               Toggle::CapsLock, 0x1372, 0x1352, 0x1312, 0x1300},
    {PcKey::T,               Toggle::CapsLock, 0x1474, 0x1454, 0x1414, 0x1400},
    {PcKey::Y,               Toggle::CapsLock, 0x1579, 0x1559, 0x1519, 0x1500},
    {PcKey::U,               Toggle::CapsLock, 0x1675, 0x1655, 0x1615, 0x1600},
    {PcKey::I,               Toggle::CapsLock, 0x1769, 0x1749, 0x1709, 0x1700},
    {PcKey::O,               Toggle::CapsLock, 0x186F, 0x184F, 0x180F, 0x1800},
    {PcKey::P,               Toggle::CapsLock, 0x1970, 0x1950, 0x1910, 0x1900},
    {PcKey::LeftBracket,     Toggle::None,     0x1A5B, 0x1A7B, 0x1A1B, 0},       // [ { ESC
    {PcKey::RightBracket,    Toggle::None,     0x1B5D, 0x1B7D, 0x1B1D, 0},       // ] } GS
    {PcKey::Enter,           Toggle::None,     0x1C0D, 0x1C0D, 0x1C0A, 0},
    {PcKey::LeftCtrl,        Toggle::None,     0,      0,      0,      0},
    {PcKey::A,               Toggle::CapsLock, 0x1E61, 0x1E41, 0x1E01, 0x1E00},
    {PcKey::S,               Toggle::CapsLock, 0x1F73, 0x1F53, 0x1F13, 0x1F00},
    {PcKey::D,               Toggle::CapsLock, 0x2064, 0x2044, 0x2004, 0x2000},
    {PcKey::F,               Toggle::CapsLock, 0x2166, 0x2146, 0x2106, 0x2100},
    {PcKey::G,               Toggle::CapsLock, 0x2267, 0x2247, 0x2207, 0x2200},
    {PcKey::H,               Toggle::CapsLock, 0x2368, 0x2348, 0x2308, 0x2300},
    {PcKey::J,               Toggle::CapsLock, 0x246A, 0x244A, 0x240A, 0x2400},
    {PcKey::K,               Toggle::CapsLock, 0x256B, 0x254B, 0x250B, 0x2500},
    {PcKey::L,               Toggle::CapsLock, 0x266C, 0x264C, 0x260C, 0x2600},
    {PcKey::Semicolon,       Toggle::None,     0x273B, 0x273A, 0,      0},       // ; :
    {PcKey::Apostrophe,      Toggle::None,     0x2827, 0x2822, 0,      0},       // ' "
    {PcKey::Grave,           Toggle::None,     0x2960, 0x297E, 0,      0},       // ` ~
    {PcKey::LeftShift,       Toggle::None,     0,      0,      0,      0},
    {PcKey::Backslash,       Toggle::None,     0x2B5C, 0x2B7C, 0x2B1C, 0},       // \ | FS
    {PcKey::Z,               Toggle::CapsLock, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    {PcKey::X,               Toggle::CapsLock, 0x2D78, 0x2D58, 0x2D18, 0x2D00},
    {PcKey::C,               Toggle::CapsLock, 0x2E63, 0x2E43, 0x2E03, 0x2E00},
    {PcKey::V,               Toggle::CapsLock, 0x2F76, 0x2F56, 0x2F16, 0x2F00},
    {PcKey::B,               Toggle::CapsLock, 0x3062, 0x3042, 0x3002, 0x3000},
    {PcKey::N,               Toggle::CapsLock, 0x316E, 0x314E, 0x310E, 0x3100},
    {PcKey::M,               Toggle::CapsLock, 0x326D, 0x324D, 0x320D, 0x3200},
    {PcKey::Comma,           Toggle::None,     0x332C, 0x333C, 0,      0},       // , <
    {PcKey::Period,          Toggle::None,     0x342E, 0x343E, 0,      0},       // . >
    {PcKey::Slash,           Toggle::None,     0x352F, 0x353F, 0,      0},       // / ?
    {PcKey::RightShift,      Toggle::None,     0,      0,      0,      0},
    {PcKey::KeypadMultiply,  Toggle::None,     0x372A, 0x372A, 0,      0},
    {PcKey::LeftAlt,         Toggle::None,     0,      0,      0,      0},
    {PcKey::Space,           Toggle::None,     0x3920, 0x3920, 0x3920, 0x3920},
    {PcKey::CapsLock,        Toggle::None,     0,      0,      0,      0},
    {PcKey::F1,              Toggle::None,     0x3B00, 0x5400, 0x5E00, 0x6800},
    {PcKey::F2,              Toggle::None,     0x3C00, 0x5500, 0x5F00, 0x6900},
    {PcKey::F3,              Toggle::None,     0x3D00, 0x5600, 0x6000, 0x6A00},
    {PcKey::F4,              Toggle::None,     0x3E00, 0x5700, 0x6100, 0x6B00},
    {PcKey::F5,              Toggle::None,     0x3F00, 0x5800, 0x6200, 0x6C00},
    {PcKey::F6,              Toggle::None,     0x4000, 0x5900, 0x6300, 0x6D00},
    {PcKey::F7,              Toggle::None,     0x4100, 0x5A00, 0x6400, 0x6E00},
    {PcKey::F8,              Toggle::None,     0x4200, 0x5B00, 0x6500, 0x6F00},
    {PcKey::F9,              Toggle::None,     0x4300, 0x5C00, 0x6600, 0x7000},
    {PcKey::F10,             Toggle::None,     0x4400, 0x5D00, 0x6700, 0x7100},
    {PcKey::NumLock,         Toggle::None,     0,      0,      0,      0},
    {PcKey::ScrollLock,      Toggle::None,     0,      0,      0,      0},
    {PcKey::Keypad7,         Toggle::NumLock,  0x4700, 0x4737, 0x7700, 0},       // Home
    {PcKey::Keypad8,         Toggle::NumLock,  0x4800, 0x4838, 0,      0},       // Up
    {PcKey::Keypad9,         Toggle::NumLock,  0x4900, 0x4939, 0x8400, 0},       // PgUp
    {PcKey::KeypadMinus,     Toggle::None,     0x4A2D, 0x4A2D, 0,      0},
    {PcKey::Keypad4,         Toggle::NumLock,  0x4B00, 0x4B34, 0x7300, 0},       // Left
    {PcKey::Keypad5,         Toggle::NumLock,  0,      0x4C35, 0,      0},
    {PcKey::Keypad6,         Toggle::NumLock,  0x4D00, 0x4D36, 0x7400, 0},       // Right
    {PcKey::KeypadPlus,      Toggle::None,     0x4E2B, 0x4E2B, 0,      0},
    {PcKey::Keypad1,         Toggle::NumLock,  0x4F00, 0x4F31, 0x7500, 0},       // End
    {PcKey::Keypad2,         Toggle::NumLock,  0x5000, 0x5032, 0,      0},       // Down
    {PcKey::Keypad3,         Toggle::NumLock,  0x5100, 0x5133, 0x7600, 0},       // PgDn
    {PcKey::Keypad0,         Toggle::NumLock,  0x5200, 0x5230, 0,      0},       // Ins
    {PcKey::KeypadPeriod,    Toggle::NumLock,  0x5300, 0x532E, 0,      0},       // Del
    {PcKey::F11,             Toggle::None,     0,      0,      0,      0},
    {PcKey::F12,             Toggle::None,     0,      0,      0,      0},
});

// The gray keys ignore Shift and Num Lock, and give the words of their keypad twins' cursor
// (or Enter, slash) side.
constexpr std::array kGrayKeys = std::to_array<KeyWords>({
    //  key                    toggle            plain   shift   ctrl    alt
    {PcKey::Keypad7,         Toggle::None,     0x4700, 0x4700, 0x7700, 0},       // Home
    {PcKey::Keypad8,         Toggle::None,     0x4800, 0x4800, 0,      0},       // Up
    {PcKey::Keypad9,         Toggle::None,     0x4900, 0x4900, 0x8400, 0},       // PgUp
    {PcKey::Keypad4,         Toggle::None,     0x4B00, 0x4B00, 0x7300, 0},       // Left
    {PcKey::Keypad6,         Toggle::None,     0x4D00, 0x4D00, 0x7400, 0},       // Right
    {PcKey::Keypad1,         Toggle::None,     0x4F00, 0x4F00, 0x7500, 0},       // End
    {PcKey::Keypad2,         Toggle::None,     0x5000, 0x5000, 0,      0},       // Down
    {PcKey::Keypad3,         Toggle::None,     0x5100, 0x5100, 0x7600, 0},       // PgDn
    {PcKey::Keypad0,         Toggle::None,     0x5200, 0x5200, 0,      0},       // Ins
    {PcKey::KeypadPeriod,    Toggle::None,     0x5300, 0x5300, 0,      0},       // Del
    {PcKey::Enter,           Toggle::None,     0x1C0D, 0x1C0D, 0x1C0A, 0},
    {PcKey::Slash,           Toggle::None,     0x352F, 0x352F, 0,      0},
});
// clang-format on

bool ToggleOn(Toggle toggle, const PcKeyPress& press) {
  switch (toggle) {
    case Toggle::None:
      return false;
    case Toggle::CapsLock:
      return press.caps_lock;
    case Toggle::NumLock:
      return press.num_lock;
  }
  return false;
}

}  // namespace

uint16_t BiosKeyWord(const PcKeyPress& press) {
  const std::span<const KeyWords> table =
      press.gray ? std::span<const KeyWords>(kGrayKeys) : std::span<const KeyWords>(kKeys);
  // A gray flag on a key without a gray twin names no key of the keyboard, so it finds nothing.
  const auto row = std::find_if(table.begin(), table.end(),
                                [&](const KeyWords& k) { return k.key == press.key; });
  if (row == table.end()) return 0;
  // The BIOS looks at Alt before Ctrl, and at both before Shift.
  if (press.alt) return row->alt;
  if (press.ctrl) return row->ctrl;
  return press.shift != ToggleOn(row->toggle, press) ? row->shift : row->plain;
}

}  // namespace machine
