// test_files.h: whole files and whole data handles, read and written by tests.
#pragma once

#include <string>
#include <vector>

class DataHandle;

// The file's bytes; empty when it is missing.
std::string ReadWholeFile(const std::string &path);
std::vector<unsigned char> ReadFileBytes(const std::string &path);
void WriteWholeFile(const std::string &path, const std::string &bytes);
void WriteWholeFile(const std::string &path, const std::vector<unsigned char> &bytes);
// Opens the handle, reads every byte it delivers and closes it.
std::string ReadHandle(DataHandle &handle);
