#pragma once
// UINotificationMessage: a scene component holding one notification message; its text is the
// message (or, with LocalizeText, its text id), titleLocID the title (or, with LocalizeTitle, its
// text id). A StaticGameText on the same object fills the text. ExecuteNotification (bound to a
// control) shows it through the notification overlay, raw, forced with ForceInstant; the title
// is always passed (the empty text when none is set), so the notification always carries a title
// value. Without an overlay service nothing is shown.
//
// UIModelNotificationMessageView: a text view whose produced text (its key's value, a known text
// id localised) goes into the message component's text instead of a label.
//
// AttachEventsToNotifications: turns delivered bus notifications into raises of scriptable event
// assets. Setup(bus) attaches each pair (an event that is set and a key that is not empty) through
// the bus's string-keyed "AddListenerAction" of the event's parameter count; Teardown(bus)
// detaches them with "RemoveListenerAction". At start, a stand-alone one is injected by the
// container (its bus). Pairs without an event or with an empty key are skipped.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "binding/views/UIModelTextView.h"
#include "core/INotificationCenter.h"
#include "core/ScriptableEvent.h"
#include "data/text/IStaticTextTargets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UINotificationMessage final : public engine::Cloneable<UINotificationMessage>, public IStaticTextReceiver {
 public:
  std::string text;
  std::string titleLocID;
  bool ForceInstant = false;
  bool LocalizeText = false;
  bool LocalizeTitle = false;

  void SetText(const std::string& pContent) override { text = pContent; }
  void ExecuteNotification();
};

class UIModelNotificationMessageView final : public engine::Cloneable<UIModelNotificationMessageView, UIModelTextView> {
 public:
  UIModelNotificationMessageView() { AttemptLocalizeKey = true; }
  // A copy made with its message component (a window copied from its template) writes into the
  // copied component.
  UIModelNotificationMessageView(const UIModelNotificationMessageView& pOther);

  // The editor's description of the view.
  static constexpr const char* EDITOR_NOTE = "Set the text of a target UI Notification Message component based on key value.";

  engine::Ref<UINotificationMessage> notificationSenderComponent;

  void SetText(const std::string& pContent) override;
  // The editor's set-up command: the message component on the same object when none is set.
  void FillComponentIfMissing();
};

class AttachEventsToNotifications final : public engine::Cloneable<AttachEventsToNotifications> {
 public:
  struct Pairs {
    std::string Key;
    std::shared_ptr<library::ScriptableEventParamBase> ScriptableEvent;
  };

  AttachEventsToNotifications() = default;
  AttachEventsToNotifications(const AttachEventsToNotifications& pOther)
      : Cloneable(pOther), IsStandAlone(pOther.IsStandAlone), Items(pOther.Items) {}

  bool IsStandAlone = false;
  std::vector<Pairs> Items;
  std::shared_ptr<library::INotificationCenter> notificationCenter;

  void Setup(library::INotificationCenter& pNotifcationCenter);
  void Teardown(library::INotificationCenter& pNotifcationCenter);

 protected:
  void Start() override;

 private:
  void Apply(library::INotificationCenter& pCenter, const char* pOperation);
};

}  // namespace vyk::quillon
