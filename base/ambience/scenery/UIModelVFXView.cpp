/*
 * Lets the base view handle a key change first, then passes the outcome to the linked effect;
 * without an effect, only the base handling takes place.
 */
#include "base/ambience/scenery/UIModelVFXView.h"

#include <string>

namespace vyk::quillon {

void UIModelVFXView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  IndirectVFX* effect = VFXComponent.Get();
  if (effect == nullptr) return;
  if (pEventData.eventType == UpdateValueEventType::NonExistent) {
    effect->SetEnabled(false);
    return;
  }
  if (const std::string* path = pEventData.value.GetIf<std::string>()) {
    effect->SetEnabled(true);
    effect->SetTemplateReferencePath(*path);
  }
}

}  // namespace vyk::quillon
