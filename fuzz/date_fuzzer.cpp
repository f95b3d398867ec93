// Fuzz target for the date parser: QuorDate::Parse of the input as a text.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return quor_fuzz::RunGuarded<quor_fuzz::DateInput>(data, size);
}
