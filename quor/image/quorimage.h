// quorimage.h: QuorImage, the framework's picture. A data handle whose bytes are
// a GIF, JPEG, PNG, ICO or BMP file, decoded into one or more frames of raw
// pixels, plus what drawing needs (scale, format). Setting a source reads the
// size at once (and for BMP and ICO the pixels); the other formats decode their
// pixels on the first draw. A framework-wide policy limits how many file-backed
// pictures hold decoded pixels at one time.
#pragma once

#include <cstdint>

#include "datahandle.h"
#include "hash.h"

// How every frame of an image lays out its pixels.
enum QuorImageFormat {
  IMAGEFORMAT_RGB = 0,        // 3 bytes R, G, B (raw images)
  IMAGEFORMAT_GIF = 1,        // 4 bytes R, G, B, A (GIF decoder)
  IMAGEFORMAT_JPG = 2,        // 3 bytes R, G, B (JPEG decoder)
  IMAGEFORMAT_RGBA = 3,       // 4 bytes R, G, B, A (PNG, BMP and ICO decoders)
  IMAGEFORMAT_QUORCOLOR = 4,  // one 32-bit QuorColor (callers of SetMemImage)
  IMAGEFORMAT_NONE = 5,
};

// A size cache record: the size of a picture seen before and the time stamp of
// its source then.
struct QuorImageSize {
  int width, height, time;
};

class QuorImage : public DataHandle {
 public:
  // Pictures announcing more pixels than this are refused before any allocation.
  static constexpr uint64_t kMaxPixels = uint64_t(1) << 28;
  // The limit in force for every picture the process decodes: kMaxPixels
  // unless a program that only ever needs small pictures lowers it (the fuzz
  // targets do, so that each input stays cheap). Kept within 1 .. kMaxPixels.
  static void SetMaxPixels(uint64_t pixels);
  static uint64_t GetMaxPixels();

  QuorImage();
  ~QuorImage() override;

  // Reload: purge, join the file list, read the size (BMP and ICO: the pixels).
  void SourceChanged() override;
  // Called after new pixels arrive (reload, memory images); empty here.
  virtual void ImageChanged() {}
  // Frees the pixels; width and height become 0 and the image leaves its list.
  virtual void Purge();

  // Recognises the format (by name, then by signature) and runs one decoder.
  void LoadImage(bool justsize);
  // Makes sure the pixels are in memory; true when at least one frame is present.
  bool LoadPixels();
  // A pinned picture keeps its pixels (and so its size) once it has them: the
  // limit on pictures holding pixels neither counts it nor purges it. The
  // skin pins its parts, which must always know their sizes.
  void SetPinned(bool on);
  bool IsPinned() const { return pinned; }

  bool IsValid() const { return width != 0 && height != 0; }
  unsigned GetImageWidth() const { return width; }
  unsigned GetImageHeight() const { return height; }
  unsigned GetNumFrames() const { return numframes; }
  int GetFrameDelay(unsigned frame) const;
  int GetFormat() const { return format; }
  int GetBytesPerPixel() const { return bytesperpixel; }
  // The pixels of a frame in memory, or null.
  const unsigned char *GetFrame(unsigned frame) const;
  // Why the last load produced no pixels (a short phrase for the user), or
  // null: a file that cannot be read ("no such file", "it is a directory",
  // "permission denied", "the file is empty"), bytes of no known kind ("not a
  // GIF, JPEG, PNG, BMP or ICO picture") or the decoder's reason for damaged
  // data.
  const char *GetFailure() const { return failure.GetLen() ? failure.GetString() : nullptr; }
  // What the last load noticed and read past (a JPEG that ends early, stray
  // bytes in it), in the decoder's words: the pixels may not be what was meant.
  static constexpr unsigned kMaxWarnings = 4;
  unsigned GetNumWarnings() const { return numwarnings; }
  const char *GetWarning(unsigned index) const {
    return index < numwarnings ? warnings[index].GetString() : nullptr;
  }

  // Steps are source pixels per destination pixel: 1/scale.
  void SetScale(double sx, double sy);
  double GetScaleX() const { return 1.0 / stepx; }
  double GetScaleY() const { return 1.0 / stepy; }
  double GetScaledImageWidth() const { return GetScaleX() * width; }
  double GetScaledImageHeight() const { return GetScaleY() * height; }

  // Memory images: the caller's buffer used as a frame (not copied, not freed),
  // a copy the image owns (zero-filled when data is null), or a raw blob of
  // width, height and R,G,B triples used in place.
  void SetMemImage(int frame, int format, unsigned width, unsigned height, int bpp, unsigned char *data);
  void SetMemImageCopy(int frame, int format, unsigned width, unsigned height, int bpp,
                       const unsigned char *data);
  void SetRawImage(const unsigned char *blob);
  // A private copy of src's frame 0.
  void CopyImage(QuorImage &src);
  // Greys out one frame in place: dark pixels become the disabled grey.
  void GreyImage(int frame);

  // Drawing onto the current surface within the current clip (scaled by the
  // steps, area-averaged, composited through alpha).
  bool Draw(int frame, int x, int y);
  bool DrawAlpha(int frame, int x, int y, double alpha);
  bool TileDraw(int frame, int lx, int ty, int rx, int by);
  void DrawStretchBands(int frame, int lx, int ty, int rx, int by, bool horizontal);
  // Point-sampled scaling while windows are dragged.
  static void SetFastDraw(bool on);
  static bool GetFastDraw();

  bool SaveJPG(const char *filename, int quality);

  // Framework-wide image state, set up by Quor::Init: no picture counted as
  // holding pixels, the limit of pictures that may, and an empty size cache.
  static void InitImageCache(int limit);
  static int GetLoadedCount();
  static int GetImageLimit();
  // Name -> QuorImageSize of pictures already seen.
  static Hash &GetSizeCache();

 protected:
  bool LoadGIF(bool justsize);
  bool LoadJPG(bool justsize);
  bool LoadPNG(bool justsize);
  bool LoadICO(bool justsize);
  bool LoadBMP(bool justsize);
  // Decodes a PNG stream at [offset, offset + length) of the source, which the
  // caller has open (an icon entry that holds a PNG instead of a bitmap).
  bool ReadPNGStream(bool justsize, uint64_t offset, uint64_t length);

  // Records why pixels could not be had; the first reason of a load is kept.
  void SetFailure(const char *reason);
  // Records a warning of the load; a repeated one, or one past kMaxWarnings, is dropped.
  void AddWarning(const char *text);
  // A new frame buffer of width x height pixels of bpp bytes, or null (with the
  // failure recorded) when the picture announces more than kMaxPixels pixels or
  // the memory cannot be had.
  unsigned char *NewFrameBuffer(uint64_t framewidth, uint64_t frameheight, int bpp);
  // Stores a decoded frame as frame number index (the image owns it).
  void StoreFrame(unsigned index, unsigned char *buffer);
  // Drawing moves a file-backed image to the front of the drawn list.
  void MoveToFrontOfDrawnList();

  // Membership in one of the framework's image lists (drawn, file, memory).
  QuorImage *listprev = nullptr;
  QuorImage *listnext = nullptr;
  int list = 0;

  bool imagelocked = false;  // a memory image that never joins the drawn list
  bool pinned = false;       // out of the limit: never counted, never purged by it
  bool memimage = false;   // pixels came from memory, not from the source
  bool ownsdata = false;   // the frame buffers are the image's to free
  int format = IMAGEFORMAT_NONE;
  int bytesperpixel = 0;
  double stepx = 1.0;
  double stepy = 1.0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned numframes = 0;
  Array<unsigned char *> frames;
  // Per frame of a memory image: whether the image allocated it (and frees it).
  // Frames lent by the caller and copies can then be mixed in one image.
  Array<unsigned char> frameowned;
  Array<int> delays;
  QuorString failure;
  QuorString warnings[kMaxWarnings];
  unsigned numwarnings = 0;

 private:
  // Whether every pixel holds at least R, G and B (QuorColor pixels: 4 bytes),
  // as the code that reads a frame's colours needs.
  bool PixelsHoldRGB() const;
  // SetMemImage without the notification.
  void SetMemFrame(int frame, int format, unsigned width, unsigned height, int bpp, unsigned char *data);
  void Unlink();
  void LinkFront(int newlist);
  void FreeFrames();
};
