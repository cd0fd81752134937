// The console on Windows: CONOUT$, the console whatever standard output is (as /dev/tty is on
// Linux), written in UTF-16 through WriteConsoleW, so that no code page of the console can
// turn a byte of the saying into a control. A console that takes virtual-terminal sequences
// gets the presenter's bytes as they are; an older one gets its colour sequences as console
// attributes, and no cursor movement (the text is written where the cursor stands).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/host/live/windows_text.h"
#include "platform/host/tty/terminal_output.h"
#include "platform/machine/machine.h"

namespace taglines::tty {
namespace {

// The console attribute bits of an ANSI colour number (red 1, green 2, blue 4 in ANSI; the
// console spells them blue 1, green 2, red 4).
WORD ConsoleColour(int ansi) {
  return static_cast<WORD>(((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2));
}

// `attributes` after the colour parameters of one SGR sequence; `original` is the console's
// own, which 0, 39 and 49 put back.
WORD AfterSgr(std::string_view parameters, WORD attributes, WORD original) {
  constexpr WORD kForeground = 0x0F, kBackground = 0xF0;
  size_t start = 0;
  do {
    const size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = 0;
    for (size_t i = start; i < end; ++i) value = value * 10 + (parameters[i] - '0');
    if (value == 0) {
      attributes = original;
    } else if (value == 39) {
      attributes = static_cast<WORD>((attributes & kBackground) | (original & kForeground));
    } else if (value == 49) {
      attributes = static_cast<WORD>((attributes & kForeground) | (original & kBackground));
    } else if (value >= 30 && value <= 37) {
      attributes = static_cast<WORD>((attributes & kBackground) | ConsoleColour(value - 30));
    } else if (value >= 90 && value <= 97) {
      attributes = static_cast<WORD>((attributes & kBackground) | ConsoleColour(value - 90) |
                                     FOREGROUND_INTENSITY);
    } else if (value >= 40 && value <= 47) {
      attributes = static_cast<WORD>((attributes & kForeground) | ConsoleColour(value - 40) << 4);
    }
    start = end + 1;
  } while (start <= parameters.size());
  return attributes;
}

}  // namespace

TerminalOutput::Sink TerminalOutput::OpenSink(TextSink wanted) {
  Sink sink;
  sink.fd = _fileno(stdout);
  // The saying's bytes as the presenter made them: no LF to CR LF on the way out.
  _setmode(sink.fd, _O_BINARY);
  if (wanted == TextSink::PlainText) {
    sink.columns = kPlainTextColumns;
    return sink;
  }
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) {
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    return sink;  // no console: standard output, as plain text
  }
  sink.console = console;
  sink.is_terminal = true;
  sink.columns = static_cast<unsigned>(info.srWindow.Right - info.srWindow.Left + 1);
  sink.rows = static_cast<unsigned>(info.srWindow.Bottom - info.srWindow.Top + 1);
  DWORD mode = 0;
  sink.takes_escapes =
      GetConsoleMode(console, &mode) &&
      SetConsoleMode(console, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  return sink;
}

TerminalOutput::TerminalOutput(machine::TextScreen& screen, TextSink sink)
    : TerminalOutput(screen, OpenSink(sink)) {}

namespace {

// What the presenter may send to `sink`: a console without escape sequences takes colours
// (as attributes) but no cursor movement. Windows sets no TERM; one that is set (a terminal
// program that does, or TERM=dumb) is obeyed.
TerminalCapabilities CapabilitiesOfConsole(bool is_terminal, bool takes_escapes) {
  const char* term = std::getenv("TERM");
  TerminalCapabilities capabilities = CapabilitiesFor(
      is_terminal, term != nullptr ? term : "windows-console", std::getenv("NO_COLOR"));
  if (is_terminal && !takes_escapes) capabilities.cursor_control = false;
  return capabilities;
}

}  // namespace

TerminalOutput::TerminalOutput(machine::TextScreen& screen, const Sink& sink)
    : fd_(sink.fd),
      owns_fd_(false),
      console_(sink.console),
      takes_escapes_(sink.takes_escapes),
      presenter_(CapabilitiesOfConsole(sink.is_terminal, sink.takes_escapes),
                 ShapeScreen(sink.columns, sink.rows, screen),
                 TerminalGlyphs::Utf8(machine::TheMachine().settings.code_page)) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console_ != nullptr && GetConsoleScreenBufferInfo(console_, &info)) {
    console_attributes_ = info.wAttributes;
  }
}

TerminalOutput::~TerminalOutput() {
  if (console_ != nullptr) CloseHandle(console_);
}

void TerminalOutput::WriteToConsole(std::string_view utf8) {
  const std::wstring text = Utf16(utf8);
  DWORD written = 0;
  if (!WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      write_error_ == 0) {
    write_error_ = EIO;
  }
}

void TerminalOutput::Flush() {
  const std::string bytes = presenter_.TakeOutput();
  if (console_ == nullptr) {
    Write(fd_, bytes);
    return;
  }
  if (takes_escapes_) {
    WriteToConsole(bytes);
    return;
  }
  // The presenter's only sequences here are colours (ESC [ ... m), each become attributes.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  WORD attributes =
      GetConsoleScreenBufferInfo(console_, &info) ? info.wAttributes : console_attributes_;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t escape = bytes.find("\x1b[", start);
    WriteToConsole(std::string_view(bytes).substr(start, escape - start));
    if (escape == std::string::npos) break;
    const size_t end = bytes.find_first_not_of("0123456789;", escape + 2);
    if (end == std::string::npos) break;
    if (bytes[end] == 'm') {
      attributes = AfterSgr(std::string_view(bytes).substr(escape + 2, end - escape - 2),
                            attributes, console_attributes_);
      SetConsoleTextAttribute(console_, attributes);
    }
    start = end + 1;
  }
}

}  // namespace taglines::tty
