// quorlist.h: QuorListObj, a list of items to choose from.
//
// What it shows: a column of items in a white sunken frame, each one line of
// text with, optionally, a small picture before it; selected items in white on
// blue; a vertical scroll bar when they do not fit; the dotted focus mark on
// the current item while the list has the keyboard focus. It is a table of one
// column that fills the width, without titles, row headers or lines, that
// holds its items itself: everything a table does with the mouse and the keys
// a list does too (quortable.h), and it sends the table's events:
//   EVENT_AFTERUPDATE   the user changed the current item or the selection;
//                       data word 0 is the current item;
//   EVENT_ENTER         return; word 0 is the current item;
//   EVENT_DOUBLECLICK   a double click on an item; word 0 is the item;
//   EVENT_RIGHTCLICK    the second button over an item; word 0 is the item
//                       (-1 below the last).
// Single selection unless SetMultiple(true): then control+click, shift+click,
// shift with the arrows and space pick several. The wheel scrolls as soon as
// the pointer is over the list; a typed letter jumps to the next item starting
// with it.
#pragma once

#include <string>
#include <vector>

#include "quortable.h"

class QuorListObj : public QuorTableObj {
 public:
  QuorListObj();

  // Appends an item (the picture is not owned and must outlive the list, or
  // null); returns its index.
  int AddItem(const char *text, QuorImage *picture = nullptr);
  // Inserts before index (clamped to the items).
  void InsertItem(int index, const char *text, QuorImage *picture = nullptr);
  // An index outside the items is ignored.
  void RemoveItem(int index);
  void Clear();
  int GetNumItems() const { return int(items.size()); }
  // The item's text; "" outside the items.
  const char *GetItemText(int index) const;
  void SetItemText(int index, const char *text);

  void SetMultiple(bool on) { SetOption(TABLE_MULTIPLE, on); }
  // The current item, -1 for none; SetCurrentItem selects it alone and shows it.
  int GetCurrentItem() const { return GetCurrentRow(); }
  void SetCurrentItem(int index) { SetCurrentRow(index); }

 private:
  struct Item {
    std::string text;
    QuorImage *picture;
  };
  // The list is its own table's source.
  class Items : public QuorTableSource {
   public:
    explicit Items(QuorListObj *list) : list(list) {}
    int GetRowCount() override { return int(list->items.size()); }
    void GetCellText(int row, int column, QuorString &text) override;
    QuorImage *GetRowImage(int row) override { return list->items[size_t(row)].picture; }

   private:
    QuorListObj *list;
  };

  // RowsChanged, keeping the current item where it can.
  void ItemsChanged(int current);

  std::vector<Item> items;
  Items itemSource{this};
};
