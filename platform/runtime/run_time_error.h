// The language run-time's fatal error report: one line on standard output, then the program
// ends with the error code as its exit code.
#pragma once

#include <cstdint>
#include <string>

// Where in the program a run-time error happened, shown as segment:offset.
struct CodeLocation {
  uint16_t segment;
  uint16_t offset;
};

// Run-time error code for a value outside its declared range.
inline constexpr uint8_t RangeCheckError = 201;
// Run-time error code for a heap that has no room for a block.
inline constexpr uint8_t HeapOverflowError = 203;

// Writes "Runtime error NNN at SSSS:OOOO." and CR LF to standard output (or hands the line to
// the installed reporter) and ends the program with exit code `code`.
[[noreturn]] void RunTimeError(uint8_t code, CodeLocation where);

// The report line of `code` at `where`, without its line end.
std::string RunTimeErrorText(uint8_t code, CodeLocation where);

// Makes run-time errors show their line through `report` (a Windows program's message box)
// rather than on standard output; nullptr goes back to standard output.
void SetRunTimeErrorReporter(void (*report)(const std::string& line));
