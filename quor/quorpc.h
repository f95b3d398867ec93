// quorpc.h: the platform layer: the abstract system object (QuorSystem), its
// Linux implementation, printers and print jobs.
#pragma once

#include "quor.h"

class QuorDrawSurface;

// A print job repeats on paper what is drawn into a surface: installed as the
// surface's rectangle listener, it is told of every rectangle fill and of every
// band a picture draw covers, in buffer coordinates.
class QuorPrintJob {
 public:
  virtual ~QuorPrintJob() = default;
  virtual void DrawRect(int lx, int rx, int ty, int by, QuorColor colour) = 0;
  virtual void PrintSurfaceBand(int lx, int rx, int ty, int by) = 0;
};
