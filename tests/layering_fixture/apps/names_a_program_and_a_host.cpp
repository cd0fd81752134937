#include "platform/host/sdl/sdl_host.h"
#include "programs/deskquote/deskquote.h"
