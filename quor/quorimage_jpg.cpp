// The JPEG decoder and writer (not built yet: JPEG pictures are refused).
#include "quorimage.h"

bool QuorImage::LoadJPG(bool) { return false; }
bool QuorImage::SaveJPG(const char *, int) { return false; }
