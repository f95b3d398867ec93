// The object tree's base: zones and their hooks, corners, dirtying (and what a
// window in front hides), children and the current child, tab order, events
// and their handlers, the active-object stack, the focus path, the update
// callbacks, and what destroying objects leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "fatal.h"
#include "quor_surface.h"
#include "quorobj.h"
#include "quorobj_window.h"
#include "quorskin.h"
#include "test_host.h"
#include "test_objects.h"

namespace {

using Edges = std::array<int, 4>;  // lx, ty, rx, by

// Copies the dirty areas in the order they are listed, so that tests compare both the areas and
// their order.
std::vector<Edges> DirtyList() {
  std::vector<Edges> list;
  for (int i = 0; i < Quor::GetDirtyCount(); i++) {
    const QuorRect &r = Quor::GetDirtyArea(i);
    list.push_back({r.lx, r.ty, r.rx, r.by});
  }
  return list;
}

// Gives an object's corners as screen edges in a form that EXPECT_EQ can compare.
Edges Corners(const QuorObj &object) {
  QuorRect r;
  object.GetCorners(r);
  return {r.lx, r.ty, r.rx, r.by};
}

// The framework on a 200 x 100 screen without a platform window; the root
// window is the background's child 0.
class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Started());
    background = Quor::GetBackground();
    // Starting the framework may leave areas dirty; clearing them lets a test count only its own.
    Quor::ClearDirtyList();
  }
  TestHost host{200, 100, 200, 100, false};
  QuorBackgroundObj *background = nullptr;
};

// Calling GetEvent is what marks an event as read, and SetEventHandler insists on it. The function
// after this one leaves it out, to provoke the fatal error.
void ReadsItsEvents(void *, QuorEvent &event) { event.GetEvent(); }
void IgnoresItsEvents(void *, QuorEvent &) {}

}  // namespace

TEST_F(ObjectTest, ZoneSettersCallTheHooksOnlyForARealChange) {
  Panel panel(10, 10, 50, 40);
  background->AddObject(&panel);
  Box box(5, 5, 10, 10);
  panel.AddObject(&box);
  Quor::ClearDirtyList();
  // Zeroed after the setup, so that only the setter calls below are counted.
  box.changing = 0;

  // All three setters get the values the box already has, so neither the hook nor the dirty list
  // may react.
  box.SetPos(5, 5);
  box.SetSize(10, 10);
  box.SetZone(5, 5, 10, 10);
  EXPECT_EQ(box.changing, 0);
  EXPECT_TRUE(DirtyList().empty());

  // The panel stands at 10, so the box moves from screen x 15 to 30. Its old area is dirtied
  // first, then the new one, with a single call of the hook.
  box.SetPos(20, 5);  // the old and the new area, on the root surface
  EXPECT_EQ(box.changing, 1);
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{15, 15, 25, 25}, {30, 15, 40, 25}}));
}

TEST_F(ObjectTest, CornersAddEveryAncestorsPositionChildZoneAndScroll) {
  Panel outer(10, 20, 150, 70, 3);
  Panel inner(5, 6, 80, 50, 2);
  Box box(1, 2, 7, 8);
  background->AddObject(&outer);
  outer.AddObject(&inner);
  inner.AddObject(&box);
  // The last argument of a Panel insets its child zone on each side, here 3 and 2. The left edge
  // is 10 + 3 + 5 + 2 + 1 = 21 and the top 33; the box's own size of 7 by 8 gives the other two.
  EXPECT_EQ(Corners(box), (Edges{10 + 3 + 5 + 2 + 1, 20 + 3 + 6 + 2 + 2, 21 + 7, 33 + 8}));
  // Scroll is subtracted from the children's positions: x goes from 21 to 17, and y, with -1, from
  // 33 to 34.
  inner.SetScroll(4, -1);
  EXPECT_EQ(Corners(box), (Edges{17, 34, 24, 42}));
  QuorRect inside;
  // The child zone itself does not scroll. It starts at 18 + 2 = 20 and is 80 - 2 * 2 = 76 wide,
  // so it ends at 96.
  inner.GetChildCorners(inside);
  EXPECT_EQ((Edges{inside.lx, inside.ty, inside.rx, inside.by}), (Edges{20, 31, 96, 77}));
}

TEST_F(ObjectTest, DirtyIsCutToTheRootAndSkipsWhatAWindowInFrontHides) {
  Panel back(0, 0, 120, 80);
  // Covers 10 to 110 across and 10 to 70 down. The hidden box, 20 to 50 both ways, lies wholly
  // inside that.
  Panel front(10, 10, 100, 60);
  background->AddObject(&back);
  background->AddObject(&front);
  Box hidden(20, 20, 30, 30), peeking(90, 50, 40, 40), outside(-10, 90, 30, 30);
  back.AddObject(&hidden);
  back.AddObject(&peeking);
  back.AddObject(&outside);
  Quor::ClearDirtyList();

  hidden.Dirty();
  EXPECT_TRUE(DirtyList().empty());
  peeking.Dirty();   // reaches past the front window
  outside.Dirty();   // cut to the root surface
  // An area that is only partly covered is listed whole, not split around the front window. The
  // outside box runs from -10 to 20 and from 90 to 120, and is cut to 0 to 20 and 90 to 100.
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{90, 50, 130, 90}, {0, 90, 20, 100}}));

  Box detached(0, 0, 10, 10);
  Quor::ClearDirtyList();
  // Dirty on an object without a parent does nothing, and the same holds for one whose container
  // is not in the tree.
  detached.Dirty();
  Panel loose(0, 0, 50, 50);  // a container outside the tree
  loose.AddObject(&detached);
  detached.Dirty();
  EXPECT_TRUE(DirtyList().empty());
}

TEST_F(ObjectTest, AddingToAContainerWithoutGroupsIsFatal) {
  Panel panel;
  // With no groups there is no child list for group 0, so the array's own bounds check stops the
  // add.
  panel.SetNumGroups(0);
  Box box;
  EXPECT_FATAL(panel.AddObject(&box), "Array::GetEntry(0) (numentries=0) Out of bounds on array!");
}

TEST_F(ObjectTest, RemovingAChildKeepsTheCurrentIndexOnTheChildItPointedAt) {
  // Current and removed are indexes before the removal, expected is the index after it. In {2, 0,
  // 1} the same box stays current under a lower index; in {0, 0, 0} the index stays, but now means
  // the box that was at 1.
  struct Case {
    int current, removed, expected;
  };
  const Case cases[] = {
      {2, 2, 1},    // the current child goes: the one before it becomes current
      {2, 0, 1},    // a child before it goes: the index follows
      {1, 3, 1},    // a child after it goes: nothing changes
      {0, 0, 0},    // child 0 current and removed: the next one becomes current
      {-1, 1, -1},  // none current stays none
  };
  for (const Case &c : cases) {
    // A new panel and boxes for each case, so no case depends on the one before.
    Panel panel;
    Box boxes[4];
    for (Box &box : boxes) panel.AddObject(&box);
    panel.SetCurrentChild(c.current);
    panel.DelObject(&boxes[c.removed]);
    EXPECT_EQ(panel.GetNumChildren(), 3);
    EXPECT_EQ(panel.GetCurrentChildIndex(), c.expected) << "current " << c.current << ", removed " << c.removed;
    EXPECT_EQ(boxes[c.removed].GetParent(), nullptr);
  }
}

TEST_F(ObjectTest, CurrentChildBySetterAndItsFatalMisuse) {
  Panel panel;
  Box boxes[4], stranger;
  for (Box &box : boxes) panel.AddObject(&box);
  panel.SetCurrentChild(&boxes[2]);
  EXPECT_EQ(panel.GetCurrentChild(), &boxes[2]);
  // Index -1 and a null pointer both mean that no child is current, and both are accepted.
  panel.SetCurrentChild(-1);
  EXPECT_EQ(panel.GetCurrentChild(), nullptr);
  EXPECT_EQ(panel.GetCurrentChildIndex(), -1);
  panel.SetCurrentChild(&boxes[1]);
  panel.SetCurrentChild(nullptr);
  EXPECT_EQ(panel.GetCurrentChildIndex(), -1);

  // With four children the valid indexes are -1 to 3, so 4 is the first one refused.
  EXPECT_FATAL(panel.SetCurrentChild(4), "Illegal Child index, must be between -1 and 4!");
  EXPECT_FATAL(panel.SetCurrentChild(&stranger), "Can't set this as current as it isn't in the child list!");
}

TEST_F(ObjectTest, MoveCurrentWrapsAndPassesOverWhatCannotTakeTheFocus) {
  Panel panel;
  Box boxes[5];
  // Boxes 1 and 3 are passed over for different reasons, which leaves 0, 2 and 4 as the stops.
  boxes[1].skip = true;
  boxes[3].canCurrent = false;
  for (Box &box : boxes) panel.AddObject(&box);

  std::vector<int> order;
  // With no current child the first step forward begins at 0 and tries 1, which is skipped, so it
  // lands on 2. Then 3 is passed over for 4, and the next step wraps to 0.
  for (int i = 0; i < 4; i++) {
    ASSERT_TRUE(panel.MoveCurrent(1));
    order.push_back(panel.GetCurrentChildIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{2, 4, 0, 2}));  // from none: counted from 0
  ASSERT_TRUE(panel.MoveCurrent(-1));
  EXPECT_EQ(panel.GetCurrentChildIndex(), 0);
  ASSERT_TRUE(panel.MoveCurrent(-1));
  EXPECT_EQ(panel.GetCurrentChildIndex(), 4);

  Panel single, skipped;
  Box only, a, b;
  single.AddObject(&only);
  // MoveCurrent reports false when there is no other child to move to, even though the only one
  // could take the focus. The panels with skipped children, or with none, give the same answer.
  EXPECT_FALSE(single.MoveCurrent(1));
  a.skip = b.skip = true;
  skipped.AddObject(&a);
  skipped.AddObject(&b);
  EXPECT_FALSE(skipped.MoveCurrent(1));
  Panel empty;
  EXPECT_FALSE(empty.MoveCurrent(-1));
  EXPECT_FATAL(panel.MoveCurrent(2), "Invalid direction specified!");
}

TEST_F(ObjectTest, EventHandlersAreCheckedOnSettingAndCalledWithTheirObject) {
  Box box;
  // Setting a handler calls it once with EVENT_TEST and is fatal if it does not read the event, so
  // every handler has to cope with that code at registration.
  EXPECT_FATAL(box.SetEventHandler(&box, IgnoresItsEvents), "Error, EventHandler never called GetEvent");

  EventLog log;
  box.SetEventHandler(&log, EventLog::Record);
  EXPECT_EQ(log.codes, std::vector<int>{EVENT_TEST});
  // A handler is not silently replaced: it has to be cleared with null first, as is done below.
  EXPECT_FATAL(box.SetEventHandler(&box, ReadsItsEvents), "Callback already set!");

  QuorEvent event;
  event.SetDataWord(1, -42);
  box.CallEvent(EVENT_MOVED, event);
  EXPECT_EQ(log.codes.back(), EVENT_MOVED);
  EXPECT_EQ(log.sources.back(), &box);
  EXPECT_EQ(event.GetDataWord(1), -42);
  EXPECT_TRUE(event.WasRead());

  box.SetEventHandler(nullptr, nullptr);  // cleared: nothing is called, another may be set
  box.CallEvent(EVENT_CLOSE);
  // Still the test call and EVENT_MOVED; EVENT_CLOSE went to nobody.
  EXPECT_EQ(log.codes.size(), 2u);
  box.SetEventHandler(&box, ReadsItsEvents);
  // Valid data indexes end at kDataSize - 1, so this is the first one past the end.
  EXPECT_FATAL(event.SetDataByte(QuorEvent::kDataSize, 1), "Event data index out of range!");
}

TEST_F(ObjectTest, NotifyParentsReachesEveryAncestorUpToTheRoot) {
  Panel outer, inner;
  Box box;
  background->AddObject(&outer);
  outer.AddObject(&inner);
  inner.AddObject(&box);
  EventLog log;
  inner.SetEventHandler(&log, EventLog::Record);
  outer.SetEventHandler(&log, EventLog::Record);
  background->SetEventHandler(&log, EventLog::Record);
  // Each SetEventHandler above has logged its EVENT_TEST; without clearing, those entries would
  // stand before the notifications.
  log.codes.clear();
  log.sources.clear();
  box.NotifyParents();
  EXPECT_EQ(log.codes, (std::vector<int>{EVENT_AFTERUPDATE, EVENT_AFTERUPDATE, EVENT_AFTERUPDATE}));
  // The order is from the nearest parent outwards, and each handler gets its own object as the
  // source, not the box that started it.
  EXPECT_EQ(log.sources, (std::vector<QuorObj *>{&inner, &outer, background}));
  // The background outlives the local log, so its handler must not go on pointing there.
  background->SetEventHandler(nullptr, nullptr);
}

TEST_F(ObjectTest, ControlCodesAndTheirAnswers) {
  Box box;
  Panel panel;
  EXPECT_FALSE(box.Answers(OBJCONTROL_ISCONTAINER));
  EXPECT_TRUE(box.Answers(OBJCONTROL_CANCURRENT));
  EXPECT_TRUE(panel.Answers(OBJCONTROL_ISCONTAINER));
  EXPECT_FALSE(panel.Answers(OBJCONTROL_ISWINDOW));
  EXPECT_TRUE(Quor::GetRootWindow()->Answers(OBJCONTROL_ISWINDOW));
  // An unknown control code is fatal rather than answered with false, for a plain object and for a
  // container alike.
  EXPECT_FATAL(box.Answers(4), "Unhandled object control!");
  EXPECT_FATAL(panel.Answers(7), "Unhandled object control!");
}

TEST_F(ObjectTest, ActiveObjectStackSavesWhatEachPushReplaces) {
  Box a, b;
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  // A push saves the object that was active and makes the new one active, so the first push saves
  // null and the depth becomes 1.
  Quor::PushActiveObj(&a);
  Quor::PushActiveObj(&b);
  Quor::PushActiveObj(&a);  // a is what the last push saved: no deeper
  EXPECT_EQ(Quor::GetActiveDepth(), 2);
  EXPECT_EQ(Quor::GetActiveObj(), &a);
  // The second push had saved a, so a pop brings it back, leaving depth 1; the next pop restores
  // the null saved first.
  Quor::PopActiveObj();
  EXPECT_EQ(Quor::GetActiveObj(), &a);
  EXPECT_EQ(Quor::GetActiveDepth(), 1);
  Quor::PopActiveObj();
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  EXPECT_EQ(Quor::GetActiveDepth(), 0);
  EXPECT_FATAL(Quor::PopActiveObj(), "ActiveObj stack underflow");

  Box boxes[65];
  // The boxes have to differ, because pushing the object that the last push saved adds no level.
  // The stack takes 64 levels, and the next push is fatal.
  for (int i = 0; i < 64; i++) Quor::PushActiveObj(&boxes[i]);
  EXPECT_EQ(Quor::GetActiveDepth(), 64);
  EXPECT_FATAL(Quor::PushActiveObj(&boxes[64]), "ActiveObj stack overflow");
  Quor::ClearActiveObjs();
}

TEST_F(ObjectTest, ADeletedObjectIsNeverMadeActiveAgain) {
  Box *a = new Box;
  Box b;
  Quor::PushActiveObj(a);
  Quor::PushActiveObj(&b);  // saves a
  delete a;                 // not active, but saved
  // The saved entry for the deleted object has become null, so the pop restores nothing instead of
  // a dangling pointer.
  Quor::PopActiveObj();
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);

  Box *twice = new Box;
  Quor::PushActiveObj(twice);
  Quor::PushActiveObj(twice);  // saves itself
  delete twice;                // pops once; the saved copy must not come back
  EXPECT_EQ(Quor::GetActiveObj(), nullptr);
  // Drops the levels that are still on the stack, since the pushes and pops here do not balance.
  Quor::ClearActiveObjs();
}

TEST_F(ObjectTest, FocusPathFollowsTheCurrentChildren) {
  Panel window;
  Panel inner;
  Box a, b;
  inner.AddObject(&a);
  inner.AddObject(&b);
  window.AddObject(&inner);
  Quor::AddWindow(&window);
  EXPECT_EQ(Quor::GetCurrentObj(), nullptr);  // no current child in the window yet
  EXPECT_FALSE(b.IsCurrent());

  // Sets the current child at each level up to the window, which is why inner counts as current
  // too, while its other child does not.
  b.SetCurrent();
  EXPECT_EQ(Quor::GetCurrentObj(), &b);
  EXPECT_TRUE(b.IsCurrent());
  EXPECT_TRUE(inner.IsCurrent());
  EXPECT_FALSE(a.IsCurrent());
  Box loose;
  EXPECT_FALSE(loose.IsCurrent());

  // The root window's child zone is not the focus any more: this window is in front.
  EXPECT_EQ(background->GetCurrentChild(), &window);
  Quor::CloseWindow(&window);
  EXPECT_EQ(Quor::GetCurrentObj(), nullptr);  // the root window holds nothing
}

TEST_F(ObjectTest, UpdateChildrenOffersTheInputToTheChildrenUnderTheMouse) {
  Panel panel(0, 0, 200, 100);
  background->AddObject(&panel);
  Box under1(10, 10, 20, 20), under2(15, 15, 20, 20), away(100, 50, 10, 10);
  panel.AddObject(&under1);
  panel.AddObject(&under2);
  panel.AddObject(&away);
  // The point 20, 20 lies in both overlapping boxes and outside the third.
  Quor::SetMouse(20, 20, 0, false, false);

  // By default the search ends at the first child under the mouse, even when that child does not
  // use the input.
  EXPECT_FALSE(panel.UpdateChildren(0));  // the first under the mouse only
  EXPECT_EQ(under1.inputs, 1);
  EXPECT_EQ(under2.inputs, 0);

  panel.SetInputToAll(true);
  under2.usesInput = true;
  // Now the input goes on past under1, which declines it, to under2, which uses it; that makes the
  // result true.
  EXPECT_TRUE(panel.UpdateChildren(0));
  EXPECT_EQ(under1.inputs, 2);
  EXPECT_EQ(under2.inputs, 1);
  EXPECT_EQ(away.inputs, 0);

  // A child that makes itself active also becomes the current child.
  under1.onInput = [](Box *box) { Quor::PushActiveObj(box); };
  panel.UpdateChildren(0);
  EXPECT_EQ(panel.GetCurrentChild(), &under1);
  Quor::ClearActiveObjs();
}

TEST_F(ObjectTest, UpdateChildrenStopsWhenAChildDeletesItsContainer) {
  Panel *panel = new Panel(0, 0, 200, 100);
  panel->SetInputToAll(true);
  background->AddObject(panel);
  Box first(0, 0, 50, 50), second(0, 0, 50, 50);
  panel->AddObject(&first);
  panel->AddObject(&second);
  // The lambda below captures nothing, so it reaches the panel through a static.
  static Panel *doomed;
  doomed = panel;
  first.onInput = [](Box *) { delete doomed; };
  Quor::SetMouse(5, 5, 0, false, false);
  // Child 0 of the background is the root window, so the panel is child 1. Its first box deletes
  // it in the middle of the update, and the loop must then stop without touching the panel again,
  // although input goes to all children.
  EXPECT_FALSE(Quor::GetBackground()->GetChild(1)->UpdateInput());
  EXPECT_EQ(first.inputs, 1);
  EXPECT_EQ(second.inputs, 0);
  // The panel's destructor detached the remaining child, which lives on the stack and is not
  // deleted.
  EXPECT_EQ(second.GetParent(), nullptr);
  EXPECT_EQ(background->GetNumChildren(), 1);
}

TEST_F(ObjectTest, DestroyingObjectsLeavesEveryListConsistent) {
  Panel *panel = new Panel;
  Box *a = new Box, *b = new Box;
  Box kept;
  panel->AddObject(a);
  panel->AddObject(b);
  panel->AddObject(&kept);
  delete a;  // detaches itself
  EXPECT_EQ(panel->GetNumChildren(), 2);
  EXPECT_EQ(panel->GetChild(0), b);
  // A stack object must leave the panel before DeleteChildren(true), which deletes whatever is
  // still listed.
  panel->DelObject(&kept);
  panel->DeleteChildren(true);
  EXPECT_EQ(panel->GetNumChildren(), 0);

  Box c;
  panel->AddObject(&c);
  delete panel;  // detaches c without deleting it
  EXPECT_EQ(c.GetParent(), nullptr);

  Panel other;
  Box d, e;
  other.AddObject(&d);
  other.AddObject(&e);
  // With false the children are only detached and still belong to the caller.
  other.DeleteChildren(false);
  EXPECT_EQ(other.GetNumChildren(), 0);
  EXPECT_EQ(d.GetParent(), nullptr);
}

TEST_F(ObjectTest, NewGroupsDetachTheChildrenHeldBefore) {
  // The children leave with the old lists: deleting the container first and a
  // child afterwards touches no freed container.
  Panel *panel = new Panel;
  Box *a = new Box, *b = new Box;
  panel->AddObject(a);
  panel->AddObject(b);
  // Replaces the child lists with two empty groups. A caller that wants groups therefore sets
  // their number before adding children.
  panel->SetNumGroups(2);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_EQ(panel->GetGroupSize(0), 0);
  EXPECT_EQ(panel->GetGroupSize(1), 0);
  delete panel;
  delete a;
  delete b;
}

TEST_F(ObjectTest, DeletingChildrenFreesEachOnceEvenWhenAttachedElsewhere) {
  Panel holder, other;
  Box *moved = new Box, *stays = new Box;
  Box kept;
  holder.AddObject(moved);
  holder.AddObject(stays);
  holder.AddObject(&kept);
  other.AttachUnlisted(moved);  // still in holder's list, its parent now other
  holder.DelObject(&kept);
  // The parent of moved is now other, so its own detaching does not take it out of holder's list;
  // holder has to drop that entry itself and free each child just once.
  holder.DeleteChildren(true);
  EXPECT_EQ(holder.GetNumChildren(), 0);

  // Detaching without deleting leaves a child attached elsewhere its parent.
  Box elsewhere;
  holder.AddObject(&elsewhere);
  other.AttachUnlisted(&elsewhere);
  holder.DeleteChildren(false);
  EXPECT_EQ(holder.GetNumChildren(), 0);
  EXPECT_EQ(elsewhere.GetParent(), &other);
}

TEST_F(ObjectTest, InputToAllGoesOnPastAChildThatLeavesDuringItsInput) {
  Panel panel(0, 0, 200, 100);
  panel.SetInputToAll(true);
  background->AddObject(&panel);
  Box leaves(0, 0, 50, 50), next(0, 0, 50, 50), last(0, 0, 50, 50);
  // Allocated with new because its input handler deletes it.
  Box *deleted = new Box(0, 0, 50, 50);
  panel.AddObject(&leaves);
  panel.AddObject(&next);
  panel.AddObject(deleted);
  panel.AddObject(&last);
  leaves.onInput = [](Box *box) { box->GetParent()->DelObject(box); };
  deleted->onInput = [](Box *box) { delete box; };
  Quor::SetMouse(5, 5, 0, false, false);
  // When a child leaves, those after it move down by one: once leaves is gone, next stands at
  // index 0. A loop that simply stepped on would miss it, so the counts below check that each
  // remaining box got the input once.
  EXPECT_FALSE(panel.UpdateChildren(0));
  EXPECT_EQ(leaves.inputs, 1);
  EXPECT_EQ(next.inputs, 1);
  EXPECT_EQ(last.inputs, 1);
  EXPECT_EQ(panel.GetNumChildren(), 2);
  EXPECT_EQ(leaves.GetParent(), nullptr);
}

TEST_F(ObjectTest, AnObjectMovesBetweenContainersWithoutStayingInTheOld) {
  Panel one, two;
  Box box;
  one.AddObject(&box);
  // Adding to a new container first takes the object out of its old one, so it is never listed in
  // both.
  two.AddObject(&box);
  EXPECT_EQ(one.GetNumChildren(), 0);
  EXPECT_EQ(box.GetParent(), &two);
  Box other;
  two.InsertObject(&other, 0);
  EXPECT_EQ(two.GetChild(0), &other);
  EXPECT_EQ(two.GetChild(1), &box);
}

TEST_F(ObjectTest, GroupsKeepTheirOwnChildrenAndCurrentChildren) {
  Panel panel(0, 0, 100, 100);
  panel.SetNumGroups(2);
  Box a, b, c;
  panel.AddObject(&a);
  panel.group = 1;
  panel.AddObject(&b);
  panel.AddObject(&c);
  // Sets the current child of group 1 only; group 0 keeps its own, which is none. Child calls
  // without a group argument work on the group named by panel.group.
  panel.SetCurrentChild(1);
  EXPECT_EQ(panel.GetNumChildren(), 2);
  EXPECT_EQ(panel.GetCurrentChild(), &c);
  panel.group = 0;
  EXPECT_EQ(panel.GetNumChildren(), 1);
  EXPECT_EQ(panel.GetCurrentChild(), nullptr);
  EXPECT_EQ(panel.GetGroupChild(1, 0), &b);
  // The removal looks through the other groups as well, for the current group is 0 here and c is
  // in 1. Only b remains there.
  panel.DelObject(&c);  // found in group 1
  EXPECT_EQ(panel.GetGroupSize(1), 1);
}

TEST_F(ObjectTest, CalcAllChildZonesReachesContainersInEveryGroup) {
  Panel window(0, 0, 100, 80, 2);
  Panel shown(0, 0, 50, 50, 1), hidden(0, 0, 60, 60, 5);
  window.SetNumGroups(2);
  window.AddObject(&shown);
  window.group = 1;
  window.AddObject(&hidden);
  // Back to group 0, so that hidden lies in a group that is not current when the zones are
  // calculated.
  window.group = 0;
  background->AddObject(&window);
  // Adding the panels may already have calculated zones, so the count is compared with this start
  // value.
  int before = hidden.zoneCalculations;
  Quor::ClearDirtyList();
  Quor::CalcAllChildZones();
  EXPECT_EQ(hidden.zoneCalculations, before + 1);
  // The panel is 60 wide with an inset of 5 on each side, which leaves 60 - 2 * 5 = 50.
  EXPECT_EQ(hidden.GetChildZone().GetZoneW(), 50);
  // and the root window is dirtied, whole
  EXPECT_EQ(DirtyList(), (std::vector<Edges>{{0, 0, 200, 100}}));
}

TEST_F(ObjectTest, UpdateCallbacksRunInOrderAndMayRemoveThemselves) {
  struct Counter {
    std::vector<int> *calls;
    int id;
  };
  std::vector<int> calls;
  static Counter counters[3];
  for (int i = 0; i < 3; i++) counters[i] = {&calls, i};
  auto record = [](void *object) {
    Counter *counter = static_cast<Counter *>(object);
    counter->calls->push_back(counter->id);
  };
  // Static, so that the lambda can name itself without a capture and still be passed as a plain
  // function.
  static QuorUpdateFunction leave = [](void *object) {
    Counter *counter = static_cast<Counter *>(object);
    counter->calls->push_back(counter->id);
    Quor::DelUpdateCallback(object, leave);
  };
  Quor::AddUpdateCallback(&counters[0], record);
  Quor::AddUpdateCallback(&counters[1], leave);
  Quor::AddUpdateCallback(&counters[2], record);
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), 3);
  host.Tick();
  host.Tick();
  // The middle callback removes itself during the first tick, and the one after it must still run
  // in that same tick. The second tick then gives only 0 and 2.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 0, 2}));
  EXPECT_EQ(Quor::GetNumUpdateCallbacks(), 2);
  EXPECT_FATAL(Quor::DelUpdateCallback(&counters[1], leave), "event not in list error!");
}

// IsShown: a box in the first group of a panel (inset by 5) in a framed
// window is shown; each way of hiding it, undone, shows it again.
TEST_F(ObjectTest, IsShownOnlyWhereEveryHolderShowsTheObject) {
  QuorWindowObj window;
  window.SetZone(20, 5, 160, 90);
  Panel panel(0, 0, 100, 40, 5);
  // Comes before the box is added, since setting the groups empties the child lists.
  panel.SetNumGroups(2);
  window.AddObject(&panel);
  Box box(10, 10, 20, 10);
  panel.AddObject(&box);
  Quor::AddWindow(&window);
  // Asks for the button positions anew on each call, because the window's corners may differ once
  // it is minimised. A second click undoes the first, so it serves as change and undo.
  const auto clickMinimise = [&] {
    QuorRect r, close, full, minimize;
    window.GetCorners(r);
    Quor::GetSkin()->GetWindowButtonPositions(window.GetButtons(), r, close, full, minimize);
    host.Click(minimize.lx + 2, minimize.ty + 2);
  };
  // Each case changes one thing and takes it back. The panel's child zone is 40 - 2 * 5 = 30 high,
  // so a box at y 32 lies in the margin below it. With the window at x 181 part of its frame is
  // still on the 200 wide screen, but the box, at least 15 further right, is not.
  struct Case {
    const char *what;
    std::function<void()> change, undo;
    bool shown;
  } cases[] = {
      {"as it is", [] {}, [] {}, true},
      {"detached", [&] { panel.DelObject(&box); }, [&] { panel.AddObject(&box); }, false},
      {"its window closed", [&] { Quor::CloseWindow(&window); }, [&] { Quor::AddWindow(&window); }, false},
      {"its window minimised", clickMinimise, clickMinimise, false},
      {"its group not current", [&] { panel.group = 1; }, [&] { panel.group = 0; }, false},
      {"in the panel's margin", [&] { box.SetPos(10, 32); }, [&] { box.SetPos(10, 10); }, false},
      {"in the margin of a panel that does not clip",
       [&] {
         box.SetPos(10, 32);
         // Without clipping, the margin still belongs to the panel and may show children, so the
         // same position now counts as shown.
         panel.SetClipChildren(false);
       },
       [&] {
         box.SetPos(10, 10);
         panel.SetClipChildren(true);
       },
       true},
      {"partly off the root window", [&] { window.SetPos(170, 5); }, [&] { window.SetPos(20, 5); }, true},
      {"wholly off the root window", [&] { window.SetPos(181, 5); }, [&] { window.SetPos(20, 5); }, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Checks that the undo of the case before has worked; otherwise a case expecting false could
    // pass for the wrong reason.
    ASSERT_TRUE(box.IsShown());
    c.change();
    EXPECT_EQ(box.IsShown(), c.shown);
    c.undo();
  }
  EXPECT_TRUE(box.IsShown());
  // The window is a local object, so it is closed before it goes out of scope.
  Quor::CloseWindow(&window);
}
