#include "conversion.h"

#include <cstdio>

int RunConversion(const ConverterSettings &settings) {
  fprintf(stderr, "rastify: cannot read '%s': pictures cannot be loaded yet\n", settings.imagePath);
  return 1;
}
