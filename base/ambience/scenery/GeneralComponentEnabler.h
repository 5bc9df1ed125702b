#pragma once
// GeneralComponentEnabler: switches the moving parts of its object and everything active below it
// off and back on, restarting exactly what was running at switch-off.
//
//   Enable(false) while enabled: for each kind whose Process flag is set (animation players,
//     particle systems, animators, tween drivers, taggers, in this order) collects the running
//     ones anew (inactive objects are not searched; disabled behaviours, particle systems that do
//     not emit and disabled taggers are dropped), then disables the behaviours, pauses the
//     particle systems (not their children) and calls Enable(false) on the taggers.
//   Enable(true) while disabled: re-enables, plays (not children) and Enable(true) in the same
//     order, then empties every list except the taggers', which the next switch-off replaces.
//   A call that asks for the current state does nothing. Entries destroyed since are skipped.
//
// ComponentEnablerTagger: marks one behaviour (or, with none set, its own object) for that
// treatment. DestroyAfterTime / TurnOffAfterTime: destroy or deactivate their object once the
// scaled time of the frames it was active in reaches Time; TurnOffAfterTime's count is never
// reset, so a re-activated object turns off again at its next frame.
//
// Main thread only.

#include <vector>

#include "base/ambience/scenery/IComponentEnabler.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Animation;
class Animator;
class ParticleSystem;
}  // namespace vyk::engine

namespace vyk::quillon {

class UITweenDriverBase;

class ComponentEnablerTagger : public engine::Cloneable<ComponentEnablerTagger> {
 public:
  // Set in the scene (optional).
  engine::Ref<engine::Component> behaviour;

  void Enable(bool pEnable);
};

class GeneralComponentEnabler : public engine::Cloneable<GeneralComponentEnabler>, public IComponentEnabler {
 public:
  bool ProcessAnimators = true;
  bool ProcessAnimations = true;
  bool ProcessParticleSystems = true;
  bool ProcessTweens = true;
  bool ProcessTaggedComponents = true;

  void Enable(bool pEnable) override;
  bool IsEnabled() const override { return isEnabled; }

  void EnableAll(bool pEnable);
  template <class T>
  static void EnableBehaviourList(const std::vector<engine::Ref<T>>& pList, bool pEnable) {
    for (const engine::Ref<T>& entry : pList) {
      if (T* behaviour = entry.Get()) behaviour->SetEnabled(pEnable);
    }
  }
  static void EnableParticleSystems(const std::vector<engine::Ref<engine::ParticleSystem>>& pList, bool pEnable);
  static void EnableTaggetComponents(const std::vector<engine::Ref<ComponentEnablerTagger>>& pList, bool pEnable);
  template <class T>
  static void RemoveDisabledBehaviours(std::vector<engine::Ref<T>>& pList) {
    std::erase_if(pList, [](const engine::Ref<T>& entry) { return entry.Get() == nullptr || !entry.Get()->enabled(); });
  }
  static void RemoveDisabledParticles(std::vector<engine::Ref<engine::ParticleSystem>>& pList);

  const std::vector<engine::Ref<engine::Animation>>& CollectedAnimations() const { return collectedAnimations; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& CollectedParticleEmitters() const {
    return collectedParticleEmitters;
  }
  const std::vector<engine::Ref<engine::Animator>>& CollectedAnimators() const { return collectedAnimators; }
  const std::vector<engine::Ref<UITweenDriverBase>>& CollectedTweeners() const { return collectedTweeners; }
  const std::vector<engine::Ref<ComponentEnablerTagger>>& CollectedTaggedComponents() const {
    return collectedTaggedComponents;
  }

 private:
  void Collect();

  std::vector<engine::Ref<engine::Animation>> collectedAnimations;
  std::vector<engine::Ref<engine::ParticleSystem>> collectedParticleEmitters;
  std::vector<engine::Ref<engine::Animator>> collectedAnimators;
  std::vector<engine::Ref<UITweenDriverBase>> collectedTweeners;
  std::vector<engine::Ref<ComponentEnablerTagger>> collectedTaggedComponents;
  bool isEnabled = true;
};

class DestroyAfterTime : public engine::Cloneable<DestroyAfterTime> {
 public:
  float Time = 20.0f;
  float Timer() const { return timer; }

 protected:
  void Update() override;

 private:
  float timer = 0;
};

class TurnOffAfterTime : public engine::Cloneable<TurnOffAfterTime> {
 public:
  float Time = 20.0f;
  float Timer() const { return timer; }

 protected:
  void Update() override;

 private:
  float timer = 0;
};

}  // namespace vyk::quillon
