// The desktop shell's settings file, "GUI.INI". An applet takes the shell's window colour and
// pointer choice from it, and checks the rest of the fields it knows on the way, so that a
// file the shell would not have written stops the applet with a request to put it right in
// the shell rather than letting it run in colours nobody chose. Without the file the applet
// runs with the shell's default look.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "graphics/graphics.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/dos.h"
#include "platform/runtime/run_time_error.h"
#include "platform/runtime/text_file.h"
#include "platform/runtime/val.h"
#include "toolkit/toolkit.h"

namespace {

constexpr char SettingsFileName[] = "GUI.INI";
constexpr std::string_view SettingsMessage = "Please restart Desktop to correct GUI.INI";

// The shell writes short lines; the rest of a longer one is not part of any field.
constexpr size_t MaxLineLength = 255;

// The window colour is palette entry 7, which graphics mode maps to DAC register 7.
constexpr uint8_t WindowColour = 7;
// Without a settings file, windows are drawn in bright white.
constexpr int16_t DefaultWindowColour = 15;

// Where a run-time error report says the failing input/output happened.
constexpr CodeLocation OpenLocation{0x0002, 0x0010};
constexpr CodeLocation ReadLocation{0x0002, 0x0020};

// The settings file line by line; an input/output error ends the program at once, as the
// run-time's checked input does.
class SettingsFile {
 public:
  SettingsFile() {
    const uint16_t error = TextOpen(file_, SettingsFileName);
    if (error != DosErrorNone) RunTimeError(static_cast<uint8_t>(error), OpenLocation);
  }

  // The next line without its trailing spaces; valid until the next call.
  std::string_view NextLine() {
    const size_t length = TextReadLine(file_, line_, MaxLineLength);
    if (file_.Error != DosErrorNone) RunTimeError(static_cast<uint8_t>(file_.Error), ReadLocation);
    return TrimRight(std::string_view(reinterpret_cast<const char*>(line_), length));
  }

  void SkipLines(int count) {
    for (int i = 0; i < count; ++i) NextLine();
  }

  // True when the file closed cleanly.
  bool Close() { return TextClose(file_) == DosErrorNone; }

 private:
  TextFile file_;
  uint8_t line_[MaxLineLength];
};

// The number that makes up `line` after its first `skipped` characters, whatever they are.
bool NumberAfter(std::string_view line, size_t skipped, int32_t& value) {
  return line.size() > skipped && ValLongInt(line.substr(skipped), value);
}

// The character at `position` (counted from 1), if the line is that long.
std::optional<char> CharacterAt(std::string_view line, size_t position) {
  if (position == 0 || position > line.size()) return std::nullopt;
  return line[position - 1];
}

}  // namespace

std::string_view TrimRight(std::string_view text) {
  size_t length = text.size();
  while (length > 1 && text[length - 1] == ' ') --length;
  return text.substr(0, length);
}

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  const std::string terminated(name);
  uint16_t handle = 0;
  if (DosOpenForReadingAndWriting(terminated.c_str(), handle) != DosErrorNone) return false;
  return DosClose(handle) == DosErrorNone;
}

void SettingsError() {
  TextMode(CO80);
  WriteLine(reinterpret_cast<const uint8_t*>(SettingsMessage.data()),
            static_cast<uint8_t>(SettingsMessage.size()));
  DosTerminate(1);
}

void SetDacColour(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  BiosSetDacRegister(index, red, green, blue);
}

void ReadDesktopSettings() {
  if (!FileExists(SettingsFileName)) {
    SetPalette(WindowColour, DefaultWindowColour);
    return;
  }
  SettingsFile file;

  // Lines are read a group at a time and judged after the group, so a read error anywhere in
  // a group ends the program as a run-time error even when an earlier line of it is faulty.
  const bool is_desktop_file = file.NextLine() == "[The Vamel Desktop]";
  const bool is_known_version = file.NextLine() == "Version: 2.00";
  if (!is_desktop_file || !is_known_version) SettingsError();

  int32_t red = 0, green = 0, blue = 0;
  file.SkipLines(2);
  const bool has_red = NumberAfter(file.NextLine(), 4, red);
  const bool has_green = NumberAfter(file.NextLine(), 6, green);
  const bool has_blue = NumberAfter(file.NextLine(), 5, blue);
  if (!has_red || !has_green || !has_blue) SettingsError();

  // Fields the applets do not use, but the shell always writes as numbers.
  int32_t unused = 0;
  file.SkipLines(2);
  const bool has_line_10 = NumberAfter(file.NextLine(), 11, unused);
  const bool has_line_11 = NumberAfter(file.NextLine(), 10, unused);
  file.SkipLines(2);
  const bool has_line_14 = NumberAfter(file.NextLine(), 8, unused);
  if (!has_line_10 || !has_line_11 || !has_line_14) SettingsError();

  file.SkipLines(3);
  const std::optional<char> choice = CharacterAt(file.NextLine(), 7);
  if (!choice || *choice < '1' || *choice > '4') SettingsError();

  // The driver's own pointer is only of use when there is a driver.
  file.SkipLines(4);
  const bool wants_driver_pointer = CharacterAt(file.NextLine(), 15) == 'D';
  UseDriverCursor = wants_driver_pointer && MousePresent;

  file.SkipLines(6);
  if (!file.Close()) SettingsError();

  SetDacColour(WindowColour, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
               static_cast<uint8_t>(blue));
}
