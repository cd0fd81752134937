/* The yardstick for linequote's start-up: the least a program can do for the same result, in
   C on the C library alone (no C++ run-time to load): open the controlling terminal, write
   one line in bright white, end. */
#include <fcntl.h>
#include <unistd.h>

int main(void) {
  static const char line[] = "\x1b[97mKeep calm and carry a spare pencil.\x1b[39m\r\n";
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY);
  if (fd < 0) fd = STDOUT_FILENO;
  return write(fd, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}
