/*
 * Moves whole files and data handles to and from memory as raw bytes. The vector versions go
 * through the string versions.
 */
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "datahandle.h"

std::string ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // For a missing file nothing is inserted, so the result is empty, just as for an empty file.
  text << in.rdbuf();
  return text.str();
}

std::vector<unsigned char> ReadFileBytes(const std::string &path) {
  std::string bytes = ReadWholeFile(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void WriteWholeFile(const std::string &path, const std::string &bytes) {
  FILE *out = fopen(path.c_str(), "wb");
  // ASSERT leaves only this function; the calling test goes on.
  ASSERT_NE(out, nullptr) << "cannot write " << path;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), out);
  fclose(out);
}

void WriteWholeFile(const std::string &path, const std::vector<unsigned char> &bytes) {
  WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string ReadHandle(DataHandle &handle) {
  std::string bytes;
  // ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(handle.Open());
  char chunk[4096];
  while (unsigned n = handle.Read(chunk, sizeof chunk)) bytes.append(chunk, n);
  handle.Close();
  return bytes;
}
