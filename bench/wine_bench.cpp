// The Windows programs as whole processes under Wine, each figure beside a bare Win32 program
// doing the same job under the same Wine in the same run (bench/windows): deskquote's start to
// its finished first picture at scale 2 against a window with a DIB, saylet's against a
// dialog with one static text, linequote's start to exit on a pseudo-terminal (Wine's console)
// against WriteConsoleW of one line; then deskquote and saylet resting beside their
// yardsticks: wake-ups, CPU and peak memory. Wine's server is kept running throughout, so no
// start pays for starting it.
//
// Usage: TAGLINES_WINE_RUN=... TAGLINES_WINESERVER=... TAGLINES_WINDOWS_BIN=... wine_bench [TURNS]
// (the Windows build's `wine_bench` target sets them; 15 turns by default)

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/desktop_runs.h"
#include "bench/figures.h"
#include "tests/pty_run.h"
#include "tests/x_display.h"

namespace {

using namespace std::chrono_literals;
using taglines::bench::Clock;

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A script that runs the Windows program `exe` under Wine, for runners that take a binary
// alone.
std::string WineScript(const std::filesystem::path& folder, const std::string& wine_run,
                       const std::string& exe) {
  const std::filesystem::path script =
      folder / (std::filesystem::path(exe).stem().string() + ".sh");
  std::ofstream(script) << "#!/bin/sh\nexec '" << wine_run << "' '" << exe << "' \"$@\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script.string();
}

// Milliseconds from start to exit of `binary` on a fresh pseudo-terminal; nullopt when it
// failed.
std::optional<double> TimeToExit(const std::string& binary, const std::string& directory) {
  taglines::test::PtyOptions options;
  options.directory = directory;
  options.environment = {"HOME=" + Setting("HOME"), "DISPLAY="};
  const auto start = Clock::now();
  const taglines::test::PtyRun run = taglines::test::RunUnderPty(binary, options);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (run.exit_code != 0) {
    std::fprintf(stderr, "%s ended with %d: %s\n", binary.c_str(), run.exit_code,
                 run.terminal.c_str());
    return std::nullopt;
  }
  return ms;
}

// Starts `launch` beside `yardstick` on the stage's display, waits for both pictures, and
// measures them resting side by side.
std::optional<std::vector<taglines::bench::Rest>> RestSideBySide(
    taglines::bench::Stage& stage, const taglines::bench::Launch& launch,
    const taglines::bench::Launch& yardstick) {
  taglines::bench::PictureWatch& watch = stage.watch();
  watch.Forget();
  taglines::test::XProgram program(stage.display(), launch.binary, launch.directory,
                                   launch.environment, {}, launch.arguments);
  if (!watch.WaitForSettledPicture(Clock::now(), 300ms, 20s)) return std::nullopt;
  watch.Forget();
  taglines::test::XProgram bare(stage.display(), yardstick.binary, yardstick.directory,
                                yardstick.environment, {}, yardstick.arguments);
  if (!watch.WaitForSettledPicture(Clock::now(), 300ms, 20s)) return std::nullopt;
  std::this_thread::sleep_for(1s);
  return taglines::bench::MeasureRest({program.pid(), bare.pid()}, 10s);
}

void PrintRestAgainst(const std::string& what, const taglines::bench::Rest& program,
                      const taglines::bench::Rest& bare) {
  using taglines::bench::PrintFigure;
  std::printf("%s, 10 s side by side:\n", what.c_str());
  taglines::bench::PrintRest("  program", program);
  taglines::bench::PrintRest("  bare Win32 program (yardstick)", bare);
  const double memory = bare.peak_mib > 0 ? program.peak_mib / bare.peak_mib : 0;
  PrintFigure("  peak memory, ratio", memory, "%.2f", "at most 1.2", memory <= 1.2);
  PrintFigure("  wake-ups beyond the yardstick's, per second",
              program.wake_ups_per_second - bare.wake_ups_per_second, "%.2f", "at most 0",
              program.wake_ups_per_second <= bare.wake_ups_per_second + 0.05);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace taglines::bench;
  const std::string wine_run = Setting("TAGLINES_WINE_RUN");
  const std::string wineserver = Setting("TAGLINES_WINESERVER");
  const std::string bin = Setting("TAGLINES_WINDOWS_BIN");
  if (wine_run.empty() || wineserver.empty() || bin.empty()) {
    std::fprintf(stderr,
                 "wine_bench: TAGLINES_WINE_RUN, TAGLINES_WINESERVER and TAGLINES_WINDOWS_BIN "
                 "name Wine's runner, its server and the Windows programs\n");
    return 2;
  }
  Stage stage(argc, argv, 1600, 1200, "Saying");
  if (!stage.ready()) return stage.exit_code;
  const std::string scratch = stage.scratch().path().string();
  // Wine's server for the whole run, started by a first program and kept; that program starts
  // Wine's desktop process too, which stays on the display it was started on.
  std::system(("'" + wineserver + "' -k >/dev/null 2>&1; DISPLAY=" + stage.display().name() + " '" +
               wine_run + "' cmd.exe /c exit >/dev/null 2>&1; '" + wineserver +
               "' -p >/dev/null 2>&1")
                  .c_str());

  const Launch deskquote{wine_run, scratch, {"TAGLINES_SCALE=2"}, {bin + "/deskquote.exe"}};
  const Launch dib_window{
      wine_run, "/", YardstickEnvironment(), {bin + "/bare_dib_window.exe", "1280", "960"}};
  const std::optional<FirstPictures> desk = TimeAgainstYardstick(stage, deskquote, dib_window);
  if (!desk) return 1;
  PrintAgainstYardstick("deskquote, start to finished first picture at scale 2", "deskquote",
                        "window with a DIB (yardstick)", *desk);

  const Launch saylet{wine_run, scratch, {}, {bin + "/saylet.exe", "30"}};
  const Launch dialog{wine_run, "/", YardstickEnvironment(), {bin + "/bare_static_dialog.exe"}};
  const std::optional<FirstPictures> say = TimeAgainstYardstick(stage, saylet, dialog);
  if (!say) return 1;
  PrintAgainstYardstick("saylet, start to dialog finished on the screen", "saylet",
                        "dialog with one static text (yardstick)", *say);

  const std::string linequote = WineScript(scratch, wine_run, bin + "/linequote.exe");
  const std::string console_line = WineScript(scratch, wine_run, bin + "/bare_console_line.exe");
  std::vector<double> line_ms, bare_line_ms;
  for (int turn = 0; turn <= stage.turns; ++turn) {
    const bool first = turn % 2 == 0;
    const std::optional<double> a = TimeToExit(first ? linequote : console_line, scratch);
    const std::optional<double> b = TimeToExit(first ? console_line : linequote, scratch);
    if (!a || !b) return 1;
    if (turn == 0) continue;  // untimed: the files cached for both
    line_ms.push_back(first ? *a : *b);
    bare_line_ms.push_back(first ? *b : *a);
  }
  PrintRatios("linequote, start to exit on Wine's console", "linequote", line_ms,
              {{"WriteConsoleW of one line (yardstick)", bare_line_ms, 1.2}}, "%.1f ms");

  const auto desk_rest = RestSideBySide(stage, deskquote, dib_window);
  if (!desk_rest) return 1;
  PrintRestAgainst("deskquote waiting", (*desk_rest)[0], (*desk_rest)[1]);
  const auto say_rest = RestSideBySide(stage, saylet, dialog);
  if (!say_rest) return 1;
  PrintRestAgainst("saylet counting down", (*say_rest)[0], (*say_rest)[1]);
  std::system(("'" + wineserver + "' -k >/dev/null 2>&1").c_str());
  return 0;
}
