// The programs as `cmake --install` leaves them: this build installed into a scratch prefix,
// then each installed program run from an unrelated folder, with an empty home and no XDG
// data folders, so that the only collection within reach is the one installed beside it in
// share/taglines.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "tests/gtest_support.h"
#include "tests/pty_run.h"
#include "tests/sim_pictures.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

namespace taglines::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScale = 2;

// A line of the collection or of linequote's output with each run of bytes above 127 made
// one '?': a code page 437 byte and the UTF-8 that linequote writes for it compare equal.
std::string AsciiShape(const std::string& text) {
  std::string shape;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x80) {
      shape += c;
    } else if (shape.empty() || shape.back() != '?') {
      shape += '?';
    }
  }
  return shape;
}

class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    const CommandRun install =
        RunCommand("'" CMAKE_COMMAND_PATH "' --install '" TAGLINES_BUILD_DIR "' --prefix '" +
                   prefix() + "' 2>&1");
    ASSERT_EQ(install.exit_code, 0) << install.output;
    fs::create_directories(home());
    fs::create_directories(elsewhere());
  }

  std::string prefix() const { return (scratch_.path() / "prefix").string(); }
  std::string home() const { return (scratch_.path() / "home").string(); }
  // The folder the programs are started from: empty, and no relation of the prefix.
  std::string elsewhere() const { return (scratch_.path() / "elsewhere").string(); }
  // An empty home and data folders that do not exist; no TAGLINES_DIR or XDG_DATA_HOME (glibc's
  // putenv removes a variable named without "=").
  std::vector<std::string> Environment() const {
    return {"HOME=" + home(), "XDG_DATA_DIRS=" + (scratch_.path() / "nowhere").string(),
            "XDG_DATA_HOME", "TAGLINES_DIR"};
  }

  void ReplaceInstalledCollection(const std::string& collection) const {
    std::ofstream(fs::path(prefix()) / "share/taglines/tags.dat", std::ios::binary) << collection;
  }

  sim::ScratchDirectory scratch_;
};

TEST_F(InstalledTree, HoldsTheProgramsAndTheirFilesInLowerCaseFolders) {
  const fs::path root = prefix();
  std::set<std::string> programs;
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "bin")) {
    programs.insert(entry.path().filename().string());
    struct stat status {};
    ASSERT_EQ(stat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u) << entry.path();
  }
  EXPECT_EQ(programs, (std::set<std::string>{"deskquote", "linequote", "saylet", "tagtool"}));
  EXPECT_TRUE(fs::is_regular_file(root / "share/man/man1/tagtool.1.gz"));

  EXPECT_EQ(ReadFile(root / "share/taglines/tags.dat"),
            ReadFile(TAGLINES_SOURCE_DIR "/data/tags.dat"));
  for (const char* document : {"README.md", "copyright", "changelog.Debian.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(root / "share/doc/taglines" / document)) << document;
  }

  // Nothing of the build (headers, libraries, CMake files) besides bin and share, and no
  // folder named after the project's capitalised name.
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "bin" || name == "share") << "installed " << entry.path();
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return std::isupper(c); }))
        << "a capitalised folder: " << entry.path();
  }
}

TEST_F(InstalledTree, LinequotePrintsASayingOfTheInstalledCollection) {
  std::set<std::string> sayings;
  std::istringstream collection(ReadFile(fs::path(prefix()) / "share/taglines/tags.dat"));
  for (std::string line; std::getline(collection, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    sayings.insert(AsciiShape(line));
  }
  ASSERT_GT(sayings.size(), 1u);

  PtyOptions options;
  options.directory = elsewhere();
  options.environment = Environment();
  options.environment.push_back("TERM=dumb");
  // UTF-8, as AsciiShape takes it: in the C locale linequote writes a saying's "é" as "e", and
  // whether the test passed hung on whether the time of day picked a saying with one.
  options.environment.push_back("LC_ALL=C.UTF-8");
  const PtyRun run = RunUnderPty(prefix() + "/bin/linequote", options);
  EXPECT_EQ(run.exit_code, 0) << run.terminal;
  std::string saying = run.terminal;
  while (saying.ends_with("\r\n")) saying.resize(saying.size() - 2);
  EXPECT_TRUE(!saying.empty() && sayings.count(AsciiShape(saying)) == 1)
      << "not a saying of the installed collection: " << run.terminal;
}

// The desktop programs on a private X server; what they write goes to files in the scratch
// folder, where a missing collection would show as the host's "no tags.dat in ..." line.
class InstalledOnTheDesktop : public InstalledTree {
 protected:
  void SetUp() override {
    SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
    InstalledTree::SetUp();
    if (HasFatalFailure()) return;
    display_ = std::make_unique<XDisplay>(1600, 1200);
    ASSERT_TRUE(display_->running());
  }

  std::string Wrote() const {
    return ReadFile(scratch_.path() / "out.txt") + ReadFile(scratch_.path() / "out.txt.err");
  }

  // Starts the installed `program` from the unrelated folder and waits for its window.
  void Start(const std::string& program, std::vector<std::string> environment = {}) {
    for (std::string& entry : Environment()) environment.push_back(std::move(entry));
    program_ = std::make_unique<XProgram>(*display_, prefix() + "/bin/" + program, elsewhere(),
                                          environment, (scratch_.path() / "out.txt").string());
    const auto window = display_->WaitForWindow(program_->pid(), 20);
    ASSERT_TRUE(window) << "no window appeared; the program wrote: " << Wrote();
    window_ = *window;
  }

  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<XProgram> program_;
  std::string window_;
};

TEST_F(InstalledOnTheDesktop, DeskquoteShowsTheInstalledCollection) {
  // One saying in the installed collection, so that the picture is known: the sim host's.
  const std::string collection = "Found beside the program.\r\n";
  ReplaceInstalledCollection(collection);
  const std::optional<png::RgbImage> picture = DeskquotePictureOnTheSimHost(collection, kScale);
  ASSERT_TRUE(picture) << "deskquote showed no picture on the sim host";
  const png::RgbImage& expected = *picture;

  ASSERT_NO_FATAL_FAILURE(Start("deskquote", {"TAGLINES_SCALE=" + std::to_string(kScale)}));
  std::string difference = "no screenshot";
  for (int attempt = 0; attempt < 50 && !difference.empty(); ++attempt) {
    const auto shot = display_->Screenshot(window_);
    difference = shot ? ImageDifference(*shot, expected) : "no screenshot";
    if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(difference, "");
  ASSERT_TRUE(display_->RequestClose(window_));
  EXPECT_EQ(program_->WaitForExit(5), 0);
  EXPECT_EQ(Wrote(), "");
}

TEST_F(InstalledOnTheDesktop, SayletShowsItsDialogAndFindsTheInstalledCollection) {
  ASSERT_NO_FATAL_FAILURE(Start("saylet"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(display_->RequestClose(window_));
  EXPECT_EQ(program_->WaitForExit(5), 0);
  EXPECT_EQ(Wrote(), "");
}

}  // namespace
}  // namespace taglines::test
