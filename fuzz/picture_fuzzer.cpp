// Fuzz target for one picture reader, chosen when the target is built
// (QUOR_FUZZ_READER: READER_GIF, READER_BMP, READER_ICO, READER_PNG, READER_JPEG,
// or READER_RECOGNISED for recognition by the first bytes). The picture is
// decoded from memory and drawn onto a small surface.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return quor_fuzz::RunGuarded<quor_fuzz::PictureInputFor<quor_fuzz::QUOR_FUZZ_READER>>(data, size);
}
