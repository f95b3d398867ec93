// The CUPS scheduler through libcups: destinations, their pages, and PDF
// documents sent as jobs.
#include "quorcups_spooler.h"

#include <cups/cups.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Sizes from the scheduler are in hundredths of a millimetre.
constexpr int kHundredthsPerInch = 2540;

struct DestFree {
  void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
  void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

std::string DestName(const cups_dest_t &dest) {
  std::string name = dest.name;
  if (dest.instance) name += std::string("/") + dest.instance;
  return name;
}

// Why the scheduler did not answer as hoped, in words for the user.
std::string SchedulerFailure(const char *printer) {
  switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      return std::string("no printer named '") + printer + "'";
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return std::string("cannot reach the print scheduler: ") + cupsLastErrorString();
    default:
      return cupsLastErrorString();
  }
}

// The destination "queue" or "queue/instance"; null when the scheduler does not
// know it (cupsLastError says why).
DestPtr FindDest(const char *printer) {
  std::string queue = printer;
  std::string instance;
  const size_t slash = queue.find('/');
  if (slash != std::string::npos) {
    instance = queue.substr(slash + 1);
    queue.erase(slash);
  }
  return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

int ToPixels(int hundredths, int pixelsPerInch) {
  return int(int64_t(hundredths) * pixelsPerInch / kHundredthsPerInch);
}

// The destination's default resolution, each direction capped; the cap when it
// reports none.
void DefaultResolution(cups_dest_t *dest, cups_dinfo_t *info, int &ppix, int &ppiy) {
  ppix = ppiy = kQuorCupsMaxPixelsPerInch;
  if (!info) return;
  ipp_attribute_t *resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  if (!resolution || ippGetValueTag(resolution) != IPP_TAG_RESOLUTION) return;
  ipp_res_t units;
  int down = 0;
  int across = ippGetResolution(resolution, 0, &down, &units);
  if (units == IPP_RES_PER_CM) {
    across = int(across * 2.54);
    down = int(down * 2.54);
  }
  if (across > 0) ppix = std::min(across, kQuorCupsMaxPixelsPerInch);
  if (down > 0) ppiy = std::min(down, kQuorCupsMaxPixelsPerInch);
}

// A sheet without margins of the size a media name stands for (a PWG, legacy IPP
// or PPD name), when it is a name libcups knows.
bool MediaByName(const char *name, cups_size_t &size) {
  if (!name || !*name) return false;
  pwg_media_t *media = pwgMediaForPWG(name);
  if (!media) media = pwgMediaForLegacy(name);
  if (!media) media = pwgMediaForPPD(name);
  if (!media || media->width <= 0 || media->length <= 0) return false;
  size = cups_size_t();
  size.width = media->width;
  size.length = media->length;
  return true;
}

// The destination's default media with its margins: as the scheduler reports
// it, else the size its default media names, else A4 or Letter by the locale.
cups_size_t DefaultMedia(cups_dest_t *dest, cups_dinfo_t *info) {
  cups_size_t size = cups_size_t();
  if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 && size.length > 0)
    return size;
  if (MediaByName(cupsGetOption("media", dest->num_options, dest->options), size)) return size;
  if (info) {
    ipp_attribute_t *media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
    if (media && MediaByName(ippGetString(media, 0, nullptr), size)) return size;
  }
  size = cups_size_t();
  if (QuorCupsLocalPaperIsLetter()) {
    size.width = 21590;
    size.length = 27940;
  } else {
    size.width = 21000;
    size.length = 29700;
  }
  return size;
}

}  // namespace

void QuorCupsListPrinters(std::vector<std::string> &names, std::string &defaultName) {
  names.clear();
  defaultName.clear();
  cups_dest_t *dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<const cups_dest_t *> sorted;
  for (int i = 0; i < count; i++) sorted.push_back(&dests[i]);
  // Case-blind as the scheduler compares names, then exact, so that the order
  // never depends on how the scheduler happened to answer.
  std::sort(sorted.begin(), sorted.end(), [](const cups_dest_t *a, const cups_dest_t *b) {
    const std::string left = DestName(*a), right = DestName(*b);
    const int blind = strcasecmp(left.c_str(), right.c_str());
    return blind != 0 ? blind < 0 : left < right;
  });
  for (const cups_dest_t *dest : sorted) {
    names.push_back(DestName(*dest));
    if (dest->is_default) defaultName = names.back();
  }
  cupsFreeDests(count, dests);
}

bool QuorCupsGetPage(const char *printer, QuorCupsPage &page, std::string &failure) {
  DestPtr dest = FindDest(printer);
  if (!dest) {
    failure = SchedulerFailure(printer);
    return false;
  }
  DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  cups_size_t size = DefaultMedia(dest.get(), info.get());
  // Margins that leave nothing of the sheet are no margins.
  if (size.left < 0 || size.right < 0 || size.top < 0 || size.bottom < 0 || size.left + size.right >= size.width ||
      size.top + size.bottom >= size.length) {
    size.left = size.right = size.top = size.bottom = 0;
  }
  int ppix, ppiy;
  DefaultResolution(dest.get(), info.get(), ppix, ppiy);

  page = QuorCupsPage();
  page.page.ppix = ppix;
  page.page.ppiy = ppiy;
  page.page.width = ToPixels(size.width - size.left - size.right, ppix);
  page.page.height = ToPixels(size.length - size.top - size.bottom, ppiy);
  page.page.offsetX = ToPixels(size.left, ppix);
  page.page.offsetY = ToPixels(size.top, ppiy);
  page.sheetWidth = size.width * 72.0 / kHundredthsPerInch;
  page.sheetHeight = size.length * 72.0 / kHundredthsPerInch;
  return true;
}

bool QuorCupsLocalPaperIsLetter() {
  const char *locale = nullptr;
  for (const char *variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char *value = getenv(variable);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (!locale) return false;
  // language[_TERRITORY][.codeset][@modifier]
  const char *underscore = strchr(locale, '_');
  if (!underscore) return false;
  const std::string territory(underscore + 1, strcspn(underscore + 1, ".@"));
  static const char *const kLetterTerritories[] = {"US", "CA", "MX", "CL", "CO", "CR", "DO",
                                                   "GT", "NI", "PA", "PH", "PR", "SV", "VE"};
  for (const char *letter : kLetterTerritories) {
    if (territory == letter) return true;
  }
  return false;
}

bool QuorCupsSubmitPdf(const char *printer, const char *title, int copies, const std::string &pdf, int &jobId,
                       std::string &failure) {
  jobId = 0;
  DestPtr dest = FindDest(printer);
  if (!dest) {
    failure = SchedulerFailure(printer);
    return false;
  }
  DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) {
    failure = SchedulerFailure(printer);
    return false;
  }
  cups_option_t *options = nullptr;
  int numOptions = 0;
  if (copies > 1) {
    const std::string count = std::to_string(copies);
    if (cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_COPIES, count.c_str()))
      numOptions = cupsAddOption(CUPS_COPIES, count.c_str(), numOptions, &options);
  }
  const ipp_status_t created =
      cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title, numOptions, options);
  cupsFreeOptions(numOptions, options);
  if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0) {
    failure = SchedulerFailure(printer);
    jobId = 0;
    return false;
  }

  bool sent = cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId, title, CUPS_FORMAT_PDF, 0,
                                    nullptr, 1) == HTTP_STATUS_CONTINUE;
  constexpr size_t kChunk = 64 * 1024;
  for (size_t at = 0; sent && at < pdf.size(); at += kChunk) {
    const size_t length = std::min(kChunk, pdf.size() - at);
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data() + at, length) == HTTP_STATUS_CONTINUE;
  }
  // Finishing reads the scheduler's answer even after a failed write.
  const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
  if (sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE) return true;
  failure = SchedulerFailure(printer);
  // A job created but left without its document would wait forever.
  cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
  jobId = 0;
  return false;
}
