#pragma once
// UIModelNumbersAsItemsView: shows numbers of its panel's model context as rows of repeated
// items: for each configured key, as many copies of an item template as the number under that key
// (one pip per point of a rating, say), and a filler template that tops the row up to a fixed
// total (the empty pips). Every copy is a model context that receives all the values of the
// panel's context. A bound view: each time its context changes, it rebuilds its items.
//
// What holds:
// - Children of the root end in the order of Items, each pair's copies in index order, then the
//   filler copies; surplus copies are destroyed, the oldest first, and remaining ones refilled.
// - A pair without template, key, model or root makes nothing and keeps its copies; a missing
//   key counts 0, and so does a negative number.
// - With ClampTotalToFillerAmount the keyed copies together never exceed the filler's total
//   (a pair gets at most what is left of it, never less than 0).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

struct KeyTemplatePairBase {
  engine::Ref<UIModelContextBase> ItemTemplate;
  std::shared_ptr<UICollection<UIModelContextBase>> itemCollection;
  int32_t amount = 0;
  engine::Ref<UIModelContextBase> item;

  void MakeItems(UIModelContextBase* pModel, int32_t pAmount, engine::Transform* pRoot);
};

struct KeyTemplatePair : KeyTemplatePairBase {
  std::string AmountKey;

  int32_t Spawn(UIModelContextBase* pModel, engine::Transform* pRoot, int32_t pMax);
};

struct FillerKeyTemplatePair : KeyTemplatePairBase {
  int32_t SpawnUntilTotalAmount = 0;

  void Spawn(UIModelContextBase* pModel, engine::Transform* pRoot, int32_t pKeyedItemCount);
};

class UIModelNumbersAsItemsView final : public engine::Cloneable<UIModelNumbersAsItemsView, UIModelView<UIModelContextBase>> {
 public:
  std::vector<KeyTemplatePair> Items;
  FillerKeyTemplatePair FillerItem;
  bool ClampTotalToFillerAmount = false;
  engine::Ref<engine::Transform> ItemRootOverride;

  UIModelNumbersAsItemsView() = default;
  // A copy keeps the pairs' settings (templates inside the copied subtree become their copies)
  // and makes its own item collections.
  UIModelNumbersAsItemsView(const UIModelNumbersAsItemsView& pOther);

  void HandleContextChanged() override;
  int32_t ItemCount() const { return itemCount; }

 private:
  int32_t itemCount = 0;
  engine::Ref<engine::Transform> root;
};

}  // namespace vyk::quillon
