// quorarray.h: the framework's growable storage. Array<T> and SmallArray<T> hold
// plain values, ObjectArray<T> owns objects. None of them counts the entries in
// use: each knows only how many slots it has allocated, and the owner keeps its
// own count beside it. Slots never written read as zero; storage only grows;
// every bad index ends the program through Quor::FatalError.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "quor.h"

namespace quor_detail {

// Zero-filled storage for n slots of T; running out of memory is fatal.
template <typename T>
T *AllocateZeroed(uint32_t n) {
  T *slots = static_cast<T *>(calloc(n ? n : 1, sizeof(T)));
  Quor::Assert(slots != nullptr, "Array::Alloc out of memory!");
  return slots;
}

// The n slots of old grown from count: the first count kept, the rest zero.
// realloc lets a large block grow in place (or be remapped) rather than be
// copied whole at every step, which made steady growth quadratic.
template <typename T>
T *GrowZeroed(T *old, uint32_t count, uint32_t n) {
  T *slots = static_cast<T *>(realloc(static_cast<void *>(old), size_t(n) * sizeof(T)));
  Quor::Assert(slots != nullptr, "Array::Alloc out of memory!");
  memset(static_cast<void *>(slots + count), 0, size_t(n - count) * sizeof(T));
  return slots;
}

// Storage of n zero slots in place of old (null or count slots), keeping the
// old slots when preserve is set.
template <typename T>
T *Reallocate(T *old, uint32_t count, uint32_t n, bool preserve) {
  if (old && preserve) return GrowZeroed(old, count, n);
  T *slots = AllocateZeroed<T>(n);
  free(static_cast<void *>(old));
  return slots;
}

// The slot count after growing from base index b: a positive step adds that many
// slots, a step <= 0 adds the current size shifted right by -step (modulo 32),
// at least one. Clamped to the 32-bit range so that growth can never wrap around.
inline uint32_t GrownCount(uint32_t base, uint32_t numentries, int growsize) {
  uint64_t step;
  if (growsize > 0) {
    step = uint32_t(growsize);
  } else {
    uint32_t shift = (0u - uint32_t(growsize)) & 31;
    step = numentries >> shift;
    if (step < 1) step = 1;
  }
  uint64_t count = uint64_t(base) + step;
  return count > UINT32_MAX ? UINT32_MAX : uint32_t(count);
}

}  // namespace quor_detail

// Growable raw storage for plain values: slots are moved as bytes and no
// constructor or destructor of T ever runs.
template <typename T>
class Array {
  static_assert(std::is_trivially_copyable<T>::value, "Array holds plain values only");

 public:
  Array() = default;
  Array(const Array &) = delete;
  Array &operator=(const Array &) = delete;
  ~Array() { free(data); }

  void Init(uint32_t count, int step) {
    Alloc(count, true);
    SetGrowSize(step);
    SetGrow(true);
  }

  // Enlarges to at least n slots, all new slots zero; preserve keeps the old contents.
  void Alloc(uint32_t n, bool preserve) {
    if (numentries >= n) return;
    data = quor_detail::Reallocate(data, numentries, n, preserve);
    numentries = n;
  }

  void SetGrow(bool on) { grow = on; }
  void SetGrowSize(int step) { growsize = step; }
  uint32_t GetNumEntries() const { return numentries; }
  // The slots themselves, null while nothing is allocated.
  T *GetData() const { return data; }

  T GetEntry(uint32_t num) const {
    Quor::AssertFormat(num < numentries, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!",
                       int(num), int(numentries));
    return data[num];
  }

  void SetEntry(uint32_t num, const T &value) {
    GrowToHold(num);
    Quor::Assert(num < numentries, "Array::SetEntry Out of bounds on array!");
    data[num] = value;
  }

  T *GetEntryPtr(uint32_t num) {
    GrowToHold(num);
    Quor::Assert(num < numentries, "Array::GetEntryPtr(num) Out of bounds on array!");
    return &data[num];
  }

  void DeleteEntry(uint32_t num) {
    Quor::Assert(num < numentries, "Array::DeleteEntry(num) Out of bounds on array!");
    memmove(static_cast<void *>(data + num), data + num + 1, size_t(numentries - num - 1) * sizeof(T));
    memset(static_cast<void *>(data + numentries - 1), 0, sizeof(T));
  }

  // Removes count slots from num on. A range reaching past the end is refused
  // like a bad start, so nothing outside the storage is moved.
  void DeleteEntry(uint32_t num, uint32_t count) {
    Quor::Assert(num < numentries && count <= numentries - num,
                 "Array::DeleteEntry(num,numentries) Out of bounds on array!");
    memmove(static_cast<void *>(data + num), data + num + count,
            size_t(numentries - num - count) * sizeof(T));
    memset(static_cast<void *>(data + numentries - count), 0, size_t(count) * sizeof(T));
  }

  // Opens a gap of count zeroed slots at num in a list of listsize used entries.
  // Growth happens already when the entries and the gap would exactly fill the
  // storage, so at least one slot stays free after an insertion.
  void InsertEntry(uint32_t listsize, uint32_t num, uint32_t count) {
    uint64_t needed = uint64_t(listsize) + count;
    while (needed >= numentries && grow) {
      uint32_t target = quor_detail::GrownCount(listsize, numentries, growsize);
      // A step no larger than the gap would never make room; grow past it instead.
      if (target <= needed) target = needed + 1 > UINT32_MAX ? UINT32_MAX : uint32_t(needed + 1);
      if (target <= numentries) break;
      Alloc(target, true);
    }
    Quor::Assert(num < numentries && numentries >= needed && num <= listsize,
                 "Array::InsertEntry(listsize,num,numentries) Out of bounds on array!");
    if (num < listsize)
      memmove(static_cast<void *>(data + num + count), data + num, size_t(listsize - num) * sizeof(T));
    memset(static_cast<void *>(data + num), 0, size_t(count) * sizeof(T));
  }

  // Deletes the first slot whose bytes equal value's.
  void Remove(const T &value) {
    for (uint32_t i = 0; i < numentries; i++) {
      if (memcmp(&data[i], &value, sizeof(T)) == 0) {
        DeleteEntry(i);
        return;
      }
    }
    Quor::FatalError("Entry not found!");
  }

 private:
  void GrowToHold(uint32_t num) {
    while (num >= numentries && grow) {
      uint32_t target = quor_detail::GrownCount(num, numentries, growsize);
      if (target <= numentries) break;
      Alloc(target, true);
    }
  }

  uint32_t numentries = 0;
  bool grow = false;
  int32_t growsize = 1;
  T *data = nullptr;
};

// Array's counterpart with its slot count (15 bits, at most 32767) and step
// (15 bits, signed) packed into one 32-bit word.
template <typename T>
class SmallArray {
  static_assert(std::is_trivially_copyable<T>::value, "SmallArray holds plain values only");

 public:
  static constexpr uint32_t kMaxEntries = 0x7FFF;

  SmallArray() { SetGrowSize(1); }
  SmallArray(const SmallArray &) = delete;
  SmallArray &operator=(const SmallArray &) = delete;
  ~SmallArray() { free(data); }

  void Init(uint32_t count, int step) {
    Alloc(count, true);
    SetGrowSize(step);
    SetGrow(true);
  }

  void Alloc(uint32_t n, bool preserve) {
    uint32_t current = GetNumEntries();
    if (current >= n) return;
    Quor::Assert(n <= kMaxEntries, "SmallArray::Alloc too many entries!");
    data = quor_detail::Reallocate(data, current, n, preserve);
    bits = (bits & ~kCountMask) | n;
  }

  void SetGrow(bool on) { bits = on ? (bits | kGrowBit) : (bits & ~kGrowBit); }
  bool GetGrow() const { return (bits & kGrowBit) != 0; }
  void SetGrowSize(int step) { bits = (bits & ~kStepMask) | ((uint32_t(step) & 0x7FFF) << 15); }
  int GetGrowSize() const {
    int step = int((bits & kStepMask) >> 15);
    return step >= 0x4000 ? step - 0x8000 : step;  // sign-extend the 15-bit field
  }
  uint32_t GetNumEntries() const { return bits & kCountMask; }
  T *GetData() const { return data; }

  T GetEntry(uint32_t num) const {
    Quor::Assert(num < GetNumEntries(), "SmallArray::GetEntry(num) Out of bounds on array!");
    return data[num];
  }

  void SetEntry(uint32_t num, const T &value) {
    while (num >= GetNumEntries() && GetGrow()) {
      uint32_t target = quor_detail::GrownCount(num, GetNumEntries(), GetGrowSize());
      if (target > kMaxEntries) target = kMaxEntries;
      if (target <= GetNumEntries()) break;
      Alloc(target, true);
    }
    Quor::Assert(num < GetNumEntries(), "SmallArray::SetEntry Out of bounds on array!");
    data[num] = value;
  }

 private:
  static constexpr uint32_t kCountMask = 0x7FFF;
  static constexpr uint32_t kStepMask = 0x7FFFu << 15;
  static constexpr uint32_t kGrowBit = 1u << 30;

  uint32_t bits = 0;  // count in bits 0-14, step in bits 15-29, grow flag in bit 30
  T *data = nullptr;
};

// Owned object pointers. Reading an empty slot creates the object with T's
// default constructor; Purge and the destructor delete every object.
template <typename T>
class ObjectArray {
 public:
  ObjectArray() = default;
  ObjectArray(const ObjectArray &) = delete;
  ObjectArray &operator=(const ObjectArray &) = delete;
  ~ObjectArray() { Purge(); }

  void Init(uint32_t count, int step) {
    Alloc(count, true);
    SetGrowSize(step);
    SetGrow(true);
  }
  void Alloc(uint32_t n, bool preserve) { slots.Alloc(n, preserve); }
  void SetGrow(bool on) {
    grow = on;
    slots.SetGrow(on);
  }
  void SetGrowSize(int step) {
    growsize = step;
    slots.SetGrowSize(step);
  }
  uint32_t GetNumEntries() const { return slots.GetNumEntries(); }
  // Stores an object without deleting one that the slot held before.
  void SetEntry(uint32_t num, T *object) { slots.SetEntry(num, object); }

  T *GetEntry(uint32_t num) {
    uint32_t count = slots.GetNumEntries();
    // Grows once, by its own rule: a negative step doubles, otherwise num + step.
    if (num >= count && grow) {
      uint64_t target = growsize < 0 ? uint64_t(count) * 2 : uint64_t(num) + uint32_t(growsize);
      slots.Alloc(target > UINT32_MAX ? UINT32_MAX : uint32_t(target), true);
    }
    T *object = slots.GetEntry(num);
    if (!object) {
      object = new T();
      slots.SetEntry(num, object);
    }
    return object;
  }

  void Purge() {
    for (uint32_t i = 0; i < slots.GetNumEntries(); i++) {
      if (T *object = slots.GetEntry(i)) {
        delete object;
        slots.SetEntry(i, nullptr);
      }
    }
  }

 private:
  Array<T *> slots;
  bool grow = false;
  int32_t growsize = 1;
};
