#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fatal.h"
#include "quor.h"

TEST(Trace, AppendsExactlyTheFormattedTextAcrossCalls) {
  Quor::Trace(" Quor::Init(%d,%d,%d,%d)\n", 0, 0, 0, 0);
  Quor::Trace("no line break, %s", "then");
  Quor::Trace(" more\n");
  EXPECT_EQ(ReadWholeFile("quor.log"), " Quor::Init(0,0,0,0)\nno line break, then more\n");
}

TEST(Trace, UnwritableLogIsSilentlyDropped) {
  ASSERT_EQ(system("mkdir quor.log"), 0);  // a directory cannot be opened for appending
  Quor::Trace("lost\n");
  SUCCEED();
}

// An application moves the trace file, or turns tracing off, before
// Quor::Init; Init's own lines follow the choice, and so does every later
// line until the next choice.
TEST(Trace, TheApplicationChoosesTheFileOrNone) {
  ASSERT_EQ(system("mkdir logs"), 0);
  Quor::SetTraceFile("logs/run.txt");
  ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 100));
  Quor::Trace("mine\n");
  Quor::Close();
  const std::string moved = ReadWholeFile("logs/run.txt");
  EXPECT_EQ(moved.find(" Quor::Init(0,0,0,0)\n"), 0u);
  EXPECT_NE(moved.find("mine\n"), std::string::npos);
  EXPECT_EQ(access("quor.log", F_OK), -1);

  Quor::SetTraceFile(nullptr);
  ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 100));
  Quor::Trace("dropped\n");
  Quor::Close();
  EXPECT_EQ(ReadWholeFile("logs/run.txt"), moved);
  EXPECT_EQ(access("quor.log", F_OK), -1);

  Quor::SetTraceFile("quor.log");  // the default again
  Quor::Trace("back\n");
  EXPECT_EQ(ReadWholeFile("quor.log"), "back\n");
}

TEST(FatalError, PrintsRecordsAndExitsWithStatusOne) {
  EXPECT_FATAL(Quor::Assert(false, "Clip zone buffer overflow."), "Clip zone buffer overflow.");
  // A second fatal error appends below the first.
  EXPECT_FATAL(Quor::FatalError("second"), "second");
  EXPECT_EQ(ReadWholeFile("errors.txt"), "Clip zone buffer overflow.\nsecond\n");
}

TEST(FatalError, StillExitsWhenErrorsFileCannotBeWritten) {
  ASSERT_EQ(system("mkdir errors.txt"), 0);
  EXPECT_EXIT(Quor::FatalError("gone"), ::testing::ExitedWithCode(1), "");
}

TEST(FatalError, SignalErrorAddsAnEmptyLine) {
  EXPECT_FATAL(Quor::SignalError(11), "Signal error:11\n");
  EXPECT_EQ(ReadWholeFile("errors.txt"), "Signal error:11\n\n");
}

namespace {
void RecordAndFailAgain(void *userdata, const char *text) {
  // Runs in the dying process: leave a trace of the call, then fail once more.
  FILE *f = fopen("handler.txt", "a");
  fprintf(f, "%s|%s", static_cast<const char *>(userdata), text);
  fclose(f);
  Quor::FatalError("from handler");
}
}  // namespace

TEST(FatalError, HandlerRunsAtMostOnceWithTheFormattedText) {
  static char userdata[] = "data";
  EXPECT_EXIT(
      {
        Quor::SetFatalErrorHandler(userdata, RecordAndFailAgain);
        Quor::FatalError("boom");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadWholeFile("handler.txt"), "data|boom\n");
  EXPECT_EQ(ReadWholeFile("errors.txt"), "boom\nfrom handler\n");
}

TEST(AssertFormat, FormatsOnlyOnFailureAndCutsLongText) {
  Quor::AssertFormat(true, "never printed %d", 1);  // returns
  std::string longText(9000, 'x');
  EXPECT_FATAL(Quor::AssertFormat(false, "%s", longText.c_str()), std::string(8191, 'x'));
  EXPECT_FATAL(Quor::AssertFormat(false, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!", 3, 2),
               "Array::GetEntry(3) (numentries=2) Out of bounds on array!");
}
