/*
 * Starts and closes the Quor engine and checks the state that a start builds and a close takes
 * down, all read through static accessors. Two more tests send the size cache of QuorImage through
 * a file and back without starting the engine. The engine state and the cache are shared by the
 * whole process, so each test that calls Init ends with Close, and each cache test calls
 * cache.Init before it adds or loads entries. Files are opened by bare names, so the tests need a
 * writable working directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "big.h"
#include "fatal.h"
#include "quor.h"
#include "quor_surface.h"
#include "quor_translation.h"
#include "quorfont.h"
#include "quorfont_random.h"
#include "quorimage.h"
#include "quorobj_window.h"

TEST(Lifecycle, ConverterStartLeavesFourTraceLinesAndAnEmptyRoot) {
  ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 100));
  // The log is compared whole, so an extra line, or text kept from an earlier start, fails here.
  EXPECT_EQ(ReadWholeFile("quor.log"),
            " Quor::Init(0,0,0,0)\n Calling InitFontEngine()\n Allocating Root Render Objects()\n"
            " Sucessful Quor Initialization\n");
  QuorDrawSurface *root = Quor::GetRootSurface();
  EXPECT_EQ(Quor::GetCurrentSurface(), root);
  EXPECT_EQ(root->GetWidth(), 0);
  EXPECT_EQ(Quor::GetClipCount(), 1);
  EXPECT_EQ(Quor::GetDirtyCount(), 1);
  const QuorRect &dirty = Quor::GetDirtyArea(0);
  EXPECT_EQ(dirty.rx, 0);
  EXPECT_EQ(dirty.by, 0);
  EXPECT_STREQ(Quor::GetString(WORD_OK)->GetString(), "OK");
  EXPECT_STREQ(Quor::GetString(WORD_CANCEL)->GetString(), "Cancel");
  EXPECT_NE(Quor::GetRandomPool(), nullptr);
  // The last argument of Init comes back as the image limit.
  EXPECT_EQ(QuorImage::GetImageLimit(), 100);
  EXPECT_EQ(QuorImage::GetLoadedCount(), 0);
  EXPECT_FALSE(QuorImage::GetFastDraw());
  EXPECT_NE(GetFreeTypeVersion().GetLen(), 0u);
  EXPECT_EQ(GetNumFonts(), 0u);  // starting the engine loads no font
  EXPECT_EQ(Quor::GetDefaultTextSize(), 16);

  // The root of the object tree and the root window, both 0 x 0 at (0, 0).
  QuorBackgroundObj *background = Quor::GetBackground();
  QuorWindowObj *rootWindow = Quor::GetRootWindow();
  // ASSERT and not EXPECT, because the lines below dereference both pointers.
  ASSERT_NE(background, nullptr);
  ASSERT_NE(rootWindow, nullptr);
  ASSERT_EQ(background->GetNumChildren(), 1);
  EXPECT_EQ(background->GetChild(0), rootWindow);
  for (const QuorZone *zone : {static_cast<const QuorZone *>(background), &background->GetChildZone(),
                               static_cast<const QuorZone *>(rootWindow), &rootWindow->GetChildZone()}) {
    // The OR of four numbers is 0 only when each of them is 0, so one comparison covers the whole
    // zone.
    EXPECT_EQ(zone->GetZoneX() | zone->GetZoneY() | zone->GetZoneW() | zone->GetZoneH(), 0);
  }
  EXPECT_TRUE(rootWindow->IsSystemWindow());
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_EQ(Quor::GetCurrentObj(), nullptr);
  EXPECT_EQ(Quor::GetKeyCount(), 0);
  EXPECT_TRUE(Quor::IsIdle());
  EXPECT_EQ(Quor::GetDrawCount(), 0);
  EXPECT_EQ(Quor::GetMouseCursor(), 0);
  EXPECT_FALSE(Quor::GetCursorFlag());
  EXPECT_EQ(Quor::GetToolTip().GetFontSize(), 9);

  // Read before Close, to have a copy to compare with afterwards.
  std::string log = ReadWholeFile("quor.log");
  Quor::Close();
  EXPECT_EQ(Quor::GetBackground(), nullptr);
  EXPECT_EQ(Quor::GetRootWindow(), nullptr);
  EXPECT_EQ(Quor::GetRandomPool(), nullptr);
  EXPECT_EQ(DataHandle::GetNumArchives(), 0);
  EXPECT_EQ(ReadWholeFile("quor.log"), log);  // Close writes nothing to the log
}

TEST(Lifecycle, ScreenSizeMakesTheRootSurfaceAndTheClip) {
  // The two pairs of sizes differ so that the checks can tell them apart: the root surface, the
  // clip and the dirty area follow 1024 x 768, not 640 x 480.
  ASSERT_TRUE(Quor::Init(nullptr, 640, 480, 1024, 768, 5));
  EXPECT_EQ(Quor::GetScreenWidth(), 1024);
  EXPECT_EQ(Quor::GetRootSurface()->GetHeight(), 768);
  const QuorRect &clip = Quor::GetClip();
  EXPECT_EQ(clip.rx, 1024);
  EXPECT_EQ(clip.by, 768);
  EXPECT_EQ(Quor::GetDirtyArea(0).rx, 1024);
  // The 27 characters end inside "768", which is enough to see the four sizes logged in argument
  // order.
  EXPECT_EQ(ReadWholeFile("quor.log").substr(0, 27), " Quor::Init(640,480,1024,76");
  Quor::SetLanguage(2);
  EXPECT_STREQ(Quor::GetString(WORD_CANCEL)->GetString(), "Abbrechen");
  Quor::Close();
}

TEST(Lifecycle, CloseDeletesRegisteredArchives) {
  ASSERT_TRUE(Quor::Init(nullptr, 0, 0, 0, 0, 100));
  // An empty archive: the header and one directory block without entries.
  static const unsigned char empty[32] = {'B', 'I', 'G', 'F', 32, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0,
                                          20,  0,   0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0};
  BigFile *archive = new BigFile;  // owned by the registry once registered
  archive->SetMemory(empty, sizeof empty);
  DataHandle::RegisterArchive(archive);
  EXPECT_EQ(DataHandle::GetNumArchives(), 2);  // the skin's own archive and this one
  // Close deletes the archive, so the test must not delete it as well.
  Quor::Close();
  EXPECT_EQ(DataHandle::GetNumArchives(), 0);
}

TEST(SizeCacheFile, SavesAndLoadsInInsertionOrder) {
  Hash &cache = QuorImage::GetSizeCache();
  cache.Init(16, sizeof(QuorImageSize));
  QuorImageSize a = {10, 20, 1234}, b = {3, 4, 0};
  cache.Add("first.bmp", &a);
  cache.Add("Second.ico", &b);
  Quor::SaveSizeCache();  // no file named yet: nothing happens
  Quor::SetSizeCacheFile("sizes.bin");  // missing: the cache is unchanged
  EXPECT_EQ(cache.GetNum(), 2);
  Quor::SaveSizeCache();
  // The file holds the entry count, then name, time, width and height for each entry, as text with
  // a 0 byte after each field. The explicit length 40 is needed because a plain C string would end
  // at the first 0 byte. The literals are split because a digit right after \0 would be read as
  // part of an octal escape.
  EXPECT_EQ(ReadWholeFile("sizes.bin"),
            std::string("2\0first.bmp\0" "1234\0" "10\0" "20\0Second.ico\0" "0\0" "3\0" "4\0", 40));

  // Starts over, so that the entries found below come from the file and not from the Add calls
  // above.
  cache.Init(16, sizeof(QuorImageSize));
  Quor::SetSizeCacheFile("sizes.bin");
  ASSERT_EQ(cache.GetNum(), 2);
  // The lookup ignores case, while the stored name keeps its spelling, as the GetFirst check
  // shows.
  const QuorImageSize *loaded = static_cast<const QuorImageSize *>(cache.Find("FIRST.BMP"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, 10);
  EXPECT_EQ(loaded->height, 20);
  EXPECT_EQ(loaded->time, 1234);
  EXPECT_STREQ(cache.GetFirst()->GetName(), "first.bmp");
}

TEST(SizeCacheFile, ShortFileStopsAtTheEndOfItsData) {
  const char bytes[] = "5\0one\0" "7\0" "8\0" "9\0two\0" "1";  // promises 5, holds 1 and a cut entry
  FILE *f = fopen("short.bin", "wb");
  // Leaves out the terminator of the literal. With it, the last field "1" would look complete.
  fwrite(bytes, 1, sizeof bytes - 1, f);
  fclose(f);
  Hash &cache = QuorImage::GetSizeCache();
  cache.Init(16, sizeof(QuorImageSize));
  Quor::SetSizeCacheFile("short.bin");
  // The entry "two" is dropped as a whole, although its name and the start of its time are there.
  EXPECT_EQ(cache.GetNum(), 1);
  EXPECT_EQ(static_cast<const QuorImageSize *>(cache.Find("one"))->height, 9);
}
