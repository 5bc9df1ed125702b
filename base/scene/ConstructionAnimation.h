#pragma once
// The construction visuals of a slot, found by the slot among its children
// (IConstructionAnimationHandler):
//
//   - ConstructionAnimationDelay: on each piece of a scaffold, the seconds after the start at
//     which the piece appears (the piece's object also carries its animation and its renderer).
//   - AnimationStateHandler: one start or finish run of a scaffold, stepped by its scaffold each
//     frame on real time. A start plays the crane's "Start" and queues "Loop" (0.2 s cross-fade),
//     then reveals each piece (its "Start" clip, its renderer on) once its delay has passed,
//     several in one frame if need be, and finishes once every piece has started, more than
//     3.5 s have passed and the crane has left "Start". A finish cross-fades the crane to "End"
//     and finishes once the crane has left it. An immediate run poses every piece at the end of
//     its clip and reveals nothing until it finishes. Nothing -> Start -> Playing -> Finished ->
//     Nothing; the finished event is raised once; Cancel drops it.
//   - ConstructionAnimationHandler (the scaffold): at creation it sorts its pieces by delay and
//     hides them. StartConstruction runs a start; FinishConstruction (only once a construction
//     was started on it) detaches the scaffold from the slot and runs a finish, or for an
//     immediate finish hides it at once. At most one run waits behind the current one, and only
//     of the other kind (a second start while a start runs is dropped). When a run ends the
//     scaffold shows (start) or hides (finish) its pieces, then starts the waiting run; once a
//     finish was asked for, the scaffold is destroyed there, even when the run that ended was
//     the start. An immediate finish with no run going destroys the scaffold at once (it would
//     otherwise stay behind, hidden, at the scene's root).
//   - BuildingConstructionAnimationHandler: the single-animation variant ("BuildingFX_01_Start"
//     and "BuildingFX_01_Finish" with particles); immediate, or on an inactive component, the
//     clip jumps to its end; a played finish switches the animation's object off 0.1 s later.
//   - BuildingConstructionTest: a preview of the piece delays for authoring (R starts over).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/runtime/ITime.h"
#include "base/scene/IConstructionAnimationHandler.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class ConstructionAnimationDelay final : public engine::Cloneable<ConstructionAnimationDelay> {
 public:
  float Delay() const { return delay; }
  float delay = 0;
};

struct AnimationDelayPair {
  engine::Ref<engine::Animation> animation;
  float delay = 0;
  engine::Ref<engine::Renderer> curRenderer;
};

class AnimationStateHandler {
 public:
  enum class State : int32_t { Nothing = 0, Start = 1, Playing = 2, Finished = 3 };
  static constexpr const char* START_CLIP = "Start";
  static constexpr const char* LOOP_CLIP = "Loop";
  static constexpr const char* END_CLIP = "End";
  static constexpr float CROSS_FADE_SECONDS = 0.2F;
  static constexpr float MINIMUM_START_SECONDS = 3.5F;

  AnimationStateHandler(bool pIsStarting, bool pIsImmediate, engine::Animation* pCraneAnimation, engine::GameObject* pDustParticle,
                        std::vector<AnimationDelayPair> pAnimationDelays, library::ITime* pTime = nullptr);

  void Update();
  void Start() { internalState = State::Start; }
  void Cancel() {
    AnimatioFinished = nullptr;
    internalState = State::Nothing;
  }
  bool IsStartAnimation() const { return isStarting; }
  bool IsImmediate() const { return isImmediate; }
  State InternalState() const { return internalState; }
  int32_t AnimationIndex() const { return animationIndex; }
  float StartTimestamp() const { return startTimestamp; }
  void OnAnimationFinished();

  std::function<void()> AnimatioFinished;

 private:
  void StartStep();
  void PlayingStep();
  float Now() const;

  int32_t animationIndex = 0;
  std::vector<AnimationDelayPair> animationDelays;
  engine::Ref<engine::Animation> craneAnimation;
  engine::Ref<engine::GameObject> dustParticle;
  float startTimestamp = 0;
  library::ITime* time = nullptr;
  bool isStarting = true;
  bool isImmediate = false;
  State internalState = State::Nothing;
  int32_t animationIndexBackward = 0;
  bool backwardTrigger = false;
  bool animationAllEnded = false;
  bool startEndAnim = false;
};

class ConstructionAnimationHandler final : public engine::Cloneable<ConstructionAnimationHandler>,
                                           public IConstructionAnimationHandler {
 public:
  static constexpr const char* START_CLIP = AnimationStateHandler::START_CLIP;
  static constexpr const char* END_CLIP = AnimationStateHandler::END_CLIP;
  static constexpr const char* LOOP_CLIP = AnimationStateHandler::LOOP_CLIP;

  void StartConstruction(bool pImmediate) override;
  void FinishConstruction(bool pImmediate) override;
  void DisplayAnimatedArtifacts(bool pShow) override;
  void StartUpdateFX() override;
  void ActivateMaxLevelVFX() override;
  void DisplayParticleRenderes(bool pShow);
  void EnqueueAnimation(std::shared_ptr<AnimationStateHandler> pPlayer);

  const std::vector<AnimationDelayPair>& DelayedAnimations() const { return delayedAnimations; }
  const std::shared_ptr<AnimationStateHandler>& CurrentAnimationPlayer() const { return currentAnimationPlayer; }
  const std::shared_ptr<AnimationStateHandler>& NextAnimationPlayer() const { return nextAnimationPlayer; }
  // The time source of the runs (the process-wide one when unset).
  library::ITime* Time = nullptr;

  engine::Ref<engine::Animation> craneAnimation;
  engine::Ref<engine::GameObject> dustParticle;
  engine::Ref<engine::GameObject> upgradeParticle;
  engine::Ref<engine::GameObject> maxLevelParticle;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnPlayerFinished();

  std::vector<AnimationDelayPair> delayedAnimations;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  std::vector<engine::Ref<engine::Renderer>> particleRenderers;
  std::shared_ptr<AnimationStateHandler> currentAnimationPlayer;
  std::shared_ptr<AnimationStateHandler> nextAnimationPlayer;
  bool deleteConstruction = false;
  bool scaffoldingCanBeDeleted = false;
};

class BuildingConstructionAnimationHandler final : public engine::Cloneable<BuildingConstructionAnimationHandler>,
                                                   public IConstructionAnimationHandler {
 public:
  static constexpr const char* START_CLIP = "BuildingFX_01_Start";
  static constexpr const char* FINISH_CLIP = "BuildingFX_01_Finish";
  static constexpr float DEACTIVATE_DELAY_SECONDS = 0.1F;

  void StartConstruction(bool pImmediate) override;
  void FinishConstruction(bool pImmediate) override;
  void DisplayAnimatedArtifacts(bool pShow) override;
  void StartUpdateFX() override {}
  void ActivateMaxLevelVFX() override {}

  engine::Ref<engine::ParticleSystem> constructionFinishedParticles;
  engine::Ref<engine::Animation> constructionAnimation;

 private:
  void JumpToEnd(const char* pClip);
  engine::Routine DeactivateLater();
};

class BuildingConstructionTest final : public engine::Cloneable<BuildingConstructionTest> {
 public:
  void ResetPreview();
  float DelayTimer() const { return delayTimer; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float delayTimer = 0;
  std::vector<engine::Ref<ConstructionAnimationDelay>> delays;
  bool alreadyPlayed = false;
};

}  // namespace vyk::quillon
