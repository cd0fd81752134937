// The Windows subset under a small program of the test's own: timers that keep their rhythm
// when the program falls behind, what DialogBox answers for templates it cannot make, and
// the plain look of a dialog made without the three-dimensional controls.
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "platform/windows/ctl3d.h"
#include "platform/windows/windows.h"
#include "platform/windows/windows_program.h"

namespace taglines::test {
namespace {

constexpr win::ControlTemplate kText[] = {
    {"STATIC", "text", 7, 2, 2, 30, 10, WS_CHILD | WS_VISIBLE | SS_LEFT}};
constexpr win::ControlTemplate kButton[] = {
    {"BUTTON", "OK", IDOK, 2, 2, 30, 10, WS_CHILD | WS_VISIBLE}};
constexpr win::DialogTemplate kDialogs[] = {
    {"PLAIN", 0, 0, 40, 20, WS_POPUP | WS_DLGFRAME | WS_VISIBLE, "Plain", "", 0, kText},
    {"BUTTONS", 0, 0, 40, 20, WS_POPUP | WS_DLGFRAME, "Buttons", "", 0, kButton}};
const win::ModuleResources kResources{
    {"TEST", "", "WINDOWS 3.0", true, true, 1024, 4096}, kDialogs, {}};

void Say(const std::string& text) {
  const std::string line = text + "\n";
  DosWrite(DosStandardOutput, reinterpret_cast<const uint8_t*>(line.data()),
           static_cast<uint16_t>(line.size()));
}

int Ticks = 0;

// Falls 3.5 s behind at the first tick of its 1 s timer and ends at the fourth.
BOOL CALLBACK SlowTickingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) SetTimer(dialog, 1, 1000, nullptr);
  if (message != WM_TIMER) return message == WM_INITDIALOG;
  if (++Ticks == 1) machine::CurrentHost().Wait(3500);
  if (Ticks == 4) EndDialog(dialog, 0);
  return FALSE;
}

BOOL CALLBACK EndAtOnceProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) EndDialog(dialog, 42);
  return message == WM_INITDIALOG;
}

BOOL CALLBACK EndOnCommandProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_COMMAND) EndDialog(dialog, 0);
  return message == WM_INITDIALOG;
}

int PASCAL SlowTickingMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
  DialogBox(instance, "PLAIN", nullptr, SlowTickingProc);
  return 0;
}

int PASCAL DialogResultsMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
  Say(std::to_string(DialogBox(instance, "NOSUCH", nullptr, EndAtOnceProc)));
  Say(std::to_string(DialogBox(instance, "BUTTONS", nullptr, EndAtOnceProc)));
  Say(std::to_string(DialogBox(instance, "plain", nullptr, EndAtOnceProc)));
  Say(Ctl3dAutoSubclass(instance) == FALSE ? "no 3D before Ctl3dRegister" : "3D");
  return 0;
}

int PASCAL PlainDialogMain(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
  DialogBox(instance, "PLAIN", nullptr, EndOnCommandProc);
  return 0;
}

TEST(WindowsSubset, TimersKeepTheirRhythmAndMissedTicksBecomeOne) {
  // Ticks at 1 s, then one at once when the program catches up at 4.5 s, then at 5 and 6 s:
  // not three at once, and not a new rhythm from 4.5 s.
  const sim::SimOutcome outcome =
      sim::RunProgram({}, [] { win::RunWindowsProgram(kResources, SlowTickingMain); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.elapsed_us / 1000, 6000u);
}

TEST(WindowsSubset, DialogBoxAnswersMinusOneForTemplatesItCannotMake) {
  const sim::SimOutcome outcome =
      sim::RunProgram({}, [] { win::RunWindowsProgram(kResources, DialogResultsMain); });
  EXPECT_EQ(outcome.standard_output, "-1\n-1\n42\nno 3D before Ctl3dRegister\n");
}

TEST(WindowsSubset, ADialogWithoutCtl3dIsPlainAndShownByItsOwnStyle) {
  sim::SimSetup setup;
  setup.script = {sim::SimInput::SnapshotAt(0).AtMilliseconds(10),
                  sim::SimInput::Key(0, 0x011B).AtMilliseconds(20)};
  const sim::SimOutcome outcome =
      sim::RunProgram(setup, [] { win::RunWindowsProgram(kResources, PlainDialogMain); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.elapsed_us / 1000, 20u);
  ASSERT_EQ(outcome.desktop_snapshots.size(), 1u);
  const sim::DesktopPicture& desktop = outcome.desktop_snapshots[0];
  ASSERT_EQ(desktop.windows.size(), 1u);
  EXPECT_TRUE(desktop.windows[0].visible);
  EXPECT_FALSE(desktop.windows[0].three_d);
  // The built-in font's 8 × 8 makes the 40 × 20 units 80 × 20 pixels, in a 4-pixel frame.
  const RECT frame = desktop.windows[0].frame;
  EXPECT_EQ(frame.right - frame.left, 88);
  EXPECT_EQ(frame.bottom - frame.top, 28);
  EXPECT_EQ(desktop.picture.At(frame.left, frame.top), 0x000000u) << "outline";
  EXPECT_EQ(desktop.picture.At(frame.left + 1, frame.top + 1), 0xC0C0C0u) << "frame band";
  EXPECT_EQ(desktop.picture.At(frame.left + 4, frame.top + 4), 0xFFFFFFu) << "white face";
}

}  // namespace
}  // namespace taglines::test
