#pragma once
// SetActiveFromChildIndex, SetActiveFromObject, SetActiveFromPlatform: scene components that
// switch other scene objects on and off from a simple condition, so that window layouts can
// express such rules without code. Each walks its Targets from the last to the first, skipping
// missing ones; Invert reverses the decision.
//
// - SetActiveFromChildIndex: by the sibling index of Source (its own transform when none)
//   compared with Index (Equal, GT, LT; any other evaluation is false); runs when enabled (with
//   ExecuteWhenEnabled) and when the scene calls Execute.
// - SetActiveFromObject: targets on while the component is enabled, off once it is disabled.
// - SetActiveFromPlatform: targets on when TargetPlatform is the platform the client is built
//   for (an Android build), when the component is enabled.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

enum class EvaluationType : int32_t { Equal = 0, GT = 1, LT = 2 };
enum class Platform : int32_t { None = 0, IPhonePlayer = 1, Android = 2 };

// Sets every target active or not, from the last to the first, skipping missing ones.
void SetTargetsActiveFromLast(const std::vector<engine::Ref<engine::GameObject>>& pTargets, bool pActive);
// The targets of a copy: those inside the copied subtree become their copies.
void RemapTargets(std::vector<engine::Ref<engine::GameObject>>& pTargets, const engine::CloneRemap& pMap);

class SetActiveFromChildIndex final : public engine::Cloneable<SetActiveFromChildIndex> {
 public:
  int32_t Index = 0;
  EvaluationType Evaluation = EvaluationType::Equal;
  bool Invert = false;
  bool ExecuteWhenEnabled = true;
  engine::Ref<engine::Transform> Source;
  std::vector<engine::Ref<engine::GameObject>> Targets;

  SetActiveFromChildIndex() = default;
  SetActiveFromChildIndex(const SetActiveFromChildIndex& pOther)
      : Cloneable(pOther),
        Index(pOther.Index),
        Evaluation(pOther.Evaluation),
        Invert(pOther.Invert),
        ExecuteWhenEnabled(pOther.ExecuteWhenEnabled),
        Source(pOther.Source),
        Targets(pOther.Targets) {
    RemapOnCopy(this, [](SetActiveFromChildIndex& pCopy, const engine::CloneRemap& pMap) {
      pCopy.Source = CopyOf(pCopy.Source, pMap);
      RemapTargets(pCopy.Targets, pMap);
    });
  }

  void Execute();
  // The editor's first configuration: Index from the source's sibling index, and its own object
  // as the only target when there is none.
  void Reset();

 protected:
  void OnEnable() override {
    if (ExecuteWhenEnabled) Execute();
  }
};

class SetActiveFromObject final : public engine::Cloneable<SetActiveFromObject> {
 public:
  bool Invert = false;
  std::vector<engine::Ref<engine::GameObject>> Targets;

  SetActiveFromObject() = default;
  SetActiveFromObject(const SetActiveFromObject& pOther) : Cloneable(pOther), Invert(pOther.Invert), Targets(pOther.Targets) {
    RemapOnCopy(this, [](SetActiveFromObject& pCopy, const engine::CloneRemap& pMap) { RemapTargets(pCopy.Targets, pMap); });
  }

  void SetTargetsActive(bool pActive) { SetTargetsActiveFromLast(Targets, pActive != Invert); }

 protected:
  void OnEnable() override { SetTargetsActive(true); }
  void OnDisable() override { SetTargetsActive(false); }
};

class SetActiveFromPlatform final : public engine::Cloneable<SetActiveFromPlatform> {
 public:
  // The platform this client is built for.
  static constexpr Platform BUILD_PLATFORM = Platform::Android;

  Platform TargetPlatform = Platform::None;
  bool Invert = false;
  std::vector<engine::Ref<engine::GameObject>> Targets;

  SetActiveFromPlatform() = default;
  SetActiveFromPlatform(const SetActiveFromPlatform& pOther)
      : Cloneable(pOther), TargetPlatform(pOther.TargetPlatform), Invert(pOther.Invert), Targets(pOther.Targets) {
    RemapOnCopy(this, [](SetActiveFromPlatform& pCopy, const engine::CloneRemap& pMap) { RemapTargets(pCopy.Targets, pMap); });
  }

  bool GetState() const { return TargetPlatform == BUILD_PLATFORM; }
  void SetTargetsActive(bool pActive) { SetTargetsActiveFromLast(Targets, pActive != Invert); }

 protected:
  void OnEnable() override { SetTargetsActive(GetState()); }
};

}  // namespace vyk::quillon
