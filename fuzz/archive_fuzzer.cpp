// Fuzz target for the archive reader: BigFile::Load over a memory block, for
// reading and for editing, then every entry located and read through a view.
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "input_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return quor_fuzz::RunGuarded<quor_fuzz::ArchiveInput>(data, size);
}
