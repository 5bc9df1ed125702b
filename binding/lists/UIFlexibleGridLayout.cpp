/*
 * Makes the items of a pooled list row by row: CreatePooledObject puts each new item into the
 * latest row and calls NewRow once that row is full. latestRow and latestRowChildCount carry the
 * fill state between calls, and NewRow resets both together.
 */
#include "binding/lists/UIFlexibleGridLayout.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

UIFlexibleGridLayout::UIFlexibleGridLayout(const UIFlexibleGridLayout& pOther)
    : Cloneable(pOther), GridRowTemplate(pOther.GridRowTemplate), MaxNumColumns(pOther.MaxNumColumns) {
  // A grid copied with its window makes its rows from the copied row template, beside it.
  if (!engine::CloneRemap::IsCopying()) return;
  // The template is swapped in a fixup because its copy may not exist yet while this constructor
  // runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) GridRowTemplate = pMap.CopyOfAs(GridRowTemplate.Get());
  });
}

void UIFlexibleGridLayout::NewRow() {
  engine::HorizontalLayoutGroup* rowTemplate = GridRowTemplate.Get();
  if (rowTemplate == nullptr) return;
  engine::GameObject* row = engine::Instantiate(rowTemplate->gameObject(), rowTemplate->transform()->parent(), false);
  row->transform()->SetAsLastSibling();
  row->SetActive(true);
  rows.emplace_back(row);
  if (engine::Transform* parent = row->transform()->parent()) {
    // Passes all rows made so far, not just the new one, since StackRows places them as a whole.
    std::vector<engine::GameObject*> live;
    for (const auto& made : rows) live.push_back(made.Get());
    StackRows(*parent, *rowTemplate->gameObject(), live, true);
  }
  latestRow = row->GetComponent<engine::HorizontalLayoutGroup>();
  latestRowChildCount = 0;
  ++rowCount;
  OverrideRoot = row->transform();
}

engine::GameObject* UIFlexibleGridLayout::CreatePooledObject() {
  engine::GameObject* source = GetTemplate();
  if (source == nullptr) return nullptr;
  // With MaxNumColumns 3, items one to three fill a row; the fourth finds the count at 3, gets a
  // new row and sets the count to 1. A limit of 0 gives each item its own row. Without a row
  // template latestRow stays null and the item goes beside its own template.
  if (latestRowChildCount >= MaxNumColumns || latestRow.Get() == nullptr) NewRow();
  engine::HorizontalLayoutGroup* row = latestRow.Get();
  engine::GameObject* made = engine::Instantiate(source, row != nullptr ? row->transform() : source->transform()->parent(), false);
  if (!OverrideSiblingOrder) made->transform()->SetAsLastSibling();
  made->SetActive(true);
  ++latestRowChildCount;
  PrecachedItems.emplace_back(made);
  return made;
}

void UIFlexibleGridLayout::AddToList(engine::GameObject* pItem) {
  if (pItem == nullptr) return;
  collection->AddItem(pItem->transform(), !OverrideSiblingOrder, false);
}

}  // namespace vyk::quillon
