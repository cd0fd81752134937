// The sim host under the machine's services: scripted input due at a poll or at a time, the
// virtual clock as DOS reads it, snapshots, and how a run ends.
#include <cstdint>
#include <cstdlib>
#include <deque>

#include <gtest/gtest.h>

#include "platform/bios/keyboard_bios.h"
#include "platform/dos/dos.h"
#include "platform/host/sim/sim_host.h"
#include "platform/machine/machine.h"
#include "tests/mouse_status.h"

namespace taglines::test {
namespace {

// Checks when scripted events reach a program and what the run's outcome then records. Some tests
// build a host and call the BIOS, mouse and DOS services themselves, while others hand a small
// program to RunProgram and read the outcome it returns. The services take no host argument, so a
// host has to exist before the first call. Loops over cases build a new host each time, which
// starts the poll count and clock afresh.
TEST(SimScriptTest, AnInputDueAtAPollTakesEffectAtThatPollAndNotBefore) {
  struct Case {
    const char* name;
    sim::SimInput input;
    bool (*polled_and_seen)();  // polls the host once
  };
  const Case cases[] = {
      {"Key", sim::SimInput::Key(3, 0x1E61), [] { return BiosKeyAvailable(); }},
      {"Mouse", sim::SimInput::MouseAt(3, 10, 20),
       [] {
         return GetStatus() == MouseStatus{10, 20, 0};
       }},
      {"Buttons", sim::SimInput::Buttons(3, 2),
       [] {
         // The position 320, 240 is where the mouse stands before a script moves it, so a button
         // input must leave it alone.
         return GetStatus() == MouseStatus{320, 240, 2};
       }},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    setup.script = {c.input};
    sim::SimHost host(setup);
    // The expectations themselves do the polling: adding or removing one shifts the poll at which
    // the input falls due.
    EXPECT_FALSE(c.polled_and_seen()) << c.name << " at poll 1";
    EXPECT_FALSE(c.polled_and_seen()) << c.name << " at poll 2";
    EXPECT_TRUE(c.polled_and_seen()) << c.name << " at poll 3";
    EXPECT_EQ(host.Outcome().polls, 3u) << c.name;
  }
}

TEST(SimScriptTest, AnInputDueAtATimeArrivesWhenPollsOrDelaysReachIt) {
  sim::SimSetup setup;
  setup.poll_step_us = 1000;
  setup.script = {sim::SimInput::MouseAt(0, 10, 20).AtMilliseconds(50),
                  sim::SimInput::Key(0, 0x1E61).AtMilliseconds(80)};
  sim::SimHost host(setup);
  // At 1000 us a poll, these 49 polls bring the clock to 49 ms, one step short of the mouse input.
  for (int poll = 1; poll < 50; ++poll) {
    ASSERT_EQ(GetStatus(), (MouseStatus{320, 240, 0})) << "poll " << poll;
  }
  EXPECT_EQ(GetStatus(), (MouseStatus{10, 20, 0})) << "poll 50";
  EXPECT_EQ(host.Outcome().elapsed_us, 50'000u);

  // The buffer is read directly because asking through BiosKeyAvailable would be a poll and would
  // move the clock on by 1 ms.
  const std::deque<uint16_t>& keys = machine::TheMachine().keyboard.buffer;
  Delay(29);
  EXPECT_TRUE(keys.empty()) << "at 79 ms";
  Delay(1);
  EXPECT_EQ(keys.size(), 1u) << "at 80 ms";
  EXPECT_EQ(host.Outcome().elapsed_us, 80'000u);
  EXPECT_EQ(host.Outcome().polls, 50u);  // a delay is not a poll
}

// The DOS time of day in hundredths of a second since midnight.
int64_t DosCentiseconds() {
  uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  DosGetTime(hours, minutes, seconds, hundredths);
  // For example, 10:00:00.00 gives 10 * 60 * 60 * 100 = 3600000, which is 10 * kHour.
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

TEST(SimScriptTest, DosTimeFollowsTheVirtualClock) {
  constexpr int64_t kHour = 360000;  // hundredths
  struct Case {
    const char* name;
    int64_t start;      // hundredths since midnight
    // The type holds at most 65535, so a longer wait than about 65 seconds has to come from polls.
    uint16_t delay_ms;  // after the first reading
    unsigned polls;     // after the delay, 1 ms each
    int64_t expected;   // hundredths since midnight
  };
  const Case cases[] = {
      {"Start", 10 * kHour, 0, 0, 10 * kHour},
      {"DelayMinute", 10 * kHour, 60000, 0, 10 * kHour + 6000},
      {"ThousandPolls", 10 * kHour, 0, 1000, 10 * kHour + 100},
      {"Both", 10 * kHour, 30000, 500, 10 * kHour + 3050},
      {"PastMidnight", 24 * kHour - 100, 2000, 0, 100},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    // A hundredth is 10 ms, so the latest start, one second before midnight, becomes 86399000 ms.
    setup.clock.milliseconds_since_midnight = static_cast<uint32_t>(c.start * 10);
    setup.poll_step_us = 1000;
    sim::SimHost host(setup);
    const int64_t first = DosCentiseconds();
    // One tick is about 5.5 hundredths, rounded up here to 6.
    EXPECT_LE(std::abs(first - c.start), 6) << c.name << ": first reading " << first;
    Delay(c.delay_ms);
    for (unsigned i = 0; i < c.polls; ++i) BiosKeyAvailable();
    // The DOS clock counts timer ticks of about 55 ms, so it may lag by up to one tick.
    const int64_t now = DosCentiseconds();
    // The difference keeps its sign, so that a clock running ahead fails too. DelayMinute expects
    // 3606000 and accepts 3605994 to 3606000.
    EXPECT_LE(c.expected - now, 6) << c.name << ": reading " << now;
    EXPECT_GE(c.expected - now, 0) << c.name << ": reading " << now;
  }
}

uint8_t FirstPixel(const machine::Vga& vga) {
  return vga.pixels[0];
}

TEST(SimRunTest, ASnapshotRecordsTheGraphicsScreenAtItsMoment) {
  sim::SimSetup setup;
  // The second snapshot is due by time, and the test counts on the default poll step reaching 4 ms
  // at the fourth poll, not earlier or later.
  setup.script = {sim::SimInput::SnapshotAt(2), sim::SimInput::SnapshotAt(0).AtMilliseconds(4)};
  const sim::SimOutcome outcome = sim::RunProgram(
      setup, +[] {
        for (uint8_t i = 1; i <= 5; ++i) {
          // The pixel is written before the poll, so a snapshot taken at poll n must show n.
          machine::TheMachine().vga.pixels[0] = i;
          BiosKeyAvailable();
        }
      });
  EXPECT_EQ(outcome.exit_code, 0);
  ASSERT_EQ(outcome.snapshots.size(), 2u);
  EXPECT_EQ(outcome.snapshots[0].poll, 2u);
  EXPECT_EQ(FirstPixel(outcome.snapshots[0].vga), 2);
  EXPECT_EQ(outcome.snapshots[1].poll, 4u);
  EXPECT_EQ(FirstPixel(outcome.snapshots[1].vga), 4);
  EXPECT_EQ(FirstPixel(outcome.vga), 5);
}

TEST(SimRunTest, HowARunEnds) {
  struct Case {
    const char* name;
    void (*program)();
    int exit_code;
    uint64_t polls;
  };
  const Case cases[] = {
      {"Returns", +[] { BiosKeyAvailable(); }, 0, 1},
      {"EndsWithCode", +[] { throw sim::ProgramEnded{7}; }, 7, 0},
      {"DosTerminate", +[] { DosTerminate(3); }, 3, 0},
      {"PollsForever",
       +[] {
         // The loop has no exit of its own, so the run can end only by the host breaking off
         // inside a poll.
         for (;;) BiosKeyAvailable();
       },
       sim::SimOutcome::kStalled, 101},
      {"PollsTheMouseForever",
       +[] {
         for (;;) GetStatus();
       },
       sim::SimOutcome::kStalled, 101},
  };
  for (const Case& c : cases) {
    sim::SimSetup setup;
    // The poll that goes over the limit is counted as well, hence 101 in the two endless cases.
    setup.max_polls = 100;
    const sim::SimOutcome outcome = sim::RunProgram(setup, c.program);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(outcome.polls, c.polls) << c.name;
  }
}

}  // namespace
}  // namespace taglines::test
