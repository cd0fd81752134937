// The program's name and command tail, a host's problem line, the start of a live run; the
// writes and the clock of each system are in system_places_*.cpp.
#include "platform/host/live/live_machine.h"

#include "platform/host/live/programs_folder.h"
#include "platform/host/live/standard_descriptors.h"
#include "platform/host/live/system_places.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace taglines {

std::string ProgramName(int argc, char** argv) {
  const std::string_view whole = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  size_t start = whole.size();
  while (start > 0 && !places::IsSeparator(whole[start - 1])) --start;
  return std::string(whole.substr(start));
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
        .append(" found in ")
        .append(places::kCollectionPlaces);
  } else {
    return;
  }
  places::ShowOwnAnswer(text);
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
  OpenDosFilesAsTheSystemDoes();
  AnswerOwnOptions(argc, argv, info);
  EnterProgramsFolder(info);
  machine::ReadSettingsFromEnvironment(pc.settings);
  pc.command_tail = CommandTail(argc, argv);
}

}  // namespace taglines
