// The CUPS print back end of the system layer.
#include "quorcups.h"

#include "quorcups_spooler.h"

namespace {

class QuorCupsBackEnd : public QuorPrintBackEnd {
 public:
  void ListPrinters(std::vector<std::string> &names, std::string &defaultName) override {
    QuorCupsListPrinters(names, defaultName);
  }
  bool GetPage(const char *printer, QuorPrintPage &page) override {
    QuorCupsPage sheet;
    std::string failure;
    if (!QuorCupsGetPage(printer, sheet, failure)) return false;
    page = sheet.page;
    return true;
  }
  QuorPrintJob *AllocPrintJob() override { return new QuorCupsPrintJob; }
};

}  // namespace

void QuorEnableCupsPrinting() {
  // Made on this call, not by a static initialiser: a static library keeps only
  // what a program calls.
  static QuorCupsBackEnd backEnd;
  QuorSystemPC::SetPrintBackEnd(&backEnd);
}
