// What the live hosts share: setting the machine up for a run, and the local time as the
// machine wants it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host/live/program_info.h"
#include "platform/machine/machine.h"

namespace taglines {

// Writes all `count` bytes to `fd`, going on after interruptions; false (errno saying why) when
// the sink took not all of them, and then nothing more is tried.
bool WriteAll(int fd, const char* bytes, size_t count);

// The local date and time now.
machine::LocalTime LocalTimeNow();

// The program's name without its folder, from `argv[0]`, for the messages a host writes.
std::string ProgramName(int argc, char** argv);

// Writes "program_name: problem" as one line on standard error: how a host says what the
// program's own words do not.
void ReportProblem(std::string_view program_name, std::string_view problem);

// The arguments after the program name, each with a space in front, as DOS passes them.
std::string CommandTail(int argc, char** argv);

// Makes DOS open the host's files as this system's C library needs: no child inherits them,
// and on Windows they are read as they are, with no text translation.
void OpenDosFilesAsTheSystemDoes();

// Sets the machine up for a live run: gives its own messages the program's name, opens
// /dev/null on closed standard descriptors (see standard_descriptors.h), opens DOS files as the
// system does, answers --help and --version (and ends the process), makes the programs' folder
// the current directory (see programs_folder.h), then the settings from the environment and
// the command tail from `argc`/`argv`. Signals are left to the host (see live_signals.h): until it
// takes them, each ends the process by its default action.
void PrepareLiveMachine(int argc, char** argv, const ProgramInfo& info);

}  // namespace taglines
