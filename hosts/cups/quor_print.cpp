// quor-print: prints pictures through CUPS, one page each, as one job, or lists
// the printers. It is a plain user of the framework's printing: the printer
// list of the system object, then Start once (scaled for the first picture),
// StartPage, PrintSurface and EndPage for each picture, and End.
//
// Exit status 0 when the scheduler accepted the job (or the list was printed),
// 1 with one line on standard error otherwise. The framework writes quor.log
// where it runs, as for every program on it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "quor.h"
#include "quor_print_options.h"
#include "quor_surface.h"
#include "quorcups.h"
#include "quorimage.h"

namespace {

constexpr QuorColor kPaper = 0xFFFFFFFF;

// The framework's list holds this one record when the scheduler has no
// printer; a CUPS queue's name never holds a space, so no queue is called so.
bool HasPrinters(QuorSystemPC &system) {
  return !(system.GetNumPrinters() == 1 && strcmp(system.GetPrinter(0)->GetName().GetString(), "No Printers") == 0);
}

int Fail(const std::string &message) {
  fprintf(stderr, "quor-print: %s\n", message.c_str());
  return 1;
}

int ListPrinters(QuorSystemPC &system) {
  if (!HasPrinters(system)) return Fail("no printers: the print scheduler knows none, or cannot be reached");
  for (int i = 0; i < system.GetNumPrinters(); i++) {
    printf("%s%s\n", system.GetPrinter(i)->GetName().GetString(),
           i == system.GetDefaultPrinterNum() ? " (default)" : "");
  }
  return 0;
}

// The picture drawn over white paper on a surface of its own size; false with
// the reason when it cannot be read.
bool LoadPicture(const std::string &path, QuorDrawSurface &surface, std::string &reason) {
  QuorImage picture;
  picture.SetFilename(path.c_str());
  if (!picture.IsValid()) {
    const char *failure = picture.GetFailure();
    reason = failure ? failure : "not a picture that can be read (GIF, JPEG, PNG, BMP or ICO)";
    return false;
  }
  const uint64_t pixels = uint64_t(picture.GetImageWidth()) * picture.GetImageHeight();
  if (pixels > QuorImage::kMaxPixels) {
    reason = "too large to print";
    return false;
  }
  surface.Init(int(picture.GetImageWidth()), int(picture.GetImageHeight()));
  surface.Clear(kPaper);
  Quor::SetCurrentSurface(&surface);
  Quor::ResetClip();
  bool drawn = picture.LoadPixels();
  if (drawn) picture.Draw(0, 0, 0);
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  if (!drawn) {
    const char *failure = picture.GetFailure();
    reason = failure ? failure : "its pixels cannot be decoded";
  }
  return drawn;
}

std::string BaseName(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Print(QuorSystemPC &system, const QuorPrintOptions &options) {
  int index = 0;
  if (!options.printer.empty()) {
    index = HasPrinters(system) ? Quor::GetPrinterNum(options.printer.c_str(), false) : -1;
    if (index < 0) return Fail("no printer named '" + options.printer + "' (quor-print --list shows them)");
  } else {
    if (!HasPrinters(system)) return Fail("no printer to print on: the print scheduler knows none, or cannot be reached");
    index = system.GetDefaultPrinterNum();
  }
  const std::string printer = system.GetPrinter(index)->GetName().GetString();
  const std::string title = options.title.empty() ? BaseName(options.pictures.front()) : options.title;

  // Each picture is read when its page comes; the job is sent only at the
  // end, so a picture that cannot be read stops it with nothing printed.
  std::unique_ptr<QuorPrintJob> job(system.AllocPrintJob());
  // Why a job failed, where the job can say.
  auto jobFailure = [&job] {
    auto *cups = dynamic_cast<QuorCupsPrintJob *>(job.get());
    return cups ? cups->GetFailure() : std::string("no print back end");
  };
  for (size_t i = 0; i < options.pictures.size(); i++) {
    const std::string &path = options.pictures[i];
    QuorDrawSurface surface;
    std::string reason;
    if (!LoadPicture(path, surface, reason)) return Fail("cannot read '" + path + "': " + reason + "; nothing printed");
    if (i == 0 && !job->Start(printer.c_str(), title.c_str(), options.copies, options.left, options.right,
                              options.top, options.bottom, &surface, options.landscape))
      return Fail("cannot print on '" + printer + "': " + jobFailure());
    job->StartPage();
    job->PrintSurface(&surface);
    job->EndPage();
  }
  if (!job->End()) return Fail("the job was not printed on '" + printer + "': " + jobFailure());
  const size_t pages = options.pictures.size();
  auto *cups = dynamic_cast<QuorCupsPrintJob *>(job.get());
  printf("Sent %zu %s to %s as job %d.\n", pages, pages == 1 ? "page" : "pages", printer.c_str(),
         cups ? cups->GetJobId() : 0);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  QuorPrintOptions options;
  std::string error;
  if (!QuorParsePrintOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) return Fail(error);
  if (options.action == QuorPrintOptions::Action::Help) {
    QuorPrintUsage(stdout);
    return 0;
  }

  QuorEnableCupsPrinting();
  QuorSystemPC *system = new QuorSystemPC;
  Quor::Init(system, 0, 0, 0, 0, 100);  // pictures do not need the font engine
  system->GetPrinters();
  const int status =
      options.action == QuorPrintOptions::Action::List ? ListPrinters(*system) : Print(*system, options);
  Quor::Close();
  delete system;
  return status;
}
