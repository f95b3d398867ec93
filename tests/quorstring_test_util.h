// quorstring_test_util.h: helpers shared by the quorstring_*_test.cpp files.
#pragma once

#include <string>

#include "quorstring.h"

// A string that counts its change notifications.
class CountingString : public QuorString {
 public:
  void StringChanged() override { changes++; }
  int changes = 0;
};

// The string's bytes, embedded NULs included.
inline std::string Bytes(const QuorString &s) { return std::string(s.GetString(), s.GetLen()); }

// True when the text lives in the string object itself (no heap block).
inline bool UsesInlineBuffer(const QuorString &s) {
  const char *text = s.GetString();
  const char *begin = reinterpret_cast<const char *>(&s);
  return text >= begin && text < begin + sizeof s;
}

// Sets bytes that may hold NULs.
inline void SetBytes(QuorString &s, const std::string &bytes) {
  s.SetString(bytes.data(), unsigned(bytes.size()));
}
