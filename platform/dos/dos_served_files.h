// Files the DOS file layer serves from memory rather than from the host's folder: a test, a
// fuzzer or the web host (whose module has no disk) hands over the bytes of "tags.dat" or
// "GUI.INI" and the program opens, reads and closes it as it would the file on disk, with no
// disk in between. Only hosts use this; programs never see it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace machine {

// From now on DOS opens `name` in the current directory (letter case ignored, as for every
// name) as a file holding a copy of `bytes`, ahead of any host file of that name. Serving a
// name again replaces its bytes; a handle opened before keeps reading the old ones. Reading
// faults (SetDosReadFault) apply to host files only.
void ServeDosFile(std::string_view name, std::span<const uint8_t> bytes);

// Stops serving every name; handles still open keep reading what they had.
void ForgetServedDosFiles();

}  // namespace machine
