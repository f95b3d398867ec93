// Drawing pictures onto the current surface (not built yet: nothing is drawn).
#include "quorimage.h"

bool QuorImage::Draw(int, int, int) { return false; }
bool QuorImage::DrawAlpha(int, int, int, double) { return false; }
bool QuorImage::TileDraw(int, int, int, int, int) { return false; }
void QuorImage::DrawStretchBands(int, int, int, int, int, bool) {}
