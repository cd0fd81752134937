// Standard input, output and error kept as what they are to a program: descriptors 0, 1 and 2.
// One that is closed when the process starts is opened on /dev/null, so that nothing the
// process opens later (a file, the X connection) takes its number and receives what is meant
// for standard output or error.
#pragma once

namespace taglines {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, remembering which were; to
// be called before the process opens anything.
void OpenClosedStandardDescriptors();

// Whether descriptor `fd` (0, 1 or 2) was closed when OpenClosedStandardDescriptors ran: what is
// written there reaches no one, which is a failure to report, not a success.
bool WasClosedAtStart(int fd);

}  // namespace taglines
