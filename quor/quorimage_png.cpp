// The PNG decoder (not built yet: PNG pictures are refused).
#include "quorimage.h"

bool QuorImage::LoadPNG(bool) { return false; }

bool QuorImage::ReadPNGStream(bool, uint64_t, uint64_t) {
  SetFailure("PNG pictures are not supported yet");
  return false;
}
