// quorweb.h: the web host of the Quor framework, for an application compiled
// to WebAssembly with Emscripten: the host loop that runs it in a canvas of
// a page, the system object of that page, and the translation of the
// browser's keyboard events to the framework's key codes.
#pragma once

#include "quorweb_host.h"
#include "quorweb_keys.h"
#include "quorweb_system.h"
