/*
 * Hands nameplate requests on to the world-space UI manager, which is looked up afresh for each
 * call instead of being stored, so a window manager destroyed in the meantime shows up as null.
 */
#include "map/scene/MapNameplates.h"

#include "map/scene/MapEntityWorldInfoData.h"
#include "ui/game/AshveldWorldUIManager.h"

namespace vyk::quillon::map {

AshveldWorldUIManager* MapNameplates::WorldUI() const {
  const auto windows = windowUIManager.lock();
  // The cast also gives null for a different kind of world-space manager, so callers have one null
  // test for both cases.
  return windows ? dynamic_cast<AshveldWorldUIManager*>(windows->WorldUIManager()) : nullptr;
}

void MapNameplates::OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<IMapEntity> pEntity) {
  if (pHost == nullptr || !pEntity) return;
  if (auto* world = WorldUI()) world->OpenNameplateOn(pHost, std::make_shared<MapEntityWorldInfoData>(std::move(pEntity)));
}

bool MapNameplates::NotifyNameplateOfDisappearance(engine::GameObject* pHost) {
  auto* world = WorldUI();
  return world != nullptr && pHost != nullptr && world->NotifyNameplateOfDisappearance(pHost);
}

}  // namespace vyk::quillon::map
