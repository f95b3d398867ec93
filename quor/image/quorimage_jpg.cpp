// quorimage_jpg.cpp: the JPEG decoder and writer. libjpeg reads the picture
// from the image's data handle through a source manager of 65536-byte reads;
// its errors come back as the image's failure reason instead of lines on
// standard error. Pixels are 3 bytes R, G, B: greyscale is tripled, CMYK and
// YCCK are converted.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "quorimage.h"

namespace {

constexpr unsigned kSourceBufferSize = 65536;

// What libjpeg may take besides the frame: two bytes for each pixel a picture
// may have. A progressive (or multi-scan) file keeps every coefficient of the
// whole picture, up to eight bytes a pixel, so a few hundred bytes announcing
// a large one could otherwise ask for gigabytes.
long MaxLibraryMemory() { return long(QuorImage::GetMaxPixels() * 2); }

// Everything one decode or encode needs, kept in the frame of the member that
// runs it, above the functions that call setjmp, so that it is intact after
// the library jumps back.
struct JpegErrors {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char reason[JMSG_LENGTH_MAX + 32];
  // The first warning, in the library's words (as the library itself reports
  // only the first unless asked for more).
  char warning[JMSG_LENGTH_MAX];
};

struct JpegSource {
  jpeg_source_mgr manager;
  DataHandle *handle;
  JOCTET buffer[kSourceBufferSize];
};

struct JpegDecode {
  jpeg_decompress_struct info;
  JpegErrors errors;
  JpegSource source;
  unsigned char *cmykRow;  // one row of four-component output
};

// The library's message, kept as the failure reason rather than printed.
void RecordMessage(j_common_ptr cinfo) {
  JpegErrors *errors = reinterpret_cast<JpegErrors *>(cinfo->err);
  // The library asks for backing store (files) when its memory limit is reached.
  if (cinfo->err->msg_code == JERR_NO_BACKING_STORE) {
    snprintf(errors->reason, sizeof errors->reason,
             "the picture is too large (decoding it takes more than %ld bytes)", MaxLibraryMemory());
    return;
  }
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  snprintf(errors->reason, sizeof errors->reason, "damaged JPEG data: %s", message);
}

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  longjmp(reinterpret_cast<JpegErrors *>(cinfo->err)->jump, 1);
}

// Warnings (damaged entropy data, data ending early) are counted, and the
// first is kept for the caller to show; the library prints nothing.
void KeepWarning(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  JpegErrors *errors = reinterpret_cast<JpegErrors *>(cinfo->err);
  if (cinfo->err->num_warnings++ == 0) (*cinfo->err->format_message)(cinfo, errors->warning);
}

void SetUpErrors(JpegErrors &errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpBack;
  errors.manager.output_message = RecordMessage;
  errors.manager.emit_message = KeepWarning;
  errors.reason[0] = 0;
  errors.warning[0] = 0;
}

boolean FillFromHandle(j_decompress_ptr cinfo) {
  JpegSource *source = reinterpret_cast<JpegSource *>(cinfo->src);
  unsigned got = source->handle->Read(source->buffer, kSourceBufferSize);
  if (got == 0) {
    // Out of data: an end-of-image marker lets the library finish the picture,
    // filling what is missing; a warning says so.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    source->buffer[0] = 0xFF;
    source->buffer[1] = JPEG_EOI;
    got = 2;
  }
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = got;
  return TRUE;
}

void StartFromHandle(j_decompress_ptr cinfo) { FillFromHandle(cinfo); }

void SkipInHandle(j_decompress_ptr cinfo, long count) {
  if (count < 1) return;
  jpeg_source_mgr *manager = cinfo->src;
  size_t skip = size_t(count);
  while (skip > manager->bytes_in_buffer) {
    skip -= manager->bytes_in_buffer;
    FillFromHandle(cinfo);
  }
  manager->next_input_byte += skip;
  manager->bytes_in_buffer -= skip;
}

void EndSource(j_decompress_ptr) {}

// Creates the decompressor over the handle and reads the header; the output
// size is computed without starting the decompression.
bool ReadJpegHeader(JpegDecode &decode) {
  jpeg_decompress_struct &info = decode.info;
  if (setjmp(decode.errors.jump)) return false;
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = MaxLibraryMemory();
  JpegSource &source = decode.source;
  source.manager.init_source = StartFromHandle;
  source.manager.fill_input_buffer = FillFromHandle;
  source.manager.skip_input_data = SkipInHandle;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = EndSource;
  source.manager.next_input_byte = nullptr;
  source.manager.bytes_in_buffer = 0;
  info.src = &source.manager;
  jpeg_read_header(&info, TRUE);
  // Four-component files come out as CMYK and are converted to RGB here.
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) info.out_color_space = JCS_CMYK;
  jpeg_calc_output_dimensions(&info);
  return true;
}

// Four inks to R, G, B. Adobe's files store each ink inverted (0 = full ink).
void ConvertCmykRow(const unsigned char *cmyk, unsigned width, bool inverted, unsigned char *out) {
  unsigned flip = inverted ? 0 : 255;  // turns a stored value into 255 - ink
  for (unsigned x = 0; x < width; x++, cmyk += 4, out += 3) {
    unsigned white = cmyk[3] ^ flip;
    out[0] = (unsigned char)(((cmyk[0] ^ flip) * white + 127) / 255);
    out[1] = (unsigned char)(((cmyk[1] ^ flip) * white + 127) / 255);
    out[2] = (unsigned char)(((cmyk[2] ^ flip) * white + 127) / 255);
  }
}

// Decompresses every row into frame, 3 bytes per pixel.
bool ReadJpegPixels(JpegDecode &decode, unsigned char *frame) {
  jpeg_decompress_struct &info = decode.info;
  if (setjmp(decode.errors.jump)) return false;
  jpeg_start_decompress(&info);
  unsigned width = info.output_width;
  size_t stride = size_t(width) * 3;
  for (JDIMENSION i = 0; info.output_scanline < info.output_height; i++) {
    // Each call delivers one row; a library that did not would leave rows unset.
    if (info.output_scanline != i) return false;
    unsigned char *row = frame + i * stride;
    if (info.output_components == 1) {
      // Read into the last third of the row, then spread each grey byte over
      // three from the row's start: a write never reaches a byte still unread.
      JSAMPROW grey = row + 2 * size_t(width);
      jpeg_read_scanlines(&info, &grey, 1);
      for (unsigned x = 0; x < width; x++) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = grey[x];
    } else if (info.output_components == 4) {
      JSAMPROW cmyk = decode.cmykRow;
      jpeg_read_scanlines(&info, &cmyk, 1);
      ConvertCmykRow(cmyk, width, info.saw_Adobe_marker, row);
    } else {
      jpeg_read_scanlines(&info, &row, 1);
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool QuorImage::LoadJPG(bool justsize) {
  if (!Open()) return false;
  // Anything else is left to the other decoders without a word.
  unsigned char signature[2];
  if (Read(signature, 2) != 2 || signature[0] != 0xFF || signature[1] != 0xD8) {
    Close();
    return false;
  }
  Seek(0);

  JpegDecode *decode = static_cast<JpegDecode *>(calloc(1, sizeof(JpegDecode)));
  Quor::Assert(decode != nullptr, "Error: unable to allocate space for JPEG image!");
  SetUpErrors(decode->errors);
  decode->info.err = &decode->errors.manager;
  decode->source.handle = this;

  bool result = ReadJpegHeader(*decode);
  const jpeg_decompress_struct &info = decode->info;
  if (result) {
    width = info.output_width;
    height = info.output_height;
    format = IMAGEFORMAT_JPG;
    bytesperpixel = 3;
  }
  if (result && !justsize) {
    int components = info.output_components;
    bool supported = components == 1 || components == 3 || (components == 4 && info.out_color_space == JCS_CMYK);
    unsigned char *frame = nullptr;
    if (!supported) {
      QuorString reason;
      reason.Format("JPEG pictures of %d colour components are not supported", components);
      SetFailure(reason.GetString());
    } else {
      frame = NewFrameBuffer(info.output_width, info.output_height, 3);
    }
    result = frame != nullptr;
    if (frame && components == 4) {
      decode->cmykRow = static_cast<unsigned char *>(malloc(size_t(info.output_width) * 4));
      if (!decode->cmykRow) {
        SetFailure("there is not enough memory to decode the picture");
        free(frame);
        frame = nullptr;
        result = false;
      }
    }
    if (frame) {
      result = ReadJpegPixels(*decode, frame);
      if (result)
        StoreFrame(0, frame);
      else
        free(frame);
    }
  }
  if (!result && decode->errors.reason[0]) SetFailure(decode->errors.reason);
  if (result && decode->errors.warning[0]) AddWarning(decode->errors.warning);
  jpeg_destroy_decompress(&decode->info);
  free(decode->cmykRow);
  free(decode);
  Close();
  return result;
}

namespace {

struct JpegEncode {
  jpeg_compress_struct info;
  JpegErrors errors;
  FILE *file;
  unsigned char *row;
};

// Compresses height rows, each filled by pixel from the frame.
bool WriteJpeg(JpegEncode &encode, const unsigned char *frame, unsigned width, unsigned height,
               int bytesperpixel, bool quorcolour, int quality) {
  jpeg_compress_struct &info = encode.info;
  if (setjmp(encode.errors.jump)) return false;
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, encode.file);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  size_t stride = size_t(width) * size_t(bytesperpixel);
  for (unsigned y = 0; y < height; y++) {
    const unsigned char *pixel = frame + y * stride;
    unsigned char *out = encode.row;
    if (quorcolour) {
      for (unsigned x = 0; x < width; x++, pixel += 4, out += 3) {
        QuorColor colour;
        memcpy(&colour, pixel, 4);
        out[0] = (unsigned char)(colour >> 16), out[1] = (unsigned char)(colour >> 8), out[2] = (unsigned char)colour;
      }
    } else {
      for (unsigned x = 0; x < width; x++, pixel += bytesperpixel, out += 3)
        out[0] = pixel[0], out[1] = pixel[1], out[2] = pixel[2];
    }
    JSAMPROW row = encode.row;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool QuorImage::SaveJPG(const char *filename, int quality) {
  const unsigned char *frame = GetFrame(0);
  if (!frame || !PixelsHoldRGB()) return false;

  FILE *file = fopen(filename, "wb");
  if (!file) return false;
  JpegEncode *encode = static_cast<JpegEncode *>(calloc(1, sizeof(JpegEncode)));
  Quor::Assert(encode != nullptr, "Unable to allocate memory for image!");
  SetUpErrors(encode->errors);
  encode->info.err = &encode->errors.manager;
  encode->file = file;
  encode->row = static_cast<unsigned char *>(malloc(size_t(width) * 3 + 1));
  Quor::Assert(encode->row != nullptr, "Unable to allocate memory for image!");

  bool result = WriteJpeg(*encode, frame, width, height, bytesperpixel, format == IMAGEFORMAT_QUORCOLOR, quality);
  jpeg_destroy_compress(&encode->info);
  free(encode->row);
  free(encode);
  if (fclose(file) != 0) result = false;
  // A file the library could not finish is no picture: nothing is left behind.
  if (!result) remove(filename);
  return result;
}
