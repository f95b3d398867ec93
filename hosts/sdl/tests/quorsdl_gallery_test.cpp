// The gallery program (examples/gallery) in a real window on the test's
// virtual X server, driven through its tour (data/gallery_tour.txt): a spin
// stepped, typing and copying between input boxes, a dragged window, a button
// pressed, the message box opened and answered, the input dialog answered. The tour's
// screenshots must match the reference pictures beside the tour pixel for
// pixel (tools/make_gallery_references.sh makes them), all but the busy icon,
// which spins with the clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gallery_run.h"
#include "png_reader.h"
#include "quorsdl_host.h"
#include "virtual_display.h"

namespace {

const std::string kData = QUOR_GALLERY_DATA;

// The busy icon of the pictures window, with a margin: the only part of the
// gallery that changes while nothing happens.
struct Area {
  int lx, ty, rx, by;
  bool Holds(int x, int y) const { return x >= lx && x < rx && y >= ty && y < by; }
};
constexpr Area kBusyIcon = {732, 436, 778, 482};

struct Shot {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * w + x] | 0xFF000000u; }
};

Shot Load(const std::string &path) {
  Shot shot;
  if (!ReadPng(path.c_str(), shot.pixels, shot.w, shot.h)) ADD_FAILURE() << "cannot read " << path;
  return shot;
}

// Every pixel outside the busy icon as in the reference; on a difference the
// shot and a picture of the differences (red) are kept beside the test.
void ExpectMatchesReference(const std::string &name) {
  SCOPED_TRACE(name);
  const Shot shot = Load(name);
  const Shot reference = Load(kData + "/" + name);
  ASSERT_EQ(shot.w, reference.w);
  ASSERT_EQ(shot.h, reference.h);
  std::vector<uint32_t> differences(shot.pixels.size());
  int differing = 0;
  for (int y = 0; y < shot.h; y++) {
    for (int x = 0; x < shot.w; x++) {
      const bool same = kBusyIcon.Holds(x, y) || shot.At(x, y) == reference.At(x, y);
      differences[size_t(y) * shot.w + x] = same ? (shot.At(x, y) >> 2 & 0x3F3F3F) | 0xFF000000u : 0xFFFF0000u;
      if (!same) differing++;
    }
  }
  if (differing == 0) return;
  std::string error;
  const std::string kept = ::testing::TempDir() + name;
  QuorSDLWritePng(kept.c_str(), shot.pixels.data(), shot.w, shot.h, error);
  QuorSDLWritePng((kept + ".diff.png").c_str(), differences.data(), shot.w, shot.h, error);
  ADD_FAILURE() << differing << " pixels differ from the reference; the shot is kept as " << kept
                << ", the differences as " << kept << ".diff.png";
}

TEST(SDLGalleryTest, TheTourHasItsEffectsAndLooksAsItsReferencePictures) {
  std::string reason;
  if (!StartVirtualDisplay(reason)) GTEST_SKIP() << reason;
  ASSERT_EQ(RunGalleryTour(kData + "/gallery_tour.txt", 120), 0);
  EXPECT_FALSE(std::ifstream("errors.txt").good()) << ReadTextFile("errors.txt");

  // What the label area said, in order: the spin input stepped twice, the
  // name typed, the button pressed, the message box's answer in the language
  // chosen, the name given.
  const std::string log = ReadTextFile("quor.log");
  const char *const said[] = {"gallery: The spin input shows 14.\n",
                              "gallery: You typed: Ada Lovelace & Charles Babbage\n",
                              "gallery: You pressed Press me.\n", "gallery: The message box answered Oui.\n",
                              "gallery: Hello, Grace!\n"};
  size_t from = 0;
  for (const char *line : said) {
    const size_t at = log.find(line, from);
    EXPECT_NE(at, std::string::npos) << "quor.log lacks, in order: " << line << log;
    if (at != std::string::npos) from = at;
  }

  // The text window was dragged by (40, 20): its inside, up to where the
  // buttons window (brought to the front later) covers it, shows at the new
  // place exactly as it did at the start.
  const Shot start = Load("gallery_start.png");
  const Shot toured = Load("gallery_toured.png");
  ASSERT_EQ(start.w, toured.w);
  int moved = 0;
  for (int y = 140; y < 290; y++) {
    for (int x = 24; x < 356; x++) moved += start.At(x, y) == toured.At(x + 40, y + 20);
  }
  EXPECT_EQ(moved, 150 * 332);

  for (const char *name : {"gallery_start.png", "gallery_toured.png", "gallery_asked.png", "gallery_answered.png",
                           "gallery_named.png"}) {
    ExpectMatchesReference(name);
  }
}

}  // namespace
