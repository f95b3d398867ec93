// gallery_run.h: running the gallery program built in the tree through an
// input script, as the gallery's tests do.
#pragma once

#include <string>

// Runs the gallery in the working directory through the tour (an input script
// for QUOR_SDL_SCRIPT); its exit status, or -1 when it did not end within the
// time given (it is killed then).
int RunGalleryTour(const std::string &tour, int seconds);

// The whole of a text file; "" when it cannot be read.
std::string ReadTextFile(const std::string &path);
