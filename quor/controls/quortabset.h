// quortabset.h: QuorTabSetObj, a row of tabs over pages, and QuorTabPageObj,
// one page: a container of its own children, shown only while its tab is
// current.
//
// What it shows: the skin's tabs (GetTabSizes, DrawTab) in a row along the top,
// each with its page's title and, on a page that may close, the skin's close
// mark; the current tab 3 pixels larger each way, raised and highlighted, and
// open into the pane below; the tab under the pointer highlighted. Below the
// row, a pane with a thin rim, in which the current page shows its children.
// When the tabs are wider than the row, the skin's arrow bar (DrawArrowBar) at
// the row's right end scrolls them a tab at a time. While the tabs hold the
// keyboard focus a dotted focus mark rings the current tab's title.
//
// What the user does with it:
//   - a press on a tab makes its page current and gives the tabs the focus; a
//     press on a close mark asks to close that page; a press on an arrow
//     scrolls the tabs;
//   - with the tabs focused: left and right make the previous and next page
//     current, home and end the first and the last; down, return or space
//     move the focus into the page (to its first child that takes the focus);
//   - anywhere in the tab set: control+tab makes the next page current and
//     control+shift+tab (control+back-tab) the previous one, wrapping around;
//   - tab and back-tab: from the tabs, tab moves into the page and back-tab
//     leaves the tab set; inside the page they move among its children, and
//     past the last one tab leaves the tab set while back-tab past the first
//     returns to the tabs. The rest of the input goes to the current page.
//
// Events (data words read with QuorEvent::GetDataWord):
//   EVENT_AFTERUPDATE  the user made another page current; word 0 is its
//                      index. Sent to every ancestor first (without data),
//                      then to the tab set's own handler.
//   EVENT_CLOSE        the user asked to close a page; word 1 is its index and
//                      data byte 0 the may-close flag, set on sending, which the
//                      handler clears to refuse (QuorEvent::SetMayClose(false)).
//                      Unrefused, the page is removed and deleted (its children
//                      are detached, not deleted: delete them in the handler if
//                      they are yours), and the next page (or the previous one,
//                      for the last) becomes current.
// Any handler may delete the tab set. SetCurrentPage sends nothing.
//
// The pages belong to the tab set: AddPage makes them, RemovePage and the tab
// set's destructor delete them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorfont_text.h"
#include "quorobj.h"

class QuorTabSetObj;

class QuorTabPageObj : public QuorContainerObj {
 public:
  explicit QuorTabPageObj(QuorTabSetObj *tabs);

  // The children, clipped to the page.
  void Draw() override;
  // The children under the pointer.
  bool UpdateInput() override;
  // Pages other than the current one are passed over.
  void Control(int code, bool &answer) override;
  // The whole page.
  void CalcChildZone() override;

  QuorTabSetObj *GetTabSet() const { return tabs; }
  // The first child that takes the focus (after index, or from the start for
  // -1), in direction 1 or -1 without wrapping; -1 for none.
  int NextFocusable(int index, int direction);

 private:
  QuorTabSetObj *tabs;
};

class QuorTabSetObj : public QuorContainerObj {
 public:
  QuorTabSetObj();
  ~QuorTabSetObj() override;

  void Draw() override;
  bool UpdateInput() override;
  // OBJCONTROL_ISCONTAINER is false while the tabs hold the focus (or the
  // current page has no child that has it), so that the tab set itself is the
  // object with the focus and takes the keys.
  void Control(int code, bool &answer) override;
  // The pane inside its rim.
  void CalcChildZone() override;
  // Only the current page of the pages.
  bool ShowsChild(const QuorObj &child) override;
  // A child of a page taking the focus takes it from the tabs.
  void SetCurrentChild(QuorObj *child) override;
  using QuorContainerObj::SetCurrentChild;

  // A new page with a title at the end; the first page added becomes current.
  QuorTabPageObj *AddPage(const char *title, bool mayClose = false);
  // Deletes the page (its children are detached); an index outside the pages
  // is ignored. No event.
  void RemovePage(int index);
  int GetNumPages() const { return int(pages.size()); }
  QuorTabPageObj *GetPage(int index) const;
  int GetPageIndex(const QuorObj *page) const;
  void SetPageTitle(int index, const char *title);
  const char *GetPageTitle(int index) const;
  void SetMayClose(int index, bool on);

  int GetCurrentPage() const { return current; }
  // No event.
  void SetCurrentPage(int index);
  // The tabs (rather than a child of the page) hold the keyboard focus.
  bool TabsHaveFocus() const { return tabsFocused; }
  int GetFirstShownTab() const { return firstTab; }
  int GetOverTab() const { return overTab; }

  // Where a tab lies on the root surface: the tab as the skin draws it when
  // not current (x, y, width plus the right end); false when the tab is
  // scrolled out of the row or the index is outside the pages.
  bool GetTabRect(int index, QuorRect &r) const;
  // Where its close mark lies.
  bool GetCloseRect(int index, QuorRect &r) const;
  // The arrow bar when the tabs overflow (empty otherwise).
  QuorRect GetArrowRect() const;
  // The height of the row of tabs above the pane.
  int GetTabRowHeight() const;

  // The tab keys while the focus is on the tabs or in a page: control+tab and
  // control+back-tab change the page (of the innermost tab set the focus is
  // in); tab and back-tab move into, within and out of the tab set as
  // described above. True when the key was taken.
  bool TakeTabKey(QuorObj *focused, int key) override;

 private:
  struct Tab {
    std::string title;
    bool mayClose;
    int width;  // title and margins, without the skin's right end
  };

  // The user's page change: current, the tabs shown, the event.
  void ChoosePage(int index);
  // The user's request to close a page.
  void AskToClose(int index);
  void MeasureTab(Tab &tab);
  // Scrolls the row so that the current tab shows.
  void ShowCurrentTab();
  // The right end of the part of the row that shows tabs.
  int TabsRight(const QuorRect &r) const;
  bool Overflows() const;
  void FocusTabs(bool on);
  // Moves the focus into the current page; false when nothing there takes it.
  bool EnterPage(int direction);
  // Leaving a hovered tab: an update callback that clears the highlight once
  // the pointer has left the row.
  static void HoverTick(void *object);
  void SetOverTab(int index);

  std::vector<std::unique_ptr<QuorTabPageObj>> pages;
  std::vector<Tab> tabs;
  QuorText label;
  int current = -1;
  int firstTab = 0;
  int overTab = -1;
  bool tabsFocused = true;
};
