// QuorContainerObj: children in groups, the current child of each group, tab
// order, and offering input to and drawing the children.
#include "quorobj.h"

#include <algorithm>

namespace {
constexpr int kChildListStep = 32;
}  // namespace

QuorContainerObj::~QuorContainerObj() { DropChildren(); }

void QuorContainerObj::DetachChildren(int group) {
  int count = childCount.GetEntry(uint32_t(group));
  for (int i = 0; i < count; i++) {
    QuorObj *child = lists[group].GetEntry(uint32_t(i));
    // A child attached elsewhere since (AttachUnlisted) keeps its new parent.
    if (child->parent == this) child->parent = nullptr;
  }
  childCount.SetEntry(uint32_t(group), 0);
}

void QuorContainerObj::DropChildren() {
  for (int group = 0; group < numGroups; group++) DetachChildren(group);
  delete[] lists;
  lists = nullptr;
}

void QuorContainerObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_ISCONTAINER) {
    answer = true;
    return;
  }
  QuorObj::Control(code, answer);
}

Array<QuorObj *> &QuorContainerObj::List(int group) {
  Quor::AssertFormat(group >= 0 && group < numGroups, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!",
                     group, numGroups);
  return lists[group];
}

void QuorContainerObj::SetNumGroups(int n) {
  Quor::Assert(n >= 0, "Negative number of groups!");
  // The children held so far leave with their lists: none may keep pointing
  // at this container, whose destructor would no longer find them.
  DropChildren();
  numGroups = n;
  currentChild.Alloc(uint32_t(n), true);
  childCount.Init(uint32_t(n), 1);
  lists = n ? new Array<QuorObj *>[n] : nullptr;
  for (int group = 0; group < n; group++) {
    lists[group].Init(0, kChildListStep);
    childCount.SetEntry(group, 0);
    currentChild.SetEntry(group, -1);
  }
}

void QuorContainerObj::DeleteChildren(bool purge) {
  for (int group = 0; group < numGroups; group++) {
    if (!purge) {
      DetachChildren(group);
      continue;
    }
    // Each child leaves the list before it is deleted: its destructor detaches
    // it from its parent, which may be another container by now (after
    // AttachUnlisted), and would leave it listed here to be deleted again.
    while (childCount.GetEntry(uint32_t(group)) > 0) {
      QuorObj *child = lists[group].GetEntry(0);
      RemoveAt(group, 0);
      if (child->parent == this) child->parent = nullptr;
      delete child;
    }
  }
}

QuorObj *QuorContainerObj::GetCurrentChild() {
  int index = GetCurrentChildIndex();
  return index < 0 ? nullptr : lists[GetCurrentGroup()].GetEntry(uint32_t(index));
}

int QuorContainerObj::GetCurrentChildIndex() {
  if (numGroups == 0) return -1;
  int group = GetCurrentGroup();
  int index = currentChild.GetEntry(uint32_t(group));
  return index < childCount.GetEntry(uint32_t(group)) ? index : -1;
}

void QuorContainerObj::SetCurrentChild(int index) {
  int count = GetNumChildren();
  Quor::AssertFormat(index >= -1 && index < count, "Illegal Child index, must be between -1 and %d!", count);
  int current = GetCurrentChildIndex();
  if ((index == -1 && current == -1) || index == current) return;
  QuorObj *before = Quor::GetCurrentObj();
  currentChild.SetEntry(uint32_t(GetCurrentGroup()), index);
  QuorObj *after = Quor::GetCurrentObj();
  if (before != after) {
    if (before) before->Dirty();
    if (after) after->Dirty();
  }
}

void QuorContainerObj::SetCurrentChild(QuorObj *child) {
  if (child == GetCurrentChild()) return;
  if (!child) {
    SetCurrentChild(-1);
    return;
  }
  int count = GetNumChildren();
  const Array<QuorObj *> &list = lists[GetCurrentGroup()];
  for (int i = 0; i < count; i++) {
    if (list.GetEntry(uint32_t(i)) == child) {
      SetCurrentChild(i);
      return;
    }
  }
  Quor::FatalError("Can't set this as current as it isn't in the child list!");
}

void QuorContainerObj::DirtyAll() {
  Dirty();
  CalcChildZone();
}

void QuorContainerObj::AddObject(QuorObj *child) {
  int group = GetCurrentGroup();
  InsertObject(child, childCount.GetEntry(uint32_t(group)));
}

void QuorContainerObj::InsertObject(QuorObj *child, int index) {
  int group = GetCurrentGroup();
  // Read first: a container without groups fails here with the array's bounds message.
  int count = childCount.GetEntry(uint32_t(group));
  Quor::AssertFormat(index >= 0 && index <= count, "Illegal Child index, must be between 0 and %d!", count);
  // An object sits in one container at a time: moving it leaves no pointer behind.
  if (child->parent) {
    child->parent->DelObject(child);
    count = childCount.GetEntry(uint32_t(group));
    if (index > count) index = count;
  }
  child->parent = this;
  Array<QuorObj *> &list = List(group);
  list.InsertEntry(uint32_t(count), uint32_t(index), 1);
  list.SetEntry(uint32_t(index), child);
  childCount.SetEntry(uint32_t(group), count + 1);
  child->Dirty();
}

void QuorContainerObj::RemoveAt(int group, int index) {
  lists[group].DeleteEntry(uint32_t(index));
  childCount.SetEntry(uint32_t(group), childCount.GetEntry(uint32_t(group)) - 1);
  // The current index follows the child it pointed at; removing the current
  // child makes the one before it current (or, at 0, the next).
  int current = currentChild.GetEntry(uint32_t(group));
  if (current >= index && current > 0) currentChild.SetEntry(uint32_t(group), current - 1);
}

void QuorContainerObj::DelObject(QuorObj *child) {
  for (int group = 0; group < numGroups; group++) {
    int index = IndexInGroup(group, child);
    if (index < 0) continue;
    // What the child covered is repainted without it, and the object that
    // takes the focus from it shows that it has it. (A child being destroyed
    // comes here from its destructor: only its position and parent are read.)
    QuorObj *focusBefore = Quor::GetCurrentObj();
    child->Dirty();
    RemoveAt(group, index);
    child->parent = nullptr;
    QuorObj *focusAfter = Quor::GetCurrentObj();
    if (focusAfter && focusAfter != focusBefore) focusAfter->Dirty();
    return;
  }
}

int QuorContainerObj::GetNumChildren() {
  if (numGroups == 0) return 0;
  return childCount.GetEntry(uint32_t(GetCurrentGroup()));
}

QuorObj *QuorContainerObj::GetChild(int index) {
  int group = GetCurrentGroup();
  int count = numGroups ? childCount.GetEntry(uint32_t(group)) : 0;
  Quor::AssertFormat(index >= 0 && index < count, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!",
                     index, count);
  return lists[group].GetEntry(uint32_t(index));
}

int QuorContainerObj::GetGroupSize(int group) const {
  Quor::AssertFormat(group >= 0 && group < numGroups, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!",
                     group, numGroups);
  return childCount.GetEntry(uint32_t(group));
}

QuorObj *QuorContainerObj::GetGroupChild(int group, int index) const {
  int count = GetGroupSize(group);
  Quor::AssertFormat(index >= 0 && index < count, "Array::GetEntry(%d) (numentries=%d) Out of bounds on array!",
                     index, count);
  return lists[group].GetEntry(uint32_t(index));
}

bool QuorContainerObj::MoveCurrent(int direction) {
  Quor::Assert(direction == 1 || direction == -1, "Invalid direction specified!");
  int count = GetNumChildren();
  if (count == 0) return false;
  int current = currentChild.GetEntry(uint32_t(GetCurrentGroup()));
  int start = current < 0 ? 0 : current;
  Quor::Assert(start < count, "Current object index is invalid!");

  int next = start;
  for (;;) {
    next += direction;
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    if (next == start) return false;
    QuorObj *candidate = GetChild(next);
    if (candidate->Answers(OBJCONTROL_CANCURRENT) && !candidate->Answers(OBJCONTROL_SKIP)) break;
  }
  if (QuorObj *previous = GetCurrentChild()) previous->Dirty();
  GetChild(next)->Dirty();
  currentChild.SetEntry(uint32_t(GetCurrentGroup()), next);
  return true;
}

bool QuorContainerObj::UpdateChildren(int group) {
  for (int i = 0; i < GetGroupSize(group);) {
    QuorObj *child = GetGroupChild(group, i);
    QuorRect corners;
    child->GetCorners(corners);
    if (!Quor::MouseOver(corners)) {
      i++;
      continue;
    }
    // The child may delete itself, or this container, while it takes the input.
    QuorObjWatch self(this);
    QuorObjWatch childWatch(child);
    bool used = child->UpdateInput();
    if (childWatch.Alive() && child == Quor::GetActiveObj() && !child->IsCurrent()) child->SetCurrent();
    if (used) return true;
    if (!self.Alive() || !(flags & CONTAINER_INPUTTOALL)) return false;
    // Go on after the child wherever it stands now: a child that removed itself
    // (or one before it) moved the next one down to its place.
    const int at = childWatch.Alive() ? IndexInGroup(group, child) : -1;
    if (at >= 0) i = at + 1;
  }
  return false;
}

int QuorContainerObj::IndexInGroup(int group, const QuorObj *child) const {
  int count = GetGroupSize(group);
  for (int i = 0; i < count; i++)
    if (lists[group].GetEntry(uint32_t(i)) == child) return i;
  return -1;
}

bool QuorContainerObj::ShowsChild(const QuorObj &child) {
  if (numGroups < 2) return true;
  const int current = GetCurrentGroup();
  for (int group = 0; group < numGroups; group++)
    if (group != current && IndexInGroup(group, &child) >= 0) return false;
  return true;
}

void QuorContainerObj::GetChildCorners(QuorRect &r) const {
  GetCorners(r);
  r.lx += childZone.GetZoneX();
  r.ty += childZone.GetZoneY();
  r.rx = r.lx + childZone.GetZoneW();
  r.by = r.ty + childZone.GetZoneH();
}

void QuorContainerObj::DrawChildren(int group) {
  bool clipped = (flags & CONTAINER_CLIPCHILDREN) != 0;
  if (clipped) {
    QuorRect zone;
    GetChildCorners(zone);
    Quor::PushClip();
    Quor::ShrinkClip(zone.lx, zone.ty, zone.rx, zone.by);
  }
  const QuorRect &clip = Quor::GetClip();
  if (clip.lx < clip.rx && clip.ty < clip.by)
    for (int i = std::max(0, FrontHider(group, clip)); i < GetGroupSize(group); i++) GetGroupChild(group, i)->Draw();
  if (clipped) Quor::PopClip();
}

int QuorContainerObj::FrontHider(int group, const QuorRect &area) const {
  // Children wholly under one that paints all of the area would be painted
  // over: a table filling a window repaints alone, not the window under it.
  for (int i = GetGroupSize(group) - 1; i >= 0; i--)
    if (GetGroupChild(group, i)->Hides(area)) return i;
  return -1;
}

void QuorContainerObj::SetModal(bool on) {
  SetFlag(CONTAINER_MODAL, on);
  if (on) Quor::PushActiveObj(this);
}
