/*
 * Stops and resumes the moving parts of a scene object, and ends objects after a set time.
 * Switching off first records what is running in member lists and then stops it; switching on
 * works from those same lists, so collecting has to come before stopping. The timers add up frame
 * time and act once the sum reaches their limit.
 */
#include "base/ambience/scenery/GeneralComponentEnabler.h"

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "ui/game/animation/UITweenDriverBase.h"

namespace vyk::quillon {

namespace {

template <class T>
void CollectInto(engine::GameObject* pRoot, std::vector<engine::Ref<T>>& pList) {
  pList.clear();
  for (T* component : pRoot->GetComponentsInChildren<T>(false)) pList.emplace_back(component);
}

// Without a current engine the frame counts as zero seconds, so the timers stand still.
float FrameTime() {
  const engine::Engine* engine = engine::Engine::Current();
  return engine != nullptr ? engine->time().deltaTime() : 0.0f;
}

}  // namespace

void ComponentEnablerTagger::Enable(bool pEnable) {
  // Without a target the tagger switches its own object. The enabler can still reach it afterwards
  // because it works from its kept list, not from a new search that would skip inactive objects.
  if (engine::Component* target = behaviour.Get()) {
    target->SetEnabled(pEnable);
  } else {
    gameObject()->SetActive(pEnable);
  }
}

void GeneralComponentEnabler::Enable(bool pEnable) {
  // A repeated switch-off must not reach Collect: the recorded parts are stopped by then and would
  // be filtered out, so the next switch-on would restart nothing.
  if (pEnable == isEnabled) return;
  if (!pEnable) Collect();
  EnableAll(pEnable);
  if (pEnable) {
    collectedAnimations.clear();
    collectedParticleEmitters.clear();
    collectedAnimators.clear();
    collectedTweeners.clear();
  }
  isEnabled = pEnable;
}

void GeneralComponentEnabler::Collect() {
  engine::GameObject* root = gameObject();
  if (ProcessAnimations) {
    CollectInto(root, collectedAnimations);
    RemoveDisabledBehaviours(collectedAnimations);
  }
  if (ProcessParticleSystems) {
    CollectInto(root, collectedParticleEmitters);
    RemoveDisabledParticles(collectedParticleEmitters);
  }
  if (ProcessAnimators) {
    CollectInto(root, collectedAnimators);
    RemoveDisabledBehaviours(collectedAnimators);
  }
  if (ProcessTweens) {
    CollectInto(root, collectedTweeners);
    RemoveDisabledBehaviours(collectedTweeners);
  }
  if (ProcessTaggedComponents) {
    CollectInto(root, collectedTaggedComponents);
    RemoveDisabledBehaviours(collectedTaggedComponents);
  }
}

// Works from the lists alone: the Process flags were applied while collecting, and isEnabled is
// left to the caller.
void GeneralComponentEnabler::EnableAll(bool pEnable) {
  // Animation players, animator state machines and tweens, then the particle systems, then the
  // taggers.
  EnableBehaviourList(collectedAnimations, pEnable);
  EnableBehaviourList(collectedAnimators, pEnable);
  EnableBehaviourList(collectedTweeners, pEnable);
  EnableParticleSystems(collectedParticleEmitters, pEnable);
  EnableTaggetComponents(collectedTaggedComponents, pEnable);
}

void GeneralComponentEnabler::EnableParticleSystems(const std::vector<engine::Ref<engine::ParticleSystem>>& pList,
                                                    bool pEnable) {
  for (const engine::Ref<engine::ParticleSystem>& entry : pList) {
    engine::ParticleSystem* system = entry.Get();
    if (system == nullptr) continue;
    if (pEnable) {
      // Children are left out because a running child system has its own entry, and one that was
      // not emitting at switch-off must stay as it was.
      system->Play(false);
    } else {
      system->Pause(false);
    }
  }
}

void GeneralComponentEnabler::EnableTaggetComponents(const std::vector<engine::Ref<ComponentEnablerTagger>>& pList,
                                                     bool pEnable) {
  for (const engine::Ref<ComponentEnablerTagger>& entry : pList) {
    if (ComponentEnablerTagger* tagger = entry.Get()) tagger->Enable(pEnable);
  }
}

void GeneralComponentEnabler::RemoveDisabledParticles(std::vector<engine::Ref<engine::ParticleSystem>>& pList) {
  std::erase_if(pList, [](const engine::Ref<engine::ParticleSystem>& entry) {
    return entry.Get() == nullptr || !entry.Get()->isEmitting();
  });
}

void DestroyAfterTime::Update() {
  // With Time at 1 and frames of 0.4 s the sum goes 0.4, 0.8, 1.2, so the third frame triggers.
  timer += FrameTime();
  if (timer >= Time) engine::Destroy(gameObject());
}

void TurnOffAfterTime::Update() {
  timer += FrameTime();
  if (timer >= Time) gameObject()->SetActive(false);
}

}  // namespace vyk::quillon
