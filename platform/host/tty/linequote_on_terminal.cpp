// linequote on the terminal host.
#include "linequote/linequote.h"
#include "platform/host/tty/terminal_host.h"

int main(int argc, char** argv) {
  return taglines::tty::RunOnTerminal(argc, argv, LinequoteMain);
}
