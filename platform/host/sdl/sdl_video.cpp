// SDL video start-up shared by the live hosts. When SDL cannot open a display it says only
// "x11 not available": a look at the display's socket tells the user which of the usual
// reasons it is.
#include "platform/host/sdl/sdl_video.h"

#include <SDL.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/host/live/live_machine.h"
#include "platform/machine/printable.h"

namespace taglines::sdl {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Whether something accepts a connection on the Unix socket `path`, in the abstract namespace
// when `abstract` (where a Linux X server listens besides its file).
bool SocketAnswers(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return answered;
}

// Why the X display `name` did not open. A local one (":N", ":N.S", "unix:N") is looked at
// where its server listens; a server that answers there has refused the connection (Xlib has
// then written the server's own reason, if it gave one).
std::string WhyNoXServer(std::string_view name) {
  if (name.starts_with("unix:")) name.remove_prefix(4);
  const std::string_view number =
      name.starts_with(':') ? name.substr(1, name.find('.') - 1) : std::string_view();
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
    return "no X server there could be reached, or it refused the connection";
  }
  const std::string socket = "/tmp/.X11-unix/X" + std::string(number);
  if (!SocketAnswers(socket, true) && !SocketAnswers(socket, false)) {
    return "no X server answers there";
  }
  return "the X server there refused the connection";
}

// Why the Wayland display `name` did not open: its socket is the name itself when that is a
// path, else the name in XDG_RUNTIME_DIR, as libwayland finds it.
std::string WhyNoCompositor(std::string_view name) {
  std::string socket(name);
  if (!name.starts_with('/')) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return "XDG_RUNTIME_DIR is not set to find it in";
    socket = std::string(runtime) + "/" + socket;
  }
  if (!SocketAnswers(socket, false)) return "no Wayland compositor answers there";
  return std::string("the compositor there did not let SDL in: ") + SDL_GetError();
}

// "VARIABLE=value: why" for each display that was tried, for the line that says none opened.
std::string WhyNoDisplay(bool x11, bool wayland) {
  std::string why;
  const auto add = [&why](const char* variable, const std::string& reason) {
    if (!why.empty()) why += "; ";
    why.append(variable).append("=").append(machine::Printable(std::getenv(variable)));
    why.append(": ").append(reason);
  };
  if (x11) add("DISPLAY", WhyNoXServer(std::getenv("DISPLAY")));
  if (wayland) add("WAYLAND_DISPLAY", WhyNoCompositor(std::getenv("WAYLAND_DISPLAY")));
  return why;
}

// What the video start would otherwise pay for or start that the programs never use; each
// is set for this process only, which starts no others.
void SkipWhatTheProgramsNeverUse() {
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

// Starts SDL's video on `driver` (unless SDL_VIDEODRIVER names another); true when it started.
bool StartDriver(const char* driver) {
  // Xlib's input method parses the locale's Compose table (half a megabyte, some 14 ms) when
  // SDL opens it; the programs take keys, never composed text, so an empty table does. The
  // user's own table (XCOMPOSEFILE) would be read for nothing too, and is passed over alike.
  // Wayland's keyboard reads it through xkbcommon, which cannot read /dev/null and says so on
  // standard error: there the table is left as the user has it.
  static const char* const users_table = std::getenv("XCOMPOSEFILE");
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const std::string_view runs = chosen != nullptr && *chosen != '\0' ? chosen : driver;
  if (runs.starts_with("x11")) {
    setenv("XCOMPOSEFILE", "/dev/null", 1);
  } else if (users_table != nullptr) {
    setenv("XCOMPOSEFILE", users_table, 1);
  } else {
    unsetenv("XCOMPOSEFILE");
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::optional<std::string> StartVideo(std::string_view window_class, std::string_view shown,
                                      const std::string& program_name) {
  const std::string no_display = "no display to show " + std::string(shown) + " on: ";
  const bool x11 = IsSet("DISPLAY");
  const bool wayland = IsSet("WAYLAND_DISPLAY");
  if (!x11 && !wayland) return no_display + "neither DISPLAY nor WAYLAND_DISPLAY is set";
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The class the desktop entry's StartupWMClass names: the program's name, whatever its
  // binary is called (SDL would take the binary's file name). SDL 2 reads these from the
  // environment only, not as hints; one the user set still wins. Wayland's app id is the
  // second.
  const std::string class_name(window_class);
  setenv("SDL_VIDEO_X11_WMCLASS", class_name.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", class_name.c_str(), 0);
  // Closing the last window is the program's business, through its own way out.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The host owns SIGINT, SIGTERM and SIGHUP (see live_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SkipWhatTheProgramsNeverUse();
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return std::nullopt;
  // X first where it answers: its window surface is shared memory the programs write into
  // (some 13 MiB), and a client may place its own windows, as saylet's dialog needs. Wayland's
  // driver has no such surface: SDL keeps one in a texture of a GL renderer, which costs many
  // times that. Each driver is named alone (SDL_VIDEODRIVER, if set, still wins): left to
  // choose, SDL takes its offscreen driver when the X connection fails, and the reason is lost.
  const bool user_chose = IsSet("SDL_VIDEODRIVER");
  bool started = (x11 || user_chose) && StartDriver("x11");
  if (!started && wayland && !user_chose) {
    const std::string why_not_x = x11 ? WhyNoDisplay(true, false) : std::string();
    started = StartDriver("wayland");
    if (started && x11) ReportProblem(program_name, why_not_x + "; showing on Wayland instead");
  }
  if (!started) {
    return (x11 && wayland ? "cannot open a display: " : "cannot open the display ") +
           WhyNoDisplay(x11, wayland);
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
      std::strcmp(driver, "dummy") == 0) {
    const std::string why = no_display + "SDL has only its " + (driver ? driver : "null") +
                            " video driver, which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why;
  }
  // Read at the first window surface. X11's own surface is the cheap one; a driver without
  // one (Wayland's) has its surface only through a renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, std::strcmp(driver, "x11") == 0 ? "0" : "1");
  return std::nullopt;
}

bool VideoDriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, name) == 0;
}

SDL_Surface* WindowSurface(SDL_Window* window) {
  SDL_ClearError();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr && *SDL_GetError() == '\0') {
    SDL_SetError("the display gives it no surface to draw on");
  }
  return surface;
}

}  // namespace taglines::sdl
