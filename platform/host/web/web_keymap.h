// Key presses from the browser as presses of the PC keyboard. Keys are matched by where they
// sit on the keyboard (the DOM's `code`, "KeyA", "Numpad4"), not by what the layout prints on
// them, so the programs see the US layout they were written for, as on the desktop.
#pragma once

#include <optional>
#include <string_view>

#include "platform/machine/pc_keyboard.h"

namespace taglines::web {

// The lock states a key event tells: the page's `getModifierState` answers.
struct WebLocks {
  bool num_lock = false;
  bool caps_lock = false;
};

// The PC key at the position `code` names, with the shift states given and `locks`; nullopt for
// a key the PC keyboard lacks.
std::optional<machine::PcKeyPress> PcKeyPressFromWeb(std::string_view code, bool shift, bool ctrl,
                                                     bool alt, WebLocks locks);

// The mouse driver's bit for the DOM's mouse button number `button`: 1 left, 2 right, 4
// middle, 0 others.
uint16_t MouseButtonBitFromWeb(int button);

}  // namespace taglines::web
