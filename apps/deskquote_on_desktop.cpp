// deskquote on the desktop host (SDL on Linux, Win32 on Windows).
#ifdef _WIN32
#include "platform/host/win32/win32_desktop_host.h"
#else
#include "platform/host/sdl/sdl_host.h"
#endif
#include "programs/deskquote/deskquote.h"

namespace {

// Ties DeskquoteMain to a desktop host chosen at compile time. The constant gives the host the
// program's name, help texts, data file and icon, and main passes it on with the untouched command
// line. The _WIN32 test in main has to agree with the one around the includes, which brings in
// just one host's header.
constexpr taglines::ProgramInfo kDeskquote{
    .name = "deskquote",
    .title = "deskquote",
    .usage = "",
    .summary =
        "Shows one random saying from tags.dat in a 640x480 16-colour applet window.\n"
        "A right click shows another; a left click, Close or Esc ends it.",
    .settings =
        "TAGLINES_DIR      the folder with tags.dat and GUI.INI\n"
        "TAGLINES_ADAPTER  the graphics adapter: vga (default), ega, cga, ..., none\n"
        "TAGLINES_MOUSE    0: no mouse driver, the keyboard moves the arrow\n"
        "TAGLINES_CODEPAGE the machine's code page: 437, 737, 850, 852, 855, 857, 866, 1125\n"
        "TAGLINES_SCALE    the window's scale, 1 to 16\n",
    .data_file = "tags.dat",
    .icon = &DeskquoteIcon,
};

}  // namespace

// With no return statement here, the exit status is 0 if the host's call returns.
int main(int argc, char** argv) {
#ifdef _WIN32
  taglines::win32::RunOnWin32Desktop(argc, argv, DeskquoteMain, kDeskquote);
#else
  taglines::sdl::RunOnDesktop(argc, argv, DeskquoteMain, kDeskquote);
#endif
}
