// Every process here is started with an environment of its own (no DISPLAY, so nothing can
// fall back to an X server) and, under root, with `nobody`'s identity, which sway insists on
// and which the programs then need to reach its sockets in the private runtime folder.
#include "tests/wayland_compositor.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/test_support.h"

namespace taglines::test {
namespace {

using Clock = std::chrono::steady_clock;

// sway's configuration: no bar or error bar, and each Wayland window but saylet's floating
// at (0, 0) with no border, so a screenshot of the corner is the window's content; saylet's
// dialog is placed by sway itself, as on a user's desktop.
std::string Configuration(Desktop desktop) {
  return std::string(desktop == Desktop::OneOutput ? "xwayland disable\n" : "xwayland enable\n") +
         "swaynag_command -\n"
         "output HEADLESS-1 resolution " +
         std::to_string(kOutputWidth) + "x" + std::to_string(kOutputHeight) +
         " position 0 0\n"
         "default_border none\n"
         "default_floating_border none\n"
         "for_window [app_id=\"^(?!saylet$)\"] floating enable, move position 0 0\n";
}

// The user the processes run as: `nobody` under root, else whoever runs the test.
struct Identity {
  uid_t uid = getuid();
  gid_t gid = getgid();
};
Identity TheUser() {
  Identity identity;
  if (geteuid() == 0) {
    if (const passwd* nobody = getpwnam("nobody")) {
      identity.uid = nobody->pw_uid;
      identity.gid = nobody->pw_gid;
    }
  }
  return identity;
}

// Starts `argv` in `directory` as TheUser() with exactly `environment` (and the sanitizers'
// settings), its standard output and error on `output` and `error` (-1: /dev/null).
pid_t Spawn(const std::vector<std::string>& argv, std::vector<std::string> environment,
            const std::string& directory, int output, int error) {
  for (std::string& setting : SanitizerSettings()) environment.push_back(std::move(setting));
  std::vector<char*> args, envp;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const Identity user = TheUser();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(output >= 0 ? output : null, STDOUT_FILENO);
  dup2(error >= 0 ? error : null, STDERR_FILENO);
  // A failure is said where the test reads the program's own words: a checkout that
  // `nobody` may not enter (under /root, say) shows here.
  if (geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)) {
    dprintf(STDERR_FILENO, "cannot become uid %u: %s\n", user.uid, std::strerror(errno));
    _exit(126);
  }
  if (chdir(directory.c_str()) != 0) {
    dprintf(STDERR_FILENO, "cannot enter %s: %s\n", directory.c_str(), std::strerror(errno));
    _exit(126);
  }
  execvpe(args[0], args.data(), envp.data());
  dprintf(STDERR_FILENO, "cannot run %s as uid %u: %s\n", args[0], user.uid, std::strerror(errno));
  _exit(127);
}

// The socket in `folder` whose name starts with `prefix`, or empty.
std::string SocketIn(const std::string& folder, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && entry.is_socket()) return name;
  }
  return {};
}

}  // namespace

bool WaylandToolsInstalled() {
  return std::system(
             "for tool in sway swaymsg grim wtype; do command -v $tool; done "
             ">/dev/null 2>&1") == 0;
}

bool XwaylandInstalled() {
  return std::system("command -v Xwayland >/dev/null 2>&1") == 0;
}

WaylandCompositor::WaylandCompositor(Desktop desktop) {
  char folder[] = "/tmp/taglines-wayland-XXXXXX";
  if (mkdtemp(folder) == nullptr) return;
  runtime_dir_ = folder;
  const std::string configuration = runtime_dir_ + "/sway.conf";
  std::ofstream(configuration) << Configuration(desktop);
  GiveToUser(runtime_dir_);
  GiveToUser(configuration);
  compositor_ = Spawn({"sway", "-c", configuration},
                      {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime_dir_,
                       "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"},
                      "/", -1, -1);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline && (display_.empty() || ipc_socket_.empty())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display_ = SocketIn(runtime_dir_, "wayland-");
    ipc_socket_ = SocketIn(runtime_dir_, "sway-ipc.");
  }
  // The IPC socket comes last of sway's start; an answer on it means it is ready.
  if (ipc_socket_.empty() || !Run("swaymsg -t get_version")) display_.clear();
  // The headless backend makes its first output at start and any other on request.
  if (desktop == Desktop::TwoOutputsWithXwayland && running() &&
      !Run("swaymsg create_output && swaymsg output HEADLESS-2 resolution " +
           std::to_string(kSecondOutputWidth) + "x" + std::to_string(kSecondOutputHeight) +
           " position " + std::to_string(kOutputWidth) + " 0")) {
    display_.clear();
  }
}

std::optional<std::string> WaylandCompositor::XDisplayName() const {
  // Only sway knows it: it gives it to what it starts.
  const std::string file = runtime_dir_ + "/x-display";
  if (!Run("swaymsg exec 'echo $DISPLAY > " + file + "'")) return std::nullopt;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  std::string name;
  while (Clock::now() < deadline && name.empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream(file) >> name;
  }
  if (name.empty()) return std::nullopt;
  return name;
}

WaylandCompositor::~WaylandCompositor() {
  Kill();
  std::error_code error;
  std::filesystem::remove_all(runtime_dir_, error);
}

void WaylandCompositor::Kill() {
  if (compositor_ <= 0) return;
  kill(compositor_, SIGKILL);
  waitpid(compositor_, nullptr, 0);
  compositor_ = -1;
}

std::vector<std::string> WaylandCompositor::ClientEnvironment() const {
  return {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime_dir_, "WAYLAND_DISPLAY=" + display_,
          "SWAYSOCK=" + runtime_dir_ + "/" + ipc_socket_};
}

void WaylandCompositor::GiveToUser(const std::string& path) const {
  const Identity user = TheUser();
  if (chown(path.c_str(), user.uid, user.gid) != 0) std::perror(path.c_str());
}

std::optional<std::string> WaylandCompositor::Run(const std::string& command) const {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = Spawn({"sh", "-c", command}, ClientEnvironment(), "/", pipe_ends[1], -1);
  close(pipe_ends[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return output;
}

bool WaylandCompositor::Press(const std::string& key) const {
  // The headless seat has no keyboard: wtype brings a virtual one for its run, and the
  // window binds it only once the compositor has announced it, so the key waits a little.
  return Run("wtype -s 300 -k " + key).has_value();
}

std::optional<std::string> WaylandCompositor::WaitForWindow(pid_t pid, double seconds) const {
  const std::string key = "\"pid\": " + std::to_string(pid) + ",";
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    if (const auto tree = Run("swaymsg -t get_tree")) {
      if (const size_t at = tree->find(key); at != std::string::npos) return tree->substr(at);
    }
    // Often enough for the benchmark to time a start-up by it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

std::optional<WindowPlace> WaylandCompositor::PlaceOf(pid_t pid) const {
  const std::optional<std::string> tree = Run("swaymsg -t get_tree");
  if (!tree) return std::nullopt;
  // sway writes a node's rect before its children and its pid after them, and a window has
  // no children: the last rect before the pid is the window's, and the last output node
  // before it is the one that holds it.
  const size_t at = tree->find("\"pid\": " + std::to_string(pid) + ",");
  const size_t rect = tree->rfind("\"rect\": {", at);
  const size_t output = tree->rfind("\"type\": \"output\"", at);
  if (at == std::string::npos || rect == std::string::npos || output == std::string::npos) {
    return std::nullopt;
  }
  const auto number = [&](const std::string& key) {
    const size_t found = tree->find("\"" + key + "\": ", rect);
    return found < at ? std::atoi(tree->c_str() + found + key.size() + 4) : 0;
  };
  WindowPlace place{{}, number("x"), number("y"), number("width"), number("height")};
  const size_t name = tree->find("\"name\": \"", output);
  if (name < at) {
    const size_t start = name + 9;
    place.output = tree->substr(start, tree->find('"', start) - start);
  }
  return place;
}

std::optional<png::RgbImage> WaylandCompositor::Screenshot(int x, int y, int width,
                                                           int height) const {
  const std::string path = runtime_dir_ + "/shot.png";
  std::optional<png::RgbImage> image;
  if (Run("grim -g '" + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) +
          "x" + std::to_string(height) + "' " + path)) {
    image = png::ReadRgb(path);
  }
  std::filesystem::remove(path);
  return image;
}

pid_t WaylandCompositor::Start(const std::string& binary, const std::string& directory,
                               const std::vector<std::string>& environment,
                               const std::string& output_file,
                               const std::vector<std::string>& arguments) const {
  std::vector<std::string> all = ClientEnvironment();
  all.insert(all.end(), environment.begin(), environment.end());
  const int output = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int error =
      open((output_file + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<std::string> argv = {RunnableCopy(binary)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const pid_t pid = Spawn(argv, all, directory, output, error);
  close(output);
  close(error);
  return pid;
}

std::string WaylandCompositor::RunnableCopy(const std::string& binary) const {
  // A checkout under /root, as a CI machine running as root has it, is closed to `nobody`:
  // the copy in the runtime folder is not. The programs find their files in their current
  // directory, not beside themselves.
  if (geteuid() != 0) return binary;
  const std::string copy = runtime_dir_ + "/" + std::filesystem::path(binary).filename().string();
  std::error_code error;
  if (!std::filesystem::exists(copy, error)) {
    std::filesystem::copy_file(binary, copy, error);
    GiveToUser(copy);
  }
  return copy;
}

std::optional<int> WaitForExit(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

}  // namespace taglines::test
