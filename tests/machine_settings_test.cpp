// The machine's settings as the environment gives them: the Windows version's text, read
// strictly, so that a value the user mistyped is reported rather than half taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/machine/machine.h"

namespace taglines {
namespace {

TEST(MachineSettings, TheWindowsVersionIsTwoWholeNumbersBelow256) {
  struct Case {
    std::string_view text;
    std::optional<uint16_t> word;
  };
  const Case cases[] = {
      {"3.10", 0x0A03},         {"3.0", 0x0003},         {"3.1", 0x0103},
      {"255.255", 0xFFFF},      {"0.0", 0x0000},         {"3", std::nullopt},
      {"3.", std::nullopt},     {".10", std::nullopt},   {"3.10x", std::nullopt},
      {"3.10.1", std::nullopt}, {" 3.10", std::nullopt}, {"+3.10", std::nullopt},
      {"3.-1", std::nullopt},   {"256.0", std::nullopt}, {"3.65546", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(machine::WindowsVersionWord(c.text), c.word) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace taglines
