#pragma once
// A composite banner on a code-built scene object: the widget with its four layer images ("Flag",
// "Background", "Midground", "Foreground"), each a raw image drawn through an indirect image.

#include "assets/bundles/UIIndirectImage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceBannerWidgets.h"

namespace vyk::quillon {

inline AllianceCompositeBannerWidget* AddCompositeBannerLayers(engine::GameObject* pObject) {
  auto* banner = pObject->AddComponent<AllianceCompositeBannerWidget>();
  const auto layer = [pObject](const char* pLayer) {
    engine::GameObject* image = engine::GameObject::CreateUI(pLayer);
    image->transform()->SetParent(pObject->transform(), false);
    image->AddComponent<engine::RawImage>();
    return image->AddComponent<UIIndirectImage>();
  };
  banner->BannerFlag = layer("Flag");
  banner->BannerBackground = layer("Background");
  banner->BannerMidground = layer("Midground");
  banner->BannerForeground = layer("Foreground");
  return banner;
}

}  // namespace vyk::quillon
