// Reading the screenshots the host writes, for the window tests.
#pragma once

#include <cstdint>
#include <vector>

// Reads a PNG file into 0xAARRGGBB pixels, row by row; false when it cannot.
bool ReadPng(const char *path, std::vector<uint32_t> &pixels, int &w, int &h);
