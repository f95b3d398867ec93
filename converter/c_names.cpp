// C names: whether a text can name an array, and a name close to it that can.
#include "c_names.h"

#include <cstring>

namespace {

// The keywords of C (C89 to C23): none of them can name an array.
const char *const kCKeywords[] = {
    "auto",       "break",          "case",          "char",         "const",         "continue",
    "default",    "do",             "double",        "else",         "enum",          "extern",
    "float",      "for",            "goto",          "if",           "inline",        "int",
    "long",       "register",       "restrict",      "return",       "short",         "signed",
    "sizeof",     "static",         "struct",        "switch",       "typedef",       "union",
    "unsigned",   "void",           "volatile",      "while",        "alignas",       "alignof",
    "bool",       "constexpr",      "false",         "nullptr",      "static_assert", "thread_local",
    "true",       "typeof",         "typeof_unqual", "_Alignas",     "_Alignof",      "_Atomic",
    "_BitInt",    "_Bool",          "_Complex",      "_Decimal128",  "_Decimal32",    "_Decimal64",
    "_Generic",   "_Imaginary",     "_Noreturn",     "_Static_assert", "_Thread_local",
};

}  // namespace

// Compares the whole name with its case, so 'int' is a keyword but 'Int' and 'int_' are not.
bool IsCKeyword(const char *name) {
  for (const char *keyword : kCKeywords)
    if (strcmp(name, keyword) == 0) return true;
  return false;
}

namespace {

// Letters, digits and '_' of ASCII only: what a C identifier may hold.
bool IsIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool IsUsableCName(const char *name) {
  // The empty name has to be refused here, since the loop below would find no bad character in it.
  if (!*name || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char *c = name; *c; c++)
    if (!IsIdentifierCharacter(*c)) return false;
  return !IsCKeyword(name);
}

std::string SuggestCName(const char *name) {
  std::string suggestion;
  // Works byte by byte: 'my-logo' becomes 'my_logo', and a character that takes two bytes in UTF-8
  // becomes two underscores.
  for (const char *c = name; *c; c++) suggestion += IsIdentifierCharacter(*c) ? *c : '_';
  // Must come before the digit test, which looks at the first character.
  if (suggestion.empty()) return "image";
  if (suggestion[0] >= '0' && suggestion[0] <= '9') suggestion = "img_" + suggestion;
  // Tests the suggestion, not the name given, because the replacement can itself produce a
  // keyword: 'static-assert' has become 'static_assert' by now and leaves as 'static_assert_'.
  if (IsCKeyword(suggestion.c_str())) suggestion += '_';
  return suggestion;
}

std::string DescribeUnusableName(const char *name) {
  if (IsUsableCName(name)) return "";
  std::string suggestion = SuggestCName(name);
  if (!*name) return "the array name is empty: the output will not compile; try '" + suggestion + "'";
  // The name is neither usable nor empty at this point, so if it is not a keyword it must hold a
  // wrong character or start with a digit.
  return std::string("the array name '") + name + "' is " + (IsCKeyword(name) ? "a C keyword" : "not a C identifier") +
         ": the output will not compile; try '" + suggestion + "'";
}
