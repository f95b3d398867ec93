// QuorCallThread: the child's output and error collected byte by byte, the
// program started from an argument vector and never through a shell, programs
// that cannot start, the callback, and Stop interrupting a running child.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fatal.h"
#include "quorthread.h"

namespace {

std::string Output(const QuorCallThread &call) {
  return std::string(call.GetOutput().GetString(), call.GetOutput().GetLen());
}

TEST(QuorCallThread, RunCollectsOneLineWithItsLineEnd) {
  QuorCallThread call;
  EXPECT_TRUE(call.Run("echo hello", CALLTHREAD_READ));
  EXPECT_EQ(Output(call), "hello\n");
  EXPECT_FALSE(call.IsReading());
}

// Shell syntax reaches the program as literal text; double quotes group words.
TEST(QuorCallThread, CommandLineIsNeverReadByAShell) {
  struct Case {
    const char *commandline;
    const char *output;
  } cases[] = {
      {"echo a;b $(id) |x", "a;b $(id) |x\n"},
      {"echo `id` && echo $HOME > out", "`id` && echo $HOME > out\n"},
      {"printf [%s] \"a  b\" c;d", "[a  b][c;d]"},
      {"printf [%s] a\"b c\"d \"\"", "[ab cd][]"},
  };
  for (const Case &c : cases) {
    QuorCallThread call;
    EXPECT_TRUE(call.Run(c.commandline, CALLTHREAD_READ)) << c.commandline;
    EXPECT_EQ(Output(call), c.output) << c.commandline;
  }
  EXPECT_FALSE(std::ifstream("out").good());
}

TEST(QuorCallThread, ErrorOutputGoesIntoTheSameString) {
  QuorCallThread call;
  EXPECT_TRUE(call.Run("sh -c \"echo out; echo err >&2; echo more\"", CALLTHREAD_READ));
  EXPECT_EQ(Output(call), "out\nerr\nmore\n");
}

TEST(QuorCallThread, ProgramThatCannotStartReturnsFalse) {
  std::ofstream("plain.txt") << "not a program\n";
  chmod("plain.txt", 0644);
  const char *commandlines[] = {nullptr, "", "   ", "quor-no-such-program", "./plain.txt", "/"};
  QuorCallThread call;
  ASSERT_TRUE(call.Run("echo kept", CALLTHREAD_READ));
  for (const char *commandline : commandlines) {
    EXPECT_FALSE(call.Run(commandline, CALLTHREAD_READ)) << (commandline ? commandline : "null");
    EXPECT_EQ(Output(call), "kept\n");
  }
}

// Nothing is written to the child, so a child that reads its input ends.
TEST(QuorCallThread, ChildInputEndsAtOnce) {
  QuorCallThread call;
  EXPECT_TRUE(call.Run("cat", CALLTHREAD_READ));
  EXPECT_EQ(Output(call), "");
}

struct LengthRecorder {
  QuorCallThread call;
  std::vector<unsigned> lengths;
};

void RecordLength(void *object) {
  LengthRecorder *recorder = static_cast<LengthRecorder *>(object);
  recorder->lengths.push_back(recorder->call.GetOutput().GetLen());
}

TEST(QuorCallThread, CallbackFollowsEveryByte) {
  LengthRecorder recorder;
  recorder.call.SetCallback(&recorder, RecordLength);
  EXPECT_TRUE(recorder.call.Run("echo abcd", CALLTHREAD_READ));
  EXPECT_EQ(Output(recorder.call), "abcd\n");
  EXPECT_EQ(recorder.lengths, (std::vector<unsigned>{1, 2, 3, 4, 5}));
}

TEST(QuorCallThread, SecondCallbackIsFatalUntilCleared) {
  LengthRecorder recorder;
  recorder.call.SetCallback(&recorder, RecordLength);
  EXPECT_FATAL(recorder.call.SetCallback(&recorder, RecordLength), "Callback already set!");
  recorder.call.SetCallback(nullptr, nullptr);
  recorder.call.SetCallback(&recorder, RecordLength);
}

TEST(QuorCallThread, WriteModeIsFatal) {
  QuorCallThread call;
  EXPECT_FATAL(call.Run("true", CALLTHREAD_WRITE), "Todo: CALLTHREAD_WRITE\n");
}

TEST(QuorCallThread, StopInterruptsARunningChild) {
  QuorCallThread call;
  // Before any run there is no child: Stop must signal nobody (least of all
  // this test's own process group).
  call.Stop();

  std::atomic<bool> result{false};
  auto start = std::chrono::steady_clock::now();
  std::thread runner([&] { result = call.Run("sleep 30", CALLTHREAD_READ); });
  while (!call.IsReading() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(call.IsReading());
  call.Stop();
  call.Stop();  // once is enough; a second Stop does nothing
  runner.join();
  EXPECT_TRUE(result);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(call.IsReading());
  call.Stop();  // after the run: nothing to stop
}

}  // namespace
