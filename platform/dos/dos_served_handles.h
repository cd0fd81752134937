// How the DOS file layer reaches the files served from memory (dos_served_files.h): their
// handles come after the host files' handles, so the two never meet in one slot.
#pragma once

#include <cstdint>
#include <optional>

namespace machine {

// The first served file's handle: well clear of the host files' 5 to 24.
inline constexpr uint16_t kFirstServedDosHandle = 64;

// When `name` is served, opens it and returns the DOS error number (0, with `handle` set, on
// success); nullopt when no served file has that name.
std::optional<uint16_t> OpenServedDosFile(const char* name, uint16_t& handle);

// Whether `handle` is in the range of served files' handles.
bool IsServedDosHandle(uint16_t handle);

// DosRead and DosClose for a handle in the served range.
uint16_t ReadServedDosFile(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read);
uint16_t CloseServedDosFile(uint16_t handle);

// Closes every served file left open.
void CloseAllServedDosFiles();

}  // namespace machine
