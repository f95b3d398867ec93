// The printers of a real CUPS scheduler through the system object: the list in
// a stable order with the default, the "No Printers" record when there is none,
// and each printer's page as the scheduler reports it, or A4 or Letter at 300
// pixels per inch when it reports none.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quorcups.h"
#include "quorcups_spooler.h"
#include "test_scheduler.h"

namespace {

// The CUPS back end installed and a system object of the framework's, for one test.
class CupsSystem {
 public:
  CupsSystem() {
    QuorEnableCupsPrinting();
    Quor::SetSystem(&system);
  }
  ~CupsSystem() {
    Quor::SetSystem(nullptr);
    QuorSystemPC::SetPrintBackEnd(nullptr);
  }
  QuorSystemPC system;
};

// Sets an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char *name, const char *value) : name(name) {
    const char *old = getenv(name);
    had = old != nullptr;
    if (had) saved = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (had)
      setenv(name, saved.c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  const char *name;
  bool had = false;
  std::string saved;
};

TestQueue Queue(const char *name, bool withPage, bool isDefault = false) {
  TestQueue queue;
  queue.name = name;
  queue.withPage = withPage;
  queue.isDefault = isDefault;
  return queue;
}

std::vector<std::string> Names(QuorSystemPC &system) {
  std::vector<std::string> names;
  for (int i = 0; i < system.GetNumPrinters(); i++) names.push_back(system.GetPrinter(i)->GetName().GetString());
  return names;
}

TEST(CupsPrinters, ListedInOrderWithTheSchedulersDefault) {
  TestScheduler scheduler;
  std::string reason;
  // Given out of order, and the default not first.
  if (!scheduler.Start({Queue("studio", true), Queue("Attic", false), Queue("Office", true, true)}, reason))
    GTEST_SKIP() << reason;
  CupsSystem cups;
  cups.system.GetPrinters();
  EXPECT_EQ(Names(cups.system), (std::vector<std::string>{"Attic", "Office", "studio"}));
  EXPECT_EQ(cups.system.GetDefaultPrinterNum(), 1);
  EXPECT_EQ(Quor::GetPrinterNum(nullptr, true), 1);
  EXPECT_EQ(Quor::GetPrinterNum("studio", false), 2);

  // The user's own default, as CUPS's clients honour it, wins over the scheduler's.
  ScopedVariable user("PRINTER", "Attic");
  cups.system.GetPrinters();
  EXPECT_EQ(cups.system.GetDefaultPrinterNum(), 0);
}

TEST(CupsPrinters, NoneGivesTheNoPrintersRecord) {
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({}, reason)) GTEST_SKIP() << reason;
  CupsSystem cups;
  cups.system.GetPrinters();
  ASSERT_EQ(Names(cups.system), std::vector<std::string>{"No Printers"});
  int width = 0, height = 0, ppix = 0, ppiy = 0;
  cups.system.GetPrinter(0)->GetInfo(width, height, ppix, ppiy);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 1100);
  EXPECT_EQ(ppix, 100);
  EXPECT_EQ(ppiy, 100);
}

// Without any scheduler to reach, the list is the same, and no job can start.
TEST(CupsPrinters, AnUnreachableSchedulerHasNoPrinters) {
  ScopedVariable server("CUPS_SERVER", "/nonexistent/quor-test/cups.sock");
  cupsSetServer(nullptr);
  CupsSystem cups;
  cups.system.GetPrinters();
  EXPECT_EQ(Names(cups.system), std::vector<std::string>{"No Printers"});
  QuorCupsPage page;
  std::string failure;
  EXPECT_FALSE(QuorCupsGetPage("Office", page, failure));
  EXPECT_FALSE(failure.empty());
  cupsSetServer(nullptr);
}

// The page of a queue's default media and resolution: its printable size and
// offset in printer pixels, and the sheet in points.
TEST(CupsPrinters, PageAsTheSchedulerReportsIt) {
  TestQueue letter = Queue("Letter100", true);  // 0.25 inch left and right, 0.5 top and bottom
  TestQueue a4 = Queue("A4at600", true);
  a4.pageName = "A4";
  a4.sheetWidth = 595;
  a4.sheetHeight = 842;
  a4.areaLeft = 36;  // half an inch all round
  a4.areaBottom = 36;
  a4.areaRight = 559;
  a4.areaTop = 806;
  a4.resolution = 600;  // laid out at the cap of 300
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({letter, a4, Queue("Raw", false)}, reason)) GTEST_SKIP() << reason;
  CupsSystem cups;
  cups.system.GetPrinters();

  struct Case {
    const char *printer;
    const char *locale;
    int width, height, offsetX, offsetY, ppi;
    double sheetWidth, sheetHeight;
  } cases[] = {
      // 8 x 10 inches at 100 per inch, from 0.25 inch across and 0.5 down.
      {"Letter100", nullptr, 800, 1000, 25, 50, 100, 612, 792},
      // The sheet of 595 x 842 points less 36 all round, as hundredths of a
      // millimetre (20990 x 29704, margins 1270), at 300 per inch, truncated.
      {"A4at600", nullptr, 2179, 3208, 150, 150, 300, 595, 842},
      // A raw queue reports nothing: the local paper, whole, at 300 per inch.
      {"Raw", "de_DE.UTF-8", 2480, 3507, 0, 0, 300, 595.275, 841.890},
      {"Raw", "en_US.UTF-8", 2550, 3300, 0, 0, 300, 612, 792},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.printer) + (c.locale ? std::string(" in ") + c.locale : ""));
    ScopedVariable locale("LC_ALL", c.locale);
    QuorCupsPage page;
    std::string failure;
    ASSERT_TRUE(QuorCupsGetPage(c.printer, page, failure)) << failure;
    EXPECT_EQ(page.page.width, c.width);
    EXPECT_EQ(page.page.height, c.height);
    EXPECT_EQ(page.page.offsetX, c.offsetX);
    EXPECT_EQ(page.page.offsetY, c.offsetY);
    EXPECT_EQ(page.page.ppix, c.ppi);
    EXPECT_EQ(page.page.ppiy, c.ppi);
    EXPECT_NEAR(page.sheetWidth, c.sheetWidth, 0.01);
    EXPECT_NEAR(page.sheetHeight, c.sheetHeight, 0.01);

    // The framework's printer record asks the back end the same.
    const int index = Quor::GetPrinterNum(c.printer, false);
    ASSERT_GE(index, 0);
    QuorPrinter *printer = cups.system.GetPrinter(index);
    printer->ForgetInfo();
    int width = 0, height = 0, ppix = 0, ppiy = 0;
    printer->GetInfo(width, height, ppix, ppiy);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(ppix, c.ppi);
    EXPECT_EQ(ppiy, c.ppi);
  }

  QuorCupsPage page;
  std::string failure;
  EXPECT_FALSE(QuorCupsGetPage("Nowhere", page, failure));
  EXPECT_EQ(failure, "no printer named 'Nowhere'");
}

TEST(CupsPrinters, LocalPaperByTheLocalesTerritory) {
  struct Case {
    const char *all, *paper, *lang;
    bool letter;
  } cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, nullptr, "en_GB.UTF-8", false},
      {nullptr, nullptr, "fr_CA", true},
      {nullptr, nullptr, "es_MX.UTF-8@euro", true},
      {nullptr, nullptr, "C.UTF-8", false},
      {nullptr, nullptr, nullptr, false},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", false},  // LC_PAPER before LANG
      {"en_US.UTF-8", "de_DE.UTF-8", nullptr, true},   // LC_ALL before both
      {"", "en_CA.UTF-8", "de_DE.UTF-8", true},        // an empty one does not count
  };
  for (const Case &c : cases) {
    ScopedVariable all("LC_ALL", c.all), paper("LC_PAPER", c.paper), lang("LANG", c.lang);
    EXPECT_EQ(QuorCupsLocalPaperIsLetter(), c.letter)
        << (c.all ? c.all : "-") << " " << (c.paper ? c.paper : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
