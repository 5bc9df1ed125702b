#pragma once
// UIArray: the pooled item list: one item per element of a data list, each item a copy of one
// item template (a child of the list's container, kept inactive). The current items are kept in
// order in a UICollection, the spare ones, inactive, in a StackPool that makes no items ahead:
// mapping a new list reuses the items it has and spare items from its pool, and an item is
// copied only when the pool is empty, one copy per request. Every copy the list makes is also
// kept in PrecachedItems (with the copies made ahead in the editor), which Purge destroys.
//
// The template is the Template field, or, when that is unset or lies outside the list's own
// scene object (a copied list keeps the field of the list it was copied from), the list's first
// child. A list without a template never initialises: its operations do nothing.
//
// Guarantees:
//   - A plain list whose container has no layout group lays its items one below another at the
//     end of each mapping, in list order, a row's height (the template's) apart, the first where
//     the template stands; an item something else placed keeps its place.
//   - MapData shrinks from the front: with more items than elements the first items go back to
//     the pool (inactive, left under the container); the remaining items keep their objects and
//     take sibling positions 0..n-1 (n-1..0 with ReverseSiblingOrder); then the mapping function
//     runs once per element in order, and OnDataChange is raised.
//   - An item is either listed (active) or pooled (inactive), never both.
//   - A copy of a list (Instantiate) takes the editor fields only, pointed at the copy's own
//     parts (template, container, filter, empty state): its items, pool and initialisation are its
//     own. The items its original had made were copied with it; the copy takes them into its own
//     pool (inactive) when it initialises, so a copy of a filled list shows no stale rows.
//   - With SubscribeToFilter set, the list filters itself (UIFilterTree::Filter) after each
//     selection of the tree and then shows its empty state when no item is active; the
//     subscription ends when the list is destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "binding/lists/UICollection.h"
#include "core/StackPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIFilterTree;

class UIArray : public engine::Cloneable<UIArray> {
 public:
  // Editor fields.
  engine::Ref<engine::GameObject> Template;
  int32_t StartCount = 0;
  int32_t PreCacheCount = 0;
  // Copies made ahead in the editor, and every copy the list makes.
  std::vector<engine::Ref<engine::GameObject>> PrecachedItems;
  bool ReverseSiblingOrder = false;
  engine::Ref<engine::Transform> OverrideRoot;
  bool OverrideSiblingOrder = false;
  engine::Ref<UIFilterTree> SubscribeToFilter;
  engine::Ref<engine::GameObject> EmptyStateRoot;
  engine::UIEvent<> OnDataChange;

  UIArray() = default;
  UIArray(const UIArray& pOther);
  UIArray& operator=(const UIArray&) = delete;
  ~UIArray() override;

  // Sets the list up once and returns it.
  virtual UIArray* Initialize();

  // One item per element: pMap(item component, element, position).
  template <class TData, class TItem>
  void MapData(const std::vector<TData>& pData, const std::function<void(TItem*, const TData&, int32_t)>& pMap) {
    Initialize();
    if (!initialized) return;
    Shrink(pData.size());
    for (size_t i = 0; i < pData.size(); ++i) {
      engine::GameObject* item = ItemAt(static_cast<int32_t>(i));
      if (pMap) pMap(item != nullptr ? item->GetComponent<TItem>() : nullptr, pData[i], static_cast<int32_t>(i));
    }
    FinishMapping(pData.empty());
  }

  // Adds one item at the end for the element: pMap(item component, element, the item count
  // after the addition, so the first item of an empty list gets 1). The empty-state object
  // and OnDataChange are left alone.
  template <class TData, class TItem>
  void AppendData(const TData& pData, const std::function<void(TItem*, const TData&, int32_t)>& pMap) {
    Initialize();
    if (!initialized) return;
    engine::GameObject* item = TakeFromPool();
    AddToList(item);
    if (pMap) pMap(item != nullptr ? item->GetComponent<TItem>() : nullptr, pData, CollectionCount());
  }
  // The one-element AppendData for each element in order.
  template <class TData, class TItem>
  void AppendData(const std::vector<TData>& pData, const std::function<void(TItem*, const TData&, int32_t)>& pMap) {
    for (const TData& element : pData) AppendData<TData, TItem>(element, pMap);
  }
  // A spare item (placed and shown) for a one-off use: it is no part of the list (not counted,
  // not mapped, not listed) until the taker hands it back with Recycle.
  template <class TData, class TItem>
  engine::GameObject* MapAvailableItem(const TData& pData, const std::function<void(TItem*, const TData&)>& pMap) {
    Initialize();
    if (!initialized) return nullptr;
    engine::GameObject* item = TakeFromPool();
    if (pMap) pMap(item != nullptr ? item->GetComponent<TItem>() : nullptr, pData);
    return item;
  }

  // Lays the items of a plain list (a container with no layout group) one after another, in
  // list order, each a row's height (the template's) from the one before, the first where the
  // template stands, so that no row covers another; an item something else placed (off the
  // template's column or between its rows) keeps its place. The rows go down, or, with
  // pTowardTheMiddle, away from the screen edge the template's controls stand nearer (a list whose
  // controls stand in the screen's lower half grows upward), so that they stay on the screen.
  // A template whose controls stand within ScreenEdgeBand of a screen edge (the frame in which the
  // window layer places the controls no builder placed; 0, the default, for none) keeps its first
  // row where it stands and lays the rest past the frame, across each edge it lies along, going
  // away from a bottom or top edge; the top edge's frame starts ScreenTopReserve below the screen's
  // top.
  static void StackRows(engine::Transform& pRoot, const engine::GameObject& pTemplate,
                        const std::vector<engine::GameObject*>& pItems, bool pTowardTheMiddle = false);
  static inline float ScreenEdgeBand = 0;
  static inline float ScreenTopReserve = 0;
  // Where a point of a window will stand on the screen once its window is shown (set by the window
  // layer, which knows where windows stand when shown; unset, where the point stands now): a list
  // is often filled while its window still stands aside.
  static inline std::function<engine::Vector3(const engine::Transform&)> ShownPoint;

  // A copy of the current items, in list order (empty before initialisation).
  std::vector<engine::GameObject*> GetItems() const;
  // The component T of every current item, in order (null for items without one).
  template <class T>
  std::vector<T*> GetItems() const {
    std::vector<T*> out;
    for (engine::GameObject* item : GetItems()) out.push_back(item != nullptr ? item->GetComponent<T>() : nullptr);
    return out;
  }
  // Calls pAction with the component T of every current item that has one, in order.
  template <class T>
  void RunActionOnItems(const std::function<void(T*)>& pAction) {
    Initialize();
    for (T* component : GetItems<T>()) {
      if (component != nullptr && pAction) pAction(component);
    }
  }
  // As above with the item's position in the list.
  template <class T>
  void RunActionOnItems(const std::function<void(T*, int32_t)>& pAction) {
    Initialize();
    const std::vector<T*> components = GetItems<T>();
    for (size_t i = 0; i < components.size(); ++i) {
      if (components[i] != nullptr && pAction) pAction(components[i], static_cast<int32_t>(i));
    }
  }
  int32_t CollectionCount() const { return collection ? static_cast<int32_t>(collection->ItemList.size()) : 0; }
  // The component T of the item at that position; null outside the list.
  template <class T>
  T* GetItem(int32_t pIndex) const {
    if (!collection || pIndex < 0 || pIndex >= CollectionCount()) return nullptr;
    engine::Transform* item = collection->ItemList[static_cast<size_t>(pIndex)].Get();
    return item != nullptr ? item->gameObject()->GetComponent<T>() : nullptr;
  }
  // The position of the item whose scene object this is; -1 when none is.
  int32_t GetIndex(const engine::GameObject* pItem) const;
  // Returns an item to the pool; a null or already pooled item is ignored.
  void Recycle(engine::GameObject* pItem);
  // Destroys at once everything in PrecachedItems, last first, and empties it.
  void Purge();
  // Destroys every current item, last first, emptying the list; the pool is untouched.
  void PurgeData();
  bool HasPrecachedItems() const { return !PrecachedItems.empty(); }
  int32_t GetPrecacheCount() const { return PreCacheCount; }
  engine::Transform* TargetRoot() const { return cachedRoot.Get(); }
  engine::GameObject* GetTemplate() const { return resolvedTemplate.Get(); }
  engine::GameObject* TemplateResource() const { return resolvedTemplate.Get(); }
  size_t PooledCount() const { return pool ? static_cast<size_t>(pool->ElementsAvailable()) : 0; }

  // The filter hook: asks the subscribed tree to filter this list, then PostFilterEmptyCheck.
  void OnFilterDidUpdate();
  // Shows the empty state exactly when no current item is active.
  void PostFilterEmptyCheck();

 protected:
  void Awake() override { Initialize(); }
  void OnDestroy() override;

  virtual engine::GameObject* CreatePooledObject();
  virtual void ActivatePooledObject(engine::GameObject* pItem);
  virtual void DeactivatePooledObject(engine::GameObject* pItem);
  virtual void DeletePooledObject(engine::GameObject* pItem);
  // Hooks of the initialisation and mapping steps that kinds of list change.
  // Runs once the template and container are known, before any item is made.
  virtual void OnInitializing() {}
  virtual bool SubscribesToFilter() const { return true; }
  virtual bool CollectionReversed() const { return ReverseSiblingOrder; }
  // Adds an item to the collection (placed and re-parented for a plain list).
  virtual void AddToList(engine::GameObject* pItem);
  // The end of a mapping: the empty state and OnDataChange for a plain list.
  virtual void FinishMapping(bool pEmpty);

  bool initialized = false;
  std::unique_ptr<UICollection<engine::Transform>> collection;

 private:
  engine::GameObject* ResolveTemplate() const;
  engine::GameObject* TakeFromPool();
  void Shrink(size_t pCount);
  engine::GameObject* ItemAt(int32_t pIndex);

  using Pool = library::StackPool<engine::Ref<engine::Transform>>;

  engine::Ref<engine::GameObject> resolvedTemplate;
  engine::Ref<engine::Transform> cachedRoot;
  std::unique_ptr<Pool> pool;
  engine::Ref<UIFilterTree> subscribedFilter;
  uint64_t filterSubscription = 0;
};

}  // namespace vyk::quillon
