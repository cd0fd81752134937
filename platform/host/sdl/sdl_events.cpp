// Both hosts take keys by their place on the keyboard, so that Ctrl+F10, Alt+letters and the
// keypad give the programs what the US layout they were written for gave them.
#include "platform/host/sdl/sdl_events.h"

#include "platform/host/sdl/sdl_keymap.h"
#include "platform/host/sdl/x_faults.h"
#include "platform/machine/machine.h"
#include "platform/machine/pc_keyboard.h"

namespace taglines::sdl {

bool HandleKeyOrWindowSystemEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (const auto press = PcKeyPressFromSdl(event.key.keysym)) {
        machine::PressKey(machine::BiosKeyWord(*press));
      }
      return true;
    case SDL_SYSWMEVENT:
      NoteWindowSystemEvent(event);
      return true;
    default:
      return false;
  }
}

}  // namespace taglines::sdl
