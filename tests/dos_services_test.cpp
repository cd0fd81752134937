// DOS's file services as a program calls them: files opened in a folder that cannot be
// listed, where only the exact name can be found.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/host/sim/scratch_directory.h"

namespace taglines::test {
namespace {

// The DOS error of opening `name` for reading from `folder`, in a child process that makes
// `folder` its current directory and, run as root, becomes the user nobody, so that
// permission bits hold; -1 when that cannot be arranged.
int DosOpenErrorAsNobody(const std::filesystem::path& folder, const char* name) {
  constexpr int kNotArranged = 255;
  const pid_t child = fork();
  if (child == 0) {
    // Entering first: nobody may not pass the scratch folder's parents, only this folder.
    if (chdir(folder.c_str()) != 0) _exit(kNotArranged);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNotArranged);
    uint16_t handle = 0;
    _exit(DosOpenForReading(name, handle));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == kNotArranged) {
    return -1;
  }
  return WEXITSTATUS(status);
}

TEST(DosFilesTest, AFolderThatCannotBeListedStillFindsOrMissesTheExactName) {
  namespace fs = std::filesystem;
  const sim::ScratchDirectory scratch;
  fs::create_directory(scratch.path() / "listed");
  fs::create_directory(scratch.path() / "sealed");
  scratch.Write("listed/TAGS.DAT", "one\r\n");
  scratch.Write("sealed/present.dat", "one\r\n");
  fs::permissions(scratch.path() / "sealed",
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);  // 0711
  fs::permissions(scratch.path() / "sealed/present.dat",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    const char* folder;
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"sealed", "tags.dat", DosErrorFileNotFound},  // not "access denied" from the listing
      {"sealed", "present.dat", DosErrorNone},
      {"listed", "tags.dat", DosErrorNone},  // found under another letter case
      {"listed", "absent.dat", DosErrorFileNotFound},
  };
  std::vector<int> errors;
  for (const Case& c : cases)
    errors.push_back(DosOpenErrorAsNobody(scratch.path() / c.folder, c.name));
  fs::permissions(scratch.path() / "sealed", fs::perms::owner_all);  // for the clean-up

  for (size_t i = 0; i < errors.size(); ++i) {
    if (errors[i] < 0) GTEST_SKIP() << "cannot open files in a folder as an unprivileged user";
    EXPECT_EQ(errors[i], cases[i].error) << cases[i].folder << "/" << cases[i].name;
  }
}

}  // namespace
}  // namespace taglines::test
