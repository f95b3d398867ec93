// quorsdl.h: the SDL2 window host of the Quor framework: the system object of
// an SDL window and the translation of SDL's keyboard events to the
// framework's key codes.
#pragma once

#include "quorsdl_keys.h"
#include "quorsdl_system.h"
