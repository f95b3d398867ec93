// quorskin.h: the skin, through which every decorated object (windows, tabs,
// scroll bars, table headers, tick boxes, radios, drop-down arrows) draws its
// decoration and learns its decoration sizes. QuorSkin is the interface;
// QuorDefaultSkin draws from small GIF parts held in the archive compiled into
// the program, which it registers so that any bare name ("_folder.gif",
// "font.ttf") finds that archive's entry before the disk. Quor::Init makes the
// default skin, Quor::GetSkin() reaches it, Quor::Close deletes it.
//
// Rectangles are {lx, ty, rx, by} with exclusive right and bottom; drawing goes
// to the current surface within the current clip, at absolute coordinates.
#pragma once

#include "big.h"
#include "quor.h"
#include "quorimage.h"

class QuorWindowObj;

// The title-bar buttons of a window, as a bit set; a highlighted button is one
// of these values, or 0 for none.
enum QuorWindowButtons {
  WINDOWBUTTON_CLOSE = 1,
  WINDOWBUTTON_MINIMIZE = 2,
  WINDOWBUTTON_FULLSIZE = 4,
};

class QuorSkin {
 public:
  virtual ~QuorSkin() = default;

  // Loads the picture shown at the left of every window title.
  virtual void SetWindowIcon(const char *name) = 0;
  // Frame thicknesses of a framed window: lx = left, ty = top (title bar),
  // rx = right, by = bottom.
  virtual void GetWindowEdges(QuorRect &edges) = 0;
  // Where the requested title-bar buttons of a window at `window` go; a button
  // not requested gets {0, 0, 0, 0}.
  virtual void GetWindowButtonPositions(int buttons, const QuorRect &window, QuorRect &close, QuorRect &full,
                                        QuorRect &minimize) = 0;
  virtual void GetMinimizedWindowSize(int &width, int &height) = 0;
  // Frame, title bar, buttons (over = the highlighted one), icon, the clip for
  // the title, and the background.
  virtual void DrawWindow(QuorWindowObj *window, const QuorRect &r, int buttons, int over) = 0;
  virtual void DrawWindowNoFrame(QuorWindowObj *window, const QuorRect &r) = 0;
  // Gradient blocks, 10 pixels wide every 12.
  virtual void DrawProgressBlocks(const QuorRect &r) = 0;
  // Diagonal stripes, 20 pixels wide every 22; a raised offset moves them left.
  // The default skin draws each stripe row as the title gradient spread over
  // one row, like every other spread of a part: the area average of its 30
  // pixels, the gradient's mean tone, rather than its first pixel alone, so
  // that the stripes have the title bar's colour and not its top edge's.
  virtual void DrawBusyStripes(const QuorRect &r, int offset) = 0;
  virtual void GetTabSizes(int &raise, int &leftwidth, int &rightwidth, int &height) = 0;
  virtual void DrawTab(int x, int y, int width, bool current, bool over, bool close) = 0;
  virtual void GetScrollbarSizes(bool vertical, int &firstarrow, int &secondarrow, int &minthumb) = 0;
  virtual void DrawScrollbar(bool vertical, const QuorRect &bar, const QuorRect &thumb, bool arrows) = 0;
  virtual int GetScrollbarWidth() = 0;
  virtual int GetScrollbarHeight() = 0;
  virtual int GetRowHeaderWidth() = 0;
  virtual int GetHeaderCellWidth() = 0;
  virtual void DrawRowHeader(const QuorRect &r, bool selected, bool current, bool newrow) = 0;
  // The row marker scaled to the height of the cell.
  virtual void DrawRowMarker(const QuorRect &r) = 0;
  virtual void DrawHeaderCell(const QuorRect &r) = 0;
  virtual void GetTickBoxSize(int &width, int &height) = 0;
  virtual void DrawTickBox(const QuorRect &r, bool scaled, bool ticked, bool focus) = 0;
  virtual void GetRadioSize(int &width, int &height) = 0;
  virtual void DrawRadio(const QuorRect &r, bool scaled, bool selected, bool focus) = 0;
  virtual int GetArrowButtonWidth() = 0;
  // A horizontal bar with an arrow at each end and no thumb.
  virtual void DrawArrowBar(const QuorRect &r) = 0;
  virtual int GetComboArrowWidth() = 0;
  virtual void DrawComboArrow(int x, int y) = 0;
};

// The default skin's part pictures, by number; the entry names are in
// quorskin.cpp. SKINPART_WINDOWICON is only filled by SetWindowIcon.
enum QuorSkinPart {
  SKINPART_TITLELEFT = 0,     // "_tl.gif"
  SKINPART_TITLE = 1,         // "_tc.gif": a vertical gradient strip, also the progress and busy colour
  SKINPART_TITLERIGHT = 2,    // "_tr.gif"
  SKINPART_LEFTEDGE = 3,      // "_ls.gif": a horizontal strip
  SKINPART_RIGHTEDGE = 4,     // "_rs.gif"
  SKINPART_BOTTOMLEFT = 5,    // "_bl.gif"
  SKINPART_BOTTOM = 6,        // "_bc.gif": a vertical strip
  SKINPART_BOTTOMRIGHT = 7,   // "_br.gif"
  SKINPART_MINIMIZED = 8,     // "_mini.gif": loaded, not drawn by the skin
  SKINPART_CLOSE = 9,         // "_wclose.gif"
  SKINPART_FULLSIZE = 10,     // "_wfull.gif"
  SKINPART_MINIMIZE = 11,     // "_wmin.gif"
  SKINPART_CLOSELIT = 12,     // highlighted buttons
  SKINPART_FULLSIZELIT = 13,
  SKINPART_MINIMIZELIT = 14,
  SKINPART_TICK = 15,
  SKINPART_TABLEFT = 16,
  SKINPART_TAB = 17,
  SKINPART_TABRIGHT = 18,
  SKINPART_TABCLOSE = 19,       // on the current tab
  SKINPART_TABCLOSEOTHER = 20,  // on the other tabs
  SKINPART_VUP = 21,            // vertical scroll bar: arrows, track, thumb
  SKINPART_VTRACK = 22,
  SKINPART_VDOWN = 23,
  SKINPART_VTHUMBTOP = 24,
  SKINPART_VTHUMBGRIP = 25,
  SKINPART_VTHUMBFILL = 26,
  SKINPART_VTHUMBBOTTOM = 27,
  SKINPART_HLEFT = 28,  // horizontal scroll bar, the same roles
  SKINPART_HTRACK = 29,
  SKINPART_HRIGHT = 30,
  SKINPART_HTHUMBLEFT = 31,
  SKINPART_HTHUMBGRIP = 32,
  SKINPART_HTHUMBFILL = 33,
  SKINPART_HTHUMBRIGHT = 34,
  SKINPART_TABLITLEFT = 35,  // the highlight along a tab's top
  SKINPART_TABLIT = 36,
  SKINPART_TABLITRIGHT = 37,
  SKINPART_ROWMARKER = 38,
  SKINPART_ROWMARKERSELECTED = 39,
  SKINPART_NEWROW = 40,
  SKINPART_COMBOARROW = 41,
  SKINPART_RADIO = 42,
  SKINPART_RADIOSELECTED = 43,
  SKINPART_WINDOWICON = 44,
  SKINPART_COUNT = 45,
};

class QuorDefaultSkin : public QuorSkin {
 public:
  // Opens the compiled-in archive, registers it, sets the colours and names
  // parts 0 to 43. Naming reads a part's size; its pixels are decoded when it
  // is first drawn.
  QuorDefaultSkin();
  // Frees the parts' pixels and unregisters the archive.
  ~QuorDefaultSkin() override;

  // Colour 1 is the window background; 0 and 2 are only kept for callers.
  QuorColor GetColour(int index) const;
  // Gives part index (0 to 44) a new source by name: an archive entry or a file.
  void LoadPart(int index, const char *name);
  QuorImage &GetPart(int index);
  const BigFile &GetArchive() const { return archive; }

  // The "BIGF" archive compiled into the program: its bytes, never copied.
  static const unsigned char *GetArchiveData();
  static unsigned GetArchiveLength();

  void SetWindowIcon(const char *name) override;
  void GetWindowEdges(QuorRect &edges) override;
  void GetWindowButtonPositions(int buttons, const QuorRect &window, QuorRect &close, QuorRect &full,
                                QuorRect &minimize) override;
  void GetMinimizedWindowSize(int &width, int &height) override;
  void DrawWindow(QuorWindowObj *window, const QuorRect &r, int buttons, int over) override;
  void DrawWindowNoFrame(QuorWindowObj *window, const QuorRect &r) override;
  void DrawProgressBlocks(const QuorRect &r) override;
  void DrawBusyStripes(const QuorRect &r, int offset) override;
  void GetTabSizes(int &raise, int &leftwidth, int &rightwidth, int &height) override;
  void DrawTab(int x, int y, int width, bool current, bool over, bool close) override;
  void GetScrollbarSizes(bool vertical, int &firstarrow, int &secondarrow, int &minthumb) override;
  void DrawScrollbar(bool vertical, const QuorRect &bar, const QuorRect &thumb, bool arrows) override;
  int GetScrollbarWidth() override;
  int GetScrollbarHeight() override;
  int GetRowHeaderWidth() override;
  int GetHeaderCellWidth() override;
  void DrawRowHeader(const QuorRect &r, bool selected, bool current, bool newrow) override;
  void DrawRowMarker(const QuorRect &r) override;
  void DrawHeaderCell(const QuorRect &r) override;
  void GetTickBoxSize(int &width, int &height) override;
  void DrawTickBox(const QuorRect &r, bool scaled, bool ticked, bool focus) override;
  void GetRadioSize(int &width, int &height) override;
  void DrawRadio(const QuorRect &r, bool scaled, bool selected, bool focus) override;
  int GetArrowButtonWidth() override;
  void DrawArrowBar(const QuorRect &r) override;
  int GetComboArrowWidth() override;
  void DrawComboArrow(int x, int y) override;

 private:
  static constexpr int kCellWidth = 25;  // row headers and header cells
  static constexpr int kTickBoxSize = 13;

  // Width and height of a part; 0 while it has no picture.
  int W(int part) const { return int(parts[part].GetImageWidth()); }
  int H(int part) const { return int(parts[part].GetImageHeight()); }
  void Draw(int part, int x, int y) { parts[part].Draw(0, x, y); }
  // Spreads the part's pixels, in storage order, over the rows (or columns) of
  // the rectangle, each row (column) in one colour.
  void SpreadRows(int part, int lx, int ty, int rx, int by) { parts[part].DrawStretchBands(0, lx, ty, rx, by, true); }
  void SpreadColumns(int part, int lx, int ty, int rx, int by) {
    parts[part].DrawStretchBands(0, lx, ty, rx, by, false);
  }
  // Draws a part at the scale (sx / width, sy / height) of its own size; the
  // scale stays set on the part.
  void DrawScaledTo(int part, int x, int y, double sx, double sy);

  BigFile archive;
  QuorImage parts[SKINPART_COUNT];
  QuorColor colours[3];
};
