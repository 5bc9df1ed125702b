#pragma once
// WorldObjectFramer: the camera modifier that frames a world point. START_FRAMING (focus,
// screen position as a fraction of the screen, distance) makes the next chain step save the view
// it receives and hold the focus at that screen position, at that distance, every step after;
// STOP_FRAMING makes the next step give back the saved view exactly, and framing ends.
//
//   - The view target moves by (h - g): g is the ground under the screen point as the camera
//     sees it now, h the ground point on the line of sight through the focus for that screen
//     point (the focus itself when it lies on the ground).
//   - The offset direction and the field of view are the intent's; the incoming modified half is
//     dropped while framing.
//   - A stop that arrives before a start was applied ends the request without touching the view
//     (there is no view of this request to give back); a stop while idle is ignored. A start
//     while framing saves the framed view it receives next.
//   - Each enable starts idle. The two listeners are removed when the framer is destroyed.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/SceneComponentBase.h"
#include "map/camera/ICameraModifier.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace vyk::di {
class Container;
}
namespace vyk::library {
class INotificationCenter;
}

namespace vyk::quillon::map {

class WorldObjectFramer final : public engine::Cloneable<WorldObjectFramer, library::SceneComponentBase>,
                                public ICameraModifier {
 public:
  enum class State : int32_t { NotFraming = 0, Framing = 1, StartFraming = 2, StopFraming = 3 };

  WorldObjectFramer() = default;
  WorldObjectFramer(const WorldObjectFramer& pOther);
  ~WorldObjectFramer() override;

  ViewStates Modify(const ViewStates& pViewstate, engine::Camera& pCamera) override;
  void ResetInterpolators(const ViewState&, engine::Camera*) override {}
  void Inject(di::Container& pContainer);

  void onStartFraming(engine::Vector3 pFocus, engine::Vector2 pScreenPosition, float pDistance);
  void onStopFraming();
  State CurrentState() const { return state; }

  static engine::Vector3 MoveViewToPositionFocusAtNdcPoint(engine::Vector3 pFocus, engine::Vector2 pNdcTarget,
                                                           engine::Vector3 pCurrentViewTarget,
                                                           const engine::Camera& pCurrentCameraState);
  static const engine::Plane& groundPlane();

  std::shared_ptr<library::INotificationCenter> notificationCenter;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void StopListening();

  State state = State::NotFraming;
  engine::Vector3 framingFocus;
  engine::Vector2 framingPosition;
  float framingDistance = 0.0F;
  ViewStates resetState;
  bool listening = false;
};

}  // namespace vyk::quillon::map
