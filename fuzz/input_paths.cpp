// The input paths the fuzz targets and the regression test share. A broken
// invariant found on the way (a frame without all its bytes, a word that
// breaks the splitter's promises) aborts, which a fuzzer reports as a finding.
#include "input_paths.h"

#include <zlib.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUOR_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUOR_FUZZ_ASAN 1
#endif
#ifdef QUOR_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quor.h"
#include "quor_date.h"
#include "quorarray.h"
#include "quorfont.h"
#include "quorfont_text.h"
#include "quorstring.h"

namespace quor_fuzz {
namespace {

[[noreturn]] void Broken(const char *what) {
  fprintf(stderr, "broken invariant: %s\n", what);
  abort();
}

// Keeps sums of bytes the checks read from being optimised away.
volatile unsigned sink;

unsigned SumBytes(const unsigned char *bytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; i++) sum += bytes[i];
  return sum;
}

// Makes sure all count bytes at block belong to it. Under AddressSanitizer the
// shadow memory says so for the whole block at once (a frame may be a
// gigabyte); elsewhere the first and the last byte are read.
void CheckBlock(const unsigned char *block, size_t count) {
  if (count == 0) return;
#ifdef QUOR_FUZZ_ASAN
  if (__asan_region_is_poisoned(const_cast<unsigned char *>(block), count)) Broken("a frame is smaller than its picture");
#endif
  sink = sink + block[0] + block[count - 1];
}

const double kScales[16] = {1.0, 0.5, 2.0,        0.3, 3.0 / 11.0, 1.7, 0.1,        3.0,
                            0.75, 1.0 / 3.0, 7.0, 0.013, 1.5,     0.9, 1.0 / 64.0, 11.0 / 3.0};
const int kOffsets[4] = {0, -5, 3, -37};
const double kAlphas[4] = {1.0, 0.5, 0.003, 0.9999};

uint32_t ReadBE32(const unsigned char *p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Gives every whole chunk of a PNG stream its correct checksum, so that a
// mutated chunk reaches the decoder instead of being turned away by libpng's
// CRC check.
void CorrectPngChecksums(std::vector<unsigned char> &png) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (png.size() < 8 || memcmp(png.data(), kSignature, 8) != 0) return;
  for (size_t at = 8; png.size() - at >= 12;) {
    uint64_t length = ReadBE32(&png[at]);
    if (length > png.size() - at - 12) break;
    uLong crc = crc32(0L, &png[at + 4], uInt(length + 4));
    unsigned char *stored = &png[at + 8 + length];
    stored[0] = (unsigned char)(crc >> 24);
    stored[1] = (unsigned char)(crc >> 16);
    stored[2] = (unsigned char)(crc >> 8);
    stored[3] = (unsigned char)crc;
    at += 12 + length;
  }
}

}  // namespace

DrawPlan PlanDrawing(const unsigned char *data, size_t size) {
  DrawPlan plan;
  if (size < 4) return plan;
  const unsigned char *tail = data + size - 4;
  plan.scaleX = kScales[tail[0] & 15];
  plan.scaleY = kScales[tail[0] >> 4];
  plan.operation = tail[1] & 3;
  plan.lastFrame = (tail[1] & 4) != 0;
  plan.fastDraw = (tail[1] & 8) != 0;
  plan.alpha = kAlphas[(tail[1] >> 4) & 3];
  plan.surfaceWidth = 1 + (tail[2] & 63);
  plan.surfaceHeight = 1 + (tail[3] & 63);
  plan.x = kOffsets[tail[2] >> 6];
  plan.y = kOffsets[tail[3] >> 6];
  return plan;
}

// --- Pictures ---------------------------------------------------------------------

// A picture whose new source runs no reader by itself: Decode runs the one
// chosen. For the recognition path it behaves as every picture does.
class PictureInput::ReaderImage : public QuorImage {
 public:
  explicit ReaderImage(PictureReader reader) : reader(reader) {}

  void SourceChanged() override {
    if (reader == READER_RECOGNISED)
      QuorImage::SourceChanged();
    else
      Purge();
  }

  // Runs the chosen decoder (not the recognition path, which LoadPixels runs).
  bool Decode(bool justsize) {
    switch (reader) {
      case READER_GIF: return LoadGIF(justsize);
      case READER_BMP: return LoadBMP(justsize);
      case READER_ICO: return LoadICO(justsize);
      case READER_PNG: return LoadPNG(justsize);
      case READER_JPEG: return LoadJPG(justsize);
      case READER_RECOGNISED: break;
    }
    return false;
  }

 private:
  PictureReader reader;
};

PictureInput::PictureInput(PictureReader reader, const unsigned char *data, size_t size)
    : reader(reader), image(new ReaderImage(reader)), bytes(data, data + size), plan(PlanDrawing(data, size)) {
  if (reader == READER_PNG || reader == READER_RECOGNISED) CorrectPngChecksums(bytes);
  // Every input starts from the same framework state.
  QuorImage::InitImageCache(100);
  QuorImage::SetFastDraw(false);
  Quor::SetClipCount(1);
}

PictureInput::~PictureInput() {
  delete image;
  if (Quor::GetCurrentSurface() == &surface) Quor::SetCurrentSurface(nullptr);
}

const QuorImage &PictureInput::Image() const { return *image; }

bool PictureInput::CostlyToKeep() const {
  uint64_t frames = image->GetNumFrames() ? image->GetNumFrames() : 1;
  return uint64_t(image->GetImageWidth()) * image->GetImageHeight() * frames > (uint64_t(1) << 22);
}

void PictureInput::Abandon() {
  if (image->IsOpenForRead()) image->Close();
  Quor::SetCurrentSurface(nullptr);
  QuorImage::SetFastDraw(false);
}

bool PictureInput::Run() {
  // The size alone first (for the recognition path, when the source is set);
  // BMP and ICO decode their pixels at once, the others when the pixels are
  // asked for.
  image->SetMemory(bytes.data(), unsigned(bytes.size()));
  if (reader == READER_RECOGNISED) {
    image->LoadPixels();
  } else {
    image->Decode(true);
    if (image->GetNumFrames() == 0) image->Decode(false);
  }
  unsigned frames = image->GetNumFrames();
  if (frames == 0) return false;

  uint64_t pixels = uint64_t(image->GetImageWidth()) * image->GetImageHeight();
  // (A GIF whose screen and frames are all 0 pixels wide decodes to empty
  // frames; the picture counts as invalid and nothing is drawn.)
  if (pixels > QuorImage::kMaxPixels) Broken("a decoded picture is larger than any picture may be");
  int bpp = image->GetBytesPerPixel();
  if (bpp != 3 && bpp != 4) Broken("a decoded picture has neither 3 nor 4 bytes per pixel");
  for (unsigned i = 0; i < frames; i++) {
    const unsigned char *frame = image->GetFrame(i);
    if (!frame) Broken("a frame counted as decoded has no pixels");
    CheckBlock(frame, size_t(pixels) * size_t(bpp));
  }

  surface.Init(plan.surfaceWidth, plan.surfaceHeight);
  Quor::SetCurrentSurface(&surface);
  Quor::ResetClip();
  image->SetScale(plan.scaleX, plan.scaleY);
  QuorImage::SetFastDraw(plan.fastDraw);
  int frame = plan.lastFrame ? int(frames - 1) : 0;
  int right = plan.x + plan.surfaceWidth, bottom = plan.y + plan.surfaceHeight;
  switch (plan.operation) {
    case 1:
      image->DrawAlpha(frame, plan.x, plan.y, plan.alpha);
      break;
    case 2:
      // Bands average every pixel of the frame, which for the largest
      // pictures takes seconds: those are drawn plainly instead.
      if (pixels <= (uint64_t(1) << 22)) {
        image->DrawStretchBands(frame, plan.x, plan.y, right, bottom, plan.alpha < 1.0);
        break;
      }
      image->Draw(frame, plan.x, plan.y);
      break;
    case 3:
      // Tiling is only defined for unscaled pictures.
      if (plan.scaleX == 1.0 && plan.scaleY == 1.0) {
        image->TileDraw(frame, plan.x, plan.y, right, bottom);
        break;
      }
      [[fallthrough]];
    default:
      image->Draw(frame, plan.x, plan.y);
      break;
  }
  QuorImage::SetFastDraw(false);
  Quor::SetCurrentSurface(nullptr);
  sink = sink + SumBytes(reinterpret_cast<const unsigned char *>(surface.GetRawPtr(0, 0)),
                         size_t(plan.surfaceWidth) * plan.surfaceHeight * sizeof(QuorColor));
  return true;
}

// --- Archives ---------------------------------------------------------------------

ArchiveInput::ArchiveInput(const unsigned char *data, size_t size) : bytes(data, data + size) {}

void ArchiveInput::Abandon() {
  if (view.IsOpenForRead()) view.Close();
}

int ArchiveInput::Run() {
  archive.SetMemory(bytes.data(), unsigned(bytes.size()));
  int read = 0;
  for (bool edit : {false, true}) {
    archive.Load(edit);
    HashEntry *entry = archive.GetFirstEntry();
    for (int i = 0; i < archive.GetNumEntries(); i++, entry = entry->GetNext()) {
      if (!entry) Broken("the archive index holds fewer entries than it counts");
      if (archive.Locate(entry->GetName()) == nullptr) Broken("an indexed name is not found");
      const BigEntry *record = static_cast<const BigEntry *>(entry->GetValue());
      archive.CopyArea(&view, record->offset, record->length, int(record->time));
      sink = sink + view.GetChecksum();
      read++;
    }
  }
  return read;
}

// --- Dates ------------------------------------------------------------------------

DateInput::DateInput(const unsigned char *data, size_t size) : text(reinterpret_cast<const char *>(data), size) {}

bool DateInput::Run() {
  QuorDate date;
  bool accepted = date.Parse(text.c_str());  // an embedded 0 ends the text
  if (accepted && date.day != 0 && date.month != 0) {
    QuorString out;
    date.DateTime(out, false);
    sink = sink + out.GetLen() + unsigned(date.GetDayOfWeek());
  }
  return accepted;
}

// --- Word splitting ------------------------------------------------------------

SplitInput::SplitInput(const unsigned char *data, size_t size) {
  if (size < 2) return;
  nocase = (data[0] & 1) != 0;
  quotes = (data[0] & 2) != 0;
  size_t length = data[1] & 7;
  if (length > size - 2) length = size - 2;
  delimiter.assign(reinterpret_cast<const char *>(data + 2), length);
  text.assign(reinterpret_cast<const char *>(data + 2 + length), size - 2 - length);
}

int SplitInput::Run() {
  QuorString whole;
  whole.SetString(text.data(), unsigned(text.size()));
  QuorStringSplit splitter;
  int count = splitter.Split(&whole, delimiter.c_str(), nocase, quotes);
  if (count < 0 || uint64_t(count) > uint64_t(text.size()) + 1) Broken("more words than the text has bytes");
  for (int i = 0; i < count; i++) {
    const QuorString *word = splitter.GetWord(unsigned(i));
    unsigned n = word->GetLen();
    if (n == 0) Broken("an empty word was kept");
    if (n > text.size()) Broken("a word is longer than the text");
    const char *s = word->GetString();
    if (memchr(" \t\r\n", s[0], 4) || memchr(" \t\r\n", s[n - 1], 4)) Broken("a word was not trimmed");
  }
  // A splitter reused on one of its own words.
  if (count > 0) splitter.Split(splitter.GetWord(0), delimiter.c_str(), nocase, quotes);
  return count;
}

// --- Base64 ------------------------------------------------------------------------

Base64Input::Base64Input(const unsigned char *data, size_t size) : text(reinterpret_cast<const char *>(data), size) {}

unsigned Base64Input::Run() {
  const unsigned count = unsigned(text.size());
  Array<char> in, bytes, again, back;
  in.Alloc(count, false);
  if (count) memcpy(in.GetData(), text.data(), count);
  const unsigned n = Quor::Base64Decode(count, in, bytes);
  if (n != uint64_t(count) * 6 / 8) Broken("base64 decoding gave the wrong number of bytes");
  const unsigned characters = Quor::Base64Encode(n, bytes, again);
  if (characters != (uint64_t(n) * 8 + 5) / 6) Broken("base64 encoding gave the wrong number of characters");
  for (unsigned i = 0; i < characters; i++) {
    const char c = again.GetEntry(i);
    const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                            c == '/';
    if (!inAlphabet) Broken("base64 text outside the alphabet");
  }
  if (Quor::Base64Decode(characters, again, back) != n || (n && memcmp(bytes.GetData(), back.GetData(), n) != 0))
    Broken("bytes did not survive base64 encoding and decoding");
  // The text decoded into its own array.
  if (Quor::Base64Decode(count, in, in) != n || (n && memcmp(bytes.GetData(), in.GetData(), n) != 0))
    Broken("base64 decoding in place gave other bytes");
  return n;
}

// --- Fonts -----------------------------------------------------------------------

FontInput::FontInput(const unsigned char *data, size_t size) : bytes(data, data + size) {
  if (size > 0) chosenSize = 1 + data[size - 1];
}

FontInput::~FontInput() {
  if (Quor::GetCurrentSurface() == &surface) Quor::SetCurrentSurface(nullptr);
}

void FontInput::Abandon() { Broken("a font file ended in a fatal error"); }

int FontInput::Run() {
  // The engine is started for this input alone, so that every input finds an
  // empty table and leaves nothing behind.
  if (!InitFontEngine()) Broken("FreeType did not start");
  int index = LoadFontData(bytes.data(), unsigned(bytes.size()));
  if (index < 0) {
    if (GetNumFonts() != 0) Broken("a refused font was counted");
    CloseFontEngine();
    return -1;
  }
  QuorFace *face = GetFace(index);
  sink = sink + face->GetName().GetLen() + unsigned(face->HasKerning());

  surface.Init(48, 24);
  Quor::SetCurrentSurface(&surface);
  Quor::SetClipCount(1);
  Quor::ResetClip();
  QuorText text;
  text.SetString("Qj\xC3\xA9\tx W\ny\xE2\x82\xAC\xF0\x9F\x98\x80");
  text.GetString().SetEncoding(ENCODING_UTF8);
  text.AddTabStop(20);
  text.SetSelection(1, 4);
  for (int size : {1, 9, 23, 24, 40, chosenSize}) {
    text.SetFontSize(size);
    if (face->GetPixHeight(size) < 0) Broken("a negative line height");
    sink = sink + unsigned(text.GetWidth());
    text.CalcLines(30);
    text.SetAlignment(QuorTextAlign(size % 3));
    text.Draw(-3, -2, 48, 24);
    text.DrawColour(5, 0, 40, 20, 0xFF102030);
  }
  text.SetFontSize(16);
  text.EnableRich();
  text.SetFontSize(0, 3, 30);
  text.SetFontSize(5, 7, 0);
  text.SetBGColour(4, 8, 0xFFFFFF00);
  text.CalcLines(30);
  text.Draw(0, 0, 48, 24);

  // Every glyph the drawing cached holds all its coverage bytes.
  for (int size = 1; size < QuorFace::kQuickSizes; size++) {
    for (unsigned code = 0; code < unsigned(QuorFace::kQuickChars); code++) {
      const QuorGlyph *glyph = face->GetGlyph(size, code);
      if (!glyph) continue;
      if (glyph->width < 0 || glyph->rows < 0) Broken("a cached glyph of negative size");
      CheckBlock(glyph->GetCoverage(), size_t(glyph->width) * size_t(glyph->rows));
    }
  }
  Quor::SetCurrentSurface(nullptr);
  sink = sink + SumBytes(reinterpret_cast<const unsigned char *>(surface.GetRawPtr(0, 0)), 48 * 24 * sizeof(QuorColor));
  face->PurgeGlyphs();
  CloseFontEngine();
  return index;
}

}  // namespace quor_fuzz
