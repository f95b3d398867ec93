// The gui fuzz target's scene: every control, the handlers an application
// gives them, and handlers armed to delete their object or its window.
#include "gui_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quor_fuzz {
namespace {

// Past these the handlers stop adding: a long input must not grow without end.
constexpr int kMostRows = 64;
// Both kinds of dialog share this limit, through the one counter openDialogs. kMostRows likewise
// serves both the table's names and the list's items.
constexpr int kMostDialogs = 8;

// Indexed by month, which Behave wraps with a modulo of 12, so the number of entries and that 12
// must change together.
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

}  // namespace

// The number column is the name's length times the row counted from 1: "Mercury" in row 0 gives 7,
// "Venus" in row 1 gives 10. Reordering the names therefore changes both columns. The row is not
// checked here, so it must be an index into names.
void GuiScene::Rows::GetCellText(int row, int column, QuorString &text) {
  if (column == 0) {
    text.SetString(names[size_t(row)].c_str());
  } else {
    text.Format("%d", int(names[size_t(row)].size()) * (row + 1));
  }
}

// The scene keeps the pointer in a slot and deletes the object itself, in Delete or TearDown.
// Slots are numbered in the order of these calls, so a control added in the middle shifts the
// indices that ArmDelete and SetRefuseClose take, and with them what a stored input does.
template <class T>
T *GuiScene::Add(QuorContainerObj &parent, int x, int y, int w, int h) {
  T *object = new T;
  object->SetZone(x, y, w, h);
  parent.AddObject(object);
  Adopt(object);
  return object;
}

void GuiScene::Adopt(QuorObj *object) {
  // The handler is given the slot's bare address, so each slot is a separate allocation: the
  // vector may move its pointers as it grows, but the slots stay where they are.
  slots.push_back(std::make_unique<Slot>(Slot{this, int(slots.size()), object}));
  object->SetEventHandler(slots.back().get(), OnEvent);
}

// Does not adopt the window. The constructor does that once the contents are built, and until then
// the window has no slot and no event handler of the scene's.
QuorWindowObj *GuiScene::AddWindow(const char *title, int x, int y, int w, int h) {
  auto *window = new QuorWindowObj;
  window->GetTitle().SetString(title);
  window->SetPos(x, y);
  window->SetInsideSize(w, h);
  window->SetMinSize(120, 60);
  Quor::AddWindow(window);
  return window;
}

GuiScene::GuiScene() {
  // The pictures and the rows are filled in before any builder runs, since the builders hand their
  // addresses to buttons, list items, picture objects and the table.
  folder.SetFilename("_folder.gif");
  file.SetFilename("_file.gif");
  busy.SetFilename("_busy.gif");  // an animation of several frames
  rows.names = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Ceres"};

  // The root window itself is never adopted and is not in windows, so no armed handler can delete
  // it and TearDown leaves it alone. Its controls take the lowest slot numbers.
  BuildRootWindow();
  windows[0] = AddWindow("Buttons", 8, 36, 250, 172);
  windows[1] = AddWindow("Input", 16, 200, 262, 190);
  windows[2] = AddWindow("Pictures", 286, 24, 254, 190);
  BuildButtonWindow(*windows[0]);
  BuildInputWindow(*windows[1]);
  BuildPictureWindow(*windows[2]);
  // The windows come last among the objects an action may point at.
  for (QuorWindowObj *window : windows) Adopt(window);
}

// A second run after an explicit TearDown finds nothing to do, because every deleted object was
// forgotten first. When the framework is closed first, this is the call that deletes the objects.
GuiScene::~GuiScene() { TearDown(); }

void GuiScene::BuildRootWindow() {
  QuorWindowObj &root = *Quor::GetRootWindow();
  root.GetTitle().SetString("gui");
  status = Add<QuorTextObj>(root, 8, 4, 300, 20);
  status->GetText().GetString().SetEncoding(ENCODING_UTF8);
  status->GetText().SetString("Ready");

  messageButton = Add<QuorButtonObj>(root, 320, 4, 100, 24);
  messageButton->SetCaption("Message...");
  dialogButton = Add<QuorButtonObj>(root, 424, 4, 100, 24);
  dialogButton->SetCaption("Name...");
  dialogButton->SetHint("Asks for a name");

  auto *tabs = Add<QuorTabSetObj>(root, 286, 220, 262, 170);
  // The pages are made by the tab set and never adopted: they have no slot, so an action cannot
  // arm them and TearDown does not delete them. Only the controls placed on them belong to the
  // scene.
  QuorTabPageObj *tablePage = tabs->AddPage("Table");
  QuorTabPageObj *listPage = tabs->AddPage("List", true);
  QuorTabPageObj *formPage = tabs->AddPage("Form", true);
  tabs->AddPage("A page with a long title", true);
  table = Add<QuorTableObj>(*tablePage, 2, 2, 252, 130);
  table->AddColumn("Name", 90);
  table->AddColumn("Number", 70);
  table->SetOption(QuorTableObj::TABLE_NEWROW, true);
  table->SetOption(QuorTableObj::TABLE_MULTIPLE, true);
  table->SetSource(&rows);
  list = Add<QuorListObj>(*listPage, 2, 2, 252, 130);
  list->AddItem("Documents", &folder);
  list->AddItem("Pictures", &folder);
  for (const char *name : {"notes.txt", "report.pdf", "song.ogg", "todo.md", "zebra.png", "\xC3\xA9t\xC3\xA9.txt"})
    list->AddItem(name, &file);
  list->AddItem("no picture");
  list->SetMultiple(true);
  auto *formName = Add<QuorInputBoxObj>(*formPage, 4, 4, 160, 22);
  formName->SetString("Form");
  auto *formOk = Add<QuorButtonObj>(*formPage, 170, 4, 70, 24);
  formOk->SetCaption("OK");
  auto *formTick = Add<QuorTickBoxObj>(*formPage, 4, 34, 160, 20);
  formTick->SetCaption("On the form");
}

void GuiScene::BuildButtonWindow(QuorWindowObj &window) {
  auto *press = Add<QuorButtonObj>(window, 4, 4, 80, 26);
  press->SetCaption("Press");
  press->SetHint("A push button");
  auto *disabled = Add<QuorButtonObj>(window, 88, 4, 80, 26);
  disabled->SetCaption("Disabled");
  disabled->SetEnabled(false);
  auto *flat = Add<QuorButtonObj>(window, 172, 4, 70, 26);
  flat->SetCaption("Flat");
  flat->SetFramed(false);
  auto *picture = Add<QuorButtonObj>(window, 4, 34, 30, 28);
  picture->SetImage(&folder);
  picture->SetHint("A picture button");
  auto *label = Add<QuorTextObj>(window, 40, 38, 100, 20);
  label->GetText().SetString("A label");
  label->SizeToText();

  busyBox = Add<QuorTickBoxObj>(window, 4, 66, 120, 20);
  busyBox->SetCaption("Busy");
  auto *mixed = Add<QuorTickBoxObj>(window, 128, 66, 118, 20);
  mixed->SetCaption("Three states");
  mixed->SetThreeState(true);
  auto *off = Add<QuorTickBoxObj>(window, 128, 40, 118, 20);
  off->SetCaption("Disabled");
  off->SetEnabled(false);
  auto *radio = Add<QuorRadioGroupObj>(window, 4, 88, 0, 0);
  for (const char *choice : {"Little", "Some", "Much"}) radio->AddChoice(choice);
  radio->SizeToContents();
  radio->SetSelected(1);
  auto *fruit = Add<QuorDropDownObj>(window, 128, 90, 118, 20);
  for (const char *item : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape", "Kiwi", "Lemon",
                           "Mango", "Nectarine", "Orange", "Pear", "Quince", "Raspberry"})
    fruit->AddItem(item);
  fruit->SetChosen(2);
  progress = Add<QuorProgressObj>(window, 4, 150, 240, 16);
  progress->SetFraction(0.4);
}

void GuiScene::BuildInputWindow(QuorWindowObj &window) {
  auto *name = Add<QuorInputBoxObj>(window, 4, 4, 126, 22);
  name->GetText().GetString().SetEncoding(ENCODING_UTF8);
  // The text takes eight bytes in UTF-8, two for the accented letter and three for the euro sign,
  // which leaves four of the twelve for typing.
  name->SetString("Ad\xC3\xA1 \xE2\x82\xAC");
  name->SetMaxLen(12);
  name->SetHint("At most 12 bytes");
  auto *latin = Add<QuorInputBoxObj>(window, 134, 4, 124, 22);
  latin->SetString("Latin-1 \xE9t\xE9");
  auto *password = Add<QuorInputBoxObj>(window, 4, 30, 126, 22);
  password->GetText().GetString().SetEncoding(ENCODING_UTF8);
  password->SetPassword(true);
  password->SetString("secret");
  auto *integer = Add<QuorInputBoxObj>(window, 134, 30, 124, 22);
  integer->SetInputType(INPUTTYPE_INTEGER);
  integer->SetThousands(true);
  integer->SetString("1234567");
  auto *decimal = Add<QuorInputBoxObj>(window, 4, 56, 126, 22);
  decimal->SetInputType(INPUTTYPE_DECIMAL);
  decimal->SetMaxLen(8);
  decimal->SetString("-1.5e3");
  spinInput = Add<QuorSpinInputObj>(window, 134, 56, 124, 24);
  spinInput->SetInputType(INPUTTYPE_INTEGER);
  // Three characters hold the largest value, 999, that Behave writes back when the spin buttons
  // are pressed.
  spinInput->SetMaxLen(3);
  spinInput->SetString("12");
  auto *notes = Add<QuorInputBoxObj>(window, 4, 84, 254, 70);
  notes->GetText().GetString().SetEncoding(ENCODING_UTF8);
  notes->SetMultiLine(true);
  notes->SetWordWrap(true);
  notes->SetShowScrollBars(true);
  notes->SetTabsAllowed(true);
  notes->SetString("Several lines, wrapped at the box's width.\nA second line\twith a tab, and more words "
                   "than fit in the box so that it scrolls. D\xC3\xA9j\xC3\xA0 vu.\n\n\nLast.");
  auto *viewer = Add<QuorInputBoxObj>(window, 4, 158, 126, 30);
  viewer->SetMultiLine(true);
  viewer->SetReadOnly(true);
  viewer->SetLeaveAtEnds(true);
  viewer->SetString("Read only\nsecond line\nthird line");
  auto *wide = Add<QuorInputBoxObj>(window, 134, 158, 124, 30);
  wide->SetMultiLine(true);
  wide->SetKeepEditLook(true);
  wide->SetString("A long line that does not wrap but scrolls sideways\nand another");
}

void GuiScene::BuildPictureWindow(QuorWindowObj &window) {
  horizontal = Add<QuorScrollBarObj>(window, 4, 4, 160, 17);
  horizontal->SetHorz();
  horizontal->SetArrowStep(1);
  vertical = Add<QuorScrollBarObj>(window, 236, 4, 17, 90);
  vertical->SetVert();
  // Called only when both bars exist: ShowScroll passes over a null pointer, so an earlier call
  // would leave a bar without its values.
  ShowScroll();
  spin = Add<QuorSpinTextObj>(window, 4, 26, 110, 22);
  spin->GetText().SetString(kMonths[month]);
  auto *area = Add<QuorScrollAreaObj>(window, 118, 24, 114, 70);
  auto *inner = Add<QuorButtonObj>(*area, 4, 4, 70, 24);
  inner->SetCaption("Inside");
  auto *innerBox = Add<QuorInputBoxObj>(*area, 10, 40, 150, 22);
  innerBox->SetString("in the area");
  auto *innerLabel = Add<QuorTextObj>(*area, 30, 180, 60, 20);
  innerLabel->GetText().SetString("Far down");
  innerLabel->SizeToText();
  // Larger than the 114 by 70 area both ways, so there is something to scroll: the label at y 180
  // starts out of view.
  area->SetContentSize(240, 220);

  // Made without Add, so that the file name and options are set before the viewer joins the
  // window. Adopt must then be called by hand, or the viewer would have no handler and TearDown
  // would not delete it.
  auto *viewer = new QuorImageObj;
  viewer->SetZone(4, 98, 110, 90);
  viewer->SetFilename("_busy.gif");
  viewer->SetAnimate(true);
  viewer->SetShowScrollBars(true);
  viewer->SetHint("A picture viewer");
  window.AddObject(viewer);
  Adopt(viewer);

  auto *plain = Add<QuorImageRefObj>(window, 120, 100, 40, 40);
  plain->SetImage(&busy);
  plain->SetAnimate(true);
  auto *faded = Add<QuorImageRefObj>(window, 166, 100, 80, 86);
  faded->SetImage(&busy);
  // A picture cut by the clip on its left or top starts its boxes at
  // skipped pixels x step, one multiplication, while the unclipped walk adds
  // the step once a pixel: with a step that binary fractions cannot hold
  // (1 / 1.7) the two differ in the last bits, and a repaint of part of the
  // picture may differ by a shade from a whole draw. Steps of 0.625 and 2
  // keep the boxes over one and two pixels, and both ways give the same bits.
  faded->SetScale(1.6, 0.5);
  faded->SetOpacity(0.5);
  faded->SetOffset(-3, 5);
  faded->SetAnimate(true);
  auto *icon = Add<QuorImageRefObj>(window, 120, 146, 30, 30);
  icon->SetImage(&folder);
}

// --- What the handlers do ---------------------------------------------------------

void GuiScene::ArmDelete(int index, int code, bool window) {
  // A slot remembers one event code, so arming it again replaces the earlier choice. The index
  // must be below the number of slots; the caller takes it modulo GetNumObjects.
  Slot &slot = *slots[size_t(index)];
  slot.deleteOn = code;
  slot.deleteWindow = window;
}

void GuiScene::SetRefuseClose(int index, bool on) { slots[size_t(index)]->refuseClose = on; }

void GuiScene::OnEvent(void *object, QuorEvent &event) {
  Slot &slot = *static_cast<Slot *>(object);
  const int code = event.GetEvent();
  // The slot outlives its object. Forget clears the pointer before the delete, so an event sent
  // while the object is being destroyed stops here.
  if (code == EVENT_TEST || !slot.object) return;
  GuiScene &scene = *slot.scene;
  // False means that the object or its window has just been deleted, so the slot's object must not
  // be used and Behave is skipped.
  if (!scene.Delete(slot, code)) return;
  scene.Behave(slot, event, code);
}

// Returns true when nothing was deleted and the event may go on to Behave.
bool GuiScene::Delete(Slot &slot, int code) {
  if (slot.deleteOn != code) return true;
  QuorObj *victim = slot.object;
  if (slot.deleteWindow) {
    // The window holding the object: the child of the background above it.
    QuorObj *top = slot.object;
    while (top->GetParent() && top->GetParent() != Quor::GetBackground()) top = top->GetParent();
    // Only the scene's own windows count. For a control in the root window none matches, and the
    // control alone is deleted. The climb also ends at a null parent, so a window that has been
    // taken off the background is still found.
    for (QuorWindowObj *window : windows)
      if (window && window == top) victim = window;
  }
  // Must come before the delete, so that events sent during it find no object. For a window only
  // its own slot and entry are cleared: its controls keep their slots and are deleted later, by
  // TearDown.
  Forget(victim);
  delete victim;
  return false;
}

void GuiScene::Forget(QuorObj *object) {
  for (auto &slot : slots)
    if (slot->object == object) slot->object = nullptr;
  for (QuorWindowObj *&window : windows)
    if (window == object) window = nullptr;
  // Every control the scene keeps by name has to be listed here. One left out would keep pointing
  // at a deleted object, and Behave or ShowScroll would use it.
  QuorObj **named[] = {reinterpret_cast<QuorObj **>(&messageButton), reinterpret_cast<QuorObj **>(&dialogButton),
                       reinterpret_cast<QuorObj **>(&horizontal),    reinterpret_cast<QuorObj **>(&vertical),
                       reinterpret_cast<QuorObj **>(&spin),          reinterpret_cast<QuorObj **>(&spinInput),
                       reinterpret_cast<QuorObj **>(&busyBox),       reinterpret_cast<QuorObj **>(&progress),
                       reinterpret_cast<QuorObj **>(&table),         reinterpret_cast<QuorObj **>(&list),
                       reinterpret_cast<QuorObj **>(&status)};
  for (QuorObj **pointer : named)
    if (*pointer == object) *pointer = nullptr;
}

void GuiScene::Behave(Slot &slot, QuorEvent &event, int code) {
  // Never null, as OnEvent has checked it, so a named control that was forgotten matches none of
  // the branches below.
  QuorObj *source = slot.object;
  if (code == EVENT_CLOSE) {
    if (slot.refuseClose) event.SetMayClose(false);
    return;
  }
  // Runs for any control's update and does not return, so the branches below still handle the same
  // event.
  if (status && code == EVENT_AFTERUPDATE) {
    char text[64];
    snprintf(text, sizeof text, "Object %d changed (%d)", slot.index, event.GetDataWord(0));
    status->GetText().SetString(text);
  }
  if (source == messageButton && code == EVENT_PRESSED) {
    OpenMessageBox(MSGBOX_YES | MSGBOX_NO | MSGBOX_CANCEL);
  } else if (source == dialogButton && code == EVENT_PRESSED) {
    OpenInputDialog();
  } else if ((source == horizontal || source == vertical) && code == EVENT_AFTERUPDATE) {
    int &value = source == horizontal ? scrollX : scrollY;
    const int last = source == horizontal ? 80 : 75;
    // The amount comes from the user's drag: kept in range without overflowing.
    const long long moved = (long long)value + event.GetDataWord(0);
    // The limits are 100 less the 20 or 25 given in ShowScroll. With scrollX at 70 and a move of
    // 30 the sum is 100, which is cut to 80.
    value = int(std::max(0LL, std::min((long long)last, moved)));
    ShowScroll();
  } else if (source == spin && code == EVENT_PRESSED) {
    // Only the sign of the amount counts, and zero steps forward. Adding 12 first keeps the
    // remainder from going negative: from January, 0 + 12 - 1 gives 11, December.
    month = (month + 12 + (event.GetDataWord(0) < 0 ? -1 : 1)) % 12;
    spin->GetText().SetString(kMonths[month]);
  } else if (source == spinInput && code == EVENT_PRESSED) {
    // An empty box reads as 0. From the starting "12", an amount of 1 gives 13 and one of -20
    // gives 0.
    const int count = std::max(0, std::min(999, atoi(spinInput->GetString().GetString()) + event.GetDataWord(0)));
    char text[16];
    snprintf(text, sizeof text, "%d", count);
    spinInput->SetString(text);
  } else if (source == busyBox && code == EVENT_AFTERUPDATE && progress) {
    // The progress bar is another object than the event's source and may have been deleted on its
    // own, hence its test in the condition.
    progress->SetBusy(event.GetDataWord(0) != 0);
  } else if (source == table && code == EVENT_HEADERCLICK) {
    // The first column's header reverses the present order, any other sorts the names. The table
    // is told afterwards, since it reads the cells from rows.
    if (event.GetDataWord(0) == 0)
      std::reverse(rows.names.begin(), rows.names.end());
    else
      std::sort(rows.names.begin(), rows.names.end());
    table->RowsChanged();
  } else if (source == table && code == EVENT_ADDROW && rows.GetRowCount() < kMostRows) {
    // The number is the row count before the new row: with the ten starting names the first one
    // added is "Row 10".
    rows.names.push_back("Row " + std::to_string(rows.GetRowCount()));
    table->RowsChanged();
  } else if (source == list && (code == EVENT_ENTER || code == EVENT_DOUBLECLICK)) {
    const int item = event.GetDataWord(0);
    // The event's item number is used only if the list still has such an item.
    if (item >= 0 && item < list->GetNumItems()) list->RemoveItem(item);
  } else if (source == list && code == EVENT_RIGHTCLICK && list->GetNumItems() < kMostRows) {
    list->AddItem("added", &file);
  }
}

void GuiScene::ShowScroll() {
  // The three numbers add up to 100: scrollX 30 gives 30, 20 and 50, and at its limit of 80 the
  // last is 0. Either bar may have been deleted, so each is tested.
  if (horizontal) horizontal->SetValues(scrollX, 20, 100 - 20 - scrollX);
  if (vertical) vertical->SetValues(scrollY, 25, 100 - 25 - scrollY);
}

// --- Dialogs ---------------------------------------------------------------------

void GuiScene::OpenMessageBox(int buttons) {
  if (openDialogs >= kMostDialogs) return;
  // The caller passes a whole input byte, so bits that stand for no button are dropped, and a
  // choice that leaves none becomes a lone OK.
  buttons &= MSGBOX_NO | MSGBOX_YES | MSGBOX_CANCEL | MSGBOX_DONE | MSGBOX_OK;
  if (!buttons) buttons = MSGBOX_OK;
  openDialogs++;
  // The dialog is not adopted and no pointer to it is kept, so it cannot be armed for deletion.
  // The scene hears of it again only through OnAnswer, which takes it off the count.
  new QuorMsgBoxObj(buttons, this, OnAnswer, true, "Question %d?\nA second line of the message.", openDialogs);
}

void GuiScene::OpenInputDialog() {
  if (openDialogs >= kMostDialogs) return;
  openDialogs++;
  new QuorInputDialogObj(this, OnName, "What is your name, %s?", "person");
}

void GuiScene::OnAnswer(void *scene, int result) {
  auto *self = static_cast<GuiScene *>(scene);
  // The status text may have been deleted while the dialog was open. The count must go down all
  // the same, so DialogAnswered is called outside the test.
  if (self->status) self->status->GetText().SetString(result < 0 ? "closed" : "answered");
  self->DialogAnswered();
}

void GuiScene::OnName(void *scene, QuorString *answer, int result) {
  auto *self = static_cast<GuiScene *>(scene);
  if (self->status && result == MSGBOX_OK) self->status->GetText().SetString(answer->GetString());
  self->DialogAnswered();
}

void GuiScene::DialogAnswered() {
  // Lowered before the next dialog is opened, so that a chain still works at the limit: eight open
  // become seven, and the new one makes eight again.
  openDialogs--;
  // A callback may open the next dialog.
  if (chainDialogs) {
    // The flag serves for one dialog only; without clearing it, every answer would open another.
    chainDialogs = false;
    OpenInputDialog();
  }
}

void GuiScene::ReopenWindow(int which) {
  QuorWindowObj *window = windows[which % kWindows];
  // A window without a parent is one that was closed but not deleted. One still on the background
  // is left alone, so that it is not added twice.
  if (window && !window->GetParent()) Quor::AddWindow(window);
}

// --- Tear-down -------------------------------------------------------------------

void GuiScene::StopActivity() {
  for (auto &slot : slots) {
    QuorObj *object = slot->object;
    if (!object) continue;
    if (auto *viewer = dynamic_cast<QuorImageObj *>(object)) viewer->SetAnimate(false);
    if (auto *reference = dynamic_cast<QuorImageRefObj *>(object)) reference->SetAnimate(false);
    if (auto *dropdown = dynamic_cast<QuorDropDownObj *>(object)) dropdown->Close();
  }
  if (progress) progress->SetBusy(false);
}

void GuiScene::TearDown() {
  // Controls first (in reverse, so children go before the containers that
  // hold them), then the windows.
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
    QuorObj *object = (*slot)->object;
    // The windows hold the last slots and so come up first in this reverse walk. They are passed
    // over here, and the second loop deletes them once their controls are gone.
    if (!object || dynamic_cast<QuorWindowObj *>(object)) continue;
    Forget(object);
    delete object;
  }
  for (QuorWindowObj *&window : windows) {
    if (!window) continue;
    // A copy is needed because window refers to the array entry itself, which Forget sets to null
    // before the delete.
    QuorWindowObj *gone = window;
    Forget(gone);
    delete gone;
  }
}

}  // namespace quor_fuzz
