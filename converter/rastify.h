// rastify.h: the conversion of the rastify program as a library call
// (CMake: find_package(Quor) and target_link_libraries(app PRIVATE Quor::rastify);
// installed as <quor/rastify.h>).
//
// One picture (a file name, or the picture's bytes), a scale factor and an
// array name in; the array text exactly as `rastify image name -s<factor>`
// prints it, the warnings it would print, or the reason it could not convert,
// out:
//
//   rastify::Result result = rastify::ConvertFile("logo.png", "logo");
//   if (!result.converted) fprintf(stderr, "%s\n", result.failure.c_str());
//
// The conversion runs on the Quor framework. Called between Quor::Init and
// Quor::Close (on the framework's thread, outside a draw pass), it uses the
// running framework and leaves its current surface and clip as it found them;
// called when the framework is not running, it starts the framework for the
// call and closes it again afterwards. Either way the framework writes its
// quor.log in the working directory, as the program does.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace rastify {

struct Options {
  // Both sides are multiplied by the factor and rounded down; shrinking
  // averages the source pixels each output pixel covers. 0 or more.
  double scale = 1.0;
  // Where the array text goes: null keeps it in Result::array; a stream gets it
  // as it is made (the text of a large picture is never held whole) and
  // Result::array stays empty.
  FILE *stream = nullptr;
  // Called with each warning as it arises, besides Result::warnings.
  std::function<void(const std::string &warning)> onWarning;
  // The name the messages give the picture; empty: the file name given, or
  // "picture data" for ConvertData.
  std::string label;
  // Warnings the caller has already given, and that are not repeated: the
  // rastify program warns of both while it reads its command line.
  bool warnOfName = true;   // the array name is not a C identifier
  bool warnOfEmpty = true;  // the output is 0 pixels wide or high
};

struct Result {
  bool converted = false;
  // The whole array text ("const u16 name[]={width,height,...};" and an empty
  // line), when converted and no stream was given.
  std::string array;
  // The size of the output in pixels, when converted.
  int width = 0;
  int height = 0;
  // What the program prints after "rastify: warning: ", in order: the array
  // converted, but surely not as meant (the name will not compile, the output
  // is empty, the decoder read past damage).
  std::vector<std::string> warnings;
  // Why it did not convert, as the program prints it after "rastify: ", for
  // instance "cannot read 'logo.png': no such file"; empty when converted.
  std::string failure;
};

// Converts the picture of that name: an entry of an archive the framework has
// registered (the icons it carries, such as "_folder.gif"), else the file.
Result ConvertFile(const std::string &path, const std::string &name, const Options &options = {});

// Converts a picture held in memory (the bytes of a GIF, JPEG, PNG, BMP or ICO
// file, recognised by their first bytes); the bytes are not copied and must
// stay until the call returns.
Result ConvertData(const void *data, size_t size, const std::string &name, const Options &options = {});

// True when name can name a C array (a C identifier that is not a keyword),
// and a name close to it that can ("my-logo" gives "my_logo").
bool IsCName(const std::string &name);
std::string SuggestName(const std::string &name);

}  // namespace rastify
