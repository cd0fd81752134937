// linequote on the terminal host.
#include "platform/host/tty/terminal_host.h"
#include "programs/linequote/linequote.h"

namespace {

// Hands LinequoteMain to the terminal host together with the texts that describe the program. The
// settings are one string built from adjacent literals, so a comma between them would end the
// field early.
constexpr taglines::ProgramInfo kLinequote{
    .name = "linequote",
    .title = "",
    .usage = "[--print]",
    .summary =
        "Prints one random saying from tags.dat in bright white on black at the terminal's "
        "cursor;\n"
        "with --print, as plain text on standard output, for a pipe: linequote --print | cowsay",
    .settings =
        "TAGLINES_DIR      the folder with tags.dat\n"
        "TAGLINES_CODEPAGE the machine's code page: 437, 737, 850, 852, 855, 857, 866, 1125\n"
        "NO_COLOR          when set and not empty, no colour codes\n"
        "TERM              dumb: no escape sequences at all\n"
        "LC_ALL, LANG      the locale, whose character set the saying is written in\n",
    .data_file = "tags.dat",
};

}  // namespace

int main(int argc, char** argv) {
  // The arguments go through as they came; main itself does not look for --print.
  taglines::tty::RunOnTerminal(argc, argv, LinequoteMain, kLinequote);
}
