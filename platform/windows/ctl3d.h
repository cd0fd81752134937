// The three-dimensional controls library: once a program has registered and asked for
// automatic subclassing, its dialogs are drawn with a raised face and etched frames.
#pragma once

#include "platform/windows/windows.h"

// Registers `instance` with the library; TRUE when it took.
BOOL Ctl3dRegister(HINSTANCE instance);
// Gives every dialog `instance` creates from now on the three-dimensional look.
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
// Ends the registration of `instance`; its later dialogs look plain again.
BOOL Ctl3dUnregister(HINSTANCE instance);
