// What a running process has used so far, read from /proc, for the whole-process benchmarks.
#pragma once

#include <sys/types.h>

namespace taglines::bench {

// User and system CPU time of `pid` so far, in seconds.
double ProcessCpuSeconds(pid_t pid);

// Peak resident memory of `pid`, in KiB; -1 when it cannot be read.
long ProcessPeakKilobytes(pid_t pid);

// How often the threads of `pid` have been switched out so far, voluntarily (to wait) or not:
// each is a time the process woke up to run. -1 when it cannot be read.
long ProcessContextSwitches(pid_t pid);

}  // namespace taglines::bench
