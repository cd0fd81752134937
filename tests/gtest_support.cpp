// CI services set CI=true in every job's environment; a developer's shell does not.
#include "tests/gtest_support.h"

#include <cstdlib>
#include <string_view>

namespace taglines::test {

bool RunningUnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

std::string NotInstalledMessage(const std::string& what) {
  std::string message = what + " is not installed";
  if (RunningUnderCi()) message += ": under CI (CI=true) a test may not skip for that";
  return message;
}

}  // namespace taglines::test
