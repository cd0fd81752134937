// Running a whole program in a child process, so that each run starts with the program's
// state at its start values and a program that crashes takes only its own process down.
#pragma once

#include "platform/host/sim/sim_outcome.h"
#include "platform/host/sim/sim_setup.h"

namespace taglines::sim {

// Runs `program` from start to end on a sim host set up as `setup`, in a child process, and
// returns what it left behind. A child that did not end normally comes back as an outcome
// with exit code SimOutcome::kCrashed, kKilled or kNoOutcome (and the rest at its defaults),
// with a line on standard error that says what happened to it.
SimOutcome RunProgram(const SimSetup& setup, void (*program)());

}  // namespace taglines::sim
