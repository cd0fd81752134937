// The Win32 host for the Windows subset, under the bookkeeping all desktop hosts share
// (platform/host/desktop/subset_desktop.h). Each top-level window is a popup window without a
// caption (the subset draws its own), topmost when the subset says so, at the place the
// subset chose on the work area of the monitor that holds the pointer. The pictures are drawn
// at the whole step of the monitor's density (dots per inch over 96, again when WM_DPICHANGED
// says it changed); the programs are per-monitor DPI aware, so these are the monitor's real
// pixels. The subset's timers are kept by Windows' own wait: MsgWaitForMultipleObjectsEx for
// the time to the subset's next timer, woken by input or a console event's close request. (A
// thread timer set and killed for each wait cost three times the wake-ups under Wine, each a
// round trip to its server.) The Win32 calls are in win32_popups, apart from the subset's
// windows.h.
#include "platform/host/win32/win32_windows_host.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/desktop/subset_desktop.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/win32/gdi_font.h"
#include "platform/host/win32/win32_popups.h"
#include "platform/host/win32/win32_signals.h"
#include "platform/machine/machine.h"
#include "platform/windows/ansi_code_page.h"
#include "platform/windows/display.h"

namespace taglines::win32 {
namespace {

using desktop::RealPoint;
using desktop::RealRect;
using desktop::ShownWindow;

constexpr uint8_t kSessionEndedExitCode = 1;

PopupArea AreaOf(const RealRect& place) {
  return {place.x, place.y, place.width, place.height};
}

// The subset's glyphs, each character of its text as GDI draws it.
class GdiRenderer final : public win::RasterFont::Renderer {
 public:
  explicit GdiRenderer(std::unique_ptr<GdiFont> font) : font_(std::move(font)) {}
  win::RasterFont::Glyph Render(uint8_t code) override {
    if (code == 0) return {};  // the string's end draws nothing
    GdiGlyph drawn = font_->Render(win::TextCharacter(code));
    return {drawn.advance, std::move(drawn.coverage)};
  }

 private:
  std::unique_ptr<GdiFont> font_;
};

class Win32WindowsHost final : public desktop::SubsetDesktop, public PopupEvents {
 public:
  using SubsetDesktop::SubsetDesktop;

  // win::Display

  win::RasterFont MatchFont(std::string_view face, int16_t points) override {
    std::unique_ptr<GdiFont> font = GdiFont::Open(face, points);
    // Text that silently fails to show would leave an empty dialog on the screen.
    if (!font) {
      Fail("no font to be had for \"" + std::string(face) + "\" at " + std::to_string(points) +
           " points (GDI made none)");
    }
    win::RasterFont raster;
    raster.height = font->height();
    raster.renderer = std::make_shared<GdiRenderer>(std::move(font));
    return raster;
  }

  void ShowMessageBox(std::string_view text, std::string_view caption, uint16_t style) override {
    const std::string message = win::TextAsUtf8(text);
    const std::string title = win::TextAsUtf8(caption);
    // The user still learns what the program had to say.
    if (!ShowSystemMessageBox(message, title, style)) ReportProblem(title, message);
  }

  // PopupEvents

  void PointerAt(uintptr_t handle, int x, int y) override {
    SubsetDesktop::PointerAt(handle, x, y);
  }
  void ButtonAt(uintptr_t handle, int x, int y, uint16_t bit, bool down) override {
    SubsetDesktop::ButtonAt(handle, x, y, bit, down);
  }
  void CloseAsked(uintptr_t handle) override { SubsetDesktop::CloseAsked(handle); }
  void Exposed(uintptr_t handle) override { SubsetDesktop::Exposed(handle); }
  void StepChanged(int step) override { SubsetDesktop::StepChanged(step); }

 private:
  // desktop::SubsetDesktop

  FoundDesktop FindDesktop() override {
    FoundDesktop found;
    const PopupArea work = WorkAreaOfPointer(found.step);
    found.bounds = {work.x, work.y, work.width, work.height};
    return found;
  }

  uintptr_t MakeWindow(const win::TopLevelView& view, const RealRect& place) override {
    const uintptr_t window = MakePopup(win::TextAsUtf8(view.title), AreaOf(place), view.topmost);
    if (window == 0) Fail("cannot open a window: " + LastWindowsError());
    return window;
  }
  void Retitle(ShownWindow& shown, const std::string& title) override {
    RetitlePopup(shown.handle, win::TextAsUtf8(title));
  }
  void SetTopmost(ShownWindow& shown, bool topmost) override {
    SetPopupTopmost(shown.handle, topmost);
  }
  void Place(ShownWindow& shown, const RealRect& place, bool moved, bool resized) override {
    PlacePopup(shown.handle, AreaOf(place), moved, resized);
  }
  // The window shows the program's own icon resource, which is the subset's first icon.
  void SetIcon(ShownWindow&, const win::IconImage&) override {}
  void ShowWindow(ShownWindow& shown, const RealRect& place) override {
    const PopupArea where = ShowPopup(shown.handle, AreaOf(place), shown.topmost);
    shown.placed = {where.x, where.y};
  }
  void HideWindow(ShownWindow& shown) override { HidePopup(shown.handle); }
  void DrawWindow(const ShownWindow& shown) override {
    const win::Picture& picture = shown.picture;
    DrawPopup(shown.handle, picture.pixels.data(), picture.width, picture.height, scale());
  }
  void DropWindow(ShownWindow& shown) override { DestroyPopup(shown.handle); }
  void WarpPointerTo(RealPoint point) override { MovePointerTo(point.x, point.y); }
  bool WaitOnce(uint64_t milliseconds) override {
    const bool any = WaitForPopupEvent(milliseconds);
    EndIfSessionEnds();
    return any;
  }
  bool HandleWaitingEvents() override {
    const bool any = HandlePopupEvents();
    EndIfSessionEnds();
    return any;
  }
  bool SignalRequestsClose() override { return TakeSignalCloseRequest(); }
  bool LostWindowReported() override { return TakePopupLost(); }
  void RouteSignalsAsCloseRequests() override { win32::RouteSignalsAsCloseRequests(); }

  // The end of the user's session is the display going away, as on X.
  void EndIfSessionEnds() {
    if (!TakeSessionEnding()) return;
    ReportProblem(program_name(), "the Windows session is ending");
    Exit(kSessionEndedExitCode);
  }
};

}  // namespace

void RunWindowsOnWin32Desktop(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info);
  StartSignalThread();
  static Win32WindowsHost host(machine::TheMachine().text, ProgramName(argc, argv));
  machine::TheMachine().host = &host;
  if (!StartPopups(std::string(info.name), &host))
    host.Fail("cannot open a window: " + LastWindowsError());
  win::InstallDisplay(&host);
  program();
  host.Exit(0);
}

}  // namespace taglines::win32
