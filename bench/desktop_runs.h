// What the desktop benchmarks do alike for a program and its yardstick: set up the build check,
// a private X display and a collection; start each on that display and time its first picture,
// in turns with the other; and watch processes at rest side by side, counting how often they
// wake.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/picture_watch.h"
#include "platform/host/sim/scratch_directory.h"
#include "tests/x_display.h"

namespace taglines::bench {

// What a desktop benchmark's main sets up before it measures: the release build required
// (RequireReleaseBuild), the number of turns (its first argument, 15 by default), a private X
// display of `width` × `height` watched for pictures, and a scratch folder holding a
// collection of 700 lines "`word` number N". When any of it cannot be had, ready() is false
// and `exit_code` says how to end, the reason said already.
class Stage {
 public:
  Stage(int argc, char** argv, int width, int height, const std::string& word);

  bool ready() const { return exit_code == 0; }
  int turns = 15;
  int exit_code = 0;
  const test::XDisplay& display() const { return *display_; }
  PictureWatch& watch() { return *watch_; }
  const sim::ScratchDirectory& scratch() const { return scratch_; }

 private:
  std::unique_ptr<test::XDisplay> display_;
  std::unique_ptr<PictureWatch> watch_;
  sim::ScratchDirectory scratch_;
};

// A program to start: its binary, current directory, added environment and arguments.
struct Launch {
  std::string binary;
  std::string directory = "/";
  std::vector<std::string> environment;
  std::vector<std::string> arguments;
};

// What a yardstick's environment gets beyond the benchmark's own: with no session bus to be
// found, an address that cannot connect, as the desktop host gives itself; else libdbus,
// which SDL2 asks for the input method, would launch a bus daemon (one that outlives the
// program) and the yardstick would pay for it.
std::vector<std::string> YardstickEnvironment();

// Starts `launch` on `display`, follows its first window with `watch` until it settles, ends
// the program and waits for the window to go. Nullopt when no picture came within 10 s.
std::optional<SettledPicture> TimeFirstPicture(const test::XDisplay& display, PictureWatch& watch,
                                               const Launch& launch);

// The first-picture times of a program, of its yardstick, and of the yardstick again without
// libX11's Compose table: a bare SDL2 program pays for that table as SDL opens the input
// method, and without it the yardstick does the least a window program must do.
struct FirstPictures {
  std::vector<double> program_ms, yardstick_ms, lean_yardstick_ms;
};

// Times `program` and `yardstick` (and its lean twin) on `stage`'s display, each started
// `stage.turns` times after one untimed start of each (so that all find the same files
// cached), who goes first moving on by one every turn; nullopt when a start failed.
std::optional<FirstPictures> TimeAgainstYardstick(Stage& stage, const Launch& program,
                                                  const Launch& yardstick);

// Prints `times` under `what`, with the medians of `program` and `yardstick` (their names)
// and the goal that the program takes at most 1.2 times as long as the yardstick without
// the Compose table, which the programs skip too.
void PrintAgainstYardstick(const std::string& what, const std::string& program,
                           const std::string& yardstick, const FirstPictures& times);

struct Rest {
  double wake_ups_per_second = 0;
  double cpu_percent = 0;  // of one core
  double peak_mib = 0;     // the process's peak resident memory so far
};

// How the running processes `pids` rest over the same `span`, measured side by side.
std::vector<Rest> MeasureRest(const std::vector<pid_t>& pids, std::chrono::seconds span);

// How many system calls each of the running processes `pids` (all its threads) makes per
// second over the same `span`, counted side by side by `strace -c -f -p`, which stops each
// call and so is measured apart from MeasureRest; nullopt when strace could not count them.
std::optional<std::vector<double>> CountSystemCalls(const std::vector<pid_t>& pids,
                                                    std::chrono::seconds span);

// Prints how `name` rested (wake-ups, CPU, peak memory), the wake-ups and the memory beside
// their goals when these are given (none when 0).
void PrintRest(const std::string& name, const Rest& rest, double most_wake_ups_per_second = 0,
               double most_mib = 0);

}  // namespace taglines::bench
