// Hash: bucket function, tree search and insertion.
#include "hash.h"

#include <cstdlib>
#include <cstring>

namespace {

// Maps every byte to 0..25: letters of either case to their place in the
// alphabet, every other byte to the count of non-letter bytes below it, mod 26.
struct LetterTable {
  unsigned char value[256];
  constexpr LetterTable() : value() {
    int others = 0;
    for (int c = 0; c < 256; c++) {
      if (c >= 'A' && c <= 'Z')
        value[c] = (unsigned char)(c - 'A');
      else if (c >= 'a' && c <= 'z')
        value[c] = (unsigned char)(c - 'a');
      else
        value[c] = (unsigned char)(others++ % 26);
    }
  }
};
constexpr LetterTable kLetters;

}  // namespace

void Hash::Init(unsigned newbits, int newdatasize) {
  Purge();
  Quor::Assert(newbits <= 30 && newdatasize >= 0, "Hash::Init bad table size!");
  heap = new Heap;
  keylength = 0;
  bits = newbits;
  // At most 30 bits keeps the mask within an int: 4 bits give 15, and 0 bits give 0, which puts
  // every key in bucket 0.
  mask = int((1u << bits) - 1);
  datasize = newdatasize;
  // The buckets come with the first Add: a large table that is only searched
  // (the picture size cache of a run that meets no bitmap) costs nothing.
}

void Hash::Purge() {
  // Entries, with their names and records, are pieces of this heap, so pointers got from Find,
  // FindName or GetFirst dangle afterwards.
  delete heap;
  heap = nullptr;
  free(buckets);
  buckets = nullptr;
  count = 0;
  first = last = nullptr;
}

// Letters hash alike in either case, so keys that Compare treats as equal meet in one bucket. With
// 4 bits, "ba" goes from 1 to 26 ^ 0 = 26, then (26 ^ 1) & 15 = 11, and "BA" gives 11 too.
unsigned Hash::Bucket(const char *key) const {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(key);
  unsigned shift = bits & 31, h = 0;
  if (keylength == 0) {
    for (; *bytes; bytes++) {
      h = (h * 26) ^ kLetters.value[*bytes];
      h = (h ^ (h >> shift)) & unsigned(mask);
    }
  } else {
    for (int i = 0; i < keylength; i++) {
      // Keeping the low five bits drops the one that separates the cases: 'A' (0x41) and 'a'
      // (0x61) both give 1.
      h = (bytes[i] & 0x1Fu) ^ (h << 5);
      h = (h ^ (h >> shift)) & unsigned(mask);
    }
  }
  return h;
}

int Hash::Compare(const char *stored, const char *key) const {
  if (casesensitive)
    return keylength ? strncmp(stored, key, size_t(keylength)) : strcmp(stored, key);
  size_t limit = keylength ? size_t(keylength) : SIZE_MAX;
  for (size_t i = 0; i < limit; i++) {
    int a = (unsigned char)Quor::ToLower(stored[i]), b = (unsigned char)Quor::ToLower(key[i]);
    if (a != b) return a - b;
    if (a == 0) break;
  }
  return 0;
}

HashEntry *Hash::Search(const char *key, HashEntry **parent, int *side) const {
  Quor::Assert(heap != nullptr, "Hash used before Init!");
  *parent = nullptr;
  *side = 0;
  // Before the first Add there are no buckets; this miss leaves parent null, which Add takes as an
  // empty bucket.
  if (!buckets) return nullptr;
  HashEntry *entry = buckets[Bucket(key)];
  while (entry) {
    int order = Compare(entry->name, key);
    if (order == 0) return entry;
    *parent = entry;
    *side = order;
    // A negative order means the stored name sorts below key, so larger keys lie to the left. Add
    // must test side the same way, or Search would miss the new entry.
    entry = order < 0 ? entry->left : entry->right;
  }
  return nullptr;
}

void *Hash::Find(const char *key) const {
  HashEntry *parent;
  int side;
  HashEntry *entry = Search(key, &parent, &side);
  return entry ? entry->value : nullptr;
}

const char *Hash::FindName(const char *key) const {
  HashEntry *parent;
  int side;
  HashEntry *entry = Search(key, &parent, &side);
  return entry ? entry->name : nullptr;
}

void Hash::Add(const char *key, const void *record) {
  HashEntry *parent;
  int side;
  if (HashEntry *entry = Search(key, &parent, &side)) {
    // An existing key keeps its entry, its stored spelling and its place in the chain; only the
    // record bytes change.
    memcpy(entry->value, record, size_t(datasize));
    return;
  }
  if (!buckets) {
    buckets = static_cast<HashEntry **>(calloc(size_t(1) << bits, sizeof(HashEntry *)));
    Quor::Assert(buckets != nullptr, "Hash::Init out of memory!");
  }
  size_t keybytes = keylength ? size_t(keylength) : strlen(key) + 1;
  // Rounded to 8 bytes so that the next entry's pointers stay aligned.
  size_t recordbytes = (size_t(datasize) + 7) & ~size_t(7);
  // One piece holds entry, record and key in that order: with a 48-byte entry, a 12-byte record
  // and the key "door", 48 + 16 + 5 = 69 rounds up to 72.
  size_t total = (sizeof(HashEntry) + recordbytes + keybytes + 7) & ~size_t(7);
  Quor::Assert(total <= 0x7FFFFFFF, "Hash::Add key too long!");
  HashEntry *entry = static_cast<HashEntry *>(heap->Alloc(int(total)));
  entry->left = entry->right = nullptr;
  entry->value = reinterpret_cast<char *>(entry + 1);
  entry->name = static_cast<char *>(entry->value) + recordbytes;
  memcpy(entry->value, record, size_t(datasize));
  memcpy(entry->name, key, keybytes);

  entry->prev = last;
  entry->next = nullptr;
  if (last)
    last->next = entry;
  else
    first = entry;
  last = entry;
  count++;

  if (!parent)
    buckets[Bucket(key)] = entry;
  else if (side < 0)
    parent->left = entry;
  else
    parent->right = entry;
}
