// The text screen on the controlling terminal (on Windows the console; standard output when the
// process has none), or
// as plain text on standard output when asked for (the host's --print): the presenter's bytes are
// collected and written in one go when the host flushes them (the program waits, rings the bell,
// writes standard output or ends), so a line costs one write. The first write that fails is kept,
// for the host to report when the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/host/tty/terminal_presenter.h"
#include "platform/machine/text_screen.h"

namespace taglines::tty {

// Where the text screen is shown.
enum class TextSink {
  // The controlling terminal; without one, standard output, as plain text unless it is a
  // terminal.
  Terminal,
  // Standard output as plain text, whatever it is; the controlling terminal is never opened.
  PlainText,
};

class TerminalOutput {
 public:
  // Opens `sink` and shapes `screen` to it: mode 3 in the terminal's size, blank cells, the
  // cursor on the bottom row, where the shell left the terminal's own cursor.
  TerminalOutput(machine::TextScreen& screen, TextSink sink);
  ~TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  TerminalPresenter& presenter() { return presenter_; }
  // Writes what the presenter has produced.
  void Flush();
  // Writes `bytes` to `fd` (standard output, say), keeping a failure as Flush does.
  void Write(int fd, std::string_view bytes);
  // The errno of the first write that failed (EBADF for one to a descriptor that was closed
  // when the process started); 0 while every write has been taken.
  int write_error() const { return write_error_; }
  // Draws what is left, puts the terminal's colours back and flushes.
  void Finish(const machine::TextScreen& screen);

 private:
  // Where the text goes, and what it was found to be.
  struct Sink {
    int fd = -1;
    bool is_terminal = false;
    unsigned columns = 0, rows = 0;  // 0: not known
#ifdef _WIN32
    void* console = nullptr;  // the console's HANDLE, written in UTF-16; null for fd
    bool takes_escapes = false;
#endif
  };
  static Sink OpenSink(TextSink sink);
  // Shapes `screen` to a sink of `columns` by `rows` (0 for what it does not know).
  static const machine::TextScreen& ShapeScreen(unsigned columns, unsigned rows,
                                                machine::TextScreen& screen);
  // Plain text has no width of its own: a screen wider than any saying (80 characters) keeps
  // each of its lines from wrapping into an empty one.
  static constexpr unsigned kPlainTextColumns = 255;
  TerminalOutput(machine::TextScreen& screen, const Sink& sink);

  int fd_;
  bool owns_fd_;
#ifdef _WIN32
  // The console, its own colours, and whether it obeys escape sequences (else the presenter's
  // colour sequences become console attributes).
  void* console_ = nullptr;
  uint16_t console_attributes_ = 0;
  bool takes_escapes_ = false;
  void WriteToConsole(std::string_view utf8);
#endif
  int write_error_ = 0;
  TerminalPresenter presenter_;
};

}  // namespace taglines::tty
