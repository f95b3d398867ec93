// The PDF document of a print job, drawn through cairo's PDF surface.
#include "quorcups_pdf.h"

#include <cairo-pdf.h>

#include <cmath>
#include <cstring>

namespace {

// Cairo takes each colour part as 0 to 1: 0xFF8000 gives red 1, green about 0.5 and blue 0.
double Red(QuorColor colour) { return ((colour >> 16) & 0xFF) / 255.0; }
double Green(QuorColor colour) { return ((colour >> 8) & 0xFF) / 255.0; }
double Blue(QuorColor colour) { return (colour & 0xFF) / 255.0; }

// The UTF-8 bytes of a code point; empty for one that has none.
std::string Utf8(unsigned code) {
  std::string text;
  // Surrogates and values above 0x10FFFF have no UTF-8 form, and a zero would end the C string
  // given to cairo. DrawCharacter draws nothing for an empty result.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return text;
  if (code < 0x80) {
    text += char(code);
  } else if (code < 0x800) {
    text += char(0xC0 | (code >> 6));
    text += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    text += char(0xE0 | (code >> 12));
    text += char(0x80 | ((code >> 6) & 0x3F));
    text += char(0x80 | (code & 0x3F));
  } else {
    text += char(0xF0 | (code >> 18));
    text += char(0x80 | ((code >> 12) & 0x3F));
    text += char(0x80 | ((code >> 6) & 0x3F));
    text += char(0x80 | (code & 0x3F));
  }
  return text;
}

// Right and bottom edges lie outside the area, so equal edges enclose nothing; reversed ones count
// as empty too.
bool IsEmpty(const QuorRect &area) { return area.rx <= area.lx || area.by <= area.ty; }

}  // namespace

// The sheet's size is in points, 72 to the inch. Cairo keeps this object's address for Append, so
// the object must stay where it is while the surface lives.
QuorCupsPdf::QuorCupsPdf(const QuorCupsPage &page) : page(page) {
  surface = cairo_pdf_surface_create_for_stream(Append, this, page.sheetWidth, page.sheetHeight);
  context = cairo_create(surface);
}

// Destroying a surface that was not finished finishes it, which can still call Append. That works
// because bytes outlives the destructor's body.
QuorCupsPdf::~QuorCupsPdf() {
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

cairo_status_t QuorCupsPdf::Append(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<QuorCupsPdf *>(closure)->bytes.append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// With a page already open this does nothing: two calls without EndPage between them make one
// page.
void QuorCupsPdf::StartPage() { OpenPageIfNeeded(); }

void QuorCupsPdf::OpenPageIfNeeded() {
  if (pageOpen) return;
  pageOpen = true;
  // Printer pixels from the printable area's corner, as points on the sheet.
  cairo_save(context);
  const QuorPrintPage &printable = page.page;
  // At 300 pixels per inch one pixel is 0.24 points. The scale comes before the translation so
  // that the offset counts in printer pixels: 75 of them move the origin by 18 points.
  cairo_scale(context, 72.0 / printable.ppix, 72.0 / printable.ppiy);
  cairo_translate(context, printable.offsetX, printable.offsetY);
  cairo_rectangle(context, 0, 0, printable.width, printable.height);
  cairo_clip(context);
}

// The restore undoes the scale and clip saved by OpenPageIfNeeded, so that the next page starts
// from plain points. Pages are counted here, as they close.
void QuorCupsPdf::EndPage() {
  if (!pageOpen) return;
  cairo_restore(context);
  cairo_show_page(context);
  pageOpen = false;
  pages++;
}

void QuorCupsPdf::FillRect(const QuorRect &area, QuorColor colour) {
  OpenPageIfNeeded();
  // Tested after the page is opened, so even an empty rectangle makes a page that counts.
  if (IsEmpty(area)) return;
  cairo_set_source_rgb(context, Red(colour), Green(colour), Blue(colour));
  cairo_rectangle(context, area.lx, area.ty, area.rx - area.lx, area.by - area.ty);
  cairo_fill(context);
}

void QuorCupsPdf::DrawPixels(const QuorColor *pixels, int width, int height, int stride, const QuorRect &area,
                             bool rowsUp) {
  OpenPageIfNeeded();
  if (!pixels || width <= 0 || height <= 0 || stride < width || IsEmpty(area)) return;
  cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // The failure belongs to the image and does not reach the context's status, so it is kept for
  // Finish to report.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    // Too large for cairo: the document is not sent without it.
    pictureStatus = cairo_surface_status(image);
    cairo_surface_destroy(image);
    return;
  }
  // A QuorColor is cairo's RGB24 pixel: red, green and blue in the low three
  // bytes of a native 32-bit word.
  cairo_surface_flush(image);
  unsigned char *rows = cairo_image_surface_get_data(image);
  const int rowBytes = cairo_image_surface_get_stride(image);
  // Copied row by row because the strides differ: cairo's is in bytes and may include padding, the
  // source's is in pixels and may exceed the width.
  for (int y = 0; y < height; y++)
    memcpy(rows + size_t(y) * rowBytes, pixels + size_t(y) * stride, size_t(width) * sizeof(QuorColor));
  // Cairo must be told that its pixels were changed directly.
  cairo_surface_mark_dirty(image);

  cairo_save(context);
  cairo_rectangle(context, area.lx, area.ty, area.rx - area.lx, area.by - area.ty);
  cairo_clip(context);
  const double across = double(area.rx - area.lx) / width;
  const double down = double(area.by - area.ty) / height;
  cairo_translate(context, area.lx, rowsUp ? area.by : area.ty);
  // With rowsUp the origin is the area's bottom and y runs upwards. For 100 rows on an area from 0
  // to 200, row 0 covers 198 to 200 and row 99 covers 0 to 2.
  cairo_scale(context, across, rowsUp ? -down : down);
  cairo_set_source_surface(context, image, 0, 0);
  // The filter belongs to the current source, so it is set after the image becomes that source.
  // Cairo's default would blur the edges of enlarged pixels.
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
  cairo_paint(context);
  cairo_restore(context);
  cairo_surface_destroy(image);
}

void QuorCupsPdf::DrawCharacter(unsigned code, const char *face, double height, const QuorRect &area,
                                QuorColor colour, bool turned) {
  OpenPageIfNeeded();
  const std::string text = Utf8(code);
  // Written as a negation so that a height that is not a number is refused too.
  if (text.empty() || IsEmpty(area) || !(height > 0)) return;
  cairo_save(context);
  cairo_rectangle(context, area.lx, area.ty, area.rx - area.lx, area.by - area.ty);
  cairo_clip(context);
  cairo_select_font_face(context, face && *face ? face : "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  // The height is the character cell's, ascent and descent together, as the
  // framework measures its text; cairo sizes a face by its em.
  cairo_set_font_size(context, 1.0);
  cairo_font_extents_t unit;
  cairo_font_extents(context, &unit);
  const double cell = unit.ascent + unit.descent;
  // The cell was measured at size 1, so the division gives the size wanted: a cell of 1.2 and a
  // height of 120 give 100.
  cairo_set_font_size(context, cell > 0 ? height / cell : height);
  cairo_font_extents_t extents;
  cairo_font_extents(context, &extents);
  if (turned) {
    // After the quarter turn x runs up the paper and y to the right, so the text starts at the
    // area's bottom-left.
    cairo_translate(context, area.lx, area.by);
    cairo_rotate(context, -M_PI / 2);
  } else {
    cairo_translate(context, area.lx, area.ty);
  }
  cairo_set_source_rgb(context, Red(colour), Green(colour), Blue(colour));
  // Cairo places text by its baseline; moving down by the ascent brings the cell's top to the
  // area's edge. This is why the font is measured again at its final size.
  cairo_move_to(context, 0, extents.ascent);
  cairo_show_text(context, text.c_str());
  cairo_restore(context);
}

// Good for one call: it finishes the surface and hands the collected bytes over.
bool QuorCupsPdf::Finish(std::string &pdf, std::string &failure) {
  EndPage();
  // A cairo context keeps its first error, so this one test covers the drawing of all pages.
  cairo_status_t status = pictureStatus != CAIRO_STATUS_SUCCESS ? pictureStatus : cairo_status(context);
  // Finishing writes the rest of the document through Append, so bytes is complete after this, and
  // an error in that writing shows in the surface's status.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    failure = std::string("the document could not be made: ") + cairo_status_to_string(status);
    return false;
  }
  pdf.swap(bytes);
  return true;
}
