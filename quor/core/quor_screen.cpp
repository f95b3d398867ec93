// The screen the framework was started for, and the root surface the draw pass
// paints: as large as that screen, made current by Quor::Init.
#include "quor_screen.h"

#include "quor_surface.h"

namespace {

int screenWidth = 0;
int screenHeight = 0;

}  // namespace

void QuorSetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

int Quor::GetScreenWidth() { return screenWidth; }

int Quor::GetScreenHeight() { return screenHeight; }

QuorDrawSurface *Quor::GetRootSurface() {
  static QuorDrawSurface *surface = new QuorDrawSurface;  // lives to the end of the program
  return surface;
}
