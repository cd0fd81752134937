// Signals as close requests for the desktop hosts: once the program is in its loop, a
// SIGINT, SIGTERM or SIGHUP is kept as a request to close and wakes the host's event wait.
#pragma once

namespace taglines::sdl {

// From now on a signal is a close request (see live_signals.h); call it when the program
// first waits for input, before its window is shown.
void RouteSignalsAsCloseRequests();

// Whether a signal has asked the program to close; stays true once it has. The host takes
// it up on the program's thread, and says so by calling it: the request has then reached
// the program.
bool TakeSignalCloseRequest();

}  // namespace taglines::sdl
