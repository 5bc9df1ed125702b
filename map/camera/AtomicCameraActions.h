#pragma once
// Single camera steps a scripted camera sequence can chain, each able to make its inverse:
//   CameraMove: interpolates the channels set on it (position, pan, rotation, zoom, in that order)
//     over a duration; progress = clamp((t - begin) / duration, 0, 1), 1 for a duration of 0 or
//     less; the completion callback runs at every update that reaches progress 1. Its inverse
//     swaps the two ends of every channel in use.
//   CameraLock: disables (locking) or enables the gesture controller with DISABLE_REASON; its
//     inverse does the opposite with the same controller and reason.
//   CameraCallback: runs its action; its inverse runs the same action again.
//   CameraSwitch: switches camera A off and B on; its inverse switches from B to A.
// End() runs the completion callback when one is set; an inverse carries none until begun.
//
// Main thread only.

#include <functional>
#include <memory>

#include "map/camera/IAtomicCameraAction.h"
#include "map/camera/IGameCamera.h"

namespace vyk::quillon {
class IFingerGesturesController;
}

namespace vyk::quillon::map {

class CameraMove final : public IAtomicCameraAction {
 public:
  CameraMove(std::shared_ptr<IGameCamera> pCamera, float pDuration)
      : camera(std::move(pCamera)), duration(pDuration) {}

  void SetPosition(engine::Vector3 pPosition0, engine::Vector3 pPosition1);
  void SetPan(engine::Vector2 pPan0, engine::Vector2 pPan1);
  void SetRotation(engine::Vector3 pRotation0, engine::Vector3 pRotation1);
  void SetZoom(float pZoom0, float pZoom1);

  void Begin(float pTime, Callback pCompletionCallback) override;
  void Update(float pTime) override;
  void End() override;
  std::unique_ptr<IAtomicCameraAction> GetInverse() const override;

 private:
  void MoveCamera(float pProgress);

  template <class T>
  struct Channel {
    bool used = false;
    T from{};
    T to{};
  };

  std::shared_ptr<IGameCamera> camera;
  float duration;
  float beginTime = 0.0F;
  Channel<engine::Vector3> position;
  Channel<engine::Vector2> pan;
  Channel<engine::Vector3> rotation;
  Channel<float> zoom;
  Callback completeCallback;
};

class CameraLock final : public IAtomicCameraAction {
 public:
  static constexpr const char* DISABLE_REASON = "camera is locked by controls";
  CameraLock(bool pIsLocking, std::shared_ptr<IFingerGesturesController> pGestureController)
      : isLocking(pIsLocking), gestureController(std::move(pGestureController)) {}

  void Begin(float, Callback pCompletionCallback) override { completeCallback = std::move(pCompletionCallback); }
  void Update(float pTime) override;
  void End() override;
  std::unique_ptr<IAtomicCameraAction> GetInverse() const override;

 private:
  bool isLocking;
  std::shared_ptr<IFingerGesturesController> gestureController;
  Callback completeCallback;
};

class CameraCallback final : public IAtomicCameraAction {
 public:
  explicit CameraCallback(Callback pActionCallback) : actionCallback(std::move(pActionCallback)) {}

  void Begin(float, Callback pCompletionCallback) override { completeCallback = std::move(pCompletionCallback); }
  void Update(float pTime) override;
  void End() override;
  std::unique_ptr<IAtomicCameraAction> GetInverse() const override;

 private:
  Callback actionCallback;
  Callback completeCallback;
};

class CameraSwitch final : public IAtomicCameraAction {
 public:
  CameraSwitch(std::shared_ptr<IGameCamera> pCameraA, std::shared_ptr<IGameCamera> pCameraB)
      : cameraA(std::move(pCameraA)), cameraB(std::move(pCameraB)) {}

  void Begin(float, Callback pCompletionCallback) override { completeCallback = std::move(pCompletionCallback); }
  void Update(float pTime) override;
  void End() override;
  std::unique_ptr<IAtomicCameraAction> GetInverse() const override;

 private:
  std::shared_ptr<IGameCamera> cameraA;
  std::shared_ptr<IGameCamera> cameraB;
  Callback completeCallback;
};

}  // namespace vyk::quillon::map
