// SDL scan codes to PC keys. SDL names the keys of today's keyboards by their USB usage;
// the cursor block, keypad Enter and keypad slash have their own names there but share their
// codes with keypad keys on the PC, so they come out as those keys marked gray.
#include "platform/host/sdl/sdl_keymap.h"

#include <algorithm>

namespace taglines::sdl {
namespace {

using machine::PcKey;

// One row of the table below, read from `scancode` to `key`. PcKeyPressFromSdl takes the first row
// that matches, so a scan code belongs in one row only, and a second row for it would never be
// reached. PC keys may repeat: both Ctrl keys give LeftCtrl with `gray` false, so nothing after
// the lookup can tell them apart.
struct KeyPosition {
  SDL_Scancode scancode;
  PcKey key;
  // Tells apart two keys that share a PC key. Up and keypad 8 both give Keypad8, and only Up has
  // this set. It defaults to false so that just the rows at the end of the table need to name it.
  bool gray = false;
};

// The right Ctrl and Alt do what the left ones do, and the key left of Enter on ISO
// keyboards is the backslash key's position; the ISO key beside left Shift, Print Screen,
// Pause and the keys added since have no place here.
// clang-format off
constexpr KeyPosition kPositions[] = {
    {SDL_SCANCODE_ESCAPE,       PcKey::Escape},
    {SDL_SCANCODE_1,            PcKey::Digit1},
    {SDL_SCANCODE_2,            PcKey::Digit2},
    {SDL_SCANCODE_3,            PcKey::Digit3},
    {SDL_SCANCODE_4,            PcKey::Digit4},
    {SDL_SCANCODE_5,            PcKey::Digit5},
    {SDL_SCANCODE_6,            PcKey::Digit6},
    {SDL_SCANCODE_7,            PcKey::Digit7},
    {SDL_SCANCODE_8,            PcKey::Digit8},
    {SDL_SCANCODE_9,            PcKey::Digit9},
    {SDL_SCANCODE_0,            PcKey::Digit0},
    {SDL_SCANCODE_MINUS,        PcKey::Minus},
    {SDL_SCANCODE_EQUALS,       PcKey::Equals},
    {SDL_SCANCODE_BACKSPACE,    PcKey::Backspace},
    {SDL_SCANCODE_TAB,          PcKey::Tab},
    {SDL_SCANCODE_Q,            PcKey::Q},
    {SDL_SCANCODE_W,            PcKey::W},
    {SDL_SCANCODE_E,            PcKey::E},
    {SDL_SCANCODE_R,            PcKey::R},
    {SDL_SCANCODE_T,            PcKey::T},
    {SDL_SCANCODE_Y,            PcKey::Y},
    {SDL_SCANCODE_U,            PcKey::U},
    {SDL_SCANCODE_I,            PcKey::I},
    {SDL_SCANCODE_O,            PcKey::O},
    {SDL_SCANCODE_P,            PcKey::P},
    {SDL_SCANCODE_LEFTBRACKET,  PcKey::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::RightBracket},
    {SDL_SCANCODE_RETURN,       PcKey::Enter},
    {SDL_SCANCODE_LCTRL,        PcKey::LeftCtrl},
    {SDL_SCANCODE_RCTRL,        PcKey::LeftCtrl},
    {SDL_SCANCODE_A,            PcKey::A},
    {SDL_SCANCODE_S,            PcKey::S},
    {SDL_SCANCODE_D,            PcKey::D},
    {SDL_SCANCODE_F,            PcKey::F},
    {SDL_SCANCODE_G,            PcKey::G},
    {SDL_SCANCODE_H,            PcKey::H},
    {SDL_SCANCODE_J,            PcKey::J},
    {SDL_SCANCODE_K,            PcKey::K},
    {SDL_SCANCODE_L,            PcKey::L},
    {SDL_SCANCODE_SEMICOLON,    PcKey::Semicolon},
    {SDL_SCANCODE_APOSTROPHE,   PcKey::Apostrophe},
    {SDL_SCANCODE_GRAVE,        PcKey::Grave},
    {SDL_SCANCODE_LSHIFT,       PcKey::LeftShift},
    {SDL_SCANCODE_BACKSLASH,    PcKey::Backslash},
    {SDL_SCANCODE_NONUSHASH,    PcKey::Backslash},
    {SDL_SCANCODE_Z,            PcKey::Z},
    {SDL_SCANCODE_X,            PcKey::X},
    {SDL_SCANCODE_C,            PcKey::C},
    {SDL_SCANCODE_V,            PcKey::V},
    {SDL_SCANCODE_B,            PcKey::B},
    {SDL_SCANCODE_N,            PcKey::N},
    {SDL_SCANCODE_M,            PcKey::M},
    {SDL_SCANCODE_COMMA,        PcKey::Comma},
    {SDL_SCANCODE_PERIOD,       PcKey::Period},
    {SDL_SCANCODE_SLASH,        PcKey::Slash},
    {SDL_SCANCODE_RSHIFT,       PcKey::RightShift},
    {SDL_SCANCODE_KP_MULTIPLY,  PcKey::KeypadMultiply},
    {SDL_SCANCODE_LALT,         PcKey::LeftAlt},
    {SDL_SCANCODE_RALT,         PcKey::LeftAlt},
    {SDL_SCANCODE_SPACE,        PcKey::Space},
    {SDL_SCANCODE_CAPSLOCK,     PcKey::CapsLock},
    {SDL_SCANCODE_F1,           PcKey::F1},
    {SDL_SCANCODE_F2,           PcKey::F2},
    {SDL_SCANCODE_F3,           PcKey::F3},
    {SDL_SCANCODE_F4,           PcKey::F4},
    {SDL_SCANCODE_F5,           PcKey::F5},
    {SDL_SCANCODE_F6,           PcKey::F6},
    {SDL_SCANCODE_F7,           PcKey::F7},
    {SDL_SCANCODE_F8,           PcKey::F8},
    {SDL_SCANCODE_F9,           PcKey::F9},
    {SDL_SCANCODE_F10,          PcKey::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, PcKey::NumLock},
    {SDL_SCANCODE_SCROLLLOCK,   PcKey::ScrollLock},
    {SDL_SCANCODE_KP_7,         PcKey::Keypad7},
    {SDL_SCANCODE_KP_8,         PcKey::Keypad8},
    {SDL_SCANCODE_KP_9,         PcKey::Keypad9},
    {SDL_SCANCODE_KP_MINUS,     PcKey::KeypadMinus},
    {SDL_SCANCODE_KP_4,         PcKey::Keypad4},
    {SDL_SCANCODE_KP_5,         PcKey::Keypad5},
    {SDL_SCANCODE_KP_6,         PcKey::Keypad6},
    {SDL_SCANCODE_KP_PLUS,      PcKey::KeypadPlus},
    {SDL_SCANCODE_KP_1,         PcKey::Keypad1},
    {SDL_SCANCODE_KP_2,         PcKey::Keypad2},
    {SDL_SCANCODE_KP_3,         PcKey::Keypad3},
    {SDL_SCANCODE_KP_0,         PcKey::Keypad0},
    {SDL_SCANCODE_KP_PERIOD,    PcKey::KeypadPeriod},
    {SDL_SCANCODE_F11,          PcKey::F11},
    {SDL_SCANCODE_F12,          PcKey::F12},
    {SDL_SCANCODE_HOME,         PcKey::Keypad7,      true},
    {SDL_SCANCODE_UP,           PcKey::Keypad8,      true},
    {SDL_SCANCODE_PAGEUP,       PcKey::Keypad9,      true},
    {SDL_SCANCODE_LEFT,         PcKey::Keypad4,      true},
    {SDL_SCANCODE_RIGHT,        PcKey::Keypad6,      true},
    {SDL_SCANCODE_END,          PcKey::Keypad1,      true},
    {SDL_SCANCODE_DOWN,         PcKey::Keypad2,      true},
    {SDL_SCANCODE_PAGEDOWN,     PcKey::Keypad3,      true},
    {SDL_SCANCODE_INSERT,       PcKey::Keypad0,      true},
    {SDL_SCANCODE_DELETE,       PcKey::KeypadPeriod, true},
    {SDL_SCANCODE_KP_ENTER,     PcKey::Enter,        true},
    {SDL_SCANCODE_KP_DIVIDE,    PcKey::Slash,        true},
};
// clang-format on

bool Held(Uint16 mod, SDL_Keymod which) {
  // The KMOD_SHIFT, KMOD_CTRL and KMOD_ALT masks each join a left and a right bit, so the test is
  // for any bit in common, not for equality with the mask. With right Shift alone, `mod` is 0x0002
  // and the mask 0x0003: the result is 2, which counts as held.
  return (mod & which) != 0;
}

}  // namespace

// Only the scan code and the modifier bits of `keysym` are read. Its `sym`, which follows the
// desktop's layout, plays no part, and no state is kept from one press to the next.
std::optional<machine::PcKeyPress> PcKeyPressFromSdl(const SDL_Keysym& keysym) {
  // A linear search comparing the `scancode` member of each row, so the order of the rows does not
  // matter to it. On a plain array the result is a pointer into the table.
  const auto* found = std::ranges::find(kPositions, keysym.scancode, &KeyPosition::scancode);
  // A failed search points one past the last row, so this test has to come before `found` is read.
  // Print Screen and Pause, for example, leave here.
  if (found == std::ranges::end(kPositions)) return std::nullopt;
  // Num Lock is passed on as a flag and does not change the key chosen. Up pressed with right
  // Shift held and Num Lock on has `mod` 0x1002, and comes out as Keypad8 with gray, shift and
  // num_lock true, ctrl, alt and caps_lock false. The initializers must stay in the order in which
  // PcKeyPress declares its members.
  return machine::PcKeyPress{.key = found->key,
                             .gray = found->gray,
                             .shift = Held(keysym.mod, KMOD_SHIFT),
                             .ctrl = Held(keysym.mod, KMOD_CTRL),
                             .alt = Held(keysym.mod, KMOD_ALT),
                             .num_lock = Held(keysym.mod, KMOD_NUM),
                             .caps_lock = Held(keysym.mod, KMOD_CAPS)};
}

// SDL numbers the buttons left 1, middle 2, right 3, so the bit cannot be had by shifting 1 by the
// number less one: that would swap right and middle. The argument is a button number, not one of
// SDL's button state masks.
uint16_t MouseButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    // SDL's extra side buttons, numbers 4 and 5, end here. Zero has no bit set, so combining it
    // with other buttons' bits changes nothing.
    default:
      return 0;
  }
}

}  // namespace taglines::sdl
