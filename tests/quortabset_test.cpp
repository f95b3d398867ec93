// The tab set: a press on a tab changes the page (and only the current page
// is drawn and given input), the close mark's request that the handler may
// refuse, the keys of the focused tabs, control+tab, the tab keys into, within
// and out of the pages, tabs that overflow the row, and the highlight that
// follows the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorbutton.h"
#include "quortabset.h"

namespace {

// A button, a tab set at (10, 40) of 300 x 150 with the pages "General" (two
// buttons), "Files" (one button; may close) and "View" (empty), and another
// button.
class TabSetTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    before.SetZone(10, 5, 60, 24);
    after.SetZone(10, 200, 60, 24);
    tabs.SetZone(10, 40, 300, 150);
    general = tabs.AddPage("General");
    files = tabs.AddPage("Files", true);
    tabs.AddPage("View");
    first.SetZone(10, 10, 60, 24);
    second.SetZone(80, 10, 60, 24);
    file.SetZone(10, 10, 60, 24);
    general->AddObject(&first);
    general->AddObject(&second);
    files->AddObject(&file);
    window.AddObject(&before);
    window.AddObject(&tabs);
    window.AddObject(&after);
    tabs.SetEventHandler(&heard, HeardEvents::Record);
    first.SetEventHandler(&firstHeard, HeardEvents::Record);
    host.Tick(600);
  }
  void ClickTab(int index) {
    QuorRect r;
    ASSERT_TRUE(tabs.GetTabRect(index, r));
    host.Click(r.lx + 6, r.ty + 8);
    host.Tick(600);
  }
  void Key(int code, bool control = false) {
    Quor::SetWholeText(control);
    host.AddKey(code);
    host.Tick();
    Quor::SetWholeText(false);
  }
  // The first button of the first page on the root surface.
  QuorRect FirstCorners() {
    QuorRect r;
    first.GetCorners(r);
    return r;
  }

  QuorButtonObj before, after, first, second, file;
  QuorTabSetObj tabs;
  QuorTabPageObj *general = nullptr, *files = nullptr;
  HeardEvents heard, firstHeard;
};

}  // namespace

TEST_F(TabSetTest, APressOnATabShowsItsPage) {
  EXPECT_EQ(tabs.GetCurrentPage(), 0);
  ClickTab(1);
  EXPECT_EQ(tabs.GetCurrentPage(), 1);
  EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), std::vector<int>{1});
  EXPECT_EQ(Quor::GetCurrentObj(), &tabs);
  EXPECT_TRUE(tabs.TabsHaveFocus());
  ClickTab(1);
  EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), std::vector<int>{1});

  // The first page's second button is neither drawn nor pressed while its
  // page is hidden (the second page has nothing where it stands).
  host.RedrawAll();
  QuorRect r;
  second.GetCorners(r);
  const QuorColor hidden = host.Pixel(r.lx + 1, r.ty + 1);
  second.SetEventHandler(&firstHeard, HeardEvents::Record);
  host.Click(r.lx + 5, r.ty + 5);
  EXPECT_TRUE(firstHeard.events.empty());
  ClickTab(0);
  host.Draw();
  EXPECT_NE(host.Pixel(r.lx + 1, r.ty + 1), hidden);
  host.Click(r.lx + 5, r.ty + 5);
  EXPECT_EQ(firstHeard.Codes(), (std::vector<int>{EVENT_BUTTONDOWN, EVENT_PRESSED}));
  // A child of the page took the focus from the tabs.
  EXPECT_EQ(Quor::GetCurrentObj(), &second);
  EXPECT_FALSE(tabs.TabsHaveFocus());
}

TEST_F(TabSetTest, TheCloseMarkAsksFirst) {
  bool refuse = true;
  heard.then = [&](QuorEvent &event) {
    if (event.GetEvent() == EVENT_CLOSE && refuse) event.SetMayClose(false);
  };
  QuorRect mark;
  ASSERT_TRUE(tabs.GetCloseRect(1, mark));
  EXPECT_FALSE(tabs.GetCloseRect(0, mark));  // "General" may not close
  ASSERT_TRUE(tabs.GetCloseRect(1, mark));
  host.Click(mark.lx + 7, mark.ty + 7);
  EXPECT_EQ(heard.events, (std::vector<HeardEvents::Event>{{EVENT_CLOSE, 1, 1}}));
  EXPECT_EQ(tabs.GetNumPages(), 3);
  EXPECT_EQ(tabs.GetCurrentPage(), 0);

  ClickTab(1);
  refuse = false;
  heard.Clear();
  host.Click(mark.lx + 7, mark.ty + 7);
  EXPECT_EQ(heard.Codes(), std::vector<int>{EVENT_CLOSE});
  EXPECT_EQ(tabs.GetNumPages(), 2);
  EXPECT_STREQ(tabs.GetPageTitle(1), "View");
  EXPECT_EQ(tabs.GetCurrentPage(), 1);  // the next page takes its place
  EXPECT_EQ(file.GetParent(), nullptr);  // its child is detached, not deleted
  host.RedrawAll();
}

// Deleting a tab set takes each page out before it goes: the focus path,
// asked as each page leaves, walks through the tab set to its current page,
// which must not be one half destroyed.
TEST_F(TabSetTest, DeletedWithTheFocusInsideAPage) {
  QuorButtonObj inside;
  inside.SetZone(10, 10, 60, 24);
  window.DelObject(&tabs);  // the new tab set takes its place
  auto *set = new QuorTabSetObj;
  set->SetZone(10, 40, 300, 150);
  set->AddPage("Only")->AddObject(&inside);
  window.AddObject(set);
  host.Draw();
  QuorRect r;
  inside.GetCorners(r);
  host.Click(r.lx + 5, r.ty + 5);
  ASSERT_EQ(Quor::GetCurrentObj(), &inside);
  delete set;
  EXPECT_EQ(inside.GetParent(), nullptr);
  EXPECT_NE(Quor::GetCurrentObj(), &inside);
  host.Tick();
  host.RedrawAll();
}

TEST_F(TabSetTest, KeysOfTheFocusedTabs) {
  ClickTab(0);
  heard.Clear();
  struct Case {
    int key;
    bool control;
    int page;
  } cases[] = {
      {QUORKEY_RIGHT, false, 1}, {QUORKEY_RIGHT, false, 2}, {QUORKEY_RIGHT, false, 2}, {QUORKEY_LEFT, false, 1},
      {QUORKEY_HOME, false, 0},  {QUORKEY_END, false, 2},   {QUORKEY_TAB, true, 0},    {QUORKEY_BACKTAB, true, 2},
      {QUORKEY_BACKTAB, true, 1},
  };
  std::vector<int> pages;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    Key(c.key, c.control);
    EXPECT_EQ(tabs.GetCurrentPage(), c.page);
    if (pages.empty() ? c.page != 0 : pages.back() != c.page) pages.push_back(c.page);
    EXPECT_EQ(Quor::GetCurrentObj(), &tabs);
  }
  EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), pages);
}

TEST_F(TabSetTest, ControlTabFromInsideAPage) {
  host.Click(FirstCorners().lx + 5, FirstCorners().ty + 5);
  ASSERT_EQ(Quor::GetCurrentObj(), &first);
  Key(QUORKEY_TAB, true);
  EXPECT_EQ(tabs.GetCurrentPage(), 1);
  // The new page's children never had the focus: the tabs take it.
  EXPECT_EQ(Quor::GetCurrentObj(), &tabs);
  Key(QUORKEY_BACKTAB, true);
  EXPECT_EQ(tabs.GetCurrentPage(), 0);
  // The tabs keep it; tab goes into the page again.
  EXPECT_EQ(Quor::GetCurrentObj(), &tabs);
  Key(QUORKEY_TAB);
  EXPECT_EQ(Quor::GetCurrentObj(), &first);
}

TEST_F(TabSetTest, TabKeysGoIntoThroughAndOutOfThePage) {
  before.SetCurrent();
  const int tab = QUORKEY_TAB, back = QUORKEY_BACKTAB;
  struct Step {
    int key;
    QuorObj *focus;
  } steps[] = {
      {tab, &tabs}, {tab, &first}, {tab, &second}, {tab, &after}, {back, &tabs}, {tab, &first},
      {back, &tabs}, {back, &before},
  };
  for (const Step &s : steps) {
    Key(s.key);
    EXPECT_EQ(Quor::GetCurrentObj(), s.focus);
  }
  // Down, return and space go into the page from the tabs; on an empty page
  // nothing takes the focus and the tabs keep it.
  Key(tab);
  Key(QUORKEY_DOWN);
  EXPECT_EQ(Quor::GetCurrentObj(), &first);
  Key(back);
  Key(QUORKEY_END);
  Key(' ');
  EXPECT_EQ(Quor::GetCurrentObj(), &tabs);
  Key(tab);
  EXPECT_EQ(Quor::GetCurrentObj(), &after);
}

TEST_F(TabSetTest, TabsThatDoNotFitScroll) {
  for (int i = 0; i < 8; i++) tabs.AddPage(("Page " + std::to_string(i)).c_str());
  const QuorRect arrows = tabs.GetArrowRect();
  ASSERT_LT(arrows.lx, arrows.rx);
  QuorRect r;
  EXPECT_FALSE(tabs.GetTabRect(10, r));
  host.Click(arrows.rx - 4, arrows.ty + 8);
  EXPECT_EQ(tabs.GetFirstShownTab(), 1);
  host.Tick(600);
  host.Click(arrows.lx + 4, arrows.ty + 8);
  EXPECT_EQ(tabs.GetFirstShownTab(), 0);

  ClickTab(0);
  Key(QUORKEY_END);
  EXPECT_EQ(tabs.GetCurrentPage(), 10);
  ASSERT_TRUE(tabs.GetTabRect(10, r));
  EXPECT_LE(r.rx, arrows.lx);
  EXPECT_GT(tabs.GetFirstShownTab(), 0);
  Key(QUORKEY_HOME);
  EXPECT_EQ(tabs.GetFirstShownTab(), 0);
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/tabset_overflow.png");
}

TEST_F(TabSetTest, TheHighlightFollowsThePointer) {
  const int callbacks = Quor::GetNumUpdateCallbacks();
  QuorRect r;
  ASSERT_TRUE(tabs.GetTabRect(2, r));
  host.SetMouse(r.lx + 5, r.ty + 5);
  host.Tick();
  EXPECT_EQ(tabs.GetOverTab(), 2);
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks + 1);
  host.SetMouse(300, 230);
  host.Tick();
  EXPECT_EQ(tabs.GetOverTab(), -1);
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), callbacks);
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/tabset.png");
}
