#include "platform/dos/dos.h"
#include "platform/host/sdl/sdl_host.h"
