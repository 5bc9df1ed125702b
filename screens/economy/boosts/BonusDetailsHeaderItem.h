#pragma once
// BonusDetailsHeaderItem: a header row of the bonus details window. Set(textId) shows the
// localised text of the id on the row's "Label" text and shows the row.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::boosts {

class BonusDetailsHeaderItem final : public engine::Cloneable<BonusDetailsHeaderItem> {
 public:
  static constexpr const char* LABEL = "Label";

  void Set(const std::string& pHeaderTextID);
  engine::Text* BonusHeaderLabel() const;

  // A header row's template: the row with its label child, under pParent.
  static engine::GameObject* BuildTemplate(engine::Transform* pParent, const char* pName);
};

}  // namespace vyk::quillon::boosts
