// The font engine: loading into the table, display names, the metric caches,
// quick widths against FreeType's own advances, the full table, font
// registration with the system layer, and the catalogue ScanFonts fills.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fatal.h"
#include "font_files.h"
#include "quor.h"
#include "quorfont.h"
#include "quorpc.h"
#include "test_files.h"

namespace {

// The engine running with no font loaded.
class FontEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_VERA_FONTS();
    ASSERT_TRUE(InitFontEngine());
  }
  // GoogleTest calls this even when SetUp or the test body failed, so closing must also cope with
  // an engine that never started.
  void TearDown() override { CloseFontEngine(); }
};

TEST_F(FontEngine, StartsEmptyAndALoadFailureLeavesTheRecordForTheNext) {
  EXPECT_EQ(GetNumFonts(), 0u);
  // Both files have to exist, because a name that cannot be read is fatal instead of giving -1. A
  // file of zero bytes still counts as found.
  WriteWholeFile("nofont.ttf", std::string("This is a text file, not a font.\n"));
  WriteWholeFile("empty.ttf", std::string());
  EXPECT_EQ(LoadFont("nofont.ttf"), -1);
  EXPECT_EQ(LoadFont("empty.ttf"), -1);
  EXPECT_EQ(GetNumFonts(), 0u);
  // Index 0 in spite of the two refusals before it: a refused file uses up no record.
  EXPECT_EQ(LoadFont(VeraFont("VeraMoBd.ttf").c_str()), 0);
  EXPECT_EQ(GetNumFonts(), 1u);
  EXPECT_EQ(LoadFontData("junk", 4), -1);
  EXPECT_EQ(GetNumFonts(), 1u);
}

TEST_F(FontEngine, ANameThatReadsNothingIsFatal) {
  EXPECT_FATAL(LoadFont("missing.ttf"), "Couldn't find font!");
  EXPECT_FATAL(LoadFont(nullptr), "Couldn't find font!");
}

TEST_F(FontEngine, DisplayNamesLeaveOutOnlyTheRegularStyle) {
  std::vector<unsigned char> vera = ReadFileBytes(VeraFont("VeraMoBd.ttf"));
  // The name is the family, a space and the style. Only an exact "Regular" drops the style and the
  // space with it; an empty style keeps the space, giving "Quor Test ".
  struct Case {
    const char *family, *style, *name;
  } cases[] = {
      {"Quor Test", "Regular", "Quor Test"},
      {"Quor Test", "Bold", "Quor Test Bold"},
      {"Quor Test", "regular", "Quor Test regular"},  // the comparison is exact
      {"Quor Test", "", "Quor Test "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.style);
    // This buffer is gone after each pass while its record stays loaded. That works because the
    // engine keeps a copy of the bytes it is given.
    std::vector<unsigned char> font = RenamedFont(vera, c.family, c.style);
    int index = LoadFontData(font.data(), unsigned(font.size()));
    ASSERT_GE(index, 0);
    QuorString name;
    GetFontName(index, name);
    EXPECT_STREQ(name.GetString(), c.name);
  }
  int oblique = LoadFont(VeraFont("VeraMoIt.ttf").c_str());
  int bold = LoadFont(VeraFont("VeraMoBd.ttf").c_str());
  EXPECT_STREQ(GetFace(oblique)->GetName().GetString(), "Bitstream Vera Sans Mono Oblique");
  EXPECT_STREQ(GetFace(bold)->GetName().GetString(), "Bitstream Vera Sans Mono Bold");
}

TEST_F(FontEngine, TheSameFileTwiceGivesTwoRecords) {
  std::string path = VeraFont("VeraMoIt.ttf");
  EXPECT_EQ(LoadFont(path.c_str()), 0);
  EXPECT_EQ(LoadFont(path.c_str()), 1);
  EXPECT_EQ(GetNumFonts(), 2u);
  EXPECT_NE(GetFace(0), GetFace(1));
  EXPECT_NE(GetFace(0)->GetFTFace(), GetFace(1)->GetFTFace());
  // Without this, two empty names would satisfy the comparison below.
  EXPECT_TRUE(GetFace(0)->GetName().GetLen() > 0);
  EXPECT_STREQ(GetFace(0)->GetName().GetString(), GetFace(1)->GetName().GetString());
}

TEST_F(FontEngine, MetricsMatchFreeTypeAndAreBoundedTo512) {
  std::string path = VeraFont("VeraMoIt.ttf");
  QuorFace *face = GetFace(LoadFont(path.c_str()));
  ReferenceFace reference(path);
  ASSERT_TRUE(reference.IsOpen());
  // 23 and 24 lie on either side of the limit for cached glyphs and quick widths, and 512 is the
  // largest size accepted.
  for (int size : {1, 9, 16, 23, 24, 40, 512}) {
    SCOPED_TRACE(size);
    reference.SetSize(size);
    EXPECT_EQ(face->GetAscent(size), reference.Ascent());
    EXPECT_EQ(face->GetDescent(size), reference.Descent());
    EXPECT_EQ(face->GetPixHeight(size), reference.Ascent() + reference.Descent());
  }
  EXPECT_GT(face->GetAscent(512), 300);  // measured, not a cached 0 or -1
  // Size 0 is valid and measures nothing, unlike a negative size or one above 512, which are
  // fatal.
  EXPECT_EQ(face->GetPixHeight(0), 0);
  EXPECT_EQ(face->GetAscent(0), 0);
  EXPECT_FATAL(face->GetAscent(513), "Size to large!");
  EXPECT_FATAL(face->GetPixHeight(100000), "Size to large!");
  EXPECT_FATAL(face->GetDescent(-1), "Negative text size!");
}

TEST_F(FontEngine, QuickWidthsAreFreeTypesAdvancesBelowSize24) {
  std::string path = VeraFont("VeraMoBd.ttf");
  QuorFace *face = GetFace(LoadFont(path.c_str()));
  ReferenceFace reference(path);
  for (int size = 1; size < 24; size++) {
    reference.SetSize(size);
    const int *row = face->GetQuickWidths(size);
    // An assertion that stops the test, since the loop below reads through the pointer.
    ASSERT_NE(row, nullptr);
    for (unsigned code = 0; code < 128; code++) ASSERT_EQ(row[code], reference.Advance(code)) << size << " " << code;
  }
  EXPECT_EQ(face->GetQuickWidths(24), nullptr);
  // From 24 on the width comes from FreeType at the selected size; characters
  // without a glyph measure 0.
  Quor::SelectFace(face, 24);
  // GetCharWidth takes no size and depends on the SelectFace call above. The reference was left at
  // 23 by the loop and has to be moved to the same size before the two are compared.
  reference.SetSize(24);
  EXPECT_EQ(face->GetCharWidth('W'), reference.Advance('W'));
  EXPECT_GT(face->GetCharWidth('W'), 0);
  EXPECT_EQ(face->GetCharWidth(0x4E2D), 0);  // no CJK in Vera
  EXPECT_EQ(face->GetQuickWidths(9)[1], 0);  // a control character has no glyph
  EXPECT_EQ(face->HasKerning(), reference.HasKerning());
}

TEST_F(FontEngine, A33rdFontIsRefused) {
  std::vector<unsigned char> font = ReadFileBytes(VeraFont("VeraMoIt.ttf"));
  // Fills the table, with each font getting the next index from 0 to 31. The same bytes serve
  // every time because duplicates are not merged.
  for (int i = 0; i < 32; i++) ASSERT_EQ(LoadFontData(font.data(), unsigned(font.size())), i);
  EXPECT_FATAL(LoadFontData(font.data(), unsigned(font.size())), "Too many fonts loaded!");
  // Loading by name meets the same limit as loading from memory.
  EXPECT_FATAL(LoadFont(VeraFont("VeraMoIt.ttf").c_str()), "Too many fonts loaded!");
  EXPECT_EQ(GetNumFonts(), 32u);
  EXPECT_FATAL(GetFace(32), "Font index 32 out of range!");
}

// A system object that counts the fonts offered to the desktop, and follows
// which bytes it holds: taken back bytes must still be there to read.
class RegisteringSystem : public QuorSystemPC {
 public:
  void RegisterFont(const void *bytes, unsigned size) override {
    sizes.push_back(size);
    held.push_back(bytes);
  }
  void UnregisterFont(const void *bytes) override {
    // Looked up by address, not by content, so the engine must hand back the very pointer it
    // registered.
    auto found = std::find(held.begin(), held.end(), bytes);
    // On failure this returns from the function, which keeps the erase below from being given the
    // end iterator.
    ASSERT_NE(found, held.end()) << "bytes never registered";
    held.erase(found);
    // Still the font's bytes: a TrueType file starts 00 01 00 00.
    EXPECT_EQ(memcmp(bytes, "\0\1\0\0", 4), 0);
    released++;
  }
  // Grows with each registration and is never reduced, while held contains only the bytes not yet
  // taken back.
  std::vector<unsigned> sizes;
  std::vector<const void *> held;
  int released = 0;
};

TEST_F(FontEngine, EveryLoadedFileIsOfferedToTheSystemLayer) {
  RegisteringSystem system;
  Quor::SetSystem(&system);
  std::string path = VeraFont("VeraMoIt.ttf");
  LoadFont(path.c_str());
  // The system object dies with this test body, before TearDown closes the engine and takes the
  // fonts back, so it must be detached here.
  Quor::SetSystem(nullptr);
  ASSERT_EQ(system.sizes.size(), 1u);
  EXPECT_EQ(system.sizes[0], ReadWholeFile(path).size());
}

// Bytes FreeType refuses are never offered to the desktop; the bytes of a
// font it took are taken back before they are freed.
TEST_F(FontEngine, OnlyAcceptedFontsAreOfferedAndEveryOfferIsTakenBack) {
  RegisteringSystem system;
  Quor::SetSystem(&system);
  const std::string junk = "no font here, only text";
  EXPECT_EQ(LoadFontData(junk.data(), unsigned(junk.size())), -1);
  EXPECT_TRUE(system.sizes.empty());
  std::vector<unsigned char> font = ReadFileBytes(VeraFont("VeraMoIt.ttf"));
  ASSERT_EQ(LoadFontData(font.data(), unsigned(font.size())), 0);
  ASSERT_EQ(system.held.size(), 1u);
  EXPECT_NE(system.held[0], static_cast<const void *>(font.data()));  // the framework's own copy
  // Closed here and not left to TearDown, because the system object must still be alive and
  // attached to count what is taken back.
  CloseFontEngine();
  EXPECT_EQ(system.released, 1);
  EXPECT_TRUE(system.held.empty());
  Quor::SetSystem(nullptr);
  ASSERT_TRUE(InitFontEngine());  // for the fixture's own close
}

TEST_F(FontEngine, ARecordLoadedAgainAfterARestartKeepsNothingOfTheOldFont) {
  QuorFace *face = GetFace(LoadFont(VeraFont("VeraMoIt.ttf").c_str()));
  const unsigned char coverage[4] = {255, 255, 255, 255};
  QuorGlyph metrics = {2, 2, 0, 2, 7};
  // Puts a glyph of the oblique face into the cache, so that there is something to lose in the
  // restart.
  ASSERT_NE(face->StoreGlyph(12, 'm', metrics, coverage, 2), nullptr);
  EXPECT_EQ(face->StoreGlyph(24, 'm', metrics, coverage, 2), nullptr);  // only sizes below 24 are cached
  CloseFontEngine();
  // The pointer is used after the engine has closed: records outlive the fonts loaded into them
  // and only become unloaded.
  EXPECT_FALSE(face->IsLoaded());
  ASSERT_TRUE(InitFontEngine());
  EXPECT_EQ(GetNumFonts(), 0u);
  std::string boldPath = VeraFont("VeraMoBd.ttf");
  ASSERT_EQ(GetFace(LoadFont(boldPath.c_str())), face);  // the same record, now the bold face
  // A glyph surviving from the old font would be drawn in place of the bold one.
  EXPECT_EQ(face->GetGlyph(12, 'm'), nullptr);
  ReferenceFace reference(boldPath);
  reference.SetSize(40);
  EXPECT_EQ(face->GetAscent(40), reference.Ascent());
}

TEST_F(FontEngine, ScanFontsCataloguesTheFolderTrueTypeFiles) {
  mkdir("fonts", 0755);
  mkdir("fonts/sub.ttf", 0755);  // a folder is not a font
  WriteWholeFile("fonts/b-oblique.ttf", ReadFileBytes(VeraFont("VeraMoIt.ttf")));
  // The extension is matched whatever its case, so this file is catalogued.
  WriteWholeFile("fonts/a-BOLD.TTF", ReadFileBytes(VeraFont("VeraMoBd.ttf")));
  WriteWholeFile("fonts/c-broken.ttf", std::string("no font here"));
  // Valid TrueType bytes under another extension: the file is passed over because of its name, not
  // its content.
  WriteWholeFile("fonts/d-bold.otf", ReadFileBytes(VeraFont("VeraMoBd.ttf")));
  WriteWholeFile("fonts/.hidden.ttf", ReadFileBytes(VeraFont("VeraMoBd.ttf")));
  // A font inside a subfolder, which the scan does not go down into.
  WriteWholeFile("fonts/sub.ttf/e.ttf", ReadFileBytes(VeraFont("VeraMoBd.ttf")));
  ScanFonts("fonts");
  ASSERT_EQ(GetNumCatalogueFonts(), 2);
  // The entries come in order of file name: b-oblique.ttf was written first but is listed second.
  const QuorFontInfo *first = GetCatalogueFont(0);
  EXPECT_STREQ(first->path.GetString(), "fonts/a-BOLD.TTF");
  EXPECT_STREQ(first->family.GetString(), "Bitstream Vera Sans Mono");
  EXPECT_STREQ(first->style.GetString(), "Bold");
  EXPECT_STREQ(GetCatalogueFont(1)->style.GetString(), "Oblique");
  // The whole log is compared, so the broken font and the files passed over must leave no line in
  // it.
  EXPECT_EQ(ReadWholeFile("quor.log"),
            "Font fn='fonts/a-BOLD.TTF',face='Bitstream Vera Sans Mono',style='Bold'\n"
            "Font fn='fonts/b-oblique.ttf',face='Bitstream Vera Sans Mono',style='Oblique'\n");
  EXPECT_EQ(GetNumFonts(), 0u);  // catalogued, not loaded
  EXPECT_FATAL(GetCatalogueFont(2), "Catalogue index out of range!");

  ScanFonts("no-such-folder");
  EXPECT_EQ(GetNumCatalogueFonts(), 2);  // added to, never emptied by a scan
  // Restarting the engine is what empties the catalogue, in contrast to another scan.
  CloseFontEngine();
  ASSERT_TRUE(InitFontEngine());
  EXPECT_EQ(GetNumCatalogueFonts(), 0);
}

}  // namespace
