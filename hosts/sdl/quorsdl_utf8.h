// quorsdl_utf8.h: the strict UTF-8 reading the SDL host needs for what SDL
// hands it (typed text, the clipboard): one character at a time, refusing
// overlong forms, surrogates, code points past U+10FFFF and cut-short sequences.
#pragma once

#include <cstddef>

// Reads one character of text[0 .. length - 1]. Returns the number of bytes it
// takes (1 to 4) and stores its code point; 0 when the bytes at the start are
// not a well-formed character (or length is 0).
int QuorSDLDecodeUTF8(const char *text, size_t length, unsigned &codepoint);

// True when all length bytes are well-formed UTF-8.
bool QuorSDLIsValidUTF8(const char *text, size_t length);
