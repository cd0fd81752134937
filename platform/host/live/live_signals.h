// SIGINT, SIGTERM and SIGHUP for the live hosts. For the desktop hosts the three are blocked
// in every thread from the start and taken by one small thread of their own, which decides
// what each one means at the moment it comes. No handler ever runs inside the program's or
// a library's code, so nothing needs to be async-signal-safe, and a signal that comes while
// the program is blocked in a file or busy elsewhere is still acted on. A terminal program
// with no loop to wake (linequote) is spared the thread's cost at start-up: there, handlers
// that only store a flag, write and raise do the same (HandleSignalsWithoutThread).
//
// Until the host routes them to the program (RouteSignalsToProgram), each of them ends the
// process at once, by the signal's own default action, so that the parent sees how it ended.
// A signal the process was started with ignored (nohup, a shell's background job) stays
// ignored.
// Once routed, the first one is a request to the program, and ends the process after all
// when the program does not take it up within kRequestGraceMs (it is stuck in an endless or
// blocking file, or in a message box that is not its loop). A second one ends the process at
// once: a second SIGINT with exit code 130, as a shell reports an interrupted command.
#pragma once

#include <cstdint>
#include <string_view>

namespace taglines {

// How long a routed request may wait for the program to take it up.
inline constexpr uint32_t kRequestGraceMs = 250;

// Blocks the three signals in the calling thread (and so in every thread made after it) and
// starts the thread that takes them. Call it once, before anything else starts a thread.
void StartSignalThread();

// What a request is, once the program is ready for one.
struct SignalRoute {
  // Whether SIGTERM and SIGHUP are requests too; when false only SIGINT is, and they end the
  // process at once whenever they come.
  bool every_signal = true;
  // Called on the signal thread for the first routed signal: passes the request on and
  // wakes the program's wait. Must be safe to call from another thread.
  void (*deliver)() = nullptr;
  // Whether the program has taken the request up; called on the signal thread.
  bool (*taken)() = nullptr;
};

// For a host without the signal thread: from now on SIGINT calls `interrupt` (both it and
// `taken` must be safe in a signal handler) and ends the process by the signal when `taken`
// is still false kRequestGraceMs later (SIGALRM is used for that) or at a second SIGINT;
// SIGTERM and SIGHUP end the process at once, with the terminal's colours put back.
void HandleSignalsWithoutThread(void (*interrupt)(), bool (*taken)());

// From now on a signal comes to the program as `route` says. A signal that was being acted on
// by ending the process when this is called still ends it: this call does not return then, so
// what the caller does next (showing its window) never happens after such a signal.
void RouteSignalsToProgram(const SignalRoute& route);

// `bytes` (at most 16) are written to the terminal (the controlling one, else standard output when
// it is a terminal) whenever a signal or a fault ends the process, to put its colours back; "" to
// write nothing.
void SetTerminalRestore(std::string_view bytes);

// Puts the terminal's colours back (see SetTerminalRestore) and ends the process at once with
// `exit_code`, without running exit handlers: for a host's fatal fault, from any thread.
[[noreturn]] void EndProcessAtOnce(int exit_code);

}  // namespace taglines
