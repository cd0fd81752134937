#include <SDL2/SDL.h>
#include "platform/host/sdl/sdl_host.h"
