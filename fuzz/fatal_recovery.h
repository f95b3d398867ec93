// fatal_recovery.h: lets a fuzz target survive Quor::FatalError. For texts (a
// date, words to split) a fatal error is how the framework answers some inputs
// (the date and string calls check their arguments with assertions, which
// some texts reach), so for a fuzzer it is a clean result, not a finding; it must not
// end the process, and what it leaves behind must not look like a leak. For a
// picture or an archive it is a finding: a data file must never end a program.
//
// The fatal-error handler jumps back into the target (longjmp). Everything the
// abandoned frames still owned (decoder state, library structures, the fatal
// message itself) was allocated while the input ran, so every block allocated
// from the start of the input is followed through the sanitizer's allocation
// hooks; after a fatal error the target tidies its own objects (closing their
// data handles, which also releases their mutexes) and the blocks still live
// are freed. Mallocs and frees then balance, so libFuzzer's leak check stays on
// for every ordinary input, where a leak is a finding.
//
// The support library also defines LLVMFuzzerInitialize for every target.
#pragma once

#include <cstddef>

namespace quor_fuzz {

// Runs one input. A new Input(data, size) is made; its Run() is called; when
// Run ends in a fatal error instead of returning, Input::Abandon() releases
// what the object holds open before it is deleted and the abandoned blocks
// are freed. True when Run returned.
bool RunOneInput(void (*run)(void *object), void (*abandon)(void *object), void *object);

// Starts and ends following the blocks allocated for one input; after a
// fatal error EndFollowing(true) frees those still live.
void StartFollowing();
void EndFollowing(bool freeAbandoned);

// The message of the last fatal error that was landed.
const char *LastFatalMessage();
// Reports a fatal error that outside input must never cause, as a finding.
[[noreturn]] void FatalIsAFinding();

// The result for libFuzzer: -1 keeps an input out of the corpus, for the
// pictures that take long to decode (see Input::CostlyToKeep). For inputs whose
// Input::kFatalIsAFinding is true (pictures and archives: a data file must
// never end a program) a fatal error is a finding.
template <typename Input>
int RunGuarded(const unsigned char *data, size_t size) {
  StartFollowing();
  Input *input = new Input(data, size);
  bool returned = RunOneInput([](void *object) { static_cast<Input *>(object)->Run(); },
                              [](void *object) { static_cast<Input *>(object)->Abandon(); }, input);
  if (!returned && Input::kFatalIsAFinding) FatalIsAFinding();
  int verdict = returned && input->CostlyToKeep() ? -1 : 0;
  delete input;
  EndFollowing(!returned);
  return verdict;
}

}  // namespace quor_fuzz
