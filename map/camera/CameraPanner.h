#pragma once
// CameraPanner: the camera modifier that pans to a point on START_PANNING. While a pan runs every
// chain step sets both halves of the view to the target (framingFocus + CameraOffset, plus an
// aspect-ratio offset when the distance is -1) at the requested distance (-1: the current one);
// the controller's smoothing carries the camera there. The first step of a pan raises
// PANNING_STARTED_TO with the target; once the camera is within one unit of the target camera
// position the pan ends and STOP_PANNING follows NotificationDelay seconds of game time later.
// Any STOP_PANNING ends a pan at once.
//
// The two listeners are removed when the panner is destroyed.
//
// Main thread only.

#include <memory>

#include "app/runtime/SceneComponentBase.h"
#include "map/camera/ICameraModifier.h"
#include "platform/engine/Math.h"

namespace vyk::di {
class Container;
}
namespace vyk::library {
class INotificationCenter;
}

namespace vyk::quillon::map {

class CameraPanner final : public engine::Cloneable<CameraPanner, library::SceneComponentBase>, public ICameraModifier {
 public:
  CameraPanner() = default;
  CameraPanner(const CameraPanner& pOther);
  ~CameraPanner() override;

  ViewStates Modify(const ViewStates& pViewstate, engine::Camera& pCamera) override;
  void ResetInterpolators(const ViewState&, engine::Camera*) override {}
  void Inject(di::Container& pContainer);

  void onStartPanning(engine::Vector3 pFocus, float pDistance, float timeToPan);
  void onStopPanning();
  bool IsPanning() const { return panning; }

  // Scene settings.
  float NotificationDelay = 0.3F;
  engine::Vector3 CameraOffset;
  engine::Vector3 AspectRatioOffsetDirection{-1.0F, 0.0F, 1.0F};
  float AspectRatioOffsetRatioMultiplier = 2.5F;
  float AspectRatioOffsetRatioZero = 1.3F;
  float AspectRatioOffsetZoomMultiplier = 0.2F;
  float AspectRatioOffsetZoomZero = 8.5F;

  std::shared_ptr<library::INotificationCenter> notificationCenter;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StopListening();

  engine::Vector3 framingFocus;
  float framingDistance = 0.0F;
  bool panning = false;
  bool reportPanFocus = false;
  bool listening = false;
};

}  // namespace vyk::quillon::map
