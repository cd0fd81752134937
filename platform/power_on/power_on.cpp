// Power-on state of the machine and its services.
#include "platform/power_on/power_on.h"

#include "platform/dos/dos_fault.h"
#include "platform/graphics/graphics_reset.h"
#include "platform/machine/machine.h"
#include "platform/runtime/run_time_error.h"
#include "platform/windows/windows_reset.h"

namespace machine {

// Must run before the program sets anything of its own: settings, command tail, input listener and
// error reporter are all dropped here.
void PowerOn() {
  Machine& pc = TheMachine();
  pc.settings = {};
  pc.text = {};
  pc.vga = {};
  // Has to follow the reset of `pc.vga`, which leaves palette and DAC all zero and would wipe
  // these default colours.
  ResetVgaColours(pc.vga);
  pc.keyboard.buffer.clear();
  pc.keyboard.pending_scan_code.reset();
  pc.keyboard.ctrl_break_pending = false;
  pc.mouse = {};
  pc.command_tail.clear();
  pc.input_listener = nullptr;
  graphics::ResetGraphicsLibrary();
  CloseAllDosFiles();
  SetDosReadFault({});
  SetRunTimeErrorReporter(nullptr);
  win::ResetWindows();
}

}  // namespace machine
