// The programs' folder on Windows: the order in which it is looked for (TAGLINES_DIR, the
// working folder, %APPDATA%\Taglines, the program's own folder) and Windows' rules for paths,
// on a scratch tree in Wine's file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/host/live/programs_folder.h"
#include "platform/host/live/system_places.h"
#include "tests/gtest_support.h"

namespace taglines {
namespace {

namespace fs = std::filesystem;

// Each case lays out a scratch tree, hands ChooseProgramsFolder that tree's paths in place of the
// real environment, and compares the folder chosen and the number tried. The remaining tests check
// path rules on plain strings, without touching the disk.
struct OrderCase {
  const char* name;
  std::vector<std::string> holding;              // folders of the tree that get a tags.dat
  std::map<std::string, std::string> variables;  // "@" in a value is the tree
  std::string chosen;                            // the folder chosen, in the tree
  size_t looked_in = 0;                          // how many folders were tried
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in OrderCase's namespace.
void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << c.name;
}

// The counts show what is skipped: a relative APPDATA isn't tried at all, leaving work and
// program, so 2. With TAGLINES_DIR set, its folder is chosen though it holds no collection.
const OrderCase kOrderCases[] = {
    {"TheWorkingFolderFirst",
     {"work", "roaming\\Taglines", "program"},
     {{"APPDATA", "@\\roaming"}},
     "work",
     1},
    {"ThenTheUsersRoamingFolder",
     {"roaming\\Taglines", "program"},
     {{"APPDATA", "@\\roaming"}},
     "roaming\\Taglines",
     2},
    {"ThenTheProgramsOwnFolder", {"program"}, {{"APPDATA", "@\\roaming"}}, "program", 3},
    {"ARelativeAppDataIsNoPlace", {"program"}, {{"APPDATA", "roaming"}}, "program", 2},
    {"TaglinesDirAloneWhenSet", {"work", "program"}, {{"TAGLINES_DIR", "@\\own"}}, "own", 1},
    {"NowhereTheWorkingFolder", {}, {{"APPDATA", "@\\roaming"}}, "work", 3},
};

class WindowsFolderOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(WindowsFolderOrder, TakesTheFirstThatHoldsTheCollection) {
  const OrderCase& c = GetParam();
  const fs::path tree = fs::temp_directory_path() / ("places_" + std::string(c.name));
  fs::remove_all(tree);
  // All four folders exist in every case, so only the presence of the file can decide.
  for (const char* folder : {"work", "roaming\\Taglines", "program", "own"}) {
    fs::create_directories(tree / folder);
  }
  // Upper case here, while the search below asks for "tags.dat": the match has to ignore case, as
  // Windows file names do.
  for (const std::string& folder : c.holding) std::ofstream(tree / folder / "TAGS.DAT") << "x\r\n";
  const std::string root = tree.string();
  FolderSources sources;
  // Answers from the case alone, so variables set on the machine running the test can't sway the
  // order.
  sources.variable = [&](const char* name) -> std::optional<std::string> {
    const auto found = c.variables.find(name);
    if (found == c.variables.end()) return std::nullopt;
    std::string value = found->second;
    // front() needs a value that isn't empty, which every case gives. "@\roaming" becomes the
    // tree's path followed by "\roaming".
    if (value.front() == '@') value.replace(0, 1, root);
    return value;
  };
  sources.working_directory = (tree / "work").string();
  sources.installed_collection = [&] { return (tree / "program").string(); };
  const ProgramsFolder chosen = ChooseProgramsFolder(sources, "tags.dat");
  EXPECT_EQ(chosen.folder, (tree / c.chosen).string());
  EXPECT_EQ(chosen.looked_in.size(), c.looked_in);
  // No case puts a collection in "own", so choosing it must report none, even when other folders
  // hold one.
  EXPECT_EQ(chosen.holds_collection, !c.holding.empty() && c.chosen != "own");
  fs::remove_all(tree);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFolderOrder, testing::ValuesIn(kOrderCases),
                         test::CaseName());

TEST(WindowsPaths, AbsoluteFromADriveOrAServerOnly) {
  EXPECT_TRUE(places::IsAbsolute("C:\\Users"));
  EXPECT_TRUE(places::IsAbsolute("z:/work"));
  EXPECT_TRUE(places::IsAbsolute("\\\\server\\share"));
  // A drive without a backslash after it is relative to that drive's current folder.
  EXPECT_FALSE(places::IsAbsolute("C:relative"));
  EXPECT_FALSE(places::IsAbsolute("\\on-the-current-drive"));
  EXPECT_FALSE(places::IsAbsolute("roaming"));
}

TEST(WindowsPaths, LexicallyNormalTakesBothSeparatorsAndWritesBackslashes) {
  EXPECT_EQ(LexicallyNormal("C:\\a\\.\\b\\..\\c/d"), "C:\\a\\c\\d");
  // The first ".." cancels "a"; the second has nothing left to cancel and stays.
  EXPECT_EQ(LexicallyNormal("a\\..\\..\\b"), "..\\b");
}

}  // namespace
}  // namespace taglines
