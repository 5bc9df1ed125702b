#pragma once
// BonusDetailsItem: a bonus row of the bonus details window. Set(name id, value, colour) shows
// the localised name on "Name", the value with two decimals, group separators and "%" on "Value"
// ("+" in front of a value above 0: "+1,234.50%", "0.00%", "-3.50%"), tints the "LeftGradient"
// and "RightGradient" images with the colour and shows the row.
//
// Main thread only.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::boosts {

class BonusDetailsItem final : public engine::Cloneable<BonusDetailsItem> {
 public:
  static constexpr const char* NAME = "Name";
  static constexpr const char* VALUE = "Value";
  static constexpr const char* LEFT_GRADIENT = "LeftGradient";
  static constexpr const char* RIGHT_GRADIENT = "RightGradient";

  void Set(const std::string& pNameTextID, float pValue, engine::Color pGradientColor);

  // The value text of a bonus.
  static std::string ValueText(float pValue);

  engine::Text* BonusNameLabel() const { return Child<engine::Text>(NAME); }
  engine::Text* BonusValueLabel() const { return Child<engine::Text>(VALUE); }
  engine::Image* LeftGradient() const { return Child<engine::Image>(LEFT_GRADIENT); }
  engine::Image* RightGradient() const { return Child<engine::Image>(RIGHT_GRADIENT); }

  // A bonus row's template: the row with its texts and gradients, under pParent.
  static engine::GameObject* BuildTemplate(engine::Transform* pParent, const char* pName);

 private:
  template <class C>
  C* Child(const char* pName) const;
};

}  // namespace vyk::quillon::boosts
