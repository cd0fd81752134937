/* The floor under any program that writes to a terminal, beside linequote's yardstick: in C
   on the C library alone, open the controlling terminal, write one constant line in bright
   white, end. It reads no collection and no clock, so it does less than linequote's job; the
   gap to it is that job's own cost and linequote's. */
#include <fcntl.h>
#include <unistd.h>

int main(void) {
  static const char line[] = "\x1b[97mKeep calm and carry a spare pencil.\x1b[39m\r\n";
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY);
  if (fd < 0) fd = STDOUT_FILENO;
  return write(fd, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}
