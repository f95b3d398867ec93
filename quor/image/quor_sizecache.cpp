// The picture size cache on disk: a sequence of fields each ended by a zero
// byte: the number of entries, then for every entry in insertion order its name,
// time stamp, width and height, the numbers in decimal.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quor.h"
#include "quorimage.h"

namespace {

const char *cacheFileName = nullptr;

// Walks the zero-ended fields of a block; the last field may lack its zero.
class FieldReader {
 public:
  FieldReader(const char *bytes, unsigned size) : at(bytes), end(bytes + size) {}
  bool Next(const char *&field) {
    if (at >= end) return false;
    field = at;
    const char *zero = static_cast<const char *>(memchr(at, 0, size_t(end - at)));
    at = zero ? zero + 1 : end;
    return true;
  }

 private:
  const char *at;
  const char *end;
};

}  // namespace

void Quor::SetSizeCacheFile(const char *name) {
  cacheFileName = name;
  if (!name) return;
  unsigned size = 0;
  // LoadFile puts a zero after the data, so the last field always ends.
  char *bytes = LoadFile(name, &size);
  if (!bytes) return;
  Hash &cache = QuorImage::GetSizeCache();
  FieldReader fields(bytes, size + 1);
  const char *field;
  if (fields.Next(field)) {
    int count = atoi(field);
    for (int i = 0; i < count; i++) {
      const char *entryname, *time, *width, *height;
      if (!fields.Next(entryname) || !fields.Next(time) || !fields.Next(width) || !fields.Next(height)) break;
      QuorImageSize record = {atoi(width), atoi(height), atoi(time)};
      cache.Add(entryname, &record);
    }
  }
  free(bytes);
}

void Quor::SaveSizeCache() {
  if (!cacheFileName) return;
  FILE *out = fopen(cacheFileName, "wb");
  if (!out) return;
  Hash &cache = QuorImage::GetSizeCache();
  fprintf(out, "%d%c", cache.GetNum(), 0);
  for (HashEntry *entry = cache.GetFirst(); entry; entry = entry->GetNext()) {
    const QuorImageSize *record = static_cast<const QuorImageSize *>(entry->GetValue());
    fprintf(out, "%s%c%d%c%d%c%d%c", entry->GetName(), 0, record->time, 0, record->width, 0, record->height, 0);
  }
  fclose(out);
}
