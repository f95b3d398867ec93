// QuorBackgroundObj: the root of the object tree, holding the windows back to
// front.
#include <memory>
#include <vector>

#include "quorobj_window.h"

QuorBackgroundObj::QuorBackgroundObj() { SetNumGroups(1); }

void QuorBackgroundObj::Draw() { DrawChildren(0); }

bool QuorBackgroundObj::UpdateInput() { return UpdateChildren(0); }

bool QuorBackgroundObj::CloseAll() {
  // A window whose handler refuses goes back in front and would come round
  // again for ever; each window is offered once. Watching the windows offered
  // tells a window deleted by a handler from a new one made at its address.
  std::vector<std::unique_ptr<QuorObjWatch>> offered;
  for (;;) {
    QuorObj *next = nullptr;
    for (int i = 0; i < GetNumChildren() && !next; i++) {
      QuorObj *child = GetChild(i);
      bool seen = false;
      for (const auto &watch : offered) seen = seen || watch->Get() == child;
      if (!seen) next = child;
    }
    if (!next) return true;
    offered.push_back(std::make_unique<QuorObjWatch>(next));
    if (next->Answers(OBJCONTROL_ISCONTAINER))
      static_cast<QuorContainerObj *>(next)->CloseAll();
    else
      Quor::CloseWindow(next);
  }
}

int QuorBackgroundObj::GetCurrentChildIndex() { return GetNumChildren() - 1; }

void QuorBackgroundObj::SetCurrentChild(int) { QuorContainerObj::SetCurrentChild(GetNumChildren() - 1); }

void QuorBackgroundObj::SetCurrentChild(QuorObj *) { QuorContainerObj::SetCurrentChild(GetNumChildren() - 1); }

void QuorBackgroundObj::CalcChildZone() { childZone.SetZone(x, y, w, h); }
