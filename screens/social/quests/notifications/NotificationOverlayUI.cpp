#include "screens/social/quests/notifications/NotificationOverlayUI.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "combat/reports/BattleLogUIData.h"
#include "core/UserSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/FeedEventCategory.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceSharedData.h"
#include "binding/context/SceneModelContext.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Notification";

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

NotificationOverlayUI::NotificationOverlayUI(const NotificationOverlayUI& pOther)
    : Cloneable(pOther),
      ScenesWhereNotificationsAreQueued(pOther.ScenesWhereNotificationsAreQueued),
      WindowLayersIgnoredByNotificationQueue(pOther.WindowLayersIgnoredByNotificationQueue),
      NotificationQueueCatchUpTime(pOther.NotificationQueueCatchUpTime),
      NotificationQueueMaxItems(pOther.NotificationQueueMaxItems) {}

NotificationOverlayUI::~NotificationOverlayUI() {
  Unsubscribe();
  if (model) model->TearDown();
}

void NotificationOverlayUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();  // the screen's context
  auto* notifications = engine::GameObject::CreateUI(NOTIFICATIONS_CONTEXT_NAME);
  notifications->transform()->SetParent(pRoot->transform(), false);
  notifications->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<NotificationOverlayUI>();
  // Layers above the game's windows do not decide whether notifications wait.
  window->WindowLayersIgnoredByNotificationQueue = {NotificationUIData::LAYER_NAME};
}

void NotificationOverlayUI::RegisterScene() {
  engine::SceneManager::RegisterScene(NotificationUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(NotificationUIData::SCENE_NAME));
  });
}

bool NotificationOverlayUI::OpenOn(WindowUIStack& pStack) {
  if (HoldsOverlay(pStack)) return false;
  pStack.OpenWindow(std::make_shared<NotificationUIData>());
  return true;
}

void NotificationOverlayUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  feedManager = container != nullptr ? container->TryResolve<feed::FeedManager>() : nullptr;
}

UIModelContextBase* NotificationOverlayUI::NotificationsContext() const {
  engine::GameObject* root = gameObject();
  if (root == nullptr) return nullptr;
  engine::Transform* child = root->transform()->Find(NOTIFICATIONS_CONTEXT_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

UIModelContextBase* NotificationOverlayUI::ScreenContext() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

WindowUIStack* NotificationOverlayUI::CurrentGameStack() const {
  return windowUIManager() ? windowUIManager()->CurrentStack() : nullptr;
}

void NotificationOverlayUI::SetNotificationValues(const library::ValueDictionary* pDisplayData) {
  UIModelContextBase* context = NotificationsContext();
  if (context == nullptr) return;
  context->ClearValues();
  if (pDisplayData != nullptr) context->SetValues(*pDisplayData);
}

bool NotificationOverlayUI::IsOnCurrentGameStack() const {
  WindowUIStack* current = CurrentGameStack();
  return current != nullptr && current == myStack.Get();
}

bool NotificationOverlayUI::IsCurrentStackBattleOrSystem() const {
  WindowUIStack* current = CurrentGameStack();
  const auto& manager = windowUIManager();
  return current != nullptr && manager && (current == manager->BattleStack() || current == manager->SystemStack());
}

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

void NotificationOverlayUI::Setup(NotificationUIData& pData) {
  if (!model) model = std::make_shared<NotificationUI>(*this);
  model->ScenesWhereNotificationsAreQueued = ScenesWhereNotificationsAreQueued;
  model->WindowLayersIgnoredByNotificationQueue = WindowLayersIgnoredByNotificationQueue;
  model->NotificationQueueCatchUpTime = NotificationQueueCatchUpTime;
  model->NotificationQueueMaxItems = NotificationQueueMaxItems;
  myStack = engine::Ref<WindowUIStack>(CurrentGameStack());
  model->Setup();
  if (!setupSubscribed) {
    if (feedManager) {
      feedManager->SubscribeFeedEventReceived(
          feed::FeedManager::ReceivedDelegate::From(this, &NotificationOverlayUI::OnFeedEvent));
    }
    if (dataCenter()) {
      armyContainer = dataCenter()->GetDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY);
      armyContainer->SubscribeOnDataChanged(
          library::DataContainer<army::ArmySharedData>::Callback::From(this, &NotificationOverlayUI::OnArmyDataChanged));
    }
    if (WindowUIStack* stack = myStack.Get()) {
      stack->OnStackChanged.Subscribe(
          WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &NotificationOverlayUI::OnWindowStackChanged));
    }
    if (windowUIManager()) {
      subscribedManager = windowUIManager();
      subscribedManager->SubscribeOnActiveGameStackChanged(
          library::Delegate<void()>::From(this, &NotificationOverlayUI::OnActiveGameStackChanged));
    }
    setupSubscribed = true;
  }
  AshveldUI::Setup(pData);
}

void NotificationOverlayUI::WindowAwake() {
  AshveldUI::WindowAwake();
  if (!awakeSubscribed && windowUIManager()) {
    subscribedManager = windowUIManager();
    subscribedManager->SubscribeOnActiveGameStackChanged(
        library::Delegate<void()>::From(this, &NotificationOverlayUI::RegisterInstance));
    awakeSubscribed = true;
  }
}

void NotificationOverlayUI::WindowWhenEnabled() {
  AshveldUI::WindowWhenEnabled();
  if (IsOnCurrentGameStack()) RegisterInstance();
  if (hasInitialized) return;
  if (UIModelContextBase* context = NotificationsContext()) context->ClearValues();
  if (notificationCenter()) {
    keyListenerCenter = notificationCenter();
    NotificationUI::AddKeyListeners(*keyListenerCenter);
  }
  hasInitialized = true;
}

void NotificationOverlayUI::WindowWhenDisabled() {
  RemoveKeyListeners();
  AshveldUI::WindowWhenDisabled();
}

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

void NotificationOverlayUI::TearDown() {
  if (model) model->TearDown();
  Unsubscribe();
  AshveldUI::TearDown();
}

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
  RemoveKeyListeners();
}

void NotificationOverlayUI::Update() {
  AshveldUI::Update();
  if (model) model->Step();
}

void NotificationOverlayUI::RegisterInstance() {
  if (model) model->RegisterInstance();
}

void NotificationOverlayUI::OnActiveGameStackChanged() {
  if (model) model->OnActiveGameStackChanged();
}

void NotificationOverlayUI::OnWindowStackChanged(std::string, CommandType, std::string) {
  if (model) model->OnWindowStackChanged();
}

std::shared_ptr<NotificationUI::NotificationData> NotificationOverlayUI::MakeFeedNotification(
    const std::shared_ptr<feed::FeedEvent>& pEvent, const data::DisplayPackageData* pPackage, int64_t pLocalPlayerId) {
  if (!pEvent || pPackage == nullptr) return nullptr;
  std::string announce = pPackage->Get("DisplayNotification", "FALSE");
  std::transform(announce.begin(), announce.end(), announce.begin(), [](unsigned char c) { return std::toupper(c); });
  if (announce == "FALSE") return nullptr;
  auto record = std::make_shared<NotificationUI::NotificationData>();
  auto& values = record->DisplayData;
  values["Context"] = library::Value::Record(pEvent);
  values["ContextInstance"] = library::Value::Record(pEvent->Body);
  values[std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY)] = pPackage->ContentsView();
  const bool report = pEvent->Category == feed::FeedEventCategory::PlayerBattleReport;
  values[NotificationUI::NOTIFICATION_TYPE_KEY] =
      library::Value(std::string(report ? "BattleReport" : NotificationUI::NOTIFICATION_TYPE_FEEDEVENT));
  if (pEvent->Body && pEvent->Body->RawData.is_object()) {
    for (auto it = pEvent->Body->RawData.begin(); it != pEvent->Body->RawData.end(); ++it) {
      values[it.key()] = feed::FeedEntryContext::ToValue(it.value(), 1);
    }
  }
  if (report) {
    const auto* body = dynamic_cast<const feed::BattleReportFeedContent*>(pEvent->Body.get());
    values["LocalPlayerIsVictor"] = library::Value(body != nullptr && feed::BattleReportFeedItem::IsVictor(*body, pLocalPlayerId));
  }
  return record;
}

void NotificationOverlayUI::OnFeedEvent(const std::shared_ptr<feed::FeedEvent>& pEvent) {
  if (!pEvent || !model || !IsOnCurrentGameStack() || !model->IsShowingFeedEvents()) return;
  if (NotificationUI::Instance() != model) return;
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  const std::string name = feed::FeedEventCategoryName(pEvent->Category);
  if (!packages || name.empty()) return;
  int64_t localPlayer = -1;
  if (dataCenter() && dataCenter()->FindContainer(UserSharedData::KEY)) {
    auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
    if (auto info = user ? user->CurrentUserInfo() : nullptr) localPlayer = info->Id();
  }
  auto record = MakeFeedNotification(pEvent, &packages->GetFromName(name), localPlayer);
  if (!record) return;
  Debug::Log(kFilter, fmt::format("Feed event {} ({}) becomes a notification.", pEvent->Id, name));
  NotificationUI::ProcessNotificationLater(std::move(record), false);
}

void NotificationOverlayUI::OnOpenBattleReport() {
  UIModelContextBase* context = NotificationsContext();
  if (context == nullptr) return;
  library::Value held;
  if (!context->SearchWithKey("Context", held, false)) return;
  const auto event = held.AsRecord<feed::FeedEvent>();
  if (!event || !event->Body) return;
  auto it = event->Body->RawData.find("battleId");
  if (it == event->Body->RawData.end() || it->is_null()) return;
  const std::string id = it->is_string() ? it->get<std::string>() : it->dump();
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  if (IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr) {
    stack->ShuffleOpen(std::make_shared<BattleLogUIData>(id, ReportType::Battle, true));
  }
}

void NotificationOverlayUI::OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData) {
  if (!pData) return;
  const auto alliance = dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  std::vector<std::shared_ptr<army::ArmyData>> incoming;
  pData->GetPersonalIncoming<army::ArmyData>(incoming, [&alliance](const std::shared_ptr<army::ArmyData>& pArmy) {
    const auto& owner = pArmy ? pArmy->Owner() : nullptr;
    return owner && !(alliance && alliance->IsUserAnAlly(owner->Id));
  });
  bool added = false;
  for (const auto& army : incoming) {
    const int64_t id = army->ArmyId();
    if (std::find(cachedIncomingMarchIDs.begin(), cachedIncomingMarchIDs.end(), id) != cachedIncomingMarchIDs.end()) continue;
    cachedIncomingMarchIDs.push_back(id);
    added = true;
  }
  if (added) NotificationUI::PlayNotification(INCOMING_ATTACK_NOTIFICATION_LOCID, std::nullopt, false);
}

const std::vector<MethodDeclaration<NotificationOverlayOpener>>& NotificationOverlayOpener::StartupMethods() {
  static const std::vector<MethodDeclaration<NotificationOverlayOpener>> table = {
      {"OpenOverlay", &NotificationOverlayOpener::OpenOverlay, InitializingMethodAttribute(std::string(JOB_NAME), 2, {"GAME_HUDS"}),
       std::nullopt},
  };
  return table;
}

void NotificationOverlayOpener::OpenOverlay() {
  const auto manager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
  if (stack == nullptr) {
    Debug::LogWarning(kFilter, "No game stack: the notification overlay is not opened.");
    return;
  }
  if (NotificationOverlayUI::OpenOn(*stack)) Debug::Log(kFilter, "The notification overlay opens on the current game stack.");
}

}  // namespace vyk::quillon
