// iconv in the browser, where tagtool asks it for nothing: its conversions come from tables
// (transliterate_tables.cpp), and the only other caller, the terminal host's glyphs for a
// locale that is not UTF-8 (platform/host/tty), never runs there, as emscripten's locale is
// UTF-8. The C library's iconv would bring its tables of every character set it knows (the
// East Asian ones above all, most of the page's download), so this one knows none: opening a
// converter fails with EINVAL, which the terminal host takes as a character set it cannot
// reach.
#include <iconv.h>

#include <cerrno>

iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

// No converter is ever open, so these have none to work on.
size_t iconv(iconv_t, char**, size_t*, char**, size_t*) {
  errno = EBADF;
  return static_cast<size_t>(-1);
}

int iconv_close(iconv_t) {
  errno = EBADF;
  return -1;
}
