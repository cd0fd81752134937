// The headless host for tests: the machine runs on a virtual clock and scripted input, in a
// scratch folder, and everything it shows is kept for a test to read. `RunProgram` runs a whole
// program in a child process, so each run starts with the program's state at its start values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_fault.h"
#include "platform/machine/machine.h"
#include "platform/windows/display.h"
#include "platform/windows/inspect.h"

namespace taglines::sim {

// One scripted input, due at the `when`th input poll (counting from 1) or once `when`
// milliseconds of virtual time have passed since the start.
struct SimInput {
  enum class Trigger : uint8_t { Poll, Time };
  enum class Action : uint8_t { MoveMouse, SetButtons, PressKey, Snapshot, RequestClose };
  Trigger trigger = Trigger::Poll;
  uint64_t when = 0;
  Action action = Action::Snapshot;
  int16_t x = 0, y = 0;
  uint16_t value = 0;  // button mask or BIOS key word

  static SimInput MouseAt(uint64_t poll, int16_t x, int16_t y) {
    return {Trigger::Poll, poll, Action::MoveMouse, x, y, 0};
  }
  static SimInput Buttons(uint64_t poll, uint16_t mask) {
    return {Trigger::Poll, poll, Action::SetButtons, 0, 0, mask};
  }
  static SimInput Key(uint64_t poll, uint16_t bios_word) {
    return {Trigger::Poll, poll, Action::PressKey, 0, 0, bios_word};
  }
  static SimInput SnapshotAt(uint64_t poll) { return {Trigger::Poll, poll, Action::Snapshot}; }
  // The user asks the active window to close, as with its close button.
  static SimInput CloseAt(uint64_t poll) { return {Trigger::Poll, poll, Action::RequestClose}; }
  // The same input, due at a time instead of a poll.
  SimInput AtMilliseconds(uint64_t milliseconds) const {
    SimInput timed = *this;
    timed.trigger = Trigger::Time;
    timed.when = milliseconds;
    return timed;
  }
};

// The machine a run starts on.
struct SimSetup {
  // Text screen at start; `cells` empty means blank cells of attribute 7.
  uint8_t video_mode = machine::kMode80ColumnColourText;
  uint8_t columns = 80;
  uint8_t rows = 25;
  bool reports_rows = true;
  std::vector<uint8_t> cells;
  uint8_t cursor_row = 0;
  uint8_t cursor_column = 0;
  // The machine's settings (adapter, mouse, Windows version).
  machine::MachineSettings settings;
  // Whether a graphics screen can be shown.
  bool display = true;
  // Virtual clock at start; every input poll moves it on by `poll_step_us`.
  machine::LocalTime clock;
  uint32_t poll_step_us = 1000;
  // Scripted input, and how many polls a run may take before it counts as stalled.
  std::vector<SimInput> script;
  uint64_t max_polls = 2'000'000;
  // Keys waiting in the BIOS buffer, and a Ctrl-Break pressed before the program starts.
  std::vector<uint16_t> keys;
  bool ctrl_break = false;
  std::string command_tail;
  machine::DosReadFault read_fault;
  // The program's current directory; empty means the test's own.
  std::filesystem::path directory;
  // The Windows desktop's size, and the font dialogs get (the built-in one when empty).
  win::DesktopSize desktop;
  std::optional<win::RasterFont> dialog_font;
};

// The graphics screen as a snapshot keeps it.
struct VgaPicture {
  uint64_t poll = 0;
  machine::Vga vga;
};

// The Windows desktop as a snapshot keeps it: the picture of the whole display, windows
// drawn in their stacking order, and what each window holds.
struct DesktopPicture {
  uint64_t milliseconds = 0;
  win::Picture picture;
  std::vector<win::WindowSummary> windows;
};

struct MessageBoxShown {
  uint64_t milliseconds = 0;
  std::string text;
  std::string caption;
  uint16_t style = 0;
};

// What a run left behind.
struct SimOutcome {
  static constexpr int kStalled = -2;
  int exit_code = -1;  // -1 when the program did not end through the machine; kStalled when
                       // it polled past the limit
  std::string standard_output;
  machine::TextScreen text;
  unsigned beeps = 0;
  unsigned mode_sets = 0;
  machine::Vga vga;
  machine::Mouse mouse;
  bool graphics_screen_open = false;
  uint64_t polls = 0;
  uint64_t elapsed_us = 0;
  std::vector<VgaPicture> snapshots;
  std::vector<DesktopPicture> desktop_snapshots;  // taken while Windows programs run
  std::vector<MessageBoxShown> message_boxes;
};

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

// Runs `program` from start to end on a machine set up as `setup`.
SimOutcome RunProgram(const SimSetup& setup, void (*program)());

// A fresh folder under the system's temporary folder, removed again on destruction.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file `name` in the folder.
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace taglines::sim
