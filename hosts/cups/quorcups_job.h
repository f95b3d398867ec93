// quorcups_job.h: a print job on a CUPS printer. Start lays the page out for
// the surface (QuorPrintLayout) on the printer's default media; each page is
// drawn into a PDF document at the printer's resolution (at most 300 pixels per
// inch); End sends the document to the scheduler as one job. Nothing reaches the
// scheduler before End, so a job deleted or failed before it prints nothing.
#pragma once

#include <memory>
#include <string>

#include "quorpc.h"

class QuorCupsPdf;

class QuorCupsPrintJob : public QuorPrintJob {
 public:
  QuorCupsPrintJob();
  ~QuorCupsPrintJob() override;

  // Fails when the printer is unknown or the scheduler cannot be reached, when
  // the margins leave no printable area, or when the job was started before.
  // Fewer than one copy is one.
  bool Start(const char *printer, const char *jobname, int copies, double left, double right, double top,
             double bottom, const QuorDrawSurface *surface, bool landscape) override;
  // Opens a page; drawing without one opens one as well.
  void StartPage() override;
  // The whole surface stretched over the printable area, whatever its size.
  void PrintSurface(const QuorDrawSurface *surface) override;
  void DrawRect(int lx, int rx, int ty, int by, QuorColor colour) override;
  // Each character in its rectangle, its bottom widened by a tenth of its
  // height, in a cell of size x vertical scale x 1.1 printer pixels; turned a
  // quarter in landscape.
  void DrawText(int size, const char *fontname, int count, const QuorPrintCharacter *characters) override;
  // The band of the current surface, cut to the surface; in landscape turned
  // through CopyTransposed.
  void PrintSurfaceBand(int lx, int rx, int ty, int by) override;
  void EndPage() override;
  // Ends the open page and sends the document; true when the scheduler accepted
  // it. False, with nothing sent, for a job that failed, was never started, was
  // ended before or has no page.
  bool End() override;

  bool HasFailed() const { return failed; }
  // Why the job failed, in words for the user; empty while it has not.
  const std::string &GetFailure() const { return failure; }
  // The scheduler's number of the job End sent; 0 before.
  int GetJobId() const { return jobId; }
  // The pages the document holds so far, or that End sent.
  int GetPageCount() const;
  const QuorPrintLayout &GetLayout() const { return layout; }

 private:
  bool Drawing() const { return document != nullptr; }
  void Fail(const std::string &reason);

  std::string printer;
  std::string title;
  int copies = 1;
  QuorPrintLayout layout;
  std::unique_ptr<QuorCupsPdf> document;
  bool started = false;
  bool failed = false;
  std::string failure;
  int jobId = 0;
  int sentPages = 0;
};
