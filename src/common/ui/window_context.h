#pragma once
// What every window's constructor takes: the services of the world, the value arrays that the
// windows share, and the way to open another window.

#include "common/services.h"
#include "common/ui/window_opener.h"
#include "common/window_data.h"

struct WindowContext {
    const Services& services;
    SharedWindowData& data;
    WindowOpener& opener;
};
