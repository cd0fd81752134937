// Feeds arbitrary bytes to saylet's reading of its timeout argument as a command line, and
// checks the result against a plain reading: the first run of characters above the blank,
// read as a whole number, its low 16 bits as a signed number, 5 when it is none.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/plain_number.h"
#include "programs/saylet/saylet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string command_line(reinterpret_cast<const char*>(data), size);
  const std::string text = command_line.c_str();  // the program sees it up to a zero byte
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  size_t end = first;
  while (end < text.size() && !blank(text[end])) ++end;
  const std::string argument = text.substr(first, end - first);
  int16_t expected = 5;
  // The conversion allows leading spaces, which an argument never has.
  if (!argument.empty()) {
    if (const auto value = taglines::fuzz::PlainNumber(argument)) {
      expected = static_cast<int16_t>(static_cast<uint16_t>(*value));
    }
  }
  taglines::fuzz::Check(ReadTimeoutSeconds(command_line.c_str()) == expected);
  return 0;
}
