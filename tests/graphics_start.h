// Graphics started the way the applets start them, for tests and benchmarks that draw
// without going through an applet's start and its checks.
#pragma once

namespace taglines::test {

// Puts the machine in VGA graphics through the registered driver, with the small font
// registered.
void StartGraphics();

// StartGraphics, then the toolkit's pointer at its start state, not yet shown.
void StartGraphicsAndPointer();

}  // namespace taglines::test
