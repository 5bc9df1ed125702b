#pragma once
// AllianceStoreItem: one item of the alliance store. The scene sets its icon and labels. The store
// has no goods of its own yet: SetData shows the item with the name "Placeholder" and the
// description "Placeholder description", whatever it is given; the stock and buy buttons do
// nothing.
//
// Main thread only.

#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class AllianceStoreItem : public engine::Cloneable<AllianceStoreItem> {
 public:
  static constexpr const char* PLACEHOLDER_NAME = "Placeholder";
  static constexpr const char* PLACEHOLDER_DESCRIPTION = "Placeholder description";

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<engine::Text> descriptionLabel;
  engine::Ref<engine::Text> inStoreLabel;
  engine::Ref<engine::Text> stockLabel;
  engine::Ref<engine::Text> ownedLabel;
  engine::Ref<engine::Text> priceLabel;

  void SetData(const library::Value& pData);
  void OnStockPressed() {}
  void OnBuyPressed() {}
  // A copy (an item copied from its list's template) writes its own labels.
  void RemapCopiedParts(const engine::CloneRemap& pMap);
};

}  // namespace vyk::quillon
