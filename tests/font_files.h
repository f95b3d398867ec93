// font_files.h: the font files the text tests use. Debian's ttf-bitstream-vera
// gives the two faces the framework's programs carry (VeraMoIt.ttf and
// VeraMoBd.ttf); the build finds their folder (cmake/QuorVeraFonts.cmake) and
// tests skip with the reason when the package is absent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The folder of the Vera fonts, empty when they were not found.
std::string VeraFontDir();
// The path of one of them (VeraMoIt.ttf, VeraMoBd.ttf, ...).
std::string VeraFont(const char *file);

#define SKIP_WITHOUT_VERA_FONTS()                                                                 \
  do {                                                                                            \
    if (VeraFontDir().empty())                                                                    \
      GTEST_SKIP() << "Debian's ttf-bitstream-vera is not installed (tools/setup.sh installs it)"; \
  } while (0)

// A copy of a TrueType file whose name table holds only the given family and
// style names: a font the tests can name as they need (such as one whose
// style is "Regular"), made from an installed one.
std::vector<unsigned char> RenamedFont(const std::vector<unsigned char> &font, const std::string &family,
                                       const std::string &style);
