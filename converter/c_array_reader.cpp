// Reading the converter's arrays back: a cursor over the text that passes over
// white space, comments and literals, and a parser for one array that checks
// every part and never stores more values than the array declares.
#include "c_array_reader.h"

#include <cstring>

namespace {

class Cursor {
 public:
  explicit Cursor(const std::string &text) : text(text) {}

  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return AtEnd() ? 0 : text[at]; }
  int Line() const { return line; }
  void Advance() {
    if (!AtEnd() && text[at++] == '\n') line++;
  }

  // Passes over white space and comments. False for a comment never closed.
  bool SkipSpace() {
    while (!AtEnd()) {
      char c = text[at];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        Advance();
      } else if (text.compare(at, 2, "//") == 0) {
        while (!AtEnd() && text[at] != '\n') Advance();
      } else if (text.compare(at, 2, "/*") == 0) {
        size_t close = text.find("*/", at + 2);
        if (close == std::string::npos) return false;
        while (at < close + 2) Advance();
      } else {
        break;
      }
    }
    return true;
  }

  // Passes over a string or character literal starting here.
  void SkipLiteral() {
    char quote = text[at];
    Advance();
    while (!AtEnd() && text[at] != quote && text[at] != '\n') {
      if (text[at] == '\\') Advance();
      Advance();
    }
    Advance();
  }

  static bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  // A run of letters, digits and '_'; empty when none starts here.
  std::string Word() {
    size_t start = at;
    while (!AtEnd() && IsWordCharacter(text[at])) at++;
    return text.substr(start, at - start);
  }

  // The array's name: everything up to white space or the '[' (the converter
  // prints whatever name it was given).
  std::string Name() {
    size_t start = at;
    while (!AtEnd() && !strchr(" \t\r\n\f\v[]={};", text[at])) at++;
    return text.substr(start, at - start);
  }

  // A C integer literal (decimal, 0x hexadecimal or 0 octal, with any u and l
  // suffixes). False when none stands here or it is beyond limit.
  bool Number(uint64_t limit, uint64_t &value) {
    unsigned base = 10;
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
      base = 16;
      at += 2;
    } else if (Peek() == '0') {
      base = 8;
    }
    size_t start = at;
    value = 0;
    bool overflow = false;
    for (; !AtEnd(); at++) {
      char c = text[at];
      unsigned digit;
      if (c >= '0' && c <= '9')
        digit = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = unsigned(c - 'A' + 10);
      else
        break;
      if (digit >= base) break;
      if (value > (limit - digit) / base) overflow = true;
      if (!overflow) value = value * base + digit;
    }
    if (at == start) return false;
    while (!AtEnd() && strchr("uUlL", text[at])) at++;
    // Something stuck to the number ("12abc", "3.5") is not a number.
    if (!AtEnd() && (IsWordCharacter(text[at]) || text[at] == '.')) return false;
    return !overflow;
  }

 private:
  const std::string &text;
  size_t at = 0;
  int line = 1;
};

std::string At(int line, const std::string &what) { return std::to_string(line) + ": " + what; }

// Parses one array after "const u16". False with the fault in error.
bool ParseArray(Cursor &in, CArray &array, std::string &error) {
  // A missing part is reported on the line of what it should follow.
  auto expect = [&](char wanted, const char *where) {
    int line = in.Line();
    if (!in.SkipSpace()) {
      error = At(in.Line(), "a comment is never closed");
      return false;
    }
    if (in.Peek() != wanted) {
      error = At(line, std::string("expected '") + wanted + "' " + where);
      return false;
    }
    in.Advance();
    return true;
  };

  if (!in.SkipSpace()) {
    error = At(in.Line(), "a comment is never closed");
    return false;
  }
  array.name = in.Name();
  if (array.name.empty()) {
    error = At(in.Line(), "expected the array's name after 'const u16'");
    return false;
  }
  // The name becomes a file name: it must stay one file in the output folder.
  if (array.name == "." || array.name == ".." || array.name.find('/') != std::string::npos ||
      array.name[0] == '-') {
    error = At(in.Line(), "the array name '" + array.name + "' cannot name a picture file");
    return false;
  }
  for (unsigned char c : array.name) {
    if (c < 0x20 || c == 0x7F) {
      error = At(in.Line(), "the array name holds a control character");
      return false;
    }
  }
  if (!expect('[', "after the array's name") || !expect(']', "after '['") || !expect('=', "after '[]'") ||
      !expect('{', "after '='"))
    return false;

  uint64_t declared = 0;
  size_t count = 0;  // numbers read, width and height included
  for (;;) {
    if (!in.SkipSpace()) {
      error = At(in.Line(), "a comment is never closed");
      return false;
    }
    if (in.Peek() == '}' && count > 0) break;  // after a trailing comma
    if (in.Peek() == '-' && count < 2) {
      error = At(in.Line(), count == 0 ? "the width is negative" : "the height is negative");
      return false;
    }
    uint64_t value;
    bool size = count < 2;
    if (!in.Number(size ? 0x7FFFFFFF : 0xFFFF, value)) {
      error = At(in.Line(), size ? std::string("expected the ") + (count == 0 ? "width" : "height") +
                                       " (a number from 0 to 2147483647)"
                                 : "expected a value from 0 to 65535");
      return false;
    }
    if (count == 0) {
      array.width = int(value);
    } else if (count == 1) {
      array.height = int(value);
      declared = uint64_t(array.width) * uint64_t(array.height);
      if (declared > kMaxArrayPixels) {
        error = At(in.Line(), std::to_string(array.width) + " x " + std::to_string(array.height) +
                                  " pixels is more than a picture may have (" +
                                  std::to_string(kMaxArrayPixels) + ")");
        return false;
      }
      array.values.reserve(size_t(declared));
    } else {
      if (array.values.size() == declared) {
        error = At(in.Line(), "more values than " + std::to_string(array.width) + " x " +
                                  std::to_string(array.height) + " pixels");
        return false;
      }
      array.values.push_back(uint16_t(value));
    }
    count++;
    if (!in.SkipSpace()) {
      error = At(in.Line(), "a comment is never closed");
      return false;
    }
    if (in.Peek() == ',') {
      in.Advance();
    } else if (in.Peek() == '}') {
      break;
    } else {
      error = At(in.Line(), "expected ',' or '}' after a number");
      return false;
    }
  }
  if (count < 2) {
    error = At(in.Line(), "the array ends before its height");
    return false;
  }
  if (array.values.size() != declared) {
    error = At(in.Line(), std::to_string(array.values.size()) + " values where " + std::to_string(array.width) +
                              " x " + std::to_string(array.height) + " pixels need " + std::to_string(declared));
    return false;
  }
  in.Advance();  // the '}'
  return expect(';', "after the array's '}'");
}

}  // namespace

bool ReadCArrays(const std::string &text, std::vector<CArray> &arrays, std::string &error) {
  arrays.clear();
  Cursor in(text);
  for (;;) {
    if (!in.SkipSpace()) {
      error = At(in.Line(), "a comment is never closed");
      arrays.clear();
      return false;
    }
    if (in.AtEnd()) break;
    char c = in.Peek();
    if (c == '"' || c == '\'') {
      in.SkipLiteral();
      continue;
    }
    if (!Cursor::IsWordCharacter(c)) {
      in.Advance();
      continue;
    }
    int line = in.Line();
    if (in.Word() != "const") continue;
    if (!in.SkipSpace()) continue;  // reported on the next round
    if (in.Word() != "u16") continue;
    CArray array;
    array.line = line;
    if (!ParseArray(in, array, error)) {
      arrays.clear();
      return false;
    }
    arrays.push_back(std::move(array));
  }
  if (arrays.empty()) {
    error = At(in.Line(), "no 'const u16 NAME[]={...};' array in the text");
    return false;
  }
  return true;
}

void UnpackValue(uint16_t value, bool swapped, unsigned char rgb[3]) {
  unsigned rgb565 = swapped ? unsigned(value >> 8 | (value & 0xFF) << 8) : value;
  unsigned r = rgb565 >> 11, g = (rgb565 >> 5) & 63, b = rgb565 & 31;
  rgb[0] = (unsigned char)(r << 3 | r >> 2);
  rgb[1] = (unsigned char)(g << 2 | g >> 4);
  rgb[2] = (unsigned char)(b << 3 | b >> 2);
}
