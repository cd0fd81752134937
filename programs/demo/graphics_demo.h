// A demonstration of the graphics library: one screen that uses every kind of drawing, shown
// until a key or a mouse button is pressed. It shows the machine at work, on the desktop as in
// the tests.
#pragma once

// The program body; ends the program: 0 after a key or click, 1 when graphics do not start.
[[noreturn]] void GraphicsDemoMain();
