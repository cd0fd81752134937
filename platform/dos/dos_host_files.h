// How DOS opens the host's files, which only the host knows: the C library's own flags for a
// file the program reads (whether a child process inherits it, whether a terminal may become
// the controlling one, whether text is translated), and whether the process may write the
// file behind a descriptor. The machine adds nothing to read-only opening until a host says.
// Only hosts use this; programs never see it.
#pragma once

namespace machine {

struct DosHostFiles {
  // Or-ed into O_RDONLY for every file DOS opens.
  int open_flags = 0;
  // Whether this process may write the open file `fd` (someone has write permission: the
  // machine checks that first); nullptr: anyone may who has permission.
  bool (*may_write)(int fd) = nullptr;
};

// From now on DOS opens the host's files as `files` says; files open already stay as they are.
void SetDosHostFiles(DosHostFiles files);

}  // namespace machine
