// The language run-time's heap for Windows programs: blocks taken from the global heap, and
// run-time error 203 when there is no room.
#pragma once

#include <cstdint>

#include "platform/runtime/run_time_error.h"

// A block of `bytes`; when the heap has no room, the program ends with run-time error 203
// reported at `caller`.
void* GetMem(uint16_t bytes, CodeLocation caller);

// Gives back `block`, which GetMem returned.
void FreeMem(void* block);
