// The object tree's framework-wide operations: the root objects, the window
// list on the background, the active-object stack, the focus path and the
// update callbacks.
#include "quorobj_framework.h"

#include "quorarray.h"
#include "quorobj.h"
#include "quorobj_window.h"

namespace {

QuorBackgroundObj *background = nullptr;
QuorWindowObj *rootWindow = nullptr;

constexpr int kActiveStackSize = 64;
QuorObj *activeObj = nullptr;
QuorObj *activeStack[kActiveStackSize];
int activeDepth = 0;

struct UpdateCallback {
  void *object;
  QuorUpdateFunction function;
};

Array<UpdateCallback> &Callbacks() {
  static Array<UpdateCallback> *list = [] {
    Array<UpdateCallback> *made = new Array<UpdateCallback>;  // lives to the end of the program
    made->Init(100, 1);
    made->SetGrowSize(25);
    return made;
  }();
  return *list;
}
int callbackCount = 0;
// While the callbacks run: the index of the one being called, so that removing
// a callback during the walk neither skips nor repeats one.
int callbackCursor = -1;

// CalcChildZone of the container and, depth first, of every container among
// its children in every group.
void CalcChildZones(QuorContainerObj *container) {
  container->CalcChildZone();
  for (int group = 0; group < container->GetNumGroups(); group++) {
    for (int i = 0; i < container->GetGroupSize(group); i++) {
      QuorObj *child = container->GetGroupChild(group, i);
      if (child->Answers(OBJCONTROL_ISCONTAINER)) CalcChildZones(static_cast<QuorContainerObj *>(child));
    }
  }
}

}  // namespace

void QuorSetRootObjects(QuorBackgroundObj *newBackground, QuorWindowObj *newRoot) {
  background = newBackground;
  rootWindow = newRoot;
}

QuorBackgroundObj *Quor::GetBackground() { return background; }

QuorWindowObj *Quor::GetRootWindow() { return rootWindow; }

// --- The window list ----------------------------------------------------------------

void Quor::AddWindow(QuorObj *window) {
  // The object with the focus in the window that was in front loses it.
  QuorObj *before = GetCurrentObj();
  background->AddObject(window);
  background->SetCurrentChild(window);
  if (window->Answers(OBJCONTROL_ISCONTAINER)) {
    QuorContainerObj *container = static_cast<QuorContainerObj *>(window);
    QuorObj *current = container->GetCurrentChild();
    if (current && current->Answers(OBJCONTROL_SKIP) && !container->MoveCurrent(1))
      container->SetCurrentChild(0);
  }
  ClearActiveObjs();
  window->Dirty();
  if (before && before != GetCurrentObj()) before->Dirty();
}

void Quor::CloseWindow(QuorObj *window) {
  QuorObj *before = GetCurrentObj();
  window->Dirty();
  if (QuorContainerObj *parent = window->GetParent()) parent->DelObject(window);
  ClearActiveObjs();
  QuorObj *after = GetCurrentObj();
  if (after && after != before) after->Dirty();
}

void Quor::BringToFront(QuorObj *window) {
  CloseWindow(window);
  AddWindow(window);
}

// --- The active-object stack ----------------------------------------------------------

void Quor::PushActiveObj(QuorObj *object) {
  Assert(activeDepth < kActiveStackSize, "ActiveObj stack overflow");
  if (activeDepth == 0 || object != activeStack[activeDepth - 1]) activeStack[activeDepth++] = activeObj;
  // Another object takes the input over a window being dragged (a dialog
  // opened meanwhile): the window may not see the button let go until that
  // object is done, so pictures are drawn averaged again now. A drag that goes
  // on afterwards point-samples again as it moves.
  if (object != activeObj) QuorWindowObj::EndPointSampling();
  activeObj = object;
}

void Quor::PopActiveObj() {
  Assert(activeDepth > 0, "ActiveObj stack underflow");
  activeObj = activeStack[--activeDepth];
}

QuorObj *Quor::GetActiveObj() { return activeObj; }

int Quor::GetActiveDepth() { return activeDepth; }

void Quor::ClearActiveObjs() {
  activeObj = nullptr;
  activeDepth = 0;
}

void QuorForgetActiveObj(const QuorObj *object) {
  if (activeObj == object) activeObj = nullptr;
  for (int i = 0; i < activeDepth; i++)
    if (activeStack[i] == object) activeStack[i] = nullptr;
}

// --- The focus path ---------------------------------------------------------------------

QuorObj *Quor::GetCurrentObj() {
  QuorObj *object = background;
  while (object && object->Answers(OBJCONTROL_ISCONTAINER))
    object = static_cast<QuorContainerObj *>(object)->GetCurrentChild();
  return object;
}

void Quor::CalcAllChildZones() {
  if (!background) return;
  for (int i = 0; i < background->GetNumChildren(); i++) {
    QuorObj *child = background->GetChild(i);
    if (child->Answers(OBJCONTROL_ISCONTAINER)) CalcChildZones(static_cast<QuorContainerObj *>(child));
  }
  if (rootWindow) rootWindow->Dirty();
}

// --- Update callbacks --------------------------------------------------------------------

void Quor::AddUpdateCallback(void *object, QuorUpdateFunction function) {
  Callbacks().SetEntry(uint32_t(callbackCount), {object, function});
  callbackCount++;
}

void Quor::DelUpdateCallback(void *object, QuorUpdateFunction function) {
  Array<UpdateCallback> &list = Callbacks();
  for (int i = 0; i < callbackCount; i++) {
    UpdateCallback entry = list.GetEntry(uint32_t(i));
    if (entry.object != object || entry.function != function) continue;
    list.DeleteEntry(uint32_t(i));
    callbackCount--;
    if (callbackCursor >= i) callbackCursor--;
    return;
  }
  FatalError("event not in list error!");
}

bool Quor::HasUpdateCallback(void *object, QuorUpdateFunction function) {
  Array<UpdateCallback> &list = Callbacks();
  for (int i = 0; i < callbackCount; i++) {
    UpdateCallback entry = list.GetEntry(uint32_t(i));
    if (entry.object == object && entry.function == function) return true;
  }
  return false;
}

int Quor::GetNumUpdateCallbacks() { return callbackCount; }

void Quor::ClearUpdateCallbacks() {
  Callbacks();
  callbackCount = 0;
}

// Called by the input tick once the objects had the input.
void QuorRunUpdateCallbacks() {
  Array<UpdateCallback> &list = Callbacks();
  for (callbackCursor = 0; callbackCursor < callbackCount; callbackCursor++) {
    UpdateCallback entry = list.GetEntry(uint32_t(callbackCursor));
    if (entry.function) entry.function(entry.object);
  }
  callbackCursor = -1;
}
