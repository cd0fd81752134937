// Files served from memory as DOS opens them: by name whatever its case, ahead of a host file
// of that name, read to their end in pieces, closed, and counted against their own handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_fault.h"
#include "platform/dos/dos_served_files.h"
#include "tests/test_support.h"

namespace taglines {
namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Everything left in `handle`, read `piece` bytes at a time; "<error N>" on a failed read.
std::string ReadToEnd(uint16_t handle, uint16_t piece) {
  std::string read;
  std::vector<uint8_t> buffer(piece);
  for (;;) {
    uint16_t got = 0;
    const uint16_t error = DosRead(handle, buffer.data(), piece, got);
    if (error != DosErrorNone) return read + "<error " + std::to_string(error) + ">";
    if (got == 0) return read;
    read.append(buffer.begin(), buffer.begin() + got);
  }
}

class DosServedFilesTest : public ::testing::Test {
 protected:
  ~DosServedFilesTest() override {
    machine::CloseAllDosFiles();
    machine::ForgetServedDosFiles();
  }
  test::InScratchDirectory folder_;
};

TEST_F(DosServedFilesTest, OpensByNameInAnyCaseAndReadsToTheEnd) {
  machine::ServeDosFile("tags.dat", Bytes("one\r\ntwo\r\n\x1A"));
  for (const char* name : {"tags.dat", "TAGS.DAT", "Tags.Dat"}) {
    uint16_t handle = 0;
    ASSERT_EQ(DosOpenForReading(name, handle), DosErrorNone) << name;
    EXPECT_EQ(ReadToEnd(handle, 4), "one\r\ntwo\r\n\x1A") << name;
    uint16_t got = 7;
    uint8_t byte = 0;
    EXPECT_EQ(DosRead(handle, &byte, 1, got), DosErrorNone);  // the end reads as nothing
    EXPECT_EQ(got, 0);
    EXPECT_EQ(DosClose(handle), DosErrorNone);
    EXPECT_EQ(DosRead(handle, &byte, 1, got), DosErrorInvalidHandle);
    EXPECT_EQ(DosClose(handle), DosErrorInvalidHandle);
  }
  uint16_t handle = 0;
  EXPECT_EQ(DosOpenForReadingAndWriting("TAGS.dat", handle), DosErrorNone);
  EXPECT_EQ(DosOpenForReading("tags.da", handle), DosErrorFileNotFound);
}

TEST_F(DosServedFilesTest, ComesAheadOfTheHostFileUntilForgotten) {
  folder_.scratch().Write("GUI.INI", "on disk");
  machine::ServeDosFile("gui.ini", Bytes("first"));
  uint16_t old_handle = 0, handle = 0;
  ASSERT_EQ(DosOpenForReading("GUI.INI", old_handle), DosErrorNone);
  machine::ServeDosFile("Gui.Ini", Bytes("second"));
  ASSERT_EQ(DosOpenForReading("GUI.INI", handle), DosErrorNone);
  EXPECT_EQ(ReadToEnd(handle, 512), "second");
  machine::ForgetServedDosFiles();
  EXPECT_EQ(ReadToEnd(old_handle, 512), "first");  // an open handle keeps what it opened
  ASSERT_EQ(DosOpenForReading("GUI.INI", handle), DosErrorNone);
  EXPECT_EQ(ReadToEnd(handle, 512), "on disk");
}

TEST_F(DosServedFilesTest, HandlesRunOutAndAResetGivesThemBack) {
  machine::ServeDosFile("tags.dat", Bytes(""));
  std::vector<uint16_t> handles;
  uint16_t handle = 0;
  while (handles.size() < 100 && DosOpenForReading("tags.dat", handle) == DosErrorNone) {
    handles.push_back(handle);
  }
  EXPECT_EQ(handles.size(), 20u);
  EXPECT_EQ(DosOpenForReading("tags.dat", handle), DosErrorTooManyOpenFiles);
  EXPECT_EQ(ReadToEnd(handles.back(), 512), "");  // an empty file is at its end at once
  machine::CloseAllDosFiles();
  EXPECT_EQ(DosOpenForReading("tags.dat", handle), DosErrorNone);
  EXPECT_EQ(handle, handles.front());
}

}  // namespace
}  // namespace taglines
