// The list: items added, inserted and removed around the current item and the
// selection; the table's behaviour it inherits, seen from a list (a click, the
// keys, a letter, the wheel without a click, multiple selection); pictures
// before the items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_events.h"
#include "control_host.h"
#include "quorimage.h"
#include "quorlist.h"

namespace {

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
    if (c.current >= 0) {
      EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{c.current});
    }
  }
  EXPECT_STREQ(list.GetItemText(3), "");
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(ListTest, AppendingKeepsASelectionOfSeveral) {
  list.SetMultiple(true);
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  list.AddItem("Fig");
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{1, 3}));
}

TEST_F(ListTest, MouseKeysLettersAndWheel) {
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
  host.SetMouse(300, 230);
  host.Tick(600);
  host.SetMouse(40, ItemY(2), false, false, -1);
  host.Tick();
  host.SetMouse(40, ItemY(2));
  EXPECT_EQ(list.GetTopRow(), 3);
}

TEST_F(ListTest, MultipleSelection) {
  list.SetMultiple(true);
  host.Click(40, ItemY(0));
  host.Tick(600);
  Quor::SetSelectionExtend(true);
  host.Click(40, ItemY(2));
  Quor::SetSelectionExtend(false);
  host.Tick(600);
  Quor::SetWholeText(true);
  host.Click(40, ItemY(4));
  Quor::SetWholeText(false);
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0, 1, 2, 4}));
  list.SetMultiple(false);
  EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{4});
}

TEST_F(ListTest, PicturesStandBeforeTheirItems) {
  QuorImage folder;
  folder.SetFilename("_folder.gif");
  ASSERT_TRUE(folder.IsValid());
  list.Clear();
  list.AddItem("Documents", &folder);
  list.AddItem("Plain");
  host.RedrawAll();
  QuorTableObj::Layout layout;
  list.GetLayout(layout);
  // Where the picture stands, the first row is far fuller than the plain
  // row, whose text alone starts there.
  const int h = list.GetRowHeight();
  int pictured = 0, plain = 0;
  for (int y = 0; y < h; y++)
    for (int x = layout.cells.lx + 4; x < layout.cells.lx + 20; x++) {
      pictured += host.Pixel(x, layout.cells.ty + y) != 0xFFFFFFFFu;
      plain += host.Pixel(x, layout.cells.ty + h + y) != 0xFFFFFFFFu;
    }
  EXPECT_GT(pictured, 2 * plain);
  host.SaveRootPng(std::string(QUOR_TEST_OUTPUT_DIR) + "/list.png");
}
