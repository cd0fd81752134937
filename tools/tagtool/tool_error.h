// How tagtool fails: one line on standard error naming the file and what is wrong, and an exit
// status that tells a usage or file error (2) from a collection with findings (1).
#pragma once

#include <stdexcept>
#include <string>

namespace taglines::tagtool {

inline constexpr int kExitFindings = 1;
inline constexpr int kExitError = 2;

// A usage or file error; its message is the whole line, without "tagtool: " in front.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace taglines::tagtool
