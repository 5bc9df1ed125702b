#pragma once
// MapStaticTerrainSceneHandler: names the part of a static terrain template that takes the
// piece's rotation and scale (the root takes only its position). StaticTerrainUIInfo names the
// text id shown as the piece's place name. A copy of a template names its own graphics part.
//
// Main thread only.

#include <string>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class MapStaticTerrainSceneHandler final : public engine::Cloneable<MapStaticTerrainSceneHandler> {
 public:
  MapStaticTerrainSceneHandler() = default;
  MapStaticTerrainSceneHandler(const MapStaticTerrainSceneHandler& pOther) : Cloneable(pOther), graphicsParent(pOther.graphicsParent) {
    if (!engine::CloneRemap::IsCopying()) return;
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (!self.expired()) graphicsParent = pMap.CopyOf(graphicsParent.Get());
    });
  }
  engine::GameObject* GraphicsParent() const { return graphicsParent.Get(); }
  engine::Ref<engine::GameObject> graphicsParent;
};

class StaticTerrainUIInfo final : public engine::Cloneable<StaticTerrainUIInfo> {
 public:
  const std::string& GetDisplayPackageGroupReference() const { return DisplayPackageGroupReference; }
  std::string DisplayPackageGroupReference;
};

}  // namespace vyk::quillon
