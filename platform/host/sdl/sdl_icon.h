// Window icons: the machine's 32×32 16-colour icon images on SDL windows (on X11 the window's
// _NET_WM_ICON), for the desktop's task list and window switcher.
#pragma once

#include <SDL.h>

namespace machine {
struct IconImage;  // platform/machine/icon_image.h
}

namespace taglines::sdl {

// Sets `icon` as the icon of `window`, its transparent pixels clear.
void SetWindowIcon(SDL_Window* window, const machine::IconImage& icon);

}  // namespace taglines::sdl
