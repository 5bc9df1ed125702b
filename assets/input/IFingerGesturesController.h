#pragma once
// IFingerGesturesController: one gesture set (swipe and pinch, in the client), stepped once per
// frame by the context or window that owns it and disabled while any named reason is registered.
// The installer binds three sets under the ids "base_gesture_controller",
// "map_gesture_controller" and "radar_gesture_controller".
//
// What holds:
//   - Disable reasons are a multiset compared ordinally: each Disable adds one entry, each
//     Enable removes one equal entry (nothing when there is none). The set is enabled exactly
//     while no reason remains.
//   - Update, enabled: every gesture takes one step, in list order. Disabled: the detected
//     gestures are forgotten and every gesture is cancelled, in list order, so a detected gesture
//     raises its release events once, in the first disabled frame.
//   - GetGesture<T> answers the first gesture whose exact type is T, or nullptr.
//
// Main thread only.

#include <string>
#include <string_view>
#include <typeinfo>

#include "assets/input/AbstractGesture.h"
#include "core/Delegate.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

class IFingerGesturesController : public di::IDisposable {
 public:
  using Action = library::Delegate<void()>;
  // The ids of the three sets.
  static constexpr const char* BASE_ID = "base_gesture_controller";
  static constexpr const char* MAP_ID = "map_gesture_controller";
  static constexpr const char* RADAR_ID = "radar_gesture_controller";

  ~IFingerGesturesController() override = default;

  virtual bool IsGestureActive() const = 0;
  virtual bool IsEnabled() const = 0;
  template <class T>
  T* GetGesture() const {
    return static_cast<T*>(GetGestureOfType(typeid(T)));
  }
  virtual void ListenToOnDetectedForAllGestures(const Action& pCallback) = 0;
  virtual void UnlistenToOnDetectedForAllGestures(const Action& pCallback) = 0;
  virtual void ListenToOnReleasedForAllGestures(const Action& pCallback) = 0;
  virtual void UnlistenToOnReleasedForAllGestures(const Action& pCallback) = 0;
  virtual void Enable(std::string_view pReason) = 0;
  virtual void Disable(std::string_view pReason) = 0;
  void Dispose() override = 0;
  virtual void Update() = 0;

 protected:
  // The first gesture whose dynamic type is exactly pType, or nullptr.
  virtual AbstractGesture* GetGestureOfType(const std::type_info& pType) const = 0;
};

}  // namespace vyk::quillon
