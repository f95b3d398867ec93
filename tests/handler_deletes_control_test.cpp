// Every event a control sends may be answered by deleting the control: one
// table over the controls and their events. Each row makes the control, sets
// a handler that deletes it on that event, and drives the input that sends
// it. In the sanitizer build any touch of the deleted control after its event
// is a heap-use-after-free; in every build the control must be gone from its
// window and from the active-object stack, and the next ticks and a full
// redraw must run. (The buttons and the scroll bar have tables of their own.)
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "control_host.h"
#include "quorimage_obj.h"
#include "quorinput.h"
#include "quorspin.h"
#include "quorspininput.h"
#include "quortextobj.h"

namespace {

// Every control of a row sits at (20, 40) of the window, which has the same
// coordinates on the root surface.
constexpr int kLeft = 20;
constexpr int kTop = 40;

using Make = std::function<QuorObj *()>;
using Drive = std::function<void(TestHost &host, QuorObj *control)>;

struct Row {
  std::string control;
  int event;
  const char *input;
  Make make;
  Drive drive;
};

int deleteOn = -1;
bool deleted = false;

void DeleteOnEvent(void *object, QuorEvent &event) {
  if (event.GetEvent() != deleteOn || deleted) return;
  deleted = true;
  delete static_cast<QuorObj *>(object);
}

// --- Inputs ---------------------------------------------------------------------

Drive ClickAt(int dx, int dy) {
  return [dx, dy](TestHost &host, QuorObj *) { host.Click(kLeft + dx, kTop + dy); };
}

Drive DoubleClickAt(int dx, int dy) {
  return [dx, dy](TestHost &host, QuorObj *) {
    host.Click(kLeft + dx, kTop + dy);
    host.Click(kLeft + dx, kTop + dy);
  };
}

Drive RightClickAt(int dx, int dy) {
  return [dx, dy](TestHost &host, QuorObj *) {
    host.SetMouse(kLeft + dx, kTop + dy, false, true);
    host.Tick();
    host.SetMouse(kLeft + dx, kTop + dy);
    host.Tick();
  };
}

Drive RightDoubleClickAt(int dx, int dy) {
  return [dx, dy](TestHost &host, QuorObj *control) {
    RightClickAt(dx, dy)(host, control);
    RightClickAt(dx, dy)(host, control);
  };
}

// Editing begun in the program, then these keys, one per tick.
Drive EditThenKeys(std::initializer_list<int> keys) {
  std::vector<int> list(keys);
  return [list](TestHost &host, QuorObj *control) {
    static_cast<QuorInputBoxObj *>(control)->BeginEdit();
    for (int key : list) {
      host.AddKey(key);
      host.Tick();
    }
  };
}

// --- Controls ---------------------------------------------------------------------

QuorObj *MakeInputBox() {
  auto *box = new QuorInputBoxObj;
  box->SetZone(kLeft, kTop, 200, 24);
  box->SetString("text");
  return box;
}

QuorObj *MakeSpinInput() {
  auto *spin = new QuorSpinInputObj;
  spin->SetZone(kLeft, kTop, 100, 20);
  spin->SetString("12");
  return spin;
}

QuorObj *MakeLabel() {
  auto *label = new QuorTextObj;
  label->SetZone(kLeft, kTop, 100, 20);
  label->GetText().SetString("label");
  return label;
}

QuorObj *MakeSpinLabel() {
  auto *spin = new QuorSpinTextObj;
  spin->SetZone(kLeft, kTop, 100, 17);
  spin->GetText().SetString("12");
  return spin;
}

QuorObj *MakeViewer() {
  auto *viewer = new QuorImageObj;
  viewer->SetZone(kLeft, kTop, 50, 50);
  viewer->SetFilename("_busy.gif");
  viewer->SetAnimate(true);
  return viewer;
}

// The picture the reference rows show; the test owns it.
QuorImage *sharedPicture = nullptr;

QuorObj *MakeReference() {
  auto *reference = new QuorImageRefObj;
  reference->SetImage(sharedPicture);
  reference->SetAnimate(true);
  reference->SetZone(kLeft, kTop, 50, 50);
  return reference;
}

std::vector<Row> Rows() {
  return {
      {"input box", EVENT_CURSORMOVED, "a typed key", MakeInputBox, EditThenKeys({'a'})},
      {"input box", EVENT_EDITSTART, "a press", MakeInputBox, ClickAt(50, 10)},
      {"input box", EVENT_AFTERUPDATE, "a typed key and return", MakeInputBox, EditThenKeys({'a', QUORKEY_RETURN})},
      {"input box", EVENT_NOCHANGE, "escape", MakeInputBox, EditThenKeys({QUORKEY_ESCAPE})},
      {"input box", EVENT_ENTER, "return", MakeInputBox, EditThenKeys({QUORKEY_RETURN})},
      {"input box", EVENT_DOUBLECLICK, "a double click", MakeInputBox, DoubleClickAt(50, 10)},
      {"input box", EVENT_RIGHTCLICK, "a right click", MakeInputBox, RightClickAt(50, 10)},
      {"spin input", EVENT_PRESSED, "a press on an arrow", MakeSpinInput, ClickAt(95, 10)},
      {"spin input", EVENT_EDITSTART, "a press in the middle", MakeSpinInput, ClickAt(50, 10)},
      {"spin input", EVENT_CURSORMOVED, "a typed key", MakeSpinInput, EditThenKeys({'3'})},
      {"label", EVENT_BUTTONDOWN, "a click", MakeLabel, ClickAt(10, 10)},
      {"label", EVENT_DOUBLECLICK, "a double click", MakeLabel, DoubleClickAt(10, 10)},
      {"spin label", EVENT_PRESSED, "a press on an arrow", MakeSpinLabel, ClickAt(5, 8)},
      {"spin label", EVENT_BUTTONDOWN, "a press in the middle", MakeSpinLabel, ClickAt(50, 8)},
      {"spin label", EVENT_DOUBLECLICK, "a double click in the middle", MakeSpinLabel, DoubleClickAt(50, 8)},
      {"picture viewer", EVENT_INPUTTICK, "a press", MakeViewer, ClickAt(10, 10)},
      {"picture viewer", EVENT_BUTTONDOWN, "a press", MakeViewer, ClickAt(10, 10)},
      {"picture viewer", EVENT_DOUBLECLICK, "a double click", MakeViewer, DoubleClickAt(10, 10)},
      {"picture viewer", EVENT_RIGHTCLICK, "a right click", MakeViewer, RightClickAt(10, 10)},
      {"picture reference", EVENT_BUTTONDOWN, "a press", MakeReference, ClickAt(10, 10)},
      {"picture reference", EVENT_DOUBLECLICK, "a double click", MakeReference, DoubleClickAt(10, 10)},
      {"picture reference", EVENT_RIGHTCLICK, "a right click", MakeReference, RightClickAt(10, 10)},
      {"picture reference", EVENT_RIGHTDOUBLECLICK, "a right double click", MakeReference,
       RightDoubleClickAt(10, 10)},
  };
}

using HandlerDeletesTheControl = ControlTest;

}  // namespace

TEST_F(HandlerDeletesTheControl, OnEveryEventItSends) {
  QuorImage shared;
  shared.SetFilename("_busy.gif");
  sharedPicture = &shared;
  for (const Row &row : Rows()) {
    SCOPED_TRACE(row.control + ", event " + std::to_string(row.event) + " after " + row.input);
    host.Tick(1000);  // no double click with the row before
    QuorObj *control = row.make();
    window.AddObject(control);
    host.RedrawAll();  // pictures are decoded (and start animating) on their first draw
    deleteOn = row.event;
    deleted = false;
    control->SetEventHandler(control, DeleteOnEvent);
    row.drive(host, control);
    EXPECT_TRUE(deleted);
    if (!deleted) {
      delete control;
      continue;
    }
    EXPECT_EQ(window.GetNumChildren(), 0);
    EXPECT_EQ(Quor::GetActiveObj(), nullptr);
    host.Tick(100);
    host.RedrawAll();
  }
  sharedPicture = nullptr;
}
