// SDL video start-up shared by the live hosts.
#include "platform/host/sdl/sdl_video.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace taglines::sdl {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// What the video start would otherwise pay for or start that the programs never use; each
// is set for this process only, which starts no others.
void SkipWhatTheProgramsNeverUse() {
  // Xlib's input method parses the locale's Compose table (half a megabyte, some 14 ms) when
  // SDL opens it; the programs take keys, never composed text, so an empty table does. The
  // user's own table (XCOMPOSEFILE) would be read for nothing too, and is passed over alike.
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  // With no session bus named, libdbus starts one ("dbus-launch --autolaunch", a daemon that
  // outlives the program) for SDL's optional desktop services. A bus at the standard place
  // is still found; failing that an address that cannot connect keeps libdbus from
  // launching one.
  if (IsSet("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0' &&
      access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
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
  // The host owns SIGINT, SIGTERM and SIGHUP (see live_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SkipWhatTheProgramsNeverUse();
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
