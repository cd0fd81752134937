// The graphics demonstration on the desktop host.
#include "platform/host/sdl/sdl_host.h"
#include "programs/demo/graphics_demo.h"

int main(int argc, char** argv) {
  taglines::sdl::RunOnDesktop(argc, argv, GraphicsDemoMain);
}
