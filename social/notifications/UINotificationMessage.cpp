/*
 * Connects scene components to the notification services: one shows a stored message through the
 * player, one writes a view's text into that message, and one attaches scriptable events to a
 * notification bus. Services are looked up in the game container when needed, and a missing one
 * means nothing happens.
 */
#include "social/notifications/UINotificationMessage.h"

#include <any>
#include <optional>

#include "app/runtime/GameContainer.h"
#include "data/text/GameText.h"
#include "logic/actions/IQuestActions.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void UINotificationMessage::ExecuteNotification() {
  const std::string title = LocalizeTitle ? GameText::Get(titleLocID, true) : titleLocID;
  const std::string body = LocalizeText ? GameText::Get(text, true) : text;
  di::Container* container = library::GameContainer::Container();
  const auto player = container != nullptr ? container->TryResolve<INotificationPlayer>() : nullptr;
  if (player) player->PlayNotificationRaw(body, std::optional<std::string>(title), ForceInstant);
}

UIModelNotificationMessageView::UIModelNotificationMessageView(const UIModelNotificationMessageView& pOther)
    : Cloneable(pOther), notificationSenderComponent(pOther.notificationSenderComponent) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The message component may not have been copied yet, so the reference is switched in a later
  // fix-up. Until then the copy points at the template's component, and without the fix-up it
  // would go on writing there.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy may be destroyed before the fix-up runs; the expired token is checked before any
    // member is touched.
    if (self.expired()) return;
    if (UINotificationMessage* message = notificationSenderComponent.Get()) {
      notificationSenderComponent = engine::Ref<UINotificationMessage>(pMap.CopyOfAs(message));
    }
  });
}

void UIModelNotificationMessageView::SetText(const std::string& pContent) {
  if (UINotificationMessage* message = notificationSenderComponent.Get()) message->SetText(pContent);
}

void UIModelNotificationMessageView::FillComponentIfMissing() {
  if (notificationSenderComponent.Get() == nullptr) notificationSenderComponent = gameObject()->GetComponent<UINotificationMessage>();
}

void AttachEventsToNotifications::Start() {
  if (!IsStandAlone) return;
  di::Container* container = library::GameContainer::Container();
  // Only stores the bus; attaching the pairs is left to Setup, which takes its bus as a parameter.
  if (container != nullptr) notificationCenter = container->TryResolve<library::INotificationCenter>();
}

// Setup and Teardown share this loop and its filter, so as long as Items is unchanged, the pairs
// detached are exactly those attached.
void AttachEventsToNotifications::Apply(library::INotificationCenter& pCenter, const char* pOperation) {
  for (const Pairs& pair : Items) {
    if (!pair.ScriptableEvent || pair.Key.empty()) continue;
    std::vector<std::any> arguments{pair.Key, std::any()};
    pair.ScriptableEvent->InvokeWithRaiseEventAsParam(pCenter, pOperation, 1, &arguments);
  }
}

void AttachEventsToNotifications::Setup(library::INotificationCenter& pNotifcationCenter) {
  Apply(pNotifcationCenter, "AddListenerAction");
}

void AttachEventsToNotifications::Teardown(library::INotificationCenter& pNotifcationCenter) {
  Apply(pNotifcationCenter, "RemoveListenerAction");
}

}  // namespace vyk::quillon
