// The toolkit's shared state, all 0 or false at program start.
#include "programs/toolkit/toolkit.h"

int16_t PointerX;
int16_t PointerY;
int16_t PrevPointerX;
int16_t PrevPointerY;
bool MousePresent;
bool UseDriverCursor;
bool PointerShown;
bool LeftButtonDown;
bool RightButtonDown;
bool SpacePressed;
bool EnterPressed;
int16_t KeyStep;
bool EscapePressed;
bool QuitKeyPressed;
bool ClockEnabled;
int16_t ClockMinute;
bool CloseRequested;
bool WindowHasCloseButton;
