// The run-time error report, written to standard output through DOS.
#include "platform/runtime/run_time_error.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"

void FormatRunTimeError(uint8_t code, CodeLocation where, char* text) {
  std::snprintf(text, 32, "Runtime error %03u at %04X:%04X.", unsigned{code},
                unsigned{where.segment}, unsigned{where.offset});
}

void RunTimeError(uint8_t code, CodeLocation where) {
  char line[34];
  FormatRunTimeError(code, where, line);
  std::strcat(line, "\r\n");
  DosWrite(DosStandardOutput, reinterpret_cast<const uint8_t*>(line),
           static_cast<uint16_t>(std::strlen(line)));
  DosTerminate(code);
}
