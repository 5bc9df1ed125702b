#pragma once
// CameraModifiersList: the ordered camera modifiers of a camera, one per direct child of the
// list's object: the first component of each child that is an ICameraModifier, in the children's
// order (the list's own object and deeper descendants are not searched).
//
// What holds:
//   - The list is collected when the component is enabled, and by ResetInterpolators while it is
//     disabled (so a list never enabled still knows its modifiers).
//   - EvaluateModifiers first drops destroyed modifiers (the last entry takes a dropped entry's
//     place), then passes the views through every active and enabled modifier in order. A result
//     with a NaN or infinite target, direction, distance (of either half), target position or
//     shown field of view is dropped and the next modifier gets the views unchanged.
//   - ResetInterpolators reaches every listed modifier, active or not.
//
// Main thread only.

#include <vector>

#include "app/runtime/SceneComponentBase.h"
#include "map/camera/ICameraModifier.h"
#include "platform/engine/Object.h"

namespace vyk::quillon::map {

class CameraModifiersList final : public engine::Cloneable<CameraModifiersList, library::SceneComponentBase> {
 public:
  void GetModifiersList(std::vector<ICameraModifier*>& pResults) const;
  void ResetInterpolators(const ViewState& pIntent, engine::Camera* pCurrentCamera);
  ViewStates EvaluateModifiers(engine::Camera& pCamera, const ViewStates& pStates);
  // The modifiers as collected (tests, diagnostics).
  std::vector<ICameraModifier*> Modifiers() const;

  // Whether a result may replace the current views.
  static bool IsValidResult(const ViewStates& pStates);

 protected:
  void OnEnable() override { Collect(); }

 private:
  struct Entry {
    engine::Ref<engine::Component> component;
    ICameraModifier* modifier = nullptr;
  };
  void Collect();

  std::vector<Entry> modifiers;
};

}  // namespace vyk::quillon::map
