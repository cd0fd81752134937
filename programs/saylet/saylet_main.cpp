// Binds saylet's WinMain to its compiled resources.
#include "platform/windows/windows_program.h"
#include "programs/saylet/saylet.h"
#include "programs/saylet/saylet_resources.h"

void SayletMain() {
  win::RunWindowsProgram(SayletResources, WinMain);
}
