// Runs a program in a child process. The child runs it on a sim host and writes the outcome
// into a pipe; the parent reads the pipe to its end, then learns from the wait status how
// the child ended. Only a child that exited normally after writing a whole outcome gives that
// outcome; any other end is reported as itself, so a crash never passes for a normal end.
#include "platform/host/sim/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/live/live_machine.h"
#include "platform/host/sim/outcome_wire.h"
#include "platform/host/sim/sim_host.h"

namespace taglines::sim {
namespace {

// The child's exit status when it cannot even start the program.
constexpr int kCannotStart = 127;

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

[[noreturn]] void RunInChild(const SimSetup& setup, void (*program)(), int pipe_end) {
  if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0) {
    std::fprintf(stderr, "RunProgram: cannot enter %s: %s\n", setup.directory.c_str(),
                 std::strerror(errno));
    _exit(kCannotStart);
  }
  SimOutcome outcome;
  {
    SimHost host(setup);
    try {
      program();
      outcome = host.Outcome();
      outcome.exit_code = 0;
    } catch (const ProgramEnded& ended) {
      outcome = host.Outcome();
      outcome.exit_code = ended.exit_code;
    }
  }
  // A write cut short is refused by the parent as a damaged message.
  const std::string message = EncodeOutcome(outcome);
  WriteAll(pipe_end, message.data(), message.size());
  // Not exit(): the parent's buffered output and exit handlers are the parent's own.
  _exit(0);
}

// Signals a program raises through its own fault, as against those sent to it from outside.
bool IsFaultSignal(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:
      return true;
    default:
      return false;
  }
}

// An outcome that says only how the child ended, and a line on standard error that says it
// too, since a test that reads only other fields would otherwise fail without a reason.
SimOutcome AbnormalEnd(int exit_code, int wait_status, int signal, const std::string& what) {
  std::fprintf(stderr, "RunProgram: %s\n", what.c_str());
  SimOutcome outcome;
  outcome.exit_code = exit_code;
  outcome.wait_status = wait_status;
  outcome.signal = signal;
  return outcome;
}

std::string SignalName(int signal) {
  return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

}  // namespace

SimOutcome RunProgram(const SimSetup& setup, void (*program)()) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    return AbnormalEnd(SimOutcome::kNoOutcome, 0, 0,
                       std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return AbnormalEnd(SimOutcome::kNoOutcome, 0, 0,
                       std::string("cannot start a process: ") + std::strerror(error));
  }
  if (child == 0) {
    close(pipe_ends[0]);
    RunInChild(setup, program, pipe_ends[1]);
  }
  close(pipe_ends[1]);
  const std::string encoded = ReadAll(pipe_ends[0]);
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (IsFaultSignal(signal)) {
      return AbnormalEnd(SimOutcome::kCrashed, status, signal,
                         "the program crashed: its process was ended by " + SignalName(signal));
    }
    return AbnormalEnd(SimOutcome::kKilled, status, signal,
                       "the program's process was killed by " + SignalName(signal));
  }
  const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exit_status != 0) {
    // A sanitizer's report, or an exit past the machine, ends the child so.
    return AbnormalEnd(SimOutcome::kNoOutcome, status, 0,
                       "the program's process exited with status " + std::to_string(exit_status) +
                           " and left no outcome");
  }
  std::optional<SimOutcome> outcome = DecodeOutcome(encoded);
  if (!outcome) {
    return AbnormalEnd(SimOutcome::kNoOutcome, status, 0,
                       "the program's process left an outcome that cannot be read (" +
                           std::to_string(encoded.size()) + " bytes)");
  }
  outcome->wait_status = status;
  return std::move(*outcome);
}

}  // namespace taglines::sim
