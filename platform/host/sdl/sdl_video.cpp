// SDL video start-up shared by the live hosts.
#include "platform/host/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace taglines::sdl {

std::optional<std::string> StartVideo() {
  const char* x_display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x_display == nullptr || *x_display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "DISPLAY is not set";
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Closing the last window is the program's business, through its own way out.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return std::nullopt;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
      std::strcmp(driver, "dummy") == 0) {
    const std::string why = std::string("SDL has only its ") + (driver ? driver : "null") +
                            " video driver, which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why;
  }
  return std::nullopt;
}

}  // namespace taglines::sdl
