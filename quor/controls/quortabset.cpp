// QuorTabSetObj and QuorTabPageObj: the pages and their tabs, the row's
// geometry and scrolling, drawing through the skin, the presses and keys, and
// the tab keys the input tick hands over.
#include "quortabset.h"

#include <algorithm>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

// Keeps a row of tabs in step with the pages below it, working out where each tab lies, drawing
// both and routing presses and keys. The pages and their tab records share one index, and current,
// firstTab, overTab and tabsFocused hold the rest of the state. Hit tests and drawing both go
// through GetTabRect, so a press lands where the tab was painted. The user's page changes pass
// through ChoosePage, which changes the state first and sends the event last, because a handler
// may delete the tab set.
struct TabSizes {
  int raise = 3, left = 3, right = 3, height = 18;
};

// The skin is asked afresh on each call, so no copy of its sizes can go stale. Without a skin the
// defaults stand, and the geometry still works.
TabSizes Sizes() {
  TabSizes s;
  if (QuorSkin *skin = Quor::GetSkin()) skin->GetTabSizes(s.raise, s.left, s.right, s.height);
  return s;
}

// Between one tab's right end and the next tab.
constexpr int kTabGap = 2;
// The close mark's room in a tab that may close.
constexpr int kCloseRoom = 16;

}  // namespace

// --- QuorTabPageObj ---------------------------------------------------------------

QuorTabPageObj::QuorTabPageObj(QuorTabSetObj *tabs) : tabs(tabs) { SetNumGroups(1); }

void QuorTabPageObj::Draw() { DrawChildren(0); }

bool QuorTabPageObj::UpdateInput() { return UpdateChildren(0); }

void QuorTabPageObj::Control(int code, bool &answer) {
  // With no current page GetPage gives null, which never equals this, so the page counts as
  // hidden.
  const bool shown = tabs->GetPage(tabs->GetCurrentPage()) == this;
  if (code == OBJCONTROL_SKIP) {
    answer = !shown;
    return;
  }
  if (code == OBJCONTROL_CANCURRENT) {
    answer = shown;
    return;
  }
  QuorContainerObj::Control(code, answer);
}

void QuorTabPageObj::CalcChildZone() { childZone.SetZone(0, 0, w, h); }

// The search starts one step beyond index, so index itself is not tried: -1 with direction 1
// begins at child 0, and the number of children with direction -1 begins at the last.
int QuorTabPageObj::NextFocusable(int index, int direction) {
  const int n = GetNumChildren();
  for (int i = index + direction; i >= 0 && i < n; i += direction) {
    QuorObj *child = GetChild(i);
    if (child->Answers(OBJCONTROL_CANCURRENT) && !child->Answers(OBJCONTROL_SKIP)) return i;
  }
  return -1;
}

// --- QuorTabSetObj: pages -----------------------------------------------------------

QuorTabSetObj::QuorTabSetObj() {
  SetNumGroups(1);
  label.SetVAlignment(TEXT_VALIGN_CENTRE);
}

QuorTabSetObj::~QuorTabSetObj() {
  // The callback holds a bare pointer to this tab set, so it must be gone before the object is.
  if (Quor::HasUpdateCallback(this, HoverTick)) Quor::DelUpdateCallback(this, HoverTick);
  // Each page is taken out before it goes: the focus path, asked as a child
  // leaves, walks through this tab set to its current page, which must not be
  // one half destroyed.
  for (const auto &page : pages) DelObject(page.get());
  pages.clear();
}

// Must run again whenever the title or the close mark changes, since the geometry uses the stored
// width. A label 50 wide gives 62, or 78 with a close mark; one 8 wide would give 20 and is raised
// to 24.
void QuorTabSetObj::MeasureTab(Tab &tab) {
  label.SetString(tab.title.c_str());
  tab.width = std::max(24, label.GetWidth() + 12 + (tab.mayClose ? kCloseRoom : 0));
}

QuorTabPageObj *QuorTabSetObj::AddPage(const char *title, bool mayClose) {
  pages.push_back(std::make_unique<QuorTabPageObj>(this));
  tabs.push_back({title ? title : "", mayClose, 0});
  // The record went in with width 0. It is measured before SetCurrentPage below, which may scroll
  // the row by these widths.
  MeasureTab(tabs.back());
  QuorTabPageObj *page = pages.back().get();
  AddObject(page);
  const QuorZone &zone = GetChildZone();
  page->SetZone(0, 0, zone.GetZoneW(), zone.GetZoneH());
  if (current < 0) SetCurrentPage(0);
  Dirty();
  return page;
}

void QuorTabSetObj::RemovePage(int index) {
  if (index < 0 || index >= int(pages.size())) return;
  const bool wasCurrent = index == current;
  pages.erase(pages.begin() + index);
  tabs.erase(tabs.begin() + index);
  if (overTab >= int(tabs.size())) overTab = -1;
  // Keeps the same page current when an earlier one goes. With three pages and current 1, removing
  // page 0 gives current 0, the same page; removing page 1 leaves 1, now the following page. With
  // current 2, removing page 2 steps back to 1.
  if (current > index || current >= int(pages.size())) current--;
  if (pages.empty()) current = -1;
  // The child that may have had the focus went with its page, so the tabs take the focus back.
  if (wasCurrent) tabsFocused = true;
  // The container's current child follows the current page.
  if (current >= 0) QuorContainerObj::SetCurrentChild(current);
  // Keeps firstTab on an existing tab, or at 0 when none is left.
  firstTab = std::min(firstTab, std::max(0, int(pages.size()) - 1));
  ShowCurrentTab();
  Dirty();
}

// A child that is not a page has index -1 and is left to the container's own answer.
bool QuorTabSetObj::ShowsChild(const QuorObj &child) {
  const int page = GetPageIndex(&child);
  return (page < 0 || page == current) && QuorContainerObj::ShowsChild(child);
}

QuorTabPageObj *QuorTabSetObj::GetPage(int index) const {
  if (index < 0 || index >= int(pages.size())) return nullptr;
  return pages[size_t(index)].get();
}

int QuorTabSetObj::GetPageIndex(const QuorObj *page) const {
  for (size_t i = 0; i < pages.size(); i++)
    if (pages[i].get() == page) return int(i);
  return -1;
}

void QuorTabSetObj::SetPageTitle(int index, const char *title) {
  if (index < 0 || index >= int(tabs.size())) return;
  tabs[size_t(index)].title = title ? title : "";
  MeasureTab(tabs[size_t(index)]);
  Dirty();
}

const char *QuorTabSetObj::GetPageTitle(int index) const {
  if (index < 0 || index >= int(tabs.size())) return "";
  return tabs[size_t(index)].title.c_str();
}

void QuorTabSetObj::SetMayClose(int index, bool on) {
  if (index < 0 || index >= int(tabs.size())) return;
  tabs[size_t(index)].mayClose = on;
  MeasureTab(tabs[size_t(index)]);
  Dirty();
}

void QuorTabSetObj::SetCurrentPage(int index) {
  if (index < 0 || index >= int(pages.size()) || index == current) return;
  current = index;
  // A page's index serves here as its child index in the container, so the two orders must agree.
  QuorContainerObj::SetCurrentChild(index);
  // Another page shows: a focus left in the old one goes back to the tabs
  // unless the new page has a child that had it.
  if (!pages[size_t(index)]->GetCurrentChild()) tabsFocused = true;
  ShowCurrentTab();
  Dirty();
}

// An index outside the pages or equal to current is dropped without an event, so callers may pass
// current - 1 or current + 1 unchecked. SendChange stays last because its handler may delete the
// tab set.
void QuorTabSetObj::ChoosePage(int index) {
  if (index < 0 || index >= int(pages.size()) || index == current) return;
  SetCurrentPage(index);
  SendChange(this, index);
}

void QuorTabSetObj::AskToClose(int index) {
  QuorEvent event;
  event.SetMayClose(true);
  event.SetDataWord(1, index);
  // The handler may delete the tab set, so the watch is asked before any member is touched again.
  QuorObjWatch watch(this);
  CallEvent(EVENT_CLOSE, event);
  if (!watch.Alive() || !event.MayClose()) return;
  // The handler may have removed pages itself: the index counts as it was asked.
  if (index < int(pages.size())) RemovePage(index);
}

// --- Focus --------------------------------------------------------------------------

void QuorTabSetObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_ISCONTAINER) {
    QuorTabPageObj *page = GetPage(current);
    // False when there is no page, or when the page has no current child, even if tabsFocused is
    // false; the keys then still have a taker.
    answer = !tabsFocused && page && page->GetCurrentChild();
    return;
  }
  QuorContainerObj::Control(code, answer);
}

void QuorTabSetObj::SetCurrentChild(QuorObj *child) {
  QuorContainerObj::SetCurrentChild(child);
  QuorTabPageObj *page = GetPage(current);
  // Only the shown page counts, and only once it has a current child of its own; a page made
  // current without one leaves the focus on the tabs.
  if (child && child == page && page->GetCurrentChild()) FocusTabs(false);
}

void QuorTabSetObj::FocusTabs(bool on) {
  if (on == tabsFocused) return;
  tabsFocused = on;
  Dirty();
}

bool QuorTabSetObj::EnterPage(int direction) {
  QuorTabPageObj *page = GetPage(current);
  if (!page) return false;
  const int index = direction > 0 ? page->NextFocusable(-1, 1) : page->NextFocusable(page->GetNumChildren(), -1);
  // Returns before anything changes, so a page where nothing takes the focus leaves it on the
  // tabs.
  if (index < 0) return false;
  page->SetCurrentChild(index);
  FocusTabs(false);
  return true;
}

bool QuorTabSetObj::TakeTabKey(QuorObj *focused, int key) {
  if (!focused || (key != QUORKEY_TAB && key != QUORKEY_BACKTAB)) return false;
  const int direction = key == QUORKEY_TAB ? 1 : -1;

  if (Quor::GetWholeText()) {
    // Control+tab: this tab set changes its page; an empty one leaves the key
    // to a tab set around it.
    if (pages.empty()) return false;
    const int n = int(pages.size());
    // Adding n keeps the remainder from going negative: with 3 pages, back from 0 gives (0 - 1 +
    // 3) % 3 = 2, and on from 2 gives 0.
    ChoosePage((current + direction + n) % n);
    return true;
  }

  if (focused == this) {
    // From the tabs: tab goes into the page; back-tab leaves the tab set.
    return direction > 0 && EnterPage(1);
  }
  // Only a direct child of one of this tab set's pages is handled; for an object nested deeper the
  // key is refused.
  QuorTabPageObj *page = dynamic_cast<QuorTabPageObj *>(focused->GetParent());
  if (!page || page->GetTabSet() != this) return false;
  const int next = page->NextFocusable(page->GetCurrentChildIndex(), direction);
  if (next >= 0) {
    if (QuorObj *old = page->GetCurrentChild()) old->Dirty();
    page->SetCurrentChild(next);
    page->GetChild(next)->Dirty();
    return true;
  }
  // Past the first child back to the tabs; past the last on out of the tab set.
  FocusTabs(true);
  // The tabs were given the focus first, so the tab set is not left pointing into the page when
  // the focus moves on. Without a parent, the focus simply stays on the tabs.
  if (direction > 0 && GetParent()) GetParent()->MoveCurrent(1);
  return true;
}

// --- Geometry -----------------------------------------------------------------------

int QuorTabSetObj::GetTabRowHeight() const {
  const TabSizes s = Sizes();
  return s.raise + s.height;
}

void QuorTabSetObj::CalcChildZone() {
  const int row = GetTabRowHeight();
  // One pixel of rim is left on each side. With a row 21 high in a 200 x 100 tab set, the zone
  // starts at 1, 22 and measures 198 x 77. A tab set too small for the rim gets a zone of size 0,
  // not a negative one.
  childZone.SetZone(1, row + 1, std::max(0, w - 2), std::max(0, h - row - 2));
  for (auto &page : pages) page->SetZone(0, 0, childZone.GetZoneW(), childZone.GetZoneH());
}

// Adds up every tab, also those scrolled off to the left, so the arrows don't vanish while the row
// is scrolled. With the default sizes three tabs 60 wide need 5 + 3 * 65 = 200, so they overflow
// once w is below 202.
bool QuorTabSetObj::Overflows() const {
  const TabSizes s = Sizes();
  int total = s.raise + 2;
  for (const Tab &tab : tabs) total += tab.width + s.right + kTabGap;
  return total > w - 2;
}

QuorRect QuorTabSetObj::GetArrowRect() const {
  if (!Overflows()) return {0, 0, 0, 0};
  QuorRect r;
  GetCorners(r);
  QuorSkin *skin = Quor::GetSkin();
  const int arrow = skin ? skin->GetArrowButtonWidth() : 17;
  const int height = skin ? skin->GetScrollbarHeight() : 17;
  const int y = r.ty + Sizes().raise;
  // Two buttons side by side at the right end: with the default width 17 and a right edge at 200,
  // the bar runs from 166 to 200 and TabsRight gives 164.
  return {r.rx - 2 * arrow, y, r.rx, y + height};
}

int QuorTabSetObj::TabsRight(const QuorRect &r) const {
  const QuorRect arrows = GetArrowRect();
  return arrows.lx < arrows.rx ? arrows.lx - 2 : r.rx - 2;
}

// With the default sizes and the left edge at 0, a first tab 60 wide spans 5 to 68 and the next
// starts at 70. Only the left end is tested against TabsRight, so a tab cut off at the right still
// has its full rectangle.
bool QuorTabSetObj::GetTabRect(int index, QuorRect &out) const {
  if (index < firstTab || index >= int(tabs.size())) return false;
  QuorRect r;
  GetCorners(r);
  const TabSizes s = Sizes();
  int x = r.lx + s.raise + 2;
  for (int i = firstTab; i < index; i++) x += tabs[size_t(i)].width + s.right + kTabGap;
  if (x >= TabsRight(r)) return false;
  const int y = r.ty + s.raise;
  out = {x, y, x + tabs[size_t(index)].width + s.right, y + s.height};
  return true;
}

bool QuorTabSetObj::GetCloseRect(int index, QuorRect &out) const {
  QuorRect tab;
  if (!GetTabRect(index, tab) || !tabs[size_t(index)].mayClose) return false;
  const TabSizes s = Sizes();
  // Where the skin draws the 14 x 14 mark.
  const int x = tab.lx + s.left + tabs[size_t(index)].width - 16;
  out = {x, tab.ty + 2, x + 14, tab.ty + 16};
  return true;
}

void QuorTabSetObj::ShowCurrentTab() {
  if (current < 0) return;
  if (current < firstTab) {
    firstTab = current;
    return;
  }
  // Scrolls on a tab at a time until the current tab fits whole, with room for its raised edge. It
  // stops once the current tab is the first shown, even if that tab is wider than the row.
  QuorRect r, tab;
  GetCorners(r);
  while (firstTab < current && (!GetTabRect(current, tab) || tab.rx + Sizes().raise > TabsRight(r))) firstTab++;
}

// --- Input --------------------------------------------------------------------------

void QuorTabSetObj::SetOverTab(int index) {
  if (index == overTab) return;
  overTab = index;
  Dirty();
  // The callback is registered only while a tab is highlighted, and not a second time when the
  // pointer goes from one tab to another.
  const bool watching = Quor::HasUpdateCallback(this, HoverTick);
  if (index >= 0 && !watching) Quor::AddUpdateCallback(this, HoverTick);
  if (index < 0 && watching) Quor::DelUpdateCallback(this, HoverTick);
}

void QuorTabSetObj::HoverTick(void *object) {
  QuorTabSetObj *self = static_cast<QuorTabSetObj *>(object);
  QuorRect tab;
  // GetTabRect also fails for an index no longer shown, so a tab scrolled away loses its highlight
  // too.
  if (!self->GetTabRect(self->overTab, tab) || !Quor::MouseOver(tab)) self->SetOverTab(-1);
}

bool QuorTabSetObj::UpdateInput() {
  switch (Quor::GetKey()) {
    case QUORKEY_LEFT:
      // The key is cleared before the page changes, as nothing here may be touched after the
      // event. At the first page the index is -1 and nothing happens: the arrow keys do not wrap.
      Quor::ClearKey();
      ChoosePage(current - 1);
      return true;
    case QUORKEY_RIGHT:
      Quor::ClearKey();
      ChoosePage(current + 1);
      return true;
    case QUORKEY_HOME:
      Quor::ClearKey();
      ChoosePage(0);
      return true;
    case QUORKEY_END:
      Quor::ClearKey();
      ChoosePage(int(pages.size()) - 1);
      return true;
    case QUORKEY_DOWN:
    case QUORKEY_RETURN:
    case ' ':
      // Only the tabs' keys: a child of the page takes its own.
      if (Quor::GetCurrentObj() != this) break;
      Quor::ClearKey();
      EnterPage(1);
      return true;
    default:
      break;
  }

  QuorRect r;
  GetCorners(r);
  if (!Quor::MouseOver(r)) return false;
  const int rowBottom = r.ty + GetTabRowHeight();
  if (Quor::GetMouseY() < rowBottom) {
    int over = -1;
    QuorRect tab;
    for (int i = firstTab; i < int(tabs.size()); i++)
      if (GetTabRect(i, tab) && Quor::MouseOver(tab)) over = i;
    SetOverTab(over);
    if (!Quor::GetMouseClickFirst()) return over >= 0;
    // Tested before the tabs, because the rectangle of a cut-off tab can reach under the arrow
    // bar.
    const QuorRect arrows = GetArrowRect();
    if (arrows.lx < arrows.rx && Quor::MouseOver(arrows)) {
      // The left half scrolls back, stopping at the first tab. The right half scrolls on only
      // while the last tab is cut off or out of the row.
      if (Quor::GetMouseX() < (arrows.lx + arrows.rx) / 2) {
        firstTab = std::max(0, firstTab - 1);
      } else if (GetTabRect(int(tabs.size()) - 1, tab) ? tab.rx > TabsRight(r) : firstTab < int(tabs.size()) - 1) {
        firstTab++;
      }
      Dirty();
      return true;
    }
    if (over < 0) return true;
    QuorRect mark;
    if (GetCloseRect(over, mark) && Quor::MouseOver(mark)) {
      AskToClose(over);
      return true;
    }
    // The focus moves before ChoosePage, whose handler may delete the tab set. A press on the tab
    // already current therefore still brings the focus back to the tabs.
    SetCurrent();
    FocusTabs(true);
    ChoosePage(over);
    return true;
  }
  QuorTabPageObj *page = GetPage(current);
  return page ? page->UpdateInput() : false;
}

// --- Drawing ------------------------------------------------------------------------

void QuorTabSetObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  const QuorRect &r = clipped.Corners();
  const TabSizes s = Sizes();
  const int paneTop = r.ty + GetTabRowHeight();
  // The rim is what remains of this rectangle after the pane is drawn over it, one pixel in from
  // each side.
  Quor::DrawRect(r.lx, paneTop, r.rx, r.by, kPaneRim);
  Quor::DrawRect(r.lx + 1, paneTop + 1, r.rx - 1, r.by - 1, kPane);

  Quor::PushClip();
  // Reaches one pixel below the row so that the current tab can paint over the pane's top rim, and
  // stops short of the arrow bar.
  Quor::ShrinkClip(r.lx, r.ty, TabsRight(r) + s.right, paneTop + 1);
  // The other tabs first, the current one over them.
  QuorRect tab;
  for (int pass = 0; pass < 2; pass++)
    for (int i = firstTab; i < int(tabs.size()); i++) {
      const bool isCurrent = i == current;
      // Pass 0 draws the other tabs and pass 1 the current one, whose larger shape overlaps its
      // neighbours.
      if (isCurrent != (pass == 1) || !GetTabRect(i, tab)) continue;
      const Tab &t = tabs[size_t(i)];
      skin->DrawTab(tab.lx, tab.ty, t.width, isCurrent, i == overTab, t.mayClose);
      // The current tab's title sits a pixel higher, below its highlight.
      const int top = isCurrent ? tab.ty - 1 : tab.ty;
      Quor::PushClip();
      Quor::ShrinkClip(tab.lx, top, tab.lx + t.width - (t.mayClose ? kCloseRoom : 0), tab.by);
      DrawLine(label, t.title.c_str(), tab.lx + 6, top, s.height, kText);
      Quor::PopClip();
      if (isCurrent) {
        // The current tab opens into the pane.
        Quor::DrawRect(tab.lx - 2, paneTop, tab.rx + s.raise + 2, paneTop + 1, kPane);
        // True only while the tabs have the focus, since otherwise Control lets a child of the
        // page be the current object.
        if (Quor::GetCurrentObj() == this)
          Quor::DrawFocusRect(tab.lx + 3, top + 1, tab.lx + t.width - (t.mayClose ? kCloseRoom : 0) + 1, tab.by - 2);
      }
    }
  Quor::PopClip();

  const QuorRect arrows = GetArrowRect();
  if (arrows.lx < arrows.rx) skin->DrawArrowBar(arrows);

  if (QuorTabPageObj *page = GetPage(current)) {
    QuorRect zone;
    GetChildCorners(zone);
    Quor::PushClip();
    Quor::ShrinkClip(zone.lx, zone.ty, zone.rx, zone.by);
    page->Draw();
    Quor::PopClip();
  }
}
