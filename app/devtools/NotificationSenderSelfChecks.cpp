/*
 * Connects each check component to one key of the bus and turns the expected delivery into a
 * passed check. Awake subscribes through Listen, OnNotified compares the value, and OnDestroy
 * unsubscribes through StopListening with the same key and method. Both helpers do nothing when
 * there is no bus, so NotificationSenderTestSetup has to wake before the listeners or they stay
 * unsubscribed. DelayedActivation adds the timed switch that two of the checks inherit.
 */
#include "app/devtools/NotificationSenderSelfChecks.h"

#include "app/runtime/EngineHeartbeat.h"
#include "core/SceneCheckRunner.h"
#include "platform/engine/Engine.h"

namespace vyk::library::tests {

namespace {
using Keys = NotificationSenderTestKeys;

// The parameter types are deduced from both the key and the method, so a handler whose signature
// does not fit its key fails to compile.
template <class... T, class C>
void Listen(const NotificationKey<T...>& pKey, C* pComponent, void (C::*pMethod)(T...)) {
  if (auto bus = NotificationCenter::Instance()) bus->AddSingleListener(pKey, NotifyDelegate<T...>::From(pComponent, pMethod));
}
template <class... T, class C>
void StopListening(const NotificationKey<T...>& pKey, C* pComponent, void (C::*pMethod)(T...)) {
  // The delegate is built anew here, so component and method must be the same pair that was given
  // to Listen.
  if (auto bus = NotificationCenter::Instance()) {
    try {
      bus->RemoveListener(pKey, NotifyDelegate<T...>::From(pComponent, pMethod));
    } catch (const std::logic_error&) {
      // The bus was disposed first (teardown): its listeners went with it.
    }
  }
}
}  // namespace

void NotificationSenderTestSetup::Awake() {
  // Must be read before Create below; afterwards an instance exists and ownership could no longer
  // be told.
  ownsBus = NotificationCenter::Instance() == nullptr;
  auto* heartbeat = gameObject()->AddComponent<EngineHeartbeat>();
  NotificationCenter::Create(heartbeat);
}

void NotificationSenderTestSetup::OnDestroy() {
  if (ownsBus) NotificationCenter::Destroy();
  ownsBus = false;
}

void NotificationSenderTestSendingOnStart::Awake() {
  Listen(Keys::KEY_NO_PARAMETER, this, &NotificationSenderTestSendingOnStart::OnNotified);
}
void NotificationSenderTestSendingOnStart::OnDestroy() {
  StopListening(Keys::KEY_NO_PARAMETER, this, &NotificationSenderTestSendingOnStart::OnNotified);
}
void NotificationSenderTestSendingOnStart::OnNotified() { SceneCheckRunner::Pass(CHECK_NAME); }

void NotificationSenderTestSendingSceneObjectOnUpdate::Awake() {
  Listen(Keys::KEY_SCENEOBJECT_PARAMETER, this, &NotificationSenderTestSendingSceneObjectOnUpdate::OnNotified);
}
void NotificationSenderTestSendingSceneObjectOnUpdate::OnDestroy() {
  StopListening(Keys::KEY_SCENEOBJECT_PARAMETER, this, &NotificationSenderTestSendingSceneObjectOnUpdate::OnNotified);
}
void NotificationSenderTestSendingSceneObjectOnUpdate::OnNotified(engine::GameObject* pSceneObject) {
  // Compares identity, not content: another object with equal settings does not pass.
  if (pSceneObject != nullptr && pSceneObject == gameObject()) SceneCheckRunner::Pass(CHECK_NAME);
}

void DelayedActivation::Update() {
  if (done) return;
  // Adds up frame times, so the switch comes on the first frame at or past the delay: with frames
  // of 0.04 s the sums are 0.04, 0.08 and 0.12, and the third frame switches.
  elapsed += engine::Engine::Require().time().deltaTime();
  if (elapsed < DELAY_SECONDS) return;
  // Set before the target is looked up, so a target that is already gone uses up the one switch
  // and is not retried.
  done = true;
  if (auto* target = sceneObjectToEnable.Get()) target->SetActive(activate);
}

void NotificationSenderTestSendingIntegerWhenEnabled::Awake() {
  Listen(Keys::KEY_INTEGER_PARAMETER, this, &NotificationSenderTestSendingIntegerWhenEnabled::OnNotified);
}
void NotificationSenderTestSendingIntegerWhenEnabled::OnDestroy() {
  StopListening(Keys::KEY_INTEGER_PARAMETER, this, &NotificationSenderTestSendingIntegerWhenEnabled::OnNotified);
}
void NotificationSenderTestSendingIntegerWhenEnabled::OnNotified(int32_t pValue) {
  // valueToReceive is read at delivery, so a scene may still change it after this component has
  // woken.
  if (pValue == valueToReceive) SceneCheckRunner::Pass(CHECK_NAME);
}

void NotificationSenderTestSendingTransformWhenDisabled::Awake() {
  Listen(Keys::KEY_TRANSFORM_PARAMETER, this, &NotificationSenderTestSendingTransformWhenDisabled::OnNotified);
}
void NotificationSenderTestSendingTransformWhenDisabled::OnDestroy() {
  StopListening(Keys::KEY_TRANSFORM_PARAMETER, this, &NotificationSenderTestSendingTransformWhenDisabled::OnNotified);
}
void NotificationSenderTestSendingTransformWhenDisabled::OnNotified(engine::Transform* pTransform) {
  // Without the null test, a null parameter would equal the empty result of a reference whose
  // transform is gone and pass the check.
  if (pTransform != nullptr && pTransform == transformToReceive.Get()) SceneCheckRunner::Pass(CHECK_NAME);
}

}  // namespace vyk::library::tests
