// saylet: one random quotation from "tags.dat" in a small centred dialog that stays above
// other windows and closes itself after a number of seconds.
#pragma once

#include <cstdint>

// Runs the program as Windows starts it; ends the process with its exit code.
[[noreturn]] void SayletMain();

// The timeout in seconds that the command line `command_line` asks for: its first argument
// (a run of characters above the blank) read as a whole number, the low 16 bits taken as a
// signed number; 5 when there is no first argument or it is no such number.
int16_t ReadTimeoutSeconds(const char* command_line);
