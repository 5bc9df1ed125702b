/*
 * Gives tests four separate subscriber lists behind the heartbeat interface, one for each kind of
 * event. Subscribing and unsubscribing only edit the matching list. Beat() raises the update list
 * and no other, so late, fixed and pause subscribers are held but not called.
 */
#pragma once
// A heartbeat the test steps by hand: Beat() is one per-frame update.

#include "core/IHeartbeat.h"
#include "core/LightweightAction.h"

namespace vyk::library::testing {

class ManualHeartbeat final : public IHeartbeat {
 public:
  void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { update.Subscribe(pSubscriber); }
  void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { update.Unsubscribe(pSubscriber); }
  void SubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) override { late.Subscribe(pSubscriber); }
  void UnsubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) override { late.Unsubscribe(pSubscriber); }
  void SubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) override { fixed.Subscribe(pSubscriber); }
  void UnsubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) override { fixed.Unsubscribe(pSubscriber); }
  void SubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) override { paused.Subscribe(pSubscriber); }
  void UnsubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) override { paused.Unsubscribe(pSubscriber); }

  void Beat() { update.Invoke(); }
  // Counts the update list alone, so a late, fixed or pause subscriber does not change the result.
  int32_t UpdateSubscribers() const { return update.Count(); }

 private:
  LightweightAction<> update;
  LightweightAction<> late;
  LightweightAction<> fixed;
  // Carries a bool, unlike the three lists above.
  LightweightAction<bool> paused;
};

}  // namespace vyk::library::testing
