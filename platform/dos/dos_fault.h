// Test access to the DOS file layer: a read failure on demand, and a clean slate between runs.
// Only hosts use this; programs never see it.
#pragma once

#include <cstdint>

namespace machine {

// From the next read on, `reads_before_failure` reads succeed and every later one fails with
// `error`. An `error` of 0 turns the fault off.
struct DosReadFault {
  uint16_t error = 0;
  unsigned reads_before_failure = 0;
};
void SetDosReadFault(DosReadFault fault);

// Closes every file the program left open.
void CloseAllDosFiles();

}  // namespace machine
