#pragma once
// The computed columns of a level information table and the components that make them.
//
//   - InfoTableColumn: a header (column reference and header text) and one entry per level row of
//     the data row, in level order; an entry holds the cell's values (none for an empty cell),
//     whether the value differs from the previous level's, and an optional data object.
//   - InfoColumnBase<T>: a column component on the table's object. A single-column component
//     overrides CalculateSingleColumn; the base GetColumns gives that one column with its header
//     set from ColumnRef and Header. A component that makes several columns overrides GetColumns.
//   - GridContentConstructor: the pooled cells of the shown columns (below). The table over rows of
//     one type that decides which columns show is TypedInfoTableBase<T> (base/ui), beside the
//     flexible grid it fills.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "binding/views/InfoTableBase.h"
#include "core/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

enum class InfoColumnBehavoir : int32_t { ShowAlways = 0, ShowIfHasValue = 1, ShowIfChangingValues = 2, HideAways = 3 };
enum class InfoColumnContentBehavoir : int32_t { ShowAll = 0, HideSameValues = 1 };

struct InfoTableHeader {
  std::string HeaderRef;
  std::string HeaderLoc;
};

struct InfoTableEntry {
  library::ValueDictionaryPtr Context;  // none for an empty cell
  bool HasChange = false;
  library::Value ContextData;
};

class InfoTableColumn {
 public:
  std::optional<InfoTableHeader> Header;
  std::vector<InfoTableEntry> Contents;

  void SetHeader(const std::string& pColumnRef, const std::string& pHeaderText) { Header = InfoTableHeader{pColumnRef, pHeaderText}; }
  void AddEntry(library::ValueDictionaryPtr pContext, bool pHasChange, library::Value pContextData = {}) {
    Contents.push_back(InfoTableEntry{std::move(pContext), pHasChange, std::move(pContextData)});
  }
  void AddEmpty() { Contents.push_back(InfoTableEntry{}); }
  bool HasContents() const { return !Contents.empty(); }
  bool HasLevelDifferences() const {
    return std::any_of(Contents.begin(), Contents.end(), [](const InfoTableEntry& pEntry) { return pEntry.HasChange; });
  }
};

// The part of a column component the table reads without knowing the row type.
class InfoColumnComponent : public engine::Component {
 public:
  std::string columnRef;
  std::string header;
  int32_t order = 0;
  InfoColumnBehavoir columnBehavoir = InfoColumnBehavoir::ShowAlways;
  InfoColumnContentBehavoir columnContentBehavoir = InfoColumnContentBehavoir::ShowAll;
  engine::Ref<UIModelContextBase> cellTemplate;

  const std::string& ColumnRef() const { return columnRef; }
  const std::string& Header() const { return header; }
  int32_t Order() const { return order; }
  InfoColumnBehavoir ColumnBehavoir() const { return columnBehavoir; }
  InfoColumnContentBehavoir ColumnContentBehavoir() const { return columnContentBehavoir; }
  UIModelContextBase* CellTemplate() const { return cellTemplate.Get(); }
};

template <class T>
class InfoColumnBase : public InfoColumnComponent {
 public:
  virtual std::shared_ptr<InfoTableColumn> CalculateSingleColumn(int32_t /*pLevel*/, const T& /*pData*/) { return nullptr; }
  virtual std::vector<std::shared_ptr<InfoTableColumn>> GetColumns(int32_t pLevel, const T& pData) {
    std::shared_ptr<InfoTableColumn> column = CalculateSingleColumn(pLevel, pData);
    if (column) column->SetHeader(columnRef, header);
    return {column};
  }
};

// GridContentConstructor: lays the shown columns of a level information table out as pooled
// cells under the grid's transform, row by row (one row per level), left to right.
//
//   - A cell is the column's own (from its cell template's pool) when the row has an entry with
//     values and the column shows all values, or hides same values and the entry changed; any
//     other cell is an empty one (from the empty template's pool) carrying only "ColumnRef".
//   - Every cell gets "RowState": "SelectedRow" for the current level's row, else "OddRow" for
//     the first, third ... row and "EvenRow" for the others.
//   - Pools (one UICollection per template object) are kept and reused across builds; the cells
//     a build does not need are destroyed at its end, from the last. Clear keeps the pools and
//     their cells.
//
class GridContentConstructor {
 public:
  static constexpr const char* ROW_STATE_KEY = "RowState";
  static constexpr const char* SELECTED_ROW = "SelectedRow";
  static constexpr const char* ODD_ROW = "OddRow";
  static constexpr const char* EVEN_ROW = "EvenRow";
  using CellPool = UICollection<UIModelContextBase>;

  GridContentConstructor(UIModelContextBase* pEmptyCellTemplate, engine::Transform* pGridRoot);

  void Add(const std::string& pColumnRef, UIModelContextBase* pCellTemplate, InfoColumnContentBehavoir pBehavoir,
           std::shared_ptr<InfoTableColumn> pColumnContents);
  void Construct(int32_t pLevel);
  void Clear();

  const std::vector<UIModelContextBase*>& CellList() const { return cellList; }
  int32_t MaxHeight() const { return maxHeight; }
  // The cells of a template's pool (used or not).
  size_t PoolSize(const UIModelContextBase* pTemplate) const;

 private:
  CellPool& PoolOf(UIModelContextBase* pTemplate);
  UIModelContextBase* Take(UIModelContextBase* pTemplate);

  engine::Ref<engine::GameObject> EmptyCell;
  engine::Ref<engine::Transform> gridRoot;
  std::map<const engine::GameObject*, std::unique_ptr<CellPool>> CellCollectionDictionary;
  std::map<const engine::GameObject*, int32_t> CellCollectionTrimDictionary;
  std::vector<InfoColumnContentBehavoir> ColumnBehavoirList;
  std::vector<engine::Ref<engine::GameObject>> ColumnCellTemplateList;
  std::vector<std::shared_ptr<InfoTableColumn>> ColumnContentList;
  std::vector<library::ValueDictionaryPtr> ColumnEmptyContentList;
  int32_t maxHeight = 0;
  std::vector<UIModelContextBase*> cellList;
};

}  // namespace vyk::quillon
