// BIOS keyboard services of the emulated PC (interrupt 16h) and the Ctrl-Break flag that the
// keyboard interrupt raises.
#pragma once

#include <cstdint>

// True when a key waits in the keyboard buffer (function 01h).
bool BiosKeyAvailable();

// Takes the next key from the buffer (function 00h): scan code in the high byte, character
// code in the low byte; 0 when the buffer is empty.
uint16_t BiosReadKey();

// True once for each Ctrl-Break the user pressed since the last call.
bool BiosTakeCtrlBreak();
