/*
 * Makes the garage window available by scene name and keeps one inactive, looping effect object
 * per showcase path as a stored template, so that a unit row can find its effect by path.
 */
#include "screens/base/garage/GarageWindowScenes.h"

#include "combat/battlefield/PooledVFXObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Resources.h"
#include "screens/base/garage/ParkingLotUI.h"

namespace vyk::quillon {

std::vector<std::string> GarageWindowScenes::Register() {
  ParkingLotUI::RegisterScene();
  for (std::string_view name : GARAGE_EFFECTS) {
    const std::string path(name);
    // A path that already resolves is skipped, so calling Register again creates no second object.
    if (engine::Resources::LoadTemplate(path) != nullptr) continue;
    // "VFX/Garage_Exhaust" gives an object named "Garage_Exhaust".
    engine::GameObject* effect = engine::GameObject::Create(path.substr(path.rfind('/') + 1));
    effect->SetActive(false);
    effect->AddComponent<engine::ParticleSystem>()->main.loop = true;
    effect->AddComponent<PooledVFXObject>();
    engine::DontDestroyOnLoad(effect);
    engine::Resources::RegisterTemplate(path, effect);
  }
  return {ParkingLotUIData::SCENE_NAME};
}

}  // namespace vyk::quillon
