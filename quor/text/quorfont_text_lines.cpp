// QuorText's line splitting: CalcLines breaks the text for a width, and the
// split list it leaves answers which line holds a byte or a row.
#include <algorithm>

#include "quorfont_text.h"
#include "quorfont_text_measure.h"

QuorTextLine *QuorText::LineSlot(int index) {
  // The list starts with one slot and grows to 8 times the line number
  // whenever a line beyond its slots is needed.
  if (lines.GetNumEntries() == 0) lines.Init(1, -1);
  if (uint32_t(index) >= lines.GetNumEntries()) lines.Alloc(uint32_t(std::max(index * 8, index + 1)), true);
  return lines.GetEntry(uint32_t(index));
}

const QuorTextLine *QuorText::GetLine(int index) {
  Quor::Assert(index >= 0 && index < numLines, "Line index out of range!");
  return lines.GetEntry(uint32_t(index));
}

int QuorText::CalcLines(int width) {
  int length = int(text.GetLen());
  numLines = 0;
  totalHeight = 0;
  if (length == 0) {
    QuorTextLine *line = LineSlot(0);
    int height = GetLineHeight();
    *line = {0, height + 1, 0, 0, 0, height, true};
    totalHeight = height + 2;
    numLines = 1;
    return 0;
  }

  int widest = 0;
  int64_t total = 0;
  int pos = 0;
  while (pos < length) {
    int fitWidth;
    int count = CalcFit(pos, length - pos, width, fitWidth);
    widest = std::max(widest, fitWidth);
    char next = text.GetChar(unsigned(pos + count));
    if (count > 0 && pos + count < length && next != '\n') {
      // Break after the last blank of the line (the blank stays on it); a
      // word longer than the width is broken where it stopped fitting.
      for (int at = pos + count - 1; at >= pos; at--) {
        if (text.GetChar(unsigned(at)) == ' ') {
          count = at + 1 - pos;
          break;
        }
      }
    } else if (count == 0 && next != '\n') {
      count = length - pos;  // not even one character fits: the rest is one line
    }

    int lineWidth, lineHeight;
    GetWidth(pos, count, lineWidth, lineHeight);
    if (count == 0) {
      // An empty line between two line feeds is as high as the character before it.
      QuorTextAttr before = GetAttr(pos - 1);
      lineHeight = pos == 0 ? GetLineHeight() : before.size > 0 ? GetFace(before.fontID)->GetPixHeight(before.size) : 0;
    }
    QuorTextLine *line = LineSlot(numLines);
    line->top = QuorClampToInt(total);
    total += int64_t(lineHeight) + 2;
    line->bottom = QuorClampToInt(total - 1);
    line->start = pos;
    line->end = pos + count;
    line->width = lineWidth;
    line->height = lineHeight;
    int end = pos + count;
    bool lineFeed = end < length && text.GetChar(unsigned(end)) == '\n';
    line->hard = lineFeed || end == length;
    numLines++;

    if (lineFeed)
      pos = end + 1;
    else if (count == 0)
      break;
    else
      pos = end;
  }
  totalHeight = QuorClampToInt(total);
  return widest;
}

int QuorText::CalcHeight(int width) {
  CalcLines(width);
  return totalHeight;
}

int QuorText::GetLineNum(int offset) {
  if (numLines < 2) return 0;
  int length = int(text.GetLen());
  if (offset >= length) return numLines - 1;
  int lastEnd = lines.GetEntry(uint32_t(numLines - 1))->end;
  Quor::Assert(lastEnd == length || lastEnd == length - 1, "Split list is NOT up to date!");
  int low = 0, high = numLines - 1;
  while (low < high) {
    int middle = (low + high + 1) / 2;
    if (lines.GetEntry(uint32_t(middle))->start <= offset)
      low = middle;
    else
      high = middle - 1;
  }
  // low is the last line starting at or before offset. A soft-ended line holds
  // its bytes up to end - 1 and a hard-ended one also the line feed at end;
  // between the lines there is no gap, so that is where offset lies.
  return low;
}

int QuorText::GetLineNumPix(int y) {
  if (numLines < 2 || y < 0) return 0;
  if (y >= totalHeight) return numLines - 1;
  int low = 0, high = numLines - 1;
  while (low < high) {
    int middle = (low + high + 1) / 2;
    if (lines.GetEntry(uint32_t(middle))->top <= y)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}
