/*
 * Looks up the base camera's record and the cover window at set-up, so that one later call can
 * swap the live base for its cover.
 */
#include "screens/base/BaseBuilderUI.h"

#include "platform/engine/GameObject.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

void BaseBuilderUI::Setup(BaseBuilderUIData& pData) {
  const auto& centre = dataCenter();
  cameraSharedData = centre ? centre->GetData<CameraSharedData>(CameraSharedData::BASE_KEY) : nullptr;
  // A cover already held is kept, so the stack is searched only while there is none.
  if (coverContext.Get() == nullptr) {
    const auto& manager = windowUIManager();
    const WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
    if (stack != nullptr) {
      coverContext = dynamic_cast<CoverContextUI*>(WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, stack->GetStackLayers()));
    }
  }
  AshveldUI<BaseBuilderUIData>::Setup(pData);
}

void BaseBuilderUI::OptimizeScreenView(bool pEnable) {
  // Asked for at each call rather than stored, so a changed main camera is picked up.
  engine::Camera* camera = cameraSharedData ? cameraSharedData->MainCamera() : nullptr;
  if (camera != nullptr) camera->gameObject()->SetActive(pEnable);
  if (CoverContextUI* cover = coverContext.Get()) cover->Enable(!pEnable);
}

}  // namespace vyk::quillon
