// quorcups_spooler.h: the CUPS scheduler as the print back end sees it: its
// destinations, the page of a destination's default media and resolution, and
// a PDF document sent as one job. The scheduler is the one libcups connects to
// by default (CUPS_SERVER, the client configuration, else the local one).
#pragma once

#include <string>
#include <vector>

#include "quorpc.h"

// Pages are laid out at most at this many printer pixels per inch: enough for
// what the framework draws (its pixels are stretched, its rectangles are exact),
// and it keeps the page arithmetic in the range a window's surface spans.
constexpr int kQuorCupsMaxPixelsPerInch = 300;

// A sheet as a print job lays it out: the printable area in printer pixels with
// its offset from the sheet's top-left corner (QuorPrintPage), and the whole
// sheet in points (1/72 inch), the size of the PDF's pages.
struct QuorCupsPage {
  QuorPrintPage page;
  double sheetWidth = 0, sheetHeight = 0;
};

// The destinations' names ("queue", or "queue/instance" for an instance of the
// user's options) sorted by name, and the user's default destination (empty when
// none). Nothing when the scheduler cannot be reached.
void QuorCupsListPrinters(std::vector<std::string> &names, std::string &defaultName);

// The page of the destination's default media, its printable area and its
// default resolution, capped at kQuorCupsMaxPixelsPerInch. A destination that
// reports no media gets A4 or Letter (QuorCupsLocalPaperIsLetter), one that
// reports no resolution the cap. False, with the reason, when the destination
// is unknown or the scheduler cannot be reached.
bool QuorCupsGetPage(const char *printer, QuorCupsPage &page, std::string &failure);

// Whether the local paper is Letter rather than A4, by the territory of the
// paper locale (LC_ALL, else LC_PAPER, else LANG): Letter in North America and
// the few other countries that use it.
bool QuorCupsLocalPaperIsLetter();

// Sends a PDF document to the destination as one job of that many copies (1
// when the destination cannot make copies) under the title. True with the job's
// number when the scheduler accepted it; false with the scheduler's reason
// otherwise, and then no job is left behind.
bool QuorCupsSubmitPdf(const char *printer, const char *title, int copies, const std::string &pdf, int &jobId,
                       std::string &failure);
