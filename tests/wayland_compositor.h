// A private headless Wayland compositor (sway, without Xwayland) for end-to-end tests of the
// desktop programs on SDL's Wayland driver, and the tools that drive it: wtype for keys,
// swaymsg for close requests and the window tree, grim for screenshots. sway refuses to run
// as root, so a test run as root runs it, its tools and the programs as `nobody`.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/png/png_image.h"

namespace taglines::test {

// Whether sway, swaymsg, grim and wtype are installed.
bool WaylandToolsInstalled();
// Those tools as a test names them when they are missing.
inline constexpr char kWaylandTools[] = "sway, grim or wtype";
// Whether sway can start Xwayland for its X clients.
bool XwaylandInstalled();

// A window as the compositor placed it: the output it is on, and where on the layout.
struct WindowPlace {
  std::string output;
  int x = 0, y = 0, width = 0, height = 0;
};

// The size of the compositor's first output, HEADLESS-1 at (0, 0).
inline constexpr int kOutputWidth = 1600;
inline constexpr int kOutputHeight = 1200;
// The size of the second, HEADLESS-2, to the right of the first, when there is one.
inline constexpr int kSecondOutputWidth = 1280;
inline constexpr int kSecondOutputHeight = 1024;

// What the compositor offers its clients.
enum class Desktop {
  OneOutput,               // HEADLESS-1 alone, and no X server
  TwoOutputsWithXwayland,  // HEADLESS-1 and HEADLESS-2, and Xwayland for X clients
};

class WaylandCompositor {
 public:
  // Starts sway on headless outputs in a runtime folder of its own, with every Wayland window
  // but saylet's floating borderless at the layout's top left corner.
  explicit WaylandCompositor(Desktop desktop = Desktop::OneOutput);
  ~WaylandCompositor();  // ends it if it still runs
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  bool running() const { return !display_.empty(); }
  // The path of its Wayland socket, for a client in the test's own process.
  std::string SocketPath() const { return runtime_dir_ + "/" + display_; }
  // The environment a client of it needs, and no DISPLAY.
  std::vector<std::string> ClientEnvironment() const;
  // Makes `path` its user's, for a program's scratch folder.
  void GiveToUser(const std::string& path) const;

  // The DISPLAY of its Xwayland, which starts when a client first connects; nullopt when
  // it has none.
  std::optional<std::string> XDisplayName() const;

  // Runs a client command line (through the shell) as its user; its standard output, or
  // nullopt when it failed.
  std::optional<std::string> Run(const std::string& command) const;
  // Presses and releases `key` (an XKB key name, such as "Escape") for the focused window.
  bool Press(const std::string& key) const;
  // Waits up to `seconds` for a window of process `pid`; the window tree's entry for it (JSON
  // from its "pid" on), or nullopt.
  std::optional<std::string> WaitForWindow(pid_t pid, double seconds) const;
  // Where the compositor placed the window of process `pid`; nullopt when it has none.
  std::optional<WindowPlace> PlaceOf(pid_t pid) const;
  // The `width` × `height` of the layout at (`x`, `y`).
  std::optional<png::RgbImage> Screenshot(int x, int y, int width, int height) const;
  // Ends the compositor as a crash would, under its clients.
  void Kill();

  // Starts `binary` with `arguments` in `directory` as its user with ClientEnvironment() and
  // `environment`; standard output to `output_file` and standard error to the same name with
  // ".err" added.
  pid_t Start(const std::string& binary, const std::string& directory,
              const std::vector<std::string>& environment, const std::string& output_file,
              const std::vector<std::string>& arguments = {}) const;

 private:
  // `binary`, or a copy of it that the compositor's user may run.
  std::string RunnableCopy(const std::string& binary) const;

  pid_t compositor_ = -1;
  std::string runtime_dir_, display_, ipc_socket_;
};

// Waits up to `seconds` for child `pid` to end; its exit code, or nullopt (killed then).
std::optional<int> WaitForExit(pid_t pid, double seconds);

}  // namespace taglines::test
