// The Win32 host for DOS graphics programs: a window's messages and MsgWaitForMultipleObjects
// under the pacing all desktop hosts share (platform/host/desktop/dos_desktop.h). The wait
// sleeps for the time the pacing asks, and wakes for a message or a console event's close
// request.
//
// The window's close button, and a window destroyed behind the program's back, are close
// requests; the end of the user's session is the display going away, as on X: the program
// ends with exit code 1 before Windows ends the process itself.
#include "platform/host/win32/win32_desktop_host.h"

#include <windows.h>
#include <windowsx.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/host/desktop/dos_desktop.h"
#include "platform/host/live/live_machine.h"
#include "platform/host/live/live_signals.h"
#include "platform/host/win32/win32_input.h"
#include "platform/host/win32/win32_keymap.h"
#include "platform/host/win32/win32_messages.h"
#include "platform/host/win32/win32_screen.h"
#include "platform/host/win32/win32_signals.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc_keyboard.h"

namespace taglines::win32 {
namespace {

constexpr uint8_t kSessionEndedExitCode = 1;
constexpr uint32_t kAltHeld = 1u << 29;  // of a key message's lparam

class Win32DesktopHost final : public desktop::DosDesktop {
 public:
  Win32DesktopHost(machine::TextScreen& screen, std::string program_name, const ProgramInfo& info)
      : DosDesktop(screen),
        program_name_(std::move(program_name)),
        window_class_(info.name),
        window_title_(info.title) {}

  [[noreturn]] void Exit(uint8_t exit_code) override {
    FinishText();
    std::exit(exit_code);
  }

  bool OpenGraphicsScreen() override {
    if (screen_.is_open()) return true;
    if (!screen_.Open(machine::TheMachine().settings.window_scale, window_class_, window_title_,
                      Procedure, waiting_for_input())) {
      ReportProblem(program_name_,
                    "cannot open a window: Windows error " + std::to_string(GetLastError()));
      return false;
    }
    ScreenOpened();
    return true;
  }
  void CloseGraphicsScreen() override { screen_.Close(); }

  void MouseMoved(int16_t x, int16_t y) override {
    POINT pointer{};
    if (!screen_.is_open() || !GetCursorPos(&pointer) ||
        WindowFromPoint(pointer) != screen_.window()) {
      return;
    }
    int window_x, window_y;
    screen_.ToWindow(x, y, window_x, window_y);
    POINT place{window_x, window_y};
    ClientToScreen(screen_.window(), &place);
    SetCursorPos(place.x, place.y);
  }

  static Win32DesktopHost* instance;

 private:
  // desktop::DosDesktop

  bool ScreenIsOpen() const override { return screen_.is_open(); }
  void ShowScreen() override { screen_.Show(); }
  void PresentScreen(const machine::Vga& vga, const machine::Mouse& mouse) override {
    screen_.Present(vga, mouse);
  }
  bool HandleWaitingEvents() override { return DispatchWaitingMessages(); }
  bool WaitForEvent(uint32_t milliseconds) override {
    return WaitForMessageOrCloseRequest(milliseconds == kForever ? kWaitWithoutEnd : milliseconds);
  }
  bool TakeCloseRequest() override { return TakeSignalCloseRequest(); }
  void RouteSignalsAsCloseRequests() override { win32::RouteSignalsAsCloseRequests(); }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (instance == nullptr || instance->screen_.window() != window) {
      return DefWindowProcW(window, message, wparam, lparam);
    }
    return instance->Handle(message, wparam, lparam);
  }

  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND window = screen_.window();
    switch (message) {
      case WM_PAINT:
        screen_.Paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // the picture covers it, or FillBorder does
      case WM_SIZE:
        screen_.Resized();
        ScreenInvalidated();
        return 0;
      case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT) {
          SetCursor(nullptr);  // the programs draw their own pointer
          return TRUE;
        }
        break;
      case WM_CLOSE:
        CloseRequested();
        return 0;
      case WM_DESTROY:
        CloseRequested();  // by nobody of this program's
        return 0;
      case WM_QUERYENDSESSION:
        return TRUE;
      case WM_ENDSESSION:
        if (wparam) {
          ReportProblem(program_name_, "the Windows session is ending");
          Exit(kSessionEndedExitCode);
        }
        return 0;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        const auto bits = static_cast<uint32_t>(lparam);
        // Alt+Enter is the host's own, before the program could see it as Enter; Alt+F4 is
        // the window's close, as Windows makes it.
        if (wparam == VK_RETURN && (bits & kAltHeld) != 0) {
          screen_.ToggleFullScreen();
          ScreenInvalidated();
          return 0;
        }
        if (wparam == VK_F4 && (bits & kAltHeld) != 0) break;
        if (const auto press =
                PcKeyPressFromMessage(bits, static_cast<uint32_t>(wparam), KeyStatesNow())) {
          machine::PressKey(machine::BiosKeyWord(*press));
        }
        return 0;  // F10 and Alt alone open no menu: there is none
      }
      case WM_SYSKEYUP:
        return 0;
      case WM_MOUSEMOVE: {
        int x, y;
        screen_.ToScreen(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), x, y);
        machine::MoveMouse(x, y);
        return 0;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        SetCapture(window);  // the release comes here wherever the pointer is by then
        ButtonPressed(ButtonBit(message));
        return 0;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        ButtonReleased(ButtonBit(message));
        if ((wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ReleaseCapture();
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  std::string program_name_;  // as it was started, for messages
  std::string window_class_;
  std::string window_title_;
  Win32Screen screen_;
};

Win32DesktopHost* Win32DesktopHost::instance = nullptr;

}  // namespace

void RunOnWin32Desktop(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareLiveMachine(argc, argv, info);
  StartSignalThread();
  static Win32DesktopHost host(machine::TheMachine().text, ProgramName(argc, argv), info);
  Win32DesktopHost::instance = &host;
  machine::TheMachine().host = &host;
  program();
  host.Exit(0);
}

}  // namespace taglines::win32
