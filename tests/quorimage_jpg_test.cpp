// The JPEG decoder and writer: real-world files against libjpeg's own decode,
// greyscale tripling, CMYK and YCCK conversion, data that ends early, damaged
// files, and pictures written with SaveJPG and read back.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "quorimage.h"
#include "test_files.h"

namespace {

typedef std::vector<unsigned char> Bytes;

const std::string kRealWorldDir = QUOR_TEST_DATA_DIR "/external/realworld/jpg";

// The jpeg_error_mgr must stay the first member: libjpeg hands back a pointer to it, and
// ReferenceJump casts that pointer to the whole struct to reach the jump buffer.
struct ReferenceErrors {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process. Jumping back
// to the setjmp in ReferenceDecode turns a damaged file into a false result, and the test run goes
// on.
[[noreturn]] void ReferenceJump(j_common_ptr cinfo) { longjmp(reinterpret_cast<ReferenceErrors *>(cinfo->err)->jump, 1); }
void ReferenceQuiet(j_common_ptr, int) {}

// Filled in place by ReferenceDecode. info.err points into errors of the same object, so a copy
// would still refer to the original. The sizes and pixels have meaning after a true result.
struct Reference {
  jpeg_decompress_struct info;
  ReferenceErrors errors;
  unsigned width, height, components;
  Bytes pixels;  // as libjpeg delivers them, components bytes per pixel
};

// libjpeg's own decode of a file in memory, with its default output.
bool ReferenceDecode(const Bytes &file, Reference &out) {
  // jpeg_std_error fills in the whole manager, so the two handlers must be replaced after it.
  // info.err must be set before jpeg_create_decompress, which may already report an error.
  out.info.err = jpeg_std_error(&out.errors.manager);
  out.errors.manager.error_exit = ReferenceJump;
  out.errors.manager.emit_message = ReferenceQuiet;
  // Armed before the decoder is created, so that errors in the calls below land here. The
  // decoder's state lives in the caller's object, not in locals of this function whose values a
  // longjmp could leave undefined.
  if (setjmp(out.errors.jump)) {
    jpeg_destroy_decompress(&out.info);
    return false;
  }
  jpeg_create_decompress(&out.info);
  jpeg_mem_src(&out.info, file.data(), (unsigned long)file.size());
  jpeg_read_header(&out.info, TRUE);
  jpeg_start_decompress(&out.info);
  // The output sizes and component count are final once jpeg_start_decompress has run. Without
  // further settings a colour file gives 3 components, greyscale 1 and CMYK 4.
  out.width = out.info.output_width;
  out.height = out.info.output_height;
  out.components = unsigned(out.info.output_components);
  out.pixels.assign(size_t(out.width) * out.height * out.components, 0);
  // jpeg_read_scanlines advances output_scanline itself, so it serves both as the loop's counter
  // and as the index of the row to fill.
  while (out.info.output_scanline < out.height) {
    JSAMPROW row = out.pixels.data() + size_t(out.info.output_scanline) * out.width * out.components;
    jpeg_read_scanlines(&out.info, &row, 1);
  }
  jpeg_finish_decompress(&out.info);
  jpeg_destroy_decompress(&out.info);
  return true;
}

// A picture compressed by libjpeg into memory. Pixels are in the input colour
// space; the file is written in fileSpace.
struct JpegPicture {
  unsigned width, height;
  int components;
  J_COLOR_SPACE inputSpace, fileSpace;
  bool adobeMarker;
  Bytes pixels;
};

// Keeps libjpeg's standard error manager, whose error_exit ends the process, so a picture passed
// here must be one the library accepts.
Bytes WriteJpeg(const JpegPicture &picture, int quality = 100) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // A null buffer makes jpeg_mem_dest allocate one with malloc and replace it as the data grows.
  // Pointer and size are final after jpeg_finish_compress, and the buffer is the caller's to free.
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = picture.components;
  info.in_color_space = picture.inputSpace;
  // The order matters: the defaults depend on in_color_space and set a colour space and a quality
  // of their own. jpeg_set_colorspace then resets the sampling factors and the Adobe marker flag,
  // so those are changed after it.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, picture.fileSpace);
  // Full resolution in every component: flat areas then keep their values.
  for (int c = 0; c < info.num_components; c++) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  // jpeg_set_colorspace turns the marker on for CMYK and YCCK, so the case without a marker has to
  // switch it off here.
  info.write_Adobe_marker = picture.adobeMarker;
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  for (unsigned y = 0; y < picture.height; y++) {
    JSAMPROW row = const_cast<unsigned char *>(picture.pixels.data()) + size_t(y) * picture.width * picture.components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  free(buffer);
  return out;
}

// Offset of the n-th (from 0) segment with the given marker code, walking the
// segments from the start of image (entropy-coded data is stepped over), or 0.
size_t FindSegment(const Bytes &jpeg, unsigned char code, int n = 0) {
  // Skips the two-byte start-of-image marker. Offsets found are therefore at least 2, which leaves
  // 0 free to mean not found.
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    unsigned char marker = jpeg[at + 1];
    // n is counted down on a matching marker alone, because && skips the decrement otherwise. With
    // n = 1 the first match lowers it to 0 and the second is returned.
    if (marker == code && n-- == 0) return at;
    // The length is big-endian and counts its own two bytes but not the marker's two. A length
    // field of 00 0C thus moves on by 2 + 12 = 14 bytes.
    at += 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    if (marker == 0xDA) {
      // The scan's data runs to the next marker other than a stuffed zero or a restart.
      while (at + 1 < jpeg.size() &&
             !(jpeg[at] == 0xFF && jpeg[at + 1] != 0 && (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7)))
        at++;
    }
  }
  return 0;
}

std::vector<std::string> RealWorldFiles() {
  std::vector<std::string> paths;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(kRealWorldDir))
    if (entry.path().extension() == ".jpg") paths.push_back(entry.path().string());
  return paths;
}

// Gives an empty vector when frame 0 has no pixels, so a failed load shows up as a size or content
// mismatch, not as a null read.
Bytes FrameBytes(const QuorImage &image) {
  const unsigned char *frame = image.GetFrame(0);
  if (!frame) return Bytes();
  return Bytes(frame, frame + size_t(image.GetImageWidth()) * image.GetImageHeight() * image.GetBytesPerPixel());
}

std::string FailureText(const QuorImage &image) { return image.GetFailure() ? image.GetFailure() : ""; }

}  // namespace

TEST(JpegDecoder, RealWorldFilesMatchLibjpeg) {
  std::vector<std::string> paths = RealWorldFiles();
  // Without this an empty directory would let the test pass with nothing compared.
  ASSERT_FALSE(paths.empty());
  for (const std::string &path : paths) {
    SCOPED_TRACE(path);
    Reference reference;
    bool decodable = ReferenceDecode(ReadFileBytes(path), reference);
    QuorImage image;
    // Capture starts before SetFilename because that call already reads the header, and libjpeg
    // could print a message there.
    testing::internal::CaptureStderr();
    image.SetFilename(path.c_str());
    bool loaded = image.LoadPixels();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Greyscale and four-component files are left out of the pixel comparison: libjpeg delivers 1
    // or 4 bytes per pixel for them, while QuorImage gives 3. The tests below cover their
    // conversion.
    if (!decodable || reference.components != 3) {
      // Refused: no pixels, and a reason for the user.
      if (!loaded) {
        EXPECT_NE(image.GetFailure(), nullptr);
      }
      continue;
    }
    ASSERT_TRUE(loaded) << FailureText(image);
    EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_JPG);
    EXPECT_EQ(image.GetBytesPerPixel(), 3);
    EXPECT_EQ(image.GetImageWidth(), reference.width);
    EXPECT_EQ(image.GetImageHeight(), reference.height);
    // Compared byte for byte, without tolerance. EXPECT_TRUE keeps a mismatch from printing two
    // whole pictures.
    EXPECT_TRUE(FrameBytes(image) == reference.pixels);
  }
}

TEST(JpegDecoder, GreyscaleIsTripled) {
  JpegPicture grey = {3, 2, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false, {0, 100, 255, 30, 60, 90}};
  Bytes jpeg = WriteJpeg(grey);
  // JPEG is lossy, so the frame is checked against libjpeg's decode of the same file, not against
  // the grey values written above.
  Reference reference;
  ASSERT_TRUE(ReferenceDecode(jpeg, reference));
  ASSERT_EQ(reference.components, 1u);

  QuorImage image;
  image.SetMemory(jpeg.data(), unsigned(jpeg.size()));
  ASSERT_TRUE(image.LoadPixels());
  ASSERT_EQ(image.GetImageWidth(), 3u);
  ASSERT_EQ(image.GetImageHeight(), 2u);
  Bytes frame = FrameBytes(image);
  ASSERT_EQ(frame.size(), 2u * 9);
  for (size_t i = 0; i < reference.pixels.size(); i++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(frame[3 * i + c], reference.pixels[i]) << "pixel " << i;
}

TEST(JpegDecoder, FourComponentFilesBecomeRgb) {
  // Two flat 8 x 8 blocks of ink (C, M, Y, K, 255 = full ink), so that
  // compression keeps the values within a step or two.
  const unsigned char inks[2][4] = {{0, 255, 255, 0}, {40, 80, 120, 60}};
  // Adobe files hold 255 minus the ink, so inverted describes the same picture as stored and all
  // three cases share one expected colour.
  Bytes stored, inverted;
  for (unsigned y = 0; y < 8; y++)
    for (unsigned x = 0; x < 16; x++)
      for (int c = 0; c < 4; c++) {
        stored.push_back(inks[x / 8][c]);
        inverted.push_back((unsigned char)(255 - inks[x / 8][c]));
      }
  struct Case {
    const char *what;
    JpegPicture picture;
  } cases[] = {
      {"CMYK without an Adobe marker", {16, 8, 4, JCS_CMYK, JCS_CMYK, false, stored}},
      {"Adobe CMYK, stored inverted", {16, 8, 4, JCS_CMYK, JCS_CMYK, true, inverted}},
      {"Adobe YCCK, stored inverted", {16, 8, 4, JCS_CMYK, JCS_YCCK, true, inverted}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes jpeg = WriteJpeg(c.picture);
    QuorImage image;
    image.SetMemory(jpeg.data(), unsigned(jpeg.size()));
    ASSERT_TRUE(image.LoadPixels()) << FailureText(image);
    ASSERT_EQ(image.GetBytesPerPixel(), 3);
    const unsigned char *frame = image.GetFrame(0);
    // The first and last columns of both blocks, taken from row 4. They would show colour bleeding
    // across the edge at x = 8.
    for (unsigned x : {0u, 7u, 8u, 15u}) {
      const unsigned char *ink = inks[x / 8];
      for (int c = 0; c < 3; c++) {
        // Each colour is what its ink and black let through. For the second block, red is (255 -
        // 40) * (255 - 60) / 255, about 164; for the first, full magenta and yellow leave pure
        // red.
        double expected = (255 - ink[c]) * (255 - ink[3]) / 255.0;
        EXPECT_NEAR(frame[(4 * 16 + x) * 3 + c], expected, 3.0) << "x " << x << " channel " << c;
      }
    }
  }
}

TEST(JpegDecoder, OtherComponentCountsAreRefused) {
  // JCS_UNKNOWN stores the components unconverted, which is how a two-component file can be made
  // at all.
  JpegPicture twoComponents = {8, 8, 2, JCS_UNKNOWN, JCS_UNKNOWN, false, Bytes(8 * 8 * 2, 90)};
  Bytes jpeg = WriteJpeg(twoComponents);
  QuorImage image;
  image.SetMemory(jpeg.data(), unsigned(jpeg.size()));
  EXPECT_FALSE(image.LoadPixels());
  EXPECT_EQ(image.GetFrame(0), nullptr);
  EXPECT_EQ(FailureText(image), "JPEG pictures of 2 colour components are not supported");
}

TEST(JpegDecoder, DataEndingEarlyStillGivesAFullFrame) {
  for (const char *name : {"/iptc.jpg", "/progressive/cat.jpg"}) {
    SCOPED_TRACE(name);
    Bytes whole = ReadFileBytes(kRealWorldDir + name);
    size_t scan = FindSegment(whole, 0xDA);
    ASSERT_NE(scan, 0u);
    size_t headerLength = size_t(whole[scan + 2]) << 8 | whole[scan + 3];
    // Keeps everything up to the first scan, its marker (2 bytes) and header, and 40 bytes of
    // compressed data, so the size is known but most of the picture is absent.
    Bytes cut(whole.begin(), whole.begin() + scan + 2 + headerLength + 40);
    Reference reference;
    // The whole file is decoded for its dimensions and byte count; the pixels of the cut file are
    // expected to differ and are not compared.
    ASSERT_TRUE(ReferenceDecode(whole, reference));

    QuorImage image;
    testing::internal::CaptureStderr();
    image.SetMemory(cut.data(), unsigned(cut.size()));
    ASSERT_TRUE(image.LoadPixels()) << FailureText(image);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the library's warning is kept, not printed
    EXPECT_EQ(image.GetFailure(), nullptr);
    ASSERT_EQ(image.GetNumWarnings(), 1u);
    EXPECT_STREQ(image.GetWarning(0), "Premature end of JPEG file");
    EXPECT_EQ(image.GetImageWidth(), reference.width);
    EXPECT_EQ(image.GetImageHeight(), reference.height);
    EXPECT_EQ(FrameBytes(image).size(), reference.pixels.size());
  }
}

// SetFilename alone must give the size and a valid image with no frame stored; LoadPixels then
// adds the frame.
TEST(JpegDecoder, SizeOnlyLoadLeavesPixelsForTheFirstDraw) {
  QuorImage image;
  image.SetFilename((kRealWorldDir + "/portrait_2.jpg").c_str());
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetImageWidth(), 113u);
  EXPECT_EQ(image.GetImageHeight(), 150u);
  EXPECT_EQ(image.GetNumFrames(), 0u);
  ASSERT_TRUE(image.LoadPixels());
  EXPECT_EQ(image.GetNumFrames(), 1u);
}

TEST(JpegDecoder, DamagedOrOversizedFilesFailWithAReason) {
  Bytes progressive = ReadFileBytes(kRealWorldDir + "/progressive/cat.jpg");
  // A precision libjpeg cannot decode: refused while reading the header.
  Bytes badPrecision = progressive;
  // 0xC2 marks a progressive frame header. After marker and length come the precision at offset 4,
  // the height at 5 and the width at 7.
  size_t frameHeader = FindSegment(badPrecision, 0xC2);
  ASSERT_NE(frameHeader, 0u);
  badPrecision[frameHeader + 4] = 12;
  // A later scan with impossible parameters: refused after the frame was allocated.
  Bytes badScan = progressive;
  // The second scan is damaged, not the first, so decoding has begun when the error comes and the
  // frame must be given up again.
  size_t secondScan = FindSegment(badScan, 0xDA, 1);
  ASSERT_NE(secondScan, 0u);
  size_t scanComponents = badScan[secondScan + 4];
  // The component count at offset 4 is followed by two bytes per component, then the spectral
  // start. With 3 components that is offset 11. Coefficients run from 0 to 63, so 70 is
  // impossible.
  badScan[secondScan + 5 + 2 * scanComponents] = 70;  // spectral selection start
  // 30000 x 30000 announced: refused before the library allocates for it.
  Bytes huge = progressive;
  // Height and width are big-endian: 30000 is stored as 0x75, 0x30. Together they announce 900
  // million pixels.
  for (size_t field : {frameHeader + 5, frameHeader + 7}) huge[field] = 30000 >> 8, huge[field + 1] = 30000 & 0xFF;

  struct Case {
    const char *what;
    Bytes jpeg;
    // Whether the header alone is good enough for IsValid before any pixels are asked for.
    bool sized;
    const char *reason;
  } cases[] = {
      {"unsupported precision", badPrecision, false, "damaged JPEG data: Unsupported JPEG data precision 12"},
      {"impossible scan parameters", badScan, true, "damaged JPEG data: Invalid progressive parameters"},
      {"more pixels than any picture may have", huge, true, "the picture is too large"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorImage image;
    testing::internal::CaptureStderr();
    image.SetMemory(c.jpeg.data(), unsigned(c.jpeg.size()));
    EXPECT_EQ(image.IsValid(), c.sized);
    EXPECT_FALSE(image.LoadPixels());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(image.GetFrame(0), nullptr);
    // rfind with position 0 can match only at the start, so this tests a prefix and lets a reason
    // go on with details such as the size.
    EXPECT_EQ(FailureText(image).rfind(c.reason, 0), 0u) << FailureText(image);
  }
}

TEST(JpegWriter, SavedPictureReadsBackClose) {
  const unsigned width = 64, height = 48;
  struct Case {
    const char *what;
    int format, bytesPerPixel;
  } cases[] = {
      {"R, G, B", IMAGEFORMAT_RGB, 3},
      {"R, G, B, A", IMAGEFORMAT_RGBA, 4},
      {"QuorColor", IMAGEFORMAT_QUORCOLOR, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A smooth picture: JPEG keeps it closely at high quality.
    Bytes pixels(size_t(width) * height * c.bytesPerPixel, 0);
    Bytes rgb;
    for (unsigned y = 0; y < height; y++)
      for (unsigned x = 0; x < width; x++) {
        // No channel wraps round, which would put hard edges into the picture: r reaches 252, g
        // 235, and b stays between 81 and 191. Adding x before subtracting y keeps the unsigned
        // sum from going below zero.
        unsigned char r = (unsigned char)(x * 4), g = (unsigned char)(y * 5), b = (unsigned char)(128 + x - y);
        rgb.insert(rgb.end(), {r, g, b});
        unsigned char *pixel = &pixels[(size_t(y) * width + x) * c.bytesPerPixel];
        if (c.format == IMAGEFORMAT_QUORCOLOR) {
          QuorColor colour = QuorRGB(r, g, b);
          memcpy(pixel, &colour, 4);
        } else {
          // In the four-byte case alpha keeps the 0 it was filled with, so the comparison holds
          // only if SaveJPG leaves alpha out of the colours.
          pixel[0] = r, pixel[1] = g, pixel[2] = b;
        }
      }
    QuorImage source;
    source.SetMemImageCopy(0, c.format, width, height, c.bytesPerPixel, pixels.data());
    // Each case overwrites the same file in the working directory, so it is read back before the
    // next one starts.
    ASSERT_TRUE(source.SaveJPG("saved.jpg", 95));

    QuorImage saved;
    saved.SetFilename("saved.jpg");
    ASSERT_TRUE(saved.LoadPixels());
    ASSERT_EQ(saved.GetImageWidth(), width);
    ASSERT_EQ(saved.GetImageHeight(), height);
    Bytes back = FrameBytes(saved);
    double difference = 0;
    for (size_t i = 0; i < rgb.size(); i++) difference += std::abs(int(back[i]) - int(rgb[i]));
    // The mean error over 64 * 48 * 3 = 9216 samples, so single values may be further off than 2.
    EXPECT_LT(difference / rgb.size(), 2.0);
  }
}

TEST(JpegWriter, FailuresReturnFalse) {
  unsigned char pixels[4 * 3] = {};
  QuorImage image;
  EXPECT_FALSE(image.SaveJPG("nothing.jpg", 90));  // no pixels
  EXPECT_FALSE(std::filesystem::exists("nothing.jpg"));

  image.SetMemImage(0, IMAGEFORMAT_RGB, 2, 2, 3, pixels);
  EXPECT_FALSE(image.SaveJPG("no-such-directory/picture.jpg", 90));

  // The library refuses an empty picture: no file is left behind.
  image.SetMemImage(0, IMAGEFORMAT_RGB, 0, 2, 3, pixels);
  // libjpeg's standard handler prints its error and ends the process. Reaching the checks below
  // with nothing captured shows that SaveJPG handles the error itself.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(image.SaveJPG("empty.jpg", 90));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::filesystem::exists("empty.jpg"));
}
