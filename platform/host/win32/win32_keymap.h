// Key messages of Windows as presses of the PC keyboard. WM_KEYDOWN carries the key's scan
// code of set 1, the PC's own, and whether it came with the E0 prefix of the keys added beside
// the keypad: the key is found by its place, not by what the layout prints on it, so the
// programs see the US layout they were written for.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine/pc_keyboard.h"

namespace taglines::win32 {

// The shift and lock keys as they stood at a key message.
struct KeyStates {
  bool shift = false, ctrl = false, alt = false, num_lock = false, caps_lock = false;
};

// The PC key of a key message's `lparam` (scan code in bits 16-23, the E0 prefix in bit 24)
// with `states`; nullopt for a key the PC keyboard lacks. `virtual_key` tells Pause, which
// shares Num Lock's scan code, from it.
std::optional<machine::PcKeyPress> PcKeyPressFromMessage(uint32_t lparam, uint32_t virtual_key,
                                                         const KeyStates& states);

}  // namespace taglines::win32
