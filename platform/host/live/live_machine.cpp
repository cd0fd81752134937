// Local time from the system clock, the program's name and command tail, a host's problem
// line, the interrupt handlers.
#include "platform/host/live/live_machine.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string_view>

namespace taglines {

void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that went away takes nothing more
    bytes += written;
    count -= static_cast<size_t>(written);
  }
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

std::atomic<int> interrupts{0};  // lock-free, so a signal handler may count it
bool interrupt_taken = false;

}  // namespace

void AskFirstThenEndOnInterrupt(int) {
  if (++interrupts > 1) _exit(130);
}

bool TakeCloseRequestFromInterrupt() {
  if (interrupts == 0 || interrupt_taken) return false;
  interrupt_taken = true;
  return true;
}

void PrepareLiveMachine(int argc, char** argv, const ProgramInfo& info, void (*on_interrupt)(int)) {
  (void)info;
  struct sigaction interrupt {};
  interrupt.sa_handler = on_interrupt;
  interrupt.sa_flags = SA_RESTART;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, nullptr);
  machine::Machine& pc = machine::TheMachine();
  machine::ReadSettingsFromEnvironment(pc.settings);
  pc.command_tail = CommandTail(argc, argv);
}

}  // namespace taglines
