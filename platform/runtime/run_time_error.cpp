// The run-time error report, written to standard output through DOS.
#include "platform/runtime/run_time_error.h"

#include <cstdio>

#include "platform/dos/dos.h"

std::string RunTimeErrorText(uint8_t code, CodeLocation where) {
  // The line takes 31 characters, as in "Runtime error 201 at 0012:00AB.", plus the closing zero,
  // so 40 bytes are enough.
  char text[40];
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.", unsigned{code},
                unsigned{where.segment}, unsigned{where.offset});
  return text;
}

namespace {

// Null means standard output. The setting is shared by the whole program and lasts until it is
// replaced.
void (*Reporter)(const std::string& line) = nullptr;

}  // namespace

void SetRunTimeErrorReporter(void (*report)(const std::string& line)) {
  Reporter = report;
}

void RunTimeError(uint8_t code, CodeLocation where) {
  // The reporter gets the bare line, without CR LF. This branch relies on `DosTerminate` not
  // coming back; otherwise the line would be written a second time below.
  if (Reporter != nullptr) {
    Reporter(RunTimeErrorText(code, where));
    DosTerminate(code);
  }
  const std::string line = RunTimeErrorText(code, where) + "\r\n";
  DosWrite(DosStandardOutput, reinterpret_cast<const uint8_t*>(line.data()),
           static_cast<uint16_t>(line.size()));
  DosTerminate(code);
}
