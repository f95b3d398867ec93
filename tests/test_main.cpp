// Test entry: each test runs in a fresh temporary working directory, because the
// framework writes quor.log and errors.txt where it runs.
#include <gtest/gtest.h>

#include "fresh_directory.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork without re-running the program, so the child shares the
  // test's working directory and the parent can read what it wrote there.
  GTEST_FLAG_SET(death_test_style, "fast");
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest("quor-test"));
  return RUN_ALL_TESTS();
}
