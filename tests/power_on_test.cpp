// Power-on: a second run in the same process starts on a clean machine. Each case leaves one
// service as a program would leave it, switches the machine on again (a new sim host), and
// looks through the program-facing services for what the first run left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/bios/keyboard_bios.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/runtime/run_time_error.h"
#include "platform/windows/heap.h"
#include "platform/windows/windows.h"
#include "tests/gtest_support.h"
#include "tests/test_support.h"

namespace taglines {
namespace {

constexpr CodeLocation kHere{1, 2};
constexpr uint16_t kInvalidHandle = 6;

// What the first run left, carried over to the check after power-on.
struct Left {
  uint16_t handle = 0;
  void* block = nullptr;
  bool reporter_called = false;
};
Left left;

struct PowerOnCase {
  const char* name;
  uint32_t global_heap_bytes;
  std::function<void()> first_run;
  // Runs on the machine after power-on; true when nothing of the first run shows.
  std::function<::testing::AssertionResult()> starts_clean;
};

void PrintTo(const PowerOnCase& c, std::ostream* out) {
  *out << c.name;
}

::testing::AssertionResult Check(bool holds, const std::string& what) {
  if (holds) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what;
}

// The program's end with its exit code, as the sim host reports it.
int ExitCodeOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const sim::ProgramEnded& ended) {
    return ended.exit_code;
  }
  return -1;
}

const PowerOnCase kCases[] = {
    {"GraphicsAreOff", 16u << 20,
     [] {
       int16_t driver = 9, mode = 2;  // VGA, 640×480
       InitGraph(driver, mode, "");
     },
     [] {
       PutPixel(10, 10, 15);
       return Check(GraphResult() == grNoInitGraph && GetPixel(10, 10) == 0,
                    "the graphics library is still on");
     }},
    {"NoFileIsOpen", 16u << 20, [] { DosOpenForReading("tags.dat", left.handle); },
     [] { return Check(DosClose(left.handle) == kInvalidHandle, "the first run's file is open"); }},
    {"TheKeyboardBufferIsEmpty", 16u << 20, [] { machine::PressKey(0x1C0D); },
     [] { return Check(!BiosKeyAvailable(), "a key of the first run is waiting"); }},
    {"TheDriverCursorIsHidden", 16u << 20,
     [] {
       uint16_t buttons = 0;
       MouseReset(buttons);
       MouseShowCursor();
     },
     [] {
       return Check(machine::TheMachine().mouse.cursor_level == -1, "the driver's cursor shows");
     }},
    {"TheGlobalHeapIsEmpty", 100, [] { GlobalAlloc(GMEM_MOVEABLE, 100); },
     [] {
       return Check(GlobalAlloc(GMEM_MOVEABLE, 100) != nullptr,
                    "the first run's block still takes the heap");
     }},
    // A block of the first run given back now must not free the block that took its global
    // handle. (The sizes differ so that the new block does not reuse the old one's memory.)
    {"HeapBlocksOfTheFirstRunAreForgotten", 100, [] { left.block = GetMem(90, kHere); },
     [] {
       GetMem(40, kHere);
       FreeMem(left.block);
       const int exit_code = ExitCodeOf([] { GetMem(70, kHere); });
       return Check(exit_code == HeapOverflowError,
                    "giving back the first run's block freed the second run's");
     }},
    {"RunTimeErrorsGoToStandardOutput", 16u << 20,
     [] { SetRunTimeErrorReporter([](const std::string&) { left.reporter_called = true; }); },
     [] {
       ExitCodeOf([] { RunTimeError(RangeCheckError, kHere); });
       return Check(!left.reporter_called, "the first run's error reporter is still installed");
     }},
};

class PowerOnTest : public ::testing::TestWithParam<PowerOnCase> {
 protected:
  test::InScratchDirectory directory_;
};

TEST_P(PowerOnTest, ASecondRunStartsClean) {
  const PowerOnCase& c = GetParam();
  left = {};
  directory_.scratch().Write("tags.dat", "one\r\n");
  sim::SimSetup setup;
  setup.settings.global_heap_bytes = c.global_heap_bytes;
  {
    sim::SimHost first(setup);
    c.first_run();
  }
  sim::SimHost second(setup);
  EXPECT_TRUE(c.starts_clean());
}

INSTANTIATE_TEST_SUITE_P(Machine, PowerOnTest, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace taglines
