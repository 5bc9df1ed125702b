/*
 * Builds a projectile template in code for each entry of KINDS whose name does not already load,
 * and registers it under that name so later lookups find it.
 */
#include "combat/replay/BattleReplayProjectiles.h"

#include <string>

#include "binding/context/SceneModelContext.h"
#include "combat/battlefield/Projectile.h"
#include "combat/battlefield/ProjectileFlight.h"
#include "combat/replay/FollowTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

void BattleReplayProjectiles::Build(engine::Transform* pRoot) {
  engine::GameObject* holder = engine::GameObject::Create(HOLDER_NAME);
  holder->transform()->SetParent(pRoot, false);
  // The inactive holder keeps the templates beneath it inactive in the scene, whatever their own
  // flag says.
  holder->SetActive(false);
  for (const Kind& kind : KINDS) {
    const std::string name(kind.name);
    // An existing template wins over the built one.
    if (engine::Resources::LoadTemplate(name) != nullptr) continue;
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(holder->transform(), false);
    object->SetActive(false);
    object->AddComponent<SceneModelContext>();
    object->AddComponent<FollowTarget>()->CopyRotation = false;
    auto* sequence = object->AddComponent<SequenceDriver>();
    engine::GameObject* flight = engine::GameObject::Create(FLIGHT_NAME);
    flight->transform()->SetParent(object->transform(), false);
    auto* step = flight->AddComponent<ProjectileFlight>();
    step->Speed = kind.speed;
    // The flight step is an action of the projectile's sequence, so the speed of the kind takes
    // effect through the driver.
    sequence->AddAction(step);
    engine::GameObject* marker = engine::GameObject::Create(MARKER_NAME);
    marker->transform()->SetParent(object->transform(), false);
    object->AddComponent<Projectile>()->DestinationTransform = marker->transform();
    // Registered last, once the components, flight step and destination marker are all in place.
    engine::Resources::RegisterTemplate(name, object);
  }
}

}  // namespace vyk::quillon
