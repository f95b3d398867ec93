// QuorListObj: a one-column table that holds its own items, and the index of
// their first letters that a typed letter looks up.
#include "quorlist.h"

#include <algorithm>

#include "quorcontrol_parts.h"

using namespace QuorControlParts;

namespace {

// The items are 8-bit text (the table draws them so): a first character folds
// as the table folds a typed key.
int FirstLetter(const std::string &text) { return FoldFirst(text.c_str(), false); }

}  // namespace

QuorListObj::QuorListObj() {
  SetOptions(TABLE_FILLWIDTH | TABLE_FRAME);
  AddColumn("", 8);
  SetSource(&itemSource);
}

void QuorListObj::Items::GetCellText(int row, int column, QuorString &text) {
  (void)column;
  text.SetString(list->items[size_t(row)].text.c_str());
}

int QuorListObj::Items::FindRowByLetter(int after, int letter) {
  std::vector<std::vector<int>> &index = list->byLetter;
  if (index.empty()) {
    index.resize(256);
    for (int i = 0; i < int(list->items.size()); i++) index[size_t(FirstLetter(list->items[size_t(i)].text))].push_back(i);
  }
  if (letter < 0 || letter >= int(index.size()) || index[size_t(letter)].empty()) return -1;
  const std::vector<int> &rows = index[size_t(letter)];
  const auto next = std::upper_bound(rows.begin(), rows.end(), after);
  return next != rows.end() ? *next : rows.front();
}

void QuorListObj::ForgetLetters() { std::vector<std::vector<int>>().swap(byLetter); }

int QuorListObj::AddItem(const char *text, QuorImage *picture) {
  items.push_back({text ? text : "", picture});
  const int index = int(items.size()) - 1;
  if (!byLetter.empty()) byLetter[size_t(FirstLetter(items.back().text))].push_back(index);
  // Appending keeps the selection and the current item.
  RowsInserted(index);
  return index;
}

void QuorListObj::InsertItem(int index, const char *text, QuorImage *picture) {
  index = std::min(std::max(index, 0), int(items.size()));
  items.insert(items.begin() + index, Item{text ? text : "", picture});
  ForgetLetters();
  RowsInserted(index);
}

void QuorListObj::RemoveItem(int index) {
  if (index < 0 || index >= int(items.size())) return;
  items.erase(items.begin() + index);
  ForgetLetters();
  RowsRemoved(index);
}

void QuorListObj::SetItems(std::vector<std::string> texts) {
  items.clear();
  items.reserve(texts.size());
  for (std::string &text : texts) items.push_back({std::move(text), nullptr});
  ForgetLetters();
  SetCurrentRow(-1);
  RowsChanged();
  SetTopRow(0);
}

void QuorListObj::Clear() { SetItems({}); }

const char *QuorListObj::GetItemText(int index) const {
  if (index < 0 || index >= int(items.size())) return "";
  return items[size_t(index)].text.c_str();
}

void QuorListObj::SetItemText(int index, const char *text) {
  if (index < 0 || index >= int(items.size())) return;
  items[size_t(index)].text = text ? text : "";
  ForgetLetters();
  DirtyInside();
}
