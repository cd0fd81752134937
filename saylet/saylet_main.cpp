// Binds saylet's WinMain to its compiled resources.
#include "platform/windows/windows_program.h"
#include "saylet/saylet.h"
#include "saylet/saylet_resources.h"

void SayletMain() {
  win::RunWindowsProgram(SayletResources, WinMain);
}
