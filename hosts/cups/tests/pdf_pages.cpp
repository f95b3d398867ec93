// A PDF's pages through pdftoppm, read back from its PPM files.
#include "pdf_pages.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <filesystem>

#include "run_program.h"
#include "test_files.h"

namespace {

constexpr const char *kRenderer = "/usr/bin/pdftoppm";

// A binary PPM (P6) of 8-bit channels; false when it is not one.
bool ReadPpm(const std::string &bytes, PdfPage &page) {
  int maxValue = 0, consumed = 0;
  if (sscanf(bytes.c_str(), "P6 %d %d %d%n", &page.width, &page.height, &maxValue, &consumed) != 3 ||
      maxValue != 255 || page.width <= 0 || page.height <= 0)
    return false;
  const size_t start = size_t(consumed) + 1;  // one white-space byte ends the header
  const size_t length = size_t(page.width) * size_t(page.height) * 3;
  if (bytes.size() < start + length) return false;
  page.rgb.assign(bytes.begin() + long(start), bytes.begin() + long(start + length));
  return true;
}

}  // namespace

uint32_t PdfPage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t *p = &rgb[(size_t(y) * width + x) * 3];
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

std::vector<PdfPage> RenderPdf(const std::string &path, int pixelsPerInch, std::string &reason) {
  std::vector<PdfPage> pages;
  if (access(kRenderer, X_OK) != 0) {
    reason = std::string(kRenderer) + " is missing (Debian package poppler-utils; tools/setup.sh installs it)";
    return pages;
  }
  const std::string prefix = "rendered";
  ProgramResult run = RunProgram(kRenderer, {"-r", std::to_string(pixelsPerInch), path, prefix});
  if (run.status != 0) {
    reason = "pdftoppm cannot read " + path + ": " + run.err;
    return pages;
  }
  // pdftoppm numbers the pages from 1, with as many digits as the last needs.
  for (int number = 1;; number++) {
    std::string name;
    for (std::string digits = std::to_string(number); digits.size() <= 4 && name.empty(); digits.insert(0, "0")) {
      const std::string candidate = prefix + "-" + digits + ".ppm";
      if (std::filesystem::exists(candidate)) name = candidate;
    }
    if (name.empty()) break;
    PdfPage page;
    if (!ReadPpm(ReadWholeFile(name), page)) {
      reason = name + " is not a picture pdftoppm would write";
      return {};
    }
    pages.push_back(std::move(page));
    std::filesystem::remove(name);
  }
  if (pages.empty()) reason = "pdftoppm wrote no page of " + path;
  return pages;
}
