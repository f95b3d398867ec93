// Test entry: each test runs in a fresh temporary working directory, because the
// framework writes quor.log and errors.txt where it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FreshDirectoryPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo &) override {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here)) original = here;
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-test-XXXXXX").string();
    if (mkdtemp(&pattern[0]) && chdir(pattern.c_str()) == 0) directory = pattern;
  }
  void OnTestEnd(const ::testing::TestInfo &) override {
    if (!original.empty() && chdir(original.c_str()) != 0) return;
    if (!directory.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(directory, ignored);
    }
    directory.clear();
  }

 private:
  std::string original;
  std::string directory;
};

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork without re-running the program, so the child shares the
  // test's working directory and the parent can read what it wrote there.
  GTEST_FLAG_SET(death_test_style, "fast");
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest);
  return RUN_ALL_TESTS();
}
