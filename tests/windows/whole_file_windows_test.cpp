// A tool's whole-file write in Windows' terms, under Wine: device names, folders and reparse
// points refused as no plain files, the no-replace write refused when the name is taken, a
// file another program holds open reported at once; and, when it goes through, the new
// contents in place and no stray file beside them.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/common/whole_file.h"

namespace taglines::tools {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WholeFileOnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("taglines-whole-file-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string At(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // The message of the write's failure, "" when it went through.
  static std::string Refusal(const std::string& path, ExistingFile existing) {
    try {
      WriteWholeFile(path, "new\r\n", existing);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
};

TEST_F(WholeFileOnWindows, RefusesWhatIsNoPlainFileAndLeavesItAsItIs) {
  fs::create_directory(folder_ / "folder");
  struct Case {
    const char* name;
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"Nul", "NUL", "is a device"},
      {"ConWithAnExtension", At("con.txt"), "is a device"},
      {"Com1InAFolder", At("COM1"), "is a device"},
      {"Lpt9WithAnExtension", At("lpt9.dat"), "is a device"},
      {"AFolder", At("folder"), "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ExistingFile existing : {ExistingFile::Replace, ExistingFile::Refuse}) {
      const std::string refusal = Refusal(c.path, existing);
      EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
      EXPECT_NE(refusal.find("left as it is"), std::string::npos) << refusal;
    }
  }
  EXPECT_EQ(Entries(), 1u) << "a stray file was left";
}

TEST_F(WholeFileOnWindows, RefusesAReparsePoint) {
  Write("real.dat", "old\r\n");
  if (!CreateSymbolicLinkW((folder_ / "link.dat").wstring().c_str(),
                           (folder_ / "real.dat").wstring().c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    GTEST_SKIP() << "no symbolic link to be had here (Windows error " << GetLastError() << ")";
  }
  const DWORD attributes = GetFileAttributesW((folder_ / "link.dat").wstring().c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    // Wine makes it a link of the Unix file system, which it shows as the file it leads to.
    GTEST_SKIP() << "the link made here is no reparse point to the system itself";
  }
  const std::string refusal = Refusal(At("link.dat"), ExistingFile::Replace);
  EXPECT_NE(refusal.find("is a reparse point"), std::string::npos) << refusal;
  EXPECT_EQ(Read(folder_ / "real.dat"), "old\r\n");
}

TEST_F(WholeFileOnWindows, RefusesATakenNameOrReplacesItAsAsked) {
  Write("tags.dat", "old\r\n");
  EXPECT_THROW(WriteWholeFile(At("tags.dat"), "new\r\n", ExistingFile::Refuse), FileExistsError);
  EXPECT_EQ(Read(folder_ / "tags.dat"), "old\r\n");
  WriteWholeFile(At("tags.dat"), "new\r\n", ExistingFile::Replace);
  EXPECT_EQ(Read(folder_ / "tags.dat"), "new\r\n");
  WriteWholeFile(At("fresh.dat"), "fresh\r\n", ExistingFile::Refuse);
  EXPECT_EQ(Read(folder_ / "fresh.dat"), "fresh\r\n");
  EXPECT_EQ(Entries(), 2u) << "a stray file was left";
}

TEST_F(WholeFileOnWindows, ReportsAFileAnotherProgramHoldsOpenWithoutWaiting) {
  Write("tags.dat", "old\r\n");
  // Open as an editor holds a file it writes: shared with nobody.
  const HANDLE held = CreateFileW((folder_ / "tags.dat").wstring().c_str(), GENERIC_WRITE, 0,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto start = std::chrono::steady_clock::now();
  const std::string refusal = Refusal(At("tags.dat"), ExistingFile::Replace);
  const auto took = std::chrono::steady_clock::now() - start;
  CloseHandle(held);
  EXPECT_NE(refusal.find("is open in another program"), std::string::npos) << refusal;
  EXPECT_LT(took, std::chrono::seconds(5)) << "it waited for the file";
  EXPECT_EQ(Read(folder_ / "tags.dat"), "old\r\n");
  EXPECT_EQ(Entries(), 1u) << "a stray file was left";
}

}  // namespace
}  // namespace taglines::tools
