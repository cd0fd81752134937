/* The yardstick for linequote's start-up, the least a program does for the same job: in C on
   the C library alone (no C++ run-time to load), read "tags.dat" from the current folder,
   take the local time of day, pick one of its lines by it and write that line in bright white
   to the controlling terminal. No checks of the collection's format, no search for its
   folder, no PC: what any program showing a saying from that file pays. */
#include <fcntl.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(void) {
  static char collection[64 * 1024];
  const int in = open("tags.dat", O_RDONLY);
  if (in < 0) return 1;
  const ssize_t size = read(in, collection, sizeof collection);
  close(in);
  if (size <= 0) return 1;

  size_t lines = 0;
  for (ssize_t i = 0; i < size; ++i) lines += collection[i] == '\n';
  const time_t now = time(NULL);
  struct tm local;
  if (localtime_r(&now, &local) == NULL || lines == 0) return 1;
  size_t pick = (size_t)(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) % lines;

  const char* start = collection;
  const char* const end = collection + size;
  while (pick-- > 0) start = (const char*)memchr(start, '\n', (size_t)(end - start)) + 1;
  const char* stop = memchr(start, '\r', (size_t)(end - start));
  size_t length = stop != NULL ? (size_t)(stop - start) : 0;
  if (length > 80) length = 80;

  char line[5 + 80 + 7] = "\x1b[97m";
  memcpy(line + 5, start, length);
  memcpy(line + 5 + length, "\x1b[39m\r\n", 7);
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY);
  if (fd < 0) fd = STDOUT_FILENO;
  return write(fd, line, length + 12) == (ssize_t)(length + 12) ? 0 : 1;
}
