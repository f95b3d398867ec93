// The picture object: memory images, copies, grey-out, scale, purge, archive names.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "big.h"
#include "fatal.h"
#include "picture_writers.h"
#include "quorimage.h"
#include "test_files.h"

namespace {

// Counts notifications: the setters reach this override through the virtual ImageChanged, so a
// test can check that one call to a setter notifies exactly once.
class CountingImage : public QuorImage {
 public:
  int changes = 0;
  void ImageChanged() override { changes++; }
};

}  // namespace

TEST(QuorImage, NewImageIsEmptyAndUnscaled) {
  QuorImage image;
  EXPECT_FALSE(image.IsValid());
  EXPECT_EQ(image.GetNumFrames(), 0u);
  EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_NONE);
  EXPECT_EQ(image.GetBytesPerPixel(), 0);
  EXPECT_EQ(image.GetScaleX(), 1.0);
  // An image without frames answers queries about frame 0 with null and 0, so asking needs no
  // check of the frame count first.
  EXPECT_EQ(image.GetFrame(0), nullptr);
  EXPECT_EQ(image.GetFrameDelay(0), 0);
  EXPECT_FALSE(image.LoadPixels());
}

TEST(QuorImage, ScaleStoresReciprocalSteps) {
  QuorImage image;
  unsigned char pixels[4 * 2 * 3] = {};
  image.SetMemImage(0, IMAGEFORMAT_RGB, 4, 2, 3, pixels);
  image.SetScale(2, 0.5);
  EXPECT_EQ(image.GetScaleX(), 2.0);
  EXPECT_EQ(image.GetScaleY(), 0.5);
  EXPECT_EQ(image.GetScaledImageWidth(), 8.0);
  EXPECT_EQ(image.GetScaledImageHeight(), 1.0);
  // The image keeps 1/scale and the getter inverts it again. In floating point 1/(1/x) need not
  // equal x to the last bit, so the expected value repeats both divisions instead of comparing
  // with 3.0 / 11.
  image.SetScale(3.0 / 11, 1);
  EXPECT_EQ(image.GetScaleX(), 1.0 / (1.0 / (3.0 / 11)));
}

TEST(QuorImage, MemoryImagesBorrowCopyOrUseARawBlob) {
  CountingImage image;
  unsigned char borrowed[2 * 2 * 4] = {1, 2, 3, 4};
  image.SetMemImage(0, IMAGEFORMAT_RGBA, 2, 2, 4, borrowed);
  EXPECT_EQ(image.changes, 1);
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetFrame(0), borrowed);
  EXPECT_TRUE(image.LoadPixels());

  // Index 1 adds a frame because size and format match frame 0. The pointer must differ from the
  // source while the bytes agree.
  image.SetMemImageCopy(1, IMAGEFORMAT_RGBA, 2, 2, 4, borrowed);
  EXPECT_EQ(image.GetNumFrames(), 2u);
  EXPECT_NE(image.GetFrame(1), borrowed);
  EXPECT_EQ(memcmp(image.GetFrame(1), borrowed, sizeof borrowed), 0);
  // Setting frame 0 drops the frames after it, so the count falls from 2 to 1, and the new shape
  // may differ. With no source, the 3 x 1 x 4 = 12 bytes are zeroed.
  image.SetMemImageCopy(0, IMAGEFORMAT_QUORCOLOR, 3, 1, 4, nullptr);  // zero-filled
  EXPECT_EQ(image.GetNumFrames(), 1u);
  for (int i = 0; i < 12; i++) EXPECT_EQ(image.GetFrame(0)[i], 0);

  // A raw blob starts with one byte of width and one of height, here 2 and 1, followed by 2 x 1 x
  // 3 = 6 bytes of RGB. The frame points into the blob at offset 2, so the blob must outlive its
  // use by the image.
  const unsigned char blob[] = {2, 1, 10, 20, 30, 40, 50, 60};
  image.SetRawImage(blob);
  EXPECT_EQ(image.GetFormat(), IMAGEFORMAT_RGB);
  EXPECT_EQ(image.GetImageWidth(), 2u);
  EXPECT_EQ(image.GetImageHeight(), 1u);
  EXPECT_EQ(image.GetFrame(0), blob + 2);
  // Four setter calls so far, borrowed, copied, zero-filled and raw, with one notification each.
  EXPECT_EQ(image.changes, 4);

  image.Purge();
  EXPECT_FALSE(image.IsValid());
  EXPECT_EQ(image.GetNumFrames(), 0u);
}

namespace {

// A listener that lets go of its picture's pixels as soon as they change.
class ReleasingImage : public QuorImage {
 public:
  bool ownedWhenNotified = false;
  void ImageChanged() override {
    // Sampled before Purge, so the flag shows the ownership the setter had established when it
    // notified. Each notification overwrites it.
    ownedWhenNotified = ownsdata;
    Purge();
  }
};

}  // namespace

TEST(QuorImage, ACopyIsTheImagesOwnBeforeListenersHearOfIt) {
  // Released inside the notification, the copy is freed with the image's
  // frames (a leak shows under the sanitizers' leak check otherwise).
  ReleasingImage image;
  unsigned char pixels[2 * 2 * 4] = {9};
  image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, 2, 2, 4, pixels);
  EXPECT_TRUE(image.ownedWhenNotified);
  // Purge has already run inside the setter, so no frame may be left or added once the
  // notification returns.
  EXPECT_EQ(image.GetNumFrames(), 0u);
  image.SetMemImage(0, IMAGEFORMAT_RGBA, 2, 2, 4, pixels);  // borrowed: not the image's
  EXPECT_FALSE(image.ownedWhenNotified);
  // The purge during the second notification must leave the caller's array as it was.
  EXPECT_EQ(pixels[0], 9);
}

TEST(QuorImage, CopiedMemoryImageTooLargeIsFatal) {
  // 2^31 x 2^31 x 4 bytes is 2^64: a size that wraps to 0 must not pass.
  QuorImage image;
  EXPECT_FATAL(image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, 1u << 31, 1u << 31, 4, nullptr),
               "Unable to allocate memory for image!");
  // 2^20 x 2^20 x 4 is 2^42 bytes. This fits in 64 bits without wrapping, so the size itself has
  // to be refused.
  EXPECT_FATAL(image.SetMemImageCopy(0, IMAGEFORMAT_RGBA, 1u << 20, 1u << 20, 4, nullptr),
               "Unable to allocate memory for image!");
}

TEST(QuorImage, LaterFramesKeepTheImagesShape) {
  QuorImage image;
  unsigned char first[2 * 2 * 4] = {}, larger[3 * 3 * 4] = {};
  image.SetMemImage(0, IMAGEFORMAT_RGBA, 2, 2, 4, first);
  image.SetMemImage(1, IMAGEFORMAT_RGBA, 2, 2, 4, first);
  EXPECT_EQ(image.GetNumFrames(), 2u);
  EXPECT_FATAL(image.SetMemImage(2, IMAGEFORMAT_RGBA, 3, 3, 4, larger),
               "All frames of an image must share its size and format!");
  // Frame 1 already exists, yet replacing it is held to the same rule as adding one: equal width
  // and height do not help when the format differs.
  EXPECT_FATAL(image.SetMemImageCopy(1, IMAGEFORMAT_RGB, 2, 2, 3, nullptr),
               "All frames of an image must share its size and format!");
  image.SetMemImage(0, IMAGEFORMAT_RGBA, 3, 3, 4, larger);  // a new first frame starts afresh
  EXPECT_EQ(image.GetNumFrames(), 1u);
}

TEST(QuorImage, CopyImageTakesFrameZero) {
  QuorImage source, copy;
  unsigned char pixels[3 * 4] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 12};
  source.SetMemImage(0, IMAGEFORMAT_RGBA, 3, 1, 4, pixels);
  copy.CopyImage(source);
  EXPECT_EQ(copy.GetImageWidth(), 3u);
  EXPECT_EQ(copy.GetFormat(), IMAGEFORMAT_RGBA);
  ASSERT_NE(copy.GetFrame(0), nullptr);
  // The copy has pixels of its own, although the source only borrowed its array.
  EXPECT_NE(copy.GetFrame(0), pixels);
  EXPECT_EQ(memcmp(copy.GetFrame(0), pixels, sizeof pixels), 0);

  QuorImage nothing, untouched;
  untouched.CopyImage(nothing);  // nothing to copy: unchanged
  EXPECT_FALSE(untouched.IsValid());
}

TEST(QuorImage, GreyImageInEveryPixelLayout) {
  QuorImage image;
  // Byte formats: dark pixels take the disabled grey, light ones their brightest channel.
  unsigned char rgba[] = {10, 20, 127, 77, 200, 40, 128, 99, 255, 255, 255, 0};
  // The image borrows the array, so GreyImage writes straight into it and the test can compare the
  // array itself.
  image.SetMemImage(0, IMAGEFORMAT_RGBA, 3, 1, 4, rgba);
  image.GreyImage(0);
  // The first pixel's brightest channel is 127, so it becomes 172, 168, 153. The second reaches
  // 200, so all three channels become 200. Alpha, the fourth byte, stays 77, 99 and 0.
  unsigned char expected[] = {172, 168, 153, 77, 200, 200, 200, 99, 255, 255, 255, 0};
  EXPECT_EQ(memcmp(rgba, expected, sizeof rgba), 0);

  // A brightest channel of 128 is the lowest that counts as light, and gives 128 in all three. The
  // second colour's channels are 32, 64 and 96, so it takes the disabled grey.
  QuorColor colours[] = {QuorRGB(0, 0, 128), 0x00204060};
  image.SetMemImage(0, IMAGEFORMAT_QUORCOLOR, 2, 1, 4, reinterpret_cast<unsigned char *>(colours));
  image.GreyImage(0);
  EXPECT_EQ(colours[0], QuorRGB(128, 128, 128));
  EXPECT_EQ(colours[1], QuorRGB(172, 168, 153));
  image.GreyImage(5);  // no such frame: nothing happens

  // Pixels too small to hold a colour are left alone, not read past.
  unsigned char twoBytes[] = {1, 2, 3, 4};
  // The format says RGB but a pixel has only 2 bytes. Handling three channels here would run past
  // the end of the 4-byte array.
  image.SetMemImage(0, IMAGEFORMAT_RGB, 2, 1, 2, twoBytes);
  image.GreyImage(0);
  EXPECT_EQ(twoBytes[3], 4);
}

TEST(QuorImage, UnsetSourceLoadsNothing) {
  QuorImage image;
  image.SetFilename("no-such-picture.png");
  EXPECT_FALSE(image.IsValid());
  EXPECT_FALSE(image.LoadPixels());
  image.SetMemory("abc", 3);  // too short for any signature
  EXPECT_FALSE(image.IsValid());
}

TEST(QuorImage, ANameInARegisteredArchiveIsReadFromTheArchive) {
  // The same name on disk holds something else entirely.
  WriteWholeFile("_tl.bmp", "not this one");
  WriteWholeFile("inside.bmp", WriteBmp24(MakeTestPicture(3, 2, false, 9)));
  {
    BigFile maker;
    maker.SetFilename("skin.big");
    maker.Load(true);
    DataHandle source;
    source.SetFilename("inside.bmp");
    // The archive entry gets the name _tl.bmp but the contents of inside.bmp, so the 3 x 2 size
    // checked below can only come from the archive.
    ASSERT_TRUE(maker.AddFile("_tl.bmp", &source, true));
  }
  DataHandle::InitArchiveList();
  BigFile *archive = new BigFile;
  archive->SetFilename("skin.big");
  DataHandle::RegisterArchive(archive);
  QuorImage image;
  // The upper-case name must still find the entry stored in lower case.
  image.SetFilename("_TL.BMP");
  EXPECT_EQ(image.GetImageWidth(), 3u);
  EXPECT_EQ(image.GetImageHeight(), 2u);
  EXPECT_TRUE(image.LoadPixels());
  // The archive list is static and would outlast this test, so later file names could still be
  // looked up in skin.big.
  DataHandle::PurgeArchiveList();
}
