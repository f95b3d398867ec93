// quorcups_pdf.h: the PDF document of a print job, made with cairo. Pages are
// drawn in printer pixels with the paper in portrait, from the top-left corner
// of the printable area, and clipped to that area, as a printer's own drawing
// surface would be; each page is a whole sheet.
#pragma once

#include <cairo.h>

#include <string>

#include "quor.h"
#include "quorcups_spooler.h"

class QuorCupsPdf {
 public:
  explicit QuorCupsPdf(const QuorCupsPage &page);
  QuorCupsPdf(const QuorCupsPdf &) = delete;
  QuorCupsPdf &operator=(const QuorCupsPdf &) = delete;
  ~QuorCupsPdf();

  // Opens a page; drawing outside an open page opens one too.
  void StartPage();
  void FillRect(const QuorRect &area, QuorColor colour);
  // width x height pixels (rows of stride pixels) stretched over the area, each
  // pixel a sharp block. With rowsUp the first row lies at the area's bottom and
  // rows follow upwards, as a band turned for landscape lies.
  void DrawPixels(const QuorColor *pixels, int width, int height, int stride, const QuorRect &area, bool rowsUp);
  // One character of the named face, its cell (ascent and descent) the given
  // height in printer pixels, with its top-left corner at the area's top-left;
  // turned, it reads up the paper from the area's bottom-left. Clipped to the area.
  void DrawCharacter(unsigned code, const char *face, double height, const QuorRect &area, QuorColor colour,
                     bool turned);
  // Ends the open page, if any.
  void EndPage();
  int GetPageCount() const { return pages; }

  // Ends the document: true with its bytes, or false with cairo's reason.
  bool Finish(std::string &pdf, std::string &failure);

 private:
  static cairo_status_t Append(void *closure, const unsigned char *data, unsigned int length);
  void OpenPageIfNeeded();

  QuorCupsPage page;
  std::string bytes;
  cairo_surface_t *surface = nullptr;
  cairo_t *context = nullptr;
  // The first picture cairo could not hold, which spoils the document.
  cairo_status_t pictureStatus = CAIRO_STATUS_SUCCESS;
  bool pageOpen = false;
  int pages = 0;
};
