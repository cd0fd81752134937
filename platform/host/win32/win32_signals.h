// Console events as close requests for the Win32 desktop hosts: once the program is in its
// loop, Ctrl+C, Ctrl+Break or the console closing (for a program started from one) is kept as
// a request to close and wakes the host's wait through an event object.
#pragma once

namespace taglines::win32 {

// The event that a close request sets, for the host's MsgWaitForMultipleObjects: a HANDLE,
// named here without windows.h, which the subset's own windows.h would meet.
void* CloseRequestEvent();

// From now on a console event is a close request (see live_signals.h); call it when the
// program first waits for input, before its window is shown.
void RouteSignalsAsCloseRequests();

// Whether a console event has asked the program to close; stays true once it has. The host
// takes it up on the program's thread, and says so by calling it.
bool TakeSignalCloseRequest();

}  // namespace taglines::win32
