// Every real-world BMP file that Pillow decodes (tests/data/pillow_decode.py,
// run here with Debian's python3-pil) decodes here too, to the same pixels.
// The script says which bytes compare: where Pillow drops the fourth byte,
// gives the pixels no run writes a colour, makes up the colour of an index
// beyond the table, or misreads a run-length stream, see its notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bitmap_builder.h"
#include "run_program.h"
#include "test_files.h"

namespace {

const std::string kBitmaps = QUOR_TEST_DATA_DIR "/external/realworld/bmp";

struct PillowResult {
  std::string file;
  bool decoded = false;
  unsigned width = 0, height = 0;
  std::string compare;  // rgba, rgb, written or "skipped: why"
  Bytes pixels;
  Bytes comparable;  // per pixel: 0 where Pillow makes the colour up
  std::string refusal;
};

// Decodes the files with Pillow in one run of the script.
std::vector<PillowResult> DecodeWithPillow(const std::vector<std::string> &files) {
  std::vector<std::string> args = {QUOR_TEST_DATA_DIR "/pillow_decode.py", "."};
  args.insert(args.end(), files.begin(), files.end());
  ProgramResult run = RunProgram(QUOR_PYTHON_WITH_PILLOW, args);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<PillowResult> results;
  std::ifstream listing("listing.txt");
  for (std::string line; std::getline(listing, line);) {
    std::istringstream fields(line);
    PillowResult result;
    std::string verdict, width, height, pixels, mask;
    std::getline(fields, result.file, '\t');
    std::getline(fields, verdict, '\t');
    result.decoded = verdict == "decoded";
    if (result.decoded) {
      std::getline(fields, width, '\t');
      std::getline(fields, height, '\t');
      std::getline(fields, result.compare, '\t');
      std::getline(fields, pixels, '\t');
      std::getline(fields, mask, '\t');
      result.comparable = ReadFileBytes(mask);
      result.width = unsigned(std::stoul(width));
      result.height = unsigned(std::stoul(height));
      result.pixels = ReadFileBytes(pixels);
    } else {
      std::getline(fields, result.refusal, '\t');
    }
    results.push_back(result);
  }
  return results;
}

}  // namespace

TEST(QuorImageBmpAgainstPillow, EveryFilePillowDecodesDecodesToTheSamePixels) {
  ASSERT_STRNE(QUOR_PYTHON_WITH_PILLOW, "") << "no Python with Pillow: install python3-pil (tools/setup.sh)";
  std::vector<std::string> files;
  for (const char *folder : {"", "/lenient"})
    for (const auto &entry : std::filesystem::directory_iterator(kBitmaps + folder))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  std::vector<PillowResult> results = DecodeWithPillow(files);
  ASSERT_EQ(results.size(), files.size());

  int compared = 0, skipped = 0;
  for (const PillowResult &pillow : results) {
    std::string name = pillow.file.substr(kBitmaps.size() + 1);
    SCOPED_TRACE(name);
    if (!pillow.decoded) {
      printf("%-48s Pillow refuses it: %s\n", name.c_str(), pillow.refusal.c_str());
      continue;
    }
    QuorImage image;
    image.SetFilename(pillow.file.c_str());
    ASSERT_TRUE(image.LoadPixels()) << (image.GetFailure() ? image.GetFailure() : "");
    ASSERT_EQ(image.GetImageWidth(), pillow.width);
    ASSERT_EQ(image.GetImageHeight(), pillow.height);
    if (pillow.compare.rfind("skipped", 0) == 0) {
      printf("%-48s not compared: %s\n", name.c_str(), pillow.compare.substr(9).c_str());
      skipped++;
      continue;
    }
    ASSERT_EQ(pillow.pixels.size(), size_t(pillow.width) * pillow.height * 4);
    ASSERT_EQ(pillow.comparable.size(), size_t(pillow.width) * pillow.height);
    const unsigned char *ours = image.GetFrame(0);
    size_t differing = 0, unwritten = 0;
    std::string first;
    for (size_t i = 0; i < pillow.pixels.size(); i += 4) {
      const unsigned char *theirs = &pillow.pixels[i];
      bool same;
      if (!pillow.comparable[i / 4]) {
        // An index beyond the colour table: opaque black here.
        same = ours[i] == 0 && ours[i + 1] == 0 && ours[i + 2] == 0 && ours[i + 3] == 255;
      } else if (pillow.compare == "written" && ours[i + 3] == 0) {
        // A pixel no run writes: transparent black here, whatever Pillow says.
        unwritten++;
        same = ours[i] == 0 && ours[i + 1] == 0 && ours[i + 2] == 0;
      } else {
        size_t channels = pillow.compare == "rgba" || pillow.compare == "written" ? 4 : 3;
        same = std::equal(ours + i, ours + i + channels, theirs);
      }
      if (!same && differing++ == 0) {
        char text[120];
        snprintf(text, sizeof text, "pixel (%zu, %zu): %02x%02x%02x%02x here, %02x%02x%02x%02x by Pillow",
                 i / 4 % pillow.width, i / 4 / pillow.width, ours[i], ours[i + 1], ours[i + 2], ours[i + 3],
                 theirs[0], theirs[1], theirs[2], theirs[3]);
        first = text;
      }
    }
    EXPECT_EQ(differing, 0u) << first;
    printf("%-48s %ux%u, same pixels as Pillow (%s%s)\n", name.c_str(), pillow.width, pillow.height,
           pillow.compare.c_str(),
           unwritten ? (", " + std::to_string(unwritten) + " pixels no run writes").c_str() : "");
    compared++;
  }
  printf("%d files compared with Pillow, %d decoded by both but not compared\n", compared, skipped);
  EXPECT_GT(compared, 30);
}
