// The resources compiled from saylet.rc and saylet.def at build time.
#pragma once

#include "platform/windows/resources.h"

extern const win::ModuleResources SayletResources;
