/*
 * Builds one inactive template object for each effect table entry whose name is not yet
 * registered, then adds a preload object that it leaves active. The templates hang under a holder
 * that is switched off before it gets a child, so none of them shows in the scene.
 */
#include "combat/replay/BattleReplayEffects.h"

#include <string>

#include "combat/battlefield/PooledVFXObject.h"
#include "combat/battlefield/PreloadVFX.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void BattleReplayEffects::Build(engine::Transform* pRoot) {
  engine::GameObject* holder = engine::GameObject::Create(HOLDER_NAME);
  holder->transform()->SetParent(pRoot, false);
  holder->SetActive(false);
  for (const Effect& effect : EFFECTS) {
    const std::string name(effect.name);
    // Tested before anything is created, so a name already stored leaves no stray object under the
    // holder.
    if (engine::Resources::LoadTemplate(name) != nullptr) continue;
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(holder->transform(), false);
    object->SetActive(false);
    object->AddComponent<engine::ParticleSystem>()->main.loop = effect.lasting;
    object->AddComponent<PooledVFXObject>()->RecycleTime = effect.lasting ? 0.0f : ONE_SHOT_SECONDS;
    engine::Resources::RegisterTemplate(name, object);
  }
  engine::GameObject* preload = engine::GameObject::Create(PRELOAD_NAME);
  preload->transform()->SetParent(pRoot, false);
  preload->AddComponent<PreloadVFX>()->vfx.Setup(std::string(PRELOADED_EFFECT));
}

}  // namespace vyk::quillon
