// QuorProt: key handling, seeding of the private pool, the buffer cipher and
// the hexadecimal string cipher.
#include "quorprot.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "datahandle.h"
#include "quorfont_random.h"

namespace {

constexpr int kTableASize = 8192;  // a power of two: the index is masked
constexpr int kTableBSize = 1024;
const char kHexDigits[] = "0123456789abcdef";

// (n + offset) mod keylength, never negative, whatever the offset's sign.
uint64_t KeyStart(int n, int offset, uint64_t keylength) {
  int64_t start = (int64_t(n) + offset) % int64_t(keylength);
  return uint64_t(start < 0 ? start + int64_t(keylength) : start);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

unsigned char DrawByte(QuorRandom &pool) {
  unsigned char r;
  pool.GetRandom(&r, 1);
  return r;
}

void *AllocateOrDie(size_t n) {
  void *block = malloc(n ? n : 1);
  Quor::Assert(block != nullptr, "QuorProt out of memory!");
  return block;
}

}  // namespace

QuorProt::~QuorProt() { FreeKey(); }

void QuorProt::FreeKey() {
  free(keydata);
  keydata = nullptr;
  keylength = 0;
}

void QuorProt::SetKey(const void *data, int length, int offset, int count) {
  FreeKey();
  if (length < 0) length = 0;
  // An empty key still counts as given (it is refused when used), so the block
  // is never null once SetKey has run.
  keydata = static_cast<unsigned char *>(AllocateOrDie(size_t(length)));
  if (length) memcpy(keydata, data, size_t(length));
  keylength = length;
  keyoffset = offset;
  keycount = count;
}

bool QuorProt::SetKeyFile(const char *path, int offset, int count, bool load) {
  FreeKey();
  keyfile.SetString(path);
  keyoffset = offset;
  keycount = count;
  if (!load) return true;
  unsigned size = 0;
  char *bytes = Quor::LoadFile(path, &size);
  if (!bytes) return false;
  Quor::Assert(size <= unsigned(INT_MAX), "File is too long to be loaded into memory!");
  keydata = reinterpret_cast<unsigned char *>(bytes);
  keylength = int(size);
  return true;
}

void QuorProt::SeedPool(QuorRandom &pool, int n) const {
  pool.Clear();
  if (keydata) {
    Quor::Assert(keylength > 0, "Encryption key is empty!");
    uint64_t p = KeyStart(n, keyoffset, uint64_t(keylength));
    for (int i = 0; i < keycount; i++) {
      pool.AddWord(keydata[p]);
      if (++p == uint64_t(keylength)) p = 0;
    }
    return;
  }
  DataHandle file;
  file.SetFilename(keyfile.GetString());
  Quor::Assert(file.Open(), "Encryption key is missing!");
  uint64_t length = file.GetSize();
  if (length == 0) {
    file.Close();
    Quor::FatalError("Encryption key is empty!");
  }
  uint64_t p = KeyStart(n, keyoffset, length);
  file.Seek(p);
  for (int i = 0; i < keycount; i++) {
    unsigned char b = 0;
    file.Read(&b, 1);
    pool.AddWord(b);
    if (++p == length) {
      p = 0;
      file.Seek(0);
    }
  }
  file.Close();
}

unsigned char *QuorProt::CipherBuffer(const unsigned char *in, int length, bool encrypt) const {
  Quor::Assert(length >= 0, "Encryption length is negative!");
  QuorRandom pool;
  SeedPool(pool, length);
  // One byte per draw: every draw stirs the pool, so the tables differ from
  // those a single large draw would give, and enciphered files depend on it.
  unsigned char tableA[kTableASize], tableB[kTableBSize];
  for (unsigned char &a : tableA) a = DrawByte(pool);
  for (unsigned char &b : tableB) b = DrawByte(pool);

  unsigned char *out = static_cast<unsigned char *>(AllocateOrDie(size_t(length)));
  unsigned ia = 0, ib = 0, counter = 0;
  for (int i = 0; i < length; i++) {
    unsigned char k = tableA[ia] ^ tableB[ib];
    unsigned char plain;
    if (encrypt) {
      plain = in[i];
      out[i] = (unsigned char)(plain + k);
    } else {
      plain = (unsigned char)(in[i] - k);
      out[i] = plain;
    }
    // The walk through table A follows the plaintext, so a wrong key or a
    // changed byte garbles everything after it.
    ia = (ia + plain + 1) & (kTableASize - 1);
    if (++counter == kTableASize) {
      counter = 0;
      ib = (ib + 1) % kTableBSize;
    }
  }
  return out;
}

unsigned char *QuorProt::EncryptBuffer(const unsigned char *data, int length) {
  return CipherBuffer(data, length, true);
}

unsigned char *QuorProt::DecryptBuffer(const unsigned char *data, int length) {
  return CipherBuffer(data, length, false);
}

char *QuorProt::EncryptString(const char *text, int length, int *outlength) {
  Quor::Assert(length >= 0 && length <= INT_MAX / 2, "Encryption length is out of range!");
  QuorRandom pool;
  SeedPool(pool, length);
  char *hex = static_cast<char *>(AllocateOrDie(size_t(length) * 2 + 1));
  for (int i = 0; i < length; i++) {
    unsigned char v = (unsigned char)(text[i] + DrawByte(pool));
    hex[2 * i] = kHexDigits[v >> 4];
    hex[2 * i + 1] = kHexDigits[v & 15];
  }
  hex[2 * size_t(length)] = 0;
  if (outlength) *outlength = 2 * length;
  return hex;
}

char *QuorProt::DecryptString(const char *hex, int hexlength, int *outlength) {
  Quor::Assert(hexlength >= 0, "Encryption length is out of range!");
  int n = hexlength / 2;
  QuorRandom pool;
  SeedPool(pool, n);
  char *text = static_cast<char *>(AllocateOrDie(size_t(n) + 1));
  for (int i = 0; i < n; i++) {
    unsigned char r = DrawByte(pool);
    int high = HexValue(hex[2 * i]), low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) {
      free(text);
      Quor::FatalError("invalid character in encrypted string!");
    }
    text[i] = char((unsigned char)((high << 4 | low) - r));
  }
  text[n] = 0;
  if (outlength) *outlength = n;
  return text;
}
