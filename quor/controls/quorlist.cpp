// QuorListObj: a one-column table that holds its own items.
#include "quorlist.h"

#include <algorithm>

QuorListObj::QuorListObj() {
  SetOptions(TABLE_FILLWIDTH | TABLE_FRAME);
  AddColumn("", 8);
  SetSource(&itemSource);
}

void QuorListObj::Items::GetCellText(int row, int column, QuorString &text) {
  (void)column;
  text.SetString(list->items[size_t(row)].text.c_str());
}

void QuorListObj::ItemsChanged(int current) {
  RowsChanged();
  if (current >= 0 && current < int(items.size())) SetCurrentRow(current);
}

int QuorListObj::AddItem(const char *text, QuorImage *picture) {
  items.push_back({text ? text : "", picture});
  // Appending keeps the selection and the current item.
  RowsAppended();
  return int(items.size()) - 1;
}

void QuorListObj::InsertItem(int index, const char *text, QuorImage *picture) {
  index = std::min(std::max(index, 0), int(items.size()));
  items.insert(items.begin() + index, Item{text ? text : "", picture});
  const int current = GetCurrentRow();
  ItemsChanged(current >= index ? current + 1 : current);
}

void QuorListObj::RemoveItem(int index) {
  if (index < 0 || index >= int(items.size())) return;
  items.erase(items.begin() + index);
  const int current = GetCurrentRow();
  ItemsChanged(current > index ? current - 1 : std::min(current, int(items.size()) - 1));
}

void QuorListObj::Clear() {
  items.clear();
  ItemsChanged(-1);
}

const char *QuorListObj::GetItemText(int index) const {
  if (index < 0 || index >= int(items.size())) return "";
  return items[size_t(index)].text.c_str();
}

void QuorListObj::SetItemText(int index, const char *text) {
  if (index < 0 || index >= int(items.size())) return;
  items[size_t(index)].text = text ? text : "";
  Dirty();
}
