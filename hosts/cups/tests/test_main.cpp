// Entry of the printing tests. Each test runs in a fresh temporary working
// directory (the framework writes quor.log where it runs).
#include <gtest/gtest.h>

#include "fresh_directory.h"

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest("quor-cups-test"));
  return RUN_ALL_TESTS();
}
