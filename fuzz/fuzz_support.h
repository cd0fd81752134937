// What the fuzz targets share: a scratch folder that is the current directory for the whole
// fuzzing run, and a way to stop at once when a check fails.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host/sim/sim_host.h"

namespace taglines::fuzz {

// Writes `data` as the file `name` in the run's scratch folder, the current directory.
inline void WriteInScratchFolder(const std::string& name, const uint8_t* data, size_t size) {
  static const sim::ScratchDirectory* directory = [] {
    auto* scratch = new sim::ScratchDirectory;  // kept for the whole run
    if (chdir(scratch->path().c_str()) != 0) std::abort();
    return scratch;
  }();
  directory->Write(name, std::string(reinterpret_cast<const char*>(data), size));
}

// Stops the run, which the fuzzer reports as a finding, unless `condition` holds.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace taglines::fuzz
