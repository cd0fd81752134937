// deskquote on the desktop host.
#include "deskquote/deskquote.h"
#include "platform/host/sdl/sdl_host.h"

int main(int argc, char** argv) {
  return taglines::sdl::RunOnDesktop(argc, argv, DeskquoteMain);
}
