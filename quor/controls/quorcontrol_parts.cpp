// What the newer controls share: the change event, a line of text, whether
// an object is on screen, and the letters typed to jump to an item.
#include "quorcontrol_parts.h"

#include "quorstring.h"

namespace QuorControlParts {

bool SendChange(QuorObj *object, QuorEvent &event) {
  QuorObjWatch watch(object);
  object->NotifyParents();
  if (!watch.Alive()) return false;
  object->CallEvent(EVENT_AFTERUPDATE, event);
  return watch.Alive();
}

bool SendChange(QuorObj *object, int value) {
  QuorEvent event;
  event.SetDataWord(0, value);
  return SendChange(object, event);
}

void DrawLine(QuorText &text, const char *line, int x, int y, int height, QuorColor colour) {
  text.SetString(line);
  text.SetVAlignment(TEXT_VALIGN_CENTRE);
  text.DrawColour(x, y, 0, height, colour);
}

int FoldKey(int code) {
  if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) return code + 32;
  return code;
}

int FoldFirst(const QuorString &text) { return FoldFirst(text.GetString(), text.GetEncoding() == ENCODING_UTF8); }

int FoldFirst(const char *s, bool utf8) {
  if (!s || !s[0]) return 0;
  const unsigned char first = (unsigned char)s[0];
  // A two-byte UTF-8 form of a Latin-1 character compares as that character.
  if (utf8 && (first & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) return FoldKey(((first & 0x1F) << 6) | (s[1] & 0x3F));
  return FoldKey(first);
}

void Hold(QuorObj *object) {
  if (Quor::GetActiveObj() != object) Quor::PushActiveObj(object);
}

void LetGo(QuorObj *object) {
  if (Quor::GetActiveObj() == object) Quor::PopActiveObj();
}

}  // namespace QuorControlParts
