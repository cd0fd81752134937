// Heap blocks over the global heap; each block remembers its global handle.
#include "platform/windows/heap.h"

#include <map>

#include "platform/windows/window_state.h"
#include "platform/windows/windows.h"

namespace {

// Blocks given out and not yet back, by their memory. Global blocks never move here, so the
// memory stays where GlobalLock put it.
std::map<void*, HGLOBAL>& Blocks() {
  static std::map<void*, HGLOBAL> blocks;
  return blocks;
}

}  // namespace

void win::ForgetRunTimeHeapBlocks() {
  Blocks().clear();
}

void* GetMem(uint16_t bytes, CodeLocation caller) {
  const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, bytes);
  void* memory = handle != nullptr ? GlobalLock(handle) : nullptr;
  if (memory == nullptr) RunTimeError(HeapOverflowError, caller);
  Blocks()[memory] = handle;
  return memory;
}

void FreeMem(void* block) {
  const auto found = Blocks().find(block);
  if (found == Blocks().end()) return;
  GlobalUnlock(found->second);
  GlobalFree(found->second);
  Blocks().erase(found);
}
