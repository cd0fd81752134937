// DOS services of the emulated PC (interrupt 21h): files by name in the current directory,
// standard output, date, time of day and program end. Failures come back as DOS error numbers.
#pragma once

#include <cstdint>

// DOS error numbers.
inline constexpr uint16_t DosErrorNone = 0;
inline constexpr uint16_t DosErrorFileNotFound = 2;
inline constexpr uint16_t DosErrorPathNotFound = 3;
inline constexpr uint16_t DosErrorTooManyOpenFiles = 4;
inline constexpr uint16_t DosErrorAccessDenied = 5;
inline constexpr uint16_t DosErrorInvalidHandle = 6;
inline constexpr uint16_t DosErrorOutOfMemory = 8;
inline constexpr uint16_t DosErrorDiskRead = 100;

// Handles DOS opens for every program.
inline constexpr uint16_t DosStandardOutput = 1;
inline constexpr uint16_t DosStandardError = 2;

// Opens `name` (relative to the current directory, letter case ignored as DOS does) for
// reading; on success `handle` is set. Returns a DOS error number, 0 on success.
uint16_t DosOpenForReading(const char* name, uint16_t& handle);

// Opens `name` as DosOpenForReading does, but for reading and writing: a file that may not be
// written (one without write permission, for everyone, as a read-only file on DOS) is
// refused with error 5.
uint16_t DosOpenForReadingAndWriting(const char* name, uint16_t& handle);

// Reads up to `count` bytes into `buffer`; `bytes_read` is 0 at the end of the file.
// Returns a DOS error number, 0 on success.
uint16_t DosRead(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read);

// Writes `count` bytes to `handle` (standard output or standard error).
// Returns a DOS error number, 0 on success.
uint16_t DosWrite(uint16_t handle, const uint8_t* buffer, uint16_t count);

// Closes `handle`. Returns a DOS error number, 0 on success.
uint16_t DosClose(uint16_t handle);

// The time of day, as the DOS clock gives it: it advances in ticks of about 55 ms.
void DosGetTime(uint8_t& hours, uint8_t& minutes, uint8_t& seconds, uint8_t& hundredths);

// Today's date; `weekday` 0 is Sunday.
void DosGetDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& weekday);

// Ends the program with `exit_code`.
[[noreturn]] void DosTerminate(uint8_t exit_code);

// Waits `milliseconds` before returning.
void Delay(uint16_t milliseconds);
