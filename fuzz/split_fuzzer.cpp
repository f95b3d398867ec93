// Fuzz target for the word splitter: QuorStringSplit::Split with the text, the
// delimiter and the options taken from the input.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return quor_fuzz::RunGuarded<quor_fuzz::SplitInput>(data, size);
}
