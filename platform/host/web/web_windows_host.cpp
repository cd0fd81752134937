// The web host for Windows programs. The subset draws each top-level window into a picture of
// its own; this host puts each picture on a canvas of its own on the page's desktop, a layer
// of the subset's desktop size centred on the page, at the window's place there, so that a
// dialog the program centres on its desktop shows centred on the page. Dialogs are drawn in
// the subset's built-in font, as on the sim host, so the pictures are the sim host's. The
// subset's timers run off WaitForInput, which gives the browser its turn for as long as asked
// and ends as soon as input comes. Windows are shown when the program first waits for input,
// with their finished pictures; what their controls say is given to the page's live region.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/host/web/web_host.h"
#include "platform/host/web/web_input.h"
#include "platform/host/web/web_machine.h"
#include "platform/host/web/web_page.h"
#include "platform/machine/machine.h"
#include "platform/windows/ansi_code_page.h"
#include "platform/windows/builtin_font.h"
#include "platform/windows/display.h"
#include "platform/windows/inspect.h"

namespace taglines::web {
namespace {

// The subset's desktop, as the sim host's is: a VGA screen.
constexpr win::DesktopSize kDesktop{640, 480};

class WebWindowsHost final : public WebTextHost, public win::Display {
 public:
  // machine::Host

  [[noreturn]] void Exit(uint8_t exit_code) override {
    text_.Show(machine::TheMachine().text);
    std::exit(exit_code);
  }

  void PollInput() override { TakeInput(); }

  void Wait(uint32_t milliseconds) override {
    StartWaitingForInput();
    const uint64_t end = Milliseconds() + milliseconds;
    for (uint64_t now = Milliseconds(); now < end; now = Milliseconds()) {
      WaitForWakeUp(static_cast<int>(end - now));
      TakeInput();
    }
  }

  void WaitForInput(uint32_t timeout_ms) override {
    StartWaitingForInput();
    if (TakeInput()) return;
    WaitForWakeUp(static_cast<int>(timeout_ms) + 1);
    TakeInput();
  }

  // win::Display

  win::DesktopSize Size() override { return kDesktop; }
  win::RasterFont MatchFont(std::string_view, int16_t) override { return win::BuiltInRasterFont(); }

  void TopLevelChanged(const win::TopLevelView& view) override {
    ShownWindow& shown = windows_[view.id];
    shown.frame = view.frame;
    shown.visible = view.visible;
    if (view.picture != nullptr) shown.rgba = Rgba(*view.picture);
    if (waiting_for_input_) Present(view.id, shown);
  }

  void TopLevelDestroyed(uintptr_t id) override {
    if (windows_.erase(id) > 0) RemoveWindow(id);
    SayControlText();
  }

  // The page cannot move the browser's pointer; the machine's goes where the program says.
  void MovePointer(int16_t x, int16_t y) override { machine::MoveMouse(x, y); }

  void ShowMessageBox(std::string_view text, std::string_view caption, uint16_t) override {
    web::ShowMessageBox(win::TextAsUtf8(text), win::TextAsUtf8(caption));
  }

 private:
  struct ShownWindow {
    RECT frame{};
    bool visible = false;
    std::vector<uint8_t> rgba;
  };

  static std::vector<uint8_t> Rgba(const win::Picture& picture) {
    std::vector<uint8_t> rgba(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
      const uint32_t pixel = picture.pixels[i];
      rgba[i * 4] = static_cast<uint8_t>(pixel >> 16);
      rgba[i * 4 + 1] = static_cast<uint8_t>(pixel >> 8);
      rgba[i * 4 + 2] = static_cast<uint8_t>(pixel);
      rgba[i * 4 + 3] = 0xFF;
    }
    return rgba;
  }

  void Present(uintptr_t id, const ShownWindow& shown) {
    const int width = shown.frame.right - shown.frame.left;
    const int height = shown.frame.bottom - shown.frame.top;
    if (shown.rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
    PresentWindow(id, shown.frame.left, shown.frame.top, width, height, shown.rgba.data(),
                  shown.visible);
    SayControlText();
  }

  // The first wait for input: the windows the program made visible are shown now.
  void StartWaitingForInput() {
    if (waiting_for_input_) return;
    waiting_for_input_ = true;
    for (const auto& [id, shown] : windows_) Present(id, shown);
  }

  // What the visible windows' controls say, for the live region.
  void SayControlText() {
    std::string words;
    for (const win::WindowSummary& window : win::DescribeTopLevelWindows()) {
      if (!window.visible) continue;
      for (const win::ControlSummary& control : window.controls) {
        if (control.text.empty()) continue;
        if (!words.empty()) words += ' ';
        words += win::TextAsUtf8(control.text);
      }
    }
    if (words == said_) return;
    said_ = words;
    SayWords(said_);
  }

  std::map<uintptr_t, ShownWindow> windows_;
  bool waiting_for_input_ = false;
  std::string said_;
};

}  // namespace

void RunWindowsOnPage(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareWebMachine(argc, argv, info);
  static WebWindowsHost host;
  machine::TheMachine().host = &host;
  win::InstallDisplay(&host);
  ListenForInput(kDesktopElement, kDesktop.width, kDesktop.height);
  program();
  host.Exit(0);
}

}  // namespace taglines::web
