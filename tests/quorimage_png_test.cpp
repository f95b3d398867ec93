// The PNG decoder: every file of the PNG test suite against libpng's own
// expansion, the conversion and transparency rules on small pictures written
// here, damaged and oversized streams, and PNG streams inside a larger source.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "quorimage.h"
#include "test_files.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// QUOR_TEST_DATA_DIR has to expand to a string literal, because it is joined to the suffix by
// placing the two literals side by side.
const std::string kSuiteDir = QUOR_TEST_DATA_DIR "/external/pngsuite";

// A cursor over bytes it does not own, so the buffer must outlive the read. ReadMemory keeps at <=
// size throughout.
struct MemoryReader {
  const unsigned char *data;
  size_t size, at;
};

void ReadMemory(png_structp png, png_bytep out, size_t n) {
  MemoryReader *reader = static_cast<MemoryReader *>(png_get_io_ptr(png));
  // Subtracting instead of adding at + n keeps the test free of overflow, since at never passes
  // size. png_error does not return: it jumps to the setjmp point of the caller, so the memcpy is
  // not reached on a short read.
  if (n > reader->size - reader->at) png_error(png, "short read");
  memcpy(out, reader->data + reader->at, n);
  reader->at += n;
}

void WriteMemory(png_structp png, png_bytep data, size_t n) {
  Bytes *out = static_cast<Bytes *>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// libpng needs a real function here. Given a null flush function it installs its default one,
// which would treat the io pointer, here a Bytes, as a FILE.
void FlushNothing(png_structp) {}

struct Reference {
  unsigned width = 0, height = 0;
  Bytes expanded;  // libpng's rows: R, G, B, A of 8 or 16 bits
  Bytes rgba;      // the same at 8 bits
  std::vector<png_bytep> rows;  // kept here, clear of the frame libpng may jump across
};

// libpng's own expansion with the classic interface and no gamma transform:
// palettes and low-depth grey expanded to 8 bits, tRNS turned into alpha, grey
// spread to R, G, B, alpha added where the file has none. 16-bit samples then
// become 8 bits by the decoder's rules: trunc(v * 255 / 65535) for grey
// pictures, the high byte for colour samples and alpha.
bool ReferenceDecode(const Bytes &file, Reference &out) {
  MemoryReader reader = {file.data(), file.size(), 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Errors raised by the libpng calls below come back here with a nonzero value. png and info are
  // set before setjmp and not changed after it, so both still hold good values for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadMemory);
  png_read_info(png, info);
  // Read before the transforms are applied: this is the file's own colour type, and the grey test
  // further down still needs it once the rows have been spread to RGB.
  int colourType = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  // png_set_expand already makes alpha out of tRNS, so a filler is added only where the file has
  // neither. Every picture thus ends up with four samples per pixel, which the sample % 4 test
  // below relies on.
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
  // Requested before png_read_update_info so that png_read_image can merge the passes of an
  // interlaced file into full-size rows.
  png_set_interlace_handling(png);
  // From here on the info struct describes the transformed output: the bit depth is 8 or 16 even
  // for a 1-bit file, and rowbytes covers four channels.
  png_read_update_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  size_t rowbytes = png_get_rowbytes(png, info);
  out.expanded.assign(rowbytes * out.height, 0);
  out.rows.resize(out.height);
  // The row pointers point into expanded, so it must have its final size before they are taken and
  // must not be resized while libpng writes through them.
  for (unsigned y = 0; y < out.height; y++) out.rows[y] = out.expanded.data() + y * rowbytes;
  png_read_image(png, out.rows.data());
  png_read_end(png, info);
  png_destroy_read_struct(&png, &info, nullptr);

  out.rgba.clear();
  bool grey = !(colourType & PNG_COLOR_MASK_COLOR);
  // i counts bytes and sample counts channel values. They advance together at 8 bits, while at 16
  // bits each sample uses up two bytes, high byte first.
  for (size_t i = 0, sample = 0; i < out.expanded.size(); sample++) {
    if (bitDepth == 8) {
      out.rgba.push_back(out.expanded[i++]);
      continue;
    }
    unsigned v = unsigned(out.expanded[i]) << 8 | out.expanded[i + 1];
    i += 2;
    bool alpha = sample % 4 == 3;
    // The two rules differ for some values: 0xFF00 as grey gives trunc(65280 * 255 / 65535) = 254,
    // whereas its high byte is 255. Alpha takes the high byte even in grey pictures.
    out.rgba.push_back(grey && !alpha ? (unsigned char)(v * 255.0 / 65535) : (unsigned char)(v >> 8));
  }
  return true;
}

// A small PNG written by libpng: samples row by row, one value per channel.
struct PngPicture {
  // The number of samples is not checked here. WritePng reads width * height * channels of them,
  // so the list must be that long by the time it is called; NoisyPng starts with an empty list and
  // fills it afterwards.
  PngPicture(unsigned width, unsigned height, int bitDepth, int colourType, std::vector<unsigned> samples)
      : width(width), height(height), bitDepth(bitDepth), colourType(colourType), samples(std::move(samples)) {}
  // The setters return the object itself so that a test case can chain them in one initialiser.
  // What they return is an lvalue, so the case's picture is copied from it before the temporary
  // goes away.
  PngPicture &Palette(std::vector<png_color> colours) { palette = std::move(colours); return *this; }
  PngPicture &TrnsAlpha(Bytes alphas) { trnsAlpha = std::move(alphas); return *this; }
  PngPicture &TrnsGrey(png_uint_16 grey) {
    // A flag of its own is needed because 0 is a valid transparent grey and could not stand for
    // "no tRNS".
    hasTrnsColour = true, trnsColour.gray = grey;
    return *this;
  }
  PngPicture &TrnsRgb(png_uint_16 red, png_uint_16 green, png_uint_16 blue) {
    hasTrnsColour = true, trnsColour.red = red, trnsColour.green = green, trnsColour.blue = blue;
    return *this;
  }

  unsigned width, height;
  int bitDepth, colourType;
  std::vector<unsigned> samples;
  std::vector<png_color> palette;
  Bytes trnsAlpha;  // palette pictures
  bool hasTrnsColour = false;
  png_color_16 trnsColour = {};
};

// Turns the description into a complete PNG stream in memory. On a libpng error the test is marked
// as failed but goes on, and the caller receives an empty vector.
Bytes WritePng(const PngPicture &picture) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the picture";
    return Bytes();
  }
  png_set_write_fn(png, &out, WriteMemory, FlushNothing);
  png_set_check_for_invalid_index(png, 0);  // some pictures use indices beyond their palette on purpose
  png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!picture.palette.empty())
    png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
  // There may be fewer alphas than palette entries; PNG treats the entries left over as opaque.
  if (!picture.trnsAlpha.empty())
    png_set_tRNS(png, info, picture.trnsAlpha.data(), int(picture.trnsAlpha.size()), nullptr);
  if (picture.hasTrnsColour) png_set_tRNS(png, info, nullptr, 0, &picture.trnsColour);
  png_write_info(png, info);

  // Grey and palette pictures both fall through to one channel per pixel.
  int channels = picture.colourType == PNG_COLOR_TYPE_RGB         ? 3
                 : picture.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                 : picture.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
  size_t perRow = size_t(picture.width) * channels;
  std::vector<Bytes> rows(picture.height);
  for (unsigned y = 0; y < picture.height; y++) {
    Bytes &row = rows[y];
    // Rounded up to whole bytes: two 1-bit samples give (2 + 7) / 8 = 1 byte. The zero fill
    // matters because packed samples are ORed in below.
    row.assign((perRow * picture.bitDepth + 7) / 8, 0);
    for (size_t s = 0; s < perRow; s++) {
      unsigned v = picture.samples[y * perRow + s];
      if (picture.bitDepth == 16) {
        // PNG stores 16-bit samples high byte first, whatever the byte order of the machine.
        row[2 * s] = (unsigned char)(v >> 8), row[2 * s + 1] = (unsigned char)v;
      } else {
        size_t bit = s * picture.bitDepth;  // packed from the top bit down
        // For 2-bit samples 3, 0, 1, 2 the shifts are 6, 4, 2 and 0, giving 0xC0 | 0 | 0x04 | 0x02
        // = 0xC6. At 8 bits the shift is 0. A sample must fit its bit depth, or it would spill
        // into its neighbours.
        row[bit / 8] |= (unsigned char)(v << (8 - picture.bitDepth - bit % 8));
      }
    }
  }
  // Taken only once all rows are filled, as resizing a row could move its bytes.
  std::vector<png_bytep> rowPointers;
  for (Bytes &row : rows) rowPointers.push_back(row.data());
  png_write_image(png, rowPointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A noisy RGB picture whose image data spans several kilobytes.
Bytes NoisyPng(unsigned width = 64, unsigned height = 64) {
  PngPicture picture(width, height, 8, PNG_COLOR_TYPE_RGB, {});
  // A fixed seed and wrapping unsigned arithmetic give the same picture on every run. Noise hardly
  // compresses, which keeps IDAT large enough to be cut in the middle.
  unsigned state = 12345;
  for (unsigned i = 0; i < width * height * 3; i++) {
    state = state * 1103515245 + 12345;
    picture.samples.push_back((state >> 16) & 0xFF);
  }
  return WritePng(picture);
}

// Offset of the first chunk of the given type (its length field), or 0.
size_t FindChunk(const Bytes &png, const char *type) {
  // Chunks begin after the 8-byte signature, so 0 can safely mean "not found". The loop needs 8
  // readable bytes for the length and type fields.
  for (size_t at = 8; at + 8 <= png.size();) {
    size_t length = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
    if (memcmp(&png[at + 4], type, 4) == 0) return at;
    // 12 covers the length, type and CRC fields around the data. With IHDR's 13 data bytes, the
    // second chunk starts at 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  return 0;
}

void AppendChunk(Bytes &png, const char *type, const Bytes &data) {
  uint32_t length = uint32_t(data.size());
  unsigned char header[8] = {(unsigned char)(length >> 24), (unsigned char)(length >> 16),
                             (unsigned char)(length >> 8), (unsigned char)length};
  memcpy(header + 4, type, 4);
  png.insert(png.end(), header, header + 8);
  png.insert(png.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length field, hence header + 4.
  uLong crc = crc32(crc32(0, nullptr, 0), header + 4, 4);
  // An empty chunk such as IEND must skip this call: data() may be null then, and crc32 answers a
  // null buffer with its initial value, losing the CRC of the type.
  if (!data.empty()) crc = crc32(crc, data.data(), uInt(data.size()));
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back((unsigned char)(crc >> shift));
}

// A well-formed header announcing width x height 8-bit grey pixels, with a
// token amount of image data.
Bytes AnnouncingPng(uint32_t width, uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr = {(unsigned char)(width >> 24),  (unsigned char)(width >> 16),  (unsigned char)(width >> 8),
                (unsigned char)width,          (unsigned char)(height >> 24), (unsigned char)(height >> 16),
                (unsigned char)(height >> 8),  (unsigned char)height,         8, 0, 0, 0, 0};
  AppendChunk(png, "IHDR", ihdr);
  unsigned char zero[64] = {};
  Bytes idat(128);
  // compress reads this as the room available and overwrites it with the size produced, to which
  // the buffer is then cut.
  uLongf idatLength = idat.size();
  compress(idat.data(), &idatLength, zero, sizeof zero);
  idat.resize(idatLength);
  AppendChunk(png, "IDAT", idat);
  AppendChunk(png, "IEND", {});
  return png;
}

std::vector<std::string> SuiteFiles() {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(kSuiteDir))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order; sorting makes the order of the tests repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// Decodes a whole file through the image object, as the converter does.
void LoadFile(QuorImage &image, const std::string &path) {
  image.SetFilename(path.c_str());
  // The result is dropped here, so callers check the number of frames themselves.
  image.LoadPixels();
}

// Copies the first frame as width * height * bytes per pixel without row padding. Without a frame
// the result is empty, so two undecoded images would compare equal; tests comparing two images
// first make sure that both have decoded.
Bytes FrameBytes(const QuorImage &image) {
  const unsigned char *frame = image.GetFrame(0);
  if (!frame) return Bytes();
  return Bytes(frame, frame + size_t(image.GetImageWidth()) * image.GetImageHeight() * image.GetBytesPerPixel());
}

// Exposes the PNG stream reader the icon decoder uses.
class PngEntryImage : public QuorImage {
 public:
  // Decodes the stream at [offset, offset + length) of the open source; tells
  // whether the reader left the handle open, as its caller expects.
  bool ReadEntry(bool justsize, uint64_t offset, uint64_t length, bool &leftOpen) {
    // A load of its own, as the icon decoder's is part of one: it starts
    // without the reason the whole source (no picture itself) was given.
    failure.Clear();
    // leftOpen is not touched on this path, so the caller has to initialise it.
    if (!Open()) return false;
    bool result = ReadPNGStream(justsize, offset, length);
    // Recorded before closing, as the state the reader left is what the test wants to know.
    leftOpen = IsOpenForRead();
    if (leftOpen) Close();
    return result;
  }
};

}  // namespace

TEST(PngDecoder, SuiteMatchesLibpngExpansion) {
  std::vector<std::string> names = SuiteFiles();
  // Without this check an empty directory would let the loop, and so the test, pass without
  // comparing anything.
  ASSERT_FALSE(names.empty());
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    Reference reference;
    ASSERT_TRUE(ReferenceDecode(ReadFileBytes(kSuiteDir + "/" + name), reference));
    QuorImage image;
    LoadFile(image, kSuiteDir + "/" + name);
    ASSERT_EQ(image.GetNumFrames(), 1u);
    EXPECT_EQ(image.GetFailure(), nullptr);
    EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_RGBA);
    EXPECT_EQ(image.GetBytesPerPixel(), 4);
    EXPECT_EQ(image.GetImageWidth(), reference.width);
    EXPECT_EQ(image.GetImageHeight(), reference.height);
    EXPECT_TRUE(FrameBytes(image) == reference.rgba);
  }
}

TEST(PngDecoder, InterlacedFilesMatchTheirTwins) {
  for (const std::string &name : SuiteFiles()) {
    if (name[0] != 'i') continue;
    SCOPED_TRACE(name);
    QuorImage interlaced, plain;
    LoadFile(interlaced, kSuiteDir + "/" + name);
    // The twin has the same name without the leading i. A file starting with i but lacking such a
    // twin would stop the test at the frame count below.
    LoadFile(plain, kSuiteDir + "/" + name.substr(1));
    ASSERT_EQ(interlaced.GetNumFrames(), 1u);
    ASSERT_EQ(plain.GetNumFrames(), 1u);
    EXPECT_EQ(interlaced.GetImageWidth(), plain.GetImageWidth());
    EXPECT_EQ(interlaced.GetImageHeight(), plain.GetImageHeight());
    EXPECT_TRUE(FrameBytes(interlaced) == FrameBytes(plain));
  }
}

TEST(PngDecoder, ConversionAndTransparencyRules) {
  // Four entries match the four values a 2-bit index can take. With alphas {0, 100} only entries 0
  // and 1 get theirs, and 2 and 3 stay at 255.
  const std::vector<png_color> fourColours = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
  // Two entries leave index 200 outside the palette. The single alpha 7 belongs to entry 0, so
  // index 1 is expected to be opaque.
  const std::vector<png_color> twoColours = {{10, 20, 30}, {40, 50, 60}};
  // The expected values follow from the sample widths. 2-bit grey scales by 255 / 3 = 85, giving
  // 0, 85, 170, 255. The 16-bit greys 0x8080 and 0x8081 both reduce to 128, so only a tRNS
  // comparison made before the reduction can tell them apart.
  struct Case {
    const char *what;
    PngPicture picture;
    Bytes expected;  // R, G, B, A per pixel
  } cases[] = {
      {"1-bit grey", PngPicture(2, 1, 1, PNG_COLOR_TYPE_GRAY, {0, 1}), {0, 0, 0, 255, 255, 255, 255, 255}},
      {"2-bit grey levels", PngPicture(4, 1, 2, PNG_COLOR_TYPE_GRAY, {0, 1, 2, 3}),
       {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
      {"2-bit palette with two tRNS entries",
       PngPicture(4, 1, 2, PNG_COLOR_TYPE_PALETTE, {3, 0, 1, 2}).Palette(fourColours).TrnsAlpha({0, 100}),
       {100, 110, 120, 255, 10, 20, 30, 0, 40, 50, 60, 100, 70, 80, 90, 255}},
      {"a palette index beyond the palette is opaque black",
       PngPicture(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {1, 200}).Palette(twoColours).TrnsAlpha({7}),
       {40, 50, 60, 255, 0, 0, 0, 255}},
      {"8-bit grey, tRNS grey 128", PngPicture(3, 1, 8, PNG_COLOR_TYPE_GRAY, {127, 128, 129}).TrnsGrey(128),
       {127, 127, 127, 255, 128, 128, 128, 0, 129, 129, 129, 255}},
      {"16-bit grey without tRNS is opaque", PngPicture(3, 1, 16, PNG_COLOR_TYPE_GRAY, {0x0000, 0x8080, 0xFFFF}),
       {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
      {"16-bit grey, tRNS compares the whole sample",
       PngPicture(2, 1, 16, PNG_COLOR_TYPE_GRAY, {0x8080, 0x8081}).TrnsGrey(0x8080),
       {128, 128, 128, 0, 128, 128, 128, 255}},
      {"8-bit grey + alpha", PngPicture(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {77, 33}), {77, 77, 77, 33}},
      {"16-bit grey + alpha takes the alpha's high byte",
       PngPicture(1, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, {0x8080, 0x12FF}), {128, 128, 128, 0x12}},
      {"8-bit RGB, tRNS triple", PngPicture(2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 1, 2, 4}).TrnsRgb(1, 2, 3),
       {1, 2, 3, 0, 1, 2, 4, 255}},
      {"16-bit RGB keeps high bytes, tRNS compares whole samples",
       PngPicture(2, 1, 16, PNG_COLOR_TYPE_RGB, {0x0102, 0x0304, 0x0506, 0x0102, 0x0304, 0x0507})
           .TrnsRgb(0x0102, 0x0304, 0x0506),
       {1, 3, 5, 0, 1, 3, 5, 255}},
      {"8-bit RGBA as it stands", PngPicture(1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {9, 8, 7, 6}), {9, 8, 7, 6}},
      {"16-bit RGBA keeps high bytes", PngPicture(1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {0x1234, 0x5678, 0x9ABC, 0xDEF0}),
       {0x12, 0x56, 0x9A, 0xDE}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes png = WritePng(c.picture);
    QuorImage image;
    image.SetMemory(png.data(), unsigned(png.size()));
    ASSERT_TRUE(image.LoadPixels());
    EXPECT_EQ(image.GetImageWidth(), c.picture.width);
    // Comparing whole vectors also compares their lengths, which covers the height and the four
    // bytes per pixel.
    EXPECT_TRUE(FrameBytes(image) == c.expected);
  }
}

TEST(PngDecoder, SizeOnlyLoadLeavesPixelsForTheFirstDraw) {
  Bytes png = NoisyPng(40, 30);
  QuorImage image;
  image.SetMemory(png.data(), unsigned(png.size()));
  // These checks must come before LoadPixels: they show that size and format are known while the
  // number of frames is still 0.
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetImageWidth(), 40u);
  EXPECT_EQ(image.GetImageHeight(), 30u);
  EXPECT_EQ(image.GetNumFrames(), 0u);
  EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_RGBA);
  ASSERT_TRUE(image.LoadPixels());
  EXPECT_EQ(image.GetNumFrames(), 1u);
}

TEST(PngDecoder, DamagedOrOversizedStreamsFailWithAReason) {
  Bytes good = NoisyPng();
  size_t idat = FindChunk(good, "IDAT");
  ASSERT_NE(idat, 0u);
  size_t idatLength = size_t(good[idat]) << 24 | size_t(good[idat + 1]) << 16 | size_t(good[idat + 2]) << 8 |
                      good[idat + 3];
  // Makes sure that half of the image data is still a sizeable piece, so the cut below falls well
  // inside the stream.
  ASSERT_GT(idatLength, 1000u);

  // idat is the offset of the length field; adding 8 skips length and type, and then half of the
  // data is kept.
  Bytes truncated(good.begin(), good.begin() + idat + 8 + idatLength / 2);
  Bytes badCrc = good;
  // The CRC follows the data, and + 3 reaches its last byte. XOR with a nonzero value is certain
  // to change it, while the image data itself stays intact.
  badCrc[idat + 8 + idatLength + 3] ^= 0x55;
  // An IEND chunk has no data, so it is exactly 12 bytes long.
  Bytes noEnd(good.begin(), good.end() - 12);  // the IEND chunk is missing

  struct Case {
    const char *what;
    Bytes png;
    bool sized;  // whether the size is still read
    // The expected start of the failure text; more detail may follow it.
    const char *reason;
  } cases[] = {
      {"cut in the middle of the image data", truncated, true, "damaged PNG data: the data ends early"},
      {"image data with a bad CRC", badCrc, true, "damaged PNG data: IDAT: CRC error"},
      {"no end chunk", noEnd, true, "damaged PNG data: the data ends early"},
      {"more pixels than any picture may have", AnnouncingPng(20000, 20000), true, "the picture is too large"},
      {"a side longer than any picture may have", AnnouncingPng(1u << 29, 1), false, "damaged PNG data"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorImage image;
    // Capturing starts before the first access so that it covers both IsValid and LoadPixels. The
    // checks up to GetCapturedStderr are EXPECTs on purpose of flow: an ASSERT leaving the test
    // there would leave the capture running.
    testing::internal::CaptureStderr();
    image.SetMemory(c.png.data(), unsigned(c.png.size()));
    EXPECT_EQ(image.IsValid(), c.sized);
    EXPECT_FALSE(image.LoadPixels());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // libpng says nothing of its own
    EXPECT_EQ(image.GetFrame(0), nullptr);
    // Has to be an ASSERT, since building a std::string from a null pointer below would be
    // undefined.
    ASSERT_NE(image.GetFailure(), nullptr);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(std::string(image.GetFailure()).rfind(c.reason, 0), 0u) << image.GetFailure();
  }
}

TEST(PngDecoder, StreamInsideALargerSource) {
  Bytes png = NoisyPng(20, 10);
  QuorImage direct;
  direct.SetMemory(png.data(), unsigned(png.size()));
  ASSERT_TRUE(direct.LoadPixels());

  const size_t offset = 11;
  // The source is 11 bytes of 'j', the PNG stream, then 5 bytes of 'k', so a reader that ignores
  // the offset meets no PNG signature at byte 0.
  Bytes source(offset + png.size() + 5, 'k');
  std::fill_n(source.begin(), offset, 'j');
  std::copy(png.begin(), png.end(), source.begin() + offset);
  struct Case {
    const char *what;
    bool justsize;
    uint64_t offset, length;
    // Two separate flags, because a size-only read succeeds without producing a frame.
    bool decodes, hasFrame;
    // Null means that no failure text may be set. That includes ranges where no PNG is found: the
    // read returns false but gives no reason.
    const char *reason;
  } cases[] = {
      {"the exact range", false, offset, png.size(), true, true, nullptr},
      {"a range running past the source", false, offset, uint64_t(1) << 40, true, true, nullptr},
      {"the size only", true, offset, png.size(), true, false, nullptr},
      {"a range too short for the stream", false, offset, png.size() / 2, false, false,
       "damaged PNG data: the data ends early"},
      {"a range that is no PNG", false, 0, png.size(), false, false, nullptr},
      {"a range beyond the source", false, source.size() + 10, 100, false, false, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PngEntryImage image;
    image.SetMemory(source.data(), unsigned(source.size()));
    // Starts as false so that a failed Open, which leaves it alone, is caught by the EXPECT_TRUE
    // below. The handle is expected to stay open after failed reads too.
    bool leftOpen = false;
    EXPECT_EQ(image.ReadEntry(c.justsize, c.offset, c.length, leftOpen), c.decodes);
    EXPECT_TRUE(leftOpen);
    EXPECT_EQ(image.GetNumFrames(), c.hasFrame ? 1u : 0u);
    if (c.decodes) {
      EXPECT_EQ(image.GetImageWidth(), 20u);
      EXPECT_EQ(image.GetImageHeight(), 10u);
    }
    if (c.hasFrame) {
      EXPECT_TRUE(FrameBytes(image) == FrameBytes(direct));
    }
    if (c.reason) {
      // Unlike the prefix test for whole files, this compares the full text, and EXPECT_STREQ
      // copes with a null pointer.
      EXPECT_STREQ(image.GetFailure(), c.reason);
    } else {
      EXPECT_EQ(image.GetFailure(), nullptr);
    }
  }
}
