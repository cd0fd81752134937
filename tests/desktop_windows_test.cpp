// The desktop programs' windows as a desktop sees them, in a private X server: each is titled
// after its program, its class is the StartupWMClass of the program's desktop entry (whatever
// the binary's file is called), and it carries its program's icon file as its icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/sim/scratch_directory.h"
#include "platform/windows/resources.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"
#include "tests/x_display.h"
#include "tools/resource_compiler/icon_file.h"

namespace taglines::test {
namespace {

const std::string kSourceDir = TAGLINES_SOURCE_DIR;

// The value of `key` in the program's desktop entry, or empty.
std::string EntryValue(const std::string& program, const std::string& key) {
  std::ifstream entry(kSourceDir + "/desktop/" + program + ".desktop");
  for (std::string line; std::getline(entry, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

// `icon` as _NET_WM_ICON holds it: width, height, then a 0xAARRGGBB number a pixel.
std::vector<uint32_t> NetWmIcon(const win::IconImage& icon) {
  std::vector<uint32_t> numbers{win::IconImage::kSize, win::IconImage::kSize};
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    numbers.push_back(icon.transparent[i] ? 0u : 0xFF000000u | icon.palette[icon.pixels[i]]);
  }
  return numbers;
}

// Where the _NET_WM_ICON numbers `shown` and `expected` first differ; empty when equal.
std::string IconDifference(const std::vector<uint32_t>& shown,
                           const std::vector<uint32_t>& expected) {
  if (shown.size() != expected.size()) {
    return std::to_string(shown.size()) + " numbers instead of " + std::to_string(expected.size());
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != expected[i]) {
      return "number " + std::to_string(i) + " is " + std::to_string(shown[i]) + " instead of " +
             std::to_string(expected[i]);
    }
  }
  return "";
}

struct WindowCase {
  const char* name;
  const char* binary;
  std::vector<std::string> arguments;
  const char* title;
  const char* entry;      // the desktop entry it has, or nullptr
  const char* icon_file;  // from the source root, or nullptr for none
};

// Waits until `window` shows a picture of more than one colour: the program has drawn and
// waits for input, so that a close request reaches its loop rather than its start-up.
bool WaitUntilDrawn(const XDisplay& display, const std::string& window) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (const std::optional<png::RgbImage> shot = display.Screenshot(window)) {
      for (size_t i = 3; i < shot->rgb.size(); i += 3) {
        if (!std::equal(shot->rgb.begin() + static_cast<std::ptrdiff_t>(i),
                        shot->rgb.begin() + static_cast<std::ptrdiff_t>(i + 3),
                        shot->rgb.begin())) {
          return true;
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(DesktopWindows, TitleClassAndIconAreTheProgramsOwn) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  XDisplay display(1600, 1200);
  ASSERT_TRUE(display.running());
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "A saying.\r\n");
  for (const WindowCase& c : {
           WindowCase{"deskquote",
                      DESKQUOTE_BINARY,
                      {},
                      "deskquote",
                      "deskquote",
                      "programs/deskquote/deskquote.ico"},
           WindowCase{"graphics demonstration",
                      GRAPHICS_DEMO_BINARY,
                      {},
                      "graphics demonstration",
                      nullptr,
                      nullptr},
           // saylet's dialog keeps its caption as its title.
           WindowCase{"saylet",
                      SAYLET_BINARY,
                      {"30"},
                      "Thought for the day...",
                      "saylet",
                      "programs/saylet/saylet.ico"},
       }) {
    SCOPED_TRACE(c.name);
    // A copy under another name, as a package or a user might rename it: the class still
    // names the program.
    const std::filesystem::path renamed = scratch.path() / "renamed";
    std::filesystem::copy_file(c.binary, renamed,
                               std::filesystem::copy_options::overwrite_existing);
    XProgram program(display, renamed.string(), scratch.path().string(),
                     {"TAGLINES_SCALE=1", "TAGLINES_DIR=" + scratch.path().string()},
                     (scratch.path() / "out.txt").string(), c.arguments);
    const std::optional<std::string> window = display.WaitForWindow(program.pid(), 20);
    ASSERT_TRUE(window) << "no window appeared; it wrote: "
                        << ReadFile(scratch.path() / "out.txt.err");
    const std::optional<WindowProperties> properties = display.Properties(*window);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->title, c.title);
    if (c.entry != nullptr) {
      const std::string entry_class = EntryValue(c.entry, "StartupWMClass");
      EXPECT_EQ(entry_class, c.entry);
      EXPECT_EQ(properties->class_name, entry_class);
      EXPECT_EQ(properties->instance_name, entry_class);
    }
    if (c.icon_file != nullptr) {
      EXPECT_EQ(IconDifference(properties->icon,
                               NetWmIcon(rc::ReadIconFile(kSourceDir + "/" + c.icon_file))),
                "");
    } else {
      EXPECT_TRUE(properties->icon.empty());
    }
    EXPECT_TRUE(WaitUntilDrawn(display, *window));
    ASSERT_TRUE(display.RequestClose(*window));
    EXPECT_EQ(program.WaitForExit(5), 0);
  }
}

}  // namespace
}  // namespace taglines::test
