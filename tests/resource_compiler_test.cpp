// The resource compiler: the script and module-definition parsers on good and broken input,
// the icon reader, the taglines_rc tool's handling of errors, and resources it compiled at
// build time (saylet's own, deskquote's icon, and a script of strings that are awkward to
// write as C++).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "platform/windows/resources.h"
#include "programs/deskquote/deskquote.h"
#include "programs/saylet/saylet_resources.h"
#include "tests/test_support.h"
#include "tools/resource_compiler/compile_error.h"
#include "tools/resource_compiler/icon_file.h"
#include "tools/resource_compiler/module_definition.h"
#include "tools/resource_compiler/resource_script.h"
#include "tools/resource_compiler/style_names.h"

// Checks the resource compiler at three levels: its parsers and icon reader called directly, the
// taglines_rc binary run through a shell, and resources that the build compiled into this test.
// The direct tests feed script text to Compile, which parses it and then reads the icons, and
// broken input goes through ExpectCompileError, which checks path, line and wording. IconFile
// builds the icon files, good and bad, from the formulas in TestPixel, TestTransparent and
// TestPaletteEntry, so the decoded picture can be compared with the same formulas. The declaration
// below needs extern, since a const object would otherwise be local to this file.
extern const win::ModuleResources EscapeResourcesForTests;

namespace taglines::test {
namespace {

using namespace std::string_literals;
using rc::CompileError;

using namespace rc::style;

// Runs `compile` and expects it to fail at `line` of `path` with `word` in the message.
template <typename Compile>
void ExpectCompileError(Compile compile, const std::string& path, int line,
                        const std::string& word) {
  try {
    compile();
    // Reached only when compile returned without throwing. An exception of another type is not
    // caught below and fails the test through googletest.
    ADD_FAILURE() << "no error";
  } catch (const CompileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.line(), line) << error.what();
    EXPECT_NE(error.message().find(word), std::string::npos) << error.what();
  }
}

// The standard 16 colours, as saylet's icon uses them.
constexpr std::array<uint32_t, 16> kVgaColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The picture of the test icons: a colour and a mask bit for each pixel, neither symmetric
// in any direction, so that flipped rows, swapped nibbles or mask bits in the wrong order
// all show.
uint8_t TestPixel(size_t row, size_t column) {
  // One row down adds 3 and one column right adds 1. Row 0 starts 0, 1, 2 and row 31 starts 13,
  // 14, 15, so the first pixel byte in the file, which belongs to row 31, is 0xDE.
  return static_cast<uint8_t>((row * 3 + column) % 16);
}
bool TestTransparent(size_t row, size_t column) {
  // Every seventh pixel, counted through the whole picture. Row 0 is transparent at columns 0, 7,
  // 14, 21 and 28; since 32 is not a multiple of 7, the pattern shifts from row to row.
  return (row * 32 + column) % 7 == 0;
}
uint32_t TestPaletteEntry(size_t i) {
  // Red is 0x20 throughout, green is 16 times i and blue is 0x10 + i, so entry 5 is 0x205015. Blue
  // never reaches 0x20, so swapped red and blue show in every entry.
  return static_cast<uint32_t>(0x200000 + 0x1000 * i + 0x10 + i);
}

// `value` as `count` (at most 4) bytes, low byte first.
void PutLe(std::string& bytes, uint32_t value, int count) {
  // The shift binds tighter than the &, so each turn takes one byte: 640 is 0x280 and gives 80 02
  // 00 00. A count above 4 would shift a 32-bit value by its full width, which is undefined.
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

// An icon file with one image whose header says `width`×`height` (both masks counted) at
// `bits` per pixel, followed by the data of a 32×32 4-bit image, less `cut` bytes at the end.
std::string IconFile(int32_t width = 32, int32_t height = 64, uint16_t bits = 4, size_t cut = 0) {
  // The image is built before the directory in front of it, because the directory records the
  // image's size.
  std::string image;
  PutLe(image, 40, 4);
  PutLe(image, static_cast<uint32_t>(width), 4);
  PutLe(image, static_cast<uint32_t>(height), 4);
  PutLe(image, 1, 2);
  PutLe(image, bits, 2);
  PutLe(image, 0, 4);      // no compression
  // 512 bytes of pixels (32 rows of 16) and 128 of mask (32 rows of 4). The figure stays the same
  // whatever the header's width, height and depth say.
  PutLe(image, 640, 4);    // image bytes
  image.append(16, '\0');  // resolution, colours used and important
  for (size_t i = 0; i < 16; ++i) {
    const uint32_t rgb = TestPaletteEntry(i);
    // A palette entry is stored as blue, green, red and a zero byte, so entry 5 becomes 15 50 20
    // 00.
    image += static_cast<char>(rgb & 0xFF);
    image += static_cast<char>(rgb >> 8 & 0xFF);
    image += static_cast<char>(rgb >> 16);
    image += '\0';
  }
  for (size_t stored = 0; stored < 32; ++stored) {
    // Rows are stored from the bottom up: the first one written is row 31.
    const size_t row = 31 - stored;
    for (size_t column = 0; column < 32; column += 2) {
      // Two pixels share a byte, the left one in the high four bits. A row takes 16 bytes, already
      // a multiple of four, so it needs no padding.
      image += static_cast<char>(TestPixel(row, column) << 4 | TestPixel(row, column + 1));
    }
  }
  for (size_t stored = 0; stored < 32; ++stored) {
    const size_t row = 31 - stored;
    uint32_t bits_of_row = 0;
    for (size_t column = 0; column < 32; ++column) {
      // The leftmost pixel ends up in the top bit after 32 shifts, and a 1 means transparent. Row
      // 0 gives 0x81020408.
      bits_of_row = bits_of_row << 1 | (TestTransparent(row, column) ? 1u : 0u);
    }
    // High byte first, unlike PutLe, because the mask is a run of bits from left to right and not
    // a number: row 0 is written as 81 02 04 08.
    for (int shift = 24; shift >= 0; shift -= 8) {
      image += static_cast<char>(bits_of_row >> shift & 0xFF);
    }
  }
  // A whole image is 40 + 64 + 512 + 128 = 744 bytes. The cut comes before the size is recorded,
  // so the directory agrees with the shortened file and only the picture's dimensions show that
  // bytes are missing.
  image.resize(image.size() - cut);
  std::string file;
  PutLe(file, 0, 2);
  PutLe(file, 1, 2);  // an icon
  PutLe(file, 1, 2);  // one image
  file += static_cast<char>(width);
  // The header's height counts pixels and mask, so half of it is the picture's height: 64 gives
  // 32.
  file += static_cast<char>(height / 2);
  // Two one-byte fields at once: the number of colours and a reserved zero. A deeper image gives 0
  // because 256 does not fit in a byte.
  PutLe(file, bits == 4 ? 16u : 0u, 2);
  PutLe(file, 1, 2);
  PutLe(file, bits, 2);
  PutLe(file, static_cast<uint32_t>(image.size()), 4);
  // The image starts right after the 6-byte header and the single 16-byte directory entry.
  PutLe(file, 22, 4);
  return file + image;
}

// A scratch folder with icon files good and bad, where scripts are compiled.
class ResourceScripts : public ::testing::Test {
 protected:
  // Runs before each test. The small and deep icons differ from the good one only in what their
  // headers claim, and the cut one lacks just its last mask byte.
  void SetUp() override {
    scratch_.Write("good.ico", IconFile());
    scratch_.Write("small.ico", IconFile(16, 32, 4));
    scratch_.Write("deep.ico", IconFile(32, 64, 8));
    scratch_.Write("cut.ico", IconFile(32, 64, 4, 1));
    scratch_.Write("text.ico", "not an icon at all");
    std::filesystem::create_directory(scratch_.path() / "folder.ico");
  }

  // The fixture never writes this file, since the parser is handed the text itself; the path is
  // what reported errors must name.
  std::string ScriptPath() const { return (scratch_.path() / "test.rc").string(); }

  // `script` parsed as the file test.rc of the scratch folder, icons read.
  rc::ResourceScript Compile(const std::string& script) const {
    rc::ResourceScript compiled = rc::ParseResourceScript(script, ScriptPath());
    // Parsing only records the icons' file names, so a missing or broken icon is found in this
    // second step and both steps must run for the error tests to see every problem.
    rc::LoadIcons(compiled);
    return compiled;
  }

  sim::ScratchDirectory scratch_;
};

TEST_F(ResourceScripts, ReadsDialogsControlsAndIcons) {
  const rc::ResourceScript script = Compile(R"(// a comment
#include <windows.h>
#  include "WINDOWS.H"   // either spelling
/* a comment
   over lines */ About dialog 0x10, -2, (100 + 20), 60L
style WS_POPUP | WS_CAPTION + DS_MODALFRAME
Caption "About"
FONT 8, "Helv"
{
  CONTROL "OK", 1, button, 0x00010000, 10, 40, 30, 12
  ltext "Left", 2, 1, 2, 3, 4
  CTEXT "Centre", 3, 1, 2, 3, 4, SS_NOPREFIX
  RTEXT "Right", -1, 1, 2, 3, 4
}
42 DIALOG 1, 2, 3, 4 BEGIN END
first ICON "good.ico"
Second ICON "good.ico"
)");
  ASSERT_EQ(script.dialogs.size(), 2u);
  const rc::Dialog& about = script.dialogs[0];
  EXPECT_EQ(about.name, "ABOUT");
  // The name stands on the line where the comment closes, so this also checks that line ends
  // inside comments are counted.
  EXPECT_EQ(about.line, 5);
  EXPECT_EQ(about.x, 16);
  EXPECT_EQ(about.y, -2);
  EXPECT_EQ(about.cx, 120);
  EXPECT_EQ(about.cy, 60);
  // The script never names DS_SETFONT; the FONT statement adds it.
  EXPECT_EQ(about.style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
  EXPECT_EQ(about.caption, "About");
  EXPECT_EQ(about.font_face, "Helv");
  EXPECT_EQ(about.font_points, 8);

  struct Expected {
    std::string class_name, text;
    int16_t id, x, y, cx, cy;
    uint32_t style;
  };
  // Each control gets WS_CHILD and WS_VISIBLE without asking. The three text statements also get
  // WS_GROUP and their alignment, while CONTROL takes only the style written, here 0x00010000,
  // which is WS_TABSTOP.
  const std::vector<Expected> expected = {
      {"BUTTON", "OK", 1, 10, 40, 30, 12, WS_TABSTOP | WS_CHILD | WS_VISIBLE},
      {"STATIC", "Left", 2, 1, 2, 3, 4, SS_LEFT | WS_GROUP | WS_CHILD | WS_VISIBLE},
      {"STATIC", "Centre", 3, 1, 2, 3, 4,
       SS_CENTER | SS_NOPREFIX | WS_GROUP | WS_CHILD | WS_VISIBLE},
      {"STATIC", "Right", -1, 1, 2, 3, 4, SS_RIGHT | WS_GROUP | WS_CHILD | WS_VISIBLE},
  };
  ASSERT_EQ(about.controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const rc::Control& control = about.controls[i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(control.class_name, expected[i].class_name);
    EXPECT_EQ(control.text, expected[i].text);
    EXPECT_EQ(control.id, expected[i].id);
    EXPECT_EQ(control.x, expected[i].x);
    EXPECT_EQ(control.y, expected[i].y);
    EXPECT_EQ(control.cx, expected[i].cx);
    EXPECT_EQ(control.cy, expected[i].cy);
    EXPECT_EQ(control.style, expected[i].style);
  }

  // With no STYLE statement a dialog gets this default style, and a numeric name is kept as its
  // digits.
  const rc::Dialog& plain = script.dialogs[1];
  EXPECT_EQ(plain.name, "42");
  EXPECT_EQ(plain.style, WS_POPUP | WS_BORDER | WS_SYSMENU);
  EXPECT_EQ(plain.font_face, "");
  EXPECT_TRUE(plain.controls.empty());

  // Two statements may use one file: each gives an icon of its own, numbered from 1 in the order
  // of the script.
  ASSERT_EQ(script.icons.size(), 2u);
  EXPECT_EQ(script.icons[0].name, "FIRST");
  EXPECT_EQ(script.icons[0].image_number, 1);
  EXPECT_EQ(script.icons[1].name, "SECOND");
  EXPECT_EQ(script.icons[1].image_number, 2);
  const win::IconImage& image = script.icons[0].image;
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(image.palette[i], TestPaletteEntry(i)) << i;
  // Mismatches are counted and checked once, so a flipped picture gives one failure instead of up
  // to 1024.
  size_t wrong_pixels = 0, wrong_mask = 0;
  for (size_t row = 0; row < 32; ++row) {
    for (size_t column = 0; column < 32; ++column) {
      wrong_pixels += image.pixels[row * 32 + column] != TestPixel(row, column);
      wrong_mask += image.transparent[row * 32 + column] != TestTransparent(row, column);
    }
  }
  EXPECT_EQ(wrong_pixels, 0u);
  EXPECT_EQ(wrong_mask, 0u);
}

TEST_F(ResourceScripts, AnEmptyScriptDeclaresNothing) {
  for (const char* script : {"", "// nothing\n", "#include \"windows.h\"\n\n"}) {
    const rc::ResourceScript compiled = Compile(script);
    EXPECT_TRUE(compiled.dialogs.empty() && compiled.icons.empty()) << script;
  }
}

// NOT clears bits from what comes before it, and from the bits every control gets anyway.
TEST_F(ResourceScripts, NotClearsStyleBits) {
  struct Case {
    const char* control;
    uint32_t style;
  };
  // Terms work from left to right, so a bit cleared by NOT can be set again by a later term, as in
  // the second case. In the last, -1 sets all 32 bits and NOT WS_POPUP takes away the top one,
  // leaving 0x7FFFFFFF.
  const Case cases[] = {
      {R"(CONTROL "", 1, STATIC, SS_CENTER | NOT WS_VISIBLE, 0, 0, 1, 1)", WS_CHILD | SS_CENTER},
      {R"(CONTROL "", 1, STATIC, NOT WS_VISIBLE | WS_VISIBLE, 0, 0, 1, 1)", WS_CHILD | WS_VISIBLE},
      {R"(CONTROL "", 1, STATIC, SS_GRAYFRAME | NOT (SS_CENTER | WS_CHILD), 0, 0, 1, 1)",
       WS_VISIBLE | (SS_GRAYFRAME & ~SS_CENTER)},
      {R"(LTEXT "", 1, 0, 0, 1, 1, NOT WS_GROUP)", WS_CHILD | WS_VISIBLE},
      {R"(CONTROL "", 1, STATIC, -1 | NOT WS_POPUP, 0, 0, 1, 1)", 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    const rc::ResourceScript script = Compile("D DIALOG 0,0,1,1 BEGIN "s + c.control + " END");
    ASSERT_EQ(script.dialogs[0].controls.size(), 1u);
    EXPECT_EQ(script.dialogs[0].controls[0].style, c.style) << c.control;
  }
  const rc::ResourceScript dialog =
      Compile("D DIALOG 0,0,1,1 STYLE WS_POPUP | WS_VISIBLE | NOT WS_VISIBLE BEGIN END");
  // A written STYLE replaces the default instead of adding to it: neither WS_BORDER nor WS_SYSMENU
  // is left.
  EXPECT_EQ(dialog.dialogs[0].style, WS_POPUP);
}

TEST_F(ResourceScripts, StringEscapesGiveTheirBytes) {
  struct Case {
    // Strings with a length, because one of the cases has a zero byte in the middle.
    std::string written, bytes;
  };
  // An octal escape takes at most three digits, so \0123 is the line feed \012 followed by the
  // character 3. A hexadecimal one ends at the first character that is no hex digit, so \x4G is
  // byte 4 and then G.
  const Case cases[] = {
      {R"("say ""hi""")", "say \"hi\""},    {R"("""")", "\""},
      {R"("a\\b\"c")", "a\\b\"c"},          {R"("\n\t\r")", "\n\t\r"},
      {R"("\101\0z\0123")", "A\0z\n3"s},    {R"("\x41\x4a\x4G\xe9")", "AJ\x04G\xE9"},
      {"\"caf\xE9 \x80\"", "caf\xE9 \x80"}, {R"("")", ""},
  };
  for (const Case& c : cases) {
    const rc::ResourceScript script =
        Compile("D DIALOG 0,0,1,1 CAPTION " + c.written + " BEGIN END");
    EXPECT_EQ(script.dialogs[0].caption, c.bytes) << c.written;
  }
}

TEST_F(ResourceScripts, ProblemsAreReportedAtTheirLine) {
  struct Case {
    const char* what;
    std::string script;
    int line;
    const char* word;
  };
  const std::string dialog = "D DIALOG 0, 0, 10, 10\n";
  const Case cases[] = {
      {"unterminated string", dialog + "CAPTION \"no end\nBEGIN END", 2, "unterminated"},
      {"string at the end of the file", dialog + "CAPTION \"no end", 2, "unterminated"},
      {"unterminated comment", "\n/* open\n\n", 2, "comment"},
      {"missing END", dialog + "BEGIN\n  LTEXT \"\", 1, 0, 0, 1, 1\n", 3, "END"},
      {"unknown style name", dialog + "STYLE WS_POPUP |\n WS_BOGUS\nBEGIN END", 3, "WS_BOGUS"},
      {"missing comma", dialog + "BEGIN\nCONTROL \"\", -1 \"STATIC\", 0, 0, 0, 1, 1\nEND", 3,
       "','"},
      {"missing operator", dialog + "STYLE WS_POPUP WS_BORDER\nBEGIN END", 2, "'|'"},
      {"letters in a number", "D DIALOG 0, 12ab, 10, 10 BEGIN END", 1, "12ab"},
      {"hex without digits", "D DIALOG 0x, 0, 10, 10 BEGIN END", 1, "0x"},
      {"number past 32 bits", "D DIALOG 0, 0x100000000, 10, 10 BEGIN END", 1, "32 bits"},
      {"x out of range", "D DIALOG 0,\n40000, 10, 10 BEGIN END", 2, "range"},
      {"id out of range", dialog + "BEGIN LTEXT \"\", 32768, 0, 0, 1, 1 END", 2, "range"},
      {"font size 0", dialog + "FONT 0, \"Helv\"\nBEGIN END", 2, "range"},
      {"style past 32 bits", dialog + "STYLE 0xFFFFFFFF + 1 BEGIN END", 2, "32 bits"},
      {"nested too deeply", "D DIALOG " + std::string(100, '(') + "1" + std::string(100, ')'), 1,
       "deeply"},
      {"unknown statement MENU", dialog + "MENU MainMenu\nBEGIN END", 2, "MENU"},
      {"unknown statement CLASS", dialog + "CAPTION \"\"\nCLASS \"x\"\nBEGIN END", 3, "CLASS"},
      {"unknown control", dialog + "BEGIN\n  PUSHBUTTON \"OK\", 1, 0, 0, 1, 1\nEND", 3,
       "PUSHBUTTON"},
      {"unknown resource type", "\nAPP MENU\nBEGIN END", 2, "MENU"},
      {"garbage at top level", "\n\n, DIALOG", 3, "name"},
      {"unexpected character", "D DIALOG 0, 0, 10, 10 @", 1, "'@'"},
      {"duplicate dialog", dialog + "BEGIN END\n\nd DIALOG 0, 0, 1, 1 BEGIN END", 4, "line 1"},
      {"duplicate icon", "I ICON \"good.ico\"\nI ICON \"good.ico\"", 2, "already"},
      {"other include", "#include <windows.h>\n#include \"resource.h\"", 2, "resource.h"},
      {"other directive", "\n  #define ID 1", 2, "#define"},
      {"unknown escape", dialog + "CAPTION \"\\q\" BEGIN END", 2, "escape"},
      {"DS_SETFONT without a font", dialog + "STYLE DS_SETFONT\nBEGIN END", 2, "FONT"},
      {"empty font name", dialog + "FONT 8,\n \"\"\nBEGIN END", 3, "empty"},
      {"missing icon file", "\nI ICON \"absent.ico\"", 2, "absent.ico"},
      {"16x16 icon", "I ICON \"small.ico\"", 1, "16x16"},
      {"8-bit icon", "I ICON \"deep.ico\"", 1, "8 bits"},
      {"truncated icon", "I ICON \"cut.ico\"", 1, "short"},
      {"not an icon", "I ICON \"text.ico\"", 1, "not an icon"},
      {"icon file is a folder", "\n\nI ICON \"folder.ico\"", 3, "'folder.ico' is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCompileError([&] { Compile(c.script); }, ScriptPath(), c.line, c.word);
  }
}

TEST(ModuleDefinition, ReadsEverySetting) {
  // Keywords count in either case, and a semicolon starts a comment except inside quotes, as the
  // description shows. The last line has no line end and must still be read. 0x2710 is 10000.
  const rc::ModuleDefinition module = rc::ParseModuleDefinition(
      "; saylet\r\n"
      "name Saylet  ; the module\r\n"
      "\r\n"
      "DESCRIPTION \"Thoughts; of the day\"\r\n"
      "ExeType WINDOWS 3.0  ; Windows 3.0 or later\r\n"
      "PROTMODE\r\n"
      "CODE PRELOAD MOVEABLE DISCARDABLE\r\n"
      "DATA preload fixed MULTIPLE\r\n"
      "HEAPSIZE 0x2710\r\n"
      "STACKSIZE 12000",
      "x.def");
  EXPECT_EQ(module.name, "Saylet");
  EXPECT_EQ(module.description, "Thoughts; of the day");
  EXPECT_EQ(module.exe_type, "WINDOWS 3.0");
  EXPECT_TRUE(module.protected_mode_only);
  EXPECT_TRUE(module.data_per_instance);
  EXPECT_EQ(module.heap_bytes, 10000u);
  EXPECT_EQ(module.stack_bytes, 12000u);

  // Settings the file leaves out stay false or zero, and DATA SINGLE is the opposite of MULTIPLE.
  const rc::ModuleDefinition bare = rc::ParseModuleDefinition("NAME A\nDATA SINGLE", "x.def");
  EXPECT_FALSE(bare.protected_mode_only);
  EXPECT_FALSE(bare.data_per_instance);
  EXPECT_EQ(bare.heap_bytes, 0u);
}

TEST(ModuleDefinition, ProblemsAreReportedAtTheirLine) {
  struct Case {
    const char* what;
    const char* text;
    int line;
    const char* word;
  };
  const Case cases[] = {
      {"unknown keyword", "NAME A\nSEGMENTS _TEXT", 2, "SEGMENTS"},
      {"bad number", "NAME A\n\nHEAPSIZE 10k", 3, "10k"},
      {"number past 32 bits", "NAME A\nSTACKSIZE 4294967296", 2, "4294967296"},
      {"missing number", "NAME A\nSTACKSIZE", 2, "number"},
      {"unknown attribute", "NAME A\nCODE PRELOAD SHARED", 2, "SHARED"},
      {"MULTIPLE for code", "NAME A\nCODE MULTIPLE", 2, "MULTIPLE"},
      {"unterminated description", "NAME A\nDESCRIPTION 'open", 2, "unterminated"},
      {"unquoted description", "NAME A\nDESCRIPTION open", 2, "quotes"},
      {"name given twice", "NAME A\nNAME B", 2, "twice"},
      {"no NAME", "; empty\nPROTMODE\n", 1, "NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCompileError([&] { rc::ParseModuleDefinition(c.text, "x.def"); }, "x.def", c.line,
                       c.word);
  }
}

// The tool itself: what it writes, and that it leaves nothing behind when it fails.
class ResourceCompilerTool : public ::testing::Test {
 protected:
  struct Outcome {
    int exit_code;
    std::string errors;
  };

  Outcome Run(const std::string& script) {
    // Each run rewrites the three inputs but leaves the output and the dependency file of an
    // earlier run in place, which lets a test check that a failure removes them.
    scratch_.Write("app.rc", script);
    scratch_.Write("app.def", "NAME APP\n");
    scratch_.Write("app.ico", IconFile());
    const std::filesystem::path& folder = scratch_.path();
    // The paths are quoted for the shell, and 2>&1 joins the error stream to the output, so
    // Outcome::errors holds everything the tool printed.
    const std::string command =
        std::string(TAGLINES_RC_BINARY) + " --script '" + (folder / "app.rc").string() +
        "' --module '" + (folder / "app.def").string() + "' --symbol AppResources" + " --output '" +
        Output().string() + "' --depfile '" + Depfile().string() + "' 2>&1";
    const test::CommandRun run = test::RunCommand(command);
    return {run.exit_code, run.output};
  }

  std::filesystem::path Output() const { return scratch_.path() / "app_resources.cpp"; }
  std::filesystem::path Depfile() const { return scratch_.path() / "app_resources.cpp.d"; }

  sim::ScratchDirectory scratch_;
};

TEST_F(ResourceCompilerTool, WritesTheSourceAndTheIconsItDependsOn) {
  const Outcome outcome = Run("MAIN DIALOG 0, 0, 10, 10 BEGIN END\nAPP ICON \"app.ico\"\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  EXPECT_NE(ReadFile(Output()).find("const win::ModuleResources AppResources = {"),
            std::string::npos);
  // The dependency file has to name the icon, or a build that relies on it would not notice a
  // changed picture.
  EXPECT_NE(ReadFile(Depfile()).find((scratch_.path() / "app.ico").string()), std::string::npos);
}

TEST_F(ResourceCompilerTool, OnAnErrorSaysWhereAndWritesNothing) {
  ASSERT_EQ(Run("MAIN DIALOG 0, 0, 10, 10 BEGIN END\n").exit_code, 0);  // a stale output
  const Outcome outcome = Run("MAIN DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"\", 1, 0, 0, 1\nEND\n");
  EXPECT_EQ(outcome.exit_code, 1);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // output begins with the path, line and "error".
  EXPECT_EQ(outcome.errors.rfind((scratch_.path() / "app.rc").string() + ":4: error: ", 0), 0u)
      << outcome.errors;
  EXPECT_FALSE(std::filesystem::exists(Output()));
  EXPECT_FALSE(std::filesystem::exists(Depfile()));

  struct Case {
    const char* what;
    const char* script;
    const char* error;
  };
  std::filesystem::create_directory(scratch_.path() / "folder.ico");
  const Case cases[] = {
      {"missing icon", "\n\nAPP ICON \"missing.ico\"\n",
       "app.rc:3: error: icon file 'missing.ico'"},
      {"icon that is a folder", "\nAPP ICON \"folder.ico\"\n",
       "app.rc:2: error: icon file 'folder.ico' is a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome bad_icon = Run(c.script);
    EXPECT_EQ(bad_icon.exit_code, 1);
    EXPECT_NE(bad_icon.errors.find(c.error), std::string::npos) << bad_icon.errors;
    EXPECT_FALSE(std::filesystem::exists(Output()));
  }
}

TEST_F(ResourceCompilerTool, RefusesAFolderAsItsOutputAndLeavesItAlone) {
  for (const std::filesystem::path& folder : {Output(), Depfile()}) {
    SCOPED_TRACE(folder.string());
    // Makes the folder at the output's own path with something inside, to show that the tool does
    // not delete or empty it.
    std::filesystem::create_directories(folder / "inside");
    const Outcome outcome = Run("MAIN DIALOG 0, 0, 10, 10 BEGIN END\n");
    EXPECT_EQ(outcome.exit_code, 1);
    const std::string option = folder == Output() ? "--output" : "--depfile";
    EXPECT_EQ(outcome.errors,
              "taglines_rc: error: " + option + " '" + folder.string() + "' is a folder\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    // concat changes the path it is called on, so it works on a copy. No temporary file may stay
    // next to the folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).concat(".tmp")));
    // Clears the way for the next turn: with a folder still at the output path, the second run
    // would not get to test --depfile by itself.
    std::filesystem::remove_all(folder);
  }
  // An empty folder too, which a careless clean-up would remove.
  std::filesystem::create_directory(Output());
  EXPECT_EQ(Run("MAIN DIALOG 0, 0, 10, 10 BEGIN END\n").exit_code, 1);
  EXPECT_TRUE(std::filesystem::is_directory(Output()));
}

TEST_F(ResourceCompilerTool, CompilesAnIconAloneAndOnABrokenOneWritesNothing) {
  // The tool's other mode: one icon in, one image out, with no script or module definition.
  const auto compile_icon = [this](const std::string& bytes) {
    scratch_.Write("app.ico", bytes);
    const test::CommandRun run = test::RunCommand(
        std::string(TAGLINES_RC_BINARY) + " --icon '" + (scratch_.path() / "app.ico").string() +
        "' --symbol AppIcon --output '" + Output().string() + "' 2>&1");
    return Outcome{run.exit_code, run.output};
  };
  const Outcome good = compile_icon(IconFile());
  EXPECT_EQ(good.exit_code, 0) << good.errors;
  EXPECT_NE(ReadFile(Output()).find("const machine::IconImage AppIcon = {"), std::string::npos);

  const Outcome cut = compile_icon(IconFile(32, 64, 4, 1));
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_NE(cut.errors.find("app.ico' has its 32x32 image cut short"), std::string::npos)
      << cut.errors;
  // The good run above wrote this file, so its absence shows that the failed run removed it.
  EXPECT_FALSE(std::filesystem::exists(Output()));

  // The file has to go first, since a folder cannot be created under a name already taken. The
  // command is spelled out below because compile_icon would try to write a file there.
  std::filesystem::remove(scratch_.path() / "app.ico");
  std::filesystem::create_directory(scratch_.path() / "app.ico");
  const test::CommandRun folder = test::RunCommand(
      std::string(TAGLINES_RC_BINARY) + " --icon '" + (scratch_.path() / "app.ico").string() +
      "' --symbol AppIcon --output '" + Output().string() + "' 2>&1");
  EXPECT_EQ(folder.exit_code, 1);
  EXPECT_EQ(folder.output, "taglines_rc: error: icon file '" +
                               (scratch_.path() / "app.ico").string() + "' is a folder\n");
  EXPECT_FALSE(std::filesystem::exists(Output()));

  // An icon goes with a symbol and an output, and with no script.
  EXPECT_EQ(test::RunCommand(std::string(TAGLINES_RC_BINARY) + " --icon a.ico --script a.rc " +
                             "--module a.def --symbol A --output a.cpp 2>&1")
                .exit_code,
            1);
}

// deskquote's icon as the build compiled it from its icon file into the program.
TEST(CompiledResources, DeskquoteIconIsItsIconFile) {
  const win::IconImage file =
      rc::ReadIconFile(std::string(TAGLINES_SOURCE_DIR) + "/programs/deskquote/deskquote.ico");
  // Held against a fixed table as well as the file, so that the colours are not judged only by
  // what the icon reader returns.
  EXPECT_EQ(DeskquoteIcon.palette, kVgaColours);
  EXPECT_EQ(DeskquoteIcon.palette, file.palette);
  EXPECT_EQ(DeskquoteIcon.pixels, file.pixels);
  EXPECT_EQ(DeskquoteIcon.transparent, file.transparent);
}

// saylet's resources as the build compiled them into this test.
TEST(CompiledResources, SayletHasItsDialogIconAndSettings) {
  const win::ModuleResources& saylet = SayletResources;
  // Looked up in mixed case although the stored name is upper case, so this relies on FindDialog
  // ignoring case.
  const win::DialogTemplate* dialog = win::FindDialog(saylet, "TagDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->name, "TAGDIALOG");
  EXPECT_EQ(dialog->x, 18);
  EXPECT_EQ(dialog->y, 18);
  EXPECT_EQ(dialog->cx, 150);
  EXPECT_EQ(dialog->cy, 43);
  // The styles here are plain numbers, so a wrong value behind one of the style names would show
  // up in this test.
  EXPECT_EQ(dialog->style, 0x804000C0u);
  EXPECT_EQ(dialog->caption, "Thought for the day...");
  EXPECT_EQ(dialog->font_face, "MS SANS SERIF");
  EXPECT_EQ(dialog->font_points, 10);
  ASSERT_EQ(dialog->controls.size(), 2u);
  const win::ControlTemplate& frame = dialog->controls[0];
  EXPECT_EQ(frame.class_name, "STATIC");
  EXPECT_EQ(frame.text, "");
  EXPECT_EQ(frame.id, -1);
  EXPECT_EQ(frame.x, 4);
  EXPECT_EQ(frame.y, 4);
  EXPECT_EQ(frame.cx, 142);
  EXPECT_EQ(frame.cy, 35);
  EXPECT_EQ(frame.style, 0x50000008u);
  const win::ControlTemplate& text = dialog->controls[1];
  EXPECT_EQ(text.class_name, "STATIC");
  EXPECT_EQ(text.text, "");
  EXPECT_EQ(text.id, 100);
  EXPECT_EQ(text.x, 10);
  EXPECT_EQ(text.y, 12);
  EXPECT_EQ(text.cx, 130);
  EXPECT_EQ(text.cy, 19);
  EXPECT_EQ(text.style, 0x50020081u);

  ASSERT_EQ(saylet.icons.size(), 1u);
  const win::IconGroup& icon = saylet.icons[0];
  EXPECT_EQ(icon.name, "ICON_1");
  EXPECT_EQ(icon.image_number, 1);
  ASSERT_NE(icon.image, nullptr);
  EXPECT_EQ(icon.image->palette, kVgaColours);
  size_t opaque = 0;
  for (size_t i = 0; i < icon.image->pixels.size(); ++i) {
    // Each pixel is an index into the palette of 16 colours.
    EXPECT_LT(icon.image->pixels[i], 16) << i;
    opaque += !icon.image->transparent[i];
  }
  // Between 200 and 824 of the 1024 pixels must be opaque, which rules out a mask that is nearly
  // empty or nearly full. The corners and the centre, row 16 and column 16, then tell a right mask
  // from an inverted one.
  EXPECT_GT(opaque, 200u);
  EXPECT_LT(opaque, 1024u - 200u);
  EXPECT_TRUE(icon.image->transparent[0]);     // top left, outside the bubble
  EXPECT_TRUE(icon.image->transparent[1023]);  // bottom right
  EXPECT_FALSE(icon.image->transparent[16 * 32 + 16]);
  EXPECT_EQ(icon.image->pixels[16 * 32 + 16], 15);  // inside the bubble, white

  const win::ModuleSettings& module = saylet.module;
  // The compiled module name is in upper case, whereas the parser by itself keeps the case as
  // written.
  EXPECT_EQ(module.name, "SAYLET");
  EXPECT_EQ(module.description, "Thoughts");
  EXPECT_EQ(module.exe_type, "WINDOWS 3.0");
  EXPECT_TRUE(module.protected_mode_only);
  EXPECT_TRUE(module.data_per_instance);
  EXPECT_EQ(module.heap_bytes, 10000u);
  EXPECT_EQ(module.stack_bytes, 12000u);
}

// The generated C++ gives back exactly the bytes the script's strings stand for.
TEST(CompiledResources, StringsKeepEveryByte) {
  const win::DialogTemplate* dialog = win::FindDialog(EscapeResourcesForTests, "STRINGS");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption,
            "A\0"
            "1\xE9"
            "af\xE9"
            "12\"q\"\\?\?=\t"s);
  ASSERT_EQ(dialog->controls.size(), 1u);
  EXPECT_EQ(dialog->controls[0].text, "tab\there \"and\" \177end");
  // The description holds a backslash followed by x41, four characters, and not the letter A.
  EXPECT_EQ(EscapeResourcesForTests.module.description, "a \"b\" \\x41 ?\?=");
}

}  // namespace
}  // namespace taglines::test
