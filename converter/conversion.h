// conversion.h: the conversion run, from a picture file to the array text.
#pragma once

#include "arguments.h"

// Converts the picture the settings name and prints its array on standard
// output; returns the process's exit status.
int RunConversion(const ConverterSettings &settings);
