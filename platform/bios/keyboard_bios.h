// BIOS keyboard services of the emulated PC (interrupt 16h) and the Ctrl-Break flag that the
// keyboard interrupt raises.
#pragma once

#include <cstdint>

// True when a key waits to be read (function 01h).
bool BiosKeyAvailable();

// Reads one key (function 00h): the character code of an ordinary key; for an extended key 0,
// and the next read gives its scan code. 0 when no key waits.
uint8_t BiosReadKey();

// True once for each Ctrl-Break the user pressed since the last call.
bool BiosTakeCtrlBreak();
