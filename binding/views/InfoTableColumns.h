#pragma once
// The computed columns of a level information table and the components that make them.
//
//   - InfoTableColumn: a header (column reference and header text) and one entry per level row of
//     the data row, in level order; an entry holds the cell's values (none for an empty cell),
//     whether the value differs from the previous level's, and an optional data object.
//   - InfoColumnBase<T>: a column component on the table's object. A single-column component
//     overrides CalculateSingleColumn; the base GetColumns gives that one column with its header
//     set from ColumnRef and Header. A component that makes several columns overrides GetColumns.
//   - TypedInfoTableBase<T>: the table over rows of type T. SetDataObject builds it when the data
//     object is a T (anything else is ignored): the column components on its own object, sorted by
//     Order, each asked for its columns unless it hides always or has no cell template; a column
//     shows always, when it has entries, or when some entry changes, as its component says. The
//     shown columns and their headers are kept, in order, for the grid that lays the cells out.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/views/InfoTableBase.h"
#include "core/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class UIModelContextBase;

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
//   - Pools are kept per template and reused across builds; the cells a build does not need are
//     destroyed at its end. Clear keeps the pools and their cells.
//
class GridContentConstructor {
 public:
  static constexpr const char* ROW_STATE_KEY = "RowState";
  static constexpr const char* SELECTED_ROW = "SelectedRow";
  static constexpr const char* ODD_ROW = "OddRow";
  static constexpr const char* EVEN_ROW = "EvenRow";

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
  struct Pool {
    engine::Ref<UIModelContextBase> source;
    std::vector<engine::Ref<UIModelContextBase>> cells;
    size_t used = 0;
  };
  UIModelContextBase* Take(UIModelContextBase* pTemplate);

  engine::Ref<UIModelContextBase> emptyCell;
  engine::Ref<engine::Transform> gridRoot;
  std::map<const engine::GameObject*, Pool> pools;
  std::vector<InfoColumnContentBehavoir> columnBehavoirList;
  std::vector<engine::Ref<UIModelContextBase>> columnCellTemplateList;
  std::vector<std::shared_ptr<InfoTableColumn>> columnContentList;
  std::vector<library::ValueDictionaryPtr> columnEmptyContentList;
  int32_t maxHeight = 0;
  std::vector<UIModelContextBase*> cellList;
};

template <class T>
class TypedInfoTableBase : public InfoTableBase {
 public:
  struct ShownColumn {
    std::string ColumnRef;
    InfoColumnContentBehavoir ContentBehavoir = InfoColumnContentBehavoir::ShowAll;
    std::shared_ptr<InfoTableColumn> Column;
    engine::Ref<UIModelContextBase> CellTemplate;
  };

  void SetDataObject(const library::Value& pLevel, const library::Value& pDataObject,
                     const std::shared_ptr<library::IMainLoopUtility>& pMainLoopUtility) override {
    const std::shared_ptr<T> row = pDataObject.AsRecordOfKind<T>();
    const int32_t* level = pLevel.GetIf<int32_t>();
    if (row && level != nullptr) SetData(*level, *row, pMainLoopUtility);
  }

  virtual void SetData(int32_t pLevel, const T& pData, const std::shared_ptr<library::IMainLoopUtility>& /*pMainLoopUtility*/) {
    Init();
    TableHeaders.clear();
    shownColumns.clear();
    for (InfoColumnBase<T>* component : Columns()) {
      if (component->ColumnBehavoir() == InfoColumnBehavoir::HideAways || component->CellTemplate() == nullptr) continue;
      for (const std::shared_ptr<InfoTableColumn>& column : component->GetColumns(pLevel, pData)) {
        if (!column || !Shows(component->ColumnBehavoir(), *column)) continue;
        TableHeaders.push_back(column->Header.value_or(InfoTableHeader{}));
        shownColumns.push_back(ShownColumn{component->ColumnRef(), component->ColumnContentBehavoir(), column, component->CellTemplate()});
      }
    }
    // The grid: one grid column per header, the cells row by row, the current level's first
    // cell as the one to scroll to.
    AxisCount = static_cast<int32_t>(TableHeaders.size());
    targetCell = nullptr;
    if (GridRoot.Get() == nullptr) return;
    if (!ContentConstructor) ContentConstructor.made = std::make_unique<GridContentConstructor>(EmptyCellTemplate.Get(), GridRoot.Get());
    ContentConstructor->Clear();
    for (const ShownColumn& shown : shownColumns) {
      ContentConstructor->Add(shown.ColumnRef, shown.CellTemplate.Get(), shown.ContentBehavoir, shown.Column);
    }
    ContentConstructor->Construct(pLevel);
    const auto& cells = ContentConstructor->CellList();
    if (!cells.empty()) {
      const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(AxisCount) * (pLevel - 1), 0, static_cast<int64_t>(cells.size()) - 1);
      targetCell = cells[static_cast<size_t>(index)];
    }
  }

  // The grid's parts, set in the scene: the empty cell's template and the transform that holds
  // the cells (no grid: the table only computes its columns).
  engine::Ref<UIModelContextBase> EmptyCellTemplate;
  engine::Ref<engine::Transform> GridRoot;
  int32_t AxisCount = 0;
  // The cell builder, made at the first build; a copy of the table makes its own.
  struct OwnConstructor {
    OwnConstructor() = default;
    OwnConstructor(const OwnConstructor& /*pOther*/) {}
    OwnConstructor& operator=(const OwnConstructor& /*pOther*/) { return *this; }
    GridContentConstructor* operator->() const { return made.get(); }
    explicit operator bool() const { return made != nullptr; }
    std::unique_ptr<GridContentConstructor> made;
  };
  OwnConstructor ContentConstructor;
  // The first cell of the current level's row, or none for an empty grid.
  UIModelContextBase* TargetCell() const { return targetCell; }

  std::vector<InfoTableHeader> TableHeaders;
  const std::vector<ShownColumn>& ShownColumns() const { return shownColumns; }
  // The column components, sorted by Order when the table first ran.
  std::vector<InfoColumnBase<T>*> Columns() const {
    std::vector<InfoColumnBase<T>*> found;
    for (const auto& column : columns) {
      if (column.Get() != nullptr) found.push_back(column.Get());
    }
    return found;
  }

 protected:
  void OnInit() override {
    columns.clear();
    for (auto* column : gameObject()->template GetComponents<InfoColumnBase<T>>()) columns.emplace_back(column);
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return a.Get()->Order() < b.Get()->Order(); });
  }

 private:
  static bool Shows(InfoColumnBehavoir pBehavoir, const InfoTableColumn& pColumn) {
    switch (pBehavoir) {
      case InfoColumnBehavoir::ShowAlways: return true;
      case InfoColumnBehavoir::ShowIfHasValue: return pColumn.HasContents();
      case InfoColumnBehavoir::ShowIfChangingValues: return pColumn.HasLevelDifferences();
      case InfoColumnBehavoir::HideAways: return false;
    }
    return false;
  }

  std::vector<engine::Ref<InfoColumnBase<T>>> columns;
  std::vector<ShownColumn> shownColumns;
  UIModelContextBase* targetCell = nullptr;
};

}  // namespace vyk::quillon
