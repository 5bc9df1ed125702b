/*
 * Builds a level table's grid of cells from the columns it is given. Add stores each column across
 * four parallel lists that share one index, and Construct walks them row by row, asking Take for a
 * pooled cell at each position. How many cells of each pool are in use is kept beside the pools.
 * Only Clear sets those counts back to zero, so a rebuild runs Clear, then Add for each column,
 * then Construct.
 */
#include "binding/views/InfoTableColumns.h"

#include <utility>

#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

// With no empty template, positions without a cell of their own are left out of the grid.
GridContentConstructor::GridContentConstructor(UIModelContextBase* pEmptyCellTemplate, engine::Transform* pGridRoot)
    : EmptyCell(pEmptyCellTemplate != nullptr ? pEmptyCellTemplate->gameObject() : nullptr), gridRoot(pGridRoot) {}

GridContentConstructor::CellPool& GridContentConstructor::PoolOf(UIModelContextBase* pTemplate) {
  // The key is the template's object, so columns with the same template share one pool and one use
  // count.
  const engine::GameObject* key = pTemplate->gameObject();
  auto found = CellCollectionDictionary.find(key);
  if (found == CellCollectionDictionary.end()) {
    found = CellCollectionDictionary.emplace(key, std::make_unique<CellPool>(pTemplate, gridRoot.Get())).first;
    CellCollectionTrimDictionary[key] = 0;
  }
  return *found->second;
}

void GridContentConstructor::Add(const std::string& pColumnRef, UIModelContextBase* pCellTemplate, InfoColumnContentBehavoir pBehavoir,
                                 std::shared_ptr<InfoTableColumn> pColumnContents) {
  // A column is taken whole or not at all, which keeps the four lists the same length.
  if (pCellTemplate == nullptr || !pColumnContents) return;
  PoolOf(pCellTemplate);
  ColumnBehavoirList.push_back(pBehavoir);
  ColumnCellTemplateList.emplace_back(pCellTemplate->gameObject());
  // Counted before the move below, which leaves the pointer null.
  const auto entries = static_cast<int32_t>(pColumnContents->Contents.size());
  ColumnContentList.push_back(std::move(pColumnContents));
  auto empty = std::make_shared<library::ValueDictionary>();
  empty->insert_or_assign("ColumnRef", library::Value(pColumnRef));
  ColumnEmptyContentList.push_back(std::move(empty));
  // The longest column sets the row count: columns of 3 and 5 entries give 5 rows, and the shorter
  // one shows empty cells in the last two.
  maxHeight = std::max(maxHeight, entries);
}

UIModelContextBase* GridContentConstructor::Take(UIModelContextBase* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  CellPool& pool = PoolOf(pTemplate);
  // PoolOf ran first, so the count exists; a map reference also stays valid when other templates
  // are added later.
  int32_t& used = CellCollectionTrimDictionary[pTemplate->gameObject()];
  // A cell destroyed from outside leaves its place: the pool fills it with a new one.
  while (used < static_cast<int32_t>(pool.ItemList.size()) && pool.ItemList[static_cast<size_t>(used)].Get() == nullptr) {
    pool.ItemList.erase(pool.ItemList.begin() + used);
  }
  UIModelContextBase* cell = pool.GetItem(used, false);
  if (cell != nullptr) ++used;
  return cell;
}

void GridContentConstructor::Construct(int32_t pLevel) {
  cellList.clear();
  UIModelContextBase* empty = EmptyCell.Get() != nullptr ? EmptyCell->GetComponent<UIModelContextBase>() : nullptr;
  for (int32_t row = 0; row < maxHeight; ++row) {
    for (size_t column = 0; column < ColumnContentList.size(); ++column) {
      const auto& contents = ColumnContentList[column]->Contents;
      // Null when this column has fewer entries than the table has rows.
      const InfoTableEntry* entry = row < static_cast<int32_t>(contents.size()) ? &contents[static_cast<size_t>(row)] : nullptr;
      const bool own = entry != nullptr && entry->Context &&
                       (ColumnBehavoirList[column] == InfoColumnContentBehavoir::ShowAll ||
                        (ColumnBehavoirList[column] == InfoColumnContentBehavoir::HideSameValues && entry->HasChange));
      engine::GameObject* source = own ? ColumnCellTemplateList[column].Get() : nullptr;
      UIModelContextBase* cell = Take(own ? (source != nullptr ? source->GetComponent<UIModelContextBase>() : nullptr) : empty);
      if (cell == nullptr) continue;
      // Rows count from 0 and levels from 1: level 3 selects row 2, while row 0 is the first row
      // and so odd.
      const char* state = row + 1 == pLevel ? SELECTED_ROW : row % 2 == 0 ? ODD_ROW : EVEN_ROW;
      // A copy, so that the row state is not written into the column's own dictionary.
      library::ValueDictionary values = own ? *entry->Context : *ColumnEmptyContentList[column];
      values.insert_or_assign(ROW_STATE_KEY, library::Value(std::string(state)));
      cell->SetValues(values);
      if (own && !entry->ContextData.IsNull()) cell->SetContextData(entry->ContextData);
      cell->gameObject()->SetActive(true);
      cellList.push_back(cell);
    }
  }
  // Trimming waits until all cells are taken, when the counts are final. A pool that this build
  // did not use has count 0 after Clear.
  for (auto& [source, pool] : CellCollectionDictionary) pool->TrimItemListFromEnd(CellCollectionTrimDictionary[source]);
  // Cells of different pools lie mixed under one parent. Moving each to the end in list order
  // leaves them row by row, left to right.
  for (UIModelContextBase* cell : cellList) cell->transform()->SetAsLastSibling();
}

void GridContentConstructor::Clear() {
  ColumnBehavoirList.clear();
  ColumnCellTemplateList.clear();
  ColumnContentList.clear();
  ColumnEmptyContentList.clear();
  maxHeight = 0;
  for (auto& [source, used] : CellCollectionTrimDictionary) used = 0;
}

size_t GridContentConstructor::PoolSize(const UIModelContextBase* pTemplate) const {
  if (pTemplate == nullptr) return 0;
  auto found = CellCollectionDictionary.find(pTemplate->gameObject());
  return found != CellCollectionDictionary.end() ? found->second->Count() : 0;
}

}  // namespace vyk::quillon
