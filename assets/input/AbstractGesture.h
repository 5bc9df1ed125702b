#pragma once
// AbstractGesture: the base of the touch gestures that a gesture set (FingerGesturesController)
// steps once per frame. A concrete gesture answers each frame whether it is present
// (WasDetected) and does its work while it lasts (ProcessOngoingGesture); the base turns those
// answers into detected and released events and lets the gesture be switched off.
//
// Gestures are settings objects: components that the game settings name and that the installer
// copies (engine Instantiate) for the sets that must not share them. A copy takes the settings
// (thresholds, scales) of its original and none of its subscribers or running state.
//
// What holds:
//   - ProcessGesture does nothing while Enabled() is false. Otherwise, on the first present step
//     it raises OnPreGestureDetected(this) then OnGestureDetected; in every present step
//     ProcessOngoingGesture runs after that; on the first step without it, CancelGesture runs.
//   - CancelGesture raises OnPreGestureReleased(this) then OnGestureReleased only when the
//     gesture was present at the previous step, and clears that; otherwise it raises nothing.
//   - When the component is enabled (OnEnable) the gesture forgets its detection and becomes
//     Enabled; concrete gestures also return to their waiting state there.
//   - Events run their subscribers in subscription order; a subscriber that throws ends that
//     event's walk and the error reaches the caller of ProcessGesture.
//
// Main thread only.

#include <string>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "core/DelegateUtil.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class AbstractGesture : public engine::Component {
 public:
  using GestureEvent = library::MulticastDelegate<>;
  using PreGestureEvent = library::MulticastDelegate<AbstractGesture*>;

  ~AbstractGesture() override = default;

  GestureEvent OnGestureDetected;
  GestureEvent OnGestureReleased;
  PreGestureEvent OnPreGestureDetected;
  PreGestureEvent OnPreGestureReleased;

  // Whether the gesture is stepped at all (not the component's enabled flag).
  bool Enabled() const { return gestureEnabled; }
  void SetGestureEnabled(bool pValue) { gestureEnabled = pValue; }
  bool WasDetectedLastUpdate() const { return wasDetectedLastUpdate; }

  // One step; the gesture set calls it once per frame while the set is enabled.
  void ProcessGesture();
  // Ends a present gesture (see the header comment).
  virtual void CancelGesture();

  // Every event with its label, for the subscriber report.
  virtual void AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const;
  // The subscribers of every event that has any, one listing per event, joined by line breaks.
  std::string GetAllDelegatesListText() const;
  // Builds the report and shows nothing (a debugging aid).
  void PrintLeakedDelegates() const;

 protected:
  AbstractGesture() = default;
  // Copies the settings only: no subscribers, no detection.
  AbstractGesture(const AbstractGesture& pOther) : engine::Component(pOther) {}
  AbstractGesture& operator=(const AbstractGesture&) = delete;

  // Is the gesture present in this frame?
  virtual bool WasDetected() = 0;
  // Work while the gesture lasts.
  virtual void ProcessOngoingGesture() = 0;
  // Run when the component is enabled, after the base has reset the detection.
  virtual void OnGestureEnable() {}

  void OnEnable() override;

 private:
  bool wasDetectedLastUpdate = false;
  bool gestureEnabled = false;
};

}  // namespace vyk::quillon
