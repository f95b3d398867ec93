// rastify: converts one picture into C source text holding its pixels as RGB565.
#include <cstdio>

#include "arguments.h"
#include "conversion.h"

int main(int argc, char **argv) {
  ArgumentScan scan = ScanArguments(argc, argv);
  int status = ReportArgumentScan(scan, argc, stdout, stderr);
  if (status >= 0) return status;
  return RunConversion(scan.settings);
}
