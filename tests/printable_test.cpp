// Outside text echoed in messages: the escaped form Printable gives it, and that the machine's
// setting warnings and the module-definition reader's errors show it so, with no control
// byte left to reach the terminal.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/machine/printable.h"
#include "tools/resource_compiler/compile_error.h"
#include "tools/resource_compiler/module_definition.h"

namespace taglines::test {
namespace {

using namespace std::string_literals;

TEST(Printable, EscapesWhatIsNotPrintableText) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  };
  // Some literals are split because a hex escape takes in all the hex digits after it: "\x9b31m"
  // would read 9b31 as one value. Malformed UTF-8 is expected back byte by byte, each as its own
  // escape.
  const Case cases[] = {
      {"plain ASCII", "3 or 4: ~{ok}", "3 or 4: ~{ok}"},
      {"backslash", "a\\e", "a\\\\e"},
      {"colour sequence", "\x1b[31mred\x1b[0m", "\\e[31mred\\e[0m"},
      {"title sequence", "\x1b]0;x\a", "\\e]0;x\\a"},
      {"named controls", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"other C0, NUL and DEL", "\x01"s + '\0' + "\x7f", "\\x01\\x00\\x7F"},
      {"C1 as UTF-8",
       "\xc2\x9b"
       "31m",
       "\\xC2\\x9B31m"},
      {"lone C1 byte",
       "\x9b"
       "31m",
       "\\x9B31m"},
      {"overlong", "\xc0\xaf", "\\xC0\\xAF"},
      {"cut short",
       "\xe2\x82"
       "x",
       "\\xE2\\x82x"},
      {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"stray continuation",
       "\x80"
       "a",
       "\\x80a"},
      {"right-to-left override", "a\u202Eb", "a\\xE2\\x80\\xAEb"},
      {"ordinary UTF-8", "café €1 😀", "café €1 😀"},
      {"sixty characters", std::string(60, 'a'), std::string(60, 'a')},
      {"sixty-one characters", std::string(61, 'a'), std::string(60, 'a') + "…"},
      {"long UTF-8 counts characters",
       std::string(30, 'x') +
           [] {
             // Thirty x and thirty-one é make 61 characters in 92 bytes, one character over the
             // limit.
             std::string e;
             for (int i = 0; i < 31; ++i) e += "é";
             return e;
           }(),
       std::string(30, 'x') +
           [] {
             std::string e;
             for (int i = 0; i < 30; ++i) e += "é";
             return e + "…";
           }()},
      {"long escapes", std::string(100, '\x1b'),
       [] {
         std::string e;
         // An escape counts as the one character it stands for, so sixty survive although they
         // take 120 characters to show.
         for (int i = 0; i < 60; ++i) e += "\\e";
         return e + "…";
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(machine::Printable(c.bytes), c.shown) << c.what;
  }
}

// Sets one environment variable for the life of the object, and puts back what was there.
class ScopedVariable {
 public:
  // The name is kept as a pointer, so the caller's string must outlive the object.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    // An empty old value still counts as set and is restored as such; only a variable that did not
    // exist is removed.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly over a later change.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Printable, ASettingWarningCarriesNoControlByte) {
  const ScopedVariable scale("TAGLINES_SCALE", "\x1b]0;x\a");
  machine::MachineSettings settings;
  ::testing::internal::CaptureStderr();
  machine::ReadSettingsFromEnvironment(settings);
  // Capturing ends before the checks, so that their own failure messages are not swallowed.
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("TAGLINES_SCALE=\\e]0;x\\a is not"), std::string::npos) << said;
  EXPECT_EQ(said.find_first_of("\x1b\a"), std::string::npos) << said;
  // The refused value must also leave the setting at 0.
  EXPECT_EQ(settings.window_scale, 0u);
}

TEST(Printable, AModuleDefinitionErrorShowsItsWordEscaped) {
  try {
    // The escape byte does not end the word, so the reader reports everything up to the space as
    // one keyword.
    taglines::rc::ParseModuleDefinition("NAME A\nSTACK\x1b[2JSIZE 10", "x.def");
    // Reached only when nothing was thrown; without it the test would then pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const taglines::rc::CompileError& error) {
    const std::string said = error.what();
    EXPECT_NE(said.find("unknown keyword 'STACK\\e[2JSIZE'"), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
  }
  try {
    taglines::rc::ParseModuleDefinition(
        "NAME A\nCODE PRELOAD \x9b"
        "2J",
        "x.def");
    ADD_FAILURE() << "no error";
  } catch (const taglines::rc::CompileError& error) {
    // The lone byte 0x9B is a C1 control and not valid UTF-8, so it too must appear escaped.
    EXPECT_NE(std::string(error.what()).find("attribute '\\x9B2J'"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace taglines::test
