// The toolkit's poll, which applets call in tight loops: with nothing moving (one mouse query,
// one key test, one clock reading), and with the pointer moving (three 11×17 image transfers).
#include <benchmark/benchmark.h>

#include "platform/host/sim/sim_host.h"
#include "programs/toolkit/toolkit.h"
#include "tests/graphics_start.h"

namespace {

void StartPointer() {
  taglines::test::StartGraphicsAndPointer();
  ShowPointer();
}

void BM_PollPointerWithNothingMoving(benchmark::State& state) {
  taglines::sim::SimSetup setup;
  setup.max_polls = UINT64_MAX;
  taglines::sim::SimHost host(setup);
  StartPointer();
  for (auto _ : state) PollPointer();
}
BENCHMARK(BM_PollPointerWithNothingMoving);

void BM_PollPointerWithThePointerMoving(benchmark::State& state) {
  taglines::sim::SimSetup setup;
  setup.max_polls = UINT64_MAX;
  taglines::sim::SimHost host(setup);
  StartPointer();
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 400;
    machine::MoveMouse(100 + step, 100 + step / 2);
    PollPointer();
  }
}
BENCHMARK(BM_PollPointerWithThePointerMoving);

}  // namespace
