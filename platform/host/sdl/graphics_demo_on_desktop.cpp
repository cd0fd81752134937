// The graphics demonstration on the desktop host.
#include "demo/graphics_demo.h"
#include "platform/host/sdl/sdl_host.h"

int main(int argc, char** argv) {
  return taglines::sdl::RunOnDesktop(argc, argv, GraphicsDemoMain);
}
