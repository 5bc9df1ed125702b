#pragma once
// IConstructionAnimationHandler: the construction visuals of a slot (scaffold, upgrade effect,
// maximum-level effect), found on the slot's object or below it.

namespace vyk::quillon {

class IConstructionAnimationHandler {
 public:
  virtual ~IConstructionAnimationHandler() = default;
  virtual void DisplayAnimatedArtifacts(bool pDisplay) = 0;
  virtual void StartConstruction(bool pImmediate) = 0;
  virtual void FinishConstruction(bool pImmediate) = 0;
  virtual void StartUpdateFX() = 0;
  virtual void ActivateMaxLevelVFX() = 0;
};

}  // namespace vyk::quillon
