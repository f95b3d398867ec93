// quorprot.h: QuorProt, the framework's keyed stream cipher. Every operation
// clears a private random pool, feeds it key bytes chosen by the message length
// and draws its key stream from it; the cipher adds a key-stream byte to every
// data byte. Buffers are enciphered whole (a data handle with a cipher attached
// deciphers a file at Open and enciphers it at Close); short texts have a
// printable form of two lowercase hexadecimal digits per byte.
//
// The framework holds no key: the application gives one as a block of bytes or
// as a key file. Using the cipher without a key, or with an empty one, is fatal.
#pragma once

#include "quorstring.h"

class QuorRandom;

class QuorProt {
 public:
  QuorProt() = default;
  QuorProt(const QuorProt &) = delete;
  QuorProt &operator=(const QuorProt &) = delete;
  ~QuorProt();

  // Holds a copy of length key bytes. Each message feeds count key bytes into
  // the pool, starting at key byte (message length + offset) mod key length.
  void SetKey(const void *data, int length, int offset, int count);
  // The key is the contents of the file at path: read whole now when load is
  // set (false when it cannot be read), otherwise read again by every operation.
  bool SetKeyFile(const char *path, int offset, int count, bool load);

  // New blocks of length bytes; the caller frees them with free().
  unsigned char *EncryptBuffer(const unsigned char *data, int length);
  unsigned char *DecryptBuffer(const unsigned char *data, int length);
  // A new text of 2 * length lowercase hexadecimal digits and a 0 byte; free() it.
  char *EncryptString(const char *text, int length, int *outlength);
  // A new block of hexlength / 2 bytes and a 0 byte; free() it. Any character
  // other than the 16 lowercase hexadecimal digits is fatal.
  char *DecryptString(const char *hex, int hexlength, int *outlength);

 private:
  // Clears pool and feeds it the key bytes for a message of n bytes.
  void SeedPool(QuorRandom &pool, int n) const;
  void FreeKey();
  unsigned char *CipherBuffer(const unsigned char *data, int length, bool encrypt) const;

  QuorString keyfile;
  int keyoffset = 0;
  int keycount = 0;
  unsigned char *keydata = nullptr;
  int keylength = 0;
};
