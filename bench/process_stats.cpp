// /proc/<pid>/stat fields 14 and 15 (utime, stime, in clock ticks), VmHWM of status, and the
// context switch counts in the status of each thread under /proc/<pid>/task (the process's
// own status counts its main thread only).
#include "bench/process_stats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace taglines::bench {
namespace {

std::string ProcDirectory(pid_t pid) {
  return "/proc/" + std::to_string(pid);
}

// The number after `field` (such as "VmHWM:") in the status file at `path`; -1 without it.
long StatusNumber(const std::string& path, const std::string& field) {
  std::ifstream status(path);
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

}  // namespace

double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat(ProcDirectory(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name in parentheses may hold spaces; the fields that count come after it.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoul(field);
    if (i == 15) system = std::stoul(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ProcessPeakKilobytes(pid_t pid) {
  return StatusNumber(ProcDirectory(pid) + "/status", "VmHWM:");
}

long ProcessContextSwitches(pid_t pid) {
  std::error_code error;
  long total = 0;
  for (const auto& task :
       std::filesystem::directory_iterator(ProcDirectory(pid) + "/task", error)) {
    const std::string status = task.path().string() + "/status";
    const long voluntary = StatusNumber(status, "voluntary_ctxt_switches:");
    const long forced = StatusNumber(status, "nonvoluntary_ctxt_switches:");
    // A thread that ended between the listing and the reading counts for nothing.
    if (voluntary >= 0 && forced >= 0) total += voluntary + forced;
  }
  return error ? -1 : total;
}

}  // namespace taglines::bench
