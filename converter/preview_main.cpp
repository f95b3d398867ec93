// rastify-preview: turns the arrays rastify prints back into pictures, one PNG
// per array (NAME.png), so that byte order and column order can be checked by
// eye. Reads a C file or standard input; nothing is written unless every
// array in it reads cleanly.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "c_array_reader.h"

namespace {

const char kUsage[] =
    "usage: rastify-preview [--swapped | --no-swap] [--scale N] [-o DIR] [FILE]\n"
    "  writes each 'const u16 NAME[]={w,h,...};' array of FILE (or standard input) as NAME.png\n"
    "  --swapped   the values are RGB565 with their two bytes exchanged, as rastify prints them (the default)\n"
    "  --no-swap   the values are plain RGB565\n"
    "  --scale N   every pixel becomes N x N pixels (1 to 64)\n"
    "  -o DIR      writes the pictures into DIR instead of the current folder\n";

constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

struct Options {
  bool swapped = true;
  int scale = 1;
  std::string folder;
  const char *input = nullptr;  // null: standard input
};

int BadCommandLine(const std::string &message) {
  fprintf(stderr, "rastify-preview: %s\n%s", message.c_str(), kUsage);
  return kBadCommandLine;
}

// -1 when the options are sound, else the exit status after the message.
int ScanOptions(int argc, char **argv, Options &options) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--swapped") {
      options.swapped = true;
    } else if (arg == "--no-swap") {
      options.swapped = false;
    } else if (arg == "--scale" || arg == "-o") {
      if (i + 1 >= argc) return BadCommandLine("'" + arg + "' needs a value");
      // Takes the next argument as the value whatever it looks like, even if it starts with a
      // dash, and moves i past it so that the loop does not read it again.
      std::string value = argv[++i];
      if (arg == "-o") {
        options.folder = value;
        continue;
      }
      char *end = nullptr;
      long scale = strtol(value.c_str(), &end, 10);
      // An empty value needs its own test because strtol then stops at the terminating zero, just
      // as after a full number. The test of *end refuses '2x', and a number too large for long
      // comes back as the largest or smallest long, which the range refuses.
      if (value.empty() || *end != 0 || scale < 1 || scale > 64)
        return BadCommandLine("the scale must be a whole number from 1 to 64, not '" + value + "'");
      options.scale = int(scale);
    } else if (arg == "--help" || arg == "-h") {
      fputs(kUsage, stdout);
      // A lone '-' is not caught as an option further down: the size test lets it through as the
      // input file.
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return BadCommandLine("unknown option '" + arg + "'");
    } else if (options.input) {
      return BadCommandLine("only one file is read at a time");
    } else {
      options.input = argv[i];
    }
  }
  // Done after the loop so that '-' still counts as the one file allowed: '- a.c' is refused like
  // any two files.
  if (options.input && strcmp(options.input, "-") == 0) options.input = nullptr;
  return -1;
}

bool ReadAll(FILE *in, std::string &text) {
  char chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
  // fread returns 0 both at the end of the input and on an error; only ferror tells them apart.
  return !ferror(in);
}

// The picture of one array, enlarged, as rows of R, G, B from the top.
std::vector<unsigned char> Pixels(const CArray &array, bool swapped, int scale) {
  // Widened to size_t before multiplying, so the sizes are not computed in int. A 2 x 3 array at
  // scale 2 gives 4 x 6 pixels, or 72 bytes.
  const size_t width = size_t(array.width) * scale, height = size_t(array.height) * scale;
  std::vector<unsigned char> rgb(width * height * 3);
  // Values run column by column from the left, each column from the bottom up.
  size_t i = 0;
  for (int x = 0; x < array.width; x++) {
    // i moves on with every value and is not reset between columns, so it follows the order in
    // which the values are stored. It relies on the array holding exactly width x height values,
    // which ReadCArrays has checked.
    for (int up = 0; up < array.height; up++, i++) {
      unsigned char colour[3];
      UnpackValue(array.values[i], swapped, colour);
      // Turns the count from the bottom into a row from the top: with height 3, up = 0 is row 2.
      int y = array.height - 1 - up;
      for (int dy = 0; dy < scale; dy++) {
        // Start of this pixel's block in output row y * scale + dy. In the 2 x 3 array at scale 2,
        // the value at x = 1, y = 2 starts at ((2 * 2 + 0) * 4 + 1 * 2) * 3 = byte 54 when dy is
        // 0.
        unsigned char *row = &rgb[((size_t(y) * scale + dy) * width + size_t(x) * scale) * 3];
        for (int dx = 0; dx < scale; dx++) memcpy(row + dx * 3, colour, 3);
      }
    }
  }
  return rgb;
}

// Writes 8-bit RGB rows as a PNG file; false with the reason in error.
bool WritePng(const std::string &path, size_t width, size_t height, const std::vector<unsigned char> &rgb,
              std::string &error) {
  FILE *out = fopen(path.c_str(), "wb");
  if (!out) {
    error = strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // volatile because it is changed after setjmp and read after a possible longjmp; an ordinary
  // local would have an indeterminate value then.
  volatile bool written = false;  // set after the library's last chance to jump back
  // A libpng error in any call of this block jumps back here with a nonzero value, so the block is
  // skipped and the cleanup below still runs.
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (size_t y = 0; y < height; y++) png_write_row(png, &rgb[y * width * 3]);
    png_write_end(png, info);
    written = true;
  }
  // Reached after success, after a jump back and when one of the structures could not be created,
  // hence the null for whichever does not exist.
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes what is still buffered, so a full disk may show up only here.
  if (fclose(out) != 0) written = false;
  if (!written) {
    error = "the PNG could not be written";
    // Removes the partial file, so that a failed run leaves no broken picture under this name.
    remove(path.c_str());
  }
  return written;
}

}  // namespace

int main(int argc, char **argv) {
  Options options;
  int status = ScanOptions(argc, argv, options);
  if (status >= 0) return status;

  const char *source = options.input ? options.input : "standard input";
  std::string text;
  FILE *in = options.input ? fopen(options.input, "rb") : stdin;
  if (!in) {
    fprintf(stderr, "rastify-preview: cannot read '%s': %s\n", source, strerror(errno));
    return kFailed;
  }
  bool read = ReadAll(in, text);
  if (in != stdin) fclose(in);
  if (!read) {
    fprintf(stderr, "rastify-preview: cannot read '%s'\n", source);
    return kFailed;
  }

  std::vector<CArray> arrays;
  std::string error;
  // The error text starts with its line number, so the message reads as source:line: what.
  if (!ReadCArrays(text, arrays, error)) {
    fprintf(stderr, "rastify-preview: %s:%s\n", source, error.c_str());
    return kFailed;
  }
  // Checks every array before the first picture is written, so one that is too large stops the run
  // with no output. The product is formed in 64 bits, and the reader's own pixel limit together
  // with the scale limit of 64 keeps it from overflowing.
  for (const CArray &array : arrays) {
    if (uint64_t(array.width) * options.scale * array.height * options.scale > kMaxArrayPixels) {
      fprintf(stderr, "rastify-preview: %s:%d: '%s' scaled by %d is more than a picture may have\n", source,
              array.line, array.name.c_str(), options.scale);
      return kFailed;
    }
  }

  std::string prefix = options.folder.empty() ? "" : options.folder + "/";
  for (const CArray &array : arrays) {
    if (array.width == 0 || array.height == 0) {
      fprintf(stderr, "rastify-preview: %s:%d: '%s' holds no pixels (%d x %d); no picture written\n", source,
              array.line, array.name.c_str(), array.width, array.height);
      // An array without pixels is a valid one to the reader, so it is only reported and does not
      // change the exit status.
      continue;
    }
    std::string path = prefix + array.name + ".png";
    size_t width = size_t(array.width) * options.scale, height = size_t(array.height) * options.scale;
    if (!WritePng(path, width, height, Pixels(array, options.swapped, options.scale), error)) {
      fprintf(stderr, "rastify-preview: cannot write '%s': %s\n", path.c_str(), error.c_str());
      // Stops at the first failure; pictures already written for earlier arrays stay in place.
      return kFailed;
    }
    printf("%s: %zu x %zu\n", path.c_str(), width, height);
  }
  return 0;
}
