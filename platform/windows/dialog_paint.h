// Drawing a top-level window into its picture: the frame, the face and the static controls,
// plain or with the three-dimensional look.
#pragma once

#include "platform/windows/window_state.h"

namespace win {

// Redraws the whole picture of the top-level `window` at its present size.
void PaintTopLevel(HWND window);

}  // namespace win
