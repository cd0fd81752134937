// saylet on the desktop host for Windows programs.
#include "platform/host/sdl/sdl_windows_host.h"
#include "programs/saylet/saylet.h"

int main(int argc, char** argv) {
  taglines::sdl::RunWindowsOnDesktop(argc, argv, SayletMain);
}
