// Writing a tool's output whole: whatever lies at the path, a write either puts the new bytes
// into the plain file it names (through links, which stay links) or leaves every file as it
// was, and never leaves a temporary file behind.
#include "tools/common/whole_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "platform/host/sim/scratch_directory.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"

namespace taglines::test {
namespace {

namespace fs = std::filesystem;
using tools::ExistingFile;
using tools::WriteWholeFile;

constexpr const char* kNewBytes = "new\r\n";

// Everything under `folder`, by relative path: a plain file's mode, link count and bytes, a
// link's target, or the kind of anything else; what a failed write must leave as it was.
std::map<std::string, std::string> Snapshot(const fs::path& folder, const fs::path& under = {}) {
  std::map<std::string, std::string> entries;
  // By hand rather than by recursive_directory_iterator, which follows a loop of links to
  // its end and throws.
  for (const auto& entry : fs::directory_iterator(folder / under)) {
    const fs::path name = under / entry.path().filename();
    struct stat status {};
    lstat(entry.path().c_str(), &status);
    std::string what;
    if (S_ISLNK(status.st_mode)) {
      what = "link to " + fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(status.st_mode)) {
      what = "file " + std::to_string(status.st_mode & 07777) + " x" +
             std::to_string(status.st_nlink) + " " + ReadFile(entry.path());
    } else {
      what = "kind " + std::to_string(status.st_mode & S_IFMT);
    }
    entries[name.string()] = what;
    if (S_ISDIR(status.st_mode)) entries.merge(Snapshot(folder, name));
  }
  return entries;
}

void Make(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

struct TargetCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;  // makes what is at folder/"out"
  ExistingFile existing;
  const char* written;  // the file that takes the new bytes, or nullptr for a refusal
  const char* refusal;  // what the refusal says after "PATH: "
  const char* out = "out";
};

const TargetCase kTargetCases[] = {
    {"NothingThere", [](const fs::path&) {}, ExistingFile::Refuse, "out", nullptr},
    {"PlainFileReplaced", [](const fs::path& f) { Make(f / "out", "old\r\n", 0640); },
     ExistingFile::Replace, "out", nullptr},
    {"PlainFileKeptWithoutReplace", [](const fs::path& f) { Make(f / "out", "old\r\n"); },
     ExistingFile::Refuse, nullptr, "exists already"},
    {"LinkWrittenThrough",
     [](const fs::path& f) {
       Make(f / "real", "old\r\n", 0600);
       fs::create_symlink("real", f / "out");
     },
     ExistingFile::Replace, "real", nullptr},
    {"LinkIntoAnotherFolderThroughALinkWrittenThere",
     [](const fs::path& f) {
       fs::create_directory(f / "dotfiles");
       Make(f / "dotfiles" / "real", "old\r\n");
       fs::create_symlink("dotfiles/real", f / "middle");
       fs::create_symlink("middle", f / "out");
     },
     ExistingFile::Replace, "dotfiles/real", nullptr},
    {"LinkKeptWithoutReplace",
     [](const fs::path& f) {
       Make(f / "real", "old\r\n");
       fs::create_symlink("real", f / "out");
     },
     ExistingFile::Refuse, nullptr, "exists already"},
    {"BrokenLink", [](const fs::path& f) { fs::create_symlink("nowhere", f / "out"); },
     ExistingFile::Replace, nullptr, "is a broken symbolic link"},
    {"LinkLoop",
     [](const fs::path& f) {
       fs::create_symlink("out", f / "back");
       fs::create_symlink("back", f / "out");
     },
     ExistingFile::Replace, nullptr, "is a loop of symbolic links"},
    {"Fifo", [](const fs::path& f) { mkfifo((f / "out").c_str(), 0644); }, ExistingFile::Replace,
     nullptr, "is a FIFO, not a plain file; left as it is"},
    {"Socket",
     [](const fs::path& f) {
       const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       (f / "out").string().copy(address.sun_path, sizeof address.sun_path - 1);
       bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
       close(listener);
     },
     ExistingFile::Replace, nullptr, "is a socket, not a plain file; left as it is"},
    {"Folder", [](const fs::path& f) { fs::create_directories(f / "out" / "inside"); },
     ExistingFile::Replace, nullptr, "is a folder, not a plain file; left as it is"},
    {"LinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/null", f / "out"); },
     ExistingFile::Replace, nullptr, "is a device, not a plain file; left as it is"},
    {"HardLinked",
     [](const fs::path& f) {
       Make(f / "out", "old\r\n");
       fs::create_hard_link(f / "out", f / "other name");
     },
     ExistingFile::Replace, nullptr,
     "has 2 names (hard links), which a new file would part; left as it is"},
    {"InAFolderThatIsNot", [](const fs::path&) {}, ExistingFile::Replace, nullptr,
     "cannot make a file in missing: No such file or directory", "missing/out"},
};

class WholeFileTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WholeFileTargetTest, WritesThePlainFileItNamesOrLeavesEverythingAsItWas) {
  const TargetCase& target = GetParam();
  const InScratchDirectory here;  // paths as a user gives them, relative to where they are
  const fs::path folder = here.scratch().path();
  target.make(folder);
  const std::string out = target.out;
  std::map<std::string, std::string> expected = Snapshot(folder);
  const mode_t before = [&] {
    struct stat status {};
    return stat(out.c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t{0644};
  }();

  if (target.written != nullptr) {
    ASSERT_NO_THROW(WriteWholeFile(out, kNewBytes, target.existing));
    const std::string written = target.written;
    expected[written] = "file " + std::to_string(before) + " x1 " + kNewBytes;
  } else {
    try {
      WriteWholeFile(out, kNewBytes, target.existing);
      ADD_FAILURE() << "written";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), out + ": " + target.refusal);
      EXPECT_EQ(dynamic_cast<const tools::FileExistsError*>(&error) != nullptr,
                std::string(target.refusal) == "exists already");
    }
  }
  // Every other name as it was, every link still a link, and no temporary file.
  EXPECT_EQ(Snapshot(folder), expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, WholeFileTargetTest, ::testing::ValuesIn(kTargetCases), CaseName());

TEST(WholeFile, NewFileTakesTheModeOpenWouldGiveIt) {
  sim::ScratchDirectory scratch;
  const mode_t mask = umask(027);
  WriteWholeFile((scratch.path() / "out").string(), kNewBytes, ExistingFile::Refuse);
  umask(mask);
  struct stat status {};
  ASSERT_EQ(stat((scratch.path() / "out").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(WholeFile, ReplacedFileKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  sim::ScratchDirectory scratch;
  const fs::path out = scratch.path() / "out";
  Make(out, "old\r\n", 0604);
  ASSERT_EQ(chown(out.c_str(), 4321, 4322), 0);
  WriteWholeFile(out.string(), kNewBytes);
  struct stat status {};
  ASSERT_EQ(stat(out.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadFile(out), kNewBytes);
}

// Writers racing for one new name: only one of each pair may have it, whatever the timing.
TEST(WholeFile, OfTwoWritersRacingForANewNameOnlyOneSucceeds) {
  sim::ScratchDirectory scratch;
  for (int round = 0; round < 40; ++round) {
    const std::string out = (scratch.path() / ("out" + std::to_string(round))).string();
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
      writers[writer] = fork();
      if (writers[writer] == 0) {
        close(start[1]);
        char go;
        if (read(start[0], &go, 1) != 0) _exit(3);  // both go when the pipe closes
        try {
          WriteWholeFile(out, std::string(1, static_cast<char>('a' + writer)),
                         ExistingFile::Refuse);
          _exit(0);
        } catch (const tools::FileExistsError&) {
          _exit(1);
        } catch (...) {
          _exit(2);
        }
      }
    }
    close(start[0]);
    close(start[1]);
    int succeeded = 0;
    std::string winner;
    for (int writer = 0; writer < 2; ++writer) {
      int status = 0;
      waitpid(writers[writer], &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << status;
      if (WEXITSTATUS(status) == 0) {
        ++succeeded;
        winner = std::string(1, static_cast<char>('a' + writer));
      }
    }
    ASSERT_EQ(succeeded, 1) << "round " << round;
    EXPECT_EQ(ReadFile(out), winner);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 40);
}

// A file system that is read-only, or full, fails the write and keeps the old file; needs a
// mount namespace of the test's own (unshare), in which a small tmpfs is mounted.
TEST(WholeFile, ReadOnlyOrFullFileSystemKeepsTheOldFile) {
  if (RunCommand("unshare -rm true 2>/dev/null").exit_code != 0) {
    GTEST_SKIP() << "no mount namespace of our own (unshare -rm)";
  }
  sim::ScratchDirectory scratch;
  const fs::path mount = scratch.path() / "mount";
  fs::create_directory(mount);
  Make(scratch.path() / "in.txt", "one\n");
  const std::string tagtool = TAGTOOL_BINARY;
  // In the namespace: a tmpfs with the old file, then the tool's run, then what is there.
  const auto run = [&](const std::string& prepare) {
    return RunCommand("unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs " + mount.string() +
                      " && printf old > " + mount.string() + "/tags.dat && " + prepare + " && " +
                      tagtool + " import " + (scratch.path() / "in.txt").string() + " -o " +
                      mount.string() + "/tags.dat --force 2>&1; echo \" exit $?\"; ls -A " +
                      mount.string() + "; cat " + mount.string() + "/tags.dat' 2>&1");
  };
  const CommandRun read_only = run("mount -o remount,ro " + mount.string());
  EXPECT_EQ(read_only.output, "tagtool: " + mount.string() + "/tags.dat: cannot make a file in " +
                                  mount.string() +
                                  ": Read-only file system\n exit 2\ntags.dat\nold");
  // Filled up to the last few bytes, so that the new file cannot be written whole.
  const CommandRun full =
      run("(head -c 20000 /dev/zero > " + mount.string() + "/filler 2>/dev/null; true)");
  EXPECT_EQ(full.output, "tagtool: " + mount.string() +
                             "/tags.dat: No space left on device\n exit 2\nfiller\ntags.dat\nold");
}

}  // namespace
}  // namespace taglines::test
