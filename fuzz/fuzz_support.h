// What the fuzz targets share: the input served to the machine's DOS as a file, with no disk
// in between; a host light enough to stand up for every input; and a way to stop at once
// when a check fails.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/dos/dos_fault.h"
#include "platform/dos/dos_served_files.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"

namespace taglines::fuzz {

// Makes `data` the file `name` that DOS opens in the current directory.
inline void ServeAsFile(std::string_view name, const uint8_t* data, size_t size) {
  machine::ServeDosFile(name, std::span<const uint8_t>(data, size));
}

// The sim host's way of ending a program (sim::ProgramEnded) and its machine, without what
// makes a sim host slow to stand up (most of a fuzz run's time): powering the machine on
// again and keeping every screen and output for a test. The machine is set up as a sim host sets it
// up once for the whole fuzzing run; each reader then starts from where the last one left it, so
// what a reader changes and a later one relies on must be put back by the target (files left open
// are closed here). Standard output is dropped.
class QuickHost final : public machine::Host {
 public:
  QuickHost() {
    static const bool machine_set_up = [] {
      const sim::SimHost setup({});
      return true;
    }();
    (void)machine_set_up;
    machine::TheMachine().host = this;
  }
  ~QuickHost() override {
    machine::CloseAllDosFiles();
    machine::TheMachine().host = nullptr;
  }
  QuickHost(const QuickHost&) = delete;
  QuickHost& operator=(const QuickHost&) = delete;

  void TextCellsChanged(const machine::TextScreen&) override {}
  void TextScrolled(const machine::TextScreen&, machine::CellWindow, uint8_t, uint8_t) override {}
  void TextCursorMoved(const machine::TextScreen&) override {}
  void VideoModeSet(const machine::TextScreen&) override {}
  void Beep() override {}
  void WriteStandardOutput(std::span<const uint8_t>) override {}
  machine::LocalTime Now() override { return {}; }
  [[noreturn]] void Exit(uint8_t exit_code) override { throw sim::ProgramEnded{exit_code}; }
  bool OpenGraphicsScreen() override { return true; }
  uint64_t Milliseconds() override { return 0; }
};

// Stops the run, which the fuzzer reports as a finding, unless `condition` holds.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace taglines::fuzz
