// Files served from memory: each open handle holds its own reference to the bytes it reads,
// so replacing or forgetting a name never pulls the bytes from under a reading program.
#include "platform/dos/dos_served_files.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_served_handles.h"

namespace machine {
namespace {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

struct ServedFile {
  std::string name;
  Bytes bytes;
};

// `position` never passes the size of `bytes`, which the subtraction in ReadServedDosFile relies
// on.
struct OpenFile {
  Bytes bytes;
  size_t position = 0;
};

// As many as DOS gives host files.
constexpr size_t kMaxServedHandles = 20;

// Holds no two names that differ only in case, since ServeDosFile looks for a match before it adds
// one.
std::vector<ServedFile> served;
// A slot's index plus kFirstServedDosHandle is its handle; an empty slot is free.
std::array<std::optional<OpenFile>, kMaxServedHandles> open_files;

// The file served as `name`, letter case ignored, or served.end().
std::vector<ServedFile>::iterator ServedAs(const char* name) {
  return std::find_if(served.begin(), served.end(), [name](const ServedFile& each) {
    return strcasecmp(each.name.c_str(), name) == 0;
  });
}

// Null both for a handle out of range and for one in range that is not open.
std::optional<OpenFile>* SlotOf(uint16_t handle) {
  if (!IsServedDosHandle(handle)) return nullptr;
  auto& slot = open_files[handle - kFirstServedDosHandle];
  return slot ? &slot : nullptr;
}

}  // namespace

void ServeDosFile(std::string_view name, std::span<const uint8_t> bytes) {
  auto copy = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  // ServedAs needs a terminated string, which a string_view does not promise.
  std::string key(name);
  if (const auto file = ServedAs(key.c_str()); file != served.end()) {
    // Swaps the pointer and leaves the old vector alone, as open handles may still share it.
    file->bytes = std::move(copy);
  } else {
    served.push_back({std::move(key), std::move(copy)});
  }
}

void ForgetServedDosFiles() {
  served.clear();
}

std::optional<uint16_t> OpenServedDosFile(const char* name, uint16_t& handle) {
  const auto file = ServedAs(name);
  if (file == served.end()) return std::nullopt;
  const auto slot =
      std::find_if(open_files.begin(), open_files.end(), [](const auto& each) { return !each; });
  // An error, not nullopt: the name is served, so the caller must not go on to a host file.
  if (slot == open_files.end()) return DosErrorTooManyOpenFiles;
  *slot = OpenFile{file->bytes, 0};
  // Slot 0 gives handle 64, slot 19 gives 83.
  handle = static_cast<uint16_t>(kFirstServedDosHandle + (slot - open_files.begin()));
  return DosErrorNone;
}

bool IsServedDosHandle(uint16_t handle) {
  // The first test keeps the subtraction below from wrapping round for small handles.
  return handle >= kFirstServedDosHandle &&
         size_t{handle} - kFirstServedDosHandle < kMaxServedHandles;
}

uint16_t ReadServedDosFile(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  std::optional<OpenFile>* slot = SlotOf(handle);
  if (slot == nullptr) return DosErrorInvalidHandle;
  OpenFile& file = **slot;
  // With 10 bytes, position 8 and count 5, 2 are left and taken; the next read takes 0 and still
  // succeeds, which marks the end of the file.
  const size_t left = file.bytes->size() - file.position;
  const size_t taken = std::min<size_t>(count, left);
  std::copy_n(file.bytes->data() + file.position, taken, buffer);
  file.position += taken;
  bytes_read = static_cast<uint16_t>(taken);
  return DosErrorNone;
}

uint16_t CloseServedDosFile(uint16_t handle) {
  std::optional<OpenFile>* slot = SlotOf(handle);
  if (slot == nullptr) return DosErrorInvalidHandle;
  // Frees the bytes too if no name or other handle still holds them; closing the handle again
  // gives DosErrorInvalidHandle.
  slot->reset();
  return DosErrorNone;
}

// Names stay served and can be opened again; ForgetServedDosFiles drops those.
void CloseAllServedDosFiles() {
  for (auto& slot : open_files) slot.reset();
}

}  // namespace machine
