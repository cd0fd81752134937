// The named style bits of windows, dialogs and static controls, in one list. The program's
// header turns the list into constants and the resource compiler into the table of names a
// resource script may use, so that both always agree.
#pragma once

// X(name, value) for every style name a resource script may use.
#define TAGLINES_WINDOW_STYLE_NAMES(X) \
  X(WS_OVERLAPPED, 0x00000000)         \
  X(WS_POPUP, 0x80000000)              \
  X(WS_CHILD, 0x40000000)              \
  X(WS_MINIMIZE, 0x20000000)           \
  X(WS_VISIBLE, 0x10000000)            \
  X(WS_DISABLED, 0x08000000)           \
  X(WS_CLIPSIBLINGS, 0x04000000)       \
  X(WS_CLIPCHILDREN, 0x02000000)       \
  X(WS_MAXIMIZE, 0x01000000)           \
  X(WS_CAPTION, 0x00C00000)            \
  X(WS_BORDER, 0x00800000)             \
  X(WS_DLGFRAME, 0x00400000)           \
  X(WS_VSCROLL, 0x00200000)            \
  X(WS_HSCROLL, 0x00100000)            \
  X(WS_SYSMENU, 0x00080000)            \
  X(WS_THICKFRAME, 0x00040000)         \
  X(WS_GROUP, 0x00020000)              \
  X(WS_TABSTOP, 0x00010000)            \
  X(DS_ABSALIGN, 0x00000001)           \
  X(DS_SYSMODAL, 0x00000002)           \
  X(DS_LOCALEDIT, 0x00000020)          \
  X(DS_SETFONT, 0x00000040)            \
  X(DS_MODALFRAME, 0x00000080)         \
  X(DS_NOIDLEMSG, 0x00000100)          \
  X(SS_LEFT, 0x00000000)               \
  X(SS_CENTER, 0x00000001)             \
  X(SS_RIGHT, 0x00000002)              \
  X(SS_ICON, 0x00000003)               \
  X(SS_BLACKRECT, 0x00000004)          \
  X(SS_GRAYRECT, 0x00000005)           \
  X(SS_WHITERECT, 0x00000006)          \
  X(SS_BLACKFRAME, 0x00000007)         \
  X(SS_GRAYFRAME, 0x00000008)          \
  X(SS_WHITEFRAME, 0x00000009)         \
  X(SS_SIMPLE, 0x0000000B)             \
  X(SS_LEFTNOWORDWRAP, 0x0000000C)     \
  X(SS_NOPREFIX, 0x00000080)
