#pragma once
// UIFlexibleGridLayout: a pooled item list whose items sit in rows: each row is a copy of a row
// template that carries a horizontal layout group (which places the cells), and a row takes at
// most MaxNumColumns items before the next row is made below it. Callers use it as a UIArray.
//
// Guarantees:
//   - An item stays in the row it was made in for its whole life: activating one neither
//     re-parents nor moves it, and items recycled into the pool wait, inactive, in their rows.
//   - Rows are only ever added, when an item is made while the latest row is full; the first
//     row exists before any item is made (also those the initialisation makes ahead).
//   - Mapping neither switches the empty state nor raises OnDataChange; the sibling order is
//     never reversed and the grid subscribes to no filter tree.
//   - A copy (Instantiate of its window) makes its rows from the copied row template and starts
//     with no rows of its own.
//   - In a container with no layout group, each row is laid a row template's height from the one
//     before, away from the screen edge the template's controls stand nearer (UIArray::StackRows),
//     so that no row covers another.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "binding/lists/UIArray.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIFlexibleGridLayout : public engine::Cloneable<UIFlexibleGridLayout, UIArray> {
 public:
  // Editor fields.
  engine::Ref<engine::HorizontalLayoutGroup> GridRowTemplate;
  int32_t MaxNumColumns = 1;

  UIFlexibleGridLayout() = default;
  UIFlexibleGridLayout(const UIFlexibleGridLayout& pOther);

  engine::HorizontalLayoutGroup* LatestRow() const { return latestRow.Get(); }
  int32_t LatestRowChildCount() const { return latestRowChildCount; }
  int32_t RowCount() const { return rowCount; }

 protected:
  engine::GameObject* CreatePooledObject() override;
  void ActivatePooledObject(engine::GameObject* pItem) override { pItem->SetActive(true); }
  void OnInitializing() override { NewRow(); }
  bool SubscribesToFilter() const override { return false; }
  bool CollectionReversed() const override { return false; }
  void AddToList(engine::GameObject* pItem) override;
  void FinishMapping(bool) override {}

 private:
  void NewRow();

  engine::Ref<engine::HorizontalLayoutGroup> latestRow;
  std::vector<engine::Ref<engine::GameObject>> rows;
  int32_t latestRowChildCount = 0;
  int32_t rowCount = 0;
};

}  // namespace vyk::quillon
