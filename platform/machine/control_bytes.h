// The control bytes of the PC's text, in one place: what the console does with BEL, BS, LF
// and CR, and how a DOS text file ends its lines (CR, and the LF after it) and itself
// (Ctrl-Z). The programs, the run-time's file reading and the tools that tell what the
// programs make of a file all read them from here, so they cannot disagree on one.
#pragma once

#include <cstdint>

inline constexpr uint8_t Bell = 0x07;
inline constexpr uint8_t Backspace = 0x08;
inline constexpr uint8_t LineFeed = 0x0A;
inline constexpr uint8_t CarriageReturn = 0x0D;
inline constexpr uint8_t CtrlZ = 0x1A;
