// What a program shows on the sim host, for the browser tests to compare the page with: the
// same collection, the same time of day standing still (the programs' seed), and the
// subset's built-in dialog font, as on the page. The machine's code page is TAGLINES_CODEPAGE's,
// as the page sets it.
//
//   web_sim_reference deskquote|saylet COLLECTION HH:MM:SS OUTPUT   the picture as raw RGB
//   web_sim_reference linequote COLLECTION HH:MM:SS                 the text block's text
//
// deskquote's picture is its screen at its first wait; saylet's is its dialog, whose frame
// (left top width height) is printed on standard output. Exit status 1 when the run did not
// end as it should.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/host/sim/screen_image.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "programs/deskquote/deskquote.h"
#include "programs/linequote/linequote.h"
#include "programs/saylet/saylet.h"

namespace {

using taglines::sim::SimInput;
using taglines::sim::SimSetup;

constexpr uint16_t kEscape = 0x011B;

int Fail(const std::string& why) {
  std::cerr << "web_sim_reference: " << why << "\n";
  return 1;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The setup of a run on `collection` (in `scratch`) at the time of day `clock`, which the
// virtual clock keeps: no poll moves it on, so the seed is that time.
SimSetup SetupFor(const taglines::sim::ScratchDirectory& scratch, uint32_t clock_ms) {
  SimSetup setup;
  setup.directory = scratch.path();
  setup.clock.milliseconds_since_midnight = clock_ms;
  setup.poll_step_us = 0;
  setup.settings.code_page = machine::CodePageFromEnvironment();
  return setup;
}

int Deskquote(SimSetup setup, const std::string& output) {
  setup.script = {SimInput::SnapshotAt(300), SimInput::Key(301, kEscape)};
  const taglines::sim::SimOutcome run = taglines::sim::RunProgram(setup, DeskquoteMain);
  if (run.exit_code != 0 || run.snapshots.size() != 1) return Fail("deskquote did not run");
  const taglines::png::RgbImage image = taglines::sim::ScreenImage(run.snapshots[0]);
  return WriteBytes(output, std::string(image.rgb.begin(), image.rgb.end())) ? 0 : 1;
}

int Saylet(SimSetup setup, const std::string& output) {
  setup.script = {SimInput::SnapshotAt(0).AtMilliseconds(300),
                  SimInput::CloseAt(0).AtMilliseconds(301)};
  const taglines::sim::SimOutcome run = taglines::sim::RunProgram(setup, SayletMain);
  if (run.exit_code != 0 || run.desktop_snapshots.size() != 1) return Fail("saylet did not run");
  const taglines::sim::DesktopPicture& desktop = run.desktop_snapshots[0];
  for (const win::WindowSummary& window : desktop.windows) {
    if (!window.visible) continue;
    std::string rgb;
    for (int y = window.frame.top; y < window.frame.bottom; ++y) {
      for (int x = window.frame.left; x < window.frame.right; ++x) {
        const uint32_t pixel = desktop.picture.At(x, y);
        for (const int shift : {16, 8, 0}) rgb += static_cast<char>(pixel >> shift);
      }
    }
    std::cout << window.frame.left << " " << window.frame.top << " "
              << window.frame.right - window.frame.left << " "
              << window.frame.bottom - window.frame.top << "\n";
    return WriteBytes(output, rgb) ? 0 : 1;
  }
  return Fail("saylet showed no dialog");
}

int Linequote(const SimSetup& setup) {
  const taglines::sim::SimOutcome run = taglines::sim::RunProgram(setup, LinequoteMain);
  if (run.exit_code != 0) return Fail("linequote did not run");
  // The first row, as the page's text block shows the screen's rows.
  std::string text;
  const machine::TextScreen& screen = run.text;
  size_t end = 0;
  for (unsigned column = 0; column < screen.columns; ++column) {
    const uint8_t code = screen.memory[machine::CellOffset(screen, 0, column)];
    machine::AppendCodePageAsUtf8(setup.settings.code_page, code == 0 ? ' ' : code, text);
    if (code != 0 && code != ' ') end = text.size();
  }
  text.resize(end);
  std::cout << text << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Fail("usage: web_sim_reference PROGRAM COLLECTION HH:MM:SS [OUTPUT]");
  const std::string_view program = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  const std::string collection{std::istreambuf_iterator<char>(in), {}};
  unsigned hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(argv[3], "%u:%u:%u", &hours, &minutes, &seconds) != 3) {
    return Fail("the time of day is HH:MM:SS");
  }
  taglines::sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", collection);
  const SimSetup setup = SetupFor(scratch, ((hours * 60 + minutes) * 60 + seconds) * 1000);
  if (program == "linequote") return Linequote(setup);
  if (argc < 5) return Fail("deskquote and saylet need an OUTPUT file");
  if (program == "deskquote") return Deskquote(setup, argv[4]);
  if (program == "saylet") return Saylet(setup, argv[4]);
  return Fail("no program called " + std::string(program));
}
