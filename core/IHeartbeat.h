#pragma once
// IHeartbeat: the per-frame events of the main loop (lives in core so the bus can use it).
//
// Each event calls its subscribers from the last subscribed to the first, on the main
// thread, once per engine call: OnUpdate once per frame, OnLateUpdate once per frame after
// every component's per-frame call, OnFixedUpdate at each fixed physics step and
// OnApplicationPaused with true on pause and false on resume. The walks follow
// LightweightAction's rules (core/LightweightAction.h): a subscriber that throws ends that
// event's walk for the frame and the error leaves the engine's call.
//
// Thread safety: subscribing and unsubscribing may happen on any thread.

#include "core/LightweightAction.h"

namespace vyk::library {

class IHeartbeat {
 public:
  using UpdateDelegate = LightweightAction<>::SimpleDelegate;
  using PauseDelegate = LightweightAction<bool>::SimpleDelegate;

  virtual ~IHeartbeat() = default;

  virtual void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) = 0;
  virtual void SubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) = 0;
  virtual void SubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) = 0;
  virtual void SubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) = 0;
};

// The heartbeat that also runs the immediate-mode GUI pass (the developer debug menu).
class IGUIHeartbeat : public virtual IHeartbeat {
 public:
  using GuiDelegate = Delegate<void()>;
  virtual void SubscribeOnGui(const GuiDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnGui(const GuiDelegate& pSubscriber) = 0;
};

}  // namespace vyk::library
