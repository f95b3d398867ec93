// The GIF decoder (not built yet: GIF pictures are refused).
#include "quorimage.h"

bool QuorImage::LoadGIF(bool) { return false; }
