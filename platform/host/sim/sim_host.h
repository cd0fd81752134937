// The headless host for tests: the machine runs on a virtual clock and scripted input, in a
// scratch folder, and everything it shows is kept for a test to read. This is the header
// tests include: with the host it brings the setup and outcome records, `RunProgram`, which
// runs a whole program in a child process, and the scratch folder.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/host/sim/run_program.h"
#include "platform/host/sim/scratch_directory.h"
#include "platform/host/sim/sim_outcome.h"
#include "platform/host/sim/sim_setup.h"
#include "platform/machine/machine.h"
#include "platform/windows/display.h"
#include "platform/windows/inspect.h"

namespace taglines::sim {

// Thrown by the sim host where a program ends; carries the exit code (or kStalled).
struct ProgramEnded {
  int exit_code;
};

// A host that keeps everything for a test and ends programs by throwing `ProgramEnded`.
class SimHost final : public machine::Host, public win::Display {
 public:
  // Installs itself on the machine, which it sets up as `setup` says.
  explicit SimHost(const SimSetup& setup);
  ~SimHost() override;

  void TextCellsChanged(const machine::TextScreen&) override {}
  void TextScrolled(const machine::TextScreen&, machine::CellWindow, uint8_t, uint8_t) override {}
  void TextCursorMoved(const machine::TextScreen&) override {}
  void VideoModeSet(const machine::TextScreen&) override { ++outcome_.mode_sets; }
  void Beep() override { ++outcome_.beeps; }
  void WriteStandardOutput(std::span<const uint8_t> bytes) override;
  machine::LocalTime Now() override;
  [[noreturn]] void Exit(uint8_t exit_code) override;
  bool OpenGraphicsScreen() override;
  void CloseGraphicsScreen() override { outcome_.graphics_screen_open = false; }
  void PollInput() override;
  void Wait(uint32_t milliseconds) override;
  uint64_t Milliseconds() override { return outcome_.elapsed_us / 1000; }
  // Moves the virtual clock on to the next scripted input or the end of the timeout.
  void WaitForInput(uint32_t timeout_ms) override;

  win::DesktopSize Size() override { return setup_.desktop; }
  win::RasterFont MatchFont(std::string_view face, int16_t points) override;
  void TopLevelChanged(const win::TopLevelView& view) override;
  void TopLevelDestroyed(uintptr_t id) override;
  void MovePointer(int16_t, int16_t) override {}
  void ShowMessageBox(std::string_view text, std::string_view caption, uint16_t style) override;

  // What the machine shows and has written so far.
  SimOutcome Outcome() const;

 private:
  // Carries out every scripted input that is due.
  void RunDueInputs();
  // The desktop with the windows the subset has shown.
  DesktopPicture DesktopNow() const;

  struct ShownWindow {
    uintptr_t id;
    win::TopLevelView view;
    win::Picture picture;
  };

  SimSetup setup_;
  std::vector<bool> done_;
  SimOutcome outcome_;
  std::vector<ShownWindow> windows_;  // in the order they were first shown
  bool windows_program_ = false;
};

}  // namespace taglines::sim
