#pragma once
// The headquarters' own construction sequence and its tap guard.
//
//   - HQConstruction (on the headquarters' construction object) runs whenever it is enabled and
//     starts over after a disable. Rising: the scaffold pieces (ConstructionAnimationDelay under
//     it, on active objects) appear one per frame once the elapsed time exceeds their delays and
//     play "Start"; the cranes start one per frame, craneTimeOffset (0.2 s) apart from
//     craneTimeDelayInit (0 after a reset), playing "Start" then "Loop" (0.3 s cross-fade); the
//     beam's "_Glow" moves toward 1.5. The rising ends once the last piece has stopped playing.
//     After a pause of 2.6 s it falls back: counting down from the largest delay the pieces play
//     "End" in reverse order and are hidden once stopped, one per frame; each frame one crane is
//     stopped and its "End" blended toward the weight 3 over 0.3 s, and hidden once it has
//     stopped; the glow moves toward 0. It rests once every piece is hidden and the first has
//     stopped. The last indices come from the records made (a piece or crane without an
//     animation gets none).
//     The glow is the beam renderer's own value of "_Glow" (its property block).
//   - HQClickableHandler: while the layout editor ("BaseBuilderUI") is open the headquarters
//     cannot be tapped: its opening closes the layer "Menu" of the headquarters' window stack
//     (when that stack has an asset provider and such a layer) and disables the tap collider;
//     its closing enables the collider again. Other windows are ignored. The stack, when the scene sets none, is the
//     one of the slot the headquarters stands in (looked up at each opening of the editor).
//   - A copy of the headquarters' model points at the copy's own cranes, particles, beam,
//     scaffold, collider and stack.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/INotificationCenter.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class ConstructionAnimationDelay;
class WindowUIStack;

struct AnimDelayStruct {
  engine::Ref<engine::Animation> animation;
  float delay = 0;
  engine::Ref<engine::Renderer> curRenderer;
};

struct AnimDelayStruct_Crane {
  engine::Ref<engine::Animation> animation;
  float delay = 0;
  std::vector<engine::Ref<engine::Renderer>> curRenderer;
};

class HQConstruction final : public engine::Cloneable<HQConstruction> {
 public:
  HQConstruction() = default;
  HQConstruction(const HQConstruction& pOther);

  enum class State : int32_t { None = 0, StartFirst = 1, FirstPhaseFinished = 2, StartSecond = 3, SecondPhaseFinished = 4, Finished = 5 };
  static constexpr const char* GLOW_PROPERTY = "_Glow";
  static constexpr float GLOW_TARGET = 1.5F;
  static constexpr float PAUSE_SECONDS = 2.6F;
  static constexpr float CRANE_FADE_SECONDS = 0.3F;
  static constexpr float CRANE_END_WEIGHT = 3.0F;

  void ParticleDisplay(bool pShow);
  void BeamParticleLerpIntensity(float pTarget);
  void GetConstructionDelayList();
  void HQShaderEffectsDisplay(bool /*pShow*/) {}
  void StateMachineUpdate();

  State InternalState() const { return internalState; }
  float Glow() const;
  const std::vector<AnimDelayStruct>& Pieces() const { return constructionDelayList; }
  const std::vector<AnimDelayStruct_Crane>& Cranes() const { return constructionDelayList_Crane; }

  std::vector<engine::Ref<engine::GameObject>> cranes;
  engine::Ref<engine::GameObject> particleGrp;
  std::string HQMaterial;
  engine::Ref<engine::GameObject> beamParticle;
  engine::Ref<engine::GameObject> HQScaffold;
  float craneTimeDelayInit = 0;
  float craneTimeOffset = 0.2F;

 protected:
  void OnEnable() override;
  void Update() override { StateMachineUpdate(); }
  void OnDisable() override { Reset(); }

 private:
  void Reset();
  void FirstPhase(float pDelta);
  void Pause(float pDelta);
  void SecondPhase(float pDelta);
  void SetGlow(float pValue);

  std::vector<engine::Ref<ConstructionAnimationDelay>> constructionDelayAray;
  std::vector<AnimDelayStruct> constructionDelayList;
  std::vector<AnimDelayStruct_Crane> constructionDelayList_Crane;
  engine::Ref<engine::Renderer> beamParRen;
  int32_t listLength = -1;
  int32_t listLength_Crane = -1;
  float maxDelay = 0;
  float timeCounter = 0;
  int32_t scaffoldIndex = 0;
  int32_t craneIndex = 0;
  int32_t hideIndex = 0;
  int32_t hideIndex_Crane = 0;
  bool endAnimStarted = false;
  bool endAnimStarted_Crane = false;
  State internalState = State::None;
};

class HQClickableHandler final : public engine::Cloneable<HQClickableHandler> {
 public:
  HQClickableHandler() = default;
  HQClickableHandler(const HQClickableHandler& pOther);

  static constexpr const char* EDITOR_SCENE = "BaseBuilderUI";
  static constexpr const char* MENU_LAYER = "Menu";

  void OnWindowOpen(std::string pSceneName);
  void OnWindowClose(std::string pSceneName);

  engine::Ref<WindowUIStack> stack;
  engine::Ref<engine::Collider> targetCollider;
  std::shared_ptr<library::INotificationCenter> notificationCenter;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  WindowUIStack* Stack();
  bool subscribed = false;
};

}  // namespace vyk::quillon
