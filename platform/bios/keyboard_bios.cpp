// The BIOS keyboard buffer and Ctrl-Break flag of the machine. Looking at the keyboard is a
// moment when the host takes in new input.
#include "platform/bios/keyboard_bios.h"

#include "platform/machine/machine.h"

bool BiosKeyAvailable() {
  machine::CurrentHost().PollInput();
  const machine::Keyboard& keyboard = machine::TheMachine().keyboard;
  return keyboard.pending_scan_code.has_value() || !keyboard.buffer.empty();
}

uint8_t BiosReadKey() {
  machine::Keyboard& keyboard = machine::TheMachine().keyboard;
  if (keyboard.pending_scan_code) {
    const uint8_t scan_code = *keyboard.pending_scan_code;
    keyboard.pending_scan_code.reset();
    return scan_code;
  }
  if (keyboard.buffer.empty()) return 0;
  const uint16_t word = keyboard.buffer.front();
  keyboard.buffer.pop_front();
  const auto character = static_cast<uint8_t>(word & 0xFF);
  if (character == 0) keyboard.pending_scan_code = static_cast<uint8_t>(word >> 8);
  return character;
}

bool BiosTakeCtrlBreak() {
  return machine::TheMachine().keyboard.ctrl_break_pending.exchange(false);
}
