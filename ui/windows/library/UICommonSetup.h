#pragma once
// UICommonSetup: the set-up component of the UI library's own test scenes: when created it builds
// the library's UI root (UIUtils::CreateUI) from its assets and sprite definitions.
//
// Main thread only.

#include <memory>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class SpriteDefinition;
class UIAssetsDefinition;

class UICommonSetup final : public engine::Cloneable<UICommonSetup> {
 public:
  std::shared_ptr<UIAssetsDefinition> UIAssets;
  std::shared_ptr<SpriteDefinition> UISprites;

 protected:
  void Awake() override;
};

}  // namespace vyk::quillon
