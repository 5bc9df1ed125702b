#pragma once
// EngineHeartbeat: the one component that turns the engine's frame calls into the client's
// own events (IHeartbeat), so plain objects can take part in the main loop.
//
// Each engine call (per-frame, late, fixed, application pause or resume) invokes the
// matching light event once; subscribers run from the last subscribed to the first, so an
// object that subscribes later runs earlier in the frame. A failing subscriber ends that
// event's walk for the frame; the engine logs the error and goes on.
//
// When the component is destroyed and any of its three update events still has
// subscribers, it writes one warning listing them (developer builds only).
//
// Main thread only for the frame calls; any thread may subscribe.

#include <string>
#include <string_view>

#include "app/runtime/MulticastDelegate.h"
#include "app/runtime/SceneComponentBase.h"
#include "core/IHeartbeat.h"

namespace vyk::library {

class EngineHeartbeat : public SceneComponentBase, public virtual IHeartbeat {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Utility";
  static constexpr int32_t EVENT_CAPACITY = 20;

  void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { _OnUpdate.Subscribe(pSubscriber); }
  void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { _OnUpdate.Unsubscribe(pSubscriber); }
  void SubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) override { _OnLateUpdate.Subscribe(pSubscriber); }
  void UnsubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) override {
    _OnLateUpdate.Unsubscribe(pSubscriber);
  }
  void SubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) override { _OnFixedUpdate.Subscribe(pSubscriber); }
  void UnsubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) override {
    _OnFixedUpdate.Unsubscribe(pSubscriber);
  }
  void SubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) override {
    _OnApplicationPaused.Subscribe(pSubscriber);
  }
  void UnsubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) override {
    _OnApplicationPaused.Unsubscribe(pSubscriber);
  }

  // The leak listing of the three update events; empty when none has a subscriber.
  virtual std::string GetDelegateListText();

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  void Update() override { _OnUpdate.Invoke(); }
  void LateUpdate() override { _OnLateUpdate.Invoke(); }
  void FixedUpdate() override { _OnFixedUpdate.Invoke(); }
  void OnApplicationPause(bool pPaused) override { _OnApplicationPaused.Invoke(pPaused); }
  void OnDestroy() override;

  LightweightAction<> _OnUpdate{EVENT_CAPACITY};
  LightweightAction<> _OnLateUpdate{EVENT_CAPACITY};
  LightweightAction<> _OnFixedUpdate{EVENT_CAPACITY};
  LightweightAction<bool> _OnApplicationPaused{EVENT_CAPACITY};
};

// The heartbeat that also runs the engine's immediate-mode GUI pass: the engine calls OnGUI once
// per frame after LateUpdate (platform/engine/GUI.h).
class EngineGuiHeartbeat : public EngineHeartbeat, public IGUIHeartbeat {
 public:
  void SubscribeOnGui(const GuiDelegate& pSubscriber) override;
  void UnsubscribeOnGui(const GuiDelegate& pSubscriber) override;
  std::string GetDelegateListText() override;
  // Invokes the GUI subscribers (first subscribed first) when there is any.
  void OnGUI() override;

 private:
  MulticastDelegate<> OnGui;
};

}  // namespace vyk::library
