// c_names.h: whether a text can name a C array, and a name close to it that can.
#pragma once

#include <string>

// True for the keywords of C (C89 to C23).
bool IsCKeyword(const char *name);
// True when name can name a C array: a C identifier that is not a keyword.
bool IsUsableCName(const char *name);
// A name close to the given one that can: every other character becomes '_',
// a leading digit gets "img_" before it, a keyword '_' after it; "image" for
// an empty name.
std::string SuggestCName(const char *name);
// The warning for a name that cannot ("the array name 'my-logo' is not a C
// identifier: the output will not compile; try 'my_logo'"), or empty.
std::string DescribeUnusableName(const char *name);
