// The real linequote binary on a pseudo-terminal: the exact bytes that reach the terminal,
// with and without colour, in UTF-8, C and Latin-9 locales, in the machine's code pages, for
// hostile files, with standard output redirected, and as plain text down a pipe (--print).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "tests/code_page_sayings.h"
#include "tests/gtest_support.h"
#include "tests/pty_run.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

using namespace std::string_literals;

class LinequoteOnATerminal : public ::testing::Test {
 protected:
  PtyRun Run(const std::string& collection, std::vector<std::string> environment,
             std::string standard_output_file = {}) {
    scratch_.Write("tags.dat", collection);
    PtyOptions options;
    options.directory = scratch_.path().string();
    options.environment = std::move(environment);
    options.standard_output_file = std::move(standard_output_file);
    return RunUnderPty(LINEQUOTE_BINARY, options);
  }

  sim::ScratchDirectory scratch_;
};

// A locale in a character set that is not UTF-8 (ISO-8859-15, for French), made once from the
// sources in Debian's `locales` package into a folder of its own; empty when it could not be.
const std::string& Latin9LocaleFolder() {
  static const sim::ScratchDirectory folder;
  static const std::string made = [] {
    const std::string path = folder.path().string();
    RunCommand("localedef -i fr_FR -f ISO-8859-15 " + path + "/fr_FR.ISO-8859-15 2>&1");
    return std::filesystem::is_directory(path + "/fr_FR.ISO-8859-15") ? path : std::string();
  }();
  return made;
}

// The environment entries of a test case, with "@" in one standing for the locale folder.
std::vector<std::string> WithLocaleFolder(const std::vector<std::string>& environment) {
  std::vector<std::string> entries;
  for (const std::string& entry : environment) {
    entries.push_back(entry == "LOCPATH=@" ? "LOCPATH=" + Latin9LocaleFolder() : entry);
  }
  return entries;
}

bool NeedsLocaleFolder(const std::vector<std::string>& environment) {
  return std::find(environment.begin(), environment.end(), "LOCPATH=@") != environment.end();
}

constexpr char kLatin9[] = "LANG=fr_FR.ISO-8859-15";

struct ExactCase {
  const char* name;
  std::string quote;
  std::vector<std::string> environment;
  std::string terminal;
};

// Bright white on the PC's black, so that the saying reads on a light terminal too; the blank
// line the line end scrolls in keeps the terminal's own background.
const std::string kWhite = "\x1b[97;40m", kOwnBackground = "\x1b[49m", kOwnColours = "\x1b[39m";

const ExactCase kExactCases[] = {
    {"BrightWhiteOnBlackThenTheTerminalsOwnColours",
     "Hello",
     {"TERM=xterm", "LANG=C.UTF-8"},
     kWhite + "Hello" + kOwnBackground + "\r\n" + kOwnColours},
    {"NoColorLeavesOutColourCodes", "Hello", {"TERM=xterm", "NO_COLOR=1"}, "Hello\r\n"},
    {"EmptyNoColorStillColours",
     "Hi",
     {"TERM=xterm", "NO_COLOR="},
     kWhite + "Hi" + kOwnBackground + "\r\n" + kOwnColours},
    {"DumbTerminalGetsNoEscapes", "Hello", {"TERM=dumb"}, "Hello\r\n"},
    {"FullRowWrapsAtOnce",
     std::string(80, 'w'),
     {"TERM=xterm"},
     kWhite + std::string(80, 'w') + kOwnBackground + " \b\r\n" + kOwnColours},
    {"LineFeedKeepsTheColumn",
     "AB\nCD",
     {"TERM=xterm"},
     kWhite + "AB" + kOwnBackground + "\r\n\x1b[2C\x1b[40mCD" + kOwnBackground + "\r\n" +
         kOwnColours},
    {"LineFeedOnADumbTerminal", "AB\nCD", {"TERM=dumb"}, "AB\r\n  CD\r\n"},
    {"BackspaceOverwrites",
     "AB\bC",
     {"TERM=xterm"},
     kWhite + "AC" + kOwnBackground + "\r\n" + kOwnColours},
    {"BellRings", "A\aB", {"TERM=xterm"}, kWhite + "A\aB" + kOwnBackground + "\r\n" + kOwnColours},
    {"CodePage437AsUtf8",
     "caf\x82 \xe3 \x01\x7f \xc4",
     {"TERM=dumb", "LC_CTYPE=C.UTF-8"},
     "caf\u00e9 \u03c0 \u263a\u2302 \u2500\r\n"},
    {"CodePage437InTheCLocaleIsPrintableAscii",
     "caf\x82 \xe3 \x01\x7f \xc4",
     {"TERM=dumb", "LC_ALL=C", "LANG=C.UTF-8"},
     "cafe ? ?? -\r\n"},
    {"NoLocaleSetIsTheCLocale", "caf\x82 \xc4", {"TERM=dumb"}, "cafe -\r\n"},
    {"CodePage437InLatin9",
     "caf\x82 \xe3 \x01\x7f \xc4 \x9c",
     {"TERM=dumb", kLatin9, "LOCPATH=@"},
     "caf\xe9 ? ?? - \xa3\r\n"},
    // The machine's code page as set, or as the locale's language asks for.
    {"CodePage866AsUtf8",
     "\x92\xa8\xe8\xa5 \xa5\xa4\xa5\xe8\xec \x01\xc4",
     {"TERM=dumb", "LC_CTYPE=C.UTF-8", "TAGLINES_CODEPAGE=866"},
     "Тише едешь ☺─\r\n"},
    {"ARussianLocaleRuns866", "\x92\xa8\xe8\xa5", {"TERM=dumb", "LANG=ru_RU.UTF-8"}, "Тише\r\n"},
    {"CodePage1125AsUtf8",
     "\x99\xae \xaf\xae\xe1\xf7\xf5\xe8",
     {"TERM=dumb", "LC_CTYPE=C.UTF-8", "TAGLINES_CODEPAGE=1125"},
     "Що посієш\r\n"},
    {"CodePage737AsUtf8",
     "\xee\xa7\xa6\xa0\xa6\xaa",
     {"TERM=dumb", "LC_CTYPE=C.UTF-8", "TAGLINES_CODEPAGE=737"},
     "Όποιος\r\n"},
    {"CodePage852InLatin9",
     "b\x88\xa5"
     "d",
     {"TERM=dumb", kLatin9, "LOCPATH=@", "TAGLINES_CODEPAGE=852"},
     "blad\r\n"},
    {"ABadCodePageIsNamedAndTheLocalesUsed",
     "\x92\xa8\xe8\xa5",
     {"TERM=dumb", "LANG=ru_RU.UTF-8", "TAGLINES_CODEPAGE=1251"},
     "linequote: TAGLINES_CODEPAGE=1251 is not one of 437, 737, 850, 852, 855, 857, 866, 1125; "
     "using the default\nТише\r\n"},
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class ExactBytes : public LinequoteOnATerminal, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(ExactBytes, ReachTheTerminal) {
  const ExactCase& c = GetParam();
  if (NeedsLocaleFolder(c.environment)) {
    SKIP_UNLESS_INSTALLED(!Latin9LocaleFolder().empty(), "localedef with fr_FR (locales)");
  }
  const PtyRun run = Run(c.quote + "\r\n", WithLocaleFolder(c.environment));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.terminal, c.terminal);
}

INSTANTIATE_TEST_SUITE_P(Linequote, ExactBytes, ::testing::ValuesIn(kExactCases), CaseName());

class SayingInItsCodePage : public LinequoteOnATerminal,
                            public ::testing::WithParamInterface<CodePageSaying> {};

TEST_P(SayingInItsCodePage, ReachesAUtf8TerminalLetterForLetter) {
  const std::optional<std::string> bytes = InItsCodePage(GetParam());
  ASSERT_TRUE(bytes) << "iconv cannot write the saying in its code page";
  const std::string page = std::to_string(machine::CodePageNumber(GetParam().page));
  const PtyRun run =
      Run(*bytes + "\r\n", {"TERM=dumb", "LC_CTYPE=C.UTF-8", "TAGLINES_CODEPAGE=" + page});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.terminal, std::string(GetParam().utf8) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Linequote, SayingInItsCodePage, ::testing::ValuesIn(kCodePageSayings),
                         CaseName());

// Decodes UTF-8 strictly; false on any malformed sequence.
bool DecodeUtf8(const std::string& bytes, std::u32string& out) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= bytes.size()) return false;
    char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// A locale the terminal may be in, and the highest character its text may hold.
struct LocaleCase {
  const char* name;
  std::vector<std::string> environment;
  bool utf8;
  unsigned highest;  // code point in UTF-8, byte otherwise
};

const LocaleCase kLocaleCases[] = {
    {"Utf8", {"LANG=C.UTF-8"}, true, 0x10FFFF},
    {"C", {"LC_ALL=C"}, false, 0x7E},
    {"Posix", {"LANG=POSIX"}, false, 0x7E},
    {"Latin9", {kLatin9, "LOCPATH=@"}, false, 0xFF},
};

class EveryByte : public LinequoteOnATerminal, public ::testing::WithParamInterface<LocaleCase> {};

// Every byte value but the three that end a line or the file, 80 to a line; each run has a
// collection of one of those lines. Apart from the presenter's own colour and cursor escapes,
// only CR, LF, BEL and BS may reach the terminal below 0x20, and nothing in 0x7F-0x9F, which a
// terminal that is not UTF-8 obeys as C1 controls (0x9A asks it to identify itself).
TEST_P(EveryByte, NoByteOfAHostileFileReachesTheTerminalAsAControl) {
  const LocaleCase& c = GetParam();
  if (NeedsLocaleFolder(c.environment)) {
    SKIP_UNLESS_INSTALLED(!Latin9LocaleFolder().empty(), "localedef with fr_FR (locales)");
  }
  std::vector<std::string> environment = WithLocaleFolder(c.environment);
  environment.push_back("TERM=xterm");
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != 0x1A) all += static_cast<char>(b);
  }
  for (size_t from = 0; from < all.size(); from += 80) {
    const std::string line = all.substr(from, 80);
    const PtyRun run = Run(line + "\r\n", environment);
    EXPECT_EQ(run.exit_code, 0);
    const std::string text =
        std::regex_replace(run.terminal, std::regex("\x1b\\[[0-9;]*[mABCD]"), "");
    std::u32string characters;
    if (c.utf8) {
      ASSERT_TRUE(DecodeUtf8(text, characters)) << "bytes " << from;
    } else {
      for (const char byte : text) characters += static_cast<unsigned char>(byte);
    }
    for (char32_t ch : characters) {
      const bool allowed_control = ch == U'\r' || ch == U'\n' || ch == U'\a' || ch == U'\b';
      EXPECT_TRUE(allowed_control || (ch >= 0x20 && ch <= c.highest && (ch < 0x7F || ch > 0x9F)))
          << "character " << static_cast<unsigned>(ch) << " from bytes at " << from;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Linequote, EveryByte, ::testing::ValuesIn(kLocaleCases), CaseName());

TEST_F(LinequoteOnATerminal, RedirectedOutputStaysEmptyAndTheTerminalGetsTheQuotation) {
  const std::string file = (scratch_.path() / "out.txt").string();
  const PtyRun run = Run("Still here\r\n", {"TERM=xterm"}, file);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.terminal, kWhite + "Still here" + kOwnBackground + "\r\n" + kOwnColours);
  EXPECT_EQ(ReadFile(file), "");
}

TEST_F(LinequoteOnATerminal, ReportGoesToStandardOutput) {
  const std::string file = (scratch_.path() / "out.txt").string();
  std::filesystem::remove(scratch_.path() / "tags.dat");
  PtyOptions options;
  options.directory = scratch_.path().string();
  options.environment = {"TERM=xterm", "XDG_DATA_DIRS=/nonexistent"};
  options.standard_output_file = file;
  const PtyRun run = RunUnderPty(LINEQUOTE_BINARY, options);
  EXPECT_EQ(run.exit_code, 2);
  // Only the host's line on standard error, naming where it looked, reaches the terminal.
  EXPECT_TRUE(run.terminal.starts_with("linequote: no tags.dat in " + scratch_.path().string() +
                                       ", /nonexistent/taglines or "))
      << run.terminal;
  EXPECT_EQ(ReadFile(file), "Runtime error 002 at 0001:0010.\r\n");
}

// --print in a pipe, run from a shell on a terminal: the saying goes down the pipe as plain
// text, the run-time's report to standard error, and nothing to the terminal.
struct PrintCase {
  const char* name;
  std::optional<std::string> collection;  // nullopt: no tags.dat anywhere
  std::string output;                     // what came down the pipe
  std::string error_start;                // of standard error
  int exit_code;
};

const PrintCase kPrintCases[] = {
    {"PlainTextWithALineFeed", "Hello \x82\r\n", "Hello \u00e9\n", "", 0},
    // BEL is not rung, BS and LF are what a terminal without cursor control gets.
    {"ControlBytesAsWithoutATerminal", "A\aB\bC\nD\x01\r\n", "AC\n  D\u263a\n", "", 0},
    {"AFullRowIsOneLine", std::string(80, 'w') + "\r\n", std::string(80, 'w') + "\n", "", 0},
    {"TheReportGoesToStandardError", std::nullopt, "",
     "Runtime error 002 at 0001:0010.\nlinequote: no tags.dat in ", 2},
};

class LinequotePrint : public LinequoteOnATerminal,
                       public ::testing::WithParamInterface<PrintCase> {};

TEST_P(LinequotePrint, GoesDownThePipeAndNotToTheTerminal) {
  const PrintCase& c = GetParam();
  if (c.collection) scratch_.Write("tags.dat", *c.collection);
  const std::string folder = scratch_.path().string();
  scratch_.Write(
      "run.sh", "#!/bin/sh\n{ " LINEQUOTE_BINARY " --print 2>err; echo $? >status; } | cat >out\n");
  ASSERT_EQ(chmod((folder + "/run.sh").c_str(), 0755), 0);
  PtyOptions options;
  options.directory = folder;
  options.environment = {"TERM=xterm", "LANG=C.UTF-8", "XDG_DATA_DIRS=/nonexistent"};
  const PtyRun run = RunUnderPty(folder + "/run.sh", options);
  EXPECT_EQ(run.terminal, "");
  EXPECT_EQ(ReadFile(folder + "/out"), c.output);
  const std::string error = ReadFile(folder + "/err");
  EXPECT_TRUE(error.starts_with(c.error_start) && (error.empty() == c.error_start.empty()))
      << error;
  EXPECT_EQ(ReadFile(folder + "/status"), std::to_string(c.exit_code) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Linequote, LinequotePrint, ::testing::ValuesIn(kPrintCases), CaseName());

// A tags.dat that is there but cannot be read is named, with why, in place of the line that
// says where none was found; the run-time's report gives DOS's error number.
struct UnreadableCase {
  const char* name;
  void (*make)(sim::ScratchDirectory& folder);  // makes its tags.dat
  int exit_code;
  const char* why;
};

const UnreadableCase kUnreadableCases[] = {
    {"AFolder",
     [](sim::ScratchDirectory& folder) {
       std::filesystem::create_directory(folder.path() / "tags.dat");
     },
     5, "is a folder"},
    // Refused as the machine's DOS refuses it, even to root.
    {"AFileNobodyMayRead",
     [](sim::ScratchDirectory& folder) {
       folder.Write("tags.dat", "Hidden\r\n");
       std::filesystem::permissions(folder.path() / "tags.dat", std::filesystem::perms::none);
     },
     5, "Permission denied"},
    // DOS's "path not found".
    {"ALinkInALoop",
     [](sim::ScratchDirectory& folder) {
       std::filesystem::create_symlink("loop", folder.path() / "tags.dat");
       std::filesystem::create_symlink("tags.dat", folder.path() / "loop");
     },
     3, "Too many levels of symbolic links"},
};

class UnreadableCollection : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableCollection, IsNamedWithWhy) {
  const UnreadableCase& c = GetParam();
  sim::ScratchDirectory scratch;
  c.make(scratch);
  const std::string folder = scratch.path().string();
  const std::string error_file = folder + "/err";
  const CommandRun run = RunCommand("cd " + folder + " && XDG_DATA_DIRS=/nonexistent setsid -w " +
                                    LINEQUOTE_BINARY " --print 2>" + error_file);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.output, "");
  char report[40];
  std::snprintf(report, sizeof report, "Runtime error %03d at 0001:0010.\n", c.exit_code);
  EXPECT_EQ(ReadFile(error_file),
            std::string(report) + "linequote: " + folder + "/tags.dat: " + c.why + "\n");
}

INSTANTIATE_TEST_SUITE_P(Linequote, UnreadableCollection, ::testing::ValuesIn(kUnreadableCases),
                         CaseName());

// The host's own options and the programs' folder, as a user meets them from any folder.
struct HostCase {
  const char* name;
  std::string arguments;    // after the program's name
  std::string environment;  // "@" is a scratch folder holding tags.dat with one saying, "Mine"
  int exit_code;
  std::string output_start;  // of standard output and error together
};

const HostCase kHostCases[] = {
    {"VersionIsAnsweredByTheHost", "--version", "", 0, "linequote (Taglines) 1.0.0\n"},
    {"HelpIsAnsweredByTheHost", "--help", "", 0, "Usage: linequote [--print]\n"},
    {"TaglinesDirNamesTheCollection", "", "TAGLINES_DIR=@", 0, "Mine\n"},
    {"TheUsersOwnCollectionFromAnyFolder", "", "XDG_DATA_HOME=@/..", 0, "Mine\n"},
    {"ATaglinesDirThatIsNoFolderEndsWith1", "", "TAGLINES_DIR=/nonexistent", 1,
     "linequote: TAGLINES_DIR=/nonexistent is not a folder that can be read\n"},
    // The machine's own settings are told as the program's.
    {"ABadSettingIsSaidInTheProgramsName", "--print", "TAGLINES_DIR=@ TAGLINES_SCALE=0", 0,
     "linequote: TAGLINES_SCALE=0 is not a whole number from 1 to 16; using the default\nMine\n"},
};

class LinequoteHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(LinequoteHost, AnswersFromAnyFolder) {
  const HostCase& c = GetParam();
  sim::ScratchDirectory scratch;
  std::filesystem::create_directories(scratch.path() / "taglines");
  scratch.Write("taglines/tags.dat", "Mine\r\n");
  std::string environment;
  for (char ch : c.environment) {
    environment += ch == '@' ? (scratch.path() / "taglines").string() : std::string(1, ch);
  }
  // From the root folder, with no terminal, and no system collection to fall back on.
  const CommandRun run = RunCommand("cd / && env XDG_DATA_DIRS=/nonexistent " + environment +
                                    " setsid -w " LINEQUOTE_BINARY " " + c.arguments + " 2>&1");
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_TRUE(run.output.starts_with(c.output_start)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Linequote, LinequoteHost, ::testing::ValuesIn(kHostCases), CaseName());

TEST(LinequoteWithoutATerminal, WritesPlainTextToStandardOutput) {
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "Plain\x01\r\n");
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    setsid();  // no controlling terminal from here on
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    if (chdir(scratch.path().c_str()) != 0) _exit(126);
    setenv("TERM", "xterm", 1);
    setenv("LC_ALL", "C.UTF-8", 1);  // text in the locale's character set
    execl(LINEQUOTE_BINARY, LINEQUOTE_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_ends[1]);
  std::string out;
  char chunk[256];
  ssize_t got;
  while ((got = read(pipe_ends[0], chunk, sizeof chunk)) > 0)
    out.append(chunk, static_cast<size_t>(got));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(out, "Plain\u263a\n");
}

}  // namespace
}  // namespace taglines::test
