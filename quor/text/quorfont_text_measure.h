// quorfont_text_measure.h: how a QuorText walks its characters with the style
// each one is measured and drawn in: the base style, or in rich text each
// byte's record. Shared by the measuring, line splitting and drawing files.
#pragma once

#include <climits>
#include <cstdint>

#include "quorfont.h"
#include "quorfont_text.h"

struct QuorText::Measure {
  explicit Measure(const QuorText &text, bool plain = false)
      : text(text), rich(!plain && text.IsRich()) {
    Use(text.fontID, text.fontSize);
  }

  // Takes the style of byte pos (rich text) for the next character.
  void At(int pos) {
    if (!rich) return;
    QuorTextAttr attr = text.GetAttr(pos);
    Use(attr.fontID, attr.size);
  }

  // Makes a face and size the current style.
  void Use(int id, int newSize) {
    if (face && id == fontID && newSize == size) return;
    face = GetFace(id);
    fontID = id;
    size = newSize;
    quick = face->GetQuickWidths(size);
    Quor::SelectFace(face, size);
  }

  // The advance of a character: the quick width below size 24 and code 128,
  // otherwise FreeType's at the selected size; nothing at size 0.
  int Advance(unsigned code) const {
    if (size <= 0) return 0;
    if (size < QuorFace::kQuickSizes && code < unsigned(QuorFace::kQuickChars)) return quick ? quick[code] : 0;
    Quor::SelectFace(face, size);
    return face->GetCharWidth(code);
  }

  const QuorText &text;
  bool rich;
  QuorFace *face = nullptr;
  int fontID = 0;
  int size = 0;
  const int *quick = nullptr;
};

// A 64-bit sum of pixels held within the int range.
inline int QuorClampToInt(int64_t value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}
