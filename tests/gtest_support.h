// GoogleTest helpers shared by the test binaries: names for parameterised cases, and the skip
// of a test whose outside tools are missing, which under CI is a failure instead.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace taglines::test {

// Whether the tests run under CI (the environment variable CI is "true").
bool RunningUnderCi();

// The message a test gives when `what` is missing; under CI it also says why that fails.
std::string NotInstalledMessage(const std::string& what);

// Names each case of an INSTANTIATE_TEST_SUITE_P by its `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace taglines::test

// Skips the current test when `installed` is false, saying that `what` is not installed.
// Under CI the test fails instead, so that a package missing from the machine cannot pass
// unseen. Like GTEST_SKIP it returns from the function it is in (a test body or SetUp).
#define SKIP_UNLESS_INSTALLED(installed, what)                     \
  switch (0)                                                       \
  case 0:                                                          \
  default:                                                         \
    if (installed) {                                               \
    } else if (::taglines::test::RunningUnderCi())                 \
      GTEST_FAIL() << ::taglines::test::NotInstalledMessage(what); \
    else                                                           \
      GTEST_SKIP() << ::taglines::test::NotInstalledMessage(what)
