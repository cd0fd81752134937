// What the loader and the run-time do around a Windows program's WinMain.
#include "platform/windows/windows_program.h"

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/runtime/run_time_error.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window_state.h"

namespace win {
namespace {

// No window owns the box, and the null caption makes MessageBox title it "Error".
void ShowRunTimeErrorBox(const std::string& line) {
  MessageBox(nullptr, line.c_str(), nullptr, MB_ICONSTOP | MB_SYSTEMMODAL);
}

}  // namespace

void RunWindowsProgram(const ModuleResources& resources, WinMainProcedure win_main) {
  WindowsState& state = Windows();
  // Only the address is kept, so the resources must outlive the running program.
  state.resources = &resources;
  ListenToMachineInput();
  // Windows' mouse driver covers the whole desktop.
  const DesktopSize size = DesktopSizeNow();
  machine::Mouse& mouse = machine::TheMachine().mouse;
  mouse.min_x = 0;
  mouse.min_y = 0;
  // The limits are inclusive: a desktop 640 wide gives 639.
  mouse.max_x = static_cast<int16_t>(size.width - 1);
  mouse.max_y = static_cast<int16_t>(size.height - 1);
  machine::MoveMouse(mouse.x, mouse.y);
  // Installed before WinMain runs, so that errors inside it already report through the box.
  SetRunTimeErrorReporter(ShowRunTimeErrorBox);

  const std::string& tail = machine::TheMachine().command_tail;
  const size_t first = tail.find_first_not_of(" \t");
  // A writable copy, since WinMain takes a plain char pointer. An empty or all-blank tail starts
  // at its own end, leaving just the terminator.
  std::vector<char> command_line(
      tail.begin() + static_cast<std::ptrdiff_t>(first == std::string::npos ? tail.size() : first),
      tail.end());
  command_line.push_back('\0');
  const int result = win_main(&state.instance, nullptr, command_line.data(), SW_SHOWNORMAL);
  // The cast keeps the low eight bits of the result: 256 ends as 0, -1 as 255.
  DosTerminate(static_cast<uint8_t>(result));
}

}  // namespace win
