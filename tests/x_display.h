// A private X server (Xvfb) for end-to-end tests of the desktop programs, and the X tools
// that drive them: xdotool for input, ImageMagick's import for screenshots.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/png/png_image.h"

namespace taglines::test {

// Whether Xvfb, xdotool and import are installed.
bool XToolsInstalled();
// Those tools as a test names them when they are missing.
inline constexpr char kXTools[] = "Xvfb, xdotool or ImageMagick";

// What a window tells the window manager about itself.
struct WindowProperties {
  std::string title;                      // _NET_WM_NAME, UTF-8
  std::string instance_name, class_name;  // WM_CLASS
  std::vector<uint32_t> icon;             // _NET_WM_ICON: width, height, ARGB pixels, ...
};

class XDisplay {
 public:
  // Starts Xvfb with a `width` × `height` screen on a free display number.
  XDisplay(int width, int height);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool running() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // such as ":3"

  // Runs an X client command line (through the shell) on this display; returns its standard
  // output, or nullopt when it failed.
  std::optional<std::string> Run(const std::string& command) const;
  // The first window of process `pid`, waiting up to `seconds` for it to appear.
  std::optional<std::string> WaitForWindow(pid_t pid, double seconds) const;
  // A screenshot of `window`.
  std::optional<png::RgbImage> Screenshot(const std::string& window) const;
  // Asks `window` to close, as a window manager's close button does (WM_DELETE_WINDOW).
  bool RequestClose(const std::string& window) const;
  // The title, class and icon of `window` (which must exist), each empty when it has none;
  // nullopt when the display cannot be opened.
  std::optional<WindowProperties> Properties(const std::string& window) const;

 private:
  pid_t server_ = -1;
  std::string name_;
};

// A program started on a display, with its environment; ended (killed if need be) on
// destruction.
class XProgram {
 public:
  // Standard output goes to `standard_output_file` when one is named, standard error to the
  // same name with ".err" added. `arguments` follow the program name on its command line.
  XProgram(const XDisplay& display, const std::string& binary, const std::string& directory,
           const std::vector<std::string>& environment,
           const std::string& standard_output_file = {},
           const std::vector<std::string>& arguments = {});
  ~XProgram();
  XProgram(const XProgram&) = delete;
  XProgram& operator=(const XProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Waits up to `seconds` for the program to end; its exit code, or nullopt.
  std::optional<int> WaitForExit(double seconds);

 private:
  pid_t pid_ = -1;
};

// The pixels where `a` and `b` differ, described for a failure message; empty when equal.
std::string ImageDifference(const png::RgbImage& a, const png::RgbImage& b);

}  // namespace taglines::test
