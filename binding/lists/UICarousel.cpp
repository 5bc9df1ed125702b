#include "binding/lists/UICarousel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using library::Value;

UIArray* UICarousel::Items() const {
  if (UIArray* set = ItemsContainer.Get()) return set;
  engine::Transform* child = transform() != nullptr ? transform()->Find(ITEMS_NAME) : nullptr;
  return child != nullptr ? child->gameObject()->GetComponent<UIArray>() : nullptr;
}

UIModelContextBase* UICarousel::GetMainDisplay() const {
  if (UIModelContextBase* set = MainDisplay.Get()) return set;
  engine::Transform* child = transform() != nullptr ? transform()->Find(MAIN_DISPLAY_NAME) : nullptr;
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

engine::Transform* UICarousel::GetContentRoot() const {
  UIArray* items = Items();
  return items != nullptr ? items->transform() : nullptr;
}

UIModelContextBase* UICarousel::GetSelected() const {
  UIArray* items = Items();
  if (items == nullptr || selectedIndex < 0) return nullptr;
  const auto contexts = items->GetItems<UIModelContextBase>();
  return static_cast<size_t>(selectedIndex) < contexts.size() ? contexts[static_cast<size_t>(selectedIndex)] : nullptr;
}

void UICarousel::MapItems() {
  UIArray* items = Items();
  if (items == nullptr) return;
  items->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
      entries, [](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t pIndex) {
        if (pItem == nullptr) return;
        pItem->ClearValues();
        if (pEntry) pItem->SetValues(*pEntry);
        pItem->SetValue(INDEX_KEY, Value(pIndex));
      });
}

void UICarousel::FillMainDisplay() {
  UIModelContextBase* main = GetMainDisplay();
  if (main == nullptr) return;
  main->ClearValues();
  main->SetContextData(Value());
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= entries.size()) return;
  if (const auto& entry = entries[static_cast<size_t>(selectedIndex)]) {
    main->SetValues(*entry);
    if (const auto found = entry->find(CONTEXT_KEY); found != entry->end()) main->SetContextData(found->second);
  }
}

void UICarousel::Setup(const DisplayList& pEntries) {
  entries = pEntries;
  selectedIndex = -1;
  MapItems();
  if (!entries.empty()) HandleItemSelected(0);
}

void UICarousel::Refresh(const DisplayList& pEntries) {
  entries = pEntries;
  MapItems();
  if (entries.empty()) {
    selectedIndex = -1;
    FillMainDisplay();
    return;
  }
  if (selectedIndex >= 0 && selectedIndex < Count()) {
    FillMainDisplay();
    OnRefreshMainDisplay.Invoke();
    return;
  }
  selectedIndex = -1;
  HandleItemSelected(0);
}

void UICarousel::HandleItemSelected(int32_t pIndex) {
  if (pIndex < 0 || pIndex >= Count()) return;
  selectedIndex = pIndex;
  FillMainDisplay();
  OnItemSelected.Invoke();
  OnRefreshMainDisplay.Invoke();
}

void UICarousel::SelectNextItem() {
  if (entries.empty()) return;
  HandleItemSelected(std::min(selectedIndex + 1, Count() - 1));
}

}  // namespace vyk::quillon
