// Entry of the SDL host's tests. Each test runs in a fresh temporary working
// directory (the framework writes quor.log where it runs). Started with
// --clipboard-peer, the program is instead the other clipboard user of the
// clipboard tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "clipboard_peer.h"

namespace {

class FreshDirectoryPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo &) override {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here)) original = here;
    std::string pattern = (std::filesystem::temp_directory_path() / "quor-sdl-test-XXXXXX").string();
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
  const int peerStatus = RunClipboardPeer(argc, argv);
  if (peerStatus >= 0) return peerStatus;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest);
  return RUN_ALL_TESTS();
}
