#pragma once
// NotificationSender: a scene component that raises one notification of the bus at a moment of
// its scene object's life chosen in the editor, carrying a value taken from its scene object or
// from its own settings. A scene announces what happens to its objects without code of its
// own.
//
// Guarantees:
//   - WhenWoken, Start and UpdateCount send at most once in the component's life and then
//     switch the component off; a re-enabled UpdateCount sender counts on past frameCount
//     without sending. WhenShown, WhenHidden, WhenEnabled and WhenDisabled send every time.
//   - The key is made from notificationToSend with the parameter's type, so listeners of that
//     name and type hear it; a parameter value outside the table sends a plain notification.
//   - A missing key name switches the component off without sending; no bus, nothing sent.
//
// The headless engine has no camera, renderer or light components, so the Camera, Renderer and
// Light parameters always send none, as the engine does for an object without them. The
// engine's visibility callbacks are OnBecameVisible / OnBecameInvisible, called by whatever
// renders the object.
//
// Main thread only (engine callbacks).

#include <cstdint>
#include <optional>
#include <string>

#include "core/NotificationCenter.h"
#include "core/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {
class Camera;
class Renderer;
class Light;
// The full names notification keys write for the engine's scene types.
VYK_TYPE_NAME(GameObject, "Engine.GameObject")
VYK_TYPE_NAME(Transform, "Engine.Transform")
VYK_TYPE_NAME(Camera, "Engine.Camera")
VYK_TYPE_NAME(Renderer, "Engine.Renderer")
VYK_TYPE_NAME(Light, "Engine.Light")
}  // namespace vyk::engine

namespace vyk::library {

// A copy (Instantiate of a template holding it) takes the settings and counts its own frames
// from its own waking.
class NotificationSender : public engine::Cloneable<NotificationSender> {
 public:
  NotificationSender() = default;
  NotificationSender(const NotificationSender& pOther)
      : Cloneable(pOther),
        notificationToSend(pOther.notificationToSend),
        parameter(pOther.parameter),
        intParameter(pOther.intParameter),
        floatParameter(pOther.floatParameter),
        stringParameter(pOther.stringParameter),
        moment(pOther.moment),
        frameCount(pOther.frameCount) {}

  enum class Moment : int32_t {
    WhenWoken = 0,
    Start = 1,
    UpdateCount = 2,
    WhenShown = 3,
    WhenHidden = 4,
    WhenEnabled = 5,
    WhenDisabled = 6,
  };
  enum class Parameter : int32_t {
    None = 0,
    SceneObject = 1,
    NotificationSender = 2,
    Camera = 3,
    Transform = 4,
    Renderer = 5,
    Light = 6,
    SceneName = 7,
    String = 8,
    Integer = 9,
    Float = 10,
  };

  // Editor settings; notificationToSend empty (nullopt) means missing.
  std::optional<std::string> notificationToSend;
  Parameter parameter = Parameter::None;
  int32_t intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  Moment moment = Moment::WhenWoken;
  int32_t frameCount = 0;

  // Whether the editor's key picker offers example or self-check keys.
  virtual bool ShouldShowExampleOptions() const { return false; }
  virtual bool ShouldShowTestOptions() const { return false; }

  void SendNotification();

  // The engine's visibility callbacks.
  void OnBecameVisible() {
    if (moment == Moment::WhenShown) SendNotification();
  }
  void OnBecameInvisible() {
    if (moment == Moment::WhenHidden) SendNotification();
  }

  int32_t CurrentFrame() const { return currentFrame; }
  std::string_view DebugFilter() const override { return DebugFilterConsts::NOTIFICATION; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t currentFrame = 0;
};
VYK_TYPE_NAME(NotificationSender, "VYK.Library.NotificationSender")

// The self-check scene's key container: each value is the prefix directly followed by the
// member's name.
struct NotificationSenderTestKeys {
  static constexpr std::string_view PREFIX = "VYK.Tests.NotificationSenderTestKeys";
  static const NotificationKey<> KEY_NO_PARAMETER;
  static const NotificationKey<engine::GameObject*> KEY_SCENEOBJECT_PARAMETER;
  static const NotificationKey<engine::Camera*> KEY_CAMERA_PARAMETER;
  static const NotificationKey<engine::Light*> KEY_LIGHT_PARAMETER;
  static const NotificationKey<engine::Transform*> KEY_TRANSFORM_PARAMETER;
  static const NotificationKey<int32_t> KEY_INTEGER_PARAMETER;
};

// A sender whose key picker offers the self-check keys.
class NotificationSenderTest : public engine::Cloneable<NotificationSenderTest, NotificationSender> {
 public:
  bool ShouldShowTestOptions() const override { return true; }
};

}  // namespace vyk::library
