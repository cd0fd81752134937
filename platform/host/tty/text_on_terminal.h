// The part of a live host that shows the text screen on the terminal and writes standard
// output; the terminal host and the desktop host both build on it.
#pragma once

#include <span>

#include "platform/host/tty/terminal_output.h"
#include "platform/machine/machine.h"

namespace taglines::tty {

class TextOnTerminal : public machine::Host {
 public:
  // Shapes `screen` to `sink` (see TerminalOutput).
  explicit TextOnTerminal(machine::TextScreen& screen, TextSink sink = TextSink::Terminal)
      : terminal_(screen, sink) {}

  void TextCellsChanged(const machine::TextScreen& screen) override;
  void TextScrolled(const machine::TextScreen& screen, machine::CellWindow window, uint8_t lines,
                    uint8_t attribute) override;
  void TextCursorMoved(const machine::TextScreen& screen) override;
  void VideoModeSet(const machine::TextScreen& screen) override;
  void Beep() override;
  void WriteStandardOutput(std::span<const uint8_t> bytes) override;
  // The program stops here: what it drew reaches the terminal.
  void PollInput() override;
  void Wait(uint32_t milliseconds) override;
  machine::LocalTime Now() override;
  uint64_t Milliseconds() override;

 protected:
  // Writes what the program drew on the text screen since the last time. A host for programs
  // that draw there and that overrides PollInput or Wait calls it first, or a program
  // waiting for a key would wait before a terminal that does not show its question.
  void FlushText() { terminal_.Flush(); }
  // Shows what is left of the text screen and puts the terminal's colours back.
  void FinishText() { terminal_.Finish(machine::TheMachine().text); }
  // The errno of the first write of text or standard output that failed, 0 when none did.
  int TextWriteError() const { return terminal_.write_error(); }

 private:
  TerminalOutput terminal_;
};

}  // namespace taglines::tty
