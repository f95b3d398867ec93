// Fuzz target for the font engine: a font file loaded from the input's bytes,
// then a short text measured, split and drawn with it at a few sizes.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return quor_fuzz::RunGuarded<quor_fuzz::FontInput>(data, size);
}
