/*
 * Fills and builds one header row whose text lives on a child object. The row stores no pointer to
 * that child: the builder and the setter meet only through the LABEL name, so both must keep using
 * it.
 */
#include "screens/economy/boosts/BonusDetailsHeaderItem.h"

#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::boosts {

engine::Text* BonusDetailsHeaderItem::BonusHeaderLabel() const {
  engine::Transform* child = transform()->Find(LABEL);
  return child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void BonusDetailsHeaderItem::Set(const std::string& pHeaderTextID) {
  if (engine::Text* label = BonusHeaderLabel()) label->SetText(GameText::Get(pHeaderTextID));
  // The text is set first, so a reused row does not appear with its earlier text.
  gameObject()->SetActive(true);
}

engine::GameObject* BonusDetailsHeaderItem::BuildTemplate(engine::Transform* pParent, const char* pName) {
  engine::GameObject* row = engine::GameObject::CreateUI(pName);
  row->transform()->SetParent(pParent, false);
  engine::GameObject* label = engine::GameObject::CreateUI(LABEL);
  label->transform()->SetParent(row->transform(), false);
  label->AddComponent<engine::Text>();
  row->AddComponent<BonusDetailsHeaderItem>();
  return row;
}

}  // namespace vyk::quillon::boosts
