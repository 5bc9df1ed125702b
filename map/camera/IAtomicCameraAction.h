#pragma once
// IAtomicCameraAction: one step of a camera sequence. Begin(t, callback) starts it at the
// sequence's time t with the callback to run on completion; Update(t) advances it; End() ends it
// early (running the callback); GetInverse() makes a new step that undoes this one.
//
// Main thread only.

#include <functional>
#include <memory>

namespace vyk::quillon::map {

class IAtomicCameraAction {
 public:
  using Callback = std::function<void()>;
  virtual ~IAtomicCameraAction() = default;
  virtual void Begin(float pTime, Callback pCompletionCallback) = 0;
  virtual void Update(float pTime) = 0;
  virtual void End() = 0;
  virtual std::unique_ptr<IAtomicCameraAction> GetInverse() const = 0;
};

}  // namespace vyk::quillon::map
