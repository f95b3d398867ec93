// quor_base64.cpp: bytes to base64 text and back, in the RFC 4648 alphabet
// and without padding. The encoder reads its input as a bit stream, the top bit
// of each byte first, and writes one character for every six bits, the last
// one filled up with zero bits. The decoder takes any text: a character
// outside the alphabet ('=' among them) counts as six zero bits.
#include <cstdint>
#include <vector>

#include "quor.h"
#include "quorarray.h"
#include "quorimage_bitstream.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's six bits; 0 for every character outside the alphabet.
struct ReverseTable {
  unsigned char value[256] = {};
  constexpr ReverseTable() {
    for (unsigned i = 0; i < 64; i++) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
  }
};

constexpr ReverseTable kReverse;

}  // namespace

unsigned Quor::Base64Encode(unsigned count, const Array<char> &in, Array<char> &out) {
  Assert(count <= in.GetNumEntries(), "Quor::Base64Encode count past the end of the input!");
  const uint64_t bits = uint64_t(count) * 8;
  const uint64_t characters = (bits + 5) / 6;
  Assert(characters <= UINT32_MAX, "Quor::Base64Encode input too long!");
  // Encoding an array into itself would overwrite bytes not yet read.
  const char *bytes = in.GetData();
  std::vector<char> copy;
  if (&in == &out && count > 0) {
    copy.assign(bytes, bytes + count);
    bytes = copy.data();
  }
  out.Init(uint32_t(bits / 6), 1);
  BitStream stream;
  stream.Reset();
  stream.SetMSBFirst();
  stream.SetBigEndian();
  stream.Start(reinterpret_cast<const unsigned char *>(bytes), count);
  // Past the last byte the stream reads zero bits.
  for (uint32_t i = 0; i < characters; i++) out.SetEntry(i, kAlphabet[stream.ReadBits(6)]);
  return unsigned(characters);
}

unsigned Quor::Base64Decode(unsigned count, const Array<char> &in, Array<char> &out) {
  Assert(count <= in.GetNumEntries(), "Quor::Base64Decode count past the end of the input!");
  // No more bytes than characters, so out (even when it is in) never moves here.
  out.Init(uint32_t(uint64_t(count) * 6 / 8), 1);
  const unsigned char *text = reinterpret_cast<const unsigned char *>(in.GetData());
  uint32_t pending = 0;
  int pendingbits = 0;
  uint32_t written = 0;
  for (uint32_t i = 0; i < count; i++) {
    pending = pending << 6 | kReverse.value[text[i]];
    pendingbits += 6;
    if (pendingbits >= 8) {
      pendingbits -= 8;
      // Byte number `written` is due only once character `written` has been
      // read, so decoding an array into itself never overwrites text still to come.
      out.SetEntry(written++, char(pending >> pendingbits));
      pending &= (1u << pendingbits) - 1;
    }
  }
  return written;
}
