// DOS date, time and program end. The DOS clock counts timer ticks of 65536 / 1193182 s
// since midnight and derives the time of day from the count, so the hundredths advance in
// steps of five or six and two readings within one tick agree.
#include <cstdlib>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"

namespace {

constexpr uint64_t kTimerHz = 1193182;
constexpr uint64_t kTimerDivisor = 65536;

}  // namespace

void DosGetTime(uint8_t& hours, uint8_t& minutes, uint8_t& seconds, uint8_t& hundredths) {
  const uint64_t ms = machine::CurrentHost().Now().milliseconds_since_midnight;
  const uint64_t ticks = ms * kTimerHz / (kTimerDivisor * 1000);
  const uint64_t centiseconds = ticks * kTimerDivisor * 100 / kTimerHz;
  hours = static_cast<uint8_t>(centiseconds / 360000 % 24);
  minutes = static_cast<uint8_t>(centiseconds / 6000 % 60);
  seconds = static_cast<uint8_t>(centiseconds / 100 % 60);
  hundredths = static_cast<uint8_t>(centiseconds % 100);
}

void DosGetDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday) {
  const machine::LocalTime now = machine::CurrentHost().Now();
  year = now.year;
  month = now.month;
  day = now.day;
  weekday = now.weekday;
}

void DosTerminate(uint8_t exit_code) {
  machine::CurrentHost().Exit(exit_code);
  // Never reached: Exit is [[noreturn]], but GCC does not carry that through a virtual call
  // and would warn that this [[noreturn]] function returns.
  std::abort();
}

void Delay(uint16_t milliseconds) {
  machine::CurrentHost().Wait(milliseconds);
}
