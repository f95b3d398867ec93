// QuorImage: the picture object, its recognition of file types, two-stage
// loading, memory images, and the framework-wide policy that limits how many
// file-backed pictures hold decoded pixels.
#include "quorimage.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quor_memory.h"

namespace {

enum ImageListId { kNoList = 0, kDrawnList = 1, kFileList = 2, kMemoryList = 3 };

// The three image lists. Plain pointers and counts only, so that pictures that
// outlive everything else (static objects) can still leave them at exit.
struct ImageList {
  QuorImage *head;
  QuorImage *tail;
};
ImageList imageLists[4];
int loadedCount = 0;
int imageLimit = 0;
bool fastDraw = false;

// The extensions recognised in a name, in the order they are tried.
enum Decoder { kGif, kJpg, kPng, kIco, kBmp, kNone };
const struct {
  const char *extension;
  Decoder decoder;
} kExtensions[] = {{".gif", kGif}, {".jpg", kJpg}, {".jpeg", kJpg}, {".png", kPng}, {".ico", kIco}, {".bmp", kBmp}};

// Why a file cannot be read as a picture at all (missing, a folder, not
// readable, empty), or null when it can.
const char *UnreadableFileReason(const char *path) {
  if (!path || !*path) return "no such file";
  struct stat status;
  if (stat(path, &status) != 0) return errno == ENOENT ? "no such file" : strerror(errno);
  if (S_ISDIR(status.st_mode)) return "it is a directory";
  if (FILE *probe = fopen(path, "rb"))
    fclose(probe);
  else
    return errno == EACCES ? "permission denied" : strerror(errno);
  if (status.st_size == 0) return "the file is empty";
  return nullptr;
}

}  // namespace

QuorImage::QuorImage() {
  frames.Init(1, 4);
  frameowned.Init(1, 4);
  delays.Init(1, 4);
}

QuorImage::~QuorImage() { Purge(); }

void QuorImage::Unlink() {
  if (list == kNoList) return;
  ImageList &owner = imageLists[list];
  if (listprev)
    listprev->listnext = listnext;
  else
    owner.head = listnext;
  if (listnext)
    listnext->listprev = listprev;
  else
    owner.tail = listprev;
  listprev = listnext = nullptr;
  list = kNoList;
}

void QuorImage::LinkFront(int newlist) {
  Unlink();
  ImageList &owner = imageLists[newlist];
  listnext = owner.head;
  if (owner.head)
    owner.head->listprev = this;
  else
    owner.tail = this;
  owner.head = this;
  list = newlist;
}

void QuorImage::MoveToFrontOfDrawnList() {
  if (list == kDrawnList && imageLists[kDrawnList].head == this) return;
  LinkFront(kDrawnList);
}

// Frees the decoded frames, or the frames a memory image allocated itself.
void QuorImage::FreeFrames() {
  for (unsigned i = 0; i < numframes && i < frames.GetNumEntries(); i++) {
    bool owned = !memimage || (i < frameowned.GetNumEntries() && frameowned.GetEntry(i));
    if (owned) free(frames.GetEntry(i));
    frames.SetEntry(i, nullptr);
    if (i < frameowned.GetNumEntries()) frameowned.SetEntry(i, 0);
  }
}

void QuorImage::Purge() {
  if (numframes) {
    if (!memimage && !pinned) loadedCount--;
    FreeFrames();
  }
  numframes = 0;
  width = height = 0;
  Unlink();
}

void QuorImage::SourceChanged() {
  Purge();
  LinkFront(kFileList);
  memimage = false;
  ownsdata = false;
  width = height = 0;
  LoadImage(true);
  ImageChanged();
}

void QuorImage::SetFailure(const char *reason) {
  if (failure.GetLen() == 0) failure.SetString(reason);
}

void QuorImage::AddWarning(const char *text) {
  for (unsigned i = 0; i < numwarnings; i++)
    if (strcmp(warnings[i].GetString(), text) == 0) return;
  if (numwarnings < kMaxWarnings) warnings[numwarnings++].SetString(text);
}

unsigned char *QuorImage::NewFrameBuffer(uint64_t framewidth, uint64_t frameheight, int bpp) {
  uint64_t pixels = framewidth * frameheight;  // both below 2^32: no overflow
  if (framewidth > 0xFFFFFFFFu || frameheight > 0xFFFFFFFFu || pixels > GetMaxPixels()) {
    QuorString reason;
    reason.Format("the picture is too large (%d x %d pixels; at most %d)", int(framewidth), int(frameheight),
                  int(GetMaxPixels()));
    if (framewidth > 0x7FFFFFFF || frameheight > 0x7FFFFFFF)
      reason.SetString("the picture is too large (its size does not fit in 31 bits)");
    SetFailure(reason.GetString());
    return nullptr;
  }
  unsigned char *buffer = static_cast<unsigned char *>(QuorAllocPixels(size_t(pixels) * size_t(bpp) + 1));
  // The size comes from the file: memory it cannot have is a refusal, not the
  // end of the program.
  if (!buffer) {
    QuorString reason;
    reason.Format("there is not enough memory for the picture (%d x %d pixels)", int(framewidth),
                  int(frameheight));
    SetFailure(reason.GetString());
  }
  return buffer;
}

void QuorImage::StoreFrame(unsigned index, unsigned char *buffer) {
  frames.SetEntry(index, buffer);
  if (numframes < index + 1) numframes = index + 1;
}

void QuorImage::LoadImage(bool justsize) {
  if (type == DATASOURCE_NONE) return;
  failure.Clear();
  numwarnings = 0;
  const char *imagename = GetName()->GetString();
  int imagetime = GetTime();

  Hash &cache = GetSizeCache();
  if (justsize && *imagename) {
    if (const QuorImageSize *cached = static_cast<const QuorImageSize *>(cache.Find(imagename))) {
      if (cached->time == imagetime) {
        width = unsigned(cached->width);
        height = unsigned(cached->height);
        return;
      }
    }
  }

  auto run = [&](Decoder decoder) {
    switch (decoder) {
      case kGif: return LoadGIF(justsize);
      case kJpg: return LoadJPG(justsize);
      case kPng: return LoadPNG(justsize);
      case kIco: return LoadICO(justsize);
      case kBmp: return LoadBMP(justsize);
      case kNone: break;
    }
    return false;
  };

  Decoder byName = kNone;
  for (const auto &candidate : kExtensions) {
    if (Quor::FindNoCase(imagename, candidate.extension)) {
      byName = candidate.decoder;
      break;
    }
  }
  bool recognised = byName != kNone && run(byName);

  // The signature decides only when the name's decoder read nothing: a
  // decoder that failed after keeping frames (a GIF damaged after its first
  // frame) is not run again, nor is the same decoder on the same bytes, which
  // would decode every kept frame a second time, and could describe them with
  // a size other than the one they were decoded at.
  if (!recognised && numframes == 0 && Open()) {
    unsigned char signature[4];
    unsigned got = Read(signature, 4);
    Close();
    Decoder bySignature = kNone;
    if (got == 4) {
      if (memcmp(signature, "GIF8", 4) == 0)
        bySignature = kGif;
      else if (signature[0] == 0xFF && signature[1] == 0xD8)
        bySignature = kJpg;
      else if (memcmp(signature, "\x89PNG", 4) == 0)
        bySignature = kPng;
      else if (memcmp(signature, "\0\0\1\0", 4) == 0)
        bySignature = kIco;
      else if (signature[0] == 'B' && signature[1] == 'M')
        bySignature = kBmp;
    }
    if (bySignature != byName) run(bySignature);
    recognised = recognised || bySignature != kNone;
  }

  // A picture with nothing to show says why, in the words rastify prints: a
  // file that cannot be read (before what a decoder made of its missing or
  // empty data), or bytes of no known kind. A decoder that refused its own
  // kind's data has given its reason already.
  if (numframes == 0 && width == 0) {
    const char *unreadable = type == DATASOURCE_FILE ? UnreadableFileReason(path.GetString()) : nullptr;
    if (unreadable)
      SetFailure(unreadable);
    else if (!recognised && failure.GetLen() == 0)
      SetFailure("not a GIF, JPEG, PNG, BMP or ICO picture");
  }

  if (numframes >= 1) {
    if (!pinned) loadedCount++;
    if (justsize && *imagename) {
      QuorImageSize record = {int(width), int(height), imagetime};
      cache.Add(imagename, &record);
    }
  }
}

bool QuorImage::LoadPixels() {
  if (numframes) return true;
  // Pictures decoded on load (BMP, ICO) can take the count past the limit, so
  // the least recently drawn give their pixels back until it is below. A limit
  // of 0 or less (none set yet) limits nothing; a pinned picture takes no
  // place under it.
  while (!pinned && imageLimit > 0 && loadedCount >= imageLimit) {
    QuorImage *oldest = imageLists[kDrawnList].tail;
    if (!oldest || oldest == this) break;
    oldest->Purge();
  }
  LoadImage(false);
  return numframes > 0;
}

void QuorImage::SetPinned(bool on) {
  if (on == pinned) return;
  pinned = on;
  // A file-backed picture holding pixels leaves the count (and the drawn
  // list, which the limit purges from) or joins the count again.
  if (numframes && !memimage) {
    loadedCount += on ? -1 : 1;
    if (on && list == kDrawnList) LinkFront(kFileList);
  }
}

int QuorImage::GetFrameDelay(unsigned frame) const {
  return frame < numframes && frame < delays.GetNumEntries() ? delays.GetEntry(frame) : 0;
}

const unsigned char *QuorImage::GetFrame(unsigned frame) const {
  return frame < numframes && frame < frames.GetNumEntries() ? frames.GetEntry(frame) : nullptr;
}

void QuorImage::SetScale(double sx, double sy) {
  stepx = 1.0 / sx;
  stepy = 1.0 / sy;
}

void QuorImage::SetMemImage(int frame, int newformat, unsigned newwidth, unsigned newheight, int bpp,
                            unsigned char *data) {
  SetMemFrame(frame, newformat, newwidth, newheight, bpp, data);
  ImageChanged();
}

void QuorImage::SetMemFrame(int frame, int newformat, unsigned newwidth, unsigned newheight, int bpp,
                            unsigned char *data) {
  Quor::Assert(frame >= 0, "Illegal frame number!");
  // Drawing reads every frame with the image's one size and layout: a later
  // frame of another shape would make it read past an earlier frame's buffer.
  Quor::Assert(frame == 0 || numframes == 0 ||
                   (newwidth == width && newheight == height && (bpp & 7) == bytesperpixel &&
                    (newformat & 7) == format),
               "All frames of an image must share its size and format!");
  if (frame == 0) {
    Purge();
  } else if (memimage && unsigned(frame) < numframes && frameowned.GetEntry(unsigned(frame))) {
    free(frames.GetEntry(unsigned(frame)));
    frames.SetEntry(unsigned(frame), nullptr);
  }
  memimage = true;
  ownsdata = false;
  format = newformat & 7;
  width = newwidth;
  height = newheight;
  bytesperpixel = bpp & 7;
  numframes = unsigned(frame) + 1;
  frames.SetEntry(unsigned(frame), data);
  frameowned.SetEntry(unsigned(frame), 0);
  imagelocked = true;
  LinkFront(kMemoryList);
}

void QuorImage::SetMemImageCopy(int frame, int newformat, unsigned newwidth, unsigned newheight, int bpp,
                                const unsigned char *data) {
  Quor::Assert(frame >= 0, "Illegal frame number!");
  // The pixel count of two 32-bit sides fits in 64 bits; once it is below 2^40,
  // so is the byte count's product.
  uint64_t pixels = uint64_t(newwidth) * newheight;
  uint64_t bytes = pixels * uint64_t(bpp & 7);
  Quor::Assert(pixels < (uint64_t(1) << 40) && bytes < (uint64_t(1) << 40), "Unable to allocate memory for image!");
  unsigned char *copy = static_cast<unsigned char *>(malloc(size_t(bytes) + 1));
  Quor::Assert(copy != nullptr, "Unable to allocate memory for image!");
  if (data)
    memcpy(copy, data, size_t(bytes));
  else
    memset(copy, 0, size_t(bytes));
  SetMemFrame(frame, newformat, newwidth, newheight, bpp, copy);
  ownsdata = true;
  frameowned.SetEntry(unsigned(frame), 1);
  // Last: a listener may release the image, which must then free the copy.
  ImageChanged();
}

void QuorImage::SetRawImage(const unsigned char *blob) {
  Purge();
  memimage = true;
  ownsdata = false;
  format = IMAGEFORMAT_RGB;
  width = blob[0];
  height = blob[1];
  bytesperpixel = 3;
  numframes = 1;
  frames.SetEntry(0, const_cast<unsigned char *>(blob + 2));
  frameowned.SetEntry(0, 0);
  LinkFront(kMemoryList);
  ImageChanged();
}

void QuorImage::CopyImage(QuorImage &src) {
  if (!src.LoadPixels()) return;
  const unsigned char *pixels = src.GetFrame(0);
  if (!pixels) return;
  Purge();
  format = src.format;
  width = src.width;
  height = src.height;
  bytesperpixel = src.bytesperpixel;
  memimage = true;
  ownsdata = true;
  size_t bytes = size_t(width) * height * size_t(bytesperpixel);
  unsigned char *copy = static_cast<unsigned char *>(malloc(bytes + 1));
  Quor::Assert(copy != nullptr, "Unable to allocate memory for image!");
  memcpy(copy, pixels, bytes);
  numframes = 1;
  frames.SetEntry(0, copy);
  frameowned.SetEntry(0, 1);
}

bool QuorImage::PixelsHoldRGB() const {
  return format == IMAGEFORMAT_QUORCOLOR ? bytesperpixel == 4 : bytesperpixel >= 3;
}

void QuorImage::GreyImage(int frame) {
  if (frame < 0 || unsigned(frame) >= numframes || !PixelsHoldRGB()) return;
  unsigned char *pixel = frames.GetEntry(unsigned(frame));
  if (!pixel) return;
  size_t count = size_t(width) * height;
  for (size_t i = 0; i < count; i++, pixel += bytesperpixel) {
    unsigned r, g, b;
    if (format == IMAGEFORMAT_QUORCOLOR) {
      QuorColor c;
      memcpy(&c, pixel, 4);
      r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    } else {
      r = pixel[0], g = pixel[1], b = pixel[2];
    }
    unsigned brightest = r > g ? (r > b ? r : b) : (g > b ? g : b);
    double value = brightest / 255.0;
    // Dark pixels take the disabled look's grey; light ones become neutral grey.
    if (value < 0.5) {
      r = 172, g = 168, b = 153;
    } else {
      r = g = b = unsigned(value * 255.0);
    }
    if (format == IMAGEFORMAT_QUORCOLOR) {
      QuorColor c = QuorRGB(r, g, b);
      memcpy(pixel, &c, 4);
    } else {
      pixel[0] = (unsigned char)r, pixel[1] = (unsigned char)g, pixel[2] = (unsigned char)b;
    }
  }
}

void QuorImage::SetFastDraw(bool on) { fastDraw = on; }

bool QuorImage::GetFastDraw() { return fastDraw; }

namespace {
uint64_t maxPixels = QuorImage::kMaxPixels;
}  // namespace

void QuorImage::SetMaxPixels(uint64_t pixels) { maxPixels = pixels < 1 ? 1 : pixels > kMaxPixels ? kMaxPixels : pixels; }

uint64_t QuorImage::GetMaxPixels() { return maxPixels; }

void QuorImage::InitImageCache(int limit) {
  loadedCount = 0;
  imageLimit = limit;
}

int QuorImage::GetLoadedCount() { return loadedCount; }

int QuorImage::GetImageLimit() { return imageLimit; }

Hash &QuorImage::GetSizeCache() {
  static Hash *cache = [] {
    Hash *made = new Hash;  // lives to the end of the program, like the pictures it describes
    made->Init(16, sizeof(QuorImageSize));
    return made;
  }();
  return *cache;
}
