// linequote on the terminal host.
#include "platform/host/tty/terminal_host.h"
#include "programs/linequote/linequote.h"

int main(int argc, char** argv) {
  taglines::tty::RunOnTerminal(argc, argv, LinequoteMain);
}
