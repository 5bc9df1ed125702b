/*
 * Shows a store item with fixed placeholder texts and points a copied item's references at its own
 * parts.
 */
#include "screens/social/alliance/AllianceStoreItem.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void AllianceStoreItem::SetData(const library::Value& /*pData*/) {
  if (engine::Text* name = nameLabel.Get()) name->SetText(PLACEHOLDER_NAME);
  if (engine::Text* description = descriptionLabel.Get()) description->SetText(PLACEHOLDER_DESCRIPTION);
  gameObject()->SetActive(true);
}

// A reference left out here would still point at the template's part, so a new Ref member needs
// its own line.
void AllianceStoreItem::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(icon, pMap);
  engine::RemapToCopy(nameLabel, pMap);
  engine::RemapToCopy(descriptionLabel, pMap);
  engine::RemapToCopy(inStoreLabel, pMap);
  engine::RemapToCopy(stockLabel, pMap);
  engine::RemapToCopy(ownedLabel, pMap);
  engine::RemapToCopy(priceLabel, pMap);
}

}  // namespace vyk::quillon
