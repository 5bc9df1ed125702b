/*
 * Raises one configured notification at a chosen moment of a component's life. The lifecycle
 * methods each compare the moment with their own and hand over to SendNotification, which turns
 * the parameter choice into a typed key and value. The wake, start and frame-count moments disable
 * the component after sending; the enable and disable moments leave it as it is, so they can send
 * repeatedly.
 */
#include "core/NotificationSender.h"

namespace vyk::library {

void NotificationSender::SendNotification() {
  // Without a name the component switches itself off; without a centre the send is dropped and
  // this method leaves the enabled state alone.
  if (!notificationToSend) {
    SetEnabled(false);
    return;
  }
  auto center = NotificationCenter::Instance();
  if (!center) return;
  const std::string& name = *notificationToSend;
  // The key's type is part of its identity: one name sent as Integer and as None reaches different
  // listeners.
  switch (parameter) {
    case Parameter::SceneObject:
      center->Notify(NotificationKey<engine::GameObject*>(name), gameObject());
      break;
    case Parameter::NotificationSender:
      center->Notify(NotificationKey<NotificationSender*>(name), this);
      break;
    case Parameter::Camera:
      // The null still travels under a Camera key, so listeners for that type are the ones
      // addressed.
      center->Notify(NotificationKey<engine::Camera*>(name), nullptr);
      break;
    case Parameter::Transform:
      center->Notify(NotificationKey<engine::Transform*>(name), transform());
      break;
    case Parameter::Renderer:
      center->Notify(NotificationKey<engine::Renderer*>(name), nullptr);
      break;
    case Parameter::Light:
      center->Notify(NotificationKey<engine::Light*>(name), nullptr);
      break;
    case Parameter::SceneName:
    // Both choices give the same key type, so listeners cannot tell them apart.
    case Parameter::String:
      center->Notify(NotificationKey<std::string>(name), stringParameter);
      break;
    case Parameter::Integer:
      center->Notify(NotificationKey<int32_t>(name), intParameter);
      break;
    case Parameter::Float:
      center->Notify(NotificationKey<float>(name), floatParameter);
      break;
    case Parameter::None:
    default:
      center->Notify(NotificationKey<>(name));
      break;
  }
}

void NotificationSender::Awake() {
  currentFrame = 0;
  if (moment == Moment::WhenWoken) {
    SendNotification();
    SetEnabled(false);
  }
}

void NotificationSender::Start() {
  if (moment == Moment::Start) {
    SendNotification();
    SetEnabled(false);
  }
}

void NotificationSender::Update() {
  if (moment != Moment::UpdateCount) return;
  ++currentFrame;
  // Counting comes before the test: with frameCount 3, the third update after Awake sends.
  if (currentFrame == frameCount) {
    SendNotification();
    SetEnabled(false);
  }
}

void NotificationSender::OnEnable() {
  if (moment == Moment::WhenEnabled) SendNotification();
}

void NotificationSender::OnDisable() {
  if (moment == Moment::WhenDisabled) SendNotification();
}

namespace {
// Returns the bare prefixed name; the key's constructor appends any parameter types.
std::string TestKey(std::string_view pMember) {
  return std::string(NotificationSenderTestKeys::PREFIX) + std::string(pMember);
}
}  // namespace

const NotificationKey<> NotificationSenderTestKeys::KEY_NO_PARAMETER = TestKey("KEY_NO_PARAMETER");
const NotificationKey<engine::GameObject*> NotificationSenderTestKeys::KEY_SCENEOBJECT_PARAMETER =
    TestKey("KEY_SCENEOBJECT_PARAMETER");
const NotificationKey<engine::Camera*> NotificationSenderTestKeys::KEY_CAMERA_PARAMETER = TestKey("KEY_CAMERA_PARAMETER");
const NotificationKey<engine::Light*> NotificationSenderTestKeys::KEY_LIGHT_PARAMETER = TestKey("KEY_LIGHT_PARAMETER");
const NotificationKey<engine::Transform*> NotificationSenderTestKeys::KEY_TRANSFORM_PARAMETER =
    TestKey("KEY_TRANSFORM_PARAMETER");
const NotificationKey<int32_t> NotificationSenderTestKeys::KEY_INTEGER_PARAMETER = TestKey("KEY_INTEGER_PARAMETER");

}  // namespace vyk::library
