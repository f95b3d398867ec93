// The framework-wide access lock that the draw pass and the input tick take,
// and that other threads take before they touch the framework's objects.
#include <time.h>

#include "quor.h"
#include "quormutex.h"
#include "quorpc.h"

namespace {

// Made on first use and never destroyed: a thread may still hold it while the
// process exits, and the mutex's destructor would then wait for ever.
QuorMutex &AccessLock() {
  static QuorMutex *lock = new QuorMutex;
  return *lock;
}

}  // namespace

void Quor::GetAccess() { AccessLock().Lock(); }

bool Quor::TryAccess() {
  if (AccessLock().TryLock()) return true;
  // The caller polls: a short pause keeps it from spinning on the lock.
  if (QuorSystem *system = GetSystem()) {
    system->Sleep(1);
  } else {
    timespec pause = {0, 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

void Quor::ReleaseAccess() { AccessLock().Unlock(); }
