// quor-print: its command line, the printer list, pictures printed as one job
// of one page each, and every failure ending with status 1, one line on
// standard error and nothing sent.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "pdf_pages.h"
#include "quor_print_options.h"
#include "run_program.h"
#include "test_files.h"
#include "test_scheduler.h"

namespace {

ProgramResult QuorPrint(const std::vector<std::string> &arguments, const std::vector<std::string> &environment = {}) {
  return RunProgram(QUOR_PRINT_PROGRAM, arguments, environment);
}

TestQueue Queue(const char *name, bool isDefault, bool accepting = true) {
  TestQueue queue;
  queue.name = name;
  queue.isDefault = isDefault;
  queue.accepting = accepting;
  return queue;
}

TEST(QuorPrintOptions, ReadsTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    bool sound;
    const char *check;  // what the options must show, or the error
  } cases[] = {
      {{"a.png"}, true, "print a.png: default printer, 1 copy, portrait, 0.5 all round"},
      {{"-P", "Office", "--copies", "3", "--landscape", "--title", "T", "a.png", "b.gif"}, true,
       "print a.png b.gif on Office, 3 copies, landscape, title T"},
      {{"-POffice", "--copies=2", "--margins=1,0.5,0.25,0", "a.png"}, true, "joined values"},
      {{"--", "-odd.png"}, true, "a picture named like an option"},
      {{"--list"}, true, "list"},
      {{"--help", "--bogus"}, true, "help"},
      {{}, false, "no picture to print (quor-print --help shows how)"},
      {{"--list", "a.png"}, false, "--list prints no picture: give it alone"},
      {{"--bogus", "a.png"}, false, "unknown option '--bogus'"},
      {{"a.png", "-P"}, false, "the option -P needs a value"},
      {{"-P", "", "a.png"}, false, "the option -P needs a printer's name"},
      {{"--copies", "0", "a.png"}, false, "--copies takes a whole number from 1 to 999, not '0'"},
      {{"--copies", "1000", "a.png"}, false, "--copies takes a whole number from 1 to 999, not '1000'"},
      {{"--copies", "2x", "a.png"}, false, "--copies takes a whole number from 1 to 999, not '2x'"},
      {{"--copies", "-1", "a.png"}, false, "--copies takes a whole number from 1 to 999, not '-1'"},
      {{"--margins", "1,1,1", "a.png"}, false, "--margins takes"},
      {{"--margins", "1,1,1,1,1", "a.png"}, false, "--margins takes"},
      {{"--margins", "1,-1,1,1", "a.png"}, false, "--margins takes"},
      {{"--margins", "1,,1,1", "a.png"}, false, "--margins takes"},
      {{"--margins", "1,1,1,nan", "a.png"}, false, "--margins takes"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.check);
    QuorPrintOptions options;
    std::string error;
    ASSERT_EQ(QuorParsePrintOptions(c.arguments, options, error), c.sound) << error;
    if (!c.sound) {
      EXPECT_EQ(error.compare(0, strlen(c.check), c.check), 0) << error;
    }
  }

  QuorPrintOptions options;
  std::string error;
  ASSERT_TRUE(QuorParsePrintOptions({"a.png"}, options, error));
  EXPECT_EQ(options.action, QuorPrintOptions::Action::Print);
  EXPECT_EQ(options.printer, "");
  EXPECT_EQ(options.copies, 1);
  EXPECT_FALSE(options.landscape);
  EXPECT_EQ(options.left + options.right + options.top + options.bottom, 2.0);
  ASSERT_TRUE(QuorParsePrintOptions({"-P", "Office", "--copies", "3", "--landscape", "--title", "T", "a.png", "b.gif"},
                                    options, error));
  EXPECT_EQ(options.printer, "Office");
  EXPECT_EQ(options.copies, 3);
  EXPECT_TRUE(options.landscape);
  EXPECT_EQ(options.title, "T");
  EXPECT_EQ(options.pictures, (std::vector<std::string>{"a.png", "b.gif"}));
  ASSERT_TRUE(QuorParsePrintOptions({"-POffice", "--copies=2", "--margins=1,0.5,0.25,0", "a.png"}, options, error));
  EXPECT_EQ(options.printer, "Office");
  EXPECT_EQ(options.copies, 2);
  EXPECT_EQ(options.left, 1.0);
  EXPECT_EQ(options.right, 0.5);
  EXPECT_EQ(options.top, 0.25);
  EXPECT_EQ(options.bottom, 0.0);
  ASSERT_TRUE(QuorParsePrintOptions({"--", "-odd.png"}, options, error));
  EXPECT_EQ(options.pictures, std::vector<std::string>{"-odd.png"});
}

TEST(QuorPrint, ListsThePrintersWithTheDefaultMarked) {
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({Queue("Office", true), Queue("Attic", false)}, reason)) GTEST_SKIP() << reason;
  const ProgramResult run = QuorPrint({"--list"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Attic\nOffice (default)\n");
  EXPECT_EQ(run.err, "");
}

// Two pictures, one page each, each stretched over the printable area: with
// the default margins of half an inch, 0.25 inch is added beside the printer's
// own 0.25 at the left and right, and nothing above or below its own 0.5.
TEST(QuorPrint, PrintsThePicturesAsOneJob) {
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({Queue("Office", true)}, reason)) GTEST_SKIP() << reason;
  // The second picture is one the framework carries inside it.
  const ProgramResult run = QuorPrint({"--copies", "2", "--title", "Two pictures", QUOR_SAMPLE_PICTURE, "_folder.gif"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  cups_job_t *jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  ASSERT_EQ(count, 1);
  const int id = jobs[0].id;
  EXPECT_STREQ(jobs[0].title, "Two pictures");
  cupsFreeJobs(count, jobs);
  EXPECT_EQ(run.out, "Sent 2 pages to Office as job " + std::to_string(id) + ".\n");
  ASSERT_EQ(scheduler.WaitForJob(id), IPP_JSTATE_COMPLETED);
  EXPECT_EQ(scheduler.GetJobInteger(id, "copies"), 2);

  const std::vector<PdfPage> pages = RenderPdf(scheduler.OutputOf("Office"), 100, reason);
  ASSERT_EQ(pages.size(), 2u) << reason;
  // The printable area runs from 50 to 800 across and 50 to 1050 down. The
  // folder icon reaches all four edges of its picture; the sample picture has
  // a white border one of its pixels wide, 750 / 24 and 1000 / 16 printer
  // pixels here.
  struct Expected {
    int lx, ty, rx, by;
  } expected[] = {{50 + 31, 50 + 62, 800 - 31, 1050 - 62}, {50, 50, 800, 1050}};
  for (size_t i = 0; i < pages.size(); i++) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const PdfPage &page = pages[i];
    int lx = page.width, ty = page.height, rx = 0, by = 0;
    for (int y = 0; y < page.height; y++) {
      for (int x = 0; x < page.width; x++) {
        if (page.At(x, y) == 0xFFFFFF) continue;
        lx = std::min(lx, x);
        ty = std::min(ty, y);
        rx = std::max(rx, x + 1);
        by = std::max(by, y + 1);
      }
    }
    EXPECT_NEAR(lx, expected[i].lx, 2);
    EXPECT_NEAR(ty, expected[i].ty, 2);
    EXPECT_NEAR(rx, expected[i].rx, 2);
    EXPECT_NEAR(by, expected[i].by, 2);
  }
}

// Each failure: status 1, one line on standard error, nothing on standard
// output, and no job at the scheduler.
TEST(QuorPrint, FailuresSayWhyAndSendNothing) {
  TestScheduler scheduler;
  std::string reason;
  if (!scheduler.Start({Queue("Office", true), Queue("Closed", false, false)}, reason)) GTEST_SKIP() << reason;
  WriteWholeFile("notes.txt", "not a picture\n");
  const std::string nowhere = "CUPS_SERVER=" + std::string("/nonexistent/quor-test/cups.sock");
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char *error;  // the start of the line
  } cases[] = {
      {{QUOR_SAMPLE_PICTURE}, {nowhere}, "quor-print: no printer to print on: "},
      {{"--list"}, {nowhere}, "quor-print: no printers: "},
      {{"-P", "Nowhere", QUOR_SAMPLE_PICTURE}, {}, "quor-print: no printer named 'Nowhere'"},
      {{"missing.png"}, {}, "quor-print: cannot read 'missing.png': "},
      {{"notes.txt"}, {}, "quor-print: cannot read 'notes.txt': "},
      // A bad picture after a good one: the job is dropped, not sent half.
      {{QUOR_SAMPLE_PICTURE, "notes.txt"}, {}, "quor-print: cannot read 'notes.txt': "},
      {{"-P", "Closed", QUOR_SAMPLE_PICTURE}, {}, "quor-print: the job was not printed on 'Closed': "},
      {{"--margins", "5,5,5,5", QUOR_SAMPLE_PICTURE}, {}, "quor-print: cannot print on 'Office': the margins"},
      {{"--copies", "many", QUOR_SAMPLE_PICTURE}, {}, "quor-print: --copies takes a whole number"},
      {{}, {}, "quor-print: no picture to print"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.error);
    const ProgramResult run = QuorPrint(c.arguments, c.environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.compare(0, strlen(c.error), c.error), 0) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
    EXPECT_EQ(scheduler.CountJobs(), 0);
  }
}

}  // namespace
