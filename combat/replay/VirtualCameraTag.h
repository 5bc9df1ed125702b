#pragma once
// VirtualCameraTag: tags a virtual camera (the one on its object, else the first below it) with a
// list of tag types, and keeps a process-wide registry of the enabled tags by type, an active
// type and the tag last switched on.
//
// Guarantees:
//   - When created, a tag with a camera enables the camera exactly when its list holds the active
//     type, and takes the animation controller on the camera's object.
//   - Enabling registers the tag once per listed type (a new type gets a list); disabling or
//     destroying removes it once from each listed type's list. A type whose tags have all left
//     keeps its empty list, so switching to it still succeeds.
//   - SwitchActiveType refuses (false) a type the registry has never seen and then changes nothing.
//   - TurnOnOff(false) on the active tag leaves it the active one.
//   - A tag without a camera only drives its animation (when it has one).
//
// Main thread only; the registry is not locked and never reset by the game.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class VirtualCameraTag final : public engine::Cloneable<VirtualCameraTag> {
 public:
  enum class TagType : int32_t { Idle = 0, Death = 1, Explosion = 2, BLAHBLAH = 3 };
  using Registry = std::map<TagType, std::vector<VirtualCameraTag*>>;
  static constexpr const char* PLAY_ANIMATION_PARAMETER = "PlayAnimation";

  VirtualCameraTag() = default;
  // A copy is registered by its own enabling.
  VirtualCameraTag(const VirtualCameraTag& pOther)
      : Cloneable(pOther), tagList(pOther.tagList), myAC(pOther.myAC), myVC(pOther.myVC) {}

  std::vector<TagType> tagList;
  engine::Ref<engine::Animator> myAC;
  engine::Ref<engine::VirtualCamera> myVC;

  static Registry& GetCameraTagDict() { return cameraTagDict; }
  static VirtualCameraTag* GetActiveCam() { return activeVC.Get(); }
  static TagType ActiveType() { return activeType; }
  // The registry's list for the active type, or none when that type was never registered.
  static const std::vector<VirtualCameraTag*>* GetActiveTagVCList();
  static bool SwitchActiveType(TagType targetType);
  // Empties the registry and brings the active type and tag back to their start (a new engine).
  static void ResetStatics();

  void TurnOnOff(bool pFlag);
  void enableAnimation(bool pFlag);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unregister();

  bool registered = false;
  static inline TagType activeType = TagType::Idle;
  static inline Registry cameraTagDict;
  static inline engine::Ref<VirtualCameraTag> activeVC;
};

}  // namespace vyk::quillon
