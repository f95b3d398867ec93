// QuorInputBoxObj's editing of its bytes: characters of the text's encoding,
// the filters, typing, the clipboard, and the copy kept while editing.
#include <string>

#include "quorinput.h"
#include "quorpc.h"

namespace {

constexpr unsigned kReplacement = 0xFFFD;

// Appends a code point as UTF-8 (the caller has refused surrogates and codes
// beyond U+10FFFF).
void AppendUTF8(std::string &out, unsigned cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// One well-formed UTF-8 character at bytes[pos]: its code point and length;
// anything else (a stray continuation byte, an overlong form, a surrogate, a
// code beyond U+10FFFF, a sequence cut short) is one byte of U+FFFD.
unsigned DecodeStrict(const unsigned char *bytes, size_t length, size_t pos, int &size) {
  unsigned lead = bytes[pos];
  size = 1;
  if (lead < 0x80) return lead;
  int need;
  unsigned cp, minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  if (length - pos <= size_t(need)) return kReplacement;
  for (int i = 1; i <= need; i++) {
    unsigned next = bytes[pos + size_t(i)];
    if ((next & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  size = need + 1;
  return cp;
}

}  // namespace

// --- Characters ------------------------------------------------------------------------------

int QuorInputBoxObj::CharSizeAt(int pos) const {
  const QuorString &string = text.GetString();
  if (pos < 0 || pos >= Length()) return 0;
  int bytes = 1;
  string.GetCodepoint(unsigned(pos), &bytes);
  return bytes < 1 ? 1 : bytes;
}

int QuorInputBoxObj::CharSizeBefore(int pos) const {
  if (pos <= 0) return 0;
  if (pos > Length()) pos = Length();
  int size = int(text.GetString().GetPrevCharSize(unsigned(pos)));
  // In well-formed text the character found backwards reads forwards to pos;
  // in a text the program set with broken sequences it may not, and then the
  // character boundaries are the ones measuring and drawing walk forwards.
  if (size >= 1 && CharSizeAt(pos - size) == size) return size;
  return pos - CharStart(pos - 1);
}

int QuorInputBoxObj::CharStart(int pos) const {
  int length = Length();
  if (pos <= 0) return 0;
  if (pos >= length) return length;
  if (!IsUTF8()) return pos;
  // Walk forwards from a byte that surely starts a character: a byte below
  // 0x80 a little before pos, or the start.
  int from = pos;
  const char *bytes = text.GetString().GetString();
  while (from > 0 && pos - from < 8) {
    from--;
    if ((unsigned char)(bytes[from]) < 0x80) break;
  }
  if (from > 0 && (unsigned char)(bytes[from]) >= 0x80) from = 0;
  while (from < pos) {
    int size = CharSizeAt(from);
    if (from + size > pos) break;
    from += size;
  }
  return from;
}

bool QuorInputBoxObj::IsAllowed(unsigned codepoint) const {
  switch (inputType) {
    case INPUTTYPE_INTEGER:
      return (codepoint >= '0' && codepoint <= '9') || codepoint == '-';
    case INPUTTYPE_DECIMAL:
      return (codepoint >= '0' && codepoint <= '9') || codepoint == '$' || codepoint == '-' || codepoint == '.' ||
             codepoint == 'e';
    default:
      if (codepoint == 9 || codepoint == 10) return true;
      if (codepoint < 32) return false;
      if (codepoint <= 255) return true;
      // Beyond Latin-1 only a UTF-8 text can hold the character.
      return IsUTF8() && codepoint <= 0x10FFFF && !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
  }
}

// --- Bytes ---------------------------------------------------------------------------------------

void QuorInputBoxObj::InsertBytes(int pos, const char *bytes, int count) {
  if (count <= 0) return;
  // The records first, so that the text is whole again when its change is told.
  if (text.IsRich()) text.InsertAttrs(pos, count);
  std::string piece(bytes, size_t(count));
  text.GetString().Insert(unsigned(pos), piece.c_str());
}

void QuorInputBoxObj::DeleteBytes(int pos, int count) {
  if (count <= 0) return;
  if (text.IsRich()) text.DeleteAttrs(pos, count);
  text.GetString().Delete(unsigned(pos), unsigned(count));
}

bool QuorInputBoxObj::HasRoom(int bytes) const { return maxLen < 0 || Length() + bytes <= maxLen; }

void QuorInputBoxObj::InsertTyped(unsigned codepoint) {
  if (codepoint == 13) codepoint = 10;
  if (IsReadOnly() || !IsAllowed(codepoint)) return;
  // Line feeds and tabs only where the box takes them, as for pasted text.
  if ((codepoint == '\n' && !IsMultiLine()) || (codepoint == '\t' && !(behaviour & INPUTFLAG_TABS))) return;
  if (HasSelection()) DeleteSelection();
  std::string bytes;
  if (IsUTF8())
    AppendUTF8(bytes, codepoint);
  else
    bytes += char(codepoint);
  if (HasRoom(int(bytes.size()))) {
    InsertBytes(cursor, bytes.data(), int(bytes.size()));
    cursor += int(bytes.size());
    Layout();
    Dirty();
  }
  anchor = cursor;
  state &= ~INPUTSTATE_SELECTION;
}

// --- The clipboard -----------------------------------------------------------------------------

void QuorInputBoxObj::CopySelection() {
  QuorSystem *system = Quor::GetSystem();
  if (!HasSelection() || !system) return;
  int low = anchor < cursor ? anchor : cursor;
  int high = anchor < cursor ? cursor : anchor;
  QuorString copy;
  copy.SetString(text.GetString().GetString() + low, unsigned(high - low));
  copy.SetEncoding(text.GetString().GetEncoding());
  system->CopyToClipboard(&copy);
}

// Whether every byte belongs to a well-formed UTF-8 character, and at least
// one character takes more than one byte.
static bool IsMultiByteUTF8(const QuorString &string) {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(string.GetString());
  const size_t length = string.GetLen();
  bool multi = false;
  for (size_t pos = 0; pos < length;) {
    int size = 1;
    unsigned cp = DecodeStrict(bytes, length, pos, size);
    if (cp == kReplacement && size == 1) return false;
    multi = multi || size > 1;
    pos += size_t(size);
  }
  return multi;
}

std::string QuorInputBoxObj::FilterPasted(const QuorString &pasted, bool pastedIsUTF8) const {
  // The clipboard's bytes are outside input: UTF-8 is read strictly (a byte
  // of no well-formed character becomes U+FFFD), 8-bit text as Latin-1. Only
  // characters the box takes are kept, and only as many whole characters as
  // the maximum length leaves room for.
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(pasted.GetString());
  const size_t length = pasted.GetLen();
  const bool utf8 = IsUTF8();
  const long long room = maxLen < 0 ? -1 : (long long)maxLen - Length();
  std::string kept;
  if (maxLen >= 0 && room <= 0) return kept;
  kept.reserve(length);
  std::string encoded;
  for (size_t pos = 0; pos < length;) {
    int size = 1;
    unsigned cp = pastedIsUTF8 ? DecodeStrict(bytes, length, pos, size) : bytes[pos];
    pos += size_t(size);
    if (cp == '\r') continue;
    if (cp == '\n' && !IsMultiLine()) continue;
    if (cp == '\t' && !(behaviour & INPUTFLAG_TABS)) continue;
    if (!IsAllowed(cp)) continue;
    encoded.clear();
    if (utf8)
      AppendUTF8(encoded, cp);
    else
      encoded += char(cp);
    if (room >= 0 && (long long)(kept.size() + encoded.size()) > room) break;
    kept += encoded;
  }
  return kept;
}

void QuorInputBoxObj::ConvertToUTF8() {
  QuorString &string = text.GetString();
  if (IsUTF8()) return;
  const unsigned cursorChars = string.GetCharCount(unsigned(cursor));
  const unsigned anchorChars = string.GetCharCount(unsigned(anchor));
  if (text.IsRich()) {
    // Each character above 0x7F grows to two bytes: its record is doubled,
    // from the end so that the positions still to visit stay where they were.
    for (int pos = Length() - 1; pos >= 0 && pos < text.GetNumAttrs(); pos--)
      if ((unsigned char)string.GetChar(unsigned(pos)) >= 0x80) text.InsertAttrs(pos + 1, 1);
  }
  string.ChangeEncoding(ENCODING_UTF8);
  cursor = int(string.GetByteOffset(cursorChars));
  anchor = int(string.GetByteOffset(anchorChars));
}

void QuorInputBoxObj::Paste() {
  if (IsReadOnly()) return;
  QuorString pasted;
  if (QuorSystem *system = Quor::GetSystem()) system->PasteFromClipboard(&pasted);
  if (HasSelection()) DeleteSelection();
  // A clipboard that cannot tell its encoding marks its text 8-bit; UTF-8
  // read back from it (text copied from a UTF-8 box) is taken as UTF-8 again
  // rather than having each of its bytes made a character of its own.
  bool pastedIsUTF8 = pasted.GetEncoding() == ENCODING_UTF8;
  if (!pastedIsUTF8 && IsUTF8() && IsMultiByteUTF8(pasted)) pastedIsUTF8 = true;
  // An 8-bit text takes UTF-8 by becoming UTF-8 itself.
  if (pastedIsUTF8 && !IsUTF8()) ConvertToUTF8();
  std::string kept = FilterPasted(pasted, pastedIsUTF8);
  if (cursor > Length()) cursor = Length();
  InsertBytes(cursor, kept.data(), int(kept.size()));
  cursor += int(kept.size());
  Layout();
  Dirty();
  state &= ~INPUTSTATE_SELECTION;
  anchor = cursor;
}

// --- The text editing started with -----------------------------------------------------------

void QuorInputBoxObj::SaveText() {
  if (!savedText) savedText = new QuorString;
  savedText->SetString(&text.GetString());
  savedAttrs.clear();
  if (text.IsRich())
    for (int i = 0; i < text.GetNumAttrs(); i++) savedAttrs.push_back(text.GetAttr(i));
}

bool QuorInputBoxObj::SameAsSaved() const {
  const QuorString &now = text.GetString();
  return savedText->GetLen() == now.GetLen() &&
         std::string(savedText->GetString(), savedText->GetLen()) == std::string(now.GetString(), now.GetLen());
}

void QuorInputBoxObj::RestoreText() {
  if (!savedText) return;
  QuorString copy(*savedText);
  text.GetString().SetString(&copy);
  if (text.IsRich()) {
    // The records back as they were: first one per byte, then each one's style.
    int have = text.GetNumAttrs();
    int want = int(text.GetString().GetLen());
    if (have > want) text.DeleteAttrs(want, have - want);
    if (have < want) text.InsertAttrs(have, want - have);
    for (int i = 0; i < want && i < int(savedAttrs.size()); i++) {
      const QuorTextAttr &attr = savedAttrs[size_t(i)];
      text.SetFontID(i, i + 1, attr.fontID);
      text.SetFontSize(i, i + 1, attr.size);
      text.SetColour(i, i + 1, attr.colour);
      text.SetBGColour(i, i + 1, attr.background);
    }
  }
}

void QuorInputBoxObj::ClearSaved() {
  delete savedText;
  savedText = nullptr;
  savedAttrs.clear();
}
