// Bad input never ends the process: each decoder, and the archive reader, is
// fed its worst cases one after another in one process (the fuzz corpora, the
// files fuzzing found trouble with, the faulty files made elsewhere, every
// picture made elsewhere cut short at several lengths, and headers built from
// extreme values), through the paths the fuzz targets drive. A fatal error on
// any of them would end the process, and the test with it; the input that did
// is named on standard error first. One test per reader keeps each within the
// time a test may take under the sanitizers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "input_paths.h"
#include "test_files.h"

namespace {

using namespace quor_fuzz;

const char *currentInput = "";

// Names the input that ended the process before it ends.
void NameTheInput(void *, const char *message) {
  fprintf(stderr, "bad input ended the process: %s: %s", currentInput, message);
}

std::vector<std::string> FilesIn(const std::string &folder, bool recursive = false) {
  std::vector<std::string> files;
  if (!std::filesystem::is_directory(folder)) return files;
  if (recursive) {
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  } else {
    for (const auto &entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  return files;
}

// A file whole and cut short: at 1, 2, 7 and 30 bytes, at a third, a half and
// all but its last byte.
std::vector<Bytes> WholeAndCut(const Bytes &whole) {
  std::vector<Bytes> versions = {whole};
  for (size_t cut : {size_t(1), size_t(2), size_t(7), size_t(30), whole.size() / 3, whole.size() / 2,
                     whole.size() - 1})
    if (cut > 0 && cut < whole.size()) versions.emplace_back(whole.begin(), whole.begin() + long(cut));
  return versions;
}

// Bitmap headers made of extreme field values, picked by a fixed-seed
// generator, followed by a little pixel data.
std::vector<Bytes> ExtremeBitmaps(unsigned count) {
  const uint32_t infosizes[] = {0, 12, 16, 20, 40, 52, 56, 64, 108, 124, 0xFFFFFFFF};
  const uint32_t sides[] = {0, 1, 3, 17, 65536, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  const unsigned depths[] = {0, 1, 2, 4, 8, 16, 24, 32, 48, 0xFFFF};
  const uint32_t compressions[] = {0, 1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFF};
  const uint32_t colours[] = {0, 1, 256, 257, 0xFFFFFFFF};
  const uint32_t offsets[] = {0, 14, 54, 70, 0xFFFFFFF0, 0xFFFFFFFF};
  const uint32_t masks[] = {0, 1, 0xF800, 0x07E0, 0x8001, 0xFF000000, 0xFFFFFFFF};
  std::mt19937 pick(20240613);
  auto any = [&](const auto &choices) { return choices[pick() % (sizeof choices / sizeof choices[0])]; };
  std::vector<Bytes> files;
  for (unsigned i = 0; i < count; i++) {
    Bytes file(160, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLE32(file, 10, any(offsets));
    PutLE32(file, 14, any(infosizes));
    PutLE32(file, 18, any(sides));
    PutLE32(file, 22, (pick() & 1) ? any(sides) : uint32_t(0) - any(sides));
    PutLE16(file, 28, any(depths));
    PutLE32(file, 30, any(compressions));
    PutLE32(file, 46, any(colours));
    for (int m = 0; m < 4; m++) PutLE32(file, 54 + 4 * size_t(m), any(masks));
    // Pixel data or runs: escapes and long runs are common among these bytes.
    const unsigned char runbytes[] = {0, 0, 1, 2, 255, 3, 0x12};
    for (int b = 0; b < 60; b++) file.push_back(runbytes[pick() % sizeof runbytes]);
    files.push_back(file);
  }
  return files;
}

// Icon directories of extreme counts, sizes, depths and offsets.
std::vector<Bytes> ExtremeIcons(unsigned count) {
  const uint32_t offsets[] = {0, 6, 22, 38, 0x7FFFFFFF, 0xFFFFFFFF};
  const unsigned depths[] = {0, 1, 4, 8, 16, 24, 32, 0xFFFF};
  std::mt19937 pick(77);
  std::vector<Bytes> files;
  for (unsigned i = 0; i < count; i++) {
    Bytes file(6 + 32 + 40, 0);
    PutLE16(file, 2, 1);
    PutLE16(file, 4, (pick() & 1) ? 2 : 0xFFFF);
    for (size_t entry = 6; entry < 38; entry += 16) {
      file[entry] = uint8_t(pick());
      file[entry + 1] = uint8_t(pick());
      file[entry + 2] = uint8_t(pick());
      PutLE32(file, entry + 8, pick());
      PutLE32(file, entry + 12, offsets[pick() % 6]);
    }
    PutLE32(file, 38, (pick() & 1) ? 40 : pick());
    PutLE16(file, 38 + 14, depths[pick() % 8]);
    for (int b = 0; b < 64; b++) file.push_back(uint8_t(pick()));
    files.push_back(file);
  }
  return files;
}

// Archives: a sound one cut short everywhere, and its directory fields set to
// extreme values.
std::vector<Bytes> BadArchives() {
  // Header, one 64-byte block with two entries, and their data.
  Bytes sound(12 + 64, 0);
  memcpy(sound.data(), "BIGF", 4);
  PutLE32(sound, 12, 12);
  PutLE32(sound, 16, 64);
  PutLE32(sound, 24, 2);
  PutLE32(sound, 28, 60);
  memcpy(&sound[12 + 60], "a\0b\0", 4);
  PutLE32(sound, 32, 60);
  PutLE32(sound, 36, 76);
  PutLE32(sound, 40, 5);
  PutLE32(sound, 52, 62);
  PutLE32(sound, 56, 81);
  PutLE32(sound, 60, 3);
  for (char c : std::string("helloabc")) sound.push_back(uint8_t(c));
  PutLE32(sound, 4, uint32_t(sound.size()));

  std::vector<Bytes> archives;
  for (size_t cut = 0; cut <= sound.size(); cut++) archives.emplace_back(sound.begin(), sound.begin() + long(cut));
  const uint32_t extremes[] = {0, 1, 12, 19, 20, 63, 64, 0x7FFFFFFF, 0xFFFFFFFF};
  for (size_t field = 4; field + 4 <= 76; field += 4) {
    for (uint32_t value : extremes) {
      Bytes damaged = sound;
      PutLE32(damaged, field, value);
      archives.push_back(damaged);
    }
  }
  return archives;
}

}  // namespace

// One reader's worst cases, all in the process of the test.
struct ReaderCase {
  PictureReader reader;
  const char *target;  // its fuzz corpus and crasher folder
  const char *made;    // pictures made elsewhere, below external/ ("" none)
  std::vector<Bytes> (*extremes)();
};

std::vector<Bytes> NoExtremes() { return {}; }
std::vector<Bytes> BitmapExtremes() { return ExtremeBitmaps(3000); }
std::vector<Bytes> IconExtremes() { return ExtremeIcons(1000); }

class BadInput : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(BadInput, NoPictureEndsTheProcess) {
  const ReaderCase &reader = GetParam();
  Quor::SetFatalErrorHandler(nullptr, NameTheInput);
  std::vector<std::pair<std::string, Bytes>> cases;
  for (const std::string &file : FilesIn(QUOR_FUZZ_CORPUS_DIR "/" + std::string(reader.target)))
    cases.emplace_back(file, ReadFileBytes(file));
  for (const std::string &file : FilesIn(QUOR_TEST_DATA_DIR "/crashers/" + std::string(reader.target)))
    cases.emplace_back(file, ReadFileBytes(file));
  if (*reader.made) {
    for (const std::string &file : FilesIn(QUOR_TEST_DATA_DIR "/external/" + std::string(reader.made), true))
      for (const Bytes &version : WholeAndCut(ReadFileBytes(file))) cases.emplace_back(file, version);
  }
  std::vector<Bytes> extremes = reader.extremes();
  for (size_t i = 0; i < extremes.size(); i++)
    cases.emplace_back("extreme header " + std::to_string(i), extremes[i]);

  size_t decoded = 0;
  auto start = std::chrono::steady_clock::now();
  for (const auto &input : cases) {
    std::string name = std::string(reader.target) + ": " + input.first;
    currentInput = name.c_str();
    PictureInput picture(reader.reader, input.second.data(), input.second.size());
    if (picture.Run()) decoded++;
  }
  Quor::SetFatalErrorHandler(nullptr, nullptr);
  // Still here: nothing ended the process.
  printf("%s: %zu inputs (%zu decoded) in %.1f s, all in one process\n", reader.target, cases.size(), decoded,
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  EXPECT_GT(cases.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryReader, BadInput,
    ::testing::Values(ReaderCase{READER_BMP, "bmp", "realworld/bmp", BitmapExtremes},
                      ReaderCase{READER_ICO, "ico", "realworld/ico", IconExtremes},
                      ReaderCase{READER_GIF, "gif", "realworld/gif", NoExtremes},
                      ReaderCase{READER_PNG, "png", "pngsuite", NoExtremes},
                      ReaderCase{READER_JPEG, "jpeg", "realworld/jpg", NoExtremes},
                      ReaderCase{READER_RECOGNISED, "picture", "", NoExtremes}),
    [](const ::testing::TestParamInfo<ReaderCase> &info) { return std::string(info.param.target); });

TEST(BadInputArchives, NoArchiveEndsTheProcess) {
  Quor::SetFatalErrorHandler(nullptr, NameTheInput);
  std::vector<std::pair<std::string, Bytes>> cases;
  for (const std::string &file : FilesIn(QUOR_FUZZ_CORPUS_DIR "/archive")) cases.emplace_back(file, ReadFileBytes(file));
  for (const Bytes &archive : BadArchives()) cases.emplace_back("damaged archive", archive);
  for (const auto &input : cases) {
    currentInput = input.first.c_str();
    ArchiveInput archive(input.second.data(), input.second.size());
    archive.Run();
  }
  Quor::SetFatalErrorHandler(nullptr, nullptr);
  printf("%zu archives read in one process\n", cases.size());
  EXPECT_GT(cases.size(), 200u);
}
