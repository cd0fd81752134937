// Local time from the system clock, and the command tail.
#include "platform/host/live_clock.h"

#include <ctime>

namespace taglines {

machine::LocalTime LocalTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  machine::LocalTime time;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  time.year = static_cast<uint16_t>(local.tm_year + 1900);
  time.month = static_cast<uint8_t>(local.tm_mon + 1);
  time.day = static_cast<uint8_t>(local.tm_mday);
  time.weekday = static_cast<uint8_t>(local.tm_wday);
  // 01:02:03.004 gives 3723 * 1000 + 4 = 3723004.
  time.milliseconds_since_midnight = static_cast<uint32_t>(
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000);
  return time;
}

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  // Without arguments the tail stays empty; an argument's own spaces are not quoted, so "a b"
  // reads like two.
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace taglines
