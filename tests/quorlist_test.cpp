// The list: items added, inserted and removed around the current item and the
// selection (kept, with the view where it was); every item set at once; the
// table's behaviour it inherits, seen from a list (a click, the keys, a
// letter, looked up after every kind of change, the wheel without a click and
// over the scroll bar, multiple selection, disabled); pictures before the
// items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorimage.h"
#include "quorlist.h"

namespace {

// The inherited window and host carry the list, while heard logs the events that the list raises.
// Each test begins with the same five items, and their different first letters let one key press
// name one item.
class ListTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    for (const char *item : {"Apricot", "Banana", "Cherry", "Damson", "Elder"}) list.AddItem(item);
    list.SetZone(10, 10, 150, 200);
    window.AddObject(&list);
    list.SetEventHandler(&heard, HeardEvents::Record);
    host.Tick(600);
  }
  // Returns the screen y at the middle of an item's row. The layout and the top row are read on
  // each call, so the result follows scrolling: with top row 0, item 2 lies at ty + 2 * height +
  // height / 2. An item scrolled out above gives a y above the cells.
  int ItemY(int item) {
    QuorTableObj::Layout layout;
    list.GetLayout(layout);
    return layout.cells.ty + (item - list.GetTopRow()) * list.GetRowHeight() + list.GetRowHeight() / 2;
  }

  QuorListObj list;
  HeardEvents heard;
};

}  // namespace

TEST_F(ListTest, ItemsAroundTheCurrentOne) {
  list.SetCurrentItem(2);
  // The cases run on one list without a reset, so each starts from the items and the current index
  // that the case before it left; reordering them changes the expected values. Cherry starts at 2,
  // moves to 3 when Acorn goes in front, and returns to 2 when Apricot goes. An insert index past
  // the end, such as 99, appends.
  struct Case {
    const char *what;
    void (*change)(QuorListObj &);
    int current;
    std::vector<std::string> items;
  } cases[] = {
      {"appended", [](QuorListObj &l) { l.AddItem("Fig"); }, 2,
       {"Apricot", "Banana", "Cherry", "Damson", "Elder", "Fig"}},
      {"inserted before it", [](QuorListObj &l) { l.InsertItem(0, "Acorn"); }, 3,
       {"Acorn", "Apricot", "Banana", "Cherry", "Damson", "Elder", "Fig"}},
      {"inserted after it", [](QuorListObj &l) { l.InsertItem(99, "Grape"); }, 3,
       {"Acorn", "Apricot", "Banana", "Cherry", "Damson", "Elder", "Fig", "Grape"}},
      {"removed before it", [](QuorListObj &l) { l.RemoveItem(1); }, 2,
       {"Acorn", "Banana", "Cherry", "Damson", "Elder", "Fig", "Grape"}},
      {"itself removed: the next one", [](QuorListObj &l) { l.RemoveItem(2); }, 2,
       {"Acorn", "Banana", "Damson", "Elder", "Fig", "Grape"}},
      {"an index outside is ignored", [](QuorListObj &l) { l.RemoveItem(-1); }, 2,
       {"Acorn", "Banana", "Damson", "Elder", "Fig", "Grape"}},
      {"cleared", [](QuorListObj &l) { l.Clear(); }, -1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.change(list);
    EXPECT_EQ(list.GetCurrentItem(), c.current);
    std::vector<std::string> items;
    for (int i = 0; i < list.GetNumItems(); i++) items.push_back(list.GetItemText(i));
    EXPECT_EQ(items, c.items);
    // After Clear the current item is -1, and there is no row to compare the selection with.
    if (c.current >= 0) {
      EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{c.current});
    }
  }
  // The list is empty by now, so index 3 is out of range and must give an empty string, not a null
  // pointer.
  EXPECT_STREQ(list.GetItemText(3), "");
  // Changes made by the program raise no events here, even those that move the current item.
  EXPECT_TRUE(heard.events.empty());
}

// With several rows selected, an append must not reduce the selection to the current row.
TEST_F(ListTest, AppendingKeepsASelectionOfSeveral) {
  list.SetMultiple(true);
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  list.AddItem("Fig");
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3}));
}

TEST_F(ListTest, MouseKeysLettersAndWheel) {
  // The click makes item 1 current, Down goes on to 2, and the letter e jumps to Elder at 4. Each
  // move reports its new row in EVENT_AFTERUPDATE, hence 1, 2, 4; Return reports only EVENT_ENTER,
  // with row 4.
  host.Click(40, ItemY(1));
  EXPECT_EQ(list.GetCurrentItem(), 1);
  EXPECT_TRUE(list.IsCurrent());
  host.AddKey(QUORKEY_DOWN);
  host.Tick();
  host.AddKey('e');
  host.Tick();
  EXPECT_EQ(list.GetCurrentItem(), 4);
  host.AddKey(QUORKEY_RETURN);
  host.Tick();
  EXPECT_EQ(heard.Words(EVENT_AFTERUPDATE), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(heard.Words(EVENT_ENTER), std::vector<int>{4});

  // The wheel scrolls a long list under the pointer, without a click.
  for (int i = 0; i < 40; i++) list.AddItem(("Item " + std::to_string(i)).c_str());
  // The pointer first rests outside the list, so that the wheel step below comes from a pointer
  // that has just moved over it.
  host.SetMouse(300, 230);
  host.Tick(600);
  // A wheel value of -1 moves the view three rows down, from 0 to 3. The plain SetMouse after the
  // tick takes the wheel value away again.
  host.SetMouse(40, ItemY(2), false, false, -1);
  host.Tick();
  host.SetMouse(40, ItemY(2));
  EXPECT_EQ(list.GetTopRow(), 3);
}

TEST_F(ListTest, MultipleSelection) {
  list.SetMultiple(true);
  host.Click(40, ItemY(0));
  host.Tick(600);
  // With the extend flag set, the click on row 2 selects the whole run from the row clicked
  // before, 0 to 2. The flag is set only around its click, or the later clicks would extend too.
  Quor::SetSelectionExtend(true);
  host.Click(40, ItemY(2));
  Quor::SetSelectionExtend(false);
  host.Tick(600);
  // With this flag the click adds row 4 alone and keeps 0 to 2, so row 3 stays unselected.
  Quor::SetWholeText(true);
  host.Click(40, ItemY(4));
  Quor::SetWholeText(false);
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0, 1, 2, 4}));
  // Going back to single selection keeps just the row clicked last, 4, out of the four selected.
  list.SetMultiple(false);
  EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{4});
}

TEST_F(ListTest, PicturesStandBeforeTheirItems) {
  QuorImage folder;
  folder.SetFilename("_folder.gif");
  ASSERT_TRUE(folder.IsValid());
  // The fixture's items have to go first, because the pixel counts below take row 0 as the
  // pictured item and row 1 as the plain one.
  list.Clear();
  list.AddItem("Documents", &folder);
  list.AddItem("Plain");
  host.RedrawAll();
  QuorTableObj::Layout layout;
  list.GetLayout(layout);
  // Where the picture stands, the first row is far fuller than the plain
  // row, whose text alone starts there.
  const int h = list.GetRowHeight();
  // Both counts cover a strip 16 pixels wide and one row high, starting 4 pixels inside the cells;
  // the plain strip lies exactly one row lower. Pixels other than opaque white are counted.
  int pictured = 0, plain = 0;
  for (int y = 0; y < h; y++)
    for (int x = layout.cells.lx + 4; x < layout.cells.lx + 20; x++) {
      pictured += host.Pixel(x, layout.cells.ty + y) != 0xFFFFFFFFu;
      plain += host.Pixel(x, layout.cells.ty + h + y) != 0xFFFFFFFFu;
    }
  // The factor of two leaves room for the text pixels of the plain row, so the test does not
  // depend on exact glyphs.
  EXPECT_GT(pictured, 2 * plain);
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/list.png");
}

TEST_F(ListTest, InsertAndRemoveKeepTheSelectionAndTheView) {
  for (int i = 0; i < 40; i++) list.AddItem(("Item " + std::to_string(i)).c_str());
  list.SetMultiple(true);
  // Setting the current item selects row 2, and the two calls after it add 20 and 21, giving {2,
  // 20, 21} before the first case.
  list.SetCurrentItem(2);
  list.SetSelected(20, true);
  list.SetSelected(21, true);
  list.SetTopRow(15);
  // The cases build on each other. Inserting at 0 shifts the selection to {3, 21, 22}; inserting
  // at 22 parts the last two, giving {3, 21, 23}; removing 1 gives {2, 20, 22}; removing 20 drops
  // that row and moves 22 to 21. The top row number stays 15 throughout, whatever is inserted
  // above it.
  struct Case {
    const char *what;
    void (*change)(QuorListObj &);
    std::vector<int> selected;
    int current;
  } cases[] = {
      {"inserted before them", [](QuorListObj &l) { l.InsertItem(0, "First"); }, {3, 21, 22}, 3},
      {"inserted between", [](QuorListObj &l) { l.InsertItem(22, "Between"); }, {3, 21, 23}, 3},
      {"removed before", [](QuorListObj &l) { l.RemoveItem(1); }, {2, 20, 22}, 2},
      {"a selected one removed", [](QuorListObj &l) { l.RemoveItem(20); }, {2, 21}, 2},
      {"appended", [](QuorListObj &l) { l.AddItem("Last"); }, {2, 21}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.change(list);
    EXPECT_EQ(list.GetSelectedRows(), c.selected);
    EXPECT_EQ(list.GetCurrentItem(), c.current);
    EXPECT_EQ(list.GetTopRow(), 15);
  }
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(ListTest, SetItemsReplacesThemAll) {
  // A current item is set first, so that the reset to -1 by SetItems can be seen.
  list.SetCurrentItem(3);
  list.SetItems({"One", "Two", "Three"});
  EXPECT_EQ(list.GetNumItems(), 3);
  EXPECT_STREQ(list.GetItemText(2), "Three");
  EXPECT_EQ(list.GetCurrentItem(), -1);
  EXPECT_EQ(list.GetSelectedCount(), 0);
  EXPECT_EQ(list.GetTopRow(), 0);
  list.SetCurrent();
  // With no current item the search begins at the top, so t finds Two at 1 before Three at 2.
  host.AddKey('t');
  host.Tick();
  EXPECT_EQ(list.GetCurrentItem(), 1);
  list.Clear();
  EXPECT_EQ(list.GetNumItems(), 0);
  EXPECT_EQ(list.GetCurrentItem(), -1);
}

// The index of first letters follows every change to the items.
TEST_F(ListTest, LettersFindItemsAfterEveryChange) {
  list.SetCurrent();
  // Sends one key, lets the host handle it, and returns the item that is current afterwards.
  auto type = [this](int key) {
    host.AddKey(key);
    host.Tick();
    return list.GetCurrentItem();
  };
  EXPECT_EQ(type('d'), 3);  // Damson: the index is built
  // The cases are cumulative, and the search starts after the current item. From Damson at 3, d
  // finds Date at 5, then wraps to 3, with upper case matching too. Dill at 0 shifts those two to
  // 4 and 6. Once Date is removed, d wraps to Dill at 0. A letter without a match leaves the
  // current item alone.
  struct Case {
    const char *what;
    void (*change)(QuorListObj &);
    int key, item;
  } cases[] = {
      {"appended", [](QuorListObj &l) { l.AddItem("Date"); }, 'd', 5},
      {"wrapping round", [](QuorListObj &) {}, 'D', 3},
      {"inserted", [](QuorListObj &l) { l.InsertItem(0, "Dill"); }, 'd', 6},
      {"removed", [](QuorListObj &l) { l.RemoveItem(6); }, 'd', 0},
      {"text changed", [](QuorListObj &l) { l.SetItemText(2, "Durian"); }, 'd', 2},
      {"a letter no item starts with", [](QuorListObj &) {}, 'z', 2},
      {"set at once", [](QuorListObj &l) { l.SetItems({"Zest", "Apple", "Zucchini"}); }, 'z', 0},
      {"and on", [](QuorListObj &) {}, 'z', 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.change(list);
    EXPECT_EQ(type(c.key), c.item);
  }
}

TEST_F(ListTest, WheelOverTheScrollBar) {
  for (int i = 0; i < 40; i++) list.AddItem(("Item " + std::to_string(i)).c_str());
  QuorTableObj::Layout layout;
  list.GetLayout(layout);
  // Without a visible scroll bar the pointer below would not be over one, and the test would show
  // nothing.
  ASSERT_GT(layout.vertical.rx, layout.vertical.lx);
  // Two wheel steps of three rows each take the top row from 0 to 6, the same rate as over the
  // items.
  host.SetMouse(layout.vertical.lx + 5, layout.vertical.ty + 50, false, false, -2);
  host.Tick();
  host.SetMouse(layout.vertical.lx + 5, layout.vertical.ty + 50);
  EXPECT_EQ(list.GetTopRow(), 6);
}

TEST_F(ListTest, ADisabledListTakesNoInput) {
  for (int i = 0; i < 40; i++) list.AddItem(("Item " + std::to_string(i)).c_str());
  // Item 1 is set before disabling, so a Down key that got through would show as a move to 2.
  list.SetCurrentItem(1);
  list.SetEnabled(false);
  EXPECT_FALSE(list.IsEnabled());
  host.Click(40, ItemY(3));
  host.SetMouse(40, ItemY(3), false, false, -1);
  host.Tick();
  host.SetMouse(40, ItemY(3));
  host.AddKey(QUORKEY_DOWN);
  host.Tick();
  EXPECT_EQ(list.GetCurrentItem(), 1);
  EXPECT_EQ(list.GetTopRow(), 0);
  EXPECT_TRUE(heard.events.empty());
  host.RedrawAll();
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/list_disabled.png");
  QuorTableObj::Layout layout;
  list.GetLayout(layout);
  // Sampled near the right edge of the cells: row 2 has the plain disabled background, and current
  // row 1 still stands out in a darker grey.
  EXPECT_EQ(host.Pixel(layout.cells.rx - 5, ItemY(2)), 0xFFECE9D8u);
  EXPECT_EQ(host.Pixel(layout.cells.rx - 5, ItemY(1)), 0xFFACA899u);
  list.SetEnabled(true);
  host.Tick(600);
  // The same click that was ignored above now works, which shows that it was aimed at a row.
  host.Click(40, ItemY(3));
  EXPECT_EQ(list.GetCurrentItem(), 3);
}
