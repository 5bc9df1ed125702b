#pragma once
// The self-check components of the notification sender's check scenes. Each listens once for
// one key of NotificationSenderTestKeys and reports a passed check to the scene check runner
// (under its own class name) when a sender of its scene raises that key with the expected
// value:
//   NotificationSenderTestSendingOnStart               KEY_NO_PARAMETER, any delivery
//   NotificationSenderTestSendingSceneObjectOnUpdate   KEY_SCENEOBJECT_PARAMETER, its own scene object
//   NotificationSenderTestSendingIntegerWhenEnabled    KEY_INTEGER_PARAMETER, valueToReceive;
//                                                      activates sceneObjectToEnable 0.1 s after waking
//   NotificationSenderTestSendingTransformWhenDisabled KEY_TRANSFORM_PARAMETER, transformToReceive;
//                                                      deactivates sceneObjectToEnable 0.1 s after waking
// NotificationSenderTestSetup makes the scene's bus: when it wakes it adds a heartbeat to its
// scene object and creates the bus on it; when destroyed it destroys that bus (only a bus it
// made itself: a bus that was already there belongs to someone else and stays).
//
// Each listener is single-shot; a component destroyed before its key came removes its
// listener, so the bus never calls a destroyed component. A wrong value fails the check
// silently (nothing reported), as the runner only records passes.
//
// Main thread only (engine callbacks).

#include <string_view>

#include "core/NotificationCenter.h"
#include "core/NotificationSender.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::library::tests {

class NotificationSenderTestSetup : public engine::Cloneable<NotificationSenderTestSetup> {
 public:
  NotificationSenderTestSetup() = default;
  // A copy makes (and owns) the bus only when none is there at its own waking.
  NotificationSenderTestSetup(const NotificationSenderTestSetup& pOther) : Cloneable(pOther) {}

  std::string_view DebugFilter() const override { return DebugFilterConsts::NOTIFICATION; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool ownsBus = false;
};

class NotificationSenderTestSendingOnStart : public engine::Cloneable<NotificationSenderTestSendingOnStart> {
 public:
  static constexpr std::string_view CHECK_NAME = "NotificationSenderTestSendingOnStart";
  void OnNotified();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class NotificationSenderTestSendingSceneObjectOnUpdate
    : public engine::Cloneable<NotificationSenderTestSendingSceneObjectOnUpdate> {
 public:
  static constexpr std::string_view CHECK_NAME = "NotificationSenderTestSendingSceneObjectOnUpdate";
  void OnNotified(engine::GameObject* pSceneObject);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Counts 0.1 s of game time from waking, then switches a scene object on or off once. A copy
// counts from its own waking and switches the copy of the object when the object was copied
// with it.
class DelayedActivation : public engine::Component {
 public:
  static constexpr float DELAY_SECONDS = 0.1f;
  engine::Ref<engine::GameObject> sceneObjectToEnable;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { sceneObjectToEnable = pMap.CopyOf(sceneObjectToEnable.Get()); }

 protected:
  explicit DelayedActivation(bool pActivate) : activate(pActivate) {}
  DelayedActivation(const DelayedActivation& pOther)
      : engine::Component(pOther), sceneObjectToEnable(pOther.sceneObjectToEnable), activate(pOther.activate) {}
  void Update() override;

 private:
  bool activate;
  bool done = false;
  float elapsed = 0.0f;
};

class NotificationSenderTestSendingIntegerWhenEnabled
    : public engine::Cloneable<NotificationSenderTestSendingIntegerWhenEnabled, DelayedActivation> {
 public:
  static constexpr std::string_view CHECK_NAME = "NotificationSenderTestSendingIntegerWhenEnabled";
  int32_t valueToReceive = 33;

  NotificationSenderTestSendingIntegerWhenEnabled() : Cloneable(true) {}
  void OnNotified(int32_t pValue);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class NotificationSenderTestSendingTransformWhenDisabled
    : public engine::Cloneable<NotificationSenderTestSendingTransformWhenDisabled, DelayedActivation> {
 public:
  static constexpr std::string_view CHECK_NAME = "NotificationSenderTestSendingTransformWhenDisabled";
  engine::Ref<engine::Transform> transformToReceive;

  NotificationSenderTestSendingTransformWhenDisabled() : Cloneable(false) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    DelayedActivation::RemapCopiedParts(pMap);
    transformToReceive = pMap.CopyOfAs(transformToReceive.Get());
  }
  void OnNotified(engine::Transform* pTransform);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace vyk::library::tests
