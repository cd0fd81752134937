// Key presses from SDL as presses of the PC keyboard, and mouse buttons as the mouse driver's
// button bits. Keys are matched by where they sit on
// the keyboard, not by what the desktop's layout prints on them, so the programs see the US
// layout they were written for.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/machine/pc_keyboard.h"

namespace taglines::sdl {

// The PC key at `keysym`'s position with the shift and lock states of `keysym.mod`; nullopt
// for a key the PC keyboard lacks.
std::optional<machine::PcKeyPress> PcKeyPressFromSdl(const SDL_Keysym& keysym);

// The driver's bit for SDL's mouse button `sdl_button`: 1 left, 2 right, 4 middle, 0 others.
uint16_t MouseButtonBit(uint8_t sdl_button);

}  // namespace taglines::sdl
