// The real saylet in a private X server on the desktop host for Windows programs: the dialog
// shows what the sim host draws, centred, borderless and above other windows with the pointer
// in its corner; it ends after its timeout, at a left click, the close request, Ctrl+C and
// Esc; a right click shows another quotation; a message box takes Enter; without a display
// it says so in text. On a screen of high density all of it is scaled by the desktop's whole
// step; under window managers that stack and that tile it floats as a dialog of its size; of
// two monitors it takes the one that holds the pointer.
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/png/png_image.h"
#include "platform/host/sim/sim_host.h"
#include "platform/windows/resources.h"
#include "programs/saylet/saylet_resources.h"
#include "tests/gtest_support.h"
#include "tests/sim_pictures.h"
#include "tests/test_support.h"
#include "tests/x_display.h"

// Xlib's macros (None among them) come after every header of ours.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace taglines::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPointerInset = 10;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A connection of the test's own to the X server, to look at windows as the server has them.
// It also stands in for a window manager's: it makes the server know _MOTIF_WM_HINTS, which
// SDL sets only for an atom the server knows, as it does on any desktop with a manager.
class XLook {
 public:
  explicit XLook(const std::string& name) : x_(XOpenDisplay(name.c_str())) {
    if (x_ != nullptr) XInternAtom(x_, "_MOTIF_WM_HINTS", False);
  }
  ~XLook() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  XLook(const XLook&) = delete;
  XLook& operator=(const XLook&) = delete;
  bool open() const { return x_ != nullptr; }

  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0, border = 0;
  };
  Geometry GeometryOf(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height, attributes.border_width};
  }

  // The 32-bit items of `window`'s property `name`; empty when it has none.
  std::vector<long> Property(Window window, const char* name) const {
    std::vector<long> items;
    Read(window, name, [&](int format, unsigned long count, const unsigned char* data) {
      const auto* values = reinterpret_cast<const long*>(data);
      if (format == 32) items.assign(values, values + count);
    });
    return items;
  }
  // `window`'s text property `name`; empty when it has none.
  std::string Text(Window window, const char* name) const {
    std::string text;
    Read(window, name, [&](int format, unsigned long count, const unsigned char* data) {
      if (format == 8) text.assign(reinterpret_cast<const char*>(data), count);
    });
    return text;
  }
  long AtomOf(const char* name) const { return static_cast<long>(XInternAtom(x_, name, False)); }

  // The mapped children of the root window, bottom of the stack first.
  std::vector<Window> Stacking() const {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> mapped;
    if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) == 0) {
      return mapped;
    }
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(x_, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        mapped.push_back(children[i]);
      }
    }
    if (children != nullptr) XFree(children);
    return mapped;
  }

  // Maps a plain window over the whole screen, as another program's window.
  Window MapCoveringWindow() const {
    XWindowAttributes root{};
    XGetWindowAttributes(x_, DefaultRootWindow(x_), &root);
    const Window window =
        XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, static_cast<unsigned>(root.width),
                            static_cast<unsigned>(root.height), 0, 0, 0x808080);
    XMapWindow(x_, window);
    XSync(x_, False);
    return window;
  }

  // The mapped top-level window whose title (_NET_WM_NAME) is `name`.
  std::optional<Window> MappedWindowNamed(const std::string& name) const {
    for (const Window window : Stacking()) {
      if (Text(window, "_NET_WM_NAME") == name) return window;
    }
    return std::nullopt;
  }

  // Sets the X resources that clients read as they connect, as xrdb does.
  void SetResources(const std::string& resources) const {
    XChangeProperty(x_, DefaultRootWindow(x_), XInternAtom(x_, "RESOURCE_MANAGER", False),
                    XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(x_, False);
  }

  // The smallest and largest size `window` asks its window manager for; zeros unasked.
  std::pair<std::pair<int, int>, std::pair<int, int>> SizeLimits(Window window) const {
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(x_, window, &hints, &supplied);
    const auto asked = [&hints](long flag, int width, int height) {
      return (hints.flags & flag) != 0 ? std::pair{width, height} : std::pair{0, 0};
    };
    return {asked(PMinSize, hints.min_width, hints.min_height),
            asked(PMaxSize, hints.max_width, hints.max_height)};
  }

  std::pair<int, int> Pointer() const {
    Window root = 0, child = 0;
    int x = 0, y = 0, window_x = 0, window_y = 0;
    unsigned mask = 0;
    XQueryPointer(x_, DefaultRootWindow(x_), &root, &child, &x, &y, &window_x, &window_y, &mask);
    return {x, y};
  }

 private:
  // Hands `use` the format, item count and data of `window`'s property `name`, if it has one.
  template <typename Use>
  void Read(Window window, const char* name, Use use) const {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, window, XInternAtom(x_, name, False), 0, 1 << 16, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        data != nullptr) {
      use(format, count, data);
    }
    if (data != nullptr) XFree(data);
  }

  Display* x_;
};

// saylet started in a scratch folder of its own; the folder outlives the run.
struct SayletRun {
  sim::ScratchDirectory scratch;
  std::unique_ptr<XProgram> program;
  std::string window;
  Clock::time_point shown;

  std::string Wrote() const {
    return ReadFile(scratch.path() / "out.txt") + ReadFile(scratch.path() / "out.txt.err");
  }
  bool Running() { return !program->WaitForExit(0.01).has_value(); }
};

class SayletOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_INSTALLED(XToolsInstalled(), kXTools);
    display_ = std::make_unique<XDisplay>(screen_width_, screen_height_);
    ASSERT_TRUE(display_->running());
    look_ = std::make_unique<XLook>(display_->name());
    ASSERT_TRUE(look_->open());
  }

  // Writes `collection` as tags.dat and starts saylet with `arguments`.
  std::unique_ptr<SayletRun> Launch(const std::string& collection,
                                    const std::vector<std::string>& arguments = {},
                                    const std::vector<std::string>& environment = {}) {
    auto run = std::make_unique<SayletRun>();
    run->scratch.Write("tags.dat", collection);
    run->program = std::make_unique<XProgram>(
        *display_, SAYLET_BINARY, run->scratch.path().string(), environment,
        (run->scratch.path() / "out.txt").string(), arguments);
    return run;
  }

  // Waits for `run`'s window; false (with a failure that says what the program wrote) when
  // none appears.
  bool WaitForWindow(SayletRun& run) {
    const auto window = display_->WaitForWindow(run.program->pid(), 20);
    if (!window) {
      ADD_FAILURE() << "no window appeared; the program wrote: " << run.Wrote();
      return false;
    }
    run.window = *window;
    run.shown = Clock::now();
    return true;
  }

  std::unique_ptr<SayletRun> Start(const std::string& collection) {
    auto run = Launch(collection);
    if (!WaitForWindow(*run)) return nullptr;
    return run;
  }

  png::RgbImage Shot(const SayletRun& run) {
    auto shot = display_->Screenshot(run.window);
    return shot ? *shot : png::RgbImage{};
  }

  // Waits until the window shows `expected`; the difference left, if it never does.
  std::string WaitForPicture(const SayletRun& run, const png::RgbImage& expected) {
    std::string difference = "no screenshot";
    for (int attempt = 0; attempt < 50 && !difference.empty(); ++attempt) {
      difference = ImageDifference(Shot(run), expected);
      if (!difference.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return difference;
  }

  // Sends the xdotool command that ends the program; xdotool may then fail to finish it on a
  // window that is already gone, which is no fault.
  void SendLast(const std::string& command) {
    display_->Run("xdotool " + command + " 2>/dev/null");
  }
  void Send(const SayletRun& run, const std::string& command) {
    ASSERT_TRUE(display_->Run("xdotool " + command)) << "the program wrote: " << run.Wrote();
  }

  int screen_width_ = kScreenWidth, screen_height_ = kScreenHeight;
  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<XLook> look_;
};

TEST_F(SayletOnTheDesktop, ShowsTheSimHostsDialogCentredBorderlessOnTopWithThePointerInside) {
  const std::string collection = "Well begun is half done.\r\n";
  const std::optional<SimDialog> expected =
      SayletDialogOnTheSimHost(collection, kScreenWidth, kScreenHeight);
  ASSERT_TRUE(expected) << "saylet showed no dialog on the sim host";
  const Window other = look_->MapCoveringWindow();

  auto run = Start(collection);
  ASSERT_TRUE(run);
  EXPECT_EQ(WaitForPicture(*run, expected->picture), "");

  const Window window = std::stoul(run->window);
  const XLook::Geometry geometry = look_->GeometryOf(window);
  const int width = expected->picture.width, height = expected->picture.height;
  EXPECT_EQ(geometry.width, width);
  EXPECT_EQ(geometry.height, height);
  EXPECT_EQ(geometry.border, 0);
  EXPECT_EQ(geometry.x, kScreenWidth / 2 - width / 2);
  EXPECT_EQ(geometry.y, kScreenHeight / 2 - height / 2);
  EXPECT_EQ(geometry.x, expected->frame.left);
  EXPECT_EQ(geometry.y, expected->frame.top);

  // The dialog draws its own frame and caption; the desktop is asked for no decorations.
  const std::vector<long> motif = look_->Property(window, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
  EXPECT_NE(motif[0] & 2, 0) << "the decorations item counts";
  EXPECT_EQ(motif[2], 0) << "no decorations";

  // The program's icon is the window's: 32 × 32, its colours, transparent where its mask is.
  const std::vector<long> icon = look_->Property(window, "_NET_WM_ICON");
  const win::IconImage& image = *SayletResources.icons[0].image;
  ASSERT_EQ(icon.size(), 2u + 32 * 32) << "no _NET_WM_ICON of 32 × 32";
  EXPECT_EQ(icon[0], 32);
  EXPECT_EQ(icon[1], 32);
  for (size_t i = 0; i < 32 * 32; ++i) {
    const auto argb = static_cast<uint32_t>(icon[2 + i]);
    if (image.transparent[i]) {
      EXPECT_EQ(argb >> 24, 0u) << "pixel " << i;
    } else {
      EXPECT_EQ(argb, 0xFF000000u | image.palette[image.pixels[i]]) << "pixel " << i;
    }
  }

  const std::vector<long> state = look_->Property(window, "_NET_WM_STATE");
  EXPECT_NE(std::find(state.begin(), state.end(), look_->AtomOf("_NET_WM_STATE_ABOVE")),
            state.end());
  const std::vector<Window> stacking = look_->Stacking();
  ASSERT_FALSE(stacking.empty());
  EXPECT_EQ(stacking.back(), window) << "the dialog is at the top";
  EXPECT_NE(std::find(stacking.begin(), stacking.end(), other), stacking.end());

  const auto [pointer_x, pointer_y] = look_->Pointer();
  EXPECT_EQ(pointer_x, geometry.x + width - kPointerInset);
  EXPECT_EQ(pointer_y, geometry.y + height - kPointerInset);

  // A left click anywhere on it ends it.
  Send(*run, "mousemove " + std::to_string(geometry.x + width / 2) + " " +
                 std::to_string(geometry.y + height / 2));
  SendLast("click 1");
  EXPECT_EQ(run->program->WaitForExit(2), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

// A desktop's density as X resources and saylet's environment say it, and the whole step
// saylet should scale its dialog by on a 2560 × 1600 screen (room for at most 3).
struct Density {
  const char* name;
  std::string resources;
  std::vector<std::string> environment;
  int scale;
};

void PrintTo(const Density& density, std::ostream* out) {
  *out << density.name;
}

class SayletOnADenseScreen : public SayletOnTheDesktop,
                             public ::testing::WithParamInterface<Density> {
 protected:
  SayletOnADenseScreen() {
    screen_width_ = 2560;
    screen_height_ = 1600;
  }
};

TEST_P(SayletOnADenseScreen, ShowsTheSimHostsDialogScaledByTheDesktopsWholeStep) {
  const Density& density = GetParam();
  const std::string collection = "Twice the size, half the squint.\r\n";
  const std::optional<SimDialog> expected =
      SayletDialogOnTheSimHost(collection, kScreenWidth, kScreenHeight);
  ASSERT_TRUE(expected) << "saylet showed no dialog on the sim host";
  look_->SetResources(density.resources);

  auto run = Launch(collection, {"30"}, density.environment);
  ASSERT_TRUE(WaitForWindow(*run));
  const int scale = density.scale;
  EXPECT_EQ(WaitForPicture(*run, Scaled(expected->picture, scale)), "");

  // Centred on the subset's desktop, which is the screen in steps of the scale.
  const int width = expected->picture.width, height = expected->picture.height;
  const XLook::Geometry geometry = look_->GeometryOf(std::stoul(run->window));
  EXPECT_EQ(geometry.width, width * scale);
  EXPECT_EQ(geometry.height, height * scale);
  EXPECT_EQ(geometry.x, (screen_width_ / scale / 2 - width / 2) * scale);
  EXPECT_EQ(geometry.y, (screen_height_ / scale / 2 - height / 2) * scale);
  const auto [pointer_x, pointer_y] = look_->Pointer();
  EXPECT_EQ(pointer_x, geometry.x + (width - kPointerInset) * scale);
  EXPECT_EQ(pointer_y, geometry.y + (height - kPointerInset) * scale);

  // The click on the dialog's last real pixel is on its last pixel in the subset: it ends it.
  Send(*run, "mousemove " + std::to_string(geometry.x + geometry.width - 1) + " " +
                 std::to_string(geometry.y + geometry.height - 1));
  SendLast("click 1");
  EXPECT_EQ(run->program->WaitForExit(2), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Densities, SayletOnADenseScreen,
    ::testing::Values(
        Density{"XftDpi192", "Xft.dpi:\t192\n", {}, 2},
        Density{"XftDpi150RoundedDown", "Xft.dpi:\t150\n", {}, 1},
        Density{"GdkScaleWinsOverXftDpiNotMultiplied",
                "Xft.antialias:\t0\nXft.dpi:\t288\n",
                {"GDK_SCALE=2"},
                2},
        Density{"TaglinesScaleOverTheDesktop", "Xft.dpi:\t192\n", {"TAGLINES_SCALE=1"}, 1},
        Density{"TaglinesScaleAtMostWhatFits", "", {"TAGLINES_SCALE=16"}, 3}),
    [](const ::testing::TestParamInfo<Density>& info) { return std::string(info.param.name); });

// A window manager of each kind: one that stacks windows and one that tiles them, which would
// stretch a window it does not float over the whole screen.
class SayletUnderAWindowManager : public SayletOnTheDesktop,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(SayletUnderAWindowManager, FloatsCentredAtItsOwnSizeAsADialogWithThePointerInside) {
  const std::string manager = GetParam();
  std::string binary = display_->Run("command -v " + manager).value_or("");
  while (!binary.empty() && binary.back() == '\n') binary.pop_back();
  SKIP_UNLESS_INSTALLED(!binary.empty(), manager);
  // i3 with a configuration of its own: no bar, no helpers started, nothing asked.
  const sim::ScratchDirectory settings;
  settings.Write("config", "font pango:monospace 8\n");
  const std::vector<std::string> arguments =
      manager == "i3" ? std::vector<std::string>{"-c", (settings.path() / "config").string()}
                      : std::vector<std::string>{};
  XProgram window_manager(*display_, binary, "/", {}, (settings.path() / "out.txt").string(),
                          arguments);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // for it to manage the next window

  const std::string collection = "Placed where it was asked to be.\r\n";
  const std::optional<SimDialog> expected =
      SayletDialogOnTheSimHost(collection, kScreenWidth, kScreenHeight);
  ASSERT_TRUE(expected) << "saylet showed no dialog on the sim host";
  auto run = Launch(collection, {"30"});
  ASSERT_TRUE(WaitForWindow(*run));
  EXPECT_EQ(WaitForPicture(*run, expected->picture), "");

  const Window window = std::stoul(run->window);
  const int width = expected->picture.width, height = expected->picture.height;
  const XLook::Geometry geometry = look_->GeometryOf(window);
  EXPECT_EQ(geometry.width, width);
  EXPECT_EQ(geometry.height, height);
  EXPECT_EQ(geometry.x, expected->frame.left);
  EXPECT_EQ(geometry.y, expected->frame.top);
  EXPECT_EQ(look_->SizeLimits(window),
            std::pair(std::pair(width, height), std::pair(width, height)));
  EXPECT_EQ(look_->Property(window, "_NET_WM_WINDOW_TYPE"),
            std::vector<long>{look_->AtomOf("_NET_WM_WINDOW_TYPE_DIALOG")});
  const auto [pointer_x, pointer_y] = look_->Pointer();
  EXPECT_EQ(pointer_x, geometry.x + width - kPointerInset);
  EXPECT_EQ(pointer_y, geometry.y + height - kPointerInset);

  SendLast("click 1");
  EXPECT_EQ(run->program->WaitForExit(2), 0) << run->Wrote();
}

INSTANTIATE_TEST_SUITE_P(StackingAndTiling, SayletUnderAWindowManager,
                         ::testing::Values("openbox", "i3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// Two monitors side by side, as RandR has them: Xvfb has one output, which xrandr splits.
class SayletOnTwoMonitors : public SayletOnTheDesktop {
 protected:
  SayletOnTwoMonitors() { screen_width_ = 2 * kScreenWidth; }
};

TEST_F(SayletOnTwoMonitors, IsCentredOnTheMonitorThatHoldsThePointer) {
  SKIP_UNLESS_INSTALLED(display_->Run("command -v xrandr").value_or("") != "", "xrandr");
  ASSERT_TRUE(display_->Run("xrandr --setmonitor Left 1024/270x768/203+0+0 screen"));
  ASSERT_TRUE(display_->Run("xrandr --setmonitor Right 1024/270x768/203+1024+0 none"));
  const std::string collection = "One screen at a time.\r\n";
  const std::optional<SimDialog> expected =
      SayletDialogOnTheSimHost(collection, kScreenWidth, kScreenHeight);  // one monitor's
  ASSERT_TRUE(expected) << "saylet showed no dialog on the sim host";
  for (const int monitor_left : {kScreenWidth, 0}) {
    ASSERT_TRUE(display_->Run("xdotool mousemove " + std::to_string(monitor_left + 100) + " 100"));
    auto run = Launch(collection, {"30"});
    ASSERT_TRUE(WaitForWindow(*run));
    EXPECT_EQ(WaitForPicture(*run, expected->picture), "") << "on the monitor at " << monitor_left;
    const int width = expected->picture.width, height = expected->picture.height;
    const XLook::Geometry geometry = look_->GeometryOf(std::stoul(run->window));
    EXPECT_EQ(geometry.x, monitor_left + expected->frame.left);
    EXPECT_EQ(geometry.y, expected->frame.top);
    const auto [pointer_x, pointer_y] = look_->Pointer();
    EXPECT_EQ(pointer_x, geometry.x + width - kPointerInset);
    EXPECT_EQ(pointer_y, geometry.y + height - kPointerInset);
    SendLast("click 1");
    EXPECT_EQ(run->program->WaitForExit(2), 0) << run->Wrote();
  }
}

TEST_F(SayletOnTheDesktop, ShowsACollectionInTheWindowsCodePageOrInTheMachinesAsTheSimHost) {
  // Тише едешь, дальше будешь. in code page 866, shown as 866 under TAGLINES_WINTEXT=oem and
  // as 1251 (another text) without it.
  const std::string collection =
      "\x92\xa8\xe8\xa5 \xa5\xa4\xa5\xe8\xec, \xa4\xa0\xab\xec\xe8\xa5 "
      "\xa1\xe3\xa4\xa5\xe8\xec.\r\n";
  for (const machine::WindowsText text : {machine::WindowsText::Oem, machine::WindowsText::Ansi}) {
    const bool oem = text == machine::WindowsText::Oem;
    SCOPED_TRACE(oem ? "oem" : "ansi");
    machine::MachineSettings settings;
    settings.code_page = machine::CodePage::Cp866;
    settings.windows_text = text;
    const std::optional<SimDialog> expected =
        SayletDialogOnTheSimHost(collection, kScreenWidth, kScreenHeight, settings);
    ASSERT_TRUE(expected) << "saylet showed no dialog on the sim host";
    auto run =
        Launch(collection, {"30"},
               {"TAGLINES_CODEPAGE=866", oem ? "TAGLINES_WINTEXT=oem" : "TAGLINES_WINTEXT=ansi"});
    ASSERT_TRUE(WaitForWindow(*run));
    EXPECT_EQ(WaitForPicture(*run, expected->picture), "");
    // The keyboard's focus follows the pointer, there being no window manager.
    Send(*run, "mousemove --window " + run->window + " 30 30");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SendLast("key Escape");
    EXPECT_EQ(run->program->WaitForExit(5), 0) << run->Wrote();
  }
}

TEST_F(SayletOnTheDesktop, EndsByItselfAfterTheSecondsAskedForOrFive) {
  // Both at once, to save the wait; the bounds are generous, the exact time is the
  // benchmarks' business.
  auto two = Launch("Soon gone.\r\n", {"2"});
  auto default_five = Launch("Gone later.\r\n", {"12x"});
  ASSERT_TRUE(WaitForWindow(*two));
  ASSERT_TRUE(WaitForWindow(*default_five));

  std::this_thread::sleep_until(two->shown + std::chrono::milliseconds(1000));
  EXPECT_TRUE(two->Running()) << "still open after 1 s";
  EXPECT_EQ(two->program->WaitForExit(4.5 - SecondsSince(two->shown)), 0) << two->Wrote();

  std::this_thread::sleep_until(default_five->shown + std::chrono::milliseconds(3500));
  EXPECT_TRUE(default_five->Running()) << "still open after 3.5 s";
  EXPECT_EQ(default_five->program->WaitForExit(8 - SecondsSince(default_five->shown)), 0)
      << default_five->Wrote();
}

TEST_F(SayletOnTheDesktop, RightClickShowsAnotherQuotationAndTheDialogStays) {
  auto run = Start("The first of two sayings.\r\nAnd here is the other one, longer.\r\n");
  ASSERT_TRUE(run);
  const XLook::Geometry geometry = look_->GeometryOf(std::stoul(run->window));
  Send(*run, "mousemove " + std::to_string(geometry.x + geometry.width / 2) + " " +
                 std::to_string(geometry.y + geometry.height / 2));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const png::RgbImage before = Shot(*run);
  bool changed = false;
  // The pick is random and may fall on the same saying a few times in a row.
  for (int click = 0; click < 20 && !changed; ++click) {
    Send(*run, "click 3");
    for (int wait = 0; wait < 6 && !changed; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      changed = !ImageDifference(Shot(*run), before).empty();
    }
  }
  EXPECT_TRUE(changed) << "the text never changed";
  EXPECT_TRUE(run->Running()) << run->Wrote();
  SendLast("click 1");
  EXPECT_EQ(run->program->WaitForExit(2), 0) << run->Wrote();
}

TEST_F(SayletOnTheDesktop, TheCloseRequestCtrlCAndEscEndIt) {
  enum class Way { CloseRequest, Esc, CtrlC };
  // Esc comes last: xdotool may leave the key pressed once the window has gone, and the
  // server's key repeat would then end the next run at once.
  for (const auto& [way, name] : {std::pair{Way::CloseRequest, "close request"},
                                  std::pair{Way::CtrlC, "Ctrl+C"}, std::pair{Way::Esc, "Esc"}}) {
    auto run = Launch("A saying that stays a while.\r\n", {"30"});
    ASSERT_TRUE(WaitForWindow(*run)) << name;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    switch (way) {
      case Way::CloseRequest:
        ASSERT_TRUE(display_->RequestClose(run->window));
        break;
      case Way::Esc:
        SendLast("key --window " + run->window + " Escape");
        break;
      case Way::CtrlC:
        kill(run->program->pid(), SIGINT);
        break;
    }
    EXPECT_EQ(run->program->WaitForExit(2), 0) << name << ": " << run->Wrote();
  }
}

TEST_F(SayletOnTheDesktop, AnOldWindowsVersionIsToldInAMessageBoxThatEnterDismisses) {
  auto run = Launch("A saying.\r\n", {}, {"TAGLINES_WINVER=3.0"});
  // The box belongs to a helper process of SDL's, so it is found by its title.
  std::optional<Window> box;
  for (int attempt = 0; attempt < 200 && !box; ++attempt) {
    box = look_->MappedWindowNamed("Saylet");
    if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(box) << "no message box (SDL's needs the X core fonts of xfonts-base); the "
                      "program wrote: "
                   << run->Wrote();
  EXPECT_TRUE(run->Running());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  SendLast("key --window " + std::to_string(*box) + " Return");
  EXPECT_EQ(run->program->WaitForExit(3), 0) << run->Wrote();
  EXPECT_EQ(run->Wrote(), "");
}

TEST(SayletFailures, WithoutADisplayItSaysSoAndEndsWithOne) {
  sim::ScratchDirectory scratch;
  scratch.Write("tags.dat", "A saying.\r\n");
  XDisplay display(640, 480);  // only to have somewhere to start it from
  SKIP_UNLESS_INSTALLED(display.running(), "Xvfb");
  XProgram program(display, SAYLET_BINARY, scratch.path().string(), {"DISPLAY="},
                   (scratch.path() / "out.txt").string());
  EXPECT_EQ(program.WaitForExit(10), 1);
  EXPECT_EQ(ReadFile(scratch.path() / "out.txt"), "");
  EXPECT_EQ(ReadFile(scratch.path() / "out.txt.err"),
            "saylet: no display to show windows on: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
}

}  // namespace
}  // namespace taglines::test
