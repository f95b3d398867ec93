// test_objects.h: small objects for tests of the object tree. A Box fills its
// rectangle with one colour and counts what it is asked; a Panel is a
// container that fills its rectangle and draws its children inside a child
// zone inset by a chosen margin.
#pragma once

#include <string>
#include <vector>

#include "quorobj.h"

class Box : public QuorObj {
 public:
  explicit Box(QuorColor colour = 0xFF336699) : colour(colour) {}
  Box(int x, int y, int w, int h, QuorColor colour = 0xFF336699) : colour(colour) { SetZone(x, y, w, h); }

  void Draw() override {
    QuorRect r;
    GetCorners(r);
    Quor::DrawRect(r.lx, r.ty, r.rx, r.by, colour);
  }
  bool UpdateInput() override {
    inputs++;
    sawKey = Quor::GetKey();
    sawClick = Quor::GetMouseClickFirst();
    sawTickTime = Quor::GetTickTime();
    sawShowHint = Quor::GetShowHint();
    sawWheel = Quor::GetMouseWheel();
    bool used = usesInput;
    if (onInput) onInput(this);  // may delete the box: nothing of it is read afterwards
    return used;
  }
  void Control(int code, bool &answer) override {
    if (code == OBJCONTROL_SKIP) {
      answer = skip;
      return;
    }
    if (code == OBJCONTROL_CANCURRENT) {
      answer = canCurrent;
      return;
    }
    QuorObj::Control(code, answer);
  }
  void ZoneChanging() override {
    changing++;
    QuorObj::ZoneChanging();
  }

  QuorColor colour;
  bool usesInput = false;
  bool skip = false;
  bool canCurrent = true;
  int inputs = 0;
  int changing = 0;
  int sawKey = -1;
  bool sawClick = false;
  int sawTickTime = -1;
  bool sawShowHint = false;
  int sawWheel = 0;
  void (*onInput)(Box *box) = nullptr;
};

class Panel : public QuorContainerObj {
 public:
  explicit Panel(int margin = 0, QuorColor colour = 0xFFCCCCCC) : margin(margin), colour(colour) {
    SetNumGroups(1);
  }
  Panel(int x, int y, int w, int h, int margin = 0, QuorColor colour = 0xFFCCCCCC) : Panel(margin, colour) {
    SetZone(x, y, w, h);
  }

  void Draw() override {
    QuorRect r;
    GetCorners(r);
    Quor::DrawRect(r.lx, r.ty, r.rx, r.by, colour);
    DrawChildren(GetCurrentGroup());
  }
  bool UpdateInput() override {
    inputs++;
    return UpdateChildren(GetCurrentGroup());
  }
  void CalcChildZone() override {
    zoneCalculations++;
    childZone.SetZone(margin, margin, w - 2 * margin, h - 2 * margin);
  }
  int GetCurrentGroup() override { return group; }

  int margin;
  QuorColor colour;
  int group = 0;
  int inputs = 0;
  int zoneCalculations = 0;
};

// Records the events sent to it: their codes and sources, in order.
struct EventLog {
  std::vector<int> codes;
  std::vector<QuorObj *> sources;

  static void Record(void *log, QuorEvent &event) {
    EventLog *self = static_cast<EventLog *>(log);
    self->codes.push_back(event.GetEvent());
    self->sources.push_back(event.GetObj());
  }
};
