// test_print_job.h: a print job that does nothing, for tests that listen to a
// surface's rectangle fills and picture bands: override what the test records.
#pragma once

#include "quorpc.h"

class TestPrintJob : public QuorPrintJob {
 public:
  bool Start(const char *, const char *, int, double, double, double, double, const QuorDrawSurface *,
             bool) override {
    return true;
  }
  void StartPage() override {}
  void PrintSurface(const QuorDrawSurface *) override {}
  void DrawRect(int, int, int, int, QuorColor) override {}
  void DrawText(int, const char *, int, const QuorPrintCharacter *) override {}
  void PrintSurfaceBand(int, int, int, int) override {}
  void EndPage() override {}
  bool End() override { return true; }
};
