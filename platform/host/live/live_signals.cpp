// The signal thread: it waits for the three signals with sigwaitinfo, so it runs as an
// ordinary thread and may lock, write and end the process as it likes. And the handlers for a
// host without one, which only store, write and raise.
#include "platform/host/live/live_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace taglines {
namespace {

constexpr int kSecondInterruptExitCode = 130;    // 128 + SIGINT, as a shell reports it
constexpr size_t kThreadStackBytes = 64 * 1024;  // it only waits, decides and writes

bool StartedIgnored(int signal_number) {
  struct sigaction before {};
  sigaction(signal_number, nullptr, &before);
  return before.sa_handler == SIG_IGN;
}

// The signals the thread takes: the three, less any the process was started with ignored
// (nohup, a background job), which stay ignored as whoever started it asked. They must not
// be blocked: Linux queues a blocked signal even while it is ignored, and sigwaitinfo would
// then take it and end the process. Set once, before the thread starts.
sigset_t taken_signals;

sigset_t TakenSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    if (!StartedIgnored(signal_number)) sigaddset(&set, signal_number);
  }
  return set;
}

// Held while a signal is decided on and while the route is set, so that the program's next
// step after RouteSignalsToProgram never overlaps an end that was already decided.
std::mutex route_mutex;
SignalRoute route;
bool routed = false;

// Set once, before any signal may need them; plain bytes, so that a handler may write them.
char restore_bytes[16];
size_t restore_size = 0;

// Only calls that are safe in a signal handler: open, isatty's ioctl, write, close.
void RestoreTerminal() {
  if (restore_size == 0) return;
  // The terminal the tty host writes to: the controlling one, else standard output.
  const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  const int fd = terminal >= 0 ? terminal : STDOUT_FILENO;
  // A file or a pipe has no colours to put back; a terminal that takes nothing more has no
  // colours to keep.
  if (isatty(fd) == 1 && write(fd, restore_bytes, restore_size) < 0) restore_size = 0;
  if (terminal >= 0) close(terminal);
}

// Ends the process by `signal_number`'s default action, from the signal thread (the only one
// where it is unblocked) or from a handler.
[[noreturn]] void EndBySignal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);  // not reached: the default action of all three ends the process
}

[[noreturn]] void EndOnSecond(int signal_number) {
  if (signal_number == SIGINT) EndProcessAtOnce(kSecondInterruptExitCode);
  RestoreTerminal();
  EndBySignal(signal_number);
}

// One of the signals, waiting up to `milliseconds` (for ever when negative); 0 on timeout.
int NextSignal(long milliseconds) {
  const sigset_t& set = taken_signals;
  for (;;) {
    int taken;
    if (milliseconds < 0) {
      taken = sigwaitinfo(&set, nullptr);
    } else {
      const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
      taken = sigtimedwait(&set, nullptr, &wait);
      if (taken < 0 && errno == EAGAIN) return 0;
    }
    if (taken > 0) return taken;
  }
}

void* TakeSignals(void*) {
  const int first = NextSignal(-1);
  SignalRoute now;
  {
    std::lock_guard lock(route_mutex);
    if (!routed || (!route.every_signal && first != SIGINT)) {
      // Under the lock, so RouteSignalsToProgram waits for the end rather than going on.
      RestoreTerminal();
      EndBySignal(first);
    }
    now = route;
  }
  now.deliver();
  if (const int second = NextSignal(kRequestGraceMs)) EndOnSecond(second);
  if (!now.taken()) {
    // The program is not in its loop (an endless or blocking file, a message box of its
    // own): the request cannot reach it, so the signal ends it as it would have before.
    RestoreTerminal();
    EndBySignal(first);
  }
  EndOnSecond(NextSignal(-1));
}

// The handlers' part (HandleSignalsWithoutThread).
void (*handler_interrupt)() = nullptr;
bool (*handler_taken)() = nullptr;
volatile sig_atomic_t interrupted = 0;

void OnSignal(int signal_number) {
  if (signal_number == SIGINT && interrupted == 0) {
    interrupted = 1;
    handler_interrupt();
    itimerval grace{};
    grace.it_value.tv_usec = static_cast<suseconds_t>(kRequestGraceMs) * 1000;
    setitimer(ITIMER_REAL, &grace, nullptr);
    return;
  }
  if (signal_number == SIGALRM) {
    if (handler_taken()) return;
    signal_number = SIGINT;  // the program is stuck where Ctrl-Break cannot reach it
  }
  RestoreTerminal();
  EndBySignal(signal_number);
}

}  // namespace

void HandleSignalsWithoutThread(void (*interrupt)(), bool (*taken)()) {
  handler_interrupt = interrupt;
  handler_taken = taken;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the process was started with ignored (nohup, a background job) stays so.
    if (StartedIgnored(signal_number)) continue;
    sigaction(signal_number, &action, nullptr);
  }
  // SIGALRM is the process's own grace timer, whatever it was started with: left ignored or
  // blocked, a Ctrl-Break the program cannot take (stuck opening a FIFO) would never end it.
  sigaction(SIGALRM, &action, nullptr);
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
}

void StartSignalThread() {
  taken_signals = TakenSignals();
  const sigset_t& set = taken_signals;
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kThreadStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  // Without the thread the signals would stay blocked and be lost: better their default.
  if (pthread_create(&thread, &attributes, TakeSignals, nullptr) != 0) {
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
  pthread_attr_destroy(&attributes);
}

void RouteSignalsToProgram(const SignalRoute& new_route) {
  std::lock_guard lock(route_mutex);
  route = new_route;
  routed = true;
}

void SetTerminalRestore(std::string_view bytes) {
  restore_size = std::min(bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, bytes.data(), restore_size);
}

void EndProcessAtOnce(int exit_code) {
  RestoreTerminal();
  _exit(exit_code);
}

}  // namespace taglines
