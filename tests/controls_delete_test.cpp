// Every event of the tick box, radio group, drop-down list, tab set, table and
// list may be answered by deleting the control that sent it: nothing of it is
// touched afterwards (the sanitizer build shows any use after the delete).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "control_host.h"
#include "quordropdown.h"
#include "quorlist.h"
#include "quorradio.h"
#include "quortable.h"
#include "quortabset.h"
#include "quortickbox.h"

namespace {

// Gives the table cases 4 rows whose text follows from the row number alone. The count of 4 is
// built into the new row's click position below, so the two must change together.
class Rows : public QuorTableSource {
 public:
  int GetRowCount() override { return 4; }
  void GetCellText(int row, int, QuorString &text) override { text.SetString(("Row " + std::to_string(row)).c_str()); }
};

// Deletes the control when it sends the code (the window's EVENT_AFTERUPDATE
// from NotifyParents is another object's event).
struct Deleter {
  // Owns the control, so resetting it in the handler destroys the sender while the sender's own
  // code is still on the call stack. If the event never comes, the control is freed with the
  // Deleter at the end of the loop pass.
  std::unique_ptr<QuorObj> control;
  int code;
  bool deleted = false;
  static void OnEvent(void *self, QuorEvent &event) {
    Deleter *d = static_cast<Deleter *>(self);
    // Events with other codes pass through without effect, which matters where the steps raise
    // several. The null test covers an event sent from the control's destructor: reset() empties
    // the pointer before it deletes, so a nested call returns here instead of deleting twice.
    if (event.GetEvent() != d->code || !d->control) return;
    d->control.reset();
    // Written after the delete, which is fine because the flag lives in the Deleter and not in the
    // control.
    d->deleted = true;
  }
};

class ControlsDeleteTest : public ControlTest {};

}  // namespace

// Each case builds a fresh control in the fixture's window, performs the input that should raise
// its event, and then checks that the handler ran and that later ticks and draws still work.
TEST_F(ControlsDeleteTest, AHandlerDeletesTheControlOnItsEvent) {
  Rows rows;
  auto table = [&rows](unsigned options) {
    auto t = std::make_unique<QuorTableObj>();
    t->AddColumn("Name", 80);
    // Adds to the options the table starts with instead of replacing them, so passing 0 leaves the
    // defaults.
    t->SetOptions(t->GetOptions() | options);
    t->SetSource(&rows);
    return t;
  };
  // In a table at (10, 10): the titles' middle, row 1's middle, and the new
  // row's middle after the 4 rows.
  const int rh = QuorTableObj().GetRowHeight();
  // Counted from the zone's top at 10 plus 2, then in bands of one row height, the titles being
  // the first band. With a height of 20, titles is 22, row1 is 62 (past the titles and row 0) and
  // newRow is 122 (past the titles and 4 rows).
  const int titles = 10 + 2 + rh / 2, row1 = 10 + 2 + 2 * rh + rh / 2, newRow = 10 + 2 + 5 * rh + rh / 2;
  // The lambdas that capture by reference use the table maker and the positions above, so the
  // cases have to run within this function.
  struct Case {
    const char *what;
    std::function<std::unique_ptr<QuorObj>()> make;
    int code;
    std::function<void(TestHost &)> act;
  } cases[] = {
      {"tick box, click",
       [] {
         auto t = std::make_unique<QuorTickBoxObj>();
         t->SetCaption("Tick");
         return std::unique_ptr<QuorObj>(std::move(t));
       },
       EVENT_AFTERUPDATE, [](TestHost &h) { h.Click(15, 20); }},
      {"tick box, space",
       [] { return std::unique_ptr<QuorObj>(new QuorTickBoxObj); },
       EVENT_AFTERUPDATE,
       [](TestHost &h) {
         h.AddKey(' ');
         h.Tick();
       }},
      {"radio group, click",
       [] {
         auto r = std::make_unique<QuorRadioGroupObj>();
         r->AddChoice("A");
         r->AddChoice("B");
         return std::unique_ptr<QuorObj>(std::move(r));
       },
       EVENT_AFTERUPDATE, [](TestHost &h) { h.Click(15, 35); }},
      {"drop-down, chosen from the open list",
       [] {
         auto d = std::make_unique<QuorDropDownObj>();
         d->AddItem("One");
         d->AddItem("Two");
         return std::unique_ptr<QuorObj>(std::move(d));
       },
       EVENT_AFTERUPDATE,
       [](TestHost &h) {
         // One tick per key, so that each is handled before the next is queued. The control must
         // live until the event comes, as the remaining keys are meant for it.
         h.AddKey(' ');
         h.Tick();
         h.AddKey(QUORKEY_DOWN);
         h.Tick();
         h.AddKey(QUORKEY_RETURN);
         h.Tick();
       }},
      {"drop-down, closed box key",
       [] {
         auto d = std::make_unique<QuorDropDownObj>();
         d->AddItem("One");
         return std::unique_ptr<QuorObj>(std::move(d));
       },
       EVENT_AFTERUPDATE,
       [](TestHost &h) {
         // The same event by another path: Down arrives without the Space that begins the case
         // above.
         h.AddKey(QUORKEY_DOWN);
         h.Tick();
       }},
      {"tab set, page change",
       [] {
         auto t = std::make_unique<QuorTabSetObj>();
         t->AddPage("A");
         t->AddPage("B");
         return std::unique_ptr<QuorObj>(std::move(t));
       },
       EVENT_AFTERUPDATE,
       [](TestHost &h) {
         h.AddKey(QUORKEY_RIGHT);
         h.Tick();
       }},
      {"tab set, close",
       [] {
         auto t = std::make_unique<QuorTabSetObj>();
         t->AddPage("First", true);
         return std::unique_ptr<QuorObj>(std::move(t));
       },
       EVENT_CLOSE,
       [](TestHost &h) {
         // The cast holds because the loop makes this case's tab set the current object just
         // before the action runs.
         QuorTabSetObj *t = static_cast<QuorTabSetObj *>(Quor::GetCurrentObj());
         QuorRect mark;
         // A failed assertion leaves only this lambda, not the test; the loop then reports that
         // nothing was deleted.
         ASSERT_TRUE(t->GetCloseRect(0, mark));
         h.Click(mark.lx + 5, mark.ty + 5);
       }},
      {"table, selection", [&] { return std::unique_ptr<QuorObj>(table(0)); }, EVENT_AFTERUPDATE,
       [&](TestHost &h) { h.Click(60, row1); }},
      {"table, double click", [&] { return std::unique_ptr<QuorObj>(table(0)); }, EVENT_DOUBLECLICK,
       [&](TestHost &h) {
         // The first click raises EVENT_AFTERUPDATE, as the selection case shows. The Deleter
         // ignores it here because its code is EVENT_DOUBLECLICK, so the table survives to get the
         // second click.
         h.Click(60, row1);
         h.Click(60, row1);
       }},
      {"table, return", [&] { return std::unique_ptr<QuorObj>(table(0)); }, EVENT_ENTER,
       [](TestHost &h) {
         h.AddKey(QUORKEY_DOWN);
         h.Tick();
         h.AddKey(QUORKEY_RETURN);
         h.Tick();
       }},
      {"table, second button", [&] { return std::unique_ptr<QuorObj>(table(0)); }, EVENT_RIGHTCLICK,
       [&](TestHost &h) {
         // Press and release of the second button each get a tick of their own, since the
         // framework reads the mouse state when it ticks.
         h.SetMouse(60, row1, false, true);
         h.Tick();
         h.SetMouse(60, row1);
         h.Tick();
       }},
      {"table, title", [&] { return std::unique_ptr<QuorObj>(table(0)); }, EVENT_HEADERCLICK,
       [&](TestHost &h) { h.Click(60, titles); }},
      {"table, column sized", [&] { return std::unique_ptr<QuorObj>(table(0)); }, EVENT_COLUMNSIZED,
       [&](TestHost &h) { h.DragFirst(10 + 2 + 25 + 80, titles, 10 + 2 + 25 + 100, titles); }},
      {"table, new row", [&] { return std::unique_ptr<QuorObj>(table(QuorTableObj::TABLE_NEWROW)); }, EVENT_ADDROW,
       [&](TestHost &h) { h.Click(60, newRow); }},
      {"list, selection",
       [] {
         auto l = std::make_unique<QuorListObj>();
         l->AddItem("One");
         l->AddItem("Two");
         return std::unique_ptr<QuorObj>(std::move(l));
       },
       EVENT_AFTERUPDATE,
       [](TestHost &h) {
         h.AddKey(QUORKEY_DOWN);
         h.Tick();
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Deleter deleter;
    deleter.code = c.code;
    deleter.control = c.make();
    // A plain pointer for the set-up only. It dangles once the action has run, so nothing below
    // that may use it.
    QuorObj *control = deleter.control.get();
    // The click positions in the cases are root coordinates worked out for this corner at (10,
    // 10); moving the zone means changing them too.
    control->SetZone(10, 10, 200, 150);
    window.AddObject(control);
    control->SetEventHandler(&deleter, Deleter::OnEvent);
    // Cases driven by keys have no click to give the control the keyboard, so it is made current
    // here.
    control->SetCurrent();
    host.Tick(600);
    c.act(host);
    EXPECT_TRUE(deleter.deleted);
    // The window outlives each control, so the deleted one must have left its list of children;
    // one left behind would also spoil the count for the next case.
    EXPECT_EQ(window.GetNumChildren(), 0);
    // Whatever the control held is let go of, and the next ticks and draws
    // touch nothing of it.
    host.SetMouse(300, 230);
    host.Tick(600);
    host.RedrawAll();
    Quor::ClearActiveObjs();
  }
}
