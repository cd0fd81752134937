// Xvfb picks its own free display number and tells it through a pipe (-displayfd).
#include "tests/x_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

// Xlib's macros (None among them) come after every header of ours.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace taglines::test {
namespace {

using Clock = std::chrono::steady_clock;

// Looks the tool up as a shell would, one PATH entry at a time, and takes the first executable
// match. An empty entry joins to the bare tool name, so it means the current directory.
bool OnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // With <= an empty last entry counts too: for "/bin:" the second round starts at 5, the string's
  // size, where substr still gives an empty string.
  while (start <= rest.size()) {
    const size_t end = rest.find(':', start);
    const std::string directory = rest.substr(start, end - start);
    if (access((std::filesystem::path(directory) / tool).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The items of property `name` of `window` as `type` holds them (a long each for format 32),
// or nothing.
template <typename Item>
std::vector<Item> WindowProperty(Display* x, Window window, const char* name, Atom type) {
  Atom actual_type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<Item> items;
  // The length is counted in 32-bit units, so up to 4 MiB are fetched. When the stored type is
  // another one, Xlib still reports success but hands over no items, hence the check of
  // actual_type.
  if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1L << 20, False, type,
                         &actual_type, &format, &count, &left, &data) == Success &&
      data != nullptr && actual_type == type) {
    // Item must match the property's format: char for format 8, long for format 32, whatever the
    // size of a long.
    const auto* first = reinterpret_cast<const Item*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

}  // namespace

bool XToolsInstalled() {
  return OnPath("Xvfb") && OnPath("xdotool") && OnPath("import");
}

// Blocks until the server has written its number or closed the pipe. On failure name_ stays empty,
// which is what running() tests.
XDisplay::XDisplay(int width, int height) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(pipe_ends[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(pipe_ends[1]);
    // Without -noreset the server starts afresh each time its last client leaves, and drops
    // any client that is connecting meanwhile: a program starting while a test's xdotool
    // ends would find no display now and then.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", screen.c_str(),
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    // _exit leaves the exit handlers and buffered output copied from the test process alone.
    _exit(127);
  }
  // The parent must drop its own write end; otherwise read would never see the end of the pipe if
  // Xvfb quits without writing a number.
  close(pipe_ends[1]);
  char number[16] = {};
  ssize_t got = 0;
  // The number may come in pieces, so reading goes on to the newline. The last byte of the buffer
  // is never filled, which keeps it terminated for strchr and atoi: "3\n" becomes ":3".
  for (size_t at = 0; at < sizeof number - 1; at += static_cast<size_t>(got)) {
    got = read(pipe_ends[0], number + at, sizeof number - 1 - at);
    if (got <= 0 || std::strchr(number, '\n')) break;
  }
  close(pipe_ends[0]);
  const int display = std::atoi(number);
  if (number[0] != '\0') name_ = std::string(1, ':').append(std::to_string(display));
}

XDisplay::~XDisplay() {
  // The check matters: kill with -1, the value after a failed fork, would signal every process it
  // may.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::optional<std::string> XDisplay::Run(const std::string& command) const {
  // The shell applies this assignment to the first simple command only, not to later ones in a
  // pipeline or list.
  const std::string line = "DISPLAY=" + name_ + " " + command;
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
  // A non-zero exit status discards whatever was printed.
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

std::optional<std::string> XDisplay::WaitForWindow(pid_t pid, double seconds) const {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (auto found =
            Run("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null")) {
      const size_t line_end = found->find('\n');
      // A failed search and an empty one both lead to another try. Of several windows, one to a
      // line, the first is taken; without a newline line_end is npos and substr takes it all.
      if (!found->empty()) return found->substr(0, line_end);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

std::optional<png::RgbImage> XDisplay::Screenshot(const std::string& window) const {
  char path[] = "/tmp/taglines-shot-XXXXXX.png";
  // The 4 is the length of ".png", which mkstemps leaves in place so that import picks its format
  // from the name.
  const int fd = mkstemps(path, 4);
  if (fd < 0) return std::nullopt;
  close(fd);
  std::optional<png::RgbImage> image;
  // import waits for ever on a window that went away meanwhile.
  if (Run("timeout 10 import -window " + window + " " + path + " 2>/dev/null")) {
    image = png::ReadRgb(path);
  }
  std::filesystem::remove(path);
  return image;
}

bool XDisplay::RequestClose(const std::string& window) const {
  Display* x = XOpenDisplay(name_.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  // The id must be text that stoul reads as decimal, as WaitForWindow returns it.
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window. A true result
  // means that the event was sent, not that the window closed.
  const bool sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event) != 0;
  // Closing the connection also flushes the queued event to the server.
  XCloseDisplay(x);
  return sent;
}

std::optional<WindowProperties> XDisplay::Properties(const std::string& window) const {
  Display* x = XOpenDisplay(name_.c_str());
  if (x == nullptr) return std::nullopt;
  const Window id = std::stoul(window);
  WindowProperties properties;
  XClassHint class_hint{};
  if (XGetClassHint(x, id, &class_hint) != 0) {
    properties.instance_name = class_hint.res_name ? class_hint.res_name : "";
    properties.class_name = class_hint.res_class ? class_hint.res_class : "";
    XFree(class_hint.res_name);
    XFree(class_hint.res_class);
  }
  const std::vector<char> title =
      WindowProperty<char>(x, id, "_NET_WM_NAME", XInternAtom(x, "UTF8_STRING", False));
  properties.title.assign(title.begin(), title.end());
  // Xlib hands 32-bit items over as longs, sign extended.
  for (const long number : WindowProperty<long>(x, id, "_NET_WM_ICON", XA_CARDINAL)) {
    // The cast keeps the low 32 bits: with 64-bit longs, 0xFF000000 arrives as 0xFFFFFFFFFF000000
    // and is stored as 0xFF000000.
    properties.icon.push_back(static_cast<uint32_t>(number));
  }
  XCloseDisplay(x);
  return properties;
}

XProgram::XProgram(const XDisplay& display, const std::string& binary, const std::string& directory,
                   const std::vector<std::string>& environment,
                   const std::string& standard_output_file,
                   const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    setsid();  // no controlling terminal: text goes to standard output
    // Done before the files are opened, so a relative output name or binary path is taken from
    // this directory. Exit code 126 means the setup failed, 127 that execv did.
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (!standard_output_file.empty()) {
      const int file = open(standard_output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const std::string errors = standard_output_file + ".err";
      const int error_file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0 || dup2(file, STDOUT_FILENO) < 0 || dup2(error_file, STDERR_FILENO) < 0) {
        _exit(126);
      }
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    // Comes after DISPLAY, so an entry may override it. putenv keeps the pointer itself, and the
    // strings last until execv.
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
}

XProgram::~XProgram() {
  // A result of 0 means still running; a program that has already ended is reaped by this very
  // call.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> XProgram::WaitForExit(double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once reaped, the process id may be reused, so it is forgotten and the destructor will not
      // signal a stranger.
      pid_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // Death by a signal gives nullopt, just as running out of time does.
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::string ImageDifference(const png::RgbImage& a, const png::RgbImage& b) {
  // Sizes come first, since the loops below use the coordinates of `a` to read `b`.
  if (a.width != b.width || a.height != b.height) {
    return "sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  }
  size_t differing = 0;
  std::string first;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
      // Only the first difference in row order is described; later ones are just counted.
      if (differing++ == 0) {
        char text[128];
        std::snprintf(text, sizeof text, "first at (%d, %d): %d,%d,%d against %d,%d,%d", x, y, p[0],
                      p[1], p[2], q[0], q[1], q[2]);
        first = text;
      }
    }
  }
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ, " + first;
}

}  // namespace taglines::test
