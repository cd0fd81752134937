// What a sim run starts from: the machine's screen, settings, clock and files, and the input
// a test scripts for it, each due at an input poll or a moment of virtual time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_fault.h"
#include "platform/machine/machine.h"
#include "platform/windows/display.h"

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

}  // namespace taglines::sim
