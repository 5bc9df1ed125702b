#pragma once
// BaseBuilderUI: the layout editor's window of the player base (scene "BaseBuilderUI", layer
// "HUD"). So far it holds what trades the live base for its still picture: at set-up it takes the
// base camera's record and the context cover on the current game stack, and OptimizeScreenView
// shows the live base (its main camera on, the cover hidden) or the captured cover (the camera
// off, the cover shown). Each half is skipped when its part is missing.
//
// Main thread only.

#include <memory>

#include "assets/loaders/CameraSharedData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/CoverContextUI.h"

namespace vyk::quillon {

class BaseBuilderUI final : public engine::Cloneable<BaseBuilderUI, AshveldUI<BaseBuilderUIData>> {
 public:
  BaseBuilderUI() = default;
  // A copy finds its own camera record and cover at its set-up.
  BaseBuilderUI(const BaseBuilderUI& pOther) : engine::Cloneable<BaseBuilderUI, AshveldUI<BaseBuilderUIData>>(pOther) {
    cameraSharedData.reset();
    coverContext = nullptr;
  }

  void OptimizeScreenView(bool pEnable);
  CoverContextUI* CoverContext() const { return coverContext.Get(); }

 protected:
  void Setup(BaseBuilderUIData& pData) override;

 private:
  std::shared_ptr<CameraSharedData> cameraSharedData;
  engine::Ref<CoverContextUI> coverContext;
};

}  // namespace vyk::quillon
