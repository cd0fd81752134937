// saylet on the desktop host for Windows programs (SDL on Linux, Win32 on Windows).
#ifdef _WIN32
#include "platform/host/win32/win32_windows_host.h"
#else
#include "platform/host/sdl/sdl_windows_host.h"
#endif
#include "programs/saylet/saylet.h"

namespace {

// Couples SayletMain with the Windows-program host of the platform being built for, and describes
// saylet to it. The help text differs by platform: TAGLINES_SCALE is listed only outside Windows.
// The comma that closes the settings stands after the #endif, because the literal before it
// changes with the platform; moved inside the condition, it would be missing from the Windows
// build.
constexpr taglines::ProgramInfo kSaylet{
    .name = "saylet",
    .title = "saylet",
    .usage = "[SECONDS]",
    .summary =
        "Shows one random saying from tags.dat in a small dialog that closes itself\n"
        "after SECONDS (5 by default).",
    .settings =
        "TAGLINES_DIR      the folder with tags.dat\n"
        "TAGLINES_WINVER   the Windows version the machine reports, such as 3.10\n"
        "TAGLINES_CODEPAGE the machine's code page: 437, 737, 850, 852, 855, 857, 866, 1125\n"
        "TAGLINES_WINTEXT  ansi: the text in the Windows code page beside it; oem: in the\n"
        "                  machine's own, as linequote and deskquote show it\n"
#ifndef _WIN32
        // On Windows the dialog takes the monitor's scaling, and nothing else.
        "TAGLINES_SCALE    the dialog's scale, 1 to 16; by default the desktop's own\n"
        "                  (GDK_SCALE, else Xft.dpi / 96; on Wayland the output's scale)\n"
#endif
    ,
    .data_file = "tags.dat",
};

}  // namespace

// SECONDS is neither read nor checked here; it travels on in argv.
int main(int argc, char** argv) {
#ifdef _WIN32
  taglines::win32::RunWindowsOnWin32Desktop(argc, argv, SayletMain, kSaylet);
#else
  taglines::sdl::RunWindowsOnDesktop(argc, argv, SayletMain, kSaylet);
#endif
}
