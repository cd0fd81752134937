// A program is ended with SIGKILL (by XProgram) once its picture has settled: how it ends is
// not measured, and the next start must not overlap it.
#include "bench/desktop_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/benchmark_display.h"
#include "bench/figures.h"
#include "bench/measured_build.h"
#include "bench/process_stats.h"

namespace taglines::bench {

namespace {

// The first-picture times of each of `launches`, in the turns TimeAgainstYardstick describes.
std::optional<std::vector<std::vector<double>>> TakeTurns(const test::XDisplay& display,
                                                          PictureWatch& watch,
                                                          const std::vector<Launch>& launches,
                                                          int turns) {
  // The pictures of this round are discarded. A launch that shows none ends the whole measurement
  // before a turn is timed.
  for (const Launch& launch : launches) {
    if (!TimeFirstPicture(display, watch, launch)) return std::nullopt;
  }
  std::vector<std::vector<double>> times(launches.size());
  for (size_t turn = 0; turn < static_cast<size_t>(turns); ++turn) {
    for (size_t step = 0; step < launches.size(); ++step) {
      // Rotates the order: with three launches, turn 0 runs 0, 1, 2, turn 1 runs 1, 2, 0 and turn
      // 2 runs 2, 0, 1. Each launch still runs once a turn, and its times are filed under its own
      // index, not under its place in the turn.
      const size_t which = (turn + step) % launches.size();
      const std::optional<SettledPicture> picture =
          TimeFirstPicture(display, watch, launches[which]);
      if (!picture) return std::nullopt;
      times[which].push_back(picture->finished_ms);
    }
  }
  return times;
}

}  // namespace

// Stops at the first step that fails, with display_ or watch_ possibly still null, so display()
// and watch() may be called only once ready() is true. The watch is declared after the display and
// is therefore destroyed before the server it is connected to.
Stage::Stage(int argc, char** argv, int width, int height, const std::string& word) {
  RequireReleaseBuild();
  // atoi gives 0 for text that is no number, so "abc" ends in the usage message just as "0" does.
  if (argc > 1) turns = std::atoi(argv[1]);
  if (turns < 1) {
    std::fprintf(stderr, "usage: %s [TURNS]\n", argv[0]);
    exit_code = 2;
    return;
  }
  display_ = StartBenchmarkDisplay(width, height);
  if (display_ == nullptr) {
    exit_code = 1;
    return;
  }
  watch_ = std::make_unique<PictureWatch>(display_->name());
  if (!watch_->ok()) {
    std::fprintf(stderr, "the X server lacks the DAMAGE or MIT-SHM extension\n");
    exit_code = 1;
    return;
  }
  std::string collection;
  for (int i = 1; i <= 700; ++i) collection += word + " number " + std::to_string(i) + "\r\n";
  scratch_.Write("tags.dat", collection);
}

// Looks for a bus in two places: a non-empty address variable, then an entry named "bus" in the
// runtime folder. Either one leaves the environment as it is. The second test asks only whether
// the path exists, not whether a bus answers there.
std::vector<std::string> YardstickEnvironment() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return {};
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0' &&
      access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) {
    return {};
  }
  // /dev/null exists but is no socket, so connecting to it fails.
  return {"DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null"};
}

std::optional<SettledPicture> TimeFirstPicture(const test::XDisplay& display, PictureWatch& watch,
                                               const Launch& launch) {
  using namespace std::chrono_literals;
  watch.Forget();
  std::optional<SettledPicture> picture;
  {
    // The clock starts before the process is created, so the figure includes creating and loading
    // it. The enclosing block matters as well: program is destroyed, and so killed, at its end,
    // before the wait for its window to go.
    const auto start = Clock::now();
    test::XProgram program(display, launch.binary, launch.directory, launch.environment, {},
                           launch.arguments);
    // A program that sits unchanged for 300 ms has finished its first picture: the programs
    // measured draw nothing more until they get input.
    picture = watch.WaitForSettledPicture(start, 300ms, 10s);
  }
  if (picture) watch.WaitUntilGone(picture->window, 5s);
  return picture;
}

std::optional<FirstPictures> TimeAgainstYardstick(Stage& stage, const Launch& program,
                                                  const Launch& yardstick) {
  Launch lean = yardstick;
  // An empty Compose file takes the place of the locale's table. Only the copy gets the variable;
  // the plain yardstick keeps its environment.
  lean.environment.push_back("XCOMPOSEFILE=/dev/null");
  const auto times =
      TakeTurns(stage.display(), stage.watch(), {program, yardstick, lean}, stage.turns);
  if (!times) return std::nullopt;
  // The indices follow the order of the list given to TakeTurns: program, yardstick, lean
  // yardstick.
  return FirstPictures{(*times)[0], (*times)[1], (*times)[2]};
}

void PrintAgainstYardstick(const std::string& what, const std::string& program,
                           const std::string& yardstick, const FirstPictures& times) {
  PrintRatios(what, program, times.program_ms,
              {{yardstick, times.yardstick_ms},
               {"  the same, no Compose table", times.lean_yardstick_ms, 1.2}},
              "%.1f ms");
}

// Reads running totals before and after the sleep and divides their differences by the time that
// really passed, since a sleep may last longer than asked. The results stand in the order of pids.
std::vector<Rest> MeasureRest(const std::vector<pid_t>& pids, std::chrono::seconds span) {
  std::vector<long> switches;
  std::vector<double> cpu;
  for (const pid_t pid : pids) {
    switches.push_back(ProcessContextSwitches(pid));
    cpu.push_back(ProcessCpuSeconds(pid));
  }
  const auto start = Clock::now();
  std::this_thread::sleep_for(span);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<Rest> rests;
  for (size_t i = 0; i < pids.size(); ++i) {
    Rest rest;
    // 25 context switches in 10 s give 2.5 wake-ups a second.
    rest.wake_ups_per_second =
        static_cast<double>(ProcessContextSwitches(pids[i]) - switches[i]) / seconds;
    rest.cpu_percent = 100.0 * (ProcessCpuSeconds(pids[i]) - cpu[i]) / seconds;
    rest.peak_mib = static_cast<double>(ProcessPeakKilobytes(pids[i])) / 1024.0;
    rests.push_back(rest);
  }
  return rests;
}

// Attaches one strace to each process, lets them all count during the same sleep, then interrupts
// them and reads one report file per process. The reports folder is removed with its object, so it
// has to live until the last file is read.
std::optional<std::vector<double>> CountSystemCalls(const std::vector<pid_t>& pids,
                                                    std::chrono::seconds span) {
  const sim::ScratchDirectory reports;
  std::vector<pid_t> tracers;
  for (const pid_t pid : pids) {
    const std::string report = (reports.path() / std::to_string(pid)).string();
    const std::string traced = std::to_string(pid);
    const pid_t tracer = fork();
    if (tracer == 0) {
      execlp("strace", "strace", "-q", "-c", "-f", "-o", report.c_str(), "-p", traced.c_str(),
             static_cast<char*>(nullptr));
      // Reached only when strace could not be started. _exit leaves the parent's buffered output
      // and exit handlers alone in the child, and the status 127 makes the count fail below.
      _exit(127);
    }
    if (tracer > 0) tracers.push_back(tracer);
  }
  const auto start = Clock::now();
  std::this_thread::sleep_for(span);
  // A failed fork leaves fewer tracers than processes. The others are still interrupted and waited
  // for before the function gives up.
  bool counted = tracers.size() == pids.size();
  // All tracers are signalled before the first is waited for, so that one slow to finish does not
  // lengthen the count of the next.
  for (const pid_t tracer : tracers) kill(tracer, SIGINT);  // strace detaches and reports
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (const pid_t tracer : tracers) {
    int status = 0;
    // The wait comes before the earlier result is considered, so every tracer is reaped even after
    // one has failed.
    const bool ended = waitpid(tracer, &status, 0) == tracer;
    // strace reports, then ends by the SIGINT that stopped it; a failed attach exits 1.
    counted = ended &&
              ((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
               (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)) &&
              counted;
  }
  if (!counted) {
    std::fprintf(stderr, "strace could not count the system calls (is it installed?)\n");
    return std::nullopt;
  }
  std::vector<double> per_second;
  for (const pid_t pid : pids) {
    // The summary's last line: "100.00 SECONDS USECS/CALL CALLS [ERRORS] total"; a process
    // that made no call at all gets a table without rows.
    std::ifstream report(reports.path() / std::to_string(pid));
    std::string line;
    long calls = 0;
    while (std::getline(report, line)) {
      std::istringstream fields(line);
      std::string percent, time, each;
      // For "100.00 0.001234 12 100 3 total" this stops with calls at 100, leaving the error
      // column unread; over 10 s that makes 10 calls a second. Any other line puts calls back to
      // 0, which also stands when the report has no total.
      if (line.ends_with(" total") && fields >> percent >> time >> each >> calls) break;
      calls = 0;
    }
    per_second.push_back(static_cast<double>(calls) / seconds);
  }
  return per_second;
}

void PrintRest(const std::string& name, const Rest& rest, double most_wake_ups_per_second,
               double most_mib) {
  // Builds the goal's text, empty when no limit is given: 16 with " MiB" becomes "at most 16 MiB".
  const auto goal = [](double most, const char* unit) {
    if (most <= 0) return std::string();
    char text[48];
    std::snprintf(text, sizeof text, "at most %g%s", most, unit);
    return std::string(text);
  };
  // The limit itself still meets the goal. Without a limit the comparison is made against 0, so
  // its result means something only beside a goal text that is not empty.
  PrintFigure("  " + name, rest.wake_ups_per_second, "%.1f wake-ups/s",
              goal(most_wake_ups_per_second, "/s"),
              rest.wake_ups_per_second <= most_wake_ups_per_second);
  PrintFigure("    CPU", rest.cpu_percent, "%.2f%% of one core");
  PrintFigure("    peak memory", rest.peak_mib, "%.1f MiB", goal(most_mib, " MiB"),
              rest.peak_mib <= most_mib);
}

}  // namespace taglines::bench
