// The web host's module has no file system: DOS serves the page's collection from memory
// (web_machine.cpp), and every other file the program asks for is not there. Left to itself,
// emscripten answers these calls of the C library, without a file system, with success and
// nothing behind it; here each fails as it would for a name that does not exist.
mergeInto(LibraryManager.library, {
  __syscall_open: function (path, flags, varargs) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_chdir: function (path) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_fstatat64: function (dirfd, path, buf, flags) {
    return -{{{ cDefine('ENOENT') }}};
  },
  __syscall_fstat64: function (fd, buf) {
    return -{{{ cDefine('EBADF') }}};
  },
  __syscall_getdents64: function (fd, dirp, count) {
    return -{{{ cDefine('EBADF') }}};
  },
  // The calls on a descriptor answer with the error itself (WASI's convention). Standard
  // output and error are written by emscripten's own fd_write, to the page's print functions.
  fd_read: function (fd) {
    return {{{ cDefine('EBADF') }}};
  },
  fd_seek: function (fd) {
    return {{{ cDefine('EBADF') }}};
  },
  fd_close: function (fd) {
    return {{{ cDefine('EBADF') }}};
  },
});
