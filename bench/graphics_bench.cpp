// The graphics machine's hot paths: the 11×17 image pair a moving pointer costs, and putting a
// changed screen into the SDL window (the whole screen, and a pointer-sized part of it). The
// window needs an X server: a private Xvfb is started when DISPLAY is not set.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/measured_build.h"
#include "platform/graphics/graphics.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sim/sim_host.h"
#include "tests/x_display.h"

namespace {

void StartGraphics() {
  RegisterBGIdriver(&EGAVGADriver);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}

void BM_GetImageThenPutImage11x17(benchmark::State& state) {
  taglines::sim::SimHost host({});
  StartGraphics();
  std::vector<uint8_t> background(ImageSize(0, 0, 10, 16));
  std::vector<uint8_t> arrow(background.size());
  GetImage(0, 0, 10, 16, arrow.data());
  int16_t x = 0;
  for (auto _ : state) {
    x = static_cast<int16_t>((x + 7) % 620);
    GetImage(x, 200, static_cast<int16_t>(x + 10), 216, background.data());
    PutImage(x, 200, arrow.data(), OrPut);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GetImageThenPutImage11x17);

taglines::sdl::SdlScreen* OpenWindow() {
  static auto* screen = [] {
    auto* opened = new taglines::sdl::SdlScreen;  // kept until the process ends
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !opened->Open(2, "graphics_bench", nullptr, true))
      return static_cast<taglines::sdl::SdlScreen*>(nullptr);
    return opened;
  }();
  return screen;
}

// Presents frames that alternate between two screens differing in a `width` × `height` box.
void Present(benchmark::State& state, int width, int height) {
  taglines::sdl::SdlScreen* screen = OpenWindow();
  if (screen == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  machine::Vga frames[2];
  machine::ResetVgaColours(frames[0]);
  machine::ResetVgaColours(frames[1]);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frames[1].pixels[static_cast<size_t>(y * machine::kScreenWidth + x)] =
          static_cast<uint8_t>(1 + (x + y) % 15);
    }
  }
  const machine::Mouse mouse;
  size_t frame = 0;
  for (auto _ : state) {
    screen->Present(frames[frame ^= 1], mouse);
    SDL_PumpEvents();
  }
}

void BM_PresentWholeChangedScreen(benchmark::State& state) {
  Present(state, 640, 480);
}
void BM_PresentPointerSizedChange(benchmark::State& state) {
  Present(state, 11, 17);
}
BENCHMARK(BM_PresentWholeChangedScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentPointerSizedChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  taglines::bench::RequireReleaseBuildInBenchmarkContext();
  std::unique_ptr<taglines::test::XDisplay> display;
  if (std::getenv("DISPLAY") == nullptr && taglines::test::XToolsInstalled()) {
    display = std::make_unique<taglines::test::XDisplay>(1600, 1200);
    setenv("DISPLAY", display->name().c_str(), 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
