// The graphics demonstration on the desktop host (SDL on Linux, Win32 on Windows).
#ifdef _WIN32
#include "platform/host/win32/win32_desktop_host.h"
#else
#include "platform/host/sdl/sdl_host.h"
#endif
#include "programs/demo/graphics_demo.h"

namespace {

constexpr taglines::ProgramInfo kGraphicsDemo{
    .name = "graphics_demo",
    .title = "graphics demonstration",
    .usage = "",
    .summary =
        "Draws one screen through the emulated VGA's graphics library;\n"
        "a key or a click ends it.",
    .settings =
        "TAGLINES_ADAPTER  the graphics adapter: vga (default), ega, cga, ..., none\n"
        "TAGLINES_MOUSE    0: no mouse driver\n"
        "TAGLINES_CODEPAGE the machine's code page: 437, 737, 850, 852, 855, 857, 866, 1125\n"
        "TAGLINES_SCALE    the window's scale, 1 to 16\n",
    .data_file = "tags.dat",  // it reads none, but runs where its siblings do
    .reads_collection = false,
};

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  taglines::win32::RunOnWin32Desktop(argc, argv, GraphicsDemoMain, kGraphicsDemo);
#else
  taglines::sdl::RunOnDesktop(argc, argv, GraphicsDemoMain, kGraphicsDemo);
#endif
}
