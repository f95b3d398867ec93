// hash.h: Hash, a table from text keys to fixed-size records. Each bucket holds
// an unbalanced binary search tree; all entries are also chained in insertion
// order so the table can be walked. Entries live in a private Heap and are only
// ever removed all together.
#pragma once

#include "heap.h"

class HashEntry {
 public:
  // The next younger entry, null after the youngest.
  HashEntry *GetNext() const { return next; }
  const char *GetName() const { return name; }
  void *GetValue() const { return value; }

 private:
  friend class Hash;
  HashEntry *left;   // keys that compare above this one
  HashEntry *right;  // keys that compare below this one
  HashEntry *prev;
  HashEntry *next;
  char *name;   // the stored key, in the same allocation
  void *value;  // the stored record, in the same allocation
};

class Hash {
 public:
  Hash() = default;
  Hash(const Hash &) = delete;
  Hash &operator=(const Hash &) = delete;
  ~Hash() { Purge(); }

  // Empties the table and sets it up with 2^bits buckets (allocated by the first
  // Add) and records of datasize bytes.
  void Init(unsigned bits, int datasize);
  void Reset() { Init(bits, datasize); }
  // Frees every entry and the buckets; the table is unusable until the next Init.
  void Purge();

  // Inserts key with a copy of the record, or overwrites the record of an existing key.
  void Add(const char *key, const void *record);
  void *Find(const char *key) const;
  // The key as it was stored (with its stored case), or null.
  const char *FindName(const char *key) const;

  int GetNum() const { return count; }
  HashEntry *GetFirst() const { return first; }

  // 0 = keys are NUL-terminated texts, n > 0 = keys are exactly n bytes. Init
  // clears it, so it is set after Init.
  void SetKeyLength(int length) { keylength = length; }
  void SetCaseSensitive(bool sensitive) { casesensitive = sensitive; }

  // The bucket a key falls into (exposed for tests of the distribution).
  unsigned Bucket(const char *key) const;

 private:
  int Compare(const char *stored, const char *key) const;
  // The entry holding key, or null; parent and side tell where it would hang.
  HashEntry *Search(const char *key, HashEntry **parent, int *side) const;

  int count = 0;
  unsigned bits = 0;
  int mask = 0;
  int keylength = 0;
  int datasize = 0;
  bool casesensitive = false;
  HashEntry *first = nullptr;
  HashEntry *last = nullptr;
  HashEntry **buckets = nullptr;
  Heap *heap = nullptr;
};
