// cups_print_probe: proves installed printing through CUPS links and is used
// by the system object once turned on, without printing anything: the printer
// list is filled from the scheduler (or holds "No Printers"), and a job on a
// printer that no scheduler has fails at Start and sends nothing. Prints
// "cups print probe: ok" and exits 0 when all is as expected.
#include <cstdio>

#include <quor/quorcups.h>
#include <quor/quorframework.h>

int main() {
  QuorEnableCupsPrinting();
  QuorSystemPC system;
  Quor::SetSystem(&system);
  system.GetPrinters();
  QuorPrintJob *job = system.AllocPrintJob();
  auto *cups = dynamic_cast<QuorCupsPrintJob *>(job);
  QuorDrawSurface surface;
  surface.Init(8, 8);
  // CUPS names hold no space, so no scheduler has this printer.
  const bool started = job->Start("no such printer", "probe", 1, 0.5, 0.5, 0.5, 0.5, &surface, false);
  const bool ended = job->End();
  delete job;
  Quor::SetSystem(nullptr);
  if (system.GetNumPrinters() < 1 || !cups || started || ended) {
    fprintf(stderr, "cups print probe: the system object does not print through CUPS\n");
    return 1;
  }
  printf("cups print probe: ok\n");
  return 0;
}
