// The DOM's key codes to PC keys. The DOM names the keys of today's keyboards by their USB
// usage, as SDL does; the cursor block, keypad Enter and keypad slash share their codes with
// keypad keys on the PC, so they come out as those keys marked gray.
#include "platform/host/web/web_keymap.h"

#include <algorithm>

namespace taglines::web {
namespace {

using machine::PcKey;

struct KeyPosition {
  std::string_view code;
  PcKey key;
  bool gray = false;
};

// The right Ctrl and Alt do what the left ones do, and the key left of Enter on ISO
// keyboards is the backslash key's position; the ISO key beside left Shift, Print Screen,
// Pause and the keys added since have no place here.
// clang-format off
constexpr KeyPosition kPositions[] = {
    {"Escape",       PcKey::Escape},
    {"Digit1",       PcKey::Digit1},
    {"Digit2",       PcKey::Digit2},
    {"Digit3",       PcKey::Digit3},
    {"Digit4",       PcKey::Digit4},
    {"Digit5",       PcKey::Digit5},
    {"Digit6",       PcKey::Digit6},
    {"Digit7",       PcKey::Digit7},
    {"Digit8",       PcKey::Digit8},
    {"Digit9",       PcKey::Digit9},
    {"Digit0",       PcKey::Digit0},
    {"Minus",        PcKey::Minus},
    {"Equal",        PcKey::Equals},
    {"Backspace",    PcKey::Backspace},
    {"Tab",          PcKey::Tab},
    {"KeyQ",         PcKey::Q},
    {"KeyW",         PcKey::W},
    {"KeyE",         PcKey::E},
    {"KeyR",         PcKey::R},
    {"KeyT",         PcKey::T},
    {"KeyY",         PcKey::Y},
    {"KeyU",         PcKey::U},
    {"KeyI",         PcKey::I},
    {"KeyO",         PcKey::O},
    {"KeyP",         PcKey::P},
    {"BracketLeft",  PcKey::LeftBracket},
    {"BracketRight", PcKey::RightBracket},
    {"Enter",        PcKey::Enter},
    {"ControlLeft",  PcKey::LeftCtrl},
    {"ControlRight", PcKey::LeftCtrl},
    {"KeyA",         PcKey::A},
    {"KeyS",         PcKey::S},
    {"KeyD",         PcKey::D},
    {"KeyF",         PcKey::F},
    {"KeyG",         PcKey::G},
    {"KeyH",         PcKey::H},
    {"KeyJ",         PcKey::J},
    {"KeyK",         PcKey::K},
    {"KeyL",         PcKey::L},
    {"Semicolon",    PcKey::Semicolon},
    {"Quote",        PcKey::Apostrophe},
    {"Backquote",    PcKey::Grave},
    {"ShiftLeft",    PcKey::LeftShift},
    {"Backslash",    PcKey::Backslash},
    {"KeyZ",         PcKey::Z},
    {"KeyX",         PcKey::X},
    {"KeyC",         PcKey::C},
    {"KeyV",         PcKey::V},
    {"KeyB",         PcKey::B},
    {"KeyN",         PcKey::N},
    {"KeyM",         PcKey::M},
    {"Comma",        PcKey::Comma},
    {"Period",       PcKey::Period},
    {"Slash",        PcKey::Slash},
    {"ShiftRight",   PcKey::RightShift},
    {"NumpadMultiply", PcKey::KeypadMultiply},
    {"AltLeft",      PcKey::LeftAlt},
    {"AltRight",     PcKey::LeftAlt},
    {"Space",        PcKey::Space},
    {"CapsLock",     PcKey::CapsLock},
    {"F1",           PcKey::F1},
    {"F2",           PcKey::F2},
    {"F3",           PcKey::F3},
    {"F4",           PcKey::F4},
    {"F5",           PcKey::F5},
    {"F6",           PcKey::F6},
    {"F7",           PcKey::F7},
    {"F8",           PcKey::F8},
    {"F9",           PcKey::F9},
    {"F10",          PcKey::F10},
    {"NumLock",      PcKey::NumLock},
    {"ScrollLock",   PcKey::ScrollLock},
    {"Numpad7",      PcKey::Keypad7},
    {"Numpad8",      PcKey::Keypad8},
    {"Numpad9",      PcKey::Keypad9},
    {"NumpadSubtract", PcKey::KeypadMinus},
    {"Numpad4",      PcKey::Keypad4},
    {"Numpad5",      PcKey::Keypad5},
    {"Numpad6",      PcKey::Keypad6},
    {"NumpadAdd",    PcKey::KeypadPlus},
    {"Numpad1",      PcKey::Keypad1},
    {"Numpad2",      PcKey::Keypad2},
    {"Numpad3",      PcKey::Keypad3},
    {"Numpad0",      PcKey::Keypad0},
    {"NumpadDecimal", PcKey::KeypadPeriod},
    {"F11",          PcKey::F11},
    {"F12",          PcKey::F12},
    {"Home",         PcKey::Keypad7,      true},
    {"ArrowUp",      PcKey::Keypad8,      true},
    {"PageUp",       PcKey::Keypad9,      true},
    {"ArrowLeft",    PcKey::Keypad4,      true},
    {"ArrowRight",   PcKey::Keypad6,      true},
    {"End",          PcKey::Keypad1,      true},
    {"ArrowDown",    PcKey::Keypad2,      true},
    {"PageDown",     PcKey::Keypad3,      true},
    {"Insert",       PcKey::Keypad0,      true},
    {"Delete",       PcKey::KeypadPeriod, true},
    {"NumpadEnter",  PcKey::Enter,        true},
    {"NumpadDivide", PcKey::Slash,        true},
};
// clang-format on

}  // namespace

std::optional<machine::PcKeyPress> PcKeyPressFromWeb(std::string_view code, bool shift, bool ctrl,
                                                     bool alt, WebLocks locks) {
  const auto* found = std::find_if(std::begin(kPositions), std::end(kPositions),
                                   [code](const KeyPosition& each) { return each.code == code; });
  if (found == std::end(kPositions)) return std::nullopt;
  return machine::PcKeyPress{.key = found->key,
                             .gray = found->gray,
                             .shift = shift,
                             .ctrl = ctrl,
                             .alt = alt,
                             .num_lock = locks.num_lock,
                             .caps_lock = locks.caps_lock};
}

uint16_t MouseButtonBitFromWeb(int button) {
  switch (button) {
    case 0:
      return 1;
    case 2:
      return 2;
    case 1:
      return 4;
    default:
      return 0;
  }
}

}  // namespace taglines::web
