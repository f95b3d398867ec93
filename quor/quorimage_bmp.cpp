// The BMP and ICO decoders (not built yet: such pictures are refused).
#include "quorimage.h"

bool QuorImage::LoadBMP(bool) { return false; }
bool QuorImage::LoadICO(bool) { return false; }
