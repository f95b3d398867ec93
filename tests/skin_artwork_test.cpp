// The default skin's artwork in resources/skin/ (drawn by tools/make_skin.py),
// read through the framework's own picture loading: every file is there at its
// size, the busy spinner animates with its delays, shaped parts are see-through
// where they are not rectangular, and the strips the skin spreads over rows or
// columns (which ignores transparency) are opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "quorimage.h"

namespace {

struct ArtSize {
  const char *name;
  unsigned width, height;
};

// The 44 parts of the skin, by number, then the icons.
const ArtSize kArtwork[] = {
    {"_tl.gif", 6, 30},       {"_tc.gif", 1, 30},       {"_tr.gif", 6, 30},       {"_ls.gif", 4, 1},
    {"_rs.gif", 4, 1},        {"_bl.gif", 4, 4},        {"_bc.gif", 1, 4},        {"_br.gif", 4, 4},
    {"_mini.gif", 160, 31},   {"_wclose.gif", 21, 21},  {"_wfull.gif", 21, 21},   {"_wmin.gif", 21, 21},
    {"_wclose2.gif", 21, 21}, {"_wfull2.gif", 21, 21},  {"_wmin2.gif", 21, 21},   {"_tick.gif", 7, 7},
    {"_tabl.gif", 3, 18},     {"_tabc.gif", 1, 18},     {"_tabr.gif", 3, 18},     {"_tclose.gif", 14, 14},
    {"_tclose2.gif", 14, 14}, {"_scrvt.gif", 17, 17},   {"_scrvc.gif", 17, 1},    {"_scrvb.gif", 17, 17},
    {"_scrvbt.gif", 17, 3},   {"_scrvbc.gif", 17, 9},   {"_scrvbl.gif", 17, 1},   {"_scrvbb.gif", 17, 3},
    {"_scrhl.gif", 17, 17},   {"_scrhc.gif", 1, 17},    {"_scrhr.gif", 17, 17},   {"_scrhbl.gif", 3, 17},
    {"_scrhbc.gif", 9, 17},   {"_scrhbf.gif", 1, 17},   {"_scrhbr.gif", 3, 17},   {"_tabsl.gif", 3, 3},
    {"_tabsc.gif", 1, 3},     {"_tabsr.gif", 3, 3},     {"_tabler.gif", 6, 11},   {"_tablers.gif", 6, 11},
    {"_tabnew.gif", 9, 9},    {"_cdown.gif", 15, 12},   {"_radu.gif", 13, 13},    {"_rads.gif", 13, 13},
    {"_back.gif", 24, 24},    {"_forward.gif", 24, 24}, {"_busy.gif", 32, 32},    {"_drive.gif", 16, 11},
    {"_file.gif", 12, 16},    {"_folder.gif", 16, 14},  {"_newfolder.gif", 17, 16}, {"_upfolder.gif", 14, 16},
    {"_locked.gif", 22, 21},  {"_unlocked.gif", 22, 21}, {"_play.gif", 17, 17},   {"_pause.gif", 17, 17},
    {"_reload.gif", 25, 24},  {"_reload2.gif", 25, 24}, {"_tc2.gif", 30, 1},
};

const unsigned kBusyFrames = 12;
const int kBusyDelayMs = 80;  // tools/make_skin.py writes 8 hundredths per frame

std::string ArtPath(const std::string &name) { return std::string(QUOR_SKIN_DIR "/") + name; }

unsigned Alpha(const QuorImage &image, unsigned frame, unsigned x, unsigned y) {
  return image.GetFrame(frame)[(size_t(y) * image.GetImageWidth() + x) * 4 + 3];
}

// Loads one file of the folder with its pixels; fails the test when it cannot.
void LoadArt(QuorImage &image, const std::string &name) {
  image.SetFilename(ArtPath(name).c_str());
  ASSERT_TRUE(image.LoadPixels()) << name;
  ASSERT_EQ(image.GetFormat(), IMAGEFORMAT_GIF) << name;
}

}  // namespace

TEST(SkinArtwork, FolderHoldsExactlyTheListedFiles) {
  std::set<std::string> listed, present;
  for (const ArtSize &art : kArtwork) listed.insert(art.name);
  for (const auto &entry : std::filesystem::directory_iterator(QUOR_SKIN_DIR))
    if (entry.path().extension() == ".gif") present.insert(entry.path().filename().string());
  EXPECT_EQ(present, listed);
  EXPECT_EQ(listed.size(), 59u);
}

TEST(SkinArtwork, EveryFileHasItsSizeBeforeAndAfterDecoding) {
  for (const ArtSize &art : kArtwork) {
    SCOPED_TRACE(art.name);
    QuorImage image;
    image.SetFilename(ArtPath(art.name).c_str());
    EXPECT_EQ(image.GetImageWidth(), art.width);
    EXPECT_EQ(image.GetImageHeight(), art.height);
    ASSERT_TRUE(image.LoadPixels());
    EXPECT_EQ(image.GetImageWidth(), art.width);
    EXPECT_EQ(image.GetImageHeight(), art.height);
    EXPECT_EQ(image.GetNumFrames(), std::string(art.name) == "_busy.gif" ? kBusyFrames : 1u);
    // Transparency is all or nothing: a GIF pixel is either seen or not.
    for (unsigned f = 0; f < image.GetNumFrames(); f++)
      for (unsigned y = 0; y < art.height; y++)
        for (unsigned x = 0; x < art.width; x++) {
          unsigned alpha = Alpha(image, f, x, y);
          ASSERT_TRUE(alpha == 0 || alpha == 255) << "frame " << f << " at " << x << ", " << y;
        }
  }
}

TEST(SkinArtwork, BusySpinnerAnimatesWithItsDelays) {
  QuorImage busy;
  LoadArt(busy, "_busy.gif");
  ASSERT_EQ(busy.GetNumFrames(), kBusyFrames);
  const size_t bytes = size_t(busy.GetImageWidth()) * busy.GetImageHeight() * 4;
  for (unsigned f = 0; f < kBusyFrames; f++) {
    SCOPED_TRACE(f);
    EXPECT_EQ(busy.GetFrameDelay(f), kBusyDelayMs);
    // Every frame starts see-through, so the previous frame's dots do not
    // linger: the corners and the hole in the middle stay transparent.
    EXPECT_EQ(Alpha(busy, f, 0, 0), 0u);
    EXPECT_EQ(Alpha(busy, f, 31, 31), 0u);
    EXPECT_EQ(Alpha(busy, f, 16, 16), 0u);
    const unsigned char *next = busy.GetFrame((f + 1) % kBusyFrames);
    EXPECT_FALSE(std::equal(busy.GetFrame(f), busy.GetFrame(f) + bytes, next)) << "frames " << f << " and next";
  }
}

TEST(SkinArtwork, ShapedPartsAreTransparentOutsideTheirShape) {
  struct Probe {
    const char *name;
    unsigned x, y;
    bool seen;
  };
  const Probe probes[] = {
      // The window's rounded corners; the title strip and frame inside them.
      {"_tl.gif", 0, 0, false},     {"_tl.gif", 5, 0, true},      {"_tl.gif", 0, 29, true},
      {"_tr.gif", 5, 0, false},     {"_tr.gif", 0, 0, true},      {"_bl.gif", 0, 3, false},
      {"_bl.gif", 0, 0, true},      {"_br.gif", 3, 3, false},     {"_br.gif", 3, 0, true},
      {"_mini.gif", 0, 0, false},   {"_mini.gif", 159, 30, false}, {"_mini.gif", 80, 15, true},
      // Buttons are rounded plates on the title strip.
      {"_wclose.gif", 0, 0, false}, {"_wclose.gif", 10, 10, true}, {"_wfull2.gif", 20, 20, false},
      {"_wmin.gif", 10, 0, true},
      // Tabs and their highlight are rounded at the top.
      {"_tabl.gif", 0, 0, false},   {"_tabl.gif", 0, 17, true},   {"_tabr.gif", 2, 0, false},
      {"_tabsl.gif", 0, 0, false},  {"_tabsr.gif", 2, 2, true},
      // Marks, thumbs, radios and the drop-down arrow.
      {"_tick.gif", 0, 0, false},   {"_tick.gif", 6, 0, true},    {"_tclose2.gif", 0, 0, false},
      {"_scrvbt.gif", 0, 0, false}, {"_scrvbt.gif", 8, 2, true},  {"_scrhbr.gif", 2, 16, false},
      {"_radu.gif", 0, 0, false},   {"_radu.gif", 6, 6, true},    {"_rads.gif", 12, 12, false},
      {"_tabler.gif", 5, 0, false}, {"_tabler.gif", 0, 0, true},  {"_tablers.gif", 0, 5, true},
      {"_cdown.gif", 0, 0, false},  {"_cdown.gif", 7, 6, true},
      // Icons.
      {"_back.gif", 0, 0, false},   {"_back.gif", 12, 12, true},  {"_folder.gif", 15, 0, false},
      {"_locked.gif", 0, 0, false}, {"_play.gif", 8, 8, true},    {"_reload.gif", 12, 12, false},
  };
  for (const Probe &probe : probes) {
    QuorImage image;
    LoadArt(image, probe.name);
    EXPECT_EQ(Alpha(image, 0, probe.x, probe.y), probe.seen ? 255u : 0u)
        << probe.name << " at " << probe.x << ", " << probe.y;
  }
}

TEST(SkinArtwork, SpreadStripsAndArrowButtonsAreOpaque) {
  // The skin spreads these over rows or columns, which paints every band in
  // an opaque colour; a transparent pixel would show as its table colour.
  // The arrow buttons fill the whole width of a scroll bar.
  const char *opaque[] = {"_tc.gif",     "_ls.gif",     "_rs.gif",     "_bc.gif",    "_tabc.gif",
                          "_tabsc.gif",  "_scrvc.gif",  "_scrvbl.gif", "_scrhc.gif", "_scrhbf.gif",
                          "_scrvt.gif",  "_scrvb.gif",  "_scrhl.gif",  "_scrhr.gif", "_tc2.gif"};
  for (const char *name : opaque) {
    QuorImage image;
    LoadArt(image, name);
    for (unsigned y = 0; y < image.GetImageHeight(); y++)
      for (unsigned x = 0; x < image.GetImageWidth(); x++)
        ASSERT_EQ(Alpha(image, 0, x, y), 255u) << name << " at " << x << ", " << y;
  }
}

TEST(SkinArtwork, SideGradientIsTheTitleStripLaidDown) {
  QuorImage strip, side;
  LoadArt(strip, "_tc.gif");
  LoadArt(side, "_tc2.gif");
  ASSERT_EQ(side.GetImageWidth(), strip.GetImageHeight());
  EXPECT_TRUE(std::equal(strip.GetFrame(0), strip.GetFrame(0) + 30 * 4, side.GetFrame(0)));
}
