#pragma once
// UIModelCommanderHeadshotView: a bound view that shows, on its image, the head shot of the
// commander appearance whose number is the value of its key (a player's or member's icon id, as
// the commander table names it). An id the table does not know, a head shot the sprites lack, a
// removed key or a value that is no number hide the image.
//
// Main thread only.

#include "binding/views/UIModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelCommanderHeadshotView final : public engine::Cloneable<UIModelCommanderHeadshotView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(ImageComponent, pMap); }

  engine::Ref<engine::Image> ImageComponent;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
