// Key presses from SDL as presses of the PC keyboard. Keys are matched by where they sit on
// the keyboard, not by what the desktop's layout prints on them, so the programs see the US
// layout they were written for.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/machine/pc_keyboard.h"

namespace taglines::sdl {

// The PC key at `keysym`'s position with the shift and lock states of `keysym.mod`; nullopt
// for a key the PC keyboard lacks.
std::optional<machine::PcKeyPress> PcKeyPressFromSdl(const SDL_Keysym& keysym);

}  // namespace taglines::sdl
