// The headless host for tests: the machine runs on a virtual clock and scripted input, in a
// scratch folder, and everything it shows is kept for a test to read. `RunProgram` runs a whole
// program in a child process, so each run starts with the program's state at its start values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_fault.h"
#include "platform/machine/machine.h"

namespace taglines::sim {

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
  // Virtual clock at start, and how far it moves on at every reading.
  machine::LocalTime clock;
  uint32_t clock_step_ms = 0;
  // Keys waiting in the BIOS buffer, and a Ctrl-Break pressed before the program starts.
  std::vector<uint16_t> keys;
  bool ctrl_break = false;
  std::string command_tail;
  machine::DosReadFault read_fault;
  // The program's current directory; empty means the test's own.
  std::filesystem::path directory;
};

// What a run left behind.
struct SimOutcome {
  int exit_code = -1;  // -1 when the program did not end through the machine
  std::string standard_output;
  machine::TextScreen text;
  unsigned beeps = 0;
  unsigned mode_sets = 0;
};

// Thrown by the sim host where a program ends; carries the exit code.
struct ProgramEnded {
  uint8_t exit_code;
};

// A host that keeps everything for a test and ends programs by throwing `ProgramEnded`.
class SimHost final : public machine::Host {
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

  // What the machine shows and has written so far.
  SimOutcome Outcome() const;

 private:
  machine::LocalTime clock_;
  uint32_t clock_step_ms_;
  SimOutcome outcome_;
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
