#include "platform/host/sdl/sdl_host.h"
#include <SDL2/SDL.h>
