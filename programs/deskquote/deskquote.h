// deskquote: the desktop applet that shows one quotation from "tags.dat" in a bevelled window;
// a right click shows another, a left click in the window, its Close button or Esc ends it.
#pragma once

namespace machine {
struct IconImage;  // platform/machine/icon_image.h
}

// The program body; ends the program through the toolkit.
[[noreturn]] void DeskquoteMain();

// The program's icon (deskquote.ico), for the window a desktop shows it in.
extern const machine::IconImage DeskquoteIcon;
