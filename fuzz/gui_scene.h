// gui_scene.h: the scene the gui fuzz target drives: every control the
// framework has, in the root window and three windows of their own, with the
// handlers an application would give them (scroll bars and spins that step
// their values, a table sorted by its titles, a list whose items go on
// return, buttons that open the message box and the input dialog). Any
// object's handler can be armed to delete the object, or the window holding
// it, on one event code; a window or the tab set can be told to refuse to
// close. The scene owns what it made and forgets what a handler deleted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorbutton.h"
#include "quordialog.h"
#include "quordropdown.h"
#include "quorimage.h"
#include "quorimage_obj.h"
#include "quorinput.h"
#include "quorlist.h"
#include "quorobj_window.h"
#include "quorprogress.h"
#include "quorradio.h"
#include "quorscrollarea.h"
#include "quorscrollbar.h"
#include "quorspin.h"
#include "quorspininput.h"
#include "quortable.h"
#include "quortabset.h"
#include "quortextobj.h"
#include "quortickbox.h"

namespace quor_fuzz {

class GuiScene {
 public:
  // Builds every window and control; the framework must be running.
  GuiScene();
  // Deletes whatever is still the scene's (TearDown).
  ~GuiScene();
  GuiScene(const GuiScene &) = delete;
  GuiScene &operator=(const GuiScene &) = delete;

  // The objects an action may point at or arm, in a fixed order: controls
  // first, then the three windows. Null once deleted.
  int GetNumObjects() const { return int(slots.size()); }
  QuorObj *GetObject(int index) const { return slots[size_t(index)]->object; }
  // index's handler deletes, on the event code, the object itself or (when
  // window is set and the object sits in one of the scene's windows) that
  // window. Code -1 disarms.
  void ArmDelete(int index, int code, bool window);
  // index's handler refuses EVENT_CLOSE (a window, a tab set's page).
  void SetRefuseClose(int index, bool on);
  // The next dialog answer opens another dialog from its callback.
  void SetChainDialogs(bool on) { chainDialogs = on; }

  // Opens a message box with the given MSGBOX_ bits (at least one is made
  // present) or an input dialog, as the scene's buttons do.
  void OpenMessageBox(int buttons);
  void OpenInputDialog();
  // Shows a window of the scene that was closed again (Quor::AddWindow).
  void ReopenWindow(int which);
  int GetNumWindows() const { return kWindows; }

  // What an application does on the way out, while the framework still runs:
  // stops the busy bar, the animations and the open list, so that nothing of
  // the scene is on the framework's update list any more.
  void StopActivity();
  // Deletes every object the scene still owns, controls before their windows.
  void TearDown();

 private:
  static constexpr int kWindows = 3;
  // One object of the scene with what its handler is told to do.
  struct Slot {
    GuiScene *scene;
    int index;
    QuorObj *object;
    int deleteOn = -1;
    bool deleteWindow = false;
    bool refuseClose = false;
  };

  template <class T>
  T *Add(QuorContainerObj &parent, int x, int y, int w, int h);
  QuorWindowObj *AddWindow(const char *title, int x, int y, int w, int h);
  void Adopt(QuorObj *object);
  void BuildRootWindow();
  void BuildButtonWindow(QuorWindowObj &window);
  void BuildInputWindow(QuorWindowObj &window);
  void BuildPictureWindow(QuorWindowObj &window);

  static void OnEvent(void *slot, QuorEvent &event);
  // What the application does with an event; false when the handler deleted
  // something and must return at once.
  bool Delete(Slot &slot, int code);
  void Behave(Slot &slot, QuorEvent &event, int code);
  void Forget(QuorObj *object);
  static void OnAnswer(void *scene, int result);
  static void OnName(void *scene, QuorString *answer, int result);
  void DialogAnswered();
  void ShowScroll();

  std::vector<std::unique_ptr<Slot>> slots;
  QuorWindowObj *windows[kWindows] = {};
  // The rows of the table; the pictures the list, the buttons and the
  // references show. They outlive the objects showing them.
  class Rows : public QuorTableSource {
   public:
    std::vector<std::string> names;
    int GetRowCount() override { return int(names.size()); }
    void GetCellText(int row, int column, QuorString &text) override;
  };
  Rows rows;
  QuorImage folder, file, busy;

  QuorButtonObj *messageButton = nullptr, *dialogButton = nullptr;
  QuorScrollBarObj *horizontal = nullptr, *vertical = nullptr;
  QuorSpinTextObj *spin = nullptr;
  QuorSpinInputObj *spinInput = nullptr;
  QuorTickBoxObj *busyBox = nullptr;
  QuorProgressObj *progress = nullptr;
  QuorTableObj *table = nullptr;
  QuorListObj *list = nullptr;
  QuorTextObj *status = nullptr;
  int scrollX = 30, scrollY = 10, month = 0;
  bool chainDialogs = false;
  int openDialogs = 0;
};

}  // namespace quor_fuzz
