#pragma once
// Widget notifications: a marked piece of UI tells the scripts when it is shown, hidden or used.
//
// AshveldWidgetNotification (on any UI object) raises, on the bus, ON_WIDGET_OPENED with
// onEnableTriggerText a little after it is enabled (more than WhenEnabledTimeout = 0.05 s of game
// time, counted in its frames), ON_WIDGET_CLOSED with onDisableTriggerText when it is disabled,
// and ON_WIDGET_EVENT with onEventTriggerText when a control calls ExecuteEventNotification. The
// scripting bridge forwards the three as "on_widget_opened", "on_widget_closed" and
// "on_widget_event". Each kind can be switched off (Use... flags); an empty text raises nothing. A
// widget disabled within the 0.05 s never announces its opening. With TriggerOnScreenIsOnTop the
// opening is armed only while the owning window (the nearest AshveldWidgetScreenOnTopNotification
// above) is the top window of the HUD layer of the current game stack, and again whenever that
// window comes on top (OnObjectOnTopLayer; skipped while an opening is already pending).
//
// AshveldWidgetScreenOnTopNotification (on a window) listens from its creation to its destruction
// to ON_SCREEN_WINDOW_TOPLAYER and passes each to every widget notification below it, inactive
// ones included (which do nothing). IsObjectOnTopScreen: the last window of the "HUD" layer of the
// current game stack has the scene name equal to the name of Window (exact).
//
// UIModelWidgetNotificationView (a key-driven view) fills its widget from its key's value v: the
// opening text v + "_ON" (re-arming it), the event text v alone and the closing text v + "_OFF".
// A removal of the key changes nothing.
//
// Main thread only.

#include <memory>
#include <string>

#include "binding/views/UIModelView.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IWindowUIManager;
class AshveldWidgetScreenOnTopNotification;

class AshveldWidgetNotification final : public engine::Cloneable<AshveldWidgetNotification> {
 public:
  static constexpr float WhenEnabledTimeout = 0.05f;

  AshveldWidgetNotification() = default;
  AshveldWidgetNotification(const AshveldWidgetNotification& pOther)
      : Cloneable(pOther),
        UseWhenEnabledNotification(pOther.UseWhenEnabledNotification),
        onEnableTriggerText(pOther.onEnableTriggerText),
        TriggerOnScreenIsOnTop(pOther.TriggerOnScreenIsOnTop),
        UseOnTriggerNotification(pOther.UseOnTriggerNotification),
        onEventTriggerText(pOther.onEventTriggerText),
        UseWhenDisabledNotification(pOther.UseWhenDisabledNotification),
        onDisableTriggerText(pOther.onDisableTriggerText) {}

  // Settings.
  bool UseWhenEnabledNotification = true;
  std::string onEnableTriggerText;
  bool TriggerOnScreenIsOnTop = false;
  bool UseOnTriggerNotification = true;
  std::string onEventTriggerText;
  bool UseWhenDisabledNotification = true;
  std::string onDisableTriggerText;

  bool isWaitingForEnableTimeout() const { return waitingForEnableTimeout; }
  float WhenEnabledTimeoutElapsedTime() const { return elapsed; }

  void ExecuteEventNotification();
  void SetWhenEnabledNotificationKey(const std::string& pText);
  void OnObjectOnTopLayer(const std::string& pScreenName);
  void ExecuteWidgetEnabledNotification();
  void ExecuteWidgetDisabledNotification();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Arm();
  void Raise(const library::NotificationKey<std::string>& pKey, const std::string& pText);
  library::INotificationCenter* Bus();

  engine::Ref<AshveldWidgetScreenOnTopNotification> topScreenWidget;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  bool waitingForEnableTimeout = false;
  float elapsed = 0;
};

class AshveldWidgetScreenOnTopNotification final : public engine::Cloneable<AshveldWidgetScreenOnTopNotification> {
 public:
  AshveldWidgetScreenOnTopNotification() = default;
  AshveldWidgetScreenOnTopNotification(const AshveldWidgetScreenOnTopNotification& pOther) : Cloneable(pOther) {}

  // The window's scene object (setting; the object itself when unset).
  engine::Ref<engine::GameObject> Window;

  bool IsObjectOnTopScreen() const;
  void SendNotificationToWidgets(const std::string& pScreenName);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
};

class UIModelWidgetNotificationView final : public engine::Cloneable<UIModelWidgetNotificationView, UIModelKeySearchView> {
 public:
  static constexpr const char* WIDGET_OPENED_SUFFIX = "_ON";
  static constexpr const char* WIDGET_CLOSED_SUFFIX = "_OFF";
  static constexpr const char* WIDGET_TRIGGERED_SUFFIX = "_TRIGGERED";
  // The editor's description of the view.
  static constexpr const char* EDITOR_NOTE = "Ashveld Widget Notification using scripting tag component";

  UIModelWidgetNotificationView() = default;
  // A copy made with its widget (a list item made from its template) drives the copied widget.
  UIModelWidgetNotificationView(const UIModelWidgetNotificationView& pOther);

  // The widget it drives (the editor's set-up fills it with the one on the same object).
  engine::Ref<AshveldWidgetNotification> Component;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  // The editor's set-up command.
  void FillComponentIfMissing();
};

}  // namespace vyk::quillon
