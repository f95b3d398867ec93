// Printers and print jobs of QuorSystemPC: the printer list and its log lines,
// finding a printer by name, page values asked once, the page geometry in
// portrait and landscape, a job whose printer cannot be opened, and what the
// system object takes from an installed print back end.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "fatal.h"
#include "quor_surface.h"
#include "quorpc.h"
#include "test_print_job.h"

namespace {

// A system object that answers GetPrinterInfo with fixed values and counts the questions.
class CountingSystem : public QuorSystemPC {
 public:
  void GetPrinterInfo(const char *name, int &width, int &height, int &ppix, int &ppiy) override {
    questions++;
    askedFor = name;
    width = 4800;
    height = 6600;
    ppix = 600;
    ppiy = 300;
  }
  int questions = 0;
  std::string askedFor;
};

// Makes a system object the framework's own for one test.
class CurrentSystem {
 public:
  explicit CurrentSystem(QuorSystem *system) { Quor::SetSystem(system); }
  ~CurrentSystem() { Quor::SetSystem(nullptr); }
};

TEST(QuorSystemPCPrinters, NoPrinterLeavesTheNoPrintersRecord) {
  CountingSystem system;
  CurrentSystem current(&system);
  EXPECT_EQ(system.GetNumPrinters(), 0);
  system.GetPrinters();
  EXPECT_EQ(ReadWholeFile("quor.log"),
            "EnumPrinters ( PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS , NULL, 2, NULL, 0, &dwSizeNeeded, "
            "&numprinters );\n"
            "printerinfo = (LPPRINTER_INFO_2)new char[0];\n"
            "EnumPrinters ( PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS,NULL,2,(LPBYTE)printerinfo,"
            "dwSizeNeeded,&dwSizeNeeded,&numprinters);\n"
            "No printers found!;\n"
            "GetDefaultPrinter(NULL, &size);\n"
            "done GetDefaultPrinter size=0;\n"
            "copying printer names numprinters=0,defaultprinter=0;\n"
            "exiting GetPrinters();\n");
  EXPECT_EQ(system.GetNumPrinters(), 1);
  EXPECT_EQ(system.GetDefaultPrinterNum(), 0);
  QuorPrinter *printer = system.GetPrinter(0);
  EXPECT_STREQ(printer->GetName().GetString(), "No Printers");
  EXPECT_TRUE(printer->IsInfoKnown());
  int width = 0, height = 0, ppix = 0, ppiy = 0;
  printer->GetInfo(width, height, ppix, ppiy);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 1100);
  EXPECT_EQ(ppix, 100);
  EXPECT_EQ(ppiy, 100);
  EXPECT_EQ(system.questions, 0);
}

TEST(QuorSystemPCPrinters, GetPrinterNumComparesNamesExactly) {
  EXPECT_EQ(Quor::GetPrinterNum("No Printers", true), -1);  // no system object
  QuorSystemPC system;
  CurrentSystem current(&system);
  system.GetPrinters();
  struct Case {
    const char *name;
    bool usedefault;
    int index;
  } cases[] = {
      {"No Printers", false, 0}, {"no printers", false, -1}, {"No Printers ", false, -1},
      {"Laser", false, -1},      {"Laser", true, 0},          {nullptr, false, -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Quor::GetPrinterNum(c.name, c.usedefault), c.index) << (c.name ? c.name : "null") << c.usedefault;
}

TEST(QuorSystemPCPrinters, GetInfoAsksTheSystemOnce) {
  CountingSystem system;
  CurrentSystem current(&system);
  QuorPrinter *printer = system.GetPrinter(2);  // made on first access
  EXPECT_STREQ(printer->GetName().GetString(), "");
  EXPECT_FALSE(printer->IsInfoKnown());
  printer->SetName("Laser");
  for (int call = 0; call < 2; call++) {
    int width = 0, height = 0, ppix = 0, ppiy = 0;
    printer->GetInfo(width, height, ppix, ppiy);
    EXPECT_EQ(width, 4800);
    EXPECT_EQ(height, 6600);
    EXPECT_EQ(ppix, 600);
    EXPECT_EQ(ppiy, 300);
  }
  EXPECT_EQ(system.questions, 1);
  EXPECT_EQ(system.askedFor, "Laser");
  EXPECT_EQ(system.GetPrinter(2), printer);
  EXPECT_FATAL(system.GetPrinter(-1), "GetPrinter(-1): no such printer!");
}

TEST(QuorPrintJobPC, StartOnAPrinterThatCannotBeOpenedFails) {
  QuorSystemPC system;
  system.GetPrinters();
  QuorDrawSurface surface;
  surface.Init(40, 30);
  for (const char *printer : {"No Printers", "Laser"}) {
    QuorPrintJob *job = system.AllocPrintJob();
    EXPECT_FALSE(job->Start(printer, "rastify", 1, 0.5, 0.5, 0.5, 0.5, &surface, false));
    EXPECT_TRUE(static_cast<QuorPrintJobPC *>(job)->HasFailed());
    // Ignored after the failure.
    job->StartPage();
    job->DrawRect(0, 10, 0, 10, QuorRGB(1, 2, 3));
    job->PrintSurfaceBand(0, 40, 0, 30);
    job->PrintSurface(&surface);
    job->EndPage();
    EXPECT_FALSE(job->End());
    delete job;
  }
}

// A print back end of fixed printers, some of which have a page.
class FakeBackEnd : public QuorPrintBackEnd {
 public:
  void ListPrinters(std::vector<std::string> &names, std::string &defaultName) override {
    names = printers;
    defaultName = defaultPrinter;
  }
  bool GetPage(const char *printer, QuorPrintPage &page) override {
    questions.push_back(printer);
    auto found = pages.find(printer);
    if (found == pages.end()) return false;
    page = found->second;
    return true;
  }
  QuorPrintJob *AllocPrintJob() override {
    jobsMade++;
    return new TestPrintJob;
  }
  std::vector<std::string> printers;
  std::string defaultPrinter;
  std::map<std::string, QuorPrintPage> pages;
  std::vector<std::string> questions;
  int jobsMade = 0;
};

// Installs a print back end for one test.
class InstalledBackEnd {
 public:
  explicit InstalledBackEnd(QuorPrintBackEnd *backEnd) { QuorSystemPC::SetPrintBackEnd(backEnd); }
  ~InstalledBackEnd() { QuorSystemPC::SetPrintBackEnd(nullptr); }
};

TEST(QuorSystemPCBackEnd, GetPrintersListsTheBackEndsPrintersAndFindsTheDefault) {
  FakeBackEnd backEnd;
  backEnd.printers = {"Attic", "Office", "Studio"};
  backEnd.defaultPrinter = "Office";
  InstalledBackEnd installed(&backEnd);
  QuorSystemPC system;
  CurrentSystem current(&system);
  system.GetPrinters();
  EXPECT_EQ(ReadWholeFile("quor.log"),
            "EnumPrinters ( PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS , NULL, 2, NULL, 0, &dwSizeNeeded, "
            "&numprinters );\n"
            "printerinfo = (LPPRINTER_INFO_2)new char[20];\n"
            "EnumPrinters ( PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS,NULL,2,(LPBYTE)printerinfo,"
            "dwSizeNeeded,&dwSizeNeeded,&numprinters);\n"
            "GetDefaultPrinter(NULL, &size);\n"
            "done GetDefaultPrinter size=7;\n"
            "TCHAR* buffer = new TCHAR[7];\n"
            "GetDefaultPrinter(buffer, &size);\n"
            "printername[0]='Attic'\n"
            "printername[1]='Office'\n"
            "printername[2]='Studio'\n"
            "delete buffer;\n"
            "copying printer names numprinters=3,defaultprinter=1;\n"
            "exiting GetPrinters();\n");
  ASSERT_EQ(system.GetNumPrinters(), 3);
  EXPECT_EQ(system.GetDefaultPrinterNum(), 1);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(system.GetPrinter(i)->GetName().GetString(), backEnd.printers[size_t(i)]);
    EXPECT_FALSE(system.GetPrinter(i)->IsInfoKnown());
  }
  EXPECT_EQ(Quor::GetPrinterNum("Studio", false), 2);
  EXPECT_EQ(Quor::GetPrinterNum(nullptr, true), 1);
}

// A second listing sees printers added and removed since the first: records
// that now stand for another printer, or for "No Printers", ask again.
TEST(QuorSystemPCBackEnd, ListingAgainRenamesTheRecordsAndForgetsTheirPages) {
  FakeBackEnd backEnd;
  QuorPrintPage page;
  page.width = 2400;
  page.height = 3200;
  page.ppix = page.ppiy = 300;
  backEnd.pages["Office"] = page;
  InstalledBackEnd installed(&backEnd);
  QuorSystemPC system;
  CurrentSystem current(&system);

  system.GetPrinters();  // none yet
  ASSERT_EQ(system.GetNumPrinters(), 1);
  EXPECT_STREQ(system.GetPrinter(0)->GetName().GetString(), "No Printers");

  backEnd.printers = {"Office"};
  system.GetPrinters();
  ASSERT_EQ(system.GetNumPrinters(), 1);
  QuorPrinter *office = system.GetPrinter(0);
  EXPECT_STREQ(office->GetName().GetString(), "Office");
  EXPECT_EQ(system.GetDefaultPrinterNum(), 0);  // no default named: the first
  int width = 0, height = 0, ppix = 0, ppiy = 0;
  office->GetInfo(width, height, ppix, ppiy);
  EXPECT_EQ(width, 2400);
  EXPECT_EQ(height, 3200);
  EXPECT_EQ(ppix, 300);
  EXPECT_EQ(ppiy, 300);
  EXPECT_EQ(backEnd.questions, std::vector<std::string>{"Office"});

  backEnd.printers = {};
  system.GetPrinters();
  office->GetInfo(width, height, ppix, ppiy);
  EXPECT_STREQ(office->GetName().GetString(), "No Printers");
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 1100);
  EXPECT_EQ(backEnd.questions.size(), 1u);
}

// A printer the back end cannot reach leaves GetPrinterInfo's outputs as they
// were; jobs come from the back end while it is installed, and without it from
// the system object, which cannot start them.
TEST(QuorSystemPCBackEnd, PrinterInfoAndJobsGoThroughTheBackEnd) {
  FakeBackEnd backEnd;
  QuorPrintPage page;
  page.width = 1200;
  page.height = 1500;
  page.ppix = 150;
  page.ppiy = 100;
  backEnd.pages["Office"] = page;
  QuorSystemPC system;
  {
    InstalledBackEnd installed(&backEnd);
    int width = -1, height = -1, ppix = -1, ppiy = -1;
    system.GetPrinterInfo("Gone", width, height, ppix, ppiy);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(ppiy, -1);
    system.GetPrinterInfo("Office", width, height, ppix, ppiy);
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 1500);
    EXPECT_EQ(ppix, 150);
    EXPECT_EQ(ppiy, 100);

    QuorPrintJob *job = system.AllocPrintJob();
    EXPECT_EQ(backEnd.jobsMade, 1);
    EXPECT_EQ(dynamic_cast<QuorPrintJobPC *>(job), nullptr);
    delete job;
  }
  QuorPrintJob *job = system.AllocPrintJob();
  EXPECT_NE(dynamic_cast<QuorPrintJobPC *>(job), nullptr);
  delete job;
  EXPECT_EQ(backEnd.jobsMade, 1);
}

// A page of 850 x 2200 printer pixels at 100 x 200 per inch whose printable
// area starts 0.25 inch across and 0.5 inch down; margins 1 (left), 0.625
// (right), 0.75 (top), 0.875 (bottom) inch. Distinct offsets and resolutions
// show any exchanged axis; margins and scales with fractions show truncation.
const QuorPrintPage kPage = [] {
  QuorPrintPage page;
  page.width = 850;
  page.height = 2200;
  page.offsetX = 25;
  page.offsetY = 100;
  page.ppix = 100;
  page.ppiy = 200;
  return page;
}();
const QuorPrintMargins kMargins = [] {
  QuorPrintMargins margins;
  margins.left = 1.0;
  margins.right = 0.625;
  margins.top = 0.75;
  margins.bottom = 0.875;
  return margins;
}();

void ExpectRect(const QuorRect &r, int lx, int ty, int rx, int by) {
  EXPECT_EQ(r.lx, lx);
  EXPECT_EQ(r.ty, ty);
  EXPECT_EQ(r.rx, rx);
  EXPECT_EQ(r.by, by);
}

TEST(QuorPrintLayout, Portrait) {
  QuorPrintLayout layout = QuorPrintLayout::Compute(kPage, kMargins, 144, 200, false);
  EXPECT_EQ(layout.marginLeft, 75);    // 100 * (1 - 0.25)
  EXPECT_EQ(layout.marginRight, 37);   // 100 * (0.625 - 0.25) = 37.5
  EXPECT_EQ(layout.marginTop, 50);     // 200 * (0.75 - 0.5)
  EXPECT_EQ(layout.marginBottom, 75);  // 200 * (0.875 - 0.5)
  EXPECT_EQ(layout.printableWidth, 738);
  EXPECT_EQ(layout.printableHeight, 2075);
  EXPECT_EQ(layout.scaleX, 5.125);   // 738 / 144
  EXPECT_EQ(layout.scaleY, 10.375);  // 2075 / 200
  // x: 3 * 5.125 = 15.375, 9 * 5.125 = 46.125; y: 2 * 10.375 = 20.75, 5 * 10.375 = 51.875.
  ExpectRect(layout.MapRect(3, 9, 2, 5), 15 + 75, 20 + 50, 46 + 75, 51 + 50);
  // A whole surface of any size fills the area between the margins.
  ExpectRect(layout.PrintableArea(), 75, 50, 75 + 738, 50 + 2075);
}

TEST(QuorPrintLayout, Landscape) {
  QuorPrintLayout layout = QuorPrintLayout::Compute(kPage, kMargins, 200, 64, true);
  EXPECT_EQ(layout.marginLeft, 125);   // 200 * (0.875 - 0.25): the paper's bottom
  EXPECT_EQ(layout.marginRight, 100);  // 200 * (0.75 - 0.25): the paper's top
  EXPECT_EQ(layout.marginTop, 50);     // 100 * (1 - 0.5): the paper's left
  EXPECT_EQ(layout.marginBottom, 12);  // 100 * (0.625 - 0.5) = 12.5: the paper's right
  EXPECT_EQ(layout.printableWidth, 1975);  // 2200 - 125 - 100
  EXPECT_EQ(layout.printableHeight, 788);  // 850 - 50 - 12
  EXPECT_EQ(layout.scaleX, 9.875);    // 1975 / 200
  EXPECT_EQ(layout.scaleY, 12.3125);  // 788 / 64
  // Across the paper: 2 * 12.3125 = 24.625, 5 * 12.3125 = 61.5625, after the left margin.
  // Up the paper: 1975 + 100 less 9 * 9.875 = 88.875 and 3 * 9.875 = 29.625.
  ExpectRect(layout.MapRect(3, 9, 2, 5), 24 + 50, 2075 - 88, 61 + 50, 2075 - 29);
  // Across the paper between the left and right margins, up it between the top
  // and bottom ones.
  ExpectRect(layout.PrintableArea(), 50, 100, 50 + 788, 100 + 1975);
}

// Margins inside the printer's own offset add nothing; an empty surface has no scale.
TEST(QuorPrintLayout, MarginsWithinTheOffsetAndAnEmptySurface) {
  QuorPrintMargins narrow;
  narrow.left = narrow.right = 0.1;
  narrow.top = narrow.bottom = 0.2;
  QuorPrintLayout layout = QuorPrintLayout::Compute(kPage, narrow, 0, 0, false);
  EXPECT_EQ(layout.marginLeft, 0);
  EXPECT_EQ(layout.marginRight, 0);
  EXPECT_EQ(layout.marginTop, 0);
  EXPECT_EQ(layout.marginBottom, 0);
  EXPECT_EQ(layout.printableWidth, 850);
  EXPECT_EQ(layout.printableHeight, 2200);
  EXPECT_EQ(layout.scaleX, 0);
  EXPECT_EQ(layout.scaleY, 0);
}

// Margins of any size and rectangles far off the surface give results at the
// ends of the int range rather than overflowing: a caller sees that nothing of
// the page is left, or that the rectangle lies off it.
TEST(QuorPrintLayout, HugeValuesStopAtTheEndsOfTheIntRange) {
  QuorPrintMargins huge;
  huge.left = huge.right = huge.top = huge.bottom = 1e300;
  for (bool landscape : {false, true}) {
    QuorPrintLayout layout = QuorPrintLayout::Compute(kPage, huge, 144, 200, landscape);
    EXPECT_EQ(layout.marginLeft, INT_MAX);
    EXPECT_EQ(layout.printableWidth, INT_MIN);
    EXPECT_EQ(layout.printableHeight, INT_MIN);
  }
  QuorPrintLayout layout = QuorPrintLayout::Compute(kPage, kMargins, 144, 200, false);
  ExpectRect(layout.MapRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  layout = QuorPrintLayout::Compute(kPage, kMargins, 200, 64, true);
  ExpectRect(layout.MapRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
}

}  // namespace
