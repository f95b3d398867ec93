// quorsdl.h: the SDL2 window host of the Quor framework: the host loop an
// application runs its window with, the system object of an SDL window, the
// translation of SDL's keyboard events to the framework's key codes and
// scripted input.
#pragma once

#include "quorsdl_host.h"
#include "quorsdl_keys.h"
#include "quorsdl_script.h"
#include "quorsdl_system.h"
