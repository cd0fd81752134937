// What both Win32 hosts read alike from a window's input messages: the shift and lock keys as
// they stand, and which mouse button a button message is of.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/host/win32/win32_keymap.h"

namespace taglines::win32 {

// The shift and lock keys as they stand at the message being handled.
KeyStates KeyStatesNow();

// The mouse driver's bit (1 left, 2 right, 4 middle) of a WM_?BUTTONDOWN or WM_?BUTTONUP
// `message`.
uint16_t ButtonBit(UINT message);

}  // namespace taglines::win32
