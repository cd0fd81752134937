// What the PC's keyboard BIOS stores for a key press: the keys by their scan codes, the shift
// states that change them, and the one table that turns a press into the BIOS keyboard word.
#pragma once

#include <cstdint>

namespace machine {

// A key of the PC keyboard, by its make code (scan code set 1). The keys of the separate
// cursor block and the keypad's Enter and slash share their codes with keypad keys; `PcKeyPress`
// tells them apart with `gray`.
enum class PcKey : uint8_t {
  Escape = 0x01,
  Digit1 = 0x02,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Digit0,
  Minus = 0x0C,
  Equals,
  Backspace,
  Tab,
  Q = 0x10,
  W,
  E,
  R,
  T,
  Y,
  U,
  I,
  O,
  P,
  LeftBracket,
  RightBracket,
  Enter,
  LeftCtrl = 0x1D,
  A = 0x1E,
  S,
  D,
  F,
  G,
  H,
  J,
  K,
  L,
  Semicolon,
  Apostrophe,
  Grave,
  LeftShift = 0x2A,
  Backslash,
  Z = 0x2C,
  X,
  C,
  V,
  B,
  N,
  M,
  Comma,
  Period,
  Slash,
  RightShift,
  KeypadMultiply = 0x37,
  LeftAlt,
  Space,
  CapsLock,
  F1 = 0x3B,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  NumLock = 0x45,
  ScrollLock,
  Keypad7 = 0x47,
  Keypad8,
  Keypad9,
  KeypadMinus,
  Keypad4,
  Keypad5,
  Keypad6,
  KeypadPlus,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad0,
  KeypadPeriod,
  F11 = 0x57,
  F12,
};

struct PcKeyPress {
  PcKey key;
  // The cursor-block key (arrows, Insert, Delete, Home, End, Page Up/Down), keypad Enter or
  // keypad slash, rather than the keypad key of the same code.
  bool gray = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
  bool caps_lock = false;
};

// The BIOS keyboard word for `press`: scan code in the high byte, character code in the low
// byte (0 for an extended key). 0 when the BIOS stores nothing for it (shift keys alone,
// combinations it ignores).
uint16_t BiosKeyWord(const PcKeyPress& press);

}  // namespace machine
