// The meter with torvane's application object: a window over SDL2 that shows a form and
// feeds it the mouse and the keyboard.
#pragma once

#include "torvane/host/app/application.h"
#include "torvane/meter.h"
