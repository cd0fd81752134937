// SDL video start-up shared by the live hosts.
#include "platform/host/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace taglines::sdl {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> StartVideo(std::string_view window_class) {
  const bool x11 = IsSet("DISPLAY");
  const bool wayland = IsSet("WAYLAND_DISPLAY");
  if (!x11 && !wayland) return "DISPLAY is not set";
  // Name the drivers of the display that is there (SDL_VIDEODRIVER, if set, still wins): left
  // to choose, SDL takes its offscreen driver when the X connection fails, and the reason is
  // lost.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The class the desktop entry's StartupWMClass names: the program's name, whatever its
  // binary is called (SDL would take the binary's file name). SDL 2 reads these from the
  // environment only, not as hints; one the user set still wins.
  const std::string class_name(window_class);
  setenv("SDL_VIDEO_X11_WMCLASS", class_name.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", class_name.c_str(), 0);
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
