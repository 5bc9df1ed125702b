#pragma once
// The action nodes of the behaviour tree (besides Wait): what each does when entered; those with
// a Tick also act each frame. Scene references are held as components and used through the
// interfaces of SceneInterfaces.h.
//
//   ColorizeGraphic          Target's colour to Tint; success.
//   ExecuteCustomFunction    invokes Function (the calls set in the scene, in order); success.
//   ExecuteGameFunction      the executant's Execute(); success when it returns, failure when it
//                            throws or there is no executant. It does not wait for work it starts.
//   LerpGraphicColor         from Target's colour to Tint over Duration: each tick shows the colour
//                            at progress (the first tick the start colour), the finishing tick Tint.
//   LockButtons              adds one task to each lock, releases each once more than
//                            AutoReleaseTimer seconds have gone by; fails at once without locks.
//                            A run cut short (its tree disabled, rebuilt or destroyed) releases
//                            the locks it holds.
//   LogString                success at once.
//   PlaySequence             plays Sequence and succeeds when that play completes (fails at once
//                            without a sequence driver).
//   PushBlackboardToContext  the dictionary under FetchFromKey of ContextToFetchFrom (or its whole
//                            blackboard) to ContextToPushTo, under PushToKey or entry by entry.
//   SetStatefulObjectState   success exactly when the object's current state is then DesiredState.
//   SetValueToContext        the tree's blackboard value key = value (a string); success.
//   ToggleSceneObjectsActive each object to ToggleOn; a missing entry fails the node (objects
//                            switched before it stay switched).
//
// A copy (Instantiate) acts on the copies of the scene parts it refers to when they were copied
// with it (a window template's tree drives its own window), else on the same parts.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/IUIModelContext.h"
#include "logic/behaviour/NodeBase.h"
#include "logic/behaviour/SceneInterfaces.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon::behaviourtree {

class ColorizeGraphic final : public engine::Cloneable<ColorizeGraphic, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  engine::Ref<engine::Graphic> Target;
  engine::Vector4 Tint;
  void Process() override;
};

class ExecuteCustomFunction final : public engine::Cloneable<ExecuteCustomFunction, ActionNodeBase> {
 public:
  engine::UIEvent<> Function;
  void Process() override;
};

class ExecuteGameFunction final : public engine::Cloneable<ExecuteGameFunction, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  engine::Ref<engine::Component> FunctionMapExecutant;
  void Process() override;
};

class LerpGraphicColor final : public engine::Cloneable<LerpGraphicColor, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  engine::Ref<engine::Graphic> Target;
  engine::Vector4 Tint;
  float Duration = 0;
  void Initialize() override;
  void Tick(float pDeltaTime) override;

 private:
  float progress = 0;
  engine::Vector4 cachedInitialColor;
  engine::Vector4 currentColor;
  float elapsedTime = 0;
};

class LockButtons final : public engine::Cloneable<LockButtons, ActionNodeBase> {
 public:
  LockButtons() = default;
  // The settings; a copy holds none of the original's locks.
  LockButtons(const LockButtons& pOther)
      : engine::Cloneable<LockButtons, ActionNodeBase>(pOther),
        ButtonLocks(pOther.ButtonLocks),
        AutoReleaseTimer(pOther.AutoReleaseTimer) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  std::vector<engine::Ref<engine::Component>> ButtonLocks;
  float AutoReleaseTimer = 0.4F;
  void Process() override;
  void Tick(float pDeltaTime) override;
  void OnRunCutShort() override;
  bool IsHoldingLocks() const { return holdingLocks; }

 private:
  void Release();
  bool didLock = false;
  bool holdingLocks = false;
  std::vector<engine::Ref<engine::Component>> lockedLocks;
  float elapsedTime = 0;
};

class LogString final : public engine::Cloneable<LogString, ActionNodeBase> {
 public:
  std::string Message;
  void Process() override { Finish(true); }
};

class PlaySequence final : public engine::Cloneable<PlaySequence, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  engine::Ref<engine::Component> Sequence;
  void Process() override;

 private:
  void OnSequenceCompleted();
};

class PushBlackboardToContext final : public engine::Cloneable<PushBlackboardToContext, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  library::IUIModelContext* ContextToFetchFrom = nullptr;
  library::IUIModelContext* ContextToPushTo = nullptr;
  std::string FetchFromKey;
  std::string PushToKey;
  void Process() override;
};

class SetStatefulObjectState final : public engine::Cloneable<SetStatefulObjectState, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  engine::Ref<engine::Component> StatefulObject;
  std::string DesiredState;
  void Process() override;
};

class SetValueToContext final : public engine::Cloneable<SetValueToContext, ActionNodeBase> {
 public:
  std::string key;
  std::string value;
  void Process() override;
};

class ToggleSceneObjectsActive final : public engine::Cloneable<ToggleSceneObjectsActive, ActionNodeBase> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) override;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToToggle;
  bool ToggleOn = true;
  void Process() override;
};

}  // namespace vyk::quillon::behaviourtree
