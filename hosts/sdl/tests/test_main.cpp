// Entry of the SDL host's tests. Each test runs in a fresh temporary working
// directory (the framework writes quor.log where it runs). Started with
// --clipboard-peer, the program is instead the other clipboard user of the
// clipboard tests.
#include <gtest/gtest.h>

#include "clipboard_peer.h"
#include "fresh_directory.h"

int main(int argc, char **argv) {
  const int peerStatus = RunClipboardPeer(argc, argv);
  if (peerStatus >= 0) return peerStatus;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest("quor-sdl-test"));
  return RUN_ALL_TESTS();
}
