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
  // Takes it off the background.
  void Hide();
  bool IsShown() const { return GetParent() != nullptr; }
  QuorListObj &GetList() { return list; }

 private:
  // Each tick while shown: closes the list once its box is no longer shown or
  // another window came in front of it.
  static void Watch(void *popup);

  QuorDropDownObj *owner;
  QuorListObj list;
  // The active object when the list opened (a modal window), watched in
  // case it goes while the list is open; null when there was none.
  std::unique_ptr<QuorObjWatch> restore;
};
