// The programs' folder: the order in which the live hosts look for the collection, and what
// they report when it is nowhere or cannot be read. Each case puts a tags.dat into some of the
// folders of a scratch tree and sets some variables; the first folder in the order that holds one
// wins.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/host/live/programs_folder.h"
#include "platform/host/sim/scratch_directory.h"
#include "tests/gtest_support.h"

namespace taglines {
namespace {

namespace fs = std::filesystem;

// Folders of the scratch tree, by a short name; "-" stands for no folder at all.
constexpr const char* kFolders[] = {"work",          "home/.local/share/taglines",
                                    "xdg/taglines",  "sys1/taglines",
                                    "sys2/taglines", "installed"};

struct FolderCase {
  const char* name;
  std::vector<std::string> holding;              // folders that get a collection
  std::map<std::string, std::string> variables;  // "@" in a value is the scratch tree
  std::string chosen;                            // the folder chosen, from the tree
  std::vector<std::string> looked_in;            // empty: not checked
};

void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

const std::map<std::string, std::string> kSystem = {{"HOME", "@/home"},
                                                    {"XDG_DATA_DIRS", "@/sys1:@/sys2"}};

std::map<std::string, std::string> With(std::map<std::string, std::string> more) {
  more.insert(kSystem.begin(), kSystem.end());
  return more;
}

const FolderCase kCases[] = {
    {"TheWorkingFolderFirst",
     {"work", "home/.local/share/taglines", "sys1/taglines"},
     kSystem,
     "work",
     {"work"}},
    {"ThenTheUsersOwnCollection",
     {"home/.local/share/taglines", "sys1/taglines"},
     kSystem,
     "home/.local/share/taglines",
     {"work", "home/.local/share/taglines"}},
    {"XdgDataHomeInPlaceOfTheHomeDefault",
     {"xdg/taglines", "home/.local/share/taglines"},
     With({{"XDG_DATA_HOME", "@/xdg"}}),
     "xdg/taglines",
     {"work", "xdg/taglines"}},
    {"ARelativeXdgDataHomeIsIgnored",
     {"home/.local/share/taglines"},
     With({{"XDG_DATA_HOME", "xdg"}}),
     "home/.local/share/taglines",
     {}},
    {"EachSystemFolderInTurn",
     {"sys2/taglines", "installed"},
     kSystem,
     "sys2/taglines",
     {"work", "home/.local/share/taglines", "sys1/taglines", "sys2/taglines"}},
    {"RelativeAndEmptySystemFoldersAreSkipped",
     {"sys2/taglines"},
     {{"HOME", "@/home"}, {"XDG_DATA_DIRS", "sys1::@/sys2"}},
     "sys2/taglines",
     {"work", "home/.local/share/taglines", "sys2/taglines"}},
    {"LastTheCollectionInstalledWithTheProgram",
     {"installed"},
     kSystem,
     "installed",
     {"work", "home/.local/share/taglines", "sys1/taglines", "sys2/taglines", "installed"}},
    {"NowhereMeansTheWorkingFolderAfterLookingEverywhere",
     {},
     kSystem,
     "work",
     {"work", "home/.local/share/taglines", "sys1/taglines", "sys2/taglines", "installed"}},
    {"EachFolderIsLookedInOnceHoweverSpelt",
     {},
     {{"HOME", "@/home"}, {"XDG_DATA_DIRS", "@/sys1:@//sys1/:@/work/.."}},
     "work",
     {"work", "home/.local/share/taglines", "sys1/taglines", "taglines", "installed"}},
    {"TaglinesDirWinsEvenWithoutACollection",
     {"work"},
     With({{"TAGLINES_DIR", "@/sys1"}}),
     "sys1",
     {"sys1"}},
    {"AnEmptyTaglinesDirIsNotSet", {"work"}, With({{"TAGLINES_DIR", ""}}), "work", {"work"}},
};

// The folders of kFolders in a scratch tree, and the sources of a process started in "work"
// with `variables` set ("@" in a value standing for the tree).
class ScratchTree {
 public:
  ScratchTree() {
    for (const char* folder : kFolders) fs::create_directories(scratch_.path() / folder);
  }
  const fs::path& path() const { return scratch_.path(); }
  void Write(const std::string& name, const std::string& content) { scratch_.Write(name, content); }
  std::string Tree(const std::string& value) const {
    std::string result;
    for (char c : value) result += c == '@' ? scratch_.path().string() : std::string(1, c);
    return result;
  }
  FolderSources Sources(const std::map<std::string, std::string>& variables) const {
    FolderSources sources;
    sources.variable = [this, variables](const char* name) -> std::optional<std::string> {
      const auto found = variables.find(name);
      if (found == variables.end()) return std::nullopt;
      return Tree(found->second);
    };
    sources.working_directory = (scratch_.path() / "work").string();
    sources.installed_collection = [installed = (scratch_.path() / "installed").string()] {
      return installed;
    };
    return sources;
  }

 private:
  sim::ScratchDirectory scratch_;
};

class ProgramsFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramsFolderTest, TheFirstFolderInTheOrderThatHoldsACollection) {
  const FolderCase& c = GetParam();
  ScratchTree tree;
  for (const std::string& folder : c.holding) tree.Write(folder + "/tags.dat", "one\r\n");
  const ProgramsFolder chosen = ChooseProgramsFolder(tree.Sources(c.variables), "tags.dat");
  EXPECT_EQ(chosen.problem, "");
  EXPECT_EQ(LexicallyNormal(chosen.folder), tree.path().string() + "/" + c.chosen);
  if (!c.looked_in.empty()) {
    std::vector<std::string> expected;
    for (const std::string& folder : c.looked_in) {
      expected.push_back(tree.path().string() + "/" + folder);
    }
    EXPECT_EQ(chosen.looked_in, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Host, ProgramsFolderTest, ::testing::ValuesIn(kCases), test::CaseName());

TEST(ProgramsFolder, ACollectionIsFoundInAnyLetterCaseButNotAsAFolder) {
  sim::ScratchDirectory scratch;
  fs::create_directories(scratch.path() / "upper");
  fs::create_directories(scratch.path() / "folder/tags.dat");
  scratch.Write("upper/TAGS.DAT", "one\r\n");
  EXPECT_EQ(CollectionIn(scratch.path().string() + "/upper", "tags.dat"),
            scratch.path().string() + "/upper/TAGS.DAT");
  EXPECT_FALSE(CollectionIn(scratch.path().string() + "/folder", "tags.dat").has_value());
  EXPECT_FALSE(CollectionIn(scratch.path().string() + "/missing", "tags.dat").has_value());
}

// The host looks for the file the program names, whatever other files a folder holds.
TEST(ProgramsFolder, TheDataFileLookedForIsTheOneTheProgramNames) {
  ScratchTree tree;
  tree.Write("work/tags.dat", "one\r\n");
  tree.Write("sys1/taglines/OTHER.DAT", "one\r\n");
  const ProgramsFolder chosen = ChooseProgramsFolder(tree.Sources(kSystem), "other.dat");
  EXPECT_EQ(LexicallyNormal(chosen.folder), tree.path().string() + "/sys1/taglines");
}

// A tags.dat that is there but that the programs cannot read, by what the choice says of it.
struct UnreadableCase {
  const char* name;
  std::map<std::string, std::string> variables;
  const char* chosen;
  bool holds_collection;
  const char* unreadable;  // after the scratch tree's path; "" for none
};

const UnreadableCase kUnreadableCases[] = {
    // Passed over, and when nothing after it holds one, what the programs are told of.
    {"AFolderOfThatNameAlone", kSystem, "work", false, "/work/tags.dat: is a folder"},
    {"AFolderOfThatNameBeforeACollection", With({{"XDG_DATA_HOME", "@/xdg"}}), "xdg/taglines", true,
     ""},
    {"AFolderOfThatNameInTaglinesDir",
     {{"TAGLINES_DIR", "@/work"}},
     "work",
     false,
     "/work/tags.dat: is a folder"},
    // Chosen as the folder's collection, which the programs then fail to read.
    {"AFileNobodyMayRead",
     {{"TAGLINES_DIR", "@/home"}},
     "home",
     true,
     "/home/TAGS.DAT: Permission denied"},
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnreadableCollection : public ::testing::TestWithParam<UnreadableCase> {};

// In the tree: a folder named tags.dat in "work", a collection in "xdg/taglines" and one that
// nobody may read in "home".
TEST_P(UnreadableCollection, IsNamedWithWhy) {
  const UnreadableCase& c = GetParam();
  ScratchTree tree;
  fs::create_directories(tree.path() / "work/tags.dat");
  tree.Write("xdg/taglines/tags.dat", "one\r\n");
  tree.Write("home/TAGS.DAT", "one\r\n");
  fs::permissions(tree.path() / "home/TAGS.DAT", fs::perms::none);
  const ProgramsFolder chosen = ChooseProgramsFolder(tree.Sources(c.variables), "tags.dat");
  EXPECT_EQ(LexicallyNormal(chosen.folder), tree.path().string() + "/" + c.chosen);
  EXPECT_EQ(chosen.holds_collection, c.holds_collection);
  EXPECT_EQ(chosen.unreadable, *c.unreadable ? tree.path().string() + c.unreadable : "");
}

INSTANTIATE_TEST_SUITE_P(Host, UnreadableCollection, ::testing::ValuesIn(kUnreadableCases),
                         test::CaseName());

// Folders are told apart by their lexically normal spelling: "/usr/share/taglines/" from
// $XDG_DATA_DIRS is the folder already looked in, not another.
TEST(ProgramsFolder, LexicallyNormalSpelling) {
  const std::pair<const char*, const char*> kSpellings[] = {
      {"/usr//share/./taglines/", "/usr/share/taglines"},
      {"/usr/bin/linequote/../../share/taglines", "/usr/share/taglines"},
      {"/../a/..", "/"},
      {"a/../../b", "../b"},
      {"./", "."},
      {"", "."},
  };
  for (const auto& [spelt, normal] : kSpellings) EXPECT_EQ(LexicallyNormal(spelt), normal) << spelt;
}

TEST(ProgramsFolder, ATaglinesDirThatIsNoReadableFolderIsAProblem) {
  sim::ScratchDirectory scratch;
  scratch.Write("file", "");
  for (const std::string value : {"/file", "/missing"}) {
    FolderSources sources;
    const std::string folder = scratch.path().string() + value;
    sources.variable = [folder](const char* name) -> std::optional<std::string> {
      if (std::string_view(name) == "TAGLINES_DIR") return folder;
      return std::nullopt;
    };
    sources.working_directory = scratch.path().string();
    EXPECT_EQ(ChooseProgramsFolder(sources, "tags.dat").problem,
              "TAGLINES_DIR=" + folder + " is not a folder that can be read");
  }
}

}  // namespace
}  // namespace taglines
