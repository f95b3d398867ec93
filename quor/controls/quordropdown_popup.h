// quordropdown_popup.h: the open list of a drop-down (plumbing of
// quordropdown.h): a frameless object on the background, in front of every
// window, holding the list; while shown it is the active object and takes all
// the input.
#pragma once

#include <memory>

#include "quorlist.h"
#include "quorobj.h"

class QuorDropDownObj;

class QuorDropDownPopup : public QuorContainerObj {
 public:
  explicit QuorDropDownPopup(QuorDropDownObj *owner);
  ~QuorDropDownPopup() override;

  void Draw() override;
  bool UpdateInput() override;
  void CalcChildZone() override;

  // Places the list below (or above) the box at r on the root surface and
  // shows it in front of the windows, holding the input.
  void Show(const QuorRect &box, int maxShown);
  // Places the list for its items as they are now; when that moves or sizes
  // it, its current item is brought into view. Below the box when that many rows fit there, else
  // above it when they fit there, else on the side with more room, shortened
  // to the rows that fit (one at least). The room is the root window's area,
  // the part of the root surface the user sees.
  void Place();
  // At most this many rows at once.
  void SetMaxShown(int rows);
  // Takes it off the background.
  void Hide();
  bool IsShown() const { return GetParent() != nullptr; }
  QuorListObj &GetList() { return list; }

 private:
  // Each tick while shown: closes the list once its box is no longer shown or
  // another window came in front of it; else fits it to its items, which the
  // application may have changed through the list itself.
  static void Watch(void *popup);

  QuorDropDownObj *owner;
  QuorListObj list;
  // The box's rectangle on the root surface when the list opened.
  QuorRect box = {0, 0, 0, 0};
  int maxShown = 1;
  // The active object when the list opened (a modal window), watched in
  // case it goes while the list is open; null when there was none.
  std::unique_ptr<QuorObjWatch> restore;
};
