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
// shift with the arrows and space pick several. The wheel scrolls wherever the
// pointer is over the list, its scroll bar included; a typed letter jumps to
// the next item starting with it (looked up in an index of the items' first
// letters, so it costs the same in a list of a million). Inserting and
// removing items keeps the selected items selected and the view where it is.
// A disabled list (SetEnabled(false)) is greyed and takes no input.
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
  // Inserts before index (clamped to the items); the current item and the
  // selected ones from index on move down with their items.
  void InsertItem(int index, const char *text, QuorImage *picture = nullptr);
  // An index outside the items is ignored. The current item, when removed,
  // passes to the next one (selected if it was); the rest keep their
  // selection.
  void RemoveItem(int index);
  // Every item at once, without pictures, in time linear in their number;
  // no item is current or selected afterwards, and the first item shows.
  void SetItems(std::vector<std::string> texts);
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
    int FindRowByLetter(int after, int letter) override;

   private:
    QuorListObj *list;
  };

  // The letter index goes after a change it cannot follow.
  void ForgetLetters();

  std::vector<Item> items;
  Items itemSource{this};
  // The items by the folded first character of their text (one list for each
  // 8-bit code), in order; built when a letter is typed, kept up by AddItem,
  // dropped by other changes.
  std::vector<std::vector<int>> byLetter;
};
