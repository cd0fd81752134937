// The web host for DOS programs. The programs poll in tight loops, as they did on DOS; when a
// poll finds nothing new the host gives the browser its turn until input comes, the next
// frame is due, a held button is to be let go of, or what the program reads of the clock can
// change, so a waiting page runs no script at all.
//
// As on the desktop, the canvas stays hidden while the program draws its first picture, and
// no poll waits or presents then: the program "first waits for input" at a look at its input
// with nothing drawn since the look before (or at a timed wait). The words it draws are given
// to the page's live region as it presents them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/screen_words.h"
#include "platform/host/live/screen_pacing.h"
#include "platform/host/web/web_host.h"
#include "platform/host/web/web_input.h"
#include "platform/host/web/web_machine.h"
#include "platform/host/web/web_page.h"
#include "platform/machine/code_page.h"
#include "platform/machine/machine.h"
#include "platform/mouse/driver_pointer.h"

namespace taglines::web {
namespace {

constexpr int kForever = -1;
constexpr uint32_t kMinuteMs = 60'000;

// The earlier of two waits, either of which may be kForever.
int Sooner(int a, int b) {
  if (a == kForever) return b;
  if (b == kForever) return a;
  return std::min(a, b);
}

class WebDosHost final : public WebTextHost {
 public:
  machine::LocalTime Now() override {
    read_the_clock_ = true;
    return clock_.Now();
  }

  [[noreturn]] void Exit(uint8_t exit_code) override {
    if (graphics_) PresentNow();
    ShowTextAndWords();
    std::exit(exit_code);
  }

  bool OpenGraphicsScreen() override {
    if (!graphics_) {
      graphics_ = true;
      pacing_.Opened(WebClock::Milliseconds());
    }
    return true;
  }
  void CloseGraphicsScreen() override {
    graphics_ = false;
    ShowGraphicsScreen(false);
  }

  void PollInput() override {
    ShowTextAndWords();
    const bool came = TakeInput();
    if (!waiting_for_input_) {
      if (!pacing_.WaitsNow(WebClock::Milliseconds())) return;
      StartWaitingForInput();
    }
    if (came) busy_polls_ = kBusyPollsAfterInput;
    PresentIfDue();
    if (busy_polls_ > 0) {
      --busy_polls_;
      return;
    }
    WaitForWakeUp(MillisecondsToWake());
    if (TakeInput()) busy_polls_ = kBusyPollsAfterInput;
    PresentIfDue();
  }

  void Wait(uint32_t milliseconds) override {
    ShowTextAndWords();
    if (!waiting_for_input_) StartWaitingForInput();
    const double end = PageMilliseconds() + milliseconds;
    for (;;) {
      TakeInput();
      PresentIfDue();
      const double left = end - PageMilliseconds();
      if (left <= 0) return;
      WaitForWakeUp(Sooner(static_cast<int>(left) + 1, MillisecondsToWake()));
    }
  }

 private:
  bool Dirty() const { return pacing_.Changed(); }

  // The program has drawn its first picture and waits: show it.
  void StartWaitingForInput() {
    waiting_for_input_ = true;
    if (!graphics_) return;
    PresentNow();
    ShowGraphicsScreen(true);
  }

  // How long the browser may have its turn: for ever while nothing can change, else until
  // the next frame of a changed screen, a held button's release, or, when the program reads
  // the clock, the next minute, the finest part of it that an applet's clock shows.
  int MillisecondsToWake() {
    int wake = MillisecondsToRelease();
    if (graphics_ && Dirty()) {
      wake = Sooner(wake, static_cast<int>(std::max(0.0, next_frame_ms_ - PageMilliseconds())));
    }
    if (read_the_clock_) {
      const uint32_t into_minute = clock_.Now().milliseconds_since_midnight % kMinuteMs;
      wake = Sooner(wake, static_cast<int>(kMinuteMs - into_minute));
    }
    read_the_clock_ = false;
    return wake;
  }

  void PresentIfDue() {
    if (!waiting_for_input_ || !graphics_ || !Dirty() || PageMilliseconds() < next_frame_ms_) {
      return;
    }
    PresentNow();
  }

  void PresentNow() {
    const machine::Machine& pc = machine::TheMachine();
    machine::ComposeFrame(pc.vga, pc.mouse, *frame_);
    // Each colour once as the canvas's four bytes (red first in memory, on wasm's little-endian
    // words), then one word a pixel.
    std::array<uint32_t, machine::kFrameColours> words{};
    for (size_t i = 0; i < words.size(); ++i) {
      const machine::Rgb colour = frame_->colours[i];
      words[i] = uint32_t{colour.red} | uint32_t{colour.green} << 8 | uint32_t{colour.blue} << 16 |
                 uint32_t{0xFF} << 24;
    }
    for (size_t i = 0; i < frame_->indices.size(); ++i) rgba_[i] = words[frame_->indices[i]];
    PresentScreen(reinterpret_cast<const uint8_t*>(rgba_.data()));
    pacing_.Shown();
    next_frame_ms_ = PageMilliseconds() + kFrameMs;
    SayNewWords();
  }

  // The text block; and the words drawn on the latest fill, unless they are the words it
  // covered drawn again: what the program drew last on a fresh ground, its new saying, say,
  // not the frame around it, nor a button drawn pressed.
  void ShowTextAndWords() {
    const std::string& text = text_.Show(machine::TheMachine().text);
    if (!graphics_ && text != said_) {
      said_ = text;
      SayWords(said_);
    }
    // Words are drawn and covered only by what changes the screen: a poll after none has
    // nothing new to say, and the program polls many times between its drawings.
    const uint32_t generation = machine::TheMachine().vga.generation;
    if (generation == words_generation_) return;
    words_generation_ = generation;
    const machine::graphics::ScreenWords& words = machine::graphics::WordsOnScreen();
    std::vector<const machine::graphics::ScreenWord*> fresh;
    std::vector<std::string> texts;
    for (const machine::graphics::ScreenWord& word : words.on_screen) {
      if (word.fill != words.fills) continue;
      fresh.push_back(&word);
      texts.push_back(word.text);
    }
    if (fresh.empty() || texts == words.covered) return;
    std::sort(fresh.begin(), fresh.end(), [](const auto* a, const auto* b) {
      return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    const machine::CodePage page = machine::TheMachine().settings.code_page;
    words_to_say_.clear();
    for (const machine::graphics::ScreenWord* word : fresh) {
      if (!words_to_say_.empty()) words_to_say_ += ' ';
      for (const char code : word->text) {
        machine::AppendCodePageAsUtf8(page, static_cast<uint8_t>(code), words_to_say_);
      }
    }
  }

  // The words waiting to be said, once the picture that shows them is on the page.
  void SayNewWords() {
    if (words_to_say_.empty() || words_to_say_ == said_) return;
    said_ = words_to_say_;
    SayWords(said_);
  }

  std::unique_ptr<machine::Frame> frame_ = std::make_unique<machine::Frame>();
  std::vector<uint32_t> rgba_ =
      std::vector<uint32_t>(machine::kScreenWidth * machine::kScreenHeight);
  bool graphics_ = false;
  bool waiting_for_input_ = false;
  unsigned busy_polls_ = 0;
  double next_frame_ms_ = 0;
  ScreenPacing pacing_;
  bool read_the_clock_ = false;
  std::string words_to_say_;
  uint32_t words_generation_ = 0;  // the screen's when its words were last looked at
  std::string said_;
};

}  // namespace

void RunOnPage(int argc, char** argv, void (*program)(), const ProgramInfo& info) {
  PrepareWebMachine(argc, argv, info);
  static WebDosHost host;
  machine::TheMachine().host = &host;
  ListenForInput(kScreenElement, machine::kScreenWidth, machine::kScreenHeight);
  program();
  host.Exit(0);
}

}  // namespace taglines::web
