// The desktop shell's settings file, "GUI.INI". An applet takes the shell's window colour and
// pointer choice from it, and checks the rest of the fields it knows on the way, so that a
// file the shell would not have written stops the applet with a request to put it right in
// the shell rather than letting it run in colours nobody chose. Without the file the applet
// runs with the shell's default look.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bios/video_bios.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/runtime/run_time_error.h"
#include "platform/runtime/text_file.h"
#include "platform/runtime/val.h"
#include "programs/console/console.h"
#include "programs/toolkit/toolkit.h"

namespace {

constexpr char SettingsFileName[] = "GUI.INI";
constexpr std::string_view SettingsMessage = "Please restart Desktop to correct GUI.INI";

// The shell writes short lines; the rest of a longer one is not part of any field.
constexpr size_t MaxLineLength = 255;

// The window colour is palette entry 7, which graphics mode maps to DAC register 7.
constexpr uint8_t WindowColour = 7;
// Without a settings file, window faces show hardware colour 15.
constexpr int16_t DefaultWindowColour = 15;

// Where a run-time error report says the failing input/output happened.
constexpr CodeLocation OpenLocation{0x0002, 0x0010};
constexpr CodeLocation ReadLocation{0x0002, 0x0020};

// The open settings file and its current line, which lives only while the file is read.
TextFile SettingsText;
uint8_t LineBuffer[MaxLineLength];
std::string_view CurrentLine;

// Opens the file; an input/output error ends the program, as the run-time's checked input does.
void OpenSettingsFile() {
  const uint16_t error = TextOpen(SettingsText, SettingsFileName);
  if (error != DosErrorNone) RunTimeError(static_cast<uint8_t>(error), OpenLocation);
}

// Reads the next line into CurrentLine, without its trailing spaces.
void ReadSettingsLine() {
  const size_t length = TextReadLine(SettingsText, LineBuffer, MaxLineLength);
  if (SettingsText.Error != DosErrorNone) {
    RunTimeError(static_cast<uint8_t>(SettingsText.Error), ReadLocation);
  }
  CurrentLine = TrimRight(std::string_view(reinterpret_cast<const char*>(LineBuffer), length));
}

void SkipSettingsLines(int count) {
  for (int i = 0; i < count; ++i) ReadSettingsLine();
}

// The number that makes up the current line after its first `skipped` characters, whatever
// they are; a line without one ends the program with the settings message.
int32_t NumberField(size_t skipped) {
  int32_t value = 0;
  if (CurrentLine.size() <= skipped || !ValLongInt(CurrentLine.substr(skipped), value)) {
    SettingsError();
  }
  return value;
}

// The character at `position` (counted from 1) of the current line, if it is that long.
std::optional<char> CharacterAt(size_t position) {
  if (position == 0 || position > CurrentLine.size()) return std::nullopt;
  return CurrentLine[position - 1];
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
  OpenSettingsFile();
  // Each line is judged as soon as it is read: the first fault ends the program.
  ReadSettingsLine();
  if (CurrentLine != "[The Vamel Desktop]") SettingsError();
  ReadSettingsLine();
  if (CurrentLine != "Version: 2.00") SettingsError();

  SkipSettingsLines(2);
  ReadSettingsLine();
  const int32_t red = NumberField(4);
  ReadSettingsLine();
  const int32_t green = NumberField(6);
  ReadSettingsLine();
  const int32_t blue = NumberField(5);

  // Fields the applets do not use, but the shell always writes as numbers.
  SkipSettingsLines(2);
  ReadSettingsLine();
  NumberField(11);
  ReadSettingsLine();
  NumberField(10);
  SkipSettingsLines(2);
  ReadSettingsLine();
  NumberField(8);

  SkipSettingsLines(3);
  ReadSettingsLine();
  const std::optional<char> choice = CharacterAt(7);
  if (!choice || *choice < '1' || *choice > '4') SettingsError();

  // The driver's own pointer is only of use when there is a driver.
  SkipSettingsLines(4);
  ReadSettingsLine();
  UseDriverCursor = CharacterAt(15) == 'D' && MousePresent;

  SkipSettingsLines(6);
  if (TextClose(SettingsText) != DosErrorNone) SettingsError();

  SetDacColour(WindowColour, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
               static_cast<uint8_t>(blue));
}
