// The outcome of a run as the bytes a child process sends its parent through a pipe, and
// back. Both directions walk one description of the outcome's fields, so they cannot drift
// apart; the bytes carry their length and a checksum, so that a short or damaged message is
// refused instead of being read as some other outcome.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/sim/sim_outcome.h"

namespace taglines::sim {

// Every field of `outcome`, as bytes for DecodeOutcome.
std::string EncodeOutcome(const SimOutcome& outcome);

// The outcome `bytes` hold; nullopt unless they are exactly what EncodeOutcome wrote for one.
std::optional<SimOutcome> DecodeOutcome(std::string_view bytes);

}  // namespace taglines::sim
