// QuorThread: the function runs with its parameter on another thread; the
// running flag follows Start and Close; Close and the destructor never wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "quorthread.h"

namespace {

// Waits (up to a generous limit, so that a fault fails instead of hanging) for a flag.
bool WaitFor(const std::atomic<bool> &flag) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!flag) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct Job {
  int input = 0;
  std::atomic<int> output{0};
  std::atomic<std::thread::id> ranOn{};
  std::atomic<bool> done{false};
};

void Double(void *parameter) {
  Job *job = static_cast<Job *>(parameter);
  job->ranOn = std::this_thread::get_id();
  job->output = job->input * 2;
  job->done = true;  // last touch of the job
}

TEST(QuorThread, StartRunsTheFunctionWithItsParameter) {
  QuorThread thread;
  EXPECT_FALSE(thread.IsRunning());
  Job job;
  job.input = 21;
  thread.Start(Double, &job);
  EXPECT_TRUE(thread.IsRunning());
  ASSERT_TRUE(WaitFor(job.done));
  EXPECT_EQ(job.output, 42);
  EXPECT_NE(job.ranOn.load(), std::this_thread::get_id());
  // Running means started and not yet closed, not that the function is still busy.
  EXPECT_TRUE(thread.IsRunning());
  thread.Close();
  EXPECT_FALSE(thread.IsRunning());
  thread.Close();  // closing again is harmless
  EXPECT_FALSE(thread.IsRunning());
}

TEST(QuorThread, StartAgainAfterClose) {
  QuorThread thread;
  for (int input : {1, 2, 3}) {
    Job job;
    job.input = input;
    thread.Start(Double, &job);
    ASSERT_TRUE(WaitFor(job.done));
    EXPECT_EQ(job.output, 2 * input);
    thread.Close();
  }
}

struct SelfClosing {
  QuorThread thread;
  std::atomic<bool> done{false};
};

void CloseOwnThread(void *parameter) {
  SelfClosing *self = static_cast<SelfClosing *>(parameter);
  self->thread.Close();
  self->done = true;
}

TEST(QuorThread, FunctionMayCloseItsOwnThread) {
  SelfClosing self;
  self.thread.Start(CloseOwnThread, &self);
  ASSERT_TRUE(WaitFor(self.done));
  EXPECT_FALSE(self.thread.IsRunning());
}

struct Blocked {
  std::atomic<bool> go{false}, done{false};
};

void WaitForGo(void *parameter) {
  Blocked *blocked = static_cast<Blocked *>(parameter);
  while (!blocked->go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  blocked->done = true;
}

// The thread is still busy when Close and the destructor run: neither waits for it.
TEST(QuorThread, CloseAndDestructorDoNotWait) {
  Blocked closed, destroyed;
  QuorThread first;
  first.Start(WaitForGo, &closed);
  first.Close();
  {
    QuorThread second;
    second.Start(WaitForGo, &destroyed);
  }
  EXPECT_FALSE(closed.done);
  EXPECT_FALSE(destroyed.done);
  closed.go = true;
  destroyed.go = true;
  EXPECT_TRUE(WaitFor(closed.done));
  EXPECT_TRUE(WaitFor(destroyed.done));
}

}  // namespace
