/*
 * Assembles the mission objects of a world scene under one parent: first the manager, then the
 * panel, then one marker per entry of the span. Each marker gets its collider, input handler and
 * context before the world entity, and a StaticMissionInfo that ties that entity to the mission's
 * reference.
 */
#include "screens/combat/missions/MissionSceneObjects.h"

#include <string>

#include "base/SceneObjectInputHandler.h"
#include "binding/context/SceneModelContext.h"
#include "combat/missions/MissionManager.h"
#include "combat/missions/StaticMissionInfo.h"
#include "combat/replay/WorldEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "screens/combat/missions/MissionHUDManager.h"

namespace vyk::quillon {

namespace {

engine::GameObject* Child(engine::Transform* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::Create(pName);
  child->transform()->SetParent(pParent, false);
  return child;
}

}  // namespace

engine::GameObject* MissionSceneObjects::Build(engine::Transform* pParent, std::span<const Marker> pMarkers) {
  engine::GameObject* parent = Child(pParent, PARENT_NAME);
  // The manager is created before the panel because the panel's Start looks it up and lists
  // nothing without it.
  Child(parent->transform(), MANAGER_NAME)->AddComponent<MissionManager>();
  MissionHUDManager::BuildPanel(parent->transform());
  for (const Marker& marker : pMarkers) {
    engine::GameObject* object = Child(parent->transform(), MARKER_PREFIX + std::string(marker.missionRef));
    // Marker coordinates are world positions on the plane y = 0, not offsets from the parent.
    object->transform()->SetPosition({marker.x, 0.0F, marker.z});
    object->AddComponent<engine::BoxShapeCollider>()->size = {3.0F, 2.0F, 3.0F};
    object->AddComponent<SceneObjectInputHandler>();
    object->AddComponent<SceneModelContext>();  // the entity's display, found when it wakes
    auto* entity = object->AddComponent<WorldEntity>();
    entity->AllegianceSetting = WorldEntity::Allegiance::Enemy;
    entity->SetAllegiance(WorldEntity::Allegiance::Enemy);
    auto* info = object->AddComponent<StaticMissionInfo>();
    // Copied into a string of its own, so the marker's string_view need not outlive this call.
    info->missionRef = std::string(marker.missionRef);
    info->worldEntity = entity;
  }
  return parent;
}

}  // namespace vyk::quillon
