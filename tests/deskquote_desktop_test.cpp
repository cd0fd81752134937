// The real deskquote in a private X server, driven by xdotool: the window shows what the sim
// host draws, clicks and keys do what they should, and every way of failing says so in text
// with its exit code.
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/host/sim/sim_host.h"
#include "tests/gtest_support.h"
#include "tests/sim_pictures.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come after every header of ours.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace taglines::test {
namespace {

constexpr int kScale = 2;

std::string Collection(int lines) {
  std::string file;
  for (int i = 1; i <= lines; ++i) file += "Saying number " + std::to_string(i) + " of many\r\n";
  return file;
}

class DeskquoteOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
    display_ = std::make_unique<XDisplay>(1600, 1200);
    ASSERT_TRUE(display_->running());
  }

  // Starts deskquote in the scratch folder and waits for its window.
  void Start(std::vector<std::string> environment = {}) {
    environment.push_back("TAGLINES_SCALE=" + std::to_string(kScale));
    program_ = std::make_unique<XProgram>(*display_, DESKQUOTE_BINARY, scratch_.path().string(),
                                          environment, (scratch_.path() / "out.txt").string());
    const auto window = display_->WaitForWindow(program_->pid(), 20);
    ASSERT_TRUE(window) << "no window appeared; the program wrote: "
                        << ReadFile(scratch_.path() / "out.txt")
                        << ReadFile(scratch_.path() / "out.txt.err");
    window_ = *window;
  }

  // Waits until the finished window shows (its outer edge white), since input during the
  // start-up reaches the program before its event loop does.
  void WaitUntilShown() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const png::RgbImage shot = Shot();
      if (shot.width > 142 * kScale && shot.At(142 * kScale, 188 * kScale)[0] == 255) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the window never showed";
  }

  // Sends the xdotool command that ends the program; xdotool may then fail to finish it (a
  // key's release, say) on a window that is already gone, which is no fault.
  void SendLast(const std::string& command) {
    display_->Run("xdotool " + command + " 2>/dev/null");
  }

  // Sends an xdotool command to the window.
  void Send(const std::string& command) {
    ASSERT_TRUE(display_->Run("xdotool " + command))
        << "the program wrote: " << ReadFile(scratch_.path() / "out.txt")
        << ReadFile(scratch_.path() / "out.txt.err");
  }
  void MoveTo(int x, int y) {  // screen pixels of the applet
    Send("mousemove --window " + window_ + " " + std::to_string(x * kScale + 1) + " " +
         std::to_string(y * kScale + 1));
  }

  png::RgbImage Shot() {
    auto shot = display_->Screenshot(window_);
    return shot ? *shot : png::RgbImage{};
  }

  // Waits until the window shows `expected`; the difference left, if it never does.
  std::string WaitForPicture(const png::RgbImage& expected) {
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 50 && !difference.empty(); ++attempt) {
      difference = ImageDifference(Shot(), expected);
      if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return difference;
  }

  std::unique_ptr<XDisplay> display_;
  sim::ScratchDirectory scratch_;
  std::unique_ptr<XProgram> program_;
  std::string window_;
};

TEST_F(DeskquoteOnTheDesktop, ShowsWhatTheSimHostDrawsInTheMachinesCodePage) {
  struct Case {
    const char* name;
    std::string collection;
    std::vector<std::string> environment;
    machine::CodePage page;
  };
  const Case cases[] = {
      {"English", "The same saying on both machines.\r\n", {}, machine::CodePage::Cp437},
      {"RussianIn866",  // Тише едешь, дальше будешь.
       "\x92\xa8\xe8\xa5 \xa5\xa4\xa5\xe8\xec, \xa4\xa0\xab\xec\xe8\xa5 "
       "\xa1\xe3\xa4\xa5\xe8\xec.\r\n",
       {"TAGLINES_CODEPAGE=866"},
       machine::CodePage::Cp866},
      {"GreekIn737ByItsLocale",  // Όποιος βιάζεται σκοντάφτει.
       "\xee\xa7\xa6\xa0\xa6\xaa \x99\xa0\xe1\x9d\x9c\xab\x98\xa0 "
       "\xa9\xa1\xa6\xa4\xab\xe1\xad\xab\x9c\xa0.\r\n",
       {"LANG=el_GR.UTF-8"},
       machine::CodePage::Cp737},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_.Write("tags.dat", c.collection);
    machine::MachineSettings settings;
    settings.code_page = c.page;
    const std::optional<png::RgbImage> expected =
        DeskquotePictureOnTheSimHost(c.collection, kScale, settings);
    ASSERT_TRUE(expected) << "deskquote showed no picture on the sim host";

    display_->Run("xdotool mousemove 1599 1199");  // where the last run's arrow was
    ASSERT_NO_FATAL_FAILURE(Start(c.environment));
    EXPECT_EQ(WaitForPicture(*expected), "");
    // The keyboard's focus follows the pointer, there being no window manager.
    MoveTo(300, 240);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SendLast("key Escape");
    EXPECT_EQ(program_->WaitForExit(5), 0) << ReadFile(scratch_.path() / "out.txt.err");
  }
}

// The applet draws its own arrow: over its window the desktop's pointer shows no pixel.
TEST_F(DeskquoteOnTheDesktop, TheDesktopsPointerShowsNothingOverTheWindow) {
  scratch_.Write("tags.dat", Collection(3));
  ASSERT_NO_FATAL_FAILURE(Start());
  WaitUntilShown();
  MoveTo(300, 250);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Display* x = XOpenDisplay(display_->name().c_str());
  ASSERT_NE(x, nullptr);
  XFixesCursorImage* image = XFixesGetCursorImage(x);
  ASSERT_NE(image, nullptr);
  int shown = 0;
  for (int i = 0; i < image->width * image->height; ++i) shown += (image->pixels[i] >> 24) != 0;
  EXPECT_EQ(shown, 0) << "of a " << image->width << "×" << image->height << " pointer";
  XFree(image);
  XCloseDisplay(x);
  SendLast("key --window " + window_ + " Escape");
  EXPECT_EQ(program_->WaitForExit(5), 0);
}

TEST_F(DeskquoteOnTheDesktop, RightClickShowsAnotherQuotation) {
  scratch_.Write("tags.dat", Collection(700));
  ASSERT_NO_FATAL_FAILURE(Start());
  WaitUntilShown();
  MoveTo(300, 250);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const png::RgbImage before = Shot();
  bool changed = false;
  for (int click = 0; click < 5 && !changed; ++click) {
    Send("click 3");
    for (int wait = 0; wait < 20 && !changed; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      changed = !ImageDifference(Shot(), before).empty();
    }
  }
  EXPECT_TRUE(changed);
  SendLast("key --window " + window_ + " Escape");
  EXPECT_EQ(program_->WaitForExit(5), 0);
}

TEST_F(DeskquoteOnTheDesktop, LeftClickInsideTheCloseButtonAndEscEnd) {
  struct Case {
    const char* name;
    int x, y;
    const char* action;
  };
  for (const Case& c :
       {Case{"LeftClickInside", 300, 240, "click 1"}, Case{"CloseButton", 464, 202, "click 1"},
        Case{"Esc", 300, 240, "key Escape"}}) {
    scratch_.Write("tags.dat", Collection(3));
    ASSERT_NO_FATAL_FAILURE(Start());
    WaitUntilShown();
    MoveTo(c.x, c.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SendLast(c.action);
    EXPECT_EQ(program_->WaitForExit(5), 0) << c.name;
    EXPECT_EQ(ReadFile(scratch_.path() / "out.txt"), "") << c.name;
  }
}

TEST_F(DeskquoteOnTheDesktop, TheWindowsCloseButtonEndsItAsEscDoes) {
  scratch_.Write("tags.dat", Collection(3));
  ASSERT_NO_FATAL_FAILURE(Start());
  WaitUntilShown();
  ASSERT_TRUE(display_->RequestClose(window_));
  EXPECT_EQ(program_->WaitForExit(5), 0);
}

TEST_F(DeskquoteOnTheDesktop, KeyboardModeWithoutAMouse) {
  scratch_.Write("tags.dat", Collection(700));
  ASSERT_NO_FATAL_FAILURE(Start({"TAGLINES_MOUSE=0"}));
  WaitUntilShown();
  const png::RgbImage before = Shot();
  MoveTo(10, 10);  // keyboard focus follows the pointer in a server without a window manager
  MoveTo(20, 20);
  Send("key --window " + window_ + " --delay 30 Left Left Left Left Left");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const png::RgbImage moved = Shot();
  EXPECT_NE(ImageDifference(moved, before), "") << "the arrow moved";
  bool changed = false;
  for (int press = 0; press < 5 && !changed; ++press) {
    Send("key --window " + window_ + " Return");
    for (int wait = 0; wait < 20 && !changed; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      changed = !ImageDifference(Shot(), moved).empty();
    }
  }
  EXPECT_TRUE(changed) << "Enter showed another quotation";
  SendLast("key --window " + window_ + " space");
  EXPECT_EQ(program_->WaitForExit(5), 0) << ReadFile(scratch_.path() / "out.txt.err");
}

struct FailureCase {
  const char* name;
  std::vector<std::string> environment;
  std::optional<std::string> gui_ini;  // nullopt: no GUI.INI
  bool display;
  int exit_code;
  std::string text;
};

const std::string kAdvice =
    "Error occurred entering VGA mode\n\nPlease Check the following:\n\n"
    "1: Do you have VGA? Check the socket where the video cable\n"
    "   is connected.  If it's got less then 15 pins, it's\n"
    "   probably NOT VGA.  Most SUPER VGA cards are VGA compatible.\n"
    "2: Check you have enough free memory to run? Check you have\n"
    "   400k or more free.\n"
    "3: Try typing MODE CO80 before running the program.\n"
    "4: If after trying the above you are unable to run the software\n"
    "   please contact author.\n";

TEST(DeskquoteFailures, SayWhyInTextWithTheirExitCodes) {
  SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
  const FailureCase cases[] = {
      {"Ega",
       {"TAGLINES_ADAPTER=ega"},
       std::nullopt,
       true,
       2,
       "Sorry - this program requires VGA 640x480 16 Colour Graphics.\n"
       "        Maximum Resolution on this PC: EGA 640x350 16 Colour.\n"},
      {"BadSettingsFile",
       {},
       "[Another Desktop]\r\n",
       true,
       1,
       "Please restart Desktop to correct GUI.INI\n"},
      {"NoDisplay", {}, std::nullopt, false, 1, kAdvice},
  };
  XDisplay display(640, 480);
  ASSERT_TRUE(display.running());
  for (const FailureCase& c : cases) {
    sim::ScratchDirectory scratch;
    scratch.Write("tags.dat", "A saying\r\n");
    if (c.gui_ini) scratch.Write("GUI.INI", *c.gui_ini);
    std::vector<std::string> environment = c.environment;
    if (!c.display) environment.push_back("DISPLAY=");
    XProgram program(display, DESKQUOTE_BINARY, scratch.path().string(), environment,
                     (scratch.path() / "out.txt").string());
    EXPECT_EQ(program.WaitForExit(10), c.exit_code) << c.name;
    EXPECT_EQ(ReadFile(scratch.path() / "out.txt"), c.text) << c.name;
  }
}

}  // namespace
}  // namespace taglines::test
