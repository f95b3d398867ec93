// The PNG decoder (not built yet: PNG pictures are refused).
#include "quorimage.h"

bool QuorImage::LoadPNG(bool) { return false; }
