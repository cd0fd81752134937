// The emulated PC as one piece of state, and the narrow interface through which a host shows
// it and feeds it. The stand-in services (DOS, BIOS, mouse driver, graphics library) work on
// `TheMachine()`; a host installs itself before the program starts and is told about every
// change that it may want to show.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine/code_page.h"
#include "platform/machine/text_screen.h"
#include "platform/machine/vga.h"

namespace machine {

// Local date and time as a host reads it.
struct LocalTime {
  uint16_t year = 1980;
  uint8_t month = 1, day = 1, weekday = 2;  // weekday 0 = Sunday
  uint32_t milliseconds_since_midnight = 0;
};

// What a host does for the machine. All calls come from the program's one thread.
class Host {
 public:
  virtual ~Host() = default;
  // Cells of `screen` may differ from what was last shown; show them (cursor not included).
  virtual void TextCellsChanged(const TextScreen& screen) = 0;
  // `window` of `screen` was just scrolled up by `lines` (cells already moved).
  virtual void TextScrolled(const TextScreen& screen, CellWindow window, uint8_t lines,
                            uint8_t attribute) = 0;
  // The BIOS cursor of `screen` moved.
  virtual void TextCursorMoved(const TextScreen& screen) = 0;
  // A video mode was set: `screen` is cleared and may have a new size.
  virtual void VideoModeSet(const TextScreen& screen) = 0;
  // The BIOS beep.
  virtual void Beep() = 0;
  // Bytes written to DOS standard output (handle 1).
  virtual void WriteStandardOutput(std::span<const uint8_t> bytes) = 0;
  // The local date and time now.
  virtual LocalTime Now() = 0;
  // Ends the program with `exit_code`; does not return.
  [[noreturn]] virtual void Exit(uint8_t exit_code) = 0;

  // The graphics screen is about to be used; false when it cannot be shown (no display).
  virtual bool OpenGraphicsScreen() { return false; }
  // The graphics screen is no longer used.
  virtual void CloseGraphicsScreen() {}
  // The program looks at its input (mouse, keys): take in what happened and show what
  // changed. A host may wait here a little when nothing has happened for a while.
  virtual void PollInput() {}
  // The program waits `milliseconds` doing nothing.
  virtual void Wait(uint32_t milliseconds) { (void)milliseconds; }
  // The mouse driver was told to put the pointer at (x, y).
  virtual void MouseMoved(int16_t x, int16_t y) {
    (void)x;
    (void)y;
  }
  // Milliseconds since some fixed moment before the program started; never goes back.
  virtual uint64_t Milliseconds() = 0;
  // Takes in what happened, waiting up to `timeout_ms` for something to happen first.
  virtual void WaitForInput(uint32_t timeout_ms) { Wait(timeout_ms); }
};

// Who else wants to hear of the machine's input as it arrives: the Windows subset, which
// turns it into messages.
class InputListener {
 public:
  virtual ~InputListener() = default;
  // The mouse buttons changed from `before` to `now` with the pointer at (x, y).
  virtual void ButtonsChanged(uint16_t before, uint16_t now, int16_t x, int16_t y) = 0;
  // A key was pressed; true when the listener took it, so it does not reach the BIOS buffer.
  virtual bool KeyPressed(uint16_t bios_word) = 0;
};

// Graphics adapters the machine can have, as the graphics library's driver numbers.
enum class Adapter : int8_t {
  None = -2,
  Cga = 1,
  Mcga = 2,
  Ega = 3,
  Ega64 = 4,
  EgaMono = 5,
  Ibm8514 = 6,
  HercMono = 7,
  Att400 = 8,
  Vga = 9,
  Pc3270 = 10,
};

// The machine's own settings, like an emulator's.
// How the Windows subset reads a program's text: in its own code page, the Windows counterpart
// of the machine's, as Windows did; or in the machine's code page, as a program that passed
// what it read through OemToAnsi would have it.
enum class WindowsText : uint8_t { Ansi, Oem };

struct MachineSettings {
  Adapter adapter = Adapter::Vga;
  bool mouse_installed = true;
  unsigned window_scale = 0;               // 0: the largest that fits the display
  uint16_t windows_version = 0x0A03;       // low byte major, high byte minor: 3.10
  uint32_t global_heap_bytes = 16u << 20;  // what Windows programs may allocate in all
  CodePage code_page = CodePage::Cp437;
  WindowsText windows_text = WindowsText::Ansi;
};

// The version "MAJOR.MINOR", each part a whole number below 256, as the settings' word (the
// minor part in the high byte: "3.10" is 0x0A03); nothing for any other text.
std::optional<uint16_t> WindowsVersionWord(std::string_view text);

// Fills `settings` from TAGLINES_ADAPTER, TAGLINES_MOUSE, TAGLINES_SCALE, TAGLINES_WINVER,
// TAGLINES_CODEPAGE (else the code page of the locale's language) and TAGLINES_WINTEXT; a value
// that cannot be used is reported on standard error (after TheMachine().program_name) and the
// default kept.
void ReadSettingsFromEnvironment(MachineSettings& settings);

// The machine's code page as the environment sets it: TAGLINES_CODEPAGE, else the code page of
// the locale's language; a TAGLINES_CODEPAGE that names none is reported as the settings are.
CodePage CodePageFromEnvironment();

// How the Windows subset reads a program's text as the environment sets it: TAGLINES_WINTEXT,
// else Ansi; a value that names neither is reported as the settings are.
WindowsText WindowsTextFromEnvironment();

// The locale the environment names for LC_CTYPE, as setlocale reads it (the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty): "C" when none is.
std::string_view EnvironmentLocaleName();

inline constexpr size_t kKeyboardBufferSize = 15;

struct Keyboard {
  // BIOS keyboard buffer: each entry is scan code << 8 | character code.
  std::deque<uint16_t> buffer;
  // The scan code still to be read after an extended key's 0.
  std::optional<uint8_t> pending_scan_code;
  // Set from a signal handler, so it is atomic.
  std::atomic<bool> ctrl_break_pending{false};
};

struct Mouse {
  int16_t x = 320, y = 240;
  int16_t min_x = 0, max_x = 639, min_y = 0, max_y = 479;
  uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  // The driver's own cursor shows while this is 0; it starts hidden at -1.
  int16_t cursor_level = -1;
};

struct Machine {
  Host* host = nullptr;
  // What the machine's own messages on standard error begin with: the name of the program it
  // runs, as the user knows it, which the host that starts the program sets (the machine
  // itself names no program). Empty: the messages have no name in front.
  std::string program_name;
  MachineSettings settings;
  TextScreen text;
  Vga vga{Vga::PixelsAsStored{}};  // black: the one Machine is in static storage (TheMachine)
  Keyboard keyboard;
  Mouse mouse;
  // What follows the program name on the command line, as DOS passes it.
  std::string command_tail;
  InputListener* input_listener = nullptr;
};

// The one machine of this process.
Machine& TheMachine();

// The installed host; the machine cannot run without one.
Host& CurrentHost();

// A key press from the host: stored in the keyboard buffer unless it is full, when the BIOS
// beeps instead. A word of 0 is ignored.
void PressKey(uint16_t bios_word);

// The mouse as the host sees it: position in screen pixels (kept within the driver's ranges)
// and the buttons held.
void MoveMouse(int x, int y);
void SetMouseButtons(uint16_t buttons);

}  // namespace machine
