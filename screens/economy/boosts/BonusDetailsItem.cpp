/*
 * Writes one bonus's name, formatted value and tint onto the children of a row, and builds the row
 * those children belong to. Children are found by name at each use, so a missing one is skipped
 * while the rest of the row is still filled.
 */
#include "screens/economy/boosts/BonusDetailsItem.h"

#include "core/StringFormat.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::boosts {

template <class C>
C* BonusDetailsItem::Child(const char* pName) const {
  engine::Transform* child = transform()->Find(pName);
  return child != nullptr ? child->gameObject()->GetComponent<C>() : nullptr;
}
// The header's inline accessors use these two; an optimised build inlines the uses here and would
// emit neither for the other files that call the accessors.
template engine::Text* BonusDetailsItem::Child<engine::Text>(const char*) const;
template engine::Image* BonusDetailsItem::Child<engine::Image>(const char*) const;

std::string BonusDetailsItem::ValueText(float pValue) {
  // The parentheses keep the choice of sign apart from the joining: without them a positive value
  // would yield only "+". 77.45 gives "+77.45%"; a negative value has its minus from the number
  // format. The sign is chosen before rounding, so 0.001 gives "+0.00%".
  return (pValue > 0.0F ? "+" : "") + library::FormatNumber(pValue, "N2") + "%";
}

void BonusDetailsItem::Set(const std::string& pNameTextID, float pValue, engine::Color pGradientColor) {
  if (engine::Text* name = BonusNameLabel()) name->SetText(GameText::Get(pNameTextID));
  if (engine::Text* value = BonusValueLabel()) value->SetText(ValueText(pValue));
  const engine::Vector4 tint{pGradientColor.r, pGradientColor.g, pGradientColor.b, pGradientColor.a};
  for (engine::Image* gradient : {LeftGradient(), RightGradient()}) {
    if (gradient != nullptr) gradient->SetColor(tint);
  }
  gameObject()->SetActive(true);
}

engine::GameObject* BonusDetailsItem::BuildTemplate(engine::Transform* pParent, const char* pName) {
  engine::GameObject* row = engine::GameObject::CreateUI(pName);
  row->transform()->SetParent(pParent, false);
  // The names must be the constants the accessors look up, and each child needs its component, or
  // Set passes over it without an error.
  for (const char* text : {NAME, VALUE}) {
    engine::GameObject* child = engine::GameObject::CreateUI(text);
    child->transform()->SetParent(row->transform(), false);
    child->AddComponent<engine::Text>();
  }
  for (const char* image : {LEFT_GRADIENT, RIGHT_GRADIENT}) {
    engine::GameObject* child = engine::GameObject::CreateUI(image);
    child->transform()->SetParent(row->transform(), false);
    child->AddComponent<engine::Image>();
  }
  row->AddComponent<BonusDetailsItem>();
  return row;
}

}  // namespace vyk::quillon::boosts
