#include "platform/windows/windows.h"
#include "windows.h"
