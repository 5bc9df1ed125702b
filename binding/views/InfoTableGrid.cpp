#include "binding/views/InfoTableColumns.h"

#include <utility>

#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

GridContentConstructor::GridContentConstructor(UIModelContextBase* pEmptyCellTemplate, engine::Transform* pGridRoot)
    : emptyCell(pEmptyCellTemplate), gridRoot(pGridRoot) {}

void GridContentConstructor::Add(const std::string& pColumnRef, UIModelContextBase* pCellTemplate, InfoColumnContentBehavoir pBehavoir,
                                 std::shared_ptr<InfoTableColumn> pColumnContents) {
  if (pCellTemplate == nullptr || !pColumnContents) return;
  Pool& pool = pools[pCellTemplate->gameObject()];
  pool.source = pCellTemplate;
  columnBehavoirList.push_back(pBehavoir);
  columnCellTemplateList.emplace_back(pCellTemplate);
  const auto entries = static_cast<int32_t>(pColumnContents->Contents.size());
  columnContentList.push_back(std::move(pColumnContents));
  auto empty = std::make_shared<library::ValueDictionary>();
  empty->insert_or_assign("ColumnRef", library::Value(pColumnRef));
  columnEmptyContentList.push_back(std::move(empty));
  maxHeight = std::max(maxHeight, entries);
}

UIModelContextBase* GridContentConstructor::Take(UIModelContextBase* pTemplate) {
  if (pTemplate == nullptr) return nullptr;
  Pool& pool = pools[pTemplate->gameObject()];
  pool.source = pTemplate;
  while (pool.used < pool.cells.size() && pool.cells[pool.used].Get() == nullptr) pool.cells.erase(pool.cells.begin() + static_cast<std::ptrdiff_t>(pool.used));
  if (pool.used == pool.cells.size()) {
    engine::GameObject* made = engine::Instantiate(pTemplate->gameObject(), gridRoot.Get(), false);
    pool.cells.emplace_back(made->GetComponent<UIModelContextBase>());
  }
  return pool.cells[pool.used++].Get();
}

void GridContentConstructor::Construct(int32_t pLevel) {
  cellList.clear();
  for (int32_t row = 0; row < maxHeight; ++row) {
    for (size_t column = 0; column < columnContentList.size(); ++column) {
      const auto& contents = columnContentList[column]->Contents;
      const InfoTableEntry* entry = row < static_cast<int32_t>(contents.size()) ? &contents[static_cast<size_t>(row)] : nullptr;
      const bool own = entry != nullptr && entry->Context &&
                       (columnBehavoirList[column] == InfoColumnContentBehavoir::ShowAll ||
                        (columnBehavoirList[column] == InfoColumnContentBehavoir::HideSameValues && entry->HasChange));
      UIModelContextBase* cell = Take(own ? columnCellTemplateList[column].Get() : emptyCell.Get());
      if (cell == nullptr) continue;
      const char* state = row + 1 == pLevel ? SELECTED_ROW : row % 2 == 0 ? ODD_ROW : EVEN_ROW;
      library::ValueDictionary values = own ? *entry->Context : *columnEmptyContentList[column];
      values.insert_or_assign(ROW_STATE_KEY, library::Value(std::string(state)));
      cell->SetValues(values);
      if (own && !entry->ContextData.IsNull()) cell->SetContextData(entry->ContextData);
      cell->gameObject()->SetActive(true);
      cellList.push_back(cell);
    }
  }
  for (auto& [source, pool] : pools) {
    while (pool.cells.size() > pool.used) {
      if (UIModelContextBase* surplus = pool.cells.back().Get()) engine::Destroy(surplus->gameObject());
      pool.cells.pop_back();
    }
  }
  for (UIModelContextBase* cell : cellList) cell->transform()->SetAsLastSibling();
}

void GridContentConstructor::Clear() {
  columnBehavoirList.clear();
  columnCellTemplateList.clear();
  columnContentList.clear();
  columnEmptyContentList.clear();
  maxHeight = 0;
  for (auto& [source, pool] : pools) pool.used = 0;
}

size_t GridContentConstructor::PoolSize(const UIModelContextBase* pTemplate) const {
  if (pTemplate == nullptr) return 0;
  auto found = pools.find(pTemplate->gameObject());
  return found != pools.end() ? found->second.cells.size() : 0;
}

}  // namespace vyk::quillon
