/*
 * Exercises BigFile, a reader and editor of BIGF archives, through DataHandle sources and views,
 * and checks results both through the object and in the raw bytes on disk. The helpers build
 * archives two ways: AddDiskFile goes through BigFile's own writer, while Crafted lays the bytes
 * out by hand so that single fields can be damaged. An archive gets its name or memory first, then
 * Load, with true for editing; entries are then looked up by Locate and read through CopyArea.
 * Several tests load a second BigFile from the same path, because only that shows what was really
 * written. Tests work with relative file names, so they read and write in the current directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "big.h"
#include "fatal.h"
#include "test_files.h"

namespace {

// Reads a little-endian number whatever the machine's byte order. The top byte is widened to
// uint32_t before its shift, since a value of 0x80 or more shifted by 24 would not fit a signed
// int. The caller must keep at + 4 within the string.
uint32_t U32At(const std::string &bytes, size_t at) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.data()) + at;
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// Overwrites four bytes in place, lowest first, and never grows the string, so the space must
// exist already.
void PutU32(std::string &bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) bytes[at + i] = char(v >> (8 * i));
}

// Writes the contents to a loose disk file of the same name and adds that file as the entry. The
// loose file stays behind, which matters where a test later reads the same name from disk. Passing
// true has the directory written at once; false would leave it for a later Flush.
bool AddDiskFile(BigFile &archive, const char *name, const std::string &contents) {
  WriteWholeFile(name, contents);
  DataHandle source;
  source.SetFilename(name);
  return archive.AddFile(name, &source, true);
}

std::string Entry(BigFile &archive, const char *name) {
  const BigEntry *entry = archive.Locate(name);
  if (!entry) return "<none>";
  DataHandle view;
  archive.CopyArea(&view, entry->offset, entry->length, int(entry->time));
  return ReadHandle(view);
}

// A hand-made archive in memory: one block at 12 of the given size holding the
// given entries, names packed from the block's end.
struct Crafted {
  std::string bytes;
  // Packs names downwards from the block's end while entries grow upwards from its header, without
  // checking that they meet. Name offsets count from the block, data offsets from the start of the
  // archive. For a 128-byte block with "a" holding "abc", the name sits at 126, the data at 140
  // and the archive ends at 143. Time and checksum stay zero.
  Crafted(uint32_t blocksize, const std::vector<std::pair<std::string, std::string>> &files) {
    bytes.assign(12 + blocksize, '\0');
    memcpy(&bytes[0], "BIGF", 4);
    uint32_t namestart = blocksize;
    // The block header takes 20 bytes: its own offset, its size, the next block's offset (0 ends
    // the chain), the entry count and the lowest name offset. The last is filled in after the
    // loop, once the names are placed.
    PutU32(bytes, 12, 12);
    PutU32(bytes, 16, blocksize);
    PutU32(bytes, 20, 0);
    PutU32(bytes, 24, uint32_t(files.size()));
    for (size_t i = 0; i < files.size(); i++) {
      namestart -= uint32_t(files[i].first.size() + 1);
      memcpy(&bytes[12 + namestart], files[i].first.c_str(), files[i].first.size() + 1);
      size_t entry = 12 + 20 + 20 * i;
      PutU32(bytes, entry, namestart);
      // The data offset is the current end of the string, so it must be stored before the contents
      // are appended.
      PutU32(bytes, entry + 4, uint32_t(bytes.size()));
      PutU32(bytes, entry + 8, uint32_t(files[i].second.size()));
      bytes += files[i].second;
    }
    PutU32(bytes, 28, namestart);
    PutU32(bytes, 4, uint32_t(bytes.size()));
  }
  // Position of entry i's 20-byte record: 12 for the archive header, 20 for the block header, then
  // the records before it. Entry 1 is at 52.
  size_t EntryAt(size_t i) const { return 12 + 20 + 20 * i; }
};

}  // namespace

TEST(BigFile, NewArchiveLayout) {
  BigFile archive;
  archive.SetFilename("new.big");
  // Loading for edit accepts a file that doesn't exist yet; the archive is reported missing, and
  // the first AddFile creates it.
  archive.Load(true);
  EXPECT_TRUE(archive.IsMissing());
  EXPECT_TRUE(AddDiskFile(archive, "one.txt", "first file"));
  std::string bytes = ReadWholeFile("new.big");
  // The 12-byte header and a 4096-byte first block put the first data at 4108, and the contents
  // add 10 bytes.
  ASSERT_EQ(bytes.size(), 4108u + 10);
  EXPECT_EQ(bytes.substr(0, 4), "BIGF");
  EXPECT_EQ(U32At(bytes, 4), 4118u);  // end
  EXPECT_EQ(U32At(bytes, 8), 0u);     // wasted
  EXPECT_EQ(U32At(bytes, 12), 12u);   // block offset
  EXPECT_EQ(U32At(bytes, 16), 4096u);
  EXPECT_EQ(U32At(bytes, 20), 0u);
  EXPECT_EQ(U32At(bytes, 24), 1u);
  uint32_t namestart = U32At(bytes, 28);
  // The name takes 8 bytes with its zero, so it starts at 4088 within the block.
  EXPECT_EQ(namestart, 4096u - 8);
  EXPECT_EQ(U32At(bytes, 32), namestart);  // the entry: name, data offset, length, time, checksum
  EXPECT_EQ(U32At(bytes, 36), 4108u);
  EXPECT_EQ(U32At(bytes, 40), 10u);
  DataHandle plain;
  plain.SetMemory("first file", 10);
  // The stored checksum must equal the one a plain memory handle computes over the same ten bytes,
  // so it depends on the contents and not on the kind of source.
  EXPECT_EQ(U32At(bytes, 48), plain.GetChecksum());
  EXPECT_STREQ(bytes.c_str() + 12 + namestart, "one.txt");
  EXPECT_EQ(bytes.substr(4108), "first file");
  EXPECT_EQ(Entry(archive, "ONE.TXT"), "first file");  // found at once, without a reload
}

// Follows the end and wasted counters through three replacements. Data starts at 4108 with "a" in
// 4108 to 4111 and "b" in 4112 to 4115. Growing "b" to six bytes moves the end to 4118, which is
// where the larger "a" then goes, leaving its old 4 bytes wasted.
TEST(BigFile, ReplaceLastInPlaceEarlierAtTheEndOrSmallerInPlace) {
  BigFile archive;
  archive.SetFilename("r.big");
  archive.Load(true);
  ASSERT_TRUE(AddDiskFile(archive, "a", "aaaa"));
  ASSERT_TRUE(AddDiskFile(archive, "b", "bbbb"));
  EXPECT_EQ(archive.GetEnd(), 4108u + 8);

  ASSERT_TRUE(AddDiskFile(archive, "b", "bbbbbb"));  // last: grows where it stands
  EXPECT_EQ(archive.GetEnd(), 4108u + 10);
  EXPECT_EQ(archive.GetWasted(), 0u);

  ASSERT_TRUE(AddDiskFile(archive, "a", "aaaaaaa"));  // earlier, larger: moves to the end
  EXPECT_EQ(archive.GetEnd(), 4108u + 17);
  EXPECT_EQ(archive.GetWasted(), 4u);
  EXPECT_EQ(archive.Locate("a")->offset, 4118u);

  ASSERT_TRUE(AddDiskFile(archive, "b", "b"));  // earlier, smaller: in place
  // Shrinking "b" from six bytes to one leaves 5 more bytes unused behind it, so wasted becomes 9
  // while the end stays where it was.
  EXPECT_EQ(archive.GetWasted(), 4u + 5);
  EXPECT_EQ(archive.GetEnd(), 4108u + 17);
  EXPECT_EQ(archive.GetNumEntries(), 2);

  BigFile reloaded;
  reloaded.SetFilename("r.big");
  reloaded.Load(false);
  EXPECT_EQ(Entry(reloaded, "a"), "aaaaaaa");
  EXPECT_EQ(Entry(reloaded, "b"), "b");
  EXPECT_EQ(reloaded.GetWasted(), 9u);
}

TEST(BigFile, DeleteBlanksTheEntry) {
  BigFile archive;
  archive.SetFilename("d.big");
  archive.Load(true);
  ASSERT_TRUE(AddDiskFile(archive, "keep", "k"));
  ASSERT_TRUE(AddDiskFile(archive, "drop", "d"));
  archive.DeleteFile("drop");
  // Deleting a name that was never added must leave the archive as it is and must not end the
  // program.
  archive.DeleteFile("never-there");
  EXPECT_EQ(archive.Locate("drop"), nullptr);
  EXPECT_EQ(archive.GetNumEntries(), 1);
  BigFile reloaded;
  reloaded.SetFilename("d.big");
  reloaded.Load(false);
  // The count after a reload shows that the deletion reached the disk and that blanked records are
  // not counted as entries.
  EXPECT_EQ(reloaded.GetNumEntries(), 1);
  EXPECT_EQ(Entry(reloaded, "keep"), "k");
  EXPECT_EQ(reloaded.Locate("drop"), nullptr);
}

// Adds one-byte files until the 4096-byte block is full. The end normally grows by one byte per
// file, so a bigger jump marks the moment a second block is appended.
TEST(BigFile, FullFirstBlockChainsA64KBlock) {
  BigFile archive;
  archive.SetFilename("c.big");
  archive.Load(true);
  // Each entry takes 20 bytes plus its name: 4076 bytes of room after the header.
  std::string name(80, 'n');
  int added = 0;
  for (;; added++) {
    std::string entry = name + std::to_string(added);
    uint32_t before = archive.GetEnd();  // 0 until the archive exists
    ASSERT_TRUE(AddDiskFile(archive, entry.c_str(), "x"));
    // Bounds the loop in case no block is ever chained.
    ASSERT_LT(added, 100);
    if (before != 0 && archive.GetEnd() - before > 1) {
      // This one chained: the block sits at the old end and the data after it.
      EXPECT_EQ(archive.GetEnd(), before + 65536 + 1);
      EXPECT_EQ(archive.Locate(entry.c_str())->offset, before + 65536);
      // The position is that of the entry's record in the archive; as the first in its block it
      // comes right after the 20-byte block header.
      EXPECT_EQ(archive.Locate(entry.c_str())->position, before + 20);
      break;
    }
  }
  // Entries fit while the header, the entries and the names stay within 4096 bytes.
  int fits = 0;
  // Computes the expected number independently. Names 0 to 9 cost 102 bytes each and two-digit
  // ones 103, so 39 entries bring the total to 4027 and a fortieth would need 4130. The entry with
  // index 39 is therefore the one that chains.
  for (uint32_t used = 20;; fits++) {
    used += 20 + uint32_t(name.size() + std::to_string(fits).size() + 1);
    if (used > 4096) break;
  }
  EXPECT_EQ(added, fits);
  std::string bytes = ReadWholeFile("c.big");
  // The first block's next field, at 12 + 8, must lead to the new block, which in turn stores its
  // own offset, its size and a count of one.
  uint32_t second = U32At(bytes, 20);
  EXPECT_GT(second, 4108u);
  EXPECT_EQ(U32At(bytes, second), second);
  EXPECT_EQ(U32At(bytes, second + 4), 65536u);
  EXPECT_EQ(U32At(bytes, second + 12), 1u);

  BigFile reloaded;
  reloaded.SetFilename("c.big");
  reloaded.Load(false);
  // The entry that chained is included, hence one more than its index.
  EXPECT_EQ(reloaded.GetNumEntries(), added + 1);
  for (int i = 0; i <= added; i++) EXPECT_EQ(Entry(reloaded, (name + std::to_string(i)).c_str()), "x");
}

TEST(BigFile, RegisteredArchiveAnswersSetFilenameBeforeTheDisk) {
  {
    // The scope ends the writing object before another one opens the same archive.
    BigFile archive;
    archive.SetFilename("reg.big");
    archive.Load(true);
    ASSERT_TRUE(AddDiskFile(archive, "_tl.gif", "from the archive"));
  }
  // Overwrites the loose file AddDiskFile left, so the archive and the disk now disagree. The
  // archive's text has 16 bytes and the disk's 13, which lets even a size show who answered.
  WriteWholeFile("_tl.gif", "from the disk");
  DataHandle::InitArchiveList();
  // Allocated with new because PurgeArchiveList deletes the archives it holds; an object on the
  // stack must not still be registered then.
  BigFile *archive = new BigFile;
  archive->SetFilename("reg.big");
  DataHandle::RegisterArchive(archive);  // loads it
  EXPECT_TRUE(archive->IsLoaded());
  EXPECT_EQ(DataHandle::GetNumArchives(), 1);

  DataHandle h;
  h.SetFilename("_TL.GIF");
  EXPECT_EQ(h.GetSize(), 16u);
  // The handle keeps the name as the caller spelled it, though the entry was stored in lower case.
  EXPECT_STREQ(h.GetName()->GetString(), "_TL.GIF");
  EXPECT_EQ(ReadHandle(h), "from the archive");
  EXPECT_EQ(Quor::FileSize("_tl.gif"), 16u);
  h.SetFilename("reg.big");  // not an entry: the disk file
  EXPECT_EQ(h.GetSize(), Quor::FileSize("reg.big"));

  // Unregistering takes the archive off the list without deleting it, so the same object can be
  // registered again below.
  DataHandle::UnregisterArchive(archive);
  EXPECT_EQ(DataHandle::GetNumArchives(), 0);
  h.SetFilename("_tl.gif");
  EXPECT_EQ(ReadHandle(h), "from the disk");
  DataHandle::RegisterArchive(archive);
  DataHandle::PurgeArchiveList();  // deletes it
  EXPECT_EQ(DataHandle::GetNumArchives(), 0);
  EXPECT_FATAL(DataHandle::UnregisterArchive(archive), "Entry not found!");
}

TEST(BigFile, ExtractAndFindDuplicate) {
  BigFile archive;
  archive.SetFilename("e.big");
  archive.Load(true);
  ASSERT_TRUE(AddDiskFile(archive, "inside.txt", "extract me"));
  EXPECT_TRUE(archive.Extract("INSIDE.TXT", "out.txt"));
  EXPECT_EQ(ReadWholeFile("out.txt"), "extract me");
  EXPECT_FALSE(archive.Extract("absent", "absent.txt"));
  // A failed extraction must not leave an empty output file behind.
  EXPECT_EQ(fopen("absent.txt", "rb"), nullptr);
  DataHandle same, other;
  same.SetMemory("extract me", 10);
  // Same length as the entry but with a different last byte, so a match on size alone would be
  // caught.
  other.SetMemory("extract mf", 10);
  EXPECT_TRUE(archive.FindDuplicate(&same));
  EXPECT_FALSE(archive.FindDuplicate(&other));
}

TEST(BigFile, EditingNeedsEditMode) {
  BigFile archive;
  archive.SetFilename("ro.big");
  archive.Load(false);
  DataHandle source;
  source.SetMemory("x", 1);
  // AddFile prints its progress line before it finds the archive isn't open for editing, so that
  // output is expected ahead of the fatal message.
  EXPECT_FATAL_AFTER(archive.AddFile("x", &source, true), "Adding file '\n",
                     "BigFile not opened for write, use Load(true)");
  EXPECT_FATAL(archive.DeleteFile("x"), "Error: file is not opened for edit, use Load(true)\n");
}

TEST(BigFile, AddFileFromAMissingSourceFailsCleanly) {
  BigFile archive;
  archive.SetFilename("m.big");
  archive.Load(true);
  ASSERT_TRUE(AddDiskFile(archive, "there", "1234"));
  DataHandle missing;
  missing.SetFilename("gone.txt");
  // The name already exists, so this goes down the replacement path. The source can't be read, and
  // the old contents must survive.
  EXPECT_FALSE(archive.AddFile("there", &missing, true));  // a replacement reports it
  EXPECT_EQ(Entry(archive, "there"), "1234");
}

TEST(BigFile, ReloadingTheSameObjectSeesWhatItAdded) {
  // The archive did not exist when its name was set, and later grows a chained
  // block: the object's reloads still take it whole.
  BigFile archive;
  archive.SetFilename("grown.big");
  archive.Load(true);
  ASSERT_TRUE(AddDiskFile(archive, "first", "1"));
  archive.Load(false);
  EXPECT_EQ(Entry(archive, "first"), "1");
  archive.Load(true);
  std::string name(200, 'n');
  // Each record and name takes 222 or 223 bytes and "first" took 26, so 18 of these fit in the
  // first block and the one with index 18 chains the next. The last name looked up below therefore
  // lies in the second block.
  for (int i = 0; i < 25; i++) ASSERT_TRUE(AddDiskFile(archive, (name + std::to_string(i)).c_str(), "x"));
  archive.Load(false);
  EXPECT_EQ(archive.GetNumEntries(), 26);
  EXPECT_EQ(Entry(archive, (name + "24").c_str()), "x");
}

TEST(BigFile, WritesThatFailAreReportedAndKeptForTheNextFlush) {
  BigFile archive;
  archive.SetFilename("w.big");
  archive.Load(true);
  ASSERT_TRUE(AddDiskFile(archive, "a", "alpha"));
  DataHandle source;
  source.SetMemory("beta", 4);
  ASSERT_TRUE(archive.AddFile("b", &source, false));  // the directory is not written yet
  // A directory standing in the archive's place: no write reaches it.
  ASSERT_EQ(rename("w.big", "w.saved"), 0);
  // Opening a directory for writing fails for every user, root included, so the failure doesn't
  // depend on permissions.
  ASSERT_EQ(mkdir("w.big", 0755), 0);
  EXPECT_FALSE(archive.Flush());
  // The call reports that it couldn't write, but the deletion stays pending in memory along with
  // the unwritten entry "b". The one Flush after the archive is back writes both.
  EXPECT_FALSE(archive.DeleteFile("a"));
  ASSERT_EQ(rmdir("w.big"), 0);
  ASSERT_EQ(rename("w.saved", "w.big"), 0);
  EXPECT_TRUE(archive.Flush());

  BigFile reloaded;
  reloaded.SetFilename("w.big");
  reloaded.Load(false);
  EXPECT_EQ(Entry(reloaded, "a"), "<none>");
  EXPECT_EQ(Entry(reloaded, "b"), "beta");
}

TEST(BigFile, AddingToAFileThatIsNotAnArchiveFails) {
  WriteWholeFile("not.big", "this is plain text, not an archive");
  BigFile archive;
  archive.SetFilename("not.big");
  archive.Load(true);
  ASSERT_TRUE(archive.IsBad());
  DataHandle source;
  source.SetMemory("x", 1);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(archive.AddFile("x", &source, true));
  // The refusal is printed and returned as false, not raised as a fatal error, which is why stdout
  // is captured here.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Adding file '\nError: 'not.big' is not an archive\n");
  EXPECT_EQ(ReadWholeFile("not.big"), "this is plain text, not an archive");
}

TEST(BigFile, MemoryArchiveReadsAndBadOrMissingSourcesStayEmpty) {
  Crafted crafted(256, {{"Hello.txt", "hi"}, {"second", "22"}});
  BigFile archive;
  archive.SetMemory(crafted.bytes.data(), unsigned(crafted.bytes.size()));
  archive.Load(false);
  EXPECT_FALSE(archive.IsBad());
  EXPECT_EQ(archive.GetNumEntries(), 2);
  EXPECT_EQ(Entry(archive, "hello.TXT"), "hi");
  // Lookups ignore case, but the stored spelling is kept.
  EXPECT_STREQ(archive.GetFirstEntry()->GetName(), "Hello.txt");
  EXPECT_EQ(archive.Locate("hello.txt")->block, -1);

  std::string notBig = crafted.bytes;
  notBig[0] = 'X';
  BigFile bad;
  bad.SetMemory(notBig.data(), unsigned(notBig.size()));
  bad.Load(false);
  EXPECT_TRUE(bad.IsBad());
  EXPECT_EQ(bad.GetNumEntries(), 0);

  BigFile missing;
  missing.SetFilename("nowhere.big");
  missing.Load(false);
  EXPECT_TRUE(missing.IsMissing());
  EXPECT_EQ(missing.GetNumEntries(), 0);
}

TEST(BigFile, ViewsOfAMemoryArchiveStayInsideIt) {
  Crafted crafted(128, {{"a", "abc"}});
  BigFile archive;
  archive.SetMemory(crafted.bytes.data(), unsigned(crafted.bytes.size()));
  archive.Load(false);
  DataHandle view;
  // Starts 2 bytes before the end of a 143-byte archive, so the requested 100 are clipped to 2.
  archive.CopyArea(&view, uint32_t(crafted.bytes.size()) - 2, 100, 0);
  EXPECT_EQ(view.GetSize(), 2u);
  // In 32 bits, 0xFFFFFFF0 + 100 wraps to 84, which looks like it lies inside the archive. The
  // clipping must not be fooled by that sum.
  archive.CopyArea(&view, 0xFFFFFFF0u, 100, 0);
  EXPECT_EQ(view.GetSize(), 0u);
}

TEST(BigFile, DamagedDirectoriesAreRefusedWithTheirReason) {
  // Each case damages a fresh 149-byte archive with a 128-byte block: "other" has its name at 122
  // and data at 140, "abcdefg" its name at 114 and data at 145. Some values are chosen to wrap in
  // 32 bits: a count of 0xFFFFFFFF makes 20 + 20 * count come to 0, and a length of 0xFFFFFFFF
  // ends the first entry's data at 139.
  struct Case {
    const char *what;
    void (*damage)(Crafted &);
    const char *message;
  } cases[] = {
      {"chain loops back", [](Crafted &c) { PutU32(c.bytes, 20, 12); }, "Archive directory chain loops!"},
      {"block below 20 bytes", [](Crafted &c) { PutU32(c.bytes, 16, 19); },
       "Archive directory block is out of range!"},
      {"block past the end", [](Crafted &c) { PutU32(c.bytes, 16, 1u << 20); },
       "Archive directory block is out of range!"},
      {"next block past the end", [](Crafted &c) { PutU32(c.bytes, 20, uint32_t(c.bytes.size()) - 4); },
       "Archive directory block is out of range!"},
      {"count does not fit", [](Crafted &c) { PutU32(c.bytes, 24, 7); },
       "Archive entry count does not fit its block!"},
      {"huge count", [](Crafted &c) { PutU32(c.bytes, 24, 0xFFFFFFFF); },
       "Archive entry count does not fit its block!"},
      {"name offset in the header", [](Crafted &c) { PutU32(c.bytes, c.EntryAt(0), 8); }, "Name offset error!"},
      {"name offset past the block", [](Crafted &c) { PutU32(c.bytes, c.EntryAt(0), 128); }, "Name offset error!"},
      {"name without its zero",
       [](Crafted &c) {
         // Fills the block's last 8 bytes, which removes the zero of both names. A search not
         // bounded by the block would run on into the data.
         for (size_t i = 12 + 120; i < 12 + 128; i++) c.bytes[i] = 'z';
       },
       "Archive entry name is not terminated!"},
      {"data offset past end", [](Crafted &c) { PutU32(c.bytes, c.EntryAt(0) + 4, 1u << 30); },
       "Data offset is past end of file!"},
      {"data reaching past end", [](Crafted &c) { PutU32(c.bytes, c.EntryAt(0) + 8, 0xFFFFFFFF); },
       "Internal Error!"},
      {"header cut short", [](Crafted &c) { c.bytes.resize(8); }, "Archive header is cut short!"},
      {"no room for the block", [](Crafted &c) { c.bytes.resize(20); }, "Archive directory block is out of range!"},
      // The header's end still promises the whole archive.
      {"the last entry's data cut short", [](Crafted &c) { c.bytes.resize(c.bytes.size() - 1); },
       "Archive entry runs past the end of its source!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Crafted crafted(128, {{"other", "12345"}, {"abcdefg", "data"}});
    c.damage(crafted);
    BigFile archive;
    archive.SetMemory(crafted.bytes.data(), unsigned(crafted.bytes.size()));
    archive.Load(false);
    EXPECT_TRUE(archive.IsBad());
    EXPECT_STREQ(archive.GetFailure(), c.message);
    // A refused archive keeps nothing, not even entries that precede the damaged one, such as
    // "other" when only the last entry's data is cut.
    EXPECT_EQ(archive.GetNumEntries(), 0);
    EXPECT_EQ(archive.Locate("other"), nullptr);
  }

  // A cut-short disk archive is refused for editing too; nothing is added to it.
  Crafted crafted(128, {{"a", "abc"}});
  WriteWholeFile("cut.big", crafted.bytes.substr(0, crafted.bytes.size() - 2));
  BigFile archive;
  archive.SetFilename("cut.big");
  archive.Load(true);
  EXPECT_TRUE(archive.IsBad());
  EXPECT_STREQ(archive.GetFailure(), "Archive entry runs past the end of its source!");
  DataHandle source;
  source.SetMemory("x", 1);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(archive.AddFile("x", &source, true));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadWholeFile("cut.big"), crafted.bytes.substr(0, crafted.bytes.size() - 2));

  // A sound archive loaded into the same object again has no failure.
  WriteWholeFile("cut.big", crafted.bytes);
  archive.Load(false);
  EXPECT_FALSE(archive.IsBad());
  EXPECT_EQ(archive.GetFailure(), nullptr);
  EXPECT_EQ(Entry(archive, "a"), "abc");
}

TEST(BigFile, ExtractOfAnArchiveThatShrankFails) {
  Crafted crafted(128, {{"a", std::string(5000, 'q')}});
  WriteWholeFile("shrinks.big", crafted.bytes);
  BigFile archive;
  archive.SetFilename("shrinks.big");
  archive.Load(false);
  ASSERT_FALSE(archive.IsBad());
  // Cut after loading, so the checks made by Load have already passed and the loss can only show
  // when the data is read. Of the 5140 bytes 4140 remain, which leaves 4000 of the entry's 5000.
  ASSERT_EQ(truncate("shrinks.big", off_t(crafted.bytes.size() - 1000)), 0);
  EXPECT_FALSE(archive.Extract("a", "out.txt"));
  // Reading the entry through a view says so too.
  const BigEntry *entry = archive.Locate("a");
  DataHandle view;
  archive.CopyArea(&view, entry->offset, entry->length, 0);
  ASSERT_TRUE(view.Open());
  std::vector<char> bytes(5000);
  // The returned count is the full length even though data is missing, so a caller must ask
  // GetMissingBytes to notice the loss.
  EXPECT_EQ(view.Read(bytes.data(), 5000), 5000u);  // the missing bytes as zeros, as ever
  view.Close();
  EXPECT_EQ(view.GetMissingBytes(), 1000u);
  EXPECT_EQ(bytes[4000], 0);
}
