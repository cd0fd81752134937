// deskquote on the desktop host.
#include "platform/host/sdl/sdl_host.h"
#include "programs/deskquote/deskquote.h"

int main(int argc, char** argv) {
  taglines::sdl::RunOnDesktop(argc, argv, DeskquoteMain);
}
