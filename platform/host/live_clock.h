// What the live hosts share: the local time as the machine wants it, and the DOS command tail.
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace taglines {

// The local date and time now.
machine::LocalTime LocalTimeNow();

// The arguments after the program name, each with a space in front, as DOS passes them.
std::string CommandTail(int argc, char** argv);

}  // namespace taglines
