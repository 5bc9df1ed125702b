#include "screens/social/alliance/AllianceStoreItem.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void AllianceStoreItem::SetData(const library::Value& /*pData*/) {
  if (engine::Text* name = nameLabel.Get()) name->SetText(PLACEHOLDER_NAME);
  if (engine::Text* description = descriptionLabel.Get()) description->SetText(PLACEHOLDER_DESCRIPTION);
  gameObject()->SetActive(true);
}

}  // namespace vyk::quillon
