// pdf_pages.h: a PDF's pages as pictures, rendered by pdftoppm (Debian's
// poppler-utils), an independent reader of what the print jobs wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PdfPage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width x height pixels of red, green, blue
  // The pixel as 0xRRGGBB; 0 outside the page.
  uint32_t At(int x, int y) const;
};

// The pages of the PDF at the resolution; an empty list, with the reason, when
// it cannot be read.
std::vector<PdfPage> RenderPdf(const std::string &path, int pixelsPerInch, std::string &reason);
