// The framework-wide access lock: TryAccess fails while another thread holds
// it and then pauses through the system layer's Sleep(1); it succeeds once the
// lock is released.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "fatal.h"
#include "quorpc.h"

namespace {

class SleepCountingSystem : public QuorSystemPC {
 public:
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<int> sleeps;
};

// Holds the access lock on its own thread until told to let go.
class OtherHolder {
 public:
  OtherHolder()
      : thread([this] {
          Quor::GetAccess();
          holding = true;
          while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          Quor::ReleaseAccess();
          holding = false;
        }) {
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~OtherHolder() { Release(); }
  void Release() {
    letGo = true;
    if (thread.joinable()) thread.join();
  }

 private:
  std::atomic<bool> holding{false}, letGo{false};
  std::thread thread;
};

TEST(QuorAccess, TryAccessFailsWhileAnotherThreadHoldsTheLock) {
  SleepCountingSystem system;
  Quor::SetSystem(&system);
  OtherHolder other;
  EXPECT_FALSE(Quor::TryAccess());
  EXPECT_EQ(system.sleeps, std::vector<int>{1});
  other.Release();
  EXPECT_TRUE(Quor::TryAccess());
  EXPECT_EQ(system.sleeps, std::vector<int>{1});
  Quor::ReleaseAccess();
  Quor::SetSystem(nullptr);
}

TEST(QuorAccess, TryAccessWithoutASystemObjectStillFails) {
  OtherHolder other;
  EXPECT_FALSE(Quor::TryAccess());
  other.Release();
  EXPECT_TRUE(Quor::TryAccess());
  Quor::ReleaseAccess();
}

// The lock is not recursive: its own holder cannot take it a second time.
TEST(QuorAccess, TryAccessFailsForTheHolder) {
  SleepCountingSystem system;
  Quor::SetSystem(&system);
  Quor::GetAccess();
  EXPECT_FALSE(Quor::TryAccess());
  EXPECT_EQ(system.sleeps, std::vector<int>{1});
  Quor::ReleaseAccess();
  Quor::SetSystem(nullptr);
}

TEST(QuorAccess, ReleaseWithoutAccessIsFatal) {
  EXPECT_FATAL(Quor::ReleaseAccess(), "Mutex error, already unlocked?");
}

}  // namespace
