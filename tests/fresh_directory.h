// fresh_directory.h: a test listener that runs each test in a fresh temporary
// working directory and removes it afterwards, because the framework writes
// quor.log and errors.txt where it runs. Shared by every test program.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

class FreshDirectoryPerTest : public ::testing::EmptyTestEventListener {
 public:
  // prefix names the directories, e.g. "quor-test".
  explicit FreshDirectoryPerTest(std::string prefix) : prefix(std::move(prefix)) {}

  void OnTestStart(const ::testing::TestInfo &) override {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here)) original = here;
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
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
  std::string prefix;
  std::string original;
  std::string directory;
};
