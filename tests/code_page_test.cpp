// The machine's code pages: every table, DOS and Windows, held code by code against glibc's
// iconv converters of the same names (public tables that neither side copied from the other);
// the numbers users name them by; the code page a locale's language takes; and the
// TAGLINES_CODEPAGE setting, whose bad value keeps the locale's.
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "platform/windows/ansi_code_page.h"

namespace taglines::test {
namespace {

using machine::CodePage;

// The character iconv's converter `name` reads `code` as; nothing where it defines none.
std::optional<char32_t> IconvCharacter(const std::string& name, uint8_t code) {
  const iconv_t converter = iconv_open("UTF-32LE", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no " << name;
    return std::nullopt;
  }
  char in_byte = static_cast<char>(code);
  unsigned char out[8] = {};
  char* in = &in_byte;
  char* at = reinterpret_cast<char*>(out);
  size_t in_left = 1, out_left = sizeof out;
  const bool done = iconv(converter, &in, &in_left, &at, &out_left) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!done || out_left != sizeof out - 4) return std::nullopt;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// The codes whose characters the tables promise: ASCII's printable ones and the upper half
// (the low codes are the PC's pictures on the screen, not iconv's controls).
template <typename Each>
void ForEachTableCode(Each each) {
  for (unsigned code = 0x20; code <= 0xFF; ++code) {
    if (code != 0x7F) each(static_cast<uint8_t>(code));
  }
}

TEST(CodePage, EveryDosTableIsIconvs) {
  for (const CodePage page : machine::kCodePages) {
    const std::string name = "CP" + std::to_string(machine::CodePageNumber(page));
    SCOPED_TRACE(name);
    ForEachTableCode([&](uint8_t code) {
      const std::optional<char32_t> expected = IconvCharacter(name, code);
      // A code the code page leaves undefined shows blank.
      EXPECT_EQ(static_cast<uint32_t>(machine::CodePageGlyph(page, code)),
                static_cast<uint32_t>(expected.value_or(U' ')))
          << "code 0x" << std::hex << int{code};
    });
  }
}

TEST(CodePage, EveryWindowsTableIsIconvs) {
  for (const win::AnsiCodePage page :
       {win::AnsiCodePage::Cp1250, win::AnsiCodePage::Cp1251, win::AnsiCodePage::Cp1252,
        win::AnsiCodePage::Cp1253, win::AnsiCodePage::Cp1254}) {
    const std::string name = "CP" + std::to_string(static_cast<unsigned>(page));
    SCOPED_TRACE(name);
    ForEachTableCode([&](uint8_t code) {
      EXPECT_EQ(static_cast<uint32_t>(win::AnsiCharacter(page, code)),
                static_cast<uint32_t>(IconvCharacter(name, code).value_or(0)))
          << "code 0x" << std::hex << int{code};
    });
  }
}

TEST(CodePage, IsNamedByItsNumberAlone) {
  for (const CodePage page : machine::kCodePages) {
    EXPECT_EQ(machine::CodePageNumbered(std::to_string(machine::CodePageNumber(page))), page);
  }
  for (const char* text : {"", "86", "8666", "866 ", " 866", "-437", "cp866", "1252", "x"}) {
    EXPECT_EQ(machine::CodePageNumbered(text), std::nullopt) << "'" << text << "'";
  }
}

TEST(CodePage, FollowsTheLocalesLanguage) {
  const struct {
    const char* locale;
    CodePage page;
  } cases[] = {
      {"ru_RU.UTF-8", CodePage::Cp866},
      {"be_BY.UTF-8", CodePage::Cp866},
      {"bg_BG", CodePage::Cp866},
      {"uk_UA.UTF-8", CodePage::Cp1125},
      {"uk", CodePage::Cp1125},
      {"sr_RS@latin", CodePage::Cp852},
      {"sr_RS.UTF-8@latin", CodePage::Cp852},
      {"sr_RS", CodePage::Cp855},
      {"mk_MK.UTF-8", CodePage::Cp855},
      {"el_GR.UTF-8", CodePage::Cp737},
      {"el", CodePage::Cp737},
      {"tr_TR.ISO-8859-9", CodePage::Cp857},
      {"pl_PL.UTF-8", CodePage::Cp852},
      {"cs_CZ", CodePage::Cp852},
      {"sk_SK", CodePage::Cp852},
      {"hu_HU.UTF-8", CodePage::Cp852},
      {"sl_SI", CodePage::Cp852},
      {"hr_HR", CodePage::Cp852},
      {"ro_RO.UTF-8", CodePage::Cp852},
      {"en_US.UTF-8", CodePage::Cp437},
      {"de_DE.UTF-8", CodePage::Cp437},
      {"fr", CodePage::Cp437},
      {"C", CodePage::Cp437},
      {"C.UTF-8", CodePage::Cp437},
      {"POSIX", CodePage::Cp437},
      {"", CodePage::Cp437},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(machine::CodePageForLocale(c.locale), c.page) << c.locale;
  }
}

// Sets an environment variable for its lifetime, as it was before afterwards.
class SetVariable {
 public:
  SetVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    setenv(name, value, 1);
  }
  ~SetVariable() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  SetVariable(const SetVariable&) = delete;
  SetVariable& operator=(const SetVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

TEST(CodePage, TheSettingOverridesTheLocaleAndABadOneKeepsIt) {
  const SetVariable russian("LC_ALL", "ru_RU.UTF-8");
  {
    const SetVariable greek("TAGLINES_CODEPAGE", "737");
    EXPECT_EQ(machine::CodePageFromEnvironment(), CodePage::Cp737);
  }
  const SetVariable bad("TAGLINES_CODEPAGE", "1252");
  testing::internal::CaptureStderr();
  EXPECT_EQ(machine::CodePageFromEnvironment(), CodePage::Cp866);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("TAGLINES_CODEPAGE=1252 is not one of 437,"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

}  // namespace
}  // namespace taglines::test
