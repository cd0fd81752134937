// The desktop programs under faults of the desktop: a display that cannot be opened is named,
// with why, and ends them with exit 1; their window destroyed by another client is a close
// request (exit 0) said in one line; the X server going away ends them within a second with
// one line and exit 1. And they start no helper processes: no dbus-launch when
// there is no session bus, nothing written under the home folder for one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/scratch_directory.h"
#include "tests/gtest_support.h"
#include "tests/spawned_program.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

constexpr double kEndsWithinSeconds = 1.0;

struct Program {
  const char* name;
  const char* binary;
  std::vector<std::string> arguments;
};

const Program kDesktopPrograms[] = {
    {"deskquote", DESKQUOTE_BINARY, {}},
    {"saylet", SAYLET_BINARY, {"60"}},
};

// A run of `program` on `display` in a scratch folder of its own, which is also its home, with
// no session bus named.
class DesktopRun {
 public:
  DesktopRun(const XDisplay& display, const Program& program) {
    scratch_.Write("tags.dat", NumberedLines(5));
    SpawnOptions options;
    options.directory = scratch_.path().string();
    options.output_file = (scratch_.path() / "output").string();
    options.arguments = program.arguments;
    options.environment = {"PATH=/usr/bin:/bin",
                           "HOME=" + scratch_.path().string(),
                           "TAGLINES_DIR=" + scratch_.path().string(),
                           "TAGLINES_SCALE=1",
                           "LANG=C.UTF-8",
                           "DISPLAY=" + display.name()};
    program_ = std::make_unique<SpawnedProgram>(program.binary, options);
  }

  SpawnedProgram& program() { return *program_; }
  const std::filesystem::path& home() const { return scratch_.path(); }
  // The lines it wrote on standard output and error.
  std::vector<std::string> OutputLines() const {
    std::vector<std::string> lines;
    std::ifstream in(scratch_.path() / "output");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  sim::ScratchDirectory scratch_;
  std::unique_ptr<SpawnedProgram> program_;
};

// A display named in the environment that nothing answers at.
struct UnansweredDisplay {
  const char* name;
  std::vector<std::string> environment;  // "@" is a scratch folder
  std::string line;                      // after the program's name
};

const UnansweredDisplay kUnansweredDisplays[] = {
    {"X",
     {"DISPLAY=:987654"},
     "cannot open the display DISPLAY=:987654: no X server answers there"},
    {"Wayland",
     {"WAYLAND_DISPLAY=taglines-test", "XDG_RUNTIME_DIR=@"},
     "cannot open the display WAYLAND_DISPLAY=taglines-test: no Wayland compositor answers there"},
    {"Both",
     {"DISPLAY=:987654", "WAYLAND_DISPLAY=taglines-test", "XDG_RUNTIME_DIR=@"},
     "cannot open a display: DISPLAY=:987654: no X server answers there; "
     "WAYLAND_DISPLAY=taglines-test: no Wayland compositor answers there"},
};

TEST(DesktopWithoutAnAnsweringDisplay, ItIsNamedWithWhyAndEndsWith1) {
  for (const Program& program : kDesktopPrograms) {
    for (const UnansweredDisplay& display : kUnansweredDisplays) {
      sim::ScratchDirectory scratch;
      scratch.Write("tags.dat", "A saying.\r\n");
      SpawnOptions options;
      options.directory = scratch.path().string();
      options.output_file = (scratch.path() / "output").string();
      options.environment = {"PATH=/usr/bin:/bin", "HOME=" + scratch.path().string()};
      for (const std::string& entry : display.environment) {
        options.environment.push_back(entry.ends_with("=@") ? entry.substr(0, entry.size() - 1) +
                                                                  scratch.path().string()
                                                            : entry);
      }
      SpawnedProgram run(program.binary, options);
      const std::optional<int> status = run.WaitForStatus(10);
      ASSERT_TRUE(status.has_value()) << program.name << " " << display.name;
      EXPECT_EQ(DescribeStatus(*status), "exit 1") << program.name << " " << display.name;
      // deskquote's own advice for a failed graphics start is on standard output beside it.
      const std::string output = ReadFile(scratch.path() / "output");
      EXPECT_NE(output.find(std::string(program.name) + ": " + display.line + "\n"),
                std::string::npos)
          << program.name << " " << display.name << ":\n"
          << output;
    }
  }
}

// The processes whose parent is `pid`, as "pid name" each.
std::vector<std::string> ChildrenOf(pid_t pid) {
  std::vector<std::string> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(stat.c_str() + name_end + 1, " %c %ld", &state, &parent) != 2) continue;
    if (parent == pid) children.push_back(stat.substr(0, name_end + 1));
  }
  return children;
}

class DesktopFaults : public ::testing::TestWithParam<Program> {};

TEST_P(DesktopFaults, AWindowDestroyedByAnotherClientClosesItWithOneLine) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const XDisplay display(800, 600);
  ASSERT_TRUE(display.running());
  DesktopRun run(display, GetParam());
  const std::optional<std::string> window = display.WaitForWindow(run.program().pid(), 10);
  ASSERT_TRUE(window.has_value());
  ASSERT_TRUE(display.Run("xdotool windowclose " + *window));
  const std::optional<int> status = run.program().WaitForStatus(kEndsWithinSeconds);
  ASSERT_TRUE(status.has_value()) << "still running a second after its window went";
  EXPECT_EQ(DescribeStatus(*status), "exit 0");
  const std::vector<std::string> lines = run.OutputLines();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], std::string(GetParam().name) +
                          ": its window was destroyed by another program; closing");
}

TEST_P(DesktopFaults, TheXServerGoingAwayEndsItWithinASecondWithOneLine) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  auto display = std::make_unique<XDisplay>(800, 600);
  ASSERT_TRUE(display->running());
  DesktopRun run(*display, GetParam());
  ASSERT_TRUE(display->WaitForWindow(run.program().pid(), 10).has_value());
  display.reset();  // the server is killed
  const std::optional<int> status = run.program().WaitForStatus(kEndsWithinSeconds);
  ASSERT_TRUE(status.has_value()) << "still running a second after the X server went";
  EXPECT_EQ(DescribeStatus(*status), "exit 1");
  const std::vector<std::string> lines = run.OutputLines();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], std::string(GetParam().name) + ": the connection to the display was lost");
}

bool DbusLaunchInstalled() {
  return access("/usr/bin/dbus-launch", X_OK) == 0;
}

TEST_P(DesktopFaults, WithoutASessionBusItStartsNoHelperProcess) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  SKIP_UNLESS_INSTALLED(DbusLaunchInstalled(), "dbus-launch (dbus-x11)");
  const XDisplay display(800, 600);
  ASSERT_TRUE(display.running());
  DesktopRun run(display, GetParam());
  ASSERT_TRUE(display.WaitForWindow(run.program().pid(), 10).has_value());
  EXPECT_EQ(ChildrenOf(run.program().pid()), std::vector<std::string>{});
  kill(run.program().pid(), SIGTERM);
  ASSERT_TRUE(run.program().WaitForStatus(kEndsWithinSeconds).has_value());
  // An autolaunched bus leaves its address under the home folder.
  EXPECT_FALSE(std::filesystem::exists(run.home() / ".dbus"));
}

INSTANTIATE_TEST_SUITE_P(DeskquoteAndSaylet, DesktopFaults, ::testing::ValuesIn(kDesktopPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace taglines::test
