// Fuzz target for one picture reader, chosen when the target is built
// (QUOR_FUZZ_READER: READER_GIF, READER_BMP, READER_ICO, READER_PNG, READER_JPEG,
// or READER_RECOGNISED for recognition by the first bytes). The picture is
// decoded from memory and drawn onto a small surface.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"
#include "quorimage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The readers refuse pictures past the framework's pixel limit before they
  // allocate anything; here the limit is 2^16 pixels instead of 2^28, so that
  // a mutation announcing a large picture reaches the same refusals (and the
  // same decoding, at a smaller size) in a millisecond rather than the
  // seconds that filling gigabytes takes.
  QuorImage::SetMaxPixels(quor_fuzz::kFuzzMaxPixels);
  return quor_fuzz::RunGuarded<quor_fuzz::PictureInputFor<quor_fuzz::QUOR_FUZZ_READER>>(data, size);
}
