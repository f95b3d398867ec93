// The archive compiled into the framework, read back from the library's own
// bytes: its entries in order, each stored checksum against its data, every
// picture decoded at its size, and the pictures identical to resources/skin/.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "big.h"
#include "quorimage.h"
#include "quorskin.h"
#include "test_files.h"

namespace {

struct Entry {
  const char *name;
  unsigned width, height;  // 0 x 0 for the fonts
};

// In archive order: the two fonts, the skin's parts by number, the icons.
const Entry kEntries[] = {
    {"font.ttf", 0, 0},         {"fontb.ttf", 0, 0},       {"_tl.gif", 6, 30},        {"_tc.gif", 1, 30},
    {"_tr.gif", 6, 30},         {"_ls.gif", 4, 1},         {"_rs.gif", 4, 1},         {"_bl.gif", 4, 4},
    {"_bc.gif", 1, 4},          {"_br.gif", 4, 4},         {"_mini.gif", 160, 31},    {"_wclose.gif", 21, 21},
    {"_wfull.gif", 21, 21},     {"_wmin.gif", 21, 21},     {"_wclose2.gif", 21, 21},  {"_wfull2.gif", 21, 21},
    {"_wmin2.gif", 21, 21},     {"_tick.gif", 7, 7},       {"_tabl.gif", 3, 18},      {"_tabc.gif", 1, 18},
    {"_tabr.gif", 3, 18},       {"_tclose.gif", 14, 14},   {"_tclose2.gif", 14, 14},  {"_scrvt.gif", 17, 17},
    {"_scrvc.gif", 17, 1},      {"_scrvb.gif", 17, 17},    {"_scrvbt.gif", 17, 3},    {"_scrvbc.gif", 17, 9},
    {"_scrvbl.gif", 17, 1},     {"_scrvbb.gif", 17, 3},    {"_scrhl.gif", 17, 17},    {"_scrhc.gif", 1, 17},
    {"_scrhr.gif", 17, 17},     {"_scrhbl.gif", 3, 17},    {"_scrhbc.gif", 9, 17},    {"_scrhbf.gif", 1, 17},
    {"_scrhbr.gif", 3, 17},     {"_tabsl.gif", 3, 3},      {"_tabsc.gif", 1, 3},      {"_tabsr.gif", 3, 3},
    {"_tabler.gif", 6, 11},     {"_tablers.gif", 6, 11},   {"_tabnew.gif", 9, 9},     {"_cdown.gif", 15, 12},
    {"_radu.gif", 13, 13},      {"_rads.gif", 13, 13},     {"_back.gif", 24, 24},     {"_forward.gif", 24, 24},
    {"_busy.gif", 32, 32},      {"_drive.gif", 16, 11},    {"_file.gif", 12, 16},     {"_folder.gif", 16, 14},
    {"_newfolder.gif", 17, 16}, {"_upfolder.gif", 14, 16}, {"_locked.gif", 22, 21},   {"_unlocked.gif", 22, 21},
    {"_play.gif", 17, 17},      {"_pause.gif", 17, 17},    {"_reload.gif", 25, 24},   {"_reload2.gif", 25, 24},
    {"_tc2.gif", 30, 1},
};
const int kNumEntries = int(sizeof kEntries / sizeof kEntries[0]);

// The compiled archive, loaded read-only over the library's bytes.
class CompiledArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    archive.SetMemory(QuorDefaultSkin::GetArchiveData(), QuorDefaultSkin::GetArchiveLength());
    archive.Load(false);
  }

  // The entry's bytes, through a view of the archive.
  std::string EntryBytes(const BigEntry &entry) {
    DataHandle view;
    archive.CopyArea(&view, entry.offset, entry.length, int(entry.time));
    return ReadHandle(view);
  }

  BigFile archive;
};

}  // namespace

TEST_F(CompiledArchive, HoldsTheFontsThenThePartsThenTheIcons) {
  ASSERT_FALSE(archive.IsBad());
  EXPECT_EQ(archive.GetEnd(), QuorDefaultSkin::GetArchiveLength());
  EXPECT_EQ(archive.GetWasted(), 0u);
  ASSERT_EQ(archive.GetNumEntries(), kNumEntries);
  HashEntry *entry = archive.GetFirstEntry();
  for (const Entry &expected : kEntries) {
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->GetName(), expected.name);
    entry = entry->GetNext();
  }
  EXPECT_EQ(archive.Locate("Thumbs.db"), nullptr);

  // Bitstream Vera Sans Mono: the oblique face first, right after the first
  // directory block; the bold one next. Both are TrueType files.
  const BigEntry *font = archive.Locate("FONT.TTF");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->offset, 4108u);
  EXPECT_EQ(font->length, 54508u);
  const BigEntry *bold = archive.Locate("fontb.ttf");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->length, 49052u);
  for (const BigEntry *face : {font, bold}) EXPECT_EQ(EntryBytes(*face).substr(0, 4), std::string("\0\1\0\0", 4));
}

TEST_F(CompiledArchive, EveryStoredChecksumMatchesItsData) {
  for (HashEntry *entry = archive.GetFirstEntry(); entry; entry = entry->GetNext()) {
    const BigEntry *record = static_cast<const BigEntry *>(entry->GetValue());
    std::string bytes = EntryBytes(*record);
    EXPECT_EQ(bytes.size(), record->length) << entry->GetName();
    EXPECT_EQ(DataHandle::UpdateChecksum(0, bytes.data(), unsigned(bytes.size())), record->checksum)
        << entry->GetName();
  }
}

TEST_F(CompiledArchive, PicturesDecodeAtTheirSizesAndMatchTheArtwork) {
  DataHandle::InitArchiveList();
  DataHandle::RegisterArchive(&archive);
  for (const Entry &expected : kEntries) {
    if (expected.width == 0) continue;
    SCOPED_TRACE(expected.name);
    QuorImage picture;
    picture.SetFilename(expected.name);
    ASSERT_EQ(picture.GetType(), DATASOURCE_MEMORY);  // found in the archive, not on disk
    ASSERT_TRUE(picture.LoadPixels());
    EXPECT_EQ(picture.GetFormat(), IMAGEFORMAT_GIF);
    EXPECT_EQ(picture.GetImageWidth(), expected.width);
    EXPECT_EQ(picture.GetImageHeight(), expected.height);
    EXPECT_EQ(picture.GetNumFrames(), strcmp(expected.name, "_busy.gif") == 0 ? 12u : 1u);
    // Packed from the committed artwork, byte for byte.
    EXPECT_TRUE(ReadHandle(picture) == ReadWholeFile(std::string(QUOR_SKIN_DIR "/") + expected.name));
  }
  DataHandle::UnregisterArchive(&archive);
}
