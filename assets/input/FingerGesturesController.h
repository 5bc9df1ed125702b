#pragma once
// FingerGesturesController: the gesture set (IFingerGesturesController.h).
//
// The set holds its gestures through the engine's weak references: a gesture object destroyed
// with its scene is skipped from then on. It subscribes to every gesture's pre-detected and
// pre-released events to know which gestures are active; Dispose removes those subscriptions
// (once; later calls do nothing).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "assets/input/IFingerGesturesController.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class FingerGesturesController final : public IFingerGesturesController {
 public:
  // The non-null gestures of the list, in order.
  explicit FingerGesturesController(const std::vector<AbstractGesture*>& pGestureList);
  // A set over scene components; those that are not gestures count as none.
  static std::shared_ptr<FingerGesturesController> FromComponents(const std::vector<engine::Component*>& pComponents);
  ~FingerGesturesController() override;
  FingerGesturesController(const FingerGesturesController&) = delete;
  FingerGesturesController& operator=(const FingerGesturesController&) = delete;

  bool IsGestureActive() const override { return !activeGestures.empty(); }
  bool IsEnabled() const override { return disableReasons.empty(); }
  void ListenToOnDetectedForAllGestures(const Action& pCallback) override;
  void UnlistenToOnDetectedForAllGestures(const Action& pCallback) override;
  void ListenToOnReleasedForAllGestures(const Action& pCallback) override;
  void UnlistenToOnReleasedForAllGestures(const Action& pCallback) override;
  void Enable(std::string_view pReason) override;
  void Disable(std::string_view pReason) override;
  void Dispose() override;
  void Update() override;

  // The live gestures, in list order.
  std::vector<AbstractGesture*> Gestures() const;
  const std::vector<std::string>& DisableReasons() const { return disableReasons; }

 protected:
  AbstractGesture* GetGestureOfType(const std::type_info& pType) const override;

 private:
  void OnPreDetected(AbstractGesture* pGesture);
  void OnPreReleased(AbstractGesture* pGesture);

  std::vector<engine::Ref<AbstractGesture>> gestures;
  std::vector<AbstractGesture*> activeGestures;
  std::vector<std::string> disableReasons;
  bool disposed = false;
};

}  // namespace vyk::quillon
