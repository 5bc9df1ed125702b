#pragma once
// UICollection<T>: the ordered items of one repeated element of a window: clones of a template
// under a container, each identified by its component T. It creates items on demand, hands
// them out by position, maps a data list onto them and destroys surplus items.
//
// Guarantees:
//   - MapData(data, map) trims from the front (the items that remain are those that stood at
//     the end), creates the missing items at the end, moves each item to its sibling position
//     (item i of n at n-1-i when reversed) and calls map once per element in order.
//   - GetItem with a position outside the list appends a new item at the end, whatever the
//     position asked for.
//   - A new item is a clone of the template's whole object (keeping its active state), placed
//     under the container as the last sibling (the first when reversed), where the template
//     stands when the template is the container's own child.
//   - Trimming destroys the items' objects: at the end of the frame while the game runs, at
//     once while editing.
//   - Map visits the items the action itself appends.
//   - After MapData, in a container with no layout group, the items that stand where the template
//     stands (or on its rows) are laid one row apart, away from the nearer screen edge
//     (StackCollectionRows), so that no item covers another.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// Lays the items of a plain list one row apart, as UIArray::StackRows does toward the screen's
// middle (defined beside it).
void StackCollectionRows(engine::Transform& pRoot, const engine::GameObject& pTemplate,
                         const std::vector<engine::GameObject*>& pItems);

template <class T>
class UICollection {
 public:
  // The items in order; position i is item i (an entry empties when its item is destroyed).
  std::vector<engine::Ref<T>> ItemList;

  UICollection(T* pTemplate, engine::Transform* pItemRoot, bool pReversed = false)
      : ItemTemplate(pTemplate), ItemRoot(pItemRoot), isSiblingOrderReversed(pReversed) {}
  // The template given by its scene object (its component T).
  UICollection(engine::GameObject* pTemplate, engine::Transform* pItemRoot, bool pReversed = false)
      : UICollection(pTemplate != nullptr ? pTemplate->GetComponent<T>() : nullptr, pItemRoot, pReversed) {}

  void Map(const std::function<void(T*)>& pAction) {
    for (size_t i = 0; i < ItemList.size(); ++i) pAction(ItemList[i].Get());
  }
  void Map(const std::function<void(T*, int32_t)>& pAction) {
    for (size_t i = 0; i < ItemList.size(); ++i) pAction(ItemList[i].Get(), static_cast<int32_t>(i));
  }

  template <class TData>
  void MapData(const std::vector<TData>& pData, const std::function<void(T*, const TData&, int32_t)>& pMap) {
    TrimItemList(static_cast<int32_t>(pData.size()));
    for (size_t i = 0; i < pData.size(); ++i) {
      T* item = GetItem(static_cast<int32_t>(i), true);
      tempItem = item;
      if (item != nullptr && pMap) pMap(item, pData[i], static_cast<int32_t>(i));
    }
    T* source = ItemTemplate.Get();
    engine::Transform* root = ItemRoot.Get();
    if (source == nullptr || root == nullptr) return;
    std::vector<engine::GameObject*> items;
    items.reserve(ItemList.size());
    for (const auto& listed : ItemList) items.push_back(listed.Get() != nullptr ? listed.Get()->gameObject() : nullptr);
    StackCollectionRows(*root, *source->gameObject(), items);
  }

  void Clear() { TrimItemList(0); }

  // Destroys items from the front until at most pCount remain.
  void TrimItemList(int32_t pCount) {
    while (!ItemList.empty() && static_cast<int64_t>(ItemList.size()) > pCount) {
      DestroyItem(ItemList.front().Get());
      ItemList.erase(ItemList.begin());
    }
  }
  // Destroys items from the end until at most pCount remain.
  void TrimItemListFromEnd(int32_t pCount) {
    while (!ItemList.empty() && static_cast<int64_t>(ItemList.size()) > pCount) {
      DestroyItem(ItemList.back().Get());
      ItemList.pop_back();
    }
  }

  T* GetItem(int32_t pIndex, bool pSetSiblingIndex) {
    const int32_t count = static_cast<int32_t>(ItemList.size());
    if (pIndex < 0 || pIndex >= count) return AppendItem();
    T* item = ItemList[static_cast<size_t>(pIndex)].Get();
    if (pSetSiblingIndex && item != nullptr) {
      item->transform()->SetSiblingIndex(isSiblingOrderReversed ? count - 1 - pIndex : pIndex);
    }
    return item;
  }

  // A new clone of the template appended at the end; null without a template.
  T* AppendItem() {
    T* source = ItemTemplate.Get();
    if (source == nullptr) return nullptr;
    T* clone = engine::Instantiate(source);
    AddItem(clone, true, true);
    // A new item stands where its template stands under the container (the copy was made at the
    // template's place in the world, which under the container is another place).
    if (clone != nullptr && source->transform()->parent() == ItemRoot.Get()) {
      clone->transform()->SetLocalPosition(source->transform()->localPosition());
    }
    return clone;
  }

  T* AddItem(T* pItem, bool pSetSiblingIndex, bool pSetParent) {
    if (pItem == nullptr) return nullptr;
    if (pSetParent) pItem->transform()->SetParent(ItemRoot.Get(), false);
    if (pSetSiblingIndex) {
      if (isSiblingOrderReversed) {
        pItem->transform()->SetAsFirstSibling();
      } else {
        pItem->transform()->SetAsLastSibling();
      }
    }
    ItemList.emplace_back(pItem);
    return pItem;
  }

  // The live items in order.
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (const auto& item : ItemList) {
      if (T* live = item.Get()) out.push_back(live);
    }
    return out;
  }
  size_t Count() const { return ItemList.size(); }
  bool IsSiblingOrderReversed() const { return isSiblingOrderReversed; }
  void SetSiblingOrderReversed(bool pReversed) { isSiblingOrderReversed = pReversed; }
  engine::Transform* GetItemRoot() const { return ItemRoot.Get(); }

 private:
  static void DestroyItem(T* pItem) {
    if (pItem == nullptr) return;
    if (engine::Application::isPlaying()) {
      engine::Destroy(pItem->gameObject());
    } else {
      engine::DestroyImmediate(pItem->gameObject());
    }
  }

  engine::Ref<T> ItemTemplate;
  engine::Ref<engine::Transform> ItemRoot;
  bool isSiblingOrderReversed = false;
  engine::Ref<T> tempItem;
};

}  // namespace vyk::quillon
