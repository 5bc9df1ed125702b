#pragma once
// Small scenery effect components:
//
//   CrateAParticleActivate         switches its two particle objects on and off for the scenes
//   OneShotParticleSystemOnEnable  plays a non-looping particle system each time it is enabled
//                                  and deactivates its object once the system stopped; on an
//                                  object without one, or with a looping one, it removes itself
//   SequencePlayVFX                a UI sequence step restarting a particle system ("Play VFX
//                                  {0}"); without a target it only ends
//   HeatWave                       copies its camera's image through EffectMaterial (none: nothing)
//   CitySilverWaterStreamController scrolls its material's main texture by -streamSpeed a second
//   FlickeringAlpha                the "_TintColor" alpha follows sin(time x frequency) mapped to
//                                  [lowerBound, higherBound]
//   AnimFog                        while StartLerp is active the fog moves from its start to its
//                                  end distances (twice the frame time per frame); while Reset is
//                                  active it goes back
//
// Main thread only.

#include <memory>
#include <string>

#include "core/IMainLoopUtility.h"
#include "platform/engine/Asset.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class CrateAParticleActivate final : public engine::Cloneable<CrateAParticleActivate> {
 public:
  engine::Ref<engine::GameObject> intParticle;
  engine::Ref<engine::GameObject> starGlowParticle;
  void TurnOnParticle() { Set(intParticle, true); }
  void TurnOffParticle() { Set(intParticle, false); }
  void TurnOnStarGlow() { Set(starGlowParticle, true); }
  void TurnOffStarGlow() { Set(starGlowParticle, false); }

 private:
  static void Set(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
    if (engine::GameObject* object = pObject.Get(); object != nullptr && object->activeSelf() != pActive) object->SetActive(pActive);
  }
};

class OneShotParticleSystemOnEnable final : public engine::Cloneable<OneShotParticleSystemOnEnable> {
 public:
  engine::Ref<engine::ParticleSystem> ParticleSystem;
  std::shared_ptr<library::IMainLoopUtility> monoUtil;
  float cachedDuration = 0;

  OneShotParticleSystemOnEnable() = default;
  OneShotParticleSystemOnEnable(const OneShotParticleSystemOnEnable& pOther)
      : Cloneable(pOther), ParticleSystem(pOther.ParticleSystem), monoUtil(pOther.monoUtil) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WaitForTheEnd();
  engine::Coroutine cachedRoutine;
  bool removed = false;
};

class SequencePlayVFX final : public engine::Cloneable<SequencePlayVFX, SequenceAction> {
 public:
  engine::Ref<engine::ParticleSystem> TargetObject;

  SequencePlayVFX() = default;
  // A copy targets the copy of the original's effect when that was copied with it.
  SequencePlayVFX(const SequencePlayVFX& pOther) : Cloneable(pOther), TargetObject(pOther.TargetObject) {
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (!self.expired()) TargetObject = pMap.CopyOfAs(TargetObject.Get());
    });
  }
  std::string GetDefaultDisplayName() const override;
  engine::Routine Execution() override;
  void Skip() override;
};

class HeatWave final : public engine::Cloneable<HeatWave> {
 public:
  std::shared_ptr<engine::Material> EffectMaterial;

 protected:
  void OnRenderImage(const engine::RenderTexture* pSource, const engine::RenderTexture* pDestination) override;
};

class CitySilverWaterStreamController final : public engine::Cloneable<CitySilverWaterStreamController> {
 public:
  float streamSpeed = 0.2F;
  engine::Vector2 Offset() const { return myValue; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Material* myMat = nullptr;
  engine::Vector2 myValue;
};

class FlickeringAlpha final : public engine::Cloneable<FlickeringAlpha> {
 public:
  float frequency = 1;
  float lowerBound = 0;
  float higherBound = 1;
  static float map(float s, float a1, float a2, float b1, float b2) { return (s - a1) * (b2 - b1) / (a2 - a1) + b1; }
  float AlphaValue() const { return alphaValue; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Material* curMat = nullptr;
  engine::Color myColor;
  float alphaValue = 0;
};

class AnimFog final : public engine::Cloneable<AnimFog> {
 public:
  float FogStartDistence_startAnim = 15;
  float FogStartDistence = 15;
  float FogStartDistence_endAnim = 40;
  float FogEndDistence_startAnim = 32;
  float FogEndDistence = 32;
  float FogEndDistence_endAnim = 80;
  float Timer_1 = 1;
  float FogLarpTime = 1;
  engine::Ref<engine::GameObject> StartLerp;
  engine::Ref<engine::GameObject> Reset;

 protected:
  void Start() override;
  void Update() override;

 private:
  float setTimer = 1;
};

}  // namespace vyk::quillon
