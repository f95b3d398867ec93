// quorimage_png.cpp: the PNG decoder. libpng reads the stream from the image's
// data handle and checks it; its rows stay untransformed and are converted
// here into R, G, B, A pixels, transparency chunk included, and an interlaced
// image's passes are put together here too.
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "quorimage.h"
#include "quorimage_bitstream.h"

namespace {

// One decode. It lives in the frame of the member that runs the decode, above
// the functions that call setjmp, so what libpng's callbacks write into it is
// still there after the library jumps back.
struct PngSession {
  DataHandle *source = nullptr;
  uint64_t remaining = 0;  // bytes of the stream not yet handed to libpng
  png_structp png = nullptr;
  png_infop info = nullptr;
  unsigned char *rows = nullptr;        // the untransformed row being read
  unsigned char *passPixels = nullptr;  // one converted row of an interlace pass
  char reason[256] = "";
};

// The longest untransformed row decoded, far beyond any picture but the
// absurdly wide: three rows of it are held while decoding.
constexpr uint64_t kMaxRowBytes = uint64_t(1) << 27;

struct PngHeader {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0, pixelDepth = 0;
};

// What the row converters look pixels up in, built once per image.
struct PngPixelTables {
  // Indexed layouts (palette, and grey of up to 8 bits): R, G, B, A per index.
  // Indices beyond the palette give opaque black.
  unsigned char indexed[256][4] = {};
  bool hasPalette = true;  // false only for a palette image without PLTE
  // Grey samples of 16 bits (and the grey of 16-bit grey + alpha): 8-bit level.
  std::vector<unsigned char> greyLevels;
  // The transparent grey sample or R, G, B triple (the 16-bit triple packed in
  // 48 bits); a value no sample can take when the file has no tRNS chunk.
  uint32_t transparentGrey = 0x10000;
  uint64_t transparentRgb = ~uint64_t(0);
};

typedef void (*PngRowConverter)(const PngPixelTables &tables, const unsigned char *row, size_t rowbytes,
                                unsigned width, int pixelDepth, unsigned char *out);

void ReadFromSource(png_structp png, png_bytep data, size_t length) {
  PngSession *session = static_cast<PngSession *>(png_get_io_ptr(png));
  // A short read would leave libpng decoding whatever the buffer held.
  if (length > session->remaining || length > UINT_MAX) png_error(png, "the data ends early");
  unsigned got = session->source->Read(data, unsigned(length));
  session->remaining -= got;
  if (got != length) png_error(png, "the data ends early");
}

// The library's message becomes the image's failure reason instead of a line
// on standard error.
[[noreturn]] void RecordError(png_structp png, png_const_charp message) {
  PngSession *session = static_cast<PngSession *>(png_get_error_ptr(png));
  snprintf(session->reason, sizeof session->reason, "damaged PNG data: %s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Creates the library's structures and reads everything up to the image data.
bool StartPng(PngSession &session, PngHeader &header) {
  session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, RecordError, IgnoreWarning);
  if (session.png) session.info = png_create_info_struct(session.png);
  if (!session.info) {
    snprintf(session.reason, sizeof session.reason, "the PNG library could not be started");
    return false;
  }
  if (setjmp(png_jmpbuf(session.png))) return false;
  png_set_read_fn(session.png, &session, ReadFromSource);
  png_set_sig_bytes(session.png, 8);  // checked by the caller
  // No side may be longer than the whole picture is allowed to be.
  png_set_user_limits(session.png, png_uint_32(QuorImage::GetMaxPixels()), png_uint_32(QuorImage::GetMaxPixels()));
  // Only IHDR, PLTE, tRNS, IDAT and IEND matter here: every other chunk is
  // passed over unread, instead of being buffered whole at the size it
  // announces (a text chunk of 1.5 GB in a file of 160 bytes, say).
  png_set_keep_unknown_chunks(session.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(session.png, session.info);
  png_get_IHDR(session.png, session.info, &header.width, &header.height, &header.bitDepth, &header.colourType,
               nullptr, nullptr, nullptr);
  header.pixelDepth = png_get_channels(session.png, session.info) * header.bitDepth;
  return true;
}

// Grey level j of n: trunc(j * 255 / (n - 1)), in double arithmetic.
unsigned char GreyLevel(unsigned j, unsigned n) { return (unsigned char)(j * 255.0 / (n - 1)); }

void BuildPixelTables(const PngSession &session, const PngHeader &header, PngPixelTables &tables) {
  png_bytep trnsAlpha = nullptr;
  int trnsCount = 0;
  png_color_16p trnsColour = nullptr;
  bool hasTrns = png_get_tRNS(session.png, session.info, &trnsAlpha, &trnsCount, &trnsColour) != 0;

  if (header.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int entries = 0;
    tables.hasPalette = png_get_PLTE(session.png, session.info, &palette, &entries) != 0;
    for (int i = 0; i < 256; i++) {
      // Without a palette an index stands for its own grey level.
      png_color colour = {png_byte(i), png_byte(i), png_byte(i)};
      if (tables.hasPalette) colour = i < entries ? palette[i] : png_color{0, 0, 0};
      tables.indexed[i][0] = colour.red;
      tables.indexed[i][1] = colour.green;
      tables.indexed[i][2] = colour.blue;
    }
    for (int i = 0; i < 256; i++) tables.indexed[i][3] = 255;
    if (hasTrns && trnsAlpha)
      for (int i = 0; i < trnsCount && i < 256; i++) tables.indexed[i][3] = trnsAlpha[i];
    return;
  }

  bool grey = header.colourType == PNG_COLOR_TYPE_GRAY || header.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
  if (hasTrns && trnsColour) {
    tables.transparentGrey = trnsColour->gray;
    tables.transparentRgb = uint64_t(trnsColour->red) << 32 | uint64_t(trnsColour->green) << 16 | trnsColour->blue;
  }
  if (!grey) return;
  // Grey samples index a table of grey levels: n = 2^bits of one grey sample.
  int greyBits = header.colourType == PNG_COLOR_TYPE_GRAY ? header.pixelDepth : header.pixelDepth / 2;
  if (greyBits <= 8) {
    unsigned n = 1u << greyBits;
    for (unsigned j = 0; j < 256; j++) {
      unsigned char level = j < n ? GreyLevel(j, n) : 0;
      tables.indexed[j][0] = tables.indexed[j][1] = tables.indexed[j][2] = level;
      tables.indexed[j][3] = j == tables.transparentGrey ? 0 : 255;
    }
  } else {
    tables.greyLevels.resize(65536);
    for (unsigned j = 0; j < 65536; j++) tables.greyLevels[j] = GreyLevel(j, 65536);
  }
}

// Palette or grey of 1, 2 or 4 bits: indices packed from the top bit down. (The
// depths that do not divide a byte, which libpng refuses, take the bit reader.)
void ConvertPackedIndices(const PngPixelTables &tables, const unsigned char *row, size_t rowbytes, unsigned width,
                          int pixelDepth, unsigned char *out) {
  if (8 % pixelDepth == 0) {
    ExpandPackedIndices(row, unsigned(pixelDepth), width, tables.indexed, out);
    return;
  }
  BitStream bits;
  bits.SetMSBFirst();
  bits.SetBigEndian();
  bits.Start(row, rowbytes);
  for (unsigned x = 0; x < width; x++, out += 4) memcpy(out, tables.indexed[bits.ReadBits(pixelDepth)], 4);
}

void ConvertByteIndices(const PngPixelTables &tables, const unsigned char *row, size_t, unsigned width, int,
                        unsigned char *out) {
  for (unsigned x = 0; x < width; x++, out += 4) memcpy(out, tables.indexed[row[x]], 4);
}

void ConvertGreyAlpha8(const PngPixelTables &, const unsigned char *row, size_t, unsigned width, int,
                       unsigned char *out) {
  for (unsigned x = 0; x < width; x++, row += 2, out += 4) {
    out[0] = out[1] = out[2] = row[0];
    out[3] = row[1];
  }
}

void ConvertGrey16(const PngPixelTables &tables, const unsigned char *row, size_t, unsigned width, int,
                   unsigned char *out) {
  const unsigned char *levels = tables.greyLevels.data();
  for (unsigned x = 0; x < width; x++, row += 2, out += 4) {
    unsigned sample = unsigned(row[0]) << 8 | row[1];
    out[0] = out[1] = out[2] = levels[sample];
    out[3] = sample == tables.transparentGrey ? 0 : 255;
  }
}

void ConvertGreyAlpha16(const PngPixelTables &tables, const unsigned char *row, size_t, unsigned width, int,
                        unsigned char *out) {
  const unsigned char *levels = tables.greyLevels.data();
  for (unsigned x = 0; x < width; x++, row += 4, out += 4) {
    out[0] = out[1] = out[2] = levels[unsigned(row[0]) << 8 | row[1]];
    out[3] = row[2];  // the high byte of the 16-bit alpha
  }
}

void ConvertRgb8(const PngPixelTables &tables, const unsigned char *row, size_t, unsigned width, int,
                 unsigned char *out) {
  for (unsigned x = 0; x < width; x++, row += 3, out += 4) {
    out[0] = row[0], out[1] = row[1], out[2] = row[2];
    uint64_t rgb = uint64_t(row[0]) << 32 | uint64_t(row[1]) << 16 | row[2];
    out[3] = rgb == tables.transparentRgb ? 0 : 255;
  }
}

void ConvertRgba8(const PngPixelTables &, const unsigned char *row, size_t, unsigned width, int,
                  unsigned char *out) {
  memcpy(out, row, size_t(width) * 4);
}

void ConvertRgb16(const PngPixelTables &tables, const unsigned char *row, size_t, unsigned width, int,
                  unsigned char *out) {
  for (unsigned x = 0; x < width; x++, row += 6, out += 4) {
    out[0] = row[0], out[1] = row[2], out[2] = row[4];
    uint64_t rgb = uint64_t(row[0]) << 40 | uint64_t(row[1]) << 32 | uint64_t(row[2]) << 24 |
                   uint64_t(row[3]) << 16 | uint64_t(row[4]) << 8 | row[5];
    out[3] = rgb == tables.transparentRgb ? 0 : 255;
  }
}

void ConvertRgba16(const PngPixelTables &, const unsigned char *row, size_t, unsigned width, int,
                   unsigned char *out) {
  for (unsigned x = 0; x < width; x++, row += 8, out += 4)
    out[0] = row[0], out[1] = row[2], out[2] = row[4], out[3] = row[6];
}

// The converter for one layout, chosen by pixel depth (bits per pixel) and
// colour type; null for a layout outside the table (libpng refuses those first).
PngRowConverter SelectConverter(const PngHeader &header, const PngPixelTables &tables) {
  bool indexed = header.colourType == PNG_COLOR_TYPE_PALETTE || header.colourType == PNG_COLOR_TYPE_GRAY;
  bool greyAlpha = header.colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
  switch (header.pixelDepth) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
      if (indexed && tables.hasPalette) return ConvertPackedIndices;
      break;
    case 8:
      if (indexed) return ConvertByteIndices;
      break;
    case 16:
      if (greyAlpha) return ConvertGreyAlpha8;
      if (header.colourType == PNG_COLOR_TYPE_GRAY) return ConvertGrey16;
      break;
    case 24:
      if (header.colourType == PNG_COLOR_TYPE_RGB) return ConvertRgb8;
      break;
    case 32:
      if (greyAlpha) return ConvertGreyAlpha16;
      if (header.colourType == PNG_COLOR_TYPE_RGB_ALPHA) return ConvertRgba8;
      break;
    case 48:
      if (header.colourType == PNG_COLOR_TYPE_RGB) return ConvertRgb16;
      break;
    case 64:
      if (header.colourType == PNG_COLOR_TYPE_RGB_ALPHA) return ConvertRgba16;
      break;
  }
  return nullptr;
}

// Bytes of one untransformed row of width pixels.
uint64_t RawRowBytes(uint64_t width, int pixelDepth) { return (width * unsigned(pixelDepth) + 7) / 8; }

// Reads the image data and converts every row into frame, then reads the
// chunks after the image data. Only one untransformed row is held at a time:
// an interlaced image is read as its seven passes, each a small picture of its
// own, whose pixels are placed in the frame where they belong.
bool ReadPngPixels(PngSession &session, const PngHeader &header, const PngPixelTables &tables,
                   PngRowConverter convert, unsigned char *frame) {
  if (setjmp(png_jmpbuf(session.png))) return false;
  png_read_update_info(session.png, session.info);
  const size_t rowbytes = png_get_rowbytes(session.png, session.info);
  const size_t stride = size_t(header.width) * 4;
  session.rows = static_cast<unsigned char *>(malloc(rowbytes + 1));
  if (!session.rows) {
    snprintf(session.reason, sizeof session.reason, "there is not enough memory to decode the picture");
    return false;
  }
  if (png_get_interlace_type(session.png, session.info) == PNG_INTERLACE_NONE) {
    for (png_uint_32 y = 0; y < header.height; y++) {
      png_read_row(session.png, session.rows, nullptr);
      convert(tables, session.rows, rowbytes, header.width, header.pixelDepth, frame + y * stride);
    }
  } else {
    session.passPixels = static_cast<unsigned char *>(malloc(stride + 1));
    if (!session.passPixels) {
      snprintf(session.reason, sizeof session.reason, "there is not enough memory to decode the picture");
      return false;
    }
    for (int pass = 0; pass < 7; pass++) {
      const png_uint_32 columns = PNG_PASS_COLS(header.width, pass);
      const png_uint_32 passRows = PNG_PASS_ROWS(header.height, pass);
      if (columns == 0 || passRows == 0) continue;  // the library skips empty passes too
      const size_t passbytes = size_t(RawRowBytes(columns, header.pixelDepth));
      for (png_uint_32 r = 0; r < passRows; r++) {
        png_read_row(session.png, session.rows, nullptr);
        convert(tables, session.rows, passbytes, columns, header.pixelDepth, session.passPixels);
        const size_t y = PNG_PASS_START_ROW(pass) + (size_t(r) << PNG_PASS_ROW_SHIFT(pass));
        unsigned char *out = frame + y * stride;
        for (png_uint_32 c = 0; c < columns; c++) {
          const size_t x = PNG_PASS_START_COL(pass) + (size_t(c) << PNG_PASS_COL_SHIFT(pass));
          memcpy(out + x * 4, session.passPixels + size_t(c) * 4, 4);
        }
      }
    }
  }
  png_read_end(session.png, session.info);
  return true;
}

}  // namespace

bool QuorImage::LoadPNG(bool justsize) {
  if (!Open()) return false;
  bool result = ReadPNGStream(justsize, 0, GetSize());
  Close();
  return result;
}

bool QuorImage::ReadPNGStream(bool justsize, uint64_t offset, uint64_t streamlength) {
  uint64_t sourcesize = GetSize();
  PngSession session;
  session.source = this;
  session.remaining = offset < sourcesize ? sourcesize - offset : 0;
  if (streamlength < session.remaining) session.remaining = streamlength;

  // Anything else is left to the other decoders without a word.
  unsigned char signature[8];
  Seek(offset);
  if (session.remaining < 8 || Read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
  session.remaining -= 8;

  PngHeader header;
  bool result = StartPng(session, header);
  if (result) {
    width = header.width;
    height = header.height;
    format = IMAGEFORMAT_RGBA;
    bytesperpixel = 4;
  }
  // libpng keeps two untransformed rows of its own besides the one read here.
  if (result && !justsize && RawRowBytes(header.width, header.pixelDepth) > kMaxRowBytes) {
    SetFailure("the picture is too large (one row of its data holds more than 134217728 bytes)");
    result = false;
  } else if (result && !justsize) {
    unsigned char *frame =
        NewFrameBuffer(header.width, header.height, 4);
    result = frame != nullptr;
    if (frame) {
      PngPixelTables tables;
      BuildPixelTables(session, header, tables);
      PngRowConverter convert = SelectConverter(header, tables);
      if (!convert) {
        QuorString reason;
        reason.Format("PNG pictures of colour type %d at %d bits per pixel are not supported", header.colourType,
                      header.pixelDepth);
        SetFailure(reason.GetString());
      }
      result = convert && ReadPngPixels(session, header, tables, convert, frame);
      if (result)
        StoreFrame(0, frame);
      else
        free(frame);
    }
  }
  if (!result && session.reason[0]) SetFailure(session.reason);
  png_destroy_read_struct(session.png ? &session.png : nullptr, session.info ? &session.info : nullptr, nullptr);
  free(session.rows);
  free(session.passPixels);
  return result;
}
