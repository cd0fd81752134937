// KERNEL of the subset, and USER's message box: the version the machine is set to report,
// procedure instances (plain procedures here), and the global heap with the machine's limit.
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/windows/window_state.h"

namespace {

// DOS 5.00, reported in the high word as DOS reports its version: major in the high byte.
constexpr DWORD kDosVersion = 0x0500;

}  // namespace

DWORD GetVersion() {
  return kDosVersion << 16 | machine::TheMachine().settings.windows_version;
}

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) {
  return procedure;
}

void FreeProcInstance(FARPROC) {}

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  win::WindowsState& state = win::Windows();
  const uint32_t limit = machine::TheMachine().settings.global_heap_bytes;
  if (bytes == 0 || bytes > limit - state.global_bytes_in_use) return nullptr;
  win::GlobalBlock block{std::make_unique<uint8_t[]>(bytes), bytes};
  // Fresh memory of a real heap holds whatever was there before; make that visible.
  std::memset(block.memory.get(), (flags & GMEM_ZEROINIT) != 0 ? 0 : 0xCC, bytes);
  const auto handle = reinterpret_cast<HGLOBAL>(state.next_global_handle++);
  state.global_blocks.emplace(handle, std::move(block));
  state.global_bytes_in_use += bytes;
  return handle;
}

LPVOID GlobalLock(HGLOBAL block) {
  auto& blocks = win::Windows().global_blocks;
  const auto found = blocks.find(block);
  return found != blocks.end() ? found->second.memory.get() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL) {
  return FALSE;  // nothing stays locked: blocks never move here
}

HGLOBAL GlobalFree(HGLOBAL block) {
  win::WindowsState& state = win::Windows();
  const auto found = state.global_blocks.find(block);
  if (found == state.global_blocks.end()) return block;
  state.global_bytes_in_use -= found->second.bytes;
  state.global_blocks.erase(found);
  return nullptr;
}

int16_t MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  const std::string shown_caption = caption != nullptr ? caption : "Error";
  const std::string shown_text = text != nullptr ? text : "";
  if (win::Display* display = win::Windows().display) {
    display->ShowMessageBox(shown_text, shown_caption, style);
  } else {
    const std::string line = shown_caption + ": " + shown_text + "\r\n";
    DosWrite(DosStandardError, reinterpret_cast<const uint8_t*>(line.data()),
             static_cast<uint16_t>(line.size()));
  }
  return IDOK;
}
