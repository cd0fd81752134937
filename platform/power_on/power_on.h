// The machine as it is when switched on: every stand-in service back at its start state, the
// graphics library included, and no file open. Hosts call it before a program starts.
#pragma once

namespace machine {

// Resets the machine and its services; the host stays installed.
void PowerOn();

}  // namespace machine
