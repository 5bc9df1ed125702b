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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/views/InfoTableBase.h"
#include "core/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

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

template <class T>
class TypedInfoTableBase : public InfoTableBase {
 public:
  struct ShownColumn {
    std::string ColumnRef;
    InfoColumnContentBehavoir ContentBehavoir = InfoColumnContentBehavoir::ShowAll;
    std::shared_ptr<InfoTableColumn> Column;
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
        shownColumns.push_back(ShownColumn{component->ColumnRef(), component->ColumnContentBehavoir(), column});
      }
    }
  }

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
};

}  // namespace vyk::quillon
