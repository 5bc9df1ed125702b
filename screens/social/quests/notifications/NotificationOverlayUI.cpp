/*
 * Runs the notification overlay window: builds its template, opens it on a game stack that does
 * not hold one yet, and connects a NotificationUI model to the game's events. Feed events, army
 * data, granted items and power changes arrive through subscriptions made in Setup, WindowAwake
 * and WindowWhenEnabled, and Unsubscribe ends them. Icons fly in a burst that needs a provider and
 * spawn point stored beforehand by SetProvider, and each burst that is shown uses the provider up.
 * Several overlays can exist on different stacks, so the feed and reward handlers first check that
 * their own model is the registered instance.
 */
#include "screens/social/quests/notifications/NotificationOverlayUI.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "combat/reports/BattleLogUIData.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/LogisticsGameData.h"
#include "map/armies/IScanManager.h"
#include "core/UserSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "screens/social/quests/notifications/PowerIncreasePanel.h"
#include "screens/social/quests/notifications/RewardIconFlight.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/widgets/ScreenReference.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/FeedEventCategory.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceSharedData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/TweenShakeScale.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Notification";

// Looks through each layer of the stack for a window whose data names the notification scene.
// References that no longer resolve and windows without data are passed over.
bool HoldsOverlay(const WindowUIStack& pStack) {
  for (const LayerData& layer : pStack.GetStackLayers()) {
    for (const WindowRef& window : layer.windows) {
      const IWindowUI* shown = window.Get();
      const auto data = shown != nullptr ? shown->WindowData() : nullptr;
      if (data && data->WindowSceneName() == NotificationUIData::SCENE_NAME) return true;
    }
  }
  return false;
}
}  // namespace

// A copy takes the settings and nothing else. The model, the subscription flags and the held
// containers start empty, so the copy creates its own model and subscribes for itself in Setup. A
// new setting has to be added to this list, or copies of the template fall back to its default.
NotificationOverlayUI::NotificationOverlayUI(const NotificationOverlayUI& pOther)
    : Cloneable(pOther),
      ScenesWhereNotificationsAreQueued(pOther.ScenesWhereNotificationsAreQueued),
      WindowLayersIgnoredByNotificationQueue(pOther.WindowLayersIgnoredByNotificationQueue),
      NotificationQueueCatchUpTime(pOther.NotificationQueueCatchUpTime),
      NotificationQueueMaxItems(pOther.NotificationQueueMaxItems),
      MaxNumberOfIconsPerObtainable(pOther.MaxNumberOfIconsPerObtainable),
      ObtainableAmountThatSpawnsMaxNumber(pOther.ObtainableAmountThatSpawnsMaxNumber),
      AmountToNumberOfIconsRelation(pOther.AmountToNumberOfIconsRelation),
      ObtainableGraphicsCountToRadialDispersion(pOther.ObtainableGraphicsCountToRadialDispersion) {}

// Destruction may come without a TearDown. The delegates hold a plain pointer to this object, so
// they have to be removed before it goes; Unsubscribe can run twice because it works from flags
// and held pointers that it clears.
NotificationOverlayUI::~NotificationOverlayUI() {
  Unsubscribe();
  if (model) model->TearDown();
}

// Builds the object tree that the rest of the class works on. Children are later looked up by the
// name constants used here, directly below their parent, so a child that is renamed or nested
// deeper is no longer found and its lookup yields null.
void NotificationOverlayUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();  // the screen's context
  // The overlay's canvas: spanning the screen, it gives the fly-outs' spawn points their units;
  // it is drawn through the overlay's own camera (wired at creation), kept switched off so that
  // nothing that walks the live cameras meets it: the canvas only uses its projection.
  pRoot->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  pRoot->AddComponent<engine::CanvasScaler>();
  // WindowAwake looks this camera up by name, because each copy of the overlay has to point its
  // canvas at its own camera.
  auto* overlayCamera = engine::GameObject::Create(OVERLAY_CAMERA_NAME);
  overlayCamera->transform()->SetParent(pRoot->transform(), false);
  overlayCamera->AddComponent<engine::Camera>()->SetEnabled(false);
  auto* notifications = engine::GameObject::CreateUI(NOTIFICATIONS_CONTEXT_NAME);
  notifications->transform()->SetParent(pRoot->transform(), false);
  notifications->AddComponent<SceneModelContext>();
  // What a notification reads: a message's title and text as given (already localised), the
  // announced feed event's category name, and whether the player won a reported battle.
  for (const auto& [name, key, localize] :
       {std::tuple{"Title", NotificationUI::INSTANT_NOTIFICATION_TITLE_KEY, false},
        std::tuple{"Message", NotificationUI::INSTANT_NOTIFICATION_BODY_KEY, false},
        std::tuple{"EventName", "Display/LocNameReference", true}}) {
    // Each label is its own child with a view bound to one key, so a notification that lacks a key
    // leaves the other labels unaffected.
    auto* label = engine::GameObject::CreateUI(name);
    label->transform()->SetParent(notifications->transform(), false);
    auto* view = label->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->AttemptLocalizeKey = localize;
    view->TextComponent = label->AddComponent<engine::Text>();
  }
  auto* victorView = engine::GameObject::CreateUI("VictorView");
  victorView->transform()->SetParent(notifications->transform(), false);
  auto* victorMark = engine::GameObject::CreateUI("VictorMark");
  victorMark->transform()->SetParent(notifications->transform(), false);
  // The view sits on one object and switches another. If the mark were its own target, switching
  // it off would also deactivate the object that carries the view.
  auto* victor = victorView->AddComponent<UIModelActiveView>();
  victor->Key = "LocalPlayerIsVictor";
  victor->Target = victorMark;
  auto* battleReport = engine::GameObject::CreateUI(BATTLE_REPORT_BUTTON_NAME);
  battleReport->transform()->SetParent(notifications->transform(), false);
  buttonwiring::AddButton(battleReport);
  // Both buttons start hidden; SetNotificationValues shows the one that fits the type of the
  // current notification.
  battleReport->SetActive(false);
  auto* openFeed = engine::GameObject::CreateUI(OPEN_FEED_BUTTON_NAME);
  openFeed->transform()->SetParent(notifications->transform(), false);
  // The lambda captures nothing and works from the context it is handed, climbing from there to
  // the UIModelContextFunctions that is added to the root further down.
  buttonwiring::AddButton(openFeed)->onClick.AddPersistentListener(notifications->GetComponent<UIModelContextBase>(), [](UIModelContextBase& pShown) {
    if (auto* functions = pShown.gameObject()->GetComponentInParent<UIModelContextFunctions>(true)) functions->OpenCorrespondingFeed(&pShown);
  });
  openFeed->SetActive(false);
  pRoot->AddComponent<UIModelContextFunctions>();
  auto* collectorContext = engine::GameObject::CreateUI(RESOURCES_COLLECTOR_CONTEXT_NAME);
  collectorContext->transform()->SetParent(pRoot->transform(), false);
  // Burst and GrantPowerGraphics write the values shared by a whole group of icons into this
  // context: the common source point and whether the icons spread radially.
  collectorContext->AddComponent<SceneModelContext>();
  // The power panel starts hidden; its first child is where the power icons start.
  auto* might = engine::GameObject::CreateUI(MIGHT_INCREASE_CONTEXT_NAME);
  might->transform()->SetParent(pRoot->transform(), false);
  might->AddComponent<SceneModelContext>();
  // This has to stay the first child: ShowMightIncrease and GrantPowerGraphics register
  // GetChild(0) as the provider of the power icons, so the labels are added after it.
  engine::GameObject::CreateUI("PowerGiver")->transform()->SetParent(might->transform(), false);
  // The gain and the new total the panel announces.
  for (const auto& [name, key] : {std::pair{"PowerGain", PLAYER_POWER_DELTA_KEY}, std::pair{"PowerTotal", PLAYER_POWER_KEY}}) {
    auto* label = engine::GameObject::CreateUI(name);
    label->transform()->SetParent(might->transform(), false);
    auto* view = label->AddComponent<UIModelNumberLabelView>();
    view->Key = key;
    view->Shorten = false;
    view->AttemptLocalizeKey = false;
    view->TextComponent = label->AddComponent<engine::Text>();
  }
  // Its animation flies the power icons and hides the panel again.
  might->AddComponent<PowerIncreasePanel>();
  might->SetActive(false);
  // The icons: a pooled list over one inactive icon template. The list spans the whole canvas (and
  // follows it when the overlay moves under another one), as the icons' points are canvas points.
  auto* icons = engine::GameObject::CreateUI(OBTAINABLES_ARRAY_NAME);
  icons->transform()->SetParent(pRoot->transform(), false);
  icons->AddComponent<ScreenReference>();
  auto* icon = engine::GameObject::CreateUI("Icon");
  icon->transform()->SetParent(icons->transform(), false);
  icon->AddComponent<SceneModelContext>();
  icon->AddComponent<RewardIconFlight>();
  icon->SetActive(false);
  icons->AddComponent<UIArray>();
  auto* window = pRoot->AddComponent<NotificationOverlayUI>();
  // Layers above the game's windows do not decide whether notifications wait.
  window->WindowLayersIgnoredByNotificationQueue = {NotificationUIData::LAYER_NAME};
}

// Stores a builder for the scene name and builds nothing yet; the tree is created when the
// registered callback runs.
void NotificationOverlayUI::RegisterScene() {
  engine::SceneManager::RegisterScene(NotificationUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(NotificationUIData::SCENE_NAME));
  });
}

// Opens the overlay unless the stack already holds one, which keeps repeated calls from piling up
// overlays. The result tells whether a window was opened by this call.
bool NotificationOverlayUI::OpenOn(WindowUIStack& pStack) {
  if (HoldsOverlay(pStack)) return false;
  pStack.OpenWindow(std::make_shared<NotificationUIData>());
  return true;
}

// The feed manager is optional. Without a container or a registered manager the pointer stays
// null, and Setup, Unsubscribe and OnFeedEvent each test it before use.
void NotificationOverlayUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  feedManager = container != nullptr ? container->TryResolve<feed::FeedManager>() : nullptr;
}

// Null when the overlay has no game object or the child is not found, so callers test the result
// before they touch the notification's values.
UIModelContextBase* NotificationOverlayUI::NotificationsContext() const {
  engine::GameObject* root = gameObject();
  if (root == nullptr) return nullptr;
  engine::Transform* child = root->transform()->Find(NOTIFICATIONS_CONTEXT_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

UIModelContextBase* NotificationOverlayUI::ScreenContext() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

// The stack the player is on at this moment, which can differ from myStack, the one that was
// current at Setup.
WindowUIStack* NotificationOverlayUI::CurrentGameStack() const {
  return windowUIManager() ? windowUIManager()->CurrentStack() : nullptr;
}

// Replaces what the notification area shows. A null dictionary empties it and hides both buttons.
void NotificationOverlayUI::SetNotificationValues(const library::ValueDictionary* pDisplayData) {
  UIModelContextBase* context = NotificationsContext();
  if (context == nullptr) return;
  // SetValues on its own would leave keys of the previous notification in place. A battle report's
  // LocalPlayerIsVictor, for instance, could then still be read while a plain message is shown.
  context->ClearValues();
  if (pDisplayData != nullptr) context->SetValues(*pDisplayData);
  // The battle report control belongs to a battle report's notification only, the feed control to
  // a feed event's.
  bool battleReport = false;
  bool feedEvent = false;
  if (pDisplayData != nullptr) {
    const auto type = pDisplayData->find(NotificationUI::NOTIFICATION_TYPE_KEY);
    // Without a type key both flags stay false. At most one of the two comparisons can hold, so
    // the two buttons are not shown together.
    battleReport = type != pDisplayData->end() && type->second == library::Value(std::string(NotificationUI::NOTIFICATION_TYPE_BATTLEREPORT));
    feedEvent = type != pDisplayData->end() && type->second == library::Value(std::string(NotificationUI::NOTIFICATION_TYPE_FEEDEVENT));
  }
  if (engine::Transform* button = context->transform()->Find(BATTLE_REPORT_BUTTON_NAME)) button->gameObject()->SetActive(battleReport);
  if (engine::Transform* button = context->transform()->Find(OPEN_FEED_BUTTON_NAME)) button->gameObject()->SetActive(feedEvent);
}

// The null test matters: with no current stack and an empty myStack the two pointers would compare
// equal, and the overlay would wrongly count as being on the current stack.
bool NotificationOverlayUI::IsOnCurrentGameStack() const {
  WindowUIStack* current = CurrentGameStack();
  return current != nullptr && current == myStack.Get();
}

// Compares stack pointers, so the answer follows the manager's current stack and not the stack on
// which this overlay was opened.
bool NotificationOverlayUI::IsCurrentStackBattleOrSystem() const {
  WindowUIStack* current = CurrentGameStack();
  const auto& manager = windowUIManager();
  return current != nullptr && manager && (current == manager->BattleStack() || current == manager->SystemStack());
}

// Takes a snapshot of layer names and the scene names of their windows. A layer stays in the list
// even when none of its windows can be read; its name list is then empty.
std::vector<INotificationOverlay::Layer> NotificationOverlayUI::CurrentGameStackLayers() const {
  std::vector<Layer> layers;
  WindowUIStack* current = CurrentGameStack();
  if (current == nullptr) return layers;
  for (const LayerData& layer : current->GetStackLayers()) {
    Layer entry{layer.layerName, {}};
    for (const WindowRef& window : layer.windows) {
      const IWindowUI* shown = window.Get();
      const auto data = shown != nullptr ? shown->WindowData() : nullptr;
      if (data) entry.windowSceneNames.push_back(data->WindowSceneName());
    }
    layers.push_back(std::move(entry));
  }
  return layers;
}

// Prepares the model and connects the overlay to the game. It may run more than once: the model is
// created on the first call, the settings are handed over on each call, and setupSubscribed guards
// the subscriptions.
void NotificationOverlayUI::Setup(NotificationUIData& pData) {
  if (!model) model = std::make_shared<NotificationUI>(*this);
  if (UIModelContextBase* panel = NotificationsContext()) {
    if (engine::Transform* found = panel->transform()->Find(BATTLE_REPORT_BUTTON_NAME)) {
      if (auto* button = found->gameObject()->GetComponent<engine::Button>()) {
        // The button's listener holds a weak reference, so a click that arrives after the overlay
        // is gone finds nothing and does nothing.
        const engine::Ref<NotificationOverlayUI> self(this);
        // Clearing first keeps a repeated Setup from adding a second listener, which would open
        // the battle report twice on one click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
          if (NotificationOverlayUI* overlay = self.Get()) overlay->OnOpenBattleReport();
        });
      }
    }
  }
  // The four settings are copied before model->Setup() runs, so the model starts with this
  // overlay's values and not its own defaults.
  model->ScenesWhereNotificationsAreQueued = ScenesWhereNotificationsAreQueued;
  model->WindowLayersIgnoredByNotificationQueue = WindowLayersIgnoredByNotificationQueue;
  model->NotificationQueueCatchUpTime = NotificationQueueCatchUpTime;
  model->NotificationQueueMaxItems = NotificationQueueMaxItems;
  // Remembers the stack that is current now. IsOnCurrentGameStack compares against it later to
  // tell whether the player is looking at the stack this overlay belongs to.
  myStack = engine::Ref<WindowUIStack>(CurrentGameStack());
  model->Setup();
  // Subscribing a second time would deliver each event twice, for example two notifications for
  // one feed event. The flag also tells Unsubscribe whether there is anything here to undo.
  if (!setupSubscribed) {
    if (feedManager) {
      feedManager->SubscribeFeedEventReceived(
          feed::FeedManager::ReceivedDelegate::From(this, &NotificationOverlayUI::OnFeedEvent));
    }
    if (dataCenter()) {
      // The container is kept because the subscription has to be removed from the same object,
      // even if the data centre can no longer be reached by then.
      armyContainer = dataCenter()->GetDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY);
      armyContainer->SubscribeOnDataChanged(
          library::DataContainer<army::ArmySharedData>::Callback::From(this, &NotificationOverlayUI::OnArmyDataChanged));
    }
    if (WindowUIStack* stack = myStack.Get()) {
      stack->OnStackChanged.Subscribe(
          WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &NotificationOverlayUI::OnWindowStackChanged));
    }
    if (windowUIManager()) {
      // The manager is held in its own member for the same reason: Unsubscribe uses
      // subscribedManager and does not ask windowUIManager() again.
      subscribedManager = windowUIManager();
      subscribedManager->SubscribeOnActiveGameStackChanged(
          library::Delegate<void()>::From(this, &NotificationOverlayUI::OnActiveGameStackChanged));
    }
    setupSubscribed = true;
  }
  // The base class is set up last, when the model exists and the event handlers are connected.
  AshveldUI::Setup(pData);
}

void NotificationOverlayUI::WindowAwake() {
  AshveldUI::WindowAwake();
  // A copy's canvas still names the template's camera: it takes its own.
  engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  engine::Transform* cameraObject = gameObject()->transform()->Find(OVERLAY_CAMERA_NAME);
  if (canvas != nullptr) {
    canvas->SetWorldCamera(cameraObject != nullptr ? cameraObject->gameObject()->GetComponent<engine::Camera>() : nullptr);
  }
  // This subscription is separate from the one in Setup and has its own flag. It calls
  // RegisterInstance on a stack change, while the one in Setup calls OnActiveGameStackChanged;
  // Unsubscribe removes each under its own condition.
  if (!awakeSubscribed && windowUIManager()) {
    subscribedManager = windowUIManager();
    subscribedManager->SubscribeOnActiveGameStackChanged(
        library::Delegate<void()>::From(this, &NotificationOverlayUI::RegisterInstance));
    awakeSubscribed = true;
  }
}

void NotificationOverlayUI::WindowWhenEnabled() {
  AshveldUI::WindowWhenEnabled();
  // An overlay that is enabled while its stack is in front registers its model at once, without
  // waiting for the next change of stack.
  if (IsOnCurrentGameStack()) RegisterInstance();
  if (hasInitialized) return;
  if (UIModelContextBase* context = NotificationsContext()) context->ClearValues();
  // Reads the current power before any gain is announced, so that later changes have a value to be
  // compared with.
  RegisterPowerListener();
  if (notificationCenter()) {
    // The centre is stored next to each registration, so that removal reaches the very centre that
    // was subscribed to. A null pointer means there is nothing to remove.
    rewardListenerCenter = notificationCenter();
    rewardListenerCenter->AddListener(InventoryNotifications::DID_GET_DELTAS,
                                      library::NotifyDelegate<std::vector<data::Obtainable>>::From(
                                          this, &NotificationOverlayUI::OnGrantObtainables));
    keyListenerCenter = notificationCenter();
    NotificationUI::AddKeyListeners(*keyListenerCenter);
  }
  hasInitialized = true;
}

void NotificationOverlayUI::WindowWhenDisabled() {
  RemovePowerListener();
  RemoveRewardListener();
  RemoveKeyListeners();
  AshveldUI::WindowWhenDisabled();
}

// A null centre marks the listener as already removed, so WindowWhenDisabled and Unsubscribe may
// both call this in either order.
void NotificationOverlayUI::RemoveRewardListener() {
  if (!rewardListenerCenter) return;
  try {
    rewardListenerCenter->RemoveListener(InventoryNotifications::DID_GET_DELTAS,
                                         library::NotifyDelegate<std::vector<data::Obtainable>>::From(
                                             this, &NotificationOverlayUI::OnGrantObtainables));
  } catch (const std::logic_error&) {
    // The centre was disposed first: its listeners went with it.
  }
  // Reset on both paths, after a normal removal and after the caught error, so that a second call
  // returns at the top.
  rewardListenerCenter.reset();
}

// The counterpart of AddKeyListeners in WindowWhenEnabled. It follows the same pattern as
// RemoveRewardListener but has its own pointer, so either one can be removed without the other.
void NotificationOverlayUI::RemoveKeyListeners() {
  if (!keyListenerCenter) return;
  try {
    NotificationUI::RemoveKeyListeners(*keyListenerCenter);
  } catch (const std::logic_error&) {
    // The centre was disposed first (the container's teardown at shutdown): its listeners went
    // with it.
  }
  keyListenerCenter.reset();
}

// Ends the overlay's work from the inside out: first the routine that waits to announce a power
// gain, then the model, then the subscriptions, and the base class last. Tearing the model down
// also stops a pending Burst, which checks HasTornDown after its wait.
void NotificationOverlayUI::TearDown() {
  if (ShowMightIncreaseOnNextHUDRoutine) StopCoroutine(*ShowMightIncreaseOnNextHUDRoutine);
  ShowMightIncreaseOnNextHUDRoutine.reset();
  if (model) model->TearDown();
  Unsubscribe();
  try {
    AshveldUI::TearDown();
  } catch (const std::logic_error&) {
    // The notification centre was disposed first (the container's teardown at shutdown): the
    // closing is announced to nobody.
  }
}

// Undoes what Setup, WindowAwake and WindowWhenEnabled connected. Flags and held pointers say what
// is still connected and are cleared here, so TearDown followed by the destructor does the work
// once.
void NotificationOverlayUI::Unsubscribe() {
  if (setupSubscribed) {
    if (feedManager) {
      feedManager->UnsubscribeFeedEventReceived(
          feed::FeedManager::ReceivedDelegate::From(this, &NotificationOverlayUI::OnFeedEvent));
    }
    if (armyContainer) {
      armyContainer->UnsubscribeOnDataChanged(
          library::DataContainer<army::ArmySharedData>::Callback::From(this, &NotificationOverlayUI::OnArmyDataChanged));
      armyContainer.reset();
    }
    // The stack may have been destroyed before the overlay. The reference then resolves to null
    // and there is no event left to unsubscribe from.
    if (WindowUIStack* stack = myStack.Get()) {
      stack->OnStackChanged.Unsubscribe(
          WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &NotificationOverlayUI::OnWindowStackChanged));
    }
    if (subscribedManager) {
      subscribedManager->UnsubscribeOnActiveGameStackChanged(
          library::Delegate<void()>::From(this, &NotificationOverlayUI::OnActiveGameStackChanged));
    }
    setupSubscribed = false;
  }
  if (awakeSubscribed && subscribedManager) {
    subscribedManager->UnsubscribeOnActiveGameStackChanged(
        library::Delegate<void()>::From(this, &NotificationOverlayUI::RegisterInstance));
  }
  awakeSubscribed = false;
  // These three run outside the flag checks because each of them tests its own held pointer.
  RemovePowerListener();
  RemoveRewardListener();
  RemoveKeyListeners();
}

// Drives the model once per update; there is nothing to step before the first Setup has created
// it.
void NotificationOverlayUI::Update() {
  AshveldUI::Update();
  if (model) model->Step();
}

// Offers this overlay's model as the shared NotificationUI instance. OnFeedEvent and
// OnGrantObtainables compare against that instance and stay silent when it is a different model.
void NotificationOverlayUI::RegisterInstance() {
  if (model) model->RegisterInstance();
}

void NotificationOverlayUI::OnActiveGameStackChanged() {
  if (model) model->OnActiveGameStackChanged();
}

// The arguments are not needed: the model is told that something changed and gets no detail about
// which window or command it was.
void NotificationOverlayUI::OnWindowStackChanged(std::string, CommandType, std::string) {
  if (model) model->OnWindowStackChanged();
}

// Turns a feed event into the record that a notification displays, or returns null when the
// event's display package does not ask for an announcement. It uses nothing but its arguments, so
// the decision does not depend on the overlay's state.
std::shared_ptr<NotificationUI::NotificationData> NotificationOverlayUI::MakeFeedNotification(
    const std::shared_ptr<feed::FeedEvent>& pEvent, const data::DisplayPackageData* pPackage, int64_t pLocalPlayerId) {
  if (!pEvent || pPackage == nullptr) return nullptr;
  // A package without the entry counts as FALSE, so events have to opt in to be announced.
  std::string announce = pPackage->Get("DisplayNotification", "FALSE");
  // Upper-casing makes the comparison independent of case: "false" and "False" both suppress the
  // notification, while any other text lets it through. The unsigned char parameter is needed
  // because toupper is undefined for negative char values.
  std::transform(announce.begin(), announce.end(), announce.begin(), [](unsigned char c) { return std::toupper(c); });
  if (announce == "FALSE") return nullptr;
  auto record = std::make_shared<NotificationUI::NotificationData>();
  auto& values = record->DisplayData;
  // The whole event is stored under "Context", and OnOpenBattleReport reads it back from there
  // when the button is pressed.
  values["Context"] = library::Value::Record(pEvent);
  values["ContextInstance"] = library::Value::Record(pEvent->Body);
  values[std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY)] = pPackage->ContentsView();
  const bool report = pEvent->Category == feed::FeedEventCategory::PlayerBattleReport;
  // SetNotificationValues reads this type to choose between the battle report button and the feed
  // button.
  values[NotificationUI::NOTIFICATION_TYPE_KEY] =
      library::Value(std::string(report ? NotificationUI::NOTIFICATION_TYPE_BATTLEREPORT : NotificationUI::NOTIFICATION_TYPE_FEEDEVENT));
  // The fields of the body become keys of their own, so views can bind to them directly. A body
  // whose raw data is not a JSON object, such as an array or null, adds none.
  if (pEvent->Body && pEvent->Body->RawData.is_object()) {
    for (auto it = pEvent->Body->RawData.begin(); it != pEvent->Body->RawData.end(); ++it) {
      values[it.key()] = feed::FeedEntryContext::ToValue(it.value(), 1);
    }
  }
  if (report) {
    // Written after the body's fields, so the result worked out here replaces a field of the same
    // name in the raw data. Other events get no such key from this step.
    values["LocalPlayerIsVictor"] = library::Value(isVictor(pLocalPlayerId, pEvent->Body));
  }
  return record;
}

// Announces a received feed event when this overlay is on the current stack, its model shows feed
// events and that model is the registered instance. A recent attack by the player also has its
// tile scanned again.
void NotificationOverlayUI::OnFeedEvent(const std::shared_ptr<feed::FeedEvent>& pEvent) {
  if (!pEvent || !model || !IsOnCurrentGameStack() || !model->IsShowingFeedEvents()) return;
  // With overlays on several stacks each one receives the event; this check leaves it to the
  // registered one, so it is announced once.
  if (NotificationUI::Instance() != model) return;
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const std::string name = feed::FeedEventCategoryName(pEvent->Category);
  if (!packages || name.empty()) return;
  // Stands for an unknown player; IsRecentOwnAttack answers false for it, so no tile is scanned
  // again while the user's data is missing.
  int64_t localPlayer = -1;
  if (dataCenter() && dataCenter()->FindContainer(UserSharedData::KEY)) {
    auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
    if (auto info = user ? user->CurrentUserInfo() : nullptr) localPlayer = info->Id();
  }
  auto record = MakeFeedNotification(pEvent, &packages->GetFromName(name), localPlayer);
  // An event that is not announced ends here, so it does not cause a new scan either.
  if (!record) return;
  // The event's age is measured against the server's clock when the feed manager is there, because
  // the device's clock may differ from it. The local clock is the fallback.
  if (IsRecentOwnAttack(*pEvent, localPlayer, feedManager ? feedManager->GetServerTime() : std::chrono::system_clock::now())) {
    const auto* body = dynamic_cast<const feed::BattleReportFeedContent*>(pEvent->Body.get());
    const auto reports = container != nullptr ? container->TryResolve<IBattleReportManager>() : nullptr;
    if (reports && body != nullptr && !body->BattleId.empty()) {
      const engine::Ref<NotificationOverlayUI> self(this);
      // The report arrives later, on the main thread. The overlay may have been destroyed in the
      // meantime, which is why the callback holds a weak reference and not this.
      reports->GetBattleReport(body->BattleId)->ThenRunInMainThread([self](const library::ValueDictionaryPtr& pReport) {
        if (NotificationOverlayUI* overlay = self.Get()) overlay->RescanAfterAttack(pReport);
      });
    }
  }
  Debug::Log(kFilter, fmt::format("Feed event {} ({}) becomes a notification.", pEvent->Id, name));
  NotificationUI::ProcessNotificationLater(std::move(record), false);
}

// Opens the battle log for the notification on display. It starts from the event stored under
// "Context" and gives up quietly when the event, its body or the battle id is missing.
void NotificationOverlayUI::OnOpenBattleReport() {
  UIModelContextBase* context = NotificationsContext();
  if (context == nullptr) return;
  library::Value held;
  if (!context->SearchWithKey("Context", held, false)) return;
  const auto event = held.AsRecord<feed::FeedEvent>();
  if (!event || !event->Body) return;
  auto it = event->Body->RawData.find("battleId");
  if (it == event->Body->RawData.end() || it->is_null()) return;
  // The id may come as text or as a number. Text is taken as it is, since dump() would wrap it in
  // quotes; a number such as 4711 becomes "4711" through dump().
  const std::string id = it->is_string() ? it->get<std::string>() : it->dump();
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  if (IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr) {
    stack->ShuffleOpen(std::make_shared<BattleLogUIData>(id, ReportType::Battle, true));
  }
}

// Reads the tile from the nested form tileCoord, coords, x and y. With x 12 and y 34 the result is
// (12, 34); a missing level, or a coordinate that cannot be converted, gives no point at all.
std::optional<library::Point2D> NotificationOverlayUI::ReportTileCoord(const library::ValueDictionaryPtr& pReport) {
  if (!pReport) return std::nullopt;
  const auto tile = pReport->find("tileCoord");
  if (tile == pReport->end() || !tile->second.AsDictionary()) return std::nullopt;
  const auto& tileEntries = tile->second.AsDictionary();
  const auto coords = tileEntries->find("coords");
  if (coords == tileEntries->end() || !coords->second.AsDictionary()) return std::nullopt;
  const auto& cell = coords->second.AsDictionary();
  const auto x = cell->find("x");
  const auto y = cell->find("y");
  int64_t cx = 0;
  int64_t cy = 0;
  if (x == cell->end() || y == cell->end() || !x->second.TryConvertTo(cx) || !y->second.TryConvertTo(cy)) return std::nullopt;
  // 64-bit coordinates narrowed to the map's 32-bit cells.
  return library::Point2D(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
}

// Content that is null or not a battle report makes the cast yield null, and the player then
// counts as not victorious.
bool NotificationOverlayUI::isVictor(int64_t id,
                                     const std::shared_ptr<network::servermessages::FeedItemContent>& pFeedContent) {
  const auto* body = dynamic_cast<const feed::BattleReportFeedContent*>(pFeedContent.get());
  return body != nullptr && feed::BattleReportFeedItem::IsVictor(*body, id);
}

// True for a battle report whose attacker is the local player and which is younger than
// RESCAN_WINDOW_MS. An age of exactly that length is already too old.
bool NotificationOverlayUI::IsRecentOwnAttack(const feed::FeedEvent& pEvent, int64_t pLocalPlayerId,
                                              std::chrono::system_clock::time_point pNow) {
  if (pEvent.Category != feed::FeedEventCategory::PlayerBattleReport || pLocalPlayerId == -1) return false;
  const auto* body = dynamic_cast<const feed::BattleReportFeedContent*>(pEvent.Body.get());
  if (body == nullptr || !body->Attacker || body->Attacker->Id != pLocalPlayerId) return false;
  // The whole elapsed time; an event stamped after now counts as younger.
  const int64_t ageMs = (std::chrono::time_point_cast<std::chrono::milliseconds>(pNow) - pEvent.Timestamp).count();
  return ageMs < RESCAN_WINDOW_MS;
}

// Scans the attacked tile again when the target and the player's base are known and the scan costs
// nothing. It returns whether a scan was requested.
bool NotificationOverlayUI::RescanTile(const library::ValueDictionaryPtr& pReport, std::optional<library::Point2D> pBaseCell,
                                       const LogisticsGameData* pLogistics, library::IDataCenter& pDataCenter,
                                       IScanManager& pScanManager) {
  const auto target = ReportTileCoord(pReport);
  if (!target || !pBaseCell || pLogistics == nullptr) return false;
  // The scan cost depends on a logistics reference worked out between the base and the target, so
  // both cells are needed before the price can be looked up.
  const std::string reference = pLogistics->GetLogisticsReferenceBetween(*pBaseCell, *target, pDataCenter);
  std::vector<data::Obtainable> costs;
  pLogistics->GetScanCost(reference, costs);
  // This scan is started without asking the player, so a single cost above zero is enough to call
  // it off. An empty list, or one with zero amounts, counts as free.
  if (std::any_of(costs.begin(), costs.end(), [](const data::Obtainable& pCost) { return pCost.Amount > 0; })) return false;
  Debug::Log(kFilter, fmt::format("The tile [{},{}] of the own attack is scanned again.", target->x, target->y));
  pScanManager.ScanMapTile(0, *target, {IScanManager::SCANNED_INFO}, true, true, reference);
  return true;
}

// Gathers what RescanTile needs from the container and the data centre. Without a data centre or
// scan manager it stops here; a missing base cell or missing logistics data is passed on, and
// RescanTile declines.
void NotificationOverlayUI::RescanAfterAttack(const library::ValueDictionaryPtr& pReport) {
  if (!dataCenter()) return;
  const auto map = dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto scans = container != nullptr ? container->TryResolve<IScanManager>() : nullptr;
  if (!scans) return;
  RescanTile(pReport, map ? map->GetPlayerBaseCell() : std::nullopt, gameData ? gameData->Logistics().get() : nullptr,
             *dataCenter(), *scans);
}

// Warns the player about armies on their way that do not belong to an ally. Ids already seen are
// remembered, so a later data change does not announce the same march again.
void NotificationOverlayUI::OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData) {
  if (!pData) return;
  const auto alliance = dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  std::vector<std::shared_ptr<army::ArmyData>> incoming;
  pData->GetPersonalIncoming<army::ArmyData>(incoming, [&alliance](const std::shared_ptr<army::ArmyData>& pArmy) {
    const auto& owner = pArmy ? pArmy->Owner() : nullptr;
    // An army without an owner is left out. With no alliance data nobody can be recognised as an
    // ally, so each army that has an owner counts as hostile.
    return owner && !(alliance && alliance->IsUserAnAlly(owner->Id));
  });
  bool added = false;
  for (const auto& army : incoming) {
    const int64_t id = army->ArmyId();
    // If 7 is already remembered and the data now lists 7 and 9, 7 is skipped and 9 is added,
    // which is enough to trigger the warning.
    if (std::find(cachedIncomingMarchIDs.begin(), cachedIncomingMarchIDs.end(), id) != cachedIncomingMarchIDs.end()) continue;
    cachedIncomingMarchIDs.push_back(id);
    added = true;
  }
  // Sent once after the loop, so several new marches in one update give a single warning.
  if (added) NotificationUI::PlayNotification(INCOMING_ATTACK_NOTIFICATION_LOCID, std::nullopt, false);
}

// The table is a function-local static: it is built on the first call, and later calls return the
// same vector.
const std::vector<MethodDeclaration<NotificationOverlayOpener>>& NotificationOverlayOpener::StartupMethods() {
  static const std::vector<MethodDeclaration<NotificationOverlayOpener>> table = {
      {"OpenOverlay", &NotificationOverlayOpener::OpenOverlay, InitializingMethodAttribute(std::string(JOB_NAME), 2, {"GAME_HUDS"}),
       std::nullopt},
  };
  return table;
}

void NotificationOverlayOpener::OpenOverlay() {
  // The cast to the concrete manager is needed because OpenOn takes a WindowUIStack. A manager
  // that was not resolved, or is of another type, ends up as null and leads to the warning below.
  const auto manager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
  if (stack == nullptr) {
    Debug::LogWarning(kFilter, "No game stack: the notification overlay is not opened.");
    return;
  }
  // The message is logged when a window was really opened, not when the stack already held an
  // overlay.
  if (NotificationOverlayUI::OpenOn(*stack)) Debug::Log(kFilter, "The notification overlay opens on the current game stack.");
}

}  // namespace vyk::quillon

namespace vyk::quillon {

// --- reward fly-outs ----------------------------------------------------------------------------

namespace {
// Accepts a null root, so the accessors below can pass gameObject() on without testing it first.
engine::Transform* ChildNamed(const engine::GameObject* pRoot, const char* pName) {
  return pRoot != nullptr ? pRoot->transform()->Find(pName) : nullptr;
}

// Null for a missing root, a missing child or a child without a context; callers need a single
// test for all three cases.
UIModelContextBase* ContextNamed(const engine::GameObject* pRoot, const char* pName) {
  engine::Transform* child = ChildNamed(pRoot, pName);
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}
}  // namespace

// Searches from the overlay upward, inactive objects included, so it finds the overlay's own
// canvas or else the nearest one above it.
engine::Canvas* NotificationOverlayUI::OverlayCanvas() const {
  engine::GameObject* root = gameObject();
  return root != nullptr ? root->GetComponentInParent<engine::Canvas>(true) : nullptr;
}

UIArray* NotificationOverlayUI::ObtainablesArray() const {
  engine::Transform* child = ChildNamed(gameObject(), OBTAINABLES_ARRAY_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<UIArray>() : nullptr;
}

UIModelContextBase* NotificationOverlayUI::ResourcesCollectorContext() const {
  return ContextNamed(gameObject(), RESOURCES_COLLECTOR_CONTEXT_NAME);
}

UIModelContextBase* NotificationOverlayUI::MightIncreaseContext() const {
  return ContextNamed(gameObject(), MIGHT_INCREASE_CONTEXT_NAME);
}

// Stores where the next burst of icons starts. A viewport point is a fraction of the screen and is
// scaled to canvas units: (0.5, 0.25) on a canvas of 1920 by 1080 becomes (960, 270).
void NotificationOverlayUI::SetProvider(engine::Transform* pGiver, engine::Vector3 pViewportPoint) {
  engine::Canvas* canvas = OverlayCanvas();
  const engine::RectTransform* rect = canvas != nullptr ? canvas->rectTransform() : nullptr;
  // Without a canvas the size is unknown, so the earlier provider and spawn point both stay. They
  // are replaced together, which keeps them a matching pair.
  if (rect == nullptr) return;
  const engine::Rect area = rect->rect();
  cachedObtainablesProvider = engine::Ref<engine::Transform>(pGiver);
  cachedObtainablesSpawnPoint = engine::Vector3(pViewportPoint.x * area.width, pViewportPoint.y * area.height, 0);
}

// Each overlay listens for granted items, but just the one whose model is the registered instance
// reacts, so a grant is shown once.
void NotificationOverlayUI::OnGrantObtainables(const std::vector<data::Obtainable>& pData) {
  if (!model || NotificationUI::Instance() != model) return;
  GrantObtainables(pData, true);
}

// Sends icons flying for the granted items and, if asked, opens a list of the rewards. Without a
// provider neither happens, because the icons would have no starting point.
void NotificationOverlayUI::GrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup) {
  std::vector<data::Obtainable> rewards;
  for (const data::Obtainable& obtainable : pObtainables) {
    // The popup leaves out resources and amounts of zero or less; the burst still receives the
    // full list. A grant of 500 of a resource and one other item therefore lists just the item.
    if (obtainable.Type != NotificationUI::RESOURCE_TYPE_ID && obtainable.Amount > 0) rewards.push_back(obtainable);
  }
  if (cachedObtainablesProvider.Get() == nullptr || pObtainables.empty()) return;
  // Burst takes its list by value. It continues a frame later, when the caller's vector may no
  // longer exist, so it needs its own copy in the coroutine.
  StartCoroutine(Burst(pObtainables));
  if (!pDoShowRewardsListPopup || rewards.empty()) return;
  if (WindowUIStack* stack = CurrentGameStack()) stack->ShuffleOpen(std::make_shared<RewardListUIData>(std::move(rewards)));
}

// Maps an amount to a number of icons through the curve. With a threshold of 1000, at most 10
// icons and a straight curve, 250 gives a share of 0.25 and floor(2.5) = 2 icons. An amount of 50
// gives floor(0.5) = 0 and is raised to 1, so a positive amount still shows an icon.
int32_t NotificationOverlayUI::GetIconCountForAmount(int64_t pAmount) const {
  const int32_t most = std::max(MaxNumberOfIconsPerObtainable, 0);
  // This test comes before the division on purpose. A positive amount that gets past it is at most
  // the threshold, so the threshold is above zero and the share lies between 0 and 1.
  if (pAmount > ObtainableAmountThatSpawnsMaxNumber) return most;
  // With most at zero the clamp below would get a lower bound of 1 above its upper bound of 0,
  // which std::clamp does not allow.
  if (pAmount <= 0 || most == 0) return 0;
  const float share = static_cast<float>(pAmount) / static_cast<float>(ObtainableAmountThatSpawnsMaxNumber);
  const float count = std::floor(AmountToNumberOfIconsRelation.Evaluate(share) * static_cast<float>(most));
  // Clamped as a float first: a curve far above 1 must not overflow the conversion.
  return static_cast<int32_t>(std::clamp(count, 1.0f, static_cast<float>(most)));
}

// Waits a frame, then works out a flight for each icon, tells the collectors the granted amounts
// and shows the icons. The shared values are set before ShowIcons, because MapGenericGraphic reads
// them for each item.
engine::Routine NotificationOverlayUI::Burst(std::vector<data::Obtainable> pObtainables) {
  co_await engine::WaitForNextFrame{};
  // Checked again after the wait: within that frame the overlay may have been torn down, or
  // another burst may have used up the provider.
  if (!model || model->HasTornDown() || cachedObtainablesProvider.Get() == nullptr) co_return;
  const engine::Vector2 spawn(cachedObtainablesSpawnPoint.x, cachedObtainablesSpawnPoint.y);
  std::vector<ObtainableGraphic> graphics;
  for (const data::Obtainable& obtainable : pObtainables) {
    if (!NotificationUI::IsWatched(obtainable.Type)) continue;
    // A type with a single collector stores it under key 0, whatever the subtype. Subtype 7 is
    // looked up as 0 when there is one collector and as 7 when there are several.
    const int32_t subKey = NotificationUI::CollectorCount(obtainable.Type) == 1 ? 0 : obtainable.SubType;
    auto point = NotificationUI::CachedTweenTarget(obtainable.Type, subKey);
    if (!point) continue;
    // A negative coordinate or the zero point marks a stored target as unusable, so the
    // collector's position is asked for again. If that is zero too, the item is skipped and no
    // icon flies to the corner.
    if (point->x < 0 || point->y < 0 || *point == engine::Vector2::zero()) {
      point = NotificationUI::GetTargetPositionOfCollector(obtainable.Type, subKey);
    }
    if (*point == engine::Vector2::zero()) continue;
    const int32_t icons = GetIconCountForAmount(obtainable.Amount);
    // Each icon is its own entry with the same start and target; MapGenericGraphic gives them
    // their differing directions and delays.
    for (int32_t i = 0; i < icons; ++i) graphics.push_back(ObtainableGraphic{obtainable, spawn, *point});
    if (ResourceCollectorTarget* collector = NotificationUI::FindCollector(obtainable.Type, subKey)) {
      // The collector receives the full amount once, not a share per icon. It is told even when
      // the amount yields no icons.
      collector->DisplayDelta(obtainable.Amount);
    }
  }
  // With a limit of 10, a burst of 10 icons still fans out upward and one of 11 spreads in all
  // directions.
  willSpreadRadial = static_cast<int64_t>(graphics.size()) > ObtainableGraphicsCountToRadialDispersion;
  latestObtainableCount = static_cast<int32_t>(graphics.size());
  if (UIModelContextBase* context = ResourcesCollectorContext()) {
    context->SetValue(NotificationUI::RESOURCE_TWEEN_DO_RADIAL_KEY, library::Value(willSpreadRadial));
    context->SetValue(NotificationUI::RESOURCE_TWEEN_SOURCE_KEY, library::Value::Box(cachedObtainablesSpawnPoint));
  }
  ShowIcons(graphics);
  // Cleared after ShowIcons, since MapGenericGraphic skips its item when no provider is set. The
  // next burst needs a newly registered provider.
  cachedObtainablesProvider = engine::Ref<engine::Transform>();
}

// Fills the pooled list with the new icons. While an earlier icon is still active the new ones are
// appended, so a burst that follows closely does not take over icons in flight.
void NotificationOverlayUI::ShowIcons(const std::vector<ObtainableGraphic>& pGraphics) {
  UIArray* icons = ObtainablesArray();
  if (icons == nullptr) return;
  const std::function<void(UIModelContextBase*, const ObtainableGraphic&, int32_t)> map =
      [this](UIModelContextBase* pItem, const ObtainableGraphic& pGraphic, int32_t pIndex) { MapObtainable(pItem, pGraphic, pIndex); };
  const auto items = icons->GetItems();
  const bool flying = std::any_of(items.begin(), items.end(), [](engine::GameObject* pItem) { return pItem != nullptr && pItem->activeSelf(); });
  if (flying) {
    icons->AppendData<ObtainableGraphic, UIModelContextBase>(pGraphics, map);
  } else {
    icons->MapData<ObtainableGraphic, UIModelContextBase>(pGraphics, map);
  }
}

// Collects the values of one icon: its picture from the display package, its type and subtype, and
// its target. Without game data or with an empty package the icon simply gets no display package.
void NotificationOverlayUI::MapObtainable(UIModelContextBase* pItemContext, const ObtainableGraphic& pGraphic, int32_t pIndex) {
  library::ValueDictionary values;
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  if (gameData) {
    const data::DisplayPackageData& package = ObtainableExtensions::GetDisplayPackage(pGraphic.data, gameData.get());
    if (!package.contents.empty()) values[std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY)] = package.ContentsView();
  }
  values[NotificationUI::RESOURCE_TYPE_KEY] = library::Value(pGraphic.data.Type);
  values[NotificationUI::RESOURCE_SUBTYPE_KEY] = library::Value(pGraphic.data.SubType);
  // TryAnimateTweenTargetOnArrival later reads the type and subtype stored above to find the
  // collector that should shake.
  values[NotificationUI::RESOURCE_TWEEN_TARGET_KEY] = library::Value::Box(pGraphic.targetPosition);
  MapGenericGraphic(pItemContext, values, pIndex);
}

// Places one icon at the spawn point, picks a random point nearby for it to burst to, and writes
// the flight's values into its context. Reward and power icons both pass through here.
void NotificationOverlayUI::MapGenericGraphic(UIModelContextBase* pItemContext, const library::ValueDictionary& pDisplayData,
                                              int32_t pIndex) {
  if (cachedObtainablesProvider.Get() == nullptr || pItemContext == nullptr) return;
  engine::Transform* item = pItemContext->transform();
  const engine::Vector3 spawn = cachedObtainablesSpawnPoint;
  item->SetLocalPosition(spawn);
  item->SetLocalScale(engine::Vector3(ICON_START_SCALE, ICON_START_SCALE, ICON_START_SCALE));
  engine::Vector3 direction;
  if (willSpreadRadial) {
    const engine::Vector2 around = engine::Random::insideUnitCircle();
    // Normalising keeps the angle alone, so the length of the burst comes entirely from the
    // distance drawn below.
    direction = engine::Vector3(around.x, around.y, 0).normalized();
  } else {
    // The fan widens with the number of icons: 5 icons with a limit of 10 give 0.5, halfway
    // between FAN_SPREAD_MIN and FAN_SPREAD_MAX. A limit of zero would divide by zero, so the
    // widest fan is used instead.
    const float fraction = ObtainableGraphicsCountToRadialDispersion != 0
                               ? static_cast<float>(latestObtainableCount) / static_cast<float>(ObtainableGraphicsCountToRadialDispersion)
                               : 1.0f;
    const float spread = FAN_SPREAD_MIN + (FAN_SPREAD_MAX - FAN_SPREAD_MIN) * std::clamp(fraction, 0.0f, 1.0f);
    const engine::Vector3 up = item->TransformDirection(engine::Vector3::up());
    const engine::Vector3 right = item->TransformDirection(engine::Vector3::right());
    // Mostly upward with a random sideways lean; normalising keeps a strong lean from lengthening
    // the burst.
    direction = (up + right * engine::Random::Range(-spread, spread)).normalized();
  }
  const float distance = engine::Random::Range(BURST_DISTANCE_MIN, BURST_DISTANCE_MAX);
  const engine::Vector3 burst = spawn + direction * distance;
  const float r = engine::Random::Range(0.0f, 1.0f);
  pItemContext->SetValues(pDisplayData);
  const float index = static_cast<float>(pIndex);
  // The first icon starts after ICON_DELAY alone. Later ones wait longer and vary more: icon 4
  // adds 4 to 8 steps, depending on r, so the icons leave in a loose stream and not all at once.
  pItemContext->SetValue(NotificationUI::RESOURCE_TWEEN_DELAY_KEY,
                         library::Value(ICON_DELAY + ICON_DELAY_STEP * index + ICON_DELAY_STEP * index * r));
  pItemContext->SetValue(NotificationUI::RESOURCE_TWEEN_SOURCE_KEY, library::Value::Box(spawn));
  pItemContext->SetValue(NotificationUI::RESOURCE_TWEEN_RANDOM_RADIAL_KEY,
                         library::Value::Box(engine::Vector3(burst.x, burst.y, 0)));
  // Activated after its values are in place, so whatever reacts to the activation finds the
  // complete data for this flight.
  item->gameObject()->SetActive(true);
  // Set again because activation may have moved the item; the flight has to begin at the spawn
  // point.
  item->SetLocalPosition(spawn);
}

// Shakes the collector that an icon has just reached. Nothing happens when the icon's context has
// no type, the type has no collectors, or the collector is not visible.
void NotificationOverlayUI::TryAnimateTweenTargetOnArrival(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int32_t type = 0;
  if (!pContext->SearchWithKey(NotificationUI::RESOURCE_TYPE_KEY, type, true)) return;
  int32_t subType = 0;
  if (!pContext->SearchWithKey(NotificationUI::RESOURCE_SUBTYPE_KEY, subType, true)) subType = 0;
  if (NotificationUI::CollectorCount(type) == 0) return;
  ResourceCollectorTarget* collector = NotificationUI::FindCollector(type, subType);
  if (collector == nullptr) {
    // A resource without a collector for its own subtype shakes nothing, as another resource's
    // counter would be misleading. Other types fall back to the collector under key 0.
    if (type == NotificationUI::RESOURCE_TYPE_ID) return;
    collector = NotificationUI::FindCollector(type, 0);
  }
  if (collector == nullptr || !collector->isActiveAndEnabled()) return;
  engine::Transform* collecting = collector->GetCollectingTransform();
  if (collecting == nullptr || !collecting->gameObject()->activeInHierarchy()) return;
  // Ends a tween still running on the object first, so that icons arriving in quick succession do
  // not stack their shakes.
  tween::Kill(collecting->gameObject(), true);
  tween::TweenShakeScale::Shake(collecting->gameObject(), 1.0f, engine::Vector3(0.5f, 0.5f, 0), 5, 0, false);
}

// Debug aid that grants a fixed amount of the resource subtypes 0 to 14 from a given source. It
// sets the provider alone, so the icons start from the spawn point stored last.
void NotificationOverlayUI::DEBUG_GiveObt(engine::Transform* pSource) {
  cachedObtainablesProvider = engine::Ref<engine::Transform>(pSource);
  const engine::Ref<NotificationOverlayUI> self(this);
  // The reference is a parameter and not a capture. Parameters are copied into the coroutine's
  // frame, while captures live in the lambda object, which is gone by the time the wait ends.
  StartCoroutine([](engine::Ref<NotificationOverlayUI> pSelf) -> engine::Routine {
    co_await engine::WaitForSeconds{0.2f};
    std::vector<data::Obtainable> granted;
    for (int32_t subType = 0; subType < 15; ++subType) {
      granted.push_back(data::Obtainable{NotificationUI::RESOURCE_TYPE_ID, subType, NotificationUI::DebugGrantObtainablesAmount});
    }
    if (NotificationOverlayUI* window = pSelf.Get()) window->GrantObtainables(granted, true);
  }(self));
}

// --- power --------------------------------------------------------------------------------------

void NotificationOverlayUI::RegisterPowerListener() {
  if (!dataCenter() || powerContainer) return;
  powerContainer = dataCenter()->GetDataContainer<UserSharedData>(UserSharedData::POWER_KEY);
  // The starting value is read before subscribing. If the player has 5000 and the first change
  // brings 5200, the gain is announced as 200 and not as 5200.
  if (const auto user = powerContainer->Data()) cachedMight = user->CurrentUserPower();
  powerContainer->SubscribeOnDataChanged(
      library::DataContainer<UserSharedData>::Callback::From(this, &NotificationOverlayUI::OnPowerChange));
}

// Works from the held container, so it does not need the data centre. The reset makes further
// calls harmless and lets RegisterPowerListener subscribe again.
void NotificationOverlayUI::RemovePowerListener() {
  if (!powerContainer) return;
  powerContainer->UnsubscribeOnDataChanged(
      library::DataContainer<UserSharedData>::Callback::From(this, &NotificationOverlayUI::OnPowerChange));
  powerContainer.reset();
}

// A rise is stored as the new total and announced; cachedMight keeps the last announced value
// until the panel is shown. A lower or equal value is taken over silently as the new baseline.
void NotificationOverlayUI::OnPowerChange(const std::shared_ptr<UserSharedData>& pData) {
  if (!pData || !NotificationUI::HasCollectorTables()) return;
  const int64_t power = pData->CurrentUserPower();
  if (power > cachedMight) {
    cachedNewMight = power;
    RestartMightAnnouncement();
  } else {
    cachedMight = power;
  }
}

// Replaces a waiting announcement with a fresh one, so gains add up. If power goes from 100 to 120
// and then to 150 before the HUD is back, a single panel announces a gain of 50.
void NotificationOverlayUI::RestartMightAnnouncement() {
  if (ShowMightIncreaseOnNextHUDRoutine) StopCoroutine(*ShowMightIncreaseOnNextHUDRoutine);
  ShowMightIncreaseOnNextHUDRoutine.reset();
  ShowMightIncreaseOnNextHUDRoutine = StartCoroutine(ShowMightIncrease());
}

// Tells whether the HUD itself is the top window of its layer, with nothing opened over it.
// Without a window manager it answers true, so an announcement does not wait forever.
bool NotificationOverlayUI::IsOnHUD() const {
  const auto manager = windowUIManager();
  if (!manager) return true;
  WindowUIStack* stack = manager->CurrentStack();
  const engine::Component* top = stack != nullptr ? stack->GetTopWindow("HUD") : nullptr;
  const IWindowUI* current = manager->GetCurrentHUD();
  // The manager gives the HUD as an IWindowUI and the stack gives a Component, so it is converted
  // before the pointers are compared. A null HUD stays null and matches an empty layer.
  const engine::Component* currentComponent = dynamic_cast<const engine::Component*>(current);
  return top == currentComponent;
}

// Waits until the player is back on the HUD, then fills and shows the power panel.
engine::Routine NotificationOverlayUI::ShowMightIncrease() {
  while (!IsOnHUD()) co_await engine::WaitForSeconds{HUD_LOOK_SECONDS};
  // The wait can be long, so the model's state is checked after it. A cachedNewMight of zero means
  // that no gain has been recorded.
  if (!model || model->HasTornDown() || cachedNewMight == 0) co_return;
  UIModelContextBase* panel = MightIncreaseContext();
  if (panel == nullptr) co_return;
  // A panel still on screen is not overwritten. cachedMight is left as it was, so the gain is not
  // marked as announced.
  if (panel->isActiveAndEnabled()) co_return;
  panel->SetValue(NotificationUI::RESOURCE_TYPE_KEY, library::Value(NotificationUI::MIGHT_ID));
  panel->SetValue(NotificationUI::RESOURCE_SUBTYPE_KEY, library::Value(int32_t{0}));
  // The values are written before the panel is activated, so it opens with the right numbers.
  panel->SetValue(PLAYER_POWER_DELTA_KEY, library::Value(cachedNewMight - cachedMight));
  panel->SetValue(PLAYER_POWER_KEY, library::Value(cachedNewMight));
  if (const auto point = NotificationUI::CachedTweenTarget(NotificationUI::MIGHT_ID, 0)) {
    panel->SetValue(NotificationUI::RESOURCE_TWEEN_TARGET_KEY, library::Value::Box(*point));
  }
  panel->gameObject()->SetActive(true);
  if (panel->transform()->childCount() > 0) NotificationUI::RegisterProvider(panel->transform()->GetChild(0));
  // Moved forward after the gain has been displayed, so the next one is counted from this total.
  cachedMight = cachedNewMight;
}

// The values of one power icon, built by hand because power has no display package of its own
// here. The target is left out when no position is stored for the power collector.
library::ValueDictionary NotificationOverlayUI::PowerIconValues() const {
  library::ValueDictionary values;
  auto display = std::make_shared<library::ValueDictionary>();
  (*display)["Icon"] = library::Value(std::string("power"));
  values[std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY)] = library::Value(display);
  values[NotificationUI::RESOURCE_TYPE_KEY] = library::Value(NotificationUI::MIGHT_ID);
  if (const auto point = NotificationUI::CachedTweenTarget(NotificationUI::MIGHT_ID, 0)) {
    values[NotificationUI::RESOURCE_TWEEN_TARGET_KEY] = library::Value::Box(*point);
  }
  return values;
}

// Sends POWER_ICON_COUNT icons from the power panel. It follows the same path as a reward burst
// but has a fixed number of icons, spreads them radially and opens no reward list.
void NotificationOverlayUI::GrantPowerGraphics() {
  UIModelContextBase* panel = MightIncreaseContext();
  // Registered before the spawn point is read and the icons are mapped, because MapGenericGraphic
  // leaves its item untouched when there is no provider.
  if (panel != nullptr && panel->transform()->childCount() > 0) NotificationUI::RegisterProvider(panel->transform()->GetChild(0));
  // Set directly and not worked out from a count; the radial branch does not read
  // latestObtainableCount, so that value needs no update here.
  willSpreadRadial = true;
  std::vector<library::ValueDictionary> icons;
  for (int32_t i = 0; i < POWER_ICON_COUNT; ++i) icons.push_back(PowerIconValues());
  if (UIModelContextBase* context = ResourcesCollectorContext()) {
    context->SetValue(NotificationUI::RESOURCE_TWEEN_SOURCE_KEY, library::Value::Box(cachedObtainablesSpawnPoint));
    context->SetValue(NotificationUI::RESOURCE_TWEEN_DO_RADIAL_KEY, library::Value(true));
  }
  if (UIArray* list = ObtainablesArray()) {
    const std::function<void(UIModelContextBase*, const library::ValueDictionary&, int32_t)> map =
        [this](UIModelContextBase* pItem, const library::ValueDictionary& pValues, int32_t pIndex) {
          MapGenericGraphic(pItem, pValues, pIndex);
        };
    const auto items = list->GetItems();
    const bool flying = std::any_of(items.begin(), items.end(), [](engine::GameObject* pItem) { return pItem != nullptr && pItem->activeSelf(); });
    if (flying) {
      list->AppendData<library::ValueDictionary, UIModelContextBase>(icons, map);
    } else {
      list->MapData<library::ValueDictionary, UIModelContextBase>(icons, map);
    }
  }
  // Used up as in Burst, so a later grant does not start from the power panel by mistake.
  cachedObtainablesProvider = engine::Ref<engine::Transform>();
}

// Debug aid that announces a made-up gain. With a real power of 1000 and an argument of 50, the
// panel shows a gain of 50 and a total of 1050. The player's data is not changed.
void NotificationOverlayUI::DEBUG_SetPower(int64_t pPow) {
  int64_t power = 0;
  if (powerContainer) {
    if (const auto user = powerContainer->Data()) power = user->CurrentUserPower();
  }
  cachedMight = power;
  cachedNewMight = power + pPow;
  RestartMightAnnouncement();
}

// Debug aid that fills a test context as the first power icon, with index 0. It has no effect
// while no provider is set, because MapGenericGraphic returns early.
void NotificationOverlayUI::PopulateDebugContext() {
  if (UIModelContextBase* context = testContext.Get()) MapGenericGraphic(context, PowerIconValues(), 0);
}

}  // namespace vyk::quillon
