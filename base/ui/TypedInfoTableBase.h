#pragma once
// TypedInfoTableBase<T>: the level information table over rows of type T (a building type, a
// technology), a scene component with its column components (InfoColumnBase<T>) beside it on
// its own object. A bound table view feeds it a level and a data object; a data object of
// another type is ignored.
//
//   - Build: the column components, sorted by Order at the first build, each asked for its
//     columns unless it hides always or has no cell template; a computed column shows always,
//     when it has entries, or when some entry changes, as its component says. Each shown column
//     adds its header and is laid out by the content constructor as pooled cells of the flexible
//     grid (FlexGrid), one grid column per header, one row per level.
//   - The cell to scroll to is the first cell of the current level's row (clamped to the cells:
//     a level past the rows aims at the last cell, one below 1 at the first); an empty grid has
//     none.
//   - A grid that does not lay itself out (AutoUpdateLayout false) is laid out for 4 frames once
//     its object is active. When the grid reports its column widths, the header cells get
//     "HeaderReference", "HeaderText" and "HeaderWidth" (one per width, up to the header count),
//     and the scroll view brings the middle of the target cell to 15% from its top.
//   - Cells and header cells are pooled and reused across builds; only the difference in count
//     is made or destroyed. A copy of the table makes its own constructor and header pool.
//
// Main thread only (scene component, frame-stepped routine).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "binding/views/InfoTableColumns.h"
#include "core/IMainLoopUtility.h"
#include "data/core/GameUtil.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"
#include "ui/windows/layout/FlexGridLayout.h"

namespace vyk::quillon {

template <class T>
class TypedInfoTableBase : public InfoTableBase {
 public:
  static constexpr float SCROLL_POSITION = 0.15F;
  static constexpr int32_t AUTO_LAYOUT_FRAMES = 4;

  struct ShownColumn {
    std::string ColumnRef;
    InfoColumnContentBehavoir ContentBehavoir = InfoColumnContentBehavoir::ShowAll;
    std::shared_ptr<InfoTableColumn> Column;
    engine::Ref<UIModelContextBase> CellTemplate;
  };

  // A part made at the first use; a copy of the table starts without one.
  template <class P>
  struct Own {
    Own() = default;
    Own(const Own& /*pOther*/) {}
    Own& operator=(const Own& /*pOther*/) { return *this; }
    P* operator->() const { return made.get(); }
    P* get() const { return made.get(); }
    explicit operator bool() const { return made != nullptr; }
    std::unique_ptr<P> made;
  };

  TypedInfoTableBase() = default;
  // A copy points at the copies of the parts that were copied with it; it collects its columns
  // and makes its cells afresh.
  TypedInfoTableBase(const TypedInfoTableBase& pOther)
      : InfoTableBase(pOther),
        HeaderTemplate(pOther.HeaderTemplate),
        HeaderRoot(pOther.HeaderRoot),
        ContentScroll(pOther.ContentScroll),
        ContentRootRect(pOther.ContentRootRect),
        FlexGrid(pOther.FlexGrid),
        EmptyCellTemplate(pOther.EmptyCellTemplate) {
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (self.expired()) return;
      HeaderTemplate = pMap.CopyOfAs(HeaderTemplate.Get());
      HeaderRoot = pMap.CopyOfAs(HeaderRoot.Get());
      ContentScroll = pMap.CopyOfAs(ContentScroll.Get());
      ContentRootRect = pMap.CopyOfAs(ContentRootRect.Get());
      FlexGrid = pMap.CopyOfAs(FlexGrid.Get());
      EmptyCellTemplate = pMap.CopyOfAs(EmptyCellTemplate.Get());
    });
  }

  void SetDataObject(const library::Value& pLevel, const library::Value& pDataObject,
                     const std::shared_ptr<library::IMainLoopUtility>& pMainLoopUtility) override {
    const std::shared_ptr<T> row = pDataObject.AsRecordOfKind<T>();
    const int32_t* level = pLevel.GetIf<int32_t>();
    if (row && level != nullptr) SetData(*level, *row, pMainLoopUtility);
  }

  virtual void SetData(int32_t pLevel, const T& pData, const std::shared_ptr<library::IMainLoopUtility>& pMainLoopUtility) {
    Init();
    TableHeaders.clear();
    shownColumns.clear();
    if (ContentConstructor) ContentConstructor->Clear();
    for (InfoColumnBase<T>* component : Columns()) {
      if (component->ColumnBehavoir() == InfoColumnBehavoir::HideAways || component->CellTemplate() == nullptr) continue;
      for (const std::shared_ptr<InfoTableColumn>& column : component->GetColumns(pLevel, pData)) {
        if (!column || !Shows(component->ColumnBehavoir(), *column)) continue;
        TableHeaders.push_back(column->Header.value_or(InfoTableHeader{}));
        shownColumns.push_back(ShownColumn{component->ColumnRef(), component->ColumnContentBehavoir(), column, component->CellTemplate()});
        if (ContentConstructor) {
          ContentConstructor->Add(component->ColumnRef(), component->CellTemplate(), component->ColumnContentBehavoir(), column);
        }
      }
    }
    const auto axisCount = static_cast<int32_t>(TableHeaders.size());
    if (FlexGridLayout* grid = FlexGrid.Get()) grid->AxisCount = axisCount;
    if (headerItemList) headerItemList->TrimItemList(axisCount);
    targetRowRect = nullptr;
    targetCell = nullptr;
    if (!ContentConstructor) return;
    ContentConstructor->Construct(pLevel);
    const auto& cells = ContentConstructor->CellList();
    if (!cells.empty()) {
      const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(axisCount) * (static_cast<int64_t>(pLevel) - 1), 0,
                                                static_cast<int64_t>(cells.size()) - 1);
      targetCell = cells[static_cast<size_t>(index)];
      targetRowRect = targetCell->gameObject()->template GetComponent<engine::RectTransform>();
    }
    FlexGridLayout* grid = FlexGrid.Get();
    if (grid != nullptr && !grid->AutoUpdateLayout && pMainLoopUtility) pMainLoopUtility->StartRoutine(TriggerLayoutCalc(pMainLoopUtility));
  }

  // The grid's report after it computed its columns and rows: the header cells and the scroll.
  void OnGridValuesCalculated(const std::vector<float>& pColumnWidths, const std::vector<float>& /*pRowHeights*/) {
    const size_t count = std::min(TableHeaders.size(), pColumnWidths.size());
    if (headerItemList) {
      for (size_t i = 0; i < count; ++i) {
        UIModelContextBase* header = headerItemList->GetItem(static_cast<int32_t>(i), true);
        if (header == nullptr) continue;
        header->SetValue("HeaderReference", library::Value(TableHeaders[i].HeaderRef));
        header->SetValue("HeaderText", library::Value(TableHeaders[i].HeaderLoc));
        header->SetValue("HeaderWidth", library::Value(pColumnWidths[i]));
        header->gameObject()->SetActive(true);
      }
    }
    if (engine::RectTransform* target = targetRowRect.Get()) {
      GameUtil::SetVerticalPositionOfScrollItemInView(SCROLL_POSITION, ContentScroll.Get(), ContentRootRect.Get(), target, 0.5F);
    }
  }

  // Waits while the grid's object is inactive, then lays the grid out for 4 frames. The routine
  // holds neither the table nor the utility: it ends when the grid is gone.
  engine::Routine TriggerLayoutCalc(const std::shared_ptr<library::IMainLoopUtility>& pMainLoopUtility) {
    return LayoutWhenActive(FlexGrid, pMainLoopUtility);
  }

  // The scene's parts: the header template and its container, the scroll view and its content,
  // the grid of the cells and the empty cell's template (no grid: the table only computes its
  // columns and headers).
  engine::Ref<UIModelContextBase> HeaderTemplate;
  engine::Ref<engine::Transform> HeaderRoot;
  engine::Ref<engine::ScrollRect> ContentScroll;
  engine::Ref<engine::RectTransform> ContentRootRect;
  engine::Ref<FlexGridLayout> FlexGrid;
  engine::Ref<UIModelContextBase> EmptyCellTemplate;

  std::vector<InfoTableHeader> TableHeaders;
  Own<GridContentConstructor> ContentConstructor;
  Own<UICollection<UIModelContextBase>> headerItemList;

  // The grid's column count (the headers of the last build).
  int32_t AxisCount() const { return static_cast<int32_t>(TableHeaders.size()); }
  // The first cell of the current level's row, or none for an empty grid.
  UIModelContextBase* TargetCell() const { return targetCell; }
  engine::RectTransform* TargetRowRect() const { return targetRowRect.Get(); }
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
    if (FlexGridLayout* grid = FlexGrid.Get()) {
      ContentConstructor.made = std::make_unique<GridContentConstructor>(EmptyCellTemplate.Get(), grid->transform());
    }
    if (HeaderTemplate.Get() != nullptr) {
      headerItemList.made = std::make_unique<UICollection<UIModelContextBase>>(HeaderTemplate.Get(), HeaderRoot.Get(), false);
    }
    columns.clear();
    for (auto* column : gameObject()->template GetComponents<InfoColumnBase<T>>()) columns.emplace_back(column);
    std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.Get()->Order() < b.Get()->Order(); });
    if (UIModelContextBase* header = HeaderTemplate.Get()) header->gameObject()->SetActive(false);
    if (UIModelContextBase* empty = EmptyCellTemplate.Get()) empty->gameObject()->SetActive(false);
    for (InfoColumnBase<T>* column : Columns()) {
      if (UIModelContextBase* cell = column->CellTemplate()) cell->gameObject()->SetActive(false);
    }
    if (FlexGridLayout* grid = FlexGrid.Get()) {
      subscribedGrid = grid;
      gridListener = grid->OnColumnAndRowCalculated.AddListener(
          [self = engine::Ref<TypedInfoTableBase>(this)](std::vector<float>& pWidths, std::vector<float>& pHeights) {
            if (TypedInfoTableBase* table = self.Get()) table->OnGridValuesCalculated(pWidths, pHeights);
          });
    }
  }

  void OnDestroy() override {
    columns.clear();
    TableHeaders.clear();
    shownColumns.clear();
    if (ContentConstructor) ContentConstructor->Clear();
    if (FlexGridLayout* grid = subscribedGrid.Get(); grid != nullptr && gridListener != 0) {
      grid->OnColumnAndRowCalculated.RemoveListener(gridListener);
    }
    gridListener = 0;
    InfoTableBase::OnDestroy();
  }

 private:
  static engine::Routine LayoutWhenActive(engine::Ref<FlexGridLayout> pGrid, std::weak_ptr<library::IMainLoopUtility> pMainLoopUtility) {
    while (pGrid.Get() != nullptr && !pGrid->gameObject()->activeInHierarchy()) co_await engine::WaitForNextFrame{};
    const auto utility = pMainLoopUtility.lock();
    if (FlexGridLayout* live = pGrid.Get(); live != nullptr && utility) utility->StartRoutine(live->SetToAutoForFrames(AUTO_LAYOUT_FRAMES));
  }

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
  engine::Ref<engine::RectTransform> targetRowRect;
  engine::Ref<FlexGridLayout> subscribedGrid;
  uint64_t gridListener = 0;
};

}  // namespace vyk::quillon
