// The real programs under SIGTERM, SIGHUP and SIGINT at any moment: each run ends within a
// second; a signal before the program's loop ends it by that signal with its window never
// shown, one in the loop reaches it as its close request (exit 0). The same while saylet's
// message box is up, and while a program opens or reads a file that blocks or never ends;
// a FIFO that does deliver is still read as a collection.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/scratch_directory.h"
#include "tests/gtest_support.h"
#include "tests/spawned_program.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come after every header of ours.
#include <X11/Xlib.h>

namespace taglines::test {
namespace {

using namespace std::chrono_literals;

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr double kEndsWithinSeconds = 1.0;

struct Program {
  const char* name;
  const char* binary;
  std::vector<std::string> arguments;
  bool windowed;
};

const Program kLinequote{"linequote", LINEQUOTE_BINARY, {}, false};
const Program kDeskquote{"deskquote", DESKQUOTE_BINARY, {}, true};
const Program kGraphicsDemo{"graphics_demo", GRAPHICS_DEMO_BINARY, {}, true};
const Program kSaylet{"saylet", SAYLET_BINARY, {"60"}, true};  // no timeout during a run

// An X server of one worker's own, and a connection that hears of every window mapped on it:
// with one program at a time on it, a map is that program's window appearing.
class Desk {
 public:
  Desk() : display_(800, 600) {
    if (!display_.running()) return;
    x_ = XOpenDisplay(display_.name().c_str());
    if (x_ == nullptr) return;
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    XSync(x_, False);
  }
  ~Desk() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  bool ready() const { return x_ != nullptr; }
  const std::string& name() const { return display_.name(); }

  // How many windows were mapped since the last call.
  int TakeMaps() {
    XSync(x_, False);
    int maps = 0;
    while (XPending(x_) > 0) {
      XEvent event;
      XNextEvent(x_, &event);
      if (event.type == MapNotify) ++maps;
    }
    return maps;
  }
  // Waits up to `seconds` for a window to be mapped.
  bool WaitForMap(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (TakeMaps() > 0) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

 private:
  XDisplay display_;
  Display* x_ = nullptr;
};

// The folder a program runs in (with its collection) and its environment on `desk`.
class Setting {
 public:
  Setting() { scratch_.Write("tags.dat", NumberedLines(20)); }
  const std::filesystem::path& folder() const { return scratch_.path(); }

  SpawnOptions For(const Desk* desk, std::vector<std::string> extra = {}) const {
    SpawnOptions options;
    options.directory = scratch_.path().string();
    options.output_file = (scratch_.path() / "output").string();
    options.environment = {"PATH=/usr/bin:/bin", "HOME=" + scratch_.path().string(),
                           "TAGLINES_DIR=" + scratch_.path().string(), "TAGLINES_SCALE=1",
                           "LANG=C.UTF-8"};
    if (desk != nullptr) options.environment.push_back("DISPLAY=" + desk->name());
    for (std::string& entry : extra) options.environment.push_back(std::move(entry));
    return options;
  }
  std::string Output() const { return ReadFile(scratch_.path() / "output"); }

 private:
  sim::ScratchDirectory scratch_;
};

// Runs `work` for each case index on `workers` threads, each with a desk of its own; the
// failures each run reports, in one list.
std::vector<std::string> OnDesksInParallel(size_t cases, unsigned workers,
                                           const std::function<std::string(Desk&, size_t)>& work) {
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::vector<std::string> failures;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers; ++i) {
    threads.emplace_back([&] {
      Desk desk;
      for (size_t index = next++; index < cases; index = next++) {
        const std::string failure = desk.ready() ? work(desk, index) : "no X server";
        if (failure.empty()) continue;
        std::lock_guard guard(lock);
        failures.push_back(failure);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return failures;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// How a run that got `signal_number` ended: "" when as it should, else what went wrong.
// Ended by the signal: no window may have appeared; ended with exit 0: the signal was its
// close request in the loop, so its window was up (a windowed program), or it had finished
// (linequote; 255 is its Ctrl-Break).
std::string JudgeEnd(const Program& program, int signal_number, std::optional<int> status,
                     int maps) {
  if (!status) return "did not end in time";
  if (WIFSIGNALED(*status)) {
    if (WTERMSIG(*status) != signal_number) return "ended by " + DescribeStatus(*status);
    if (maps > 0) return "ended by the signal after showing its window";
    return "";
  }
  const int code = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  if (code == 0 && (!program.windowed || maps > 0)) return "";
  if (code == 255 && !program.windowed && signal_number == SIGINT) return "";
  return "ended with " + DescribeStatus(*status) + (maps > 0 ? " (window shown)" : "");
}

TEST(SignalsAtAnyMoment, EveryRunEndsWithinASecondAndNoWindowShowsForOneBeforeTheLoop) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  struct Case {
    const Program* program;
    int signal_number;
    int delay_ms;
  };
  std::vector<Case> cases;
  for (const Program* program : {&kLinequote, &kDeskquote, &kGraphicsDemo, &kSaylet}) {
    for (const int signal_number : kSignals) {
      for (const int delay_ms : {0, 5, 10, 20, 50, 100, 500}) {
        for (int repeat = 0; repeat < 2; ++repeat) {
          cases.push_back({program, signal_number, delay_ms});
        }
      }
    }
  }
  const std::vector<std::string> failures =
      OnDesksInParallel(cases.size(), 4, [&](Desk& desk, size_t index) -> std::string {
        const Case& run = cases[index];
        const Setting setting;
        desk.TakeMaps();
        SpawnedProgram program(run.program->binary, [&] {
          SpawnOptions options = setting.For(&desk);
          options.arguments = run.program->arguments;
          return options;
        }());
        std::this_thread::sleep_for(std::chrono::milliseconds(run.delay_ms));
        kill(program.pid(), run.signal_number);
        const std::optional<int> status = program.WaitForStatus(kEndsWithinSeconds);
        std::this_thread::sleep_for(30ms);  // the server's last requests from it are done
        const std::string problem =
            JudgeEnd(*run.program, run.signal_number, status, desk.TakeMaps());
        if (problem.empty()) return "";
        return std::string(run.program->name) + ", " + strsignal(run.signal_number) + " at " +
               std::to_string(run.delay_ms) + " ms: " + problem;
      });
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

TEST(SignalsAtAnyMoment, InTheLoopEachIsTheCloseRequest) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  struct Case {
    const Program* program;
    int signal_number;
  };
  std::vector<Case> cases;
  for (const Program* program : {&kDeskquote, &kGraphicsDemo, &kSaylet}) {
    for (const int signal_number : kSignals) cases.push_back({program, signal_number});
  }
  const std::vector<std::string> failures =
      OnDesksInParallel(cases.size(), 3, [&](Desk& desk, size_t index) -> std::string {
        const Case& run = cases[index];
        const Setting setting;
        desk.TakeMaps();
        SpawnOptions options = setting.For(&desk);
        options.arguments = run.program->arguments;
        SpawnedProgram program(run.program->binary, options);
        const std::string name =
            std::string(run.program->name) + ", " + strsignal(run.signal_number) + ": ";
        if (!desk.WaitForMap(10)) return name + "no window";
        std::this_thread::sleep_for(50ms);
        kill(program.pid(), run.signal_number);
        const std::optional<int> status = program.WaitForStatus(kEndsWithinSeconds);
        if (!status) return name + "did not end in time";
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
          return name + DescribeStatus(*status);
        }
        return "";
      });
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

TEST(SignalsAtAnyMoment, SayletsMessageBoxEndsAtEachSignal) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const std::vector<std::string> failures =
      OnDesksInParallel(std::size(kSignals), 3, [&](Desk& desk, size_t index) -> std::string {
        const int signal_number = kSignals[index];
        const Setting setting;
        desk.TakeMaps();
        SpawnedProgram program(SAYLET_BINARY, setting.For(&desk, {"TAGLINES_WINVER=3.0"}));
        const std::string name = std::string(strsignal(signal_number)) + ": ";
        if (!desk.WaitForMap(10)) return name + "no message box";
        std::this_thread::sleep_for(50ms);
        kill(program.pid(), signal_number);
        const std::optional<int> status = program.WaitForStatus(kEndsWithinSeconds);
        if (!status) return name + "did not end in time";
        if (!WIFSIGNALED(*status) || WTERMSIG(*status) != signal_number) {
          return name + DescribeStatus(*status);
        }
        return "";
      });
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

TEST(SignalsAtAnyMoment, OneTheProgramWasStartedWithIgnoredStaysIgnored) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const std::vector<std::string> failures =
      OnDesksInParallel(2, 2, [&](Desk& desk, size_t index) -> std::string {
        const Program& run = index == 0 ? kDeskquote : kSaylet;
        const Setting setting;
        desk.TakeMaps();
        // nohup starts the program with SIGHUP ignored, as a user's logout should leave it.
        SpawnOptions options = setting.For(&desk);
        options.arguments = {run.binary};
        options.arguments.insert(options.arguments.end(), run.arguments.begin(),
                                 run.arguments.end());
        SpawnedProgram program("/usr/bin/nohup", options);
        const std::string name = std::string(run.name) + ": ";
        if (!desk.WaitForMap(10)) return name + "no window";
        kill(program.pid(), SIGHUP);
        if (const std::optional<int> status = program.WaitForStatus(0.5)) {
          return name + "SIGHUP ended it: " + DescribeStatus(*status);
        }
        kill(program.pid(), SIGTERM);
        const std::optional<int> status = program.WaitForStatus(kEndsWithinSeconds);
        if (!status) return name + "SIGTERM did not end it in time";
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
          return name + "SIGTERM: " + DescribeStatus(*status);
        }
        return "";
      });
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// A file that traps whoever reads it, made in the program's folder.
struct TrapFile {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> make;
};

const TrapFile kTraps[] = {
    {"tags.dat a FIFO without a writer",
     [](const std::filesystem::path& folder) {
       std::filesystem::remove(folder / "tags.dat");
       mkfifo((folder / "tags.dat").c_str(), 0644);
     }},
    {"tags.dat a link to /dev/zero",
     [](const std::filesystem::path& folder) {
       std::filesystem::remove(folder / "tags.dat");
       std::filesystem::create_symlink("/dev/zero", folder / "tags.dat");
     }},
    {"tags.dat 1 GB of nothing",
     [](const std::filesystem::path& folder) {
       std::filesystem::resize_file(folder / "tags.dat", 1ULL << 30);
     }},
    {"GUI.INI a link to /dev/zero",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_symlink("/dev/zero", folder / "GUI.INI");
     }},
};

TEST(SignalsAtAnyMoment, EndEveryProgramAtOnceWhileItOpensOrReadsAFileThatNeverEnds) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  struct Case {
    const Program* program;
    const TrapFile* trap;
    int signal_number;
  };
  std::vector<Case> cases;
  for (const Program* program : {&kLinequote, &kDeskquote, &kSaylet}) {
    for (const TrapFile& trap : kTraps) {
      // Only deskquote reads GUI.INI.
      if (std::string_view(trap.name).starts_with("GUI") && program != &kDeskquote) continue;
      for (const int signal_number : {SIGINT, SIGTERM}) {
        cases.push_back({program, &trap, signal_number});
      }
    }
  }
  const std::vector<std::string> failures =
      OnDesksInParallel(cases.size(), 4, [&](Desk& desk, size_t index) -> std::string {
        const Case& run = cases[index];
        const Setting setting;
        run.trap->make(setting.folder());
        desk.TakeMaps();
        SpawnOptions options = setting.For(&desk);
        options.arguments = run.program->arguments;
        SpawnedProgram program(run.program->binary, options);
        std::this_thread::sleep_for(300ms);
        kill(program.pid(), run.signal_number);
        const std::optional<int> status = program.WaitForStatus(kEndsWithinSeconds);
        std::this_thread::sleep_for(30ms);
        const int maps = desk.TakeMaps();
        const std::string name = std::string(run.program->name) + ", " + run.trap->name + ", " +
                                 strsignal(run.signal_number) + ": ";
        if (!status) return name + "did not end in time";
        // Reading a whole gigabyte may just be over by then; the others never end.
        if (std::string_view(run.trap->name).find("1 GB") != std::string_view::npos &&
            WIFEXITED(*status)) {
          return "";
        }
        if (!WIFSIGNALED(*status) || WTERMSIG(*status) != run.signal_number || maps > 0) {
          return name + DescribeStatus(*status) + (maps > 0 ? " (window shown)" : "");
        }
        return "";
      });
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// linequote's Ctrl-Break grace runs on SIGALRM, which is its own whatever it inherited: a
// Ctrl+C still ends it while it waits on a FIFO with no writer.
TEST(SignalsAtAnyMoment, LinequoteEndsAtCtrlCWhenStartedWithTheAlarmIgnoredOrBlocked) {
  struct Start {
    const char* how;
    std::vector<std::string> arguments;  // of /bin/sh, which execs linequote
    std::vector<int> blocked;
  };
  const Start starts[] = {
      {"SIGALRM ignored", {"-c", "trap '' ALRM; exec \"$0\"", LINEQUOTE_BINARY}, {}},
      {"SIGALRM blocked", {"-c", "exec \"$0\"", LINEQUOTE_BINARY}, {SIGALRM}},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.how);
    const Setting setting;
    kTraps[0].make(setting.folder());  // a FIFO without a writer
    SpawnOptions options = setting.For(nullptr);
    options.arguments = start.arguments;
    options.blocked_signals = start.blocked;
    SpawnedProgram program("/bin/sh", options);
    std::this_thread::sleep_for(300ms);
    kill(program.pid(), SIGINT);
    const std::optional<int> status = program.WaitForStatus(kEndsWithinSeconds);
    ASSERT_TRUE(status.has_value()) << "did not end in time";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << DescribeStatus(*status);
  }
}

TEST(SignalsAtAnyMoment, AFifoThatDeliversIsReadAsTheCollection) {
  const Setting setting;
  const std::filesystem::path fifo = setting.folder() / "tags.dat";
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // The generator: opens the FIFO (waiting for the reader) and writes a collection of one.
  std::thread generator([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    static constexpr char kCollection[] = "Fresh from the generator\r\n";
    if (write(fd, kCollection, sizeof kCollection - 1) < 0) {
      // the reader went away: the test's expectation below says so
    }
    close(fd);
  });
  SpawnedProgram linequote(LINEQUOTE_BINARY, setting.For(nullptr, {"TERM=dumb"}));
  const std::optional<int> status = linequote.WaitForStatus(5);
  generator.join();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(DescribeStatus(*status), "exit 0");
  EXPECT_NE(setting.Output().find("Fresh from the generator"), std::string::npos)
      << setting.Output();
}

}  // namespace
}  // namespace taglines::test
