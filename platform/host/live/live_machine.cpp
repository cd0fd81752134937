// Local time from the system clock, the program's name and command tail, a host's problem
// line, the start of a live run.
#include "platform/host/live/live_machine.h"

#include "platform/host/live/programs_folder.h"
#include "platform/host/live/standard_descriptors.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace taglines {

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {  // a sink that went away takes nothing more
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

machine::LocalTime LocalTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  machine::LocalTime time;
  time.year = static_cast<uint16_t>(local.tm_year + 1900);
  time.month = static_cast<uint8_t>(local.tm_mon + 1);
  time.day = static_cast<uint8_t>(local.tm_mday);
  time.weekday = static_cast<uint8_t>(local.tm_wday);
  time.milliseconds_since_midnight = static_cast<uint32_t>(
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000);
  return time;
}

std::string ProgramName(int argc, char** argv) {
  const std::string_view whole = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  const size_t slash = whole.rfind('/');
  return std::string(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
}

void ReportProblem(std::string_view program_name, std::string_view problem) {
  std::string line(program_name);
  line.append(": ").append(problem).append("\n");
  WriteAll(STDERR_FILENO, line.data(), line.size());
}

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  return tail;
}

namespace {

// Answers --help or --version when it is the first argument, and ends the process; any other
// command line is the program's.
void AnswerOwnOptions(int argc, char** argv, const ProgramInfo& info) {
  if (argc < 2) return;
  const std::string_view option = argv[1];
  std::string text;
  if (option == "--version") {
    text.append(info.name).append(" (Taglines) " TAGLINES_VERSION "\n");
  } else if (option == "--help") {
    text.append("Usage: ").append(info.name);
    if (!info.usage.empty()) text.append(" ").append(info.usage);
    text.append("\n       ").append(info.name).append(" --help | --version\n");
    text.append(info.summary).append("\n");
    if (!info.settings.empty()) {
      text.append("\nSettings, from the environment:\n");
      for (size_t start = 0; start < info.settings.size();) {
        const size_t end = std::min(info.settings.find('\n', start), info.settings.size());
        text.append("  ").append(info.settings.substr(start, end - start)).append("\n");
        start = end + 1;
      }
    }
    text.append("\nThe collection is the first ")
        .append(info.data_file)
        .append(
            " found in TAGLINES_DIR, the current folder,\n"
            "~/.local/share/taglines, then the system's share/taglines folders.\n");
  } else {
    return;
  }
  WriteAll(STDOUT_FILENO, text.data(), text.size());
  std::exit(0);
}

// The line a program leaves on standard error when it found no collection it can read; kept
// for the process's end, so that it follows what the program itself says (linequote's report).
std::string not_found_line;

void SayWhereTheCollectionWasLookedFor() {
  WriteAll(STDERR_FILENO, not_found_line.data(), not_found_line.size());
}

// What the programs will make of the chosen folder's collection, when they cannot read it:
// the data file met that cannot be read, and why; else, when there is none, where it was
// looked for. Empty when it is there to be read.
std::string CollectionProblem(const ProgramsFolder& chosen, std::string_view data_file) {
  if (!chosen.unreadable.empty()) return chosen.unreadable;
  if (chosen.holds_collection) return {};
  std::string problem = "no ";
  problem.append(data_file).append(" in ");
  for (size_t i = 0; i < chosen.looked_in.size(); ++i) {
    if (i > 0) problem.append(i + 1 == chosen.looked_in.size() ? " or " : ", ");
    problem.append(chosen.looked_in[i]);
  }
  return problem;
}

// Makes the chosen programs' folder the process's current directory; a TAGLINES_DIR that
// cannot be used ends the process with exit code 1.
void EnterProgramsFolder(const ProgramInfo& info) {
  const FolderSources sources = ThisProcessFolderSources();
  const ProgramsFolder chosen = ChooseProgramsFolder(sources, info.data_file);
  if (!chosen.problem.empty()) {
    ReportProblem(info.name, chosen.problem);
    std::exit(1);
  }
  if (chosen.folder != sources.working_directory && chdir(chosen.folder.c_str()) != 0) {
    // Removed since it was looked at: the programs stay where they were started, as they
    // would have without the choice, and find what they find there.
  }
  if (!info.reads_collection) return;
  const std::string problem = CollectionProblem(chosen, info.data_file);
  if (problem.empty()) return;
  not_found_line.append(info.name).append(": ").append(problem).append("\n");
  std::atexit(SayWhereTheCollectionWasLookedFor);
}

}  // namespace

void PrepareLiveMachine(int argc, char** argv, const ProgramInfo& info) {
  OpenClosedStandardDescriptors();
  machine::Machine& pc = machine::TheMachine();
  pc.program_name = info.name;
  AnswerOwnOptions(argc, argv, info);
  EnterProgramsFolder(info);
  machine::ReadSettingsFromEnvironment(pc.settings);
  pc.command_tail = CommandTail(argc, argv);
}

}  // namespace taglines
