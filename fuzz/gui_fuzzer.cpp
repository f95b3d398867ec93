// Fuzz target for the half of the framework that takes a person's input: the
// object tree and every control, driven through the input tick and the draw
// pass by a sequence of host actions read from the input (gui_input.h).
#include <cstddef>
#include <cstdint>

#include "fatal_recovery.h"
#include "gui_input.h"
#include "quor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Start-up and shut-down trace a few lines on every input: no file is opened for them.
  Quor::SetTraceFile(nullptr);
  return quor_fuzz::RunGuarded<quor_fuzz::GuiInput>(data, size);
}
