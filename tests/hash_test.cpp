/*
 * Checks the hash table from the outside: lookup with and without regard to case, overwriting,
 * insertion order, fixed-length keys, and what is left after Reset and Purge. The bucket tests
 * recompute the hash by hand, so a change to the hash function breaks them even if lookups still
 * work. Each test builds its own table and calls Init before adding or finding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fatal.h"
#include "hash.h"

namespace {
struct Record {
  int a, b, c;
};
}  // namespace

TEST(Hash, NewTableIsEmpty) {
  Hash h;
  h.Init(16, 24);
  EXPECT_EQ(h.GetNum(), 0);
  EXPECT_EQ(h.Find("anything"), nullptr);
  EXPECT_EQ(h.FindName(""), nullptr);
  EXPECT_EQ(h.GetFirst(), nullptr);
}

TEST(Hash, KeysMatchWithoutRegardToCaseAndKeepTheirStoredCase) {
  Hash h;
  h.Init(16, sizeof(Record));
  Record r1 = {1, 2, 3};
  h.Add("Font.TTF", &r1);
  r1.a = 99;  // the table holds its own copy
  Record *found = static_cast<Record *>(h.Find("font.ttf"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->a, 1);
  EXPECT_EQ(found->c, 3);
  EXPECT_STREQ(h.FindName("FONT.TTF"), "Font.TTF");
}

TEST(Hash, AddingAKeyAgainOverwritesInPlace) {
  Hash h;
  h.Init(4, sizeof(Record));
  Record r1 = {1, 0, 0}, r2 = {2, 0, 0}, r3 = {3, 0, 0};
  h.Add("b", &r1);
  h.Add("a", &r3);
  h.Add("B", &r2);
  EXPECT_EQ(h.GetNum(), 2);
  EXPECT_EQ(static_cast<Record *>(h.Find("b"))->a, 2);
  EXPECT_STREQ(h.GetFirst()->GetName(), "b");  // keeps the first insertion's place and case
}

TEST(Hash, WalkFollowsInsertionOrder) {
  Hash h;
  h.Init(2, 4);  // four buckets: trees get several levels
  std::vector<std::string> names = {"b", "a", "c", "zeta", "Alpha", "m", "beta", "q", "x1", "x2"};
  // One variable supplies every value, so the checks below pass only if Add copies the value at
  // each call.
  int n = 0;
  for (const std::string &name : names) {
    h.Add(name.c_str(), &n);
    n++;
  }
  ASSERT_EQ(h.GetNum(), int(names.size()));
  HashEntry *entry = h.GetFirst();
  // GetNext is read after the body, so the assertion stops the walk before a null entry is used.
  // After the last name entry must be null, which rules out extra entries.
  for (size_t i = 0; i < names.size(); i++, entry = entry->GetNext()) {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetName(), names[i]);
    EXPECT_EQ(*static_cast<int *>(entry->GetValue()), int(i));
  }
  EXPECT_EQ(entry, nullptr);
  for (size_t i = 0; i < names.size(); i++) EXPECT_EQ(*static_cast<int *>(h.Find(names[i].c_str())), int(i));
}

TEST(Hash, BucketFunction) {
  Hash h;
  h.Init(16, 4);
  EXPECT_EQ(h.Bucket("ABC"), h.Bucket("abc"));
  // Single bytes: h = T[c], then folded. Letters, and non-letters by their rank.
  struct Case {
    const char *key;
    unsigned bucket;
  } cases[] = {{"a", 0}, {"Z", 25}, {"\x01", 1}, {"\x1a", 0}, {"@", 12}, {"[", 13}, {"{", 19}, {"\x82", 0}};
  // A non-letter's rank is the number of non-letter bytes below it, taken modulo 26. "[" is 91
  // with 26 letters below, so 65 gives 13; "\x82" is 130 with 52 below, so 78 gives 0.
  for (const Case &c : cases) EXPECT_EQ(h.Bucket(c.key), c.bucket) << int((unsigned char)c.key[0]);
  // Two letters: ((T[b]) * 26) ^ T[c], folded by 16 bits: "ba" = 26, "bb" = 27.
  EXPECT_EQ(h.Bucket("ba"), 26u);
  EXPECT_EQ(h.Bucket("bb"), 27u);
  // Three letters with a small table: each step folds by the bit count.
  Hash small;
  small.Init(3, 4);
  // With 3 bits the running value for "zzz" goes 2, 0, 2: the first step has 25, then 25 ^ 3 = 26,
  // and 26 & 7 = 2.
  unsigned expected = 0;
  for (const char *p = "zzz"; *p; p++) {
    expected = (expected * 26) ^ 25u;
    expected = (expected ^ (expected >> 3)) & 7u;
  }
  EXPECT_EQ(small.Bucket("zzz"), expected);
}

TEST(Hash, FixedLengthKeys) {
  Hash h;
  h.Init(8, 4);
  h.SetKeyLength(3);
  int v = 5;
  h.Add("abcdef", &v);  // only three bytes are the key
  EXPECT_EQ(*static_cast<int *>(h.Find("ABCxyz")), 5);
  EXPECT_EQ(memcmp(h.FindName("abc"), "abc", 3), 0);
  // Fixed-length keys use another hash: the low five bits of each byte, which are equal for "A"
  // and "a", mixed into the value shifted by 5. For "abc" it runs 1, 34, 71.
  unsigned expected = 0;
  for (char c : std::string("abc")) {
    expected = (unsigned(c) & 0x1F) ^ (expected << 5);
    expected = (expected ^ (expected >> 8)) & 255u;
  }
  EXPECT_EQ(h.Bucket("abc"), expected);
}

TEST(Hash, CaseSensitiveTable) {
  Hash h;
  h.SetCaseSensitive(true);
  h.Init(8, 4);
  int v = 1;
  h.Add("Key", &v);
  EXPECT_EQ(h.Find("key"), nullptr);
  EXPECT_NE(h.Find("Key"), nullptr);
}

TEST(Hash, ResetEmptiesAndPurgeLeavesItUnusable) {
  Hash h;
  h.Init(4, 4);
  int v = 1;
  h.Add("x", &v);
  h.Reset();
  EXPECT_EQ(h.GetNum(), 0);
  EXPECT_EQ(h.Find("x"), nullptr);
  // Reset keeps the table ready for Add without another Init; after Purge even Find is fatal.
  h.Add("y", &v);
  EXPECT_EQ(h.GetNum(), 1);
  h.Purge();
  EXPECT_FATAL(h.Find("y"), "Hash used before Init!");
}
