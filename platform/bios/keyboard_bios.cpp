// The BIOS keyboard buffer and Ctrl-Break flag of the machine.
#include "platform/bios/keyboard_bios.h"

#include "platform/machine/machine.h"

bool BiosKeyAvailable() {
  return !machine::TheMachine().keyboard.buffer.empty();
}

uint16_t BiosReadKey() {
  auto& buffer = machine::TheMachine().keyboard.buffer;
  if (buffer.empty()) return 0;
  const uint16_t key = buffer.front();
  buffer.pop_front();
  return key;
}

bool BiosTakeCtrlBreak() {
  return machine::TheMachine().keyboard.ctrl_break_pending.exchange(false);
}
