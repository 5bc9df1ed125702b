#pragma once
// The collection model views: bound views whose Key names a list in their model context and
// that show one item per element, mapping each element onto an item's model context.
//
//   UICollectionModelViewBase         the item sources: ItemArray (a pooled list) when set,
//                                     else an own UICollection made from ItemTemplate under
//                                     ItemRoot (the view's transform when unset)
//   UICollectionModelViewGeneric<T>   maps the list of T delivered under Key: each item's
//                                     context is cleared and gets "ModelData" = the element
//   UICollectionModelView             T = dictionary: the item's context is cleared and gets
//                                     the dictionary's entries
//   UICollectionArrayModelViewGeneric<TSource, TItem>, UICollectionArrayModelView
//                                     also remap the list under Key at every whole-context
//                                     change (any key of the context)
//   UICollectionInfiniteView          hands the list of dictionaries to an infinite item panel (IInfiniteItemPanel)
//
// Guarantees:
//   - A value under Key that is not a list, or no value, leaves the items as they are.
//   - Elements that do not convert to the element type are skipped.
//   - The template is hidden from the view's creation on; items are activated by the mapping.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "binding/lists/IInfiniteItemPanel.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollection.h"
#include "binding/views/UIModelView.h"
#include "binding/views/ViewCopyBinding.h"
#include "core/Value.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

namespace collection_detail {
// The elements of a list that convert to T, in order.
template <class T>
std::vector<T> ElementsOf(const library::ValueList& pList) {
  std::vector<T> out;
  out.reserve(pList.size());
  for (const library::Value& element : pList) {
    T converted{};
    if (element.TryConvertTo(converted)) out.push_back(std::move(converted));
  }
  return out;
}
// The elements of a list value that convert to T, in order; none when the value is no list.
template <class T>
std::optional<std::vector<T>> ListOf(const library::Value& pValue) {
  const library::ValueListPtr& list = pValue.AsList();
  if (!list) return std::nullopt;
  return ElementsOf<T>(*list);
}
}  // namespace collection_detail

class UICollectionModelViewBase : public UIModelKeySearchView {
 public:
  UICollectionModelViewBase() = default;
  // A copy takes the editor fields, pointed at the copied root, template and array when they were
  // copied with it, and listens to the copy of its original's context; it makes its own item
  // collection when first used.
  UICollectionModelViewBase(const UICollectionModelViewBase& pOther)
      : UIModelKeySearchView(pOther),
        ItemRoot(pOther.ItemRoot),
        ItemTemplate(pOther.ItemTemplate),
        ItemArray(pOther.ItemArray),
        SiblingOrderReversed(pOther.SiblingOrderReversed) {
    BindCopyToCopiedContext(*this, pOther);
    if (!engine::CloneRemap::IsCopying()) return;
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (self.expired()) return;
      ItemRoot = pMap.CopyOfAs(ItemRoot.Get());
      ItemTemplate = pMap.CopyOfAs(ItemTemplate.Get());
      ItemArray = pMap.CopyOfAs(ItemArray.Get());
    });
  }
  UICollectionModelViewBase& operator=(const UICollectionModelViewBase&) = delete;

  // Editor fields.
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<UIModelContextBase> ItemTemplate;
  engine::Ref<UIArray> ItemArray;
  bool SiblingOrderReversed = false;

  // The authoring aid: a UIArray on the view's object when it has none, then the base's.
  void QuickSetup() override {
    if (GetComponent<UIArray>() == nullptr) gameObject()->AddComponent<UIArray>();
    UIModelKeySearchView::QuickSetup();
  }

 protected:
  void Awake() override {
    UIModelKeySearchView::Awake();
    if (UIModelContextBase* itemTemplate = ItemTemplate.Get()) itemTemplate->gameObject()->SetActive(false);
  }

  // The own collection's items laid one after another under their root when the root has no
  // layout group and the template stands there (UIArray::StackRows, away from the nearer edge).
  void StackOwnItems() {
    UIModelContextBase* source = ItemTemplate.Get();
    engine::Transform* root = itemCollection().GetItemRoot();
    if (source == nullptr || root == nullptr || source->transform()->parent() != root) return;
    std::vector<engine::GameObject*> items;
    for (UIModelContextBase* item : itemCollection().Items()) items.push_back(item->gameObject());
    UIArray::StackRows(*root, *source->gameObject(), items, true);
  }

  UICollection<UIModelContextBase>& itemCollection() {
    if (!_itemCollection) {
      engine::Transform* root = ItemRoot.Get() != nullptr ? ItemRoot.Get() : transform();
      _itemCollection = std::make_unique<UICollection<UIModelContextBase>>(ItemTemplate.Get(), root, SiblingOrderReversed);
    }
    return *_itemCollection;
  }

 private:
  std::unique_ptr<UICollection<UIModelContextBase>> _itemCollection;
};

template <class T>
class UICollectionModelViewGeneric : public UICollectionModelViewBase {
 public:
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override {
    UICollectionModelViewBase::HandleMainSearchKeyUpdated(pEventData);
    if (pEventData.eventType != UpdateValueEventType::Modified) return;
    const std::optional<std::vector<T>> list = collection_detail::ListOf<T>(pEventData.value);
    if (!list) return;
    MapList(*list);
  }

  virtual void MapData(UIModelContextBase* pItem, const T& pData, int32_t pIndex) {
    (void)pIndex;
    if (pItem == nullptr) return;
    pItem->ClearValues();
    pItem->SetValue("ModelData", library::Value(pData));
    pItem->gameObject()->SetActive(true);
  }

  // The items a mapping showed, in order.
  std::vector<UIModelContextBase*> ShownItems() {
    if (UIArray* array = ItemArray.Get()) return array->GetItems<UIModelContextBase>();
    return itemCollection().Items();
  }

 protected:
  void MapList(const std::vector<T>& pList) {
    const std::function<void(UIModelContextBase*, const T&, int32_t)> map =
        [this](UIModelContextBase* pItem, const T& pData, int32_t pIndex) { MapData(pItem, pData, pIndex); };
    if (UIArray* array = ItemArray.Get()) {
      array->MapData<T, UIModelContextBase>(pList, map);
    } else {
      itemCollection().MapData(pList, map);
      this->StackOwnItems();
    }
  }
};

class UICollectionModelView
    : public engine::Cloneable<UICollectionModelView, UICollectionModelViewGeneric<library::ValueDictionaryPtr>> {
 public:
  void MapData(UIModelContextBase* pItem, const library::ValueDictionaryPtr& pData, int32_t pIndex) override {
    (void)pIndex;
    MapEntries(pItem, pData);
  }
  // An item's context cleared and given the dictionary's entries; the item shown.
  static void MapEntries(UIModelContextBase* pItem, const library::ValueDictionaryPtr& pData) {
    if (pItem == nullptr) return;
    pItem->ClearValues();
    pItem->SetValues(pData);
    pItem->gameObject()->SetActive(true);
  }
};

template <class TSource, class TItem>
class UICollectionArrayModelViewGeneric : public UICollectionModelViewGeneric<TItem> {
 public:
  UICollectionArrayModelViewGeneric() = default;
  // A copy starts with an empty scratch list of its own.
  UICollectionArrayModelViewGeneric(const UICollectionArrayModelViewGeneric& pOther)
      : UICollectionModelViewGeneric<TItem>(pOther) {}
  UICollectionArrayModelViewGeneric& operator=(const UICollectionArrayModelViewGeneric&) = delete;

  // The whole-context change: the list under Key, mapped again (the inherited handling is not run).
  void HandleContextChanged() override {
    UIModelContextBase* context = this->GetModel();
    if (context == nullptr) return;
    library::ValueListPtr array;
    if (!context->SearchWithKey(this->Key, array, true) || !array) return;
    this->MapList(ToDataList(collection_detail::ElementsOf<TSource>(*array)));
  }

  virtual std::vector<TItem>& ToDataList(const std::vector<TSource>& pDataArray) {
    scratch.clear();
    for (const TSource& element : pDataArray) {
      TItem converted{};
      if (library::Value(element).TryConvertTo(converted)) scratch.push_back(std::move(converted));
    }
    return scratch;
  }

 private:
  std::vector<TItem> scratch;
};

class UICollectionArrayModelView
    : public engine::Cloneable<UICollectionArrayModelView,
                               UICollectionArrayModelViewGeneric<library::Value, library::ValueDictionaryPtr>> {};

class UICollectionInfiniteView : public engine::Cloneable<UICollectionInfiniteView, UIModelKeySearchView> {
 public:
  engine::Ref<IInfiniteItemPanel> InfinitePanel;

  // A copy feeds the copied panel and listens to the copied context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(InfinitePanel, pMap);
  }

  void QuickSetup() override {
    UIModelKeySearchView::QuickSetup();
    if (InfinitePanel.Get() == nullptr) InfinitePanel = GetComponent<IInfiniteItemPanel>();
  }

  void HandleContextChanged() override {
    UIModelContextBase* context = GetModel();
    IInfiniteItemPanel* panel = InfinitePanel.Get();
    if (context == nullptr || panel == nullptr) return;
    library::ValueListPtr list;
    if (!context->SearchWithKey(Key, list, true) || !list) return;
    std::vector<library::ValueDictionaryPtr> dictionaries;
    for (const library::Value& element : *list) {
      if (const library::ValueDictionaryPtr& dictionary = element.AsDictionary()) dictionaries.push_back(dictionary);
    }
    panel->SetData(dictionaries);
  }
};

}  // namespace vyk::quillon
