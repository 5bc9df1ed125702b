/*
 * Turns the life cycle of a UI object into bus messages: enabling it starts a short countdown in
 * Arm, Update lets that run out and raises the opening text, and OnDisable drops the countdown and
 * raises the closing text. A relay on the window hears the bus when the top layer changes and
 * calls each widget below it, which may then arm again. A bound view rewrites the widget's three
 * texts when its key changes. Services are looked up in the game container, and without a bus
 * nothing is raised.
 */
#include "social/quests/notifications/WidgetNotifications.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/NotificationKey.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

namespace {
template <class T>
std::shared_ptr<T> Resolved() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

// Used for both AddListener and RemoveListener, so the removal names the same owner and method as
// the registration.
const library::NotifyDelegate<std::string> TopLayerListener(AshveldWidgetScreenOnTopNotification* pOwner) {
  return library::NotifyDelegate<std::string>::From(pOwner, &AshveldWidgetScreenOnTopNotification::SendNotificationToWidgets);
}
}  // namespace

// --- the widget -----------------------------------------------------------------------------

library::INotificationCenter* AshveldWidgetNotification::Bus() {
  // A failed lookup leaves the pointer null, so the next call tries again; a found bus is kept for
  // the widget's life.
  if (!notificationCenter) notificationCenter = Resolved<library::INotificationCenter>();
  return notificationCenter.get();
}

void AshveldWidgetNotification::Raise(const library::NotificationKey<std::string>& pKey, const std::string& pText) {
  library::INotificationCenter* bus = Bus();
  if (bus == nullptr) return;
  try {
    bus->Notify(pKey, pText);
  } catch (const std::logic_error&) {
    // The centre was disposed first (a widget hidden by the container's teardown): nobody hears it.
  }
}

void AshveldWidgetNotification::Start() {
  if (topScreenWidget.Get() == nullptr) topScreenWidget = gameObject()->GetComponentInParent<AshveldWidgetScreenOnTopNotification>(true);
}

void AshveldWidgetNotification::Arm() {
  // The same lookup as in Start, so arming does not depend on Start having run before OnEnable.
  if (topScreenWidget.Get() == nullptr) topScreenWidget = gameObject()->GetComponentInParent<AshveldWidgetScreenOnTopNotification>(true);
  if (!UseWhenEnabledNotification || onEnableTriggerText.empty()) return;
  if (TriggerOnScreenIsOnTop) {
    const AshveldWidgetScreenOnTopNotification* screen = topScreenWidget.Get();
    // Nothing is pending after an enable that stops here; the opening then waits for
    // OnObjectOnTopLayer to arm it.
    if (screen == nullptr || !screen->IsObjectOnTopScreen()) return;
  }
  waitingForEnableTimeout = true;
  // Arming while a countdown is running starts it over from zero.
  elapsed = 0;
}

void AshveldWidgetNotification::OnEnable() { Arm(); }

void AshveldWidgetNotification::Update() {
  if (!waitingForEnableTimeout) return;
  elapsed += gameObject()->engine().time().deltaTime();
  // The limit itself still waits: with frames of 0.02 s the sums are 0.02, 0.04 and 0.06, so the
  // third frame raises the text.
  if (elapsed <= WhenEnabledTimeout) return;
  // Cleared before raising, so that a listener which arms the widget again during the call keeps
  // its new countdown.
  waitingForEnableTimeout = false;
  ExecuteWidgetEnabledNotification();
}

void AshveldWidgetNotification::OnDisable() {
  waitingForEnableTimeout = false;
  ExecuteWidgetDisabledNotification();
}

void AshveldWidgetNotification::ExecuteEventNotification() {
  if (UseOnTriggerNotification && !onEventTriggerText.empty()) Raise(library::NotificationKeys::ON_WIDGET_EVENT, onEventTriggerText);
}

// UseWhenEnabledNotification is tested in Arm and not here, so a direct call raises the text at
// once whatever the flag says.
void AshveldWidgetNotification::ExecuteWidgetEnabledNotification() {
  if (!onEnableTriggerText.empty()) Raise(library::NotificationKeys::ON_WIDGET_OPENED, onEnableTriggerText);
}

void AshveldWidgetNotification::ExecuteWidgetDisabledNotification() {
  if (UseWhenDisabledNotification && !onDisableTriggerText.empty()) {
    Raise(library::NotificationKeys::ON_WIDGET_CLOSED, onDisableTriggerText);
  }
}

// A new text restarts the countdown. An empty one leaves a running countdown alone, but nothing is
// raised when it ends.
void AshveldWidgetNotification::SetWhenEnabledNotificationKey(const std::string& pText) {
  onEnableTriggerText = pText;
  if (!pText.empty() && UseWhenEnabledNotification) Arm();
}

void AshveldWidgetNotification::OnObjectOnTopLayer(const std::string&) {
  if (gameObject()->activeInHierarchy() && TriggerOnScreenIsOnTop && !waitingForEnableTimeout) Arm();
}

// --- the window's on-top relay ----------------------------------------------------------------

void AshveldWidgetScreenOnTopNotification::Awake() {
  windowUIManager = Resolved<IWindowUIManager>();
  notificationCenter = Resolved<library::INotificationCenter>();
  if (notificationCenter) notificationCenter->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER, TopLayerListener(this));
}

void AshveldWidgetScreenOnTopNotification::OnDestroy() {
  if (!notificationCenter) return;
  try {
    notificationCenter->RemoveListener(library::NotificationKeys::ON_SCREEN_WINDOW_TOPLAYER, TopLayerListener(this));
  } catch (const std::logic_error&) {
    // The bus was disposed first: its listeners went with it.
  }
  notificationCenter.reset();
}

bool AshveldWidgetScreenOnTopNotification::IsObjectOnTopScreen() const {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  // An empty layer, a missing stack and a top entry that is no IWindowUI all give null here and
  // count as not on top.
  const auto* top = stack != nullptr ? dynamic_cast<const IWindowUI*>(stack->GetTopWindow("HUD")) : nullptr;
  if (top == nullptr) return false;
  const engine::GameObject* window = Window.Get() != nullptr ? Window.Get() : gameObject();
  return top->WindowSceneName() == window->name();
}

void AshveldWidgetScreenOnTopNotification::SendNotificationToWidgets(const std::string& pScreenName) {
  // Lets the loop stop if this component is destroyed while the widgets are being called.
  const engine::Ref<AshveldWidgetScreenOnTopNotification> self(this);
  for (AshveldWidgetNotification* widget : gameObject()->GetComponentsInChildren<AshveldWidgetNotification>(true)) {
    if (self.Get() == nullptr) return;
    const engine::Ref<AshveldWidgetNotification> held(widget);
    if (held.Get() != nullptr) widget->OnObjectOnTopLayer(pScreenName);
  }
}

// --- the bound view ---------------------------------------------------------------------------

UIModelWidgetNotificationView::UIModelWidgetNotificationView(const UIModelWidgetNotificationView& pOther)
    : Cloneable(pOther), Component(pOther.Component) {
  // A plain copy keeps pointing at the original's widget. During an object copy the fix-up swaps
  // in the copied widget, and the life token keeps it from touching a view that has been destroyed
  // by then.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    if (AshveldWidgetNotification* widget = Component.Get()) Component = engine::Ref<AshveldWidgetNotification>(pMap.CopyOfAs(widget));
  });
}

void UIModelWidgetNotificationView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  AshveldWidgetNotification* widget = Component.Get();
  if (widget == nullptr) return;
  std::string value;
  if (!pEventData.UnBoxValueAs(value)) return;
  // For the value "shop" the texts become "shop_ON", "shop" and "shop_OFF". This call only starts
  // the countdown, so the other two texts are in place before the opening is raised.
  widget->SetWhenEnabledNotificationKey(value + WIDGET_OPENED_SUFFIX);
  widget->onEventTriggerText = value;
  widget->onDisableTriggerText = value + WIDGET_CLOSED_SUFFIX;
}

void UIModelWidgetNotificationView::FillComponentIfMissing() {
  if (Component.Get() == nullptr) Component = gameObject()->GetComponent<AshveldWidgetNotification>();
}

}  // namespace vyk::quillon
