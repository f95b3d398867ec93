// QuorDefaultSkin: the compiled-in archive opened in place, the part pictures
// named from it, the colours, the metrics; and the framework's skin pointer.
// The drawing operations are in quorskin_draw.cpp.
#include "quorskin.h"

#include <cstdint>

// The archive's bytes, placed in the program by the build (resources/ packs
// the entries; the generated source that holds them defines these two).
extern "C" const unsigned char quorEmbeddedArchive[];
extern "C" const uint32_t quorEmbeddedArchiveSize;

namespace {

QuorSkin *frameworkSkin = nullptr;

// The entry names of parts 0 to 43, by part number.
const char *const kPartNames[SKINPART_WINDOWICON] = {
    "_tl.gif",     "_tc.gif",      "_tr.gif",     "_ls.gif",      "_rs.gif",     "_bl.gif",     "_bc.gif",
    "_br.gif",     "_mini.gif",    "_wclose.gif", "_wfull.gif",   "_wmin.gif",   "_wclose2.gif", "_wfull2.gif",
    "_wmin2.gif",  "_tick.gif",    "_tabl.gif",   "_tabc.gif",    "_tabr.gif",   "_tclose.gif", "_tclose2.gif",
    "_scrvt.gif",  "_scrvc.gif",   "_scrvb.gif",  "_scrvbt.gif",  "_scrvbc.gif", "_scrvbl.gif", "_scrvbb.gif",
    "_scrhl.gif",  "_scrhc.gif",   "_scrhr.gif",  "_scrhbl.gif",  "_scrhbc.gif", "_scrhbf.gif", "_scrhbr.gif",
    "_tabsl.gif",  "_tabsc.gif",   "_tabsr.gif",  "_tabler.gif",  "_tablers.gif", "_tabnew.gif", "_cdown.gif",
    "_radu.gif",   "_rads.gif",
};

const QuorColor kColours[3] = {0xFFCEE9EC, 0xFFECE9D8, 0xFFECE9FF};

constexpr int kMinimizedWidth = 175;

}  // namespace

QuorSkin *Quor::GetSkin() { return frameworkSkin; }

void Quor::SetSkin(QuorSkin *skin) { frameworkSkin = skin; }

const unsigned char *QuorDefaultSkin::GetArchiveData() { return quorEmbeddedArchive; }

unsigned QuorDefaultSkin::GetArchiveLength() { return quorEmbeddedArchiveSize; }

QuorDefaultSkin::QuorDefaultSkin() {
  // Read in place: the directory is indexed, the entries stay where they are
  // until a part or a font reads them.
  archive.SetMemory(GetArchiveData(), GetArchiveLength());
  archive.Load(false);
  DataHandle::RegisterArchive(&archive);
  for (int i = 0; i < 3; i++) colours[i] = kColours[i];
  // The metrics read the parts' sizes at any time, and the window icon is
  // drawn only while it is valid: a part must never give its pixels (and its
  // size) back to the limit on loaded pictures. They are small.
  for (QuorImage &part : parts) part.SetPinned(true);
  for (int part = 0; part < SKINPART_WINDOWICON; part++) LoadPart(part, kPartNames[part]);
}

QuorDefaultSkin::~QuorDefaultSkin() {
  for (QuorImage &part : parts) part.Purge();
  DataHandle::UnregisterArchive(&archive);
  // The parts go before the archive they were read from (members are
  // destroyed in reverse order).
}

QuorColor QuorDefaultSkin::GetColour(int index) const {
  Quor::AssertFormat(index >= 0 && index < 3, "Skin colour %d does not exist!", index);
  return colours[index];
}

void QuorDefaultSkin::LoadPart(int index, const char *name) { GetPart(index).SetFilename(name); }

QuorImage &QuorDefaultSkin::GetPart(int index) {
  Quor::AssertFormat(index >= 0 && index < SKINPART_COUNT, "Skin part %d does not exist!", index);
  return parts[index];
}

void QuorDefaultSkin::SetWindowIcon(const char *name) { LoadPart(SKINPART_WINDOWICON, name); }

void QuorDefaultSkin::GetWindowEdges(QuorRect &edges) {
  edges = {W(SKINPART_LEFTEDGE), H(SKINPART_TITLELEFT), W(SKINPART_RIGHTEDGE), H(SKINPART_BOTTOMLEFT)};
}

void QuorDefaultSkin::GetWindowButtonPositions(int buttons, const QuorRect &window, QuorRect &close,
                                               QuorRect &full, QuorRect &minimize) {
  // Right to left from the title bar's right end, 3 pixels apart, centred on
  // the title strip (integer division).
  int y = window.ty + (H(SKINPART_TITLE) - H(SKINPART_CLOSE)) / 2;
  int x = window.rx - W(SKINPART_TITLERIGHT);
  struct Slot {
    int bit, part;
    QuorRect &out;
  } slots[] = {{WINDOWBUTTON_CLOSE, SKINPART_CLOSE, close},
               {WINDOWBUTTON_FULLSIZE, SKINPART_FULLSIZE, full},
               {WINDOWBUTTON_MINIMIZE, SKINPART_MINIMIZE, minimize}};
  for (Slot &slot : slots) {
    if (buttons & slot.bit) {
      x -= W(slot.part) + 3;
      slot.out = {x, y, x + W(slot.part), y + H(slot.part)};
    } else {
      slot.out = {0, 0, 0, 0};
    }
  }
}

void QuorDefaultSkin::GetMinimizedWindowSize(int &width, int &height) {
  width = kMinimizedWidth;
  height = H(SKINPART_TITLELEFT) + H(SKINPART_BOTTOMLEFT);
}

void QuorDefaultSkin::GetTabSizes(int &raise, int &leftwidth, int &rightwidth, int &height) {
  raise = 3;
  leftwidth = W(SKINPART_TABLEFT);
  rightwidth = W(SKINPART_TABRIGHT);
  height = 18;
}

void QuorDefaultSkin::GetScrollbarSizes(bool vertical, int &firstarrow, int &secondarrow, int &minthumb) {
  if (vertical) {
    firstarrow = H(SKINPART_VUP);
    secondarrow = H(SKINPART_VDOWN);
    minthumb = H(SKINPART_VTHUMBTOP) + H(SKINPART_VTHUMBGRIP) + H(SKINPART_VTHUMBBOTTOM);
  } else {
    firstarrow = W(SKINPART_HLEFT);
    secondarrow = W(SKINPART_HRIGHT);
    minthumb = W(SKINPART_HTHUMBLEFT) + W(SKINPART_HTHUMBGRIP) + W(SKINPART_HTHUMBRIGHT);
  }
}

int QuorDefaultSkin::GetScrollbarWidth() { return W(SKINPART_VUP); }

int QuorDefaultSkin::GetScrollbarHeight() { return H(SKINPART_HLEFT); }

int QuorDefaultSkin::GetRowHeaderWidth() { return kCellWidth; }

int QuorDefaultSkin::GetHeaderCellWidth() { return kCellWidth; }

void QuorDefaultSkin::GetTickBoxSize(int &width, int &height) { width = height = kTickBoxSize; }

void QuorDefaultSkin::GetRadioSize(int &width, int &height) {
  width = W(SKINPART_RADIOSELECTED);
  height = H(SKINPART_RADIOSELECTED);
}

int QuorDefaultSkin::GetArrowButtonWidth() { return W(SKINPART_HLEFT); }

int QuorDefaultSkin::GetComboArrowWidth() { return W(SKINPART_COMBOARROW); }
