// Fuzz target for base64 decoding: Quor::Base64Decode of the input as a text,
// then the bytes encoded and decoded again, which must give them back.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return quor_fuzz::RunGuarded<quor_fuzz::Base64Input>(data, size);
}
