/*
 * Runs the game's window stacks from one scene root: the constructor finds them by name, Init
 * gives them a shared asset provider and subscribes to notifications, and SetToInitialState resets
 * them, shows the base view and takes the back key. From then on, requests arrive as
 * notifications, stack events or direct calls, and most are sent to the stack CurrentStack picks
 * at that moment. The scene and its stacks are weakly held and may vanish, so their pointers are
 * tested at each use. What Init and SetToInitialState register is bound to this object and has to
 * be undone before it goes, which the destructor does.
 */
#include "ui/windows/stack/WindowUIManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/device/ExternalInputManager.h"
#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IInputBlockerManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "core/IDataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "player/StandaloneLeaderboardManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ModelContextExtensions.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/input/OnDeviceBackKey.h"
#include "ui/windows/stack/IAchievementObjectiveSource.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {

// The template arguments of each key are its handler's payload types, in order. Changing them
// means changing the matching delegates in Init and RemoveListeners as well.
const library::NotificationKey<data::AchievementData> WindowUIRewardNotifications::ACHIEVEMENT_EARNED{"Achievement Earned!"};
const library::NotificationKey<data::RecommendedNextAction, std::string> WindowUIRewardNotifications::RECOMMENDED_REWARDS{
    "You got stuff from Recommended Next Actions! Yay!"};
const library::NotificationKey<std::vector<data::Obtainable>, std::vector<std::shared_ptr<objectives::IObjective>>>
    WindowUIRewardNotifications::PLAYER_TASK_COMPLETE{"Congrats! Player Task complete!"};

namespace {
using RecommendedDelegate = library::NotifyDelegate<data::RecommendedNextAction, std::string>;
using TaskCompleteDelegate =
    library::NotifyDelegate<std::vector<data::Obtainable>, std::vector<std::shared_ptr<objectives::IObjective>>>;
}  // namespace

// The name compared is that of the object carrying the stack component. If two objects share a
// name, the first one found wins.
WindowUIStack* WindowStacksRoot::Stack(const std::string& pChildName) const {
  for (WindowUIStack* stack : gameObject()->GetComponentsInChildren<WindowUIStack>(true)) {
    if (stack->gameObject()->name() == pChildName) return stack;
  }
  return nullptr;
}

// With a null root the four stack references stay empty, and the stack loops elsewhere skip empty
// entries.
WindowUIManager::WindowUIManager(WindowStacksRoot* pRoot) : root(pRoot) {
  if (pRoot != nullptr) {
    playerBaseStack = pRoot->Stack(WindowStacksRoot::PLAYER_BASE_STACK);
    mapStack = pRoot->Stack(WindowStacksRoot::MAP_STACK);
    systemStack = pRoot->Stack(WindowStacksRoot::SYSTEM_STACK);
    battleStack = pRoot->Stack(WindowStacksRoot::BATTLE_STACK);
  }
  // Kept as a member so that Init and the destructor hand the very same delegate to Subscribe and
  // Unsubscribe.
  stackChangedDelegate = WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &WindowUIManager::OnStackChanged);
}

WindowUIManager::~WindowUIManager() {
  // The centre may have been disposed before the manager goes (the container's teardown): its
  // listeners went with it.
  try {
    // A destructor is noexcept by default, so an exception leaving it would end the program; the
    // logic_error of a disposed centre has to be caught here.
    RemoveListeners();
  } catch (const std::logic_error&) {
    // The throw skipped the reset at the end of RemoveListeners, so the reference is dropped here
    // instead.
    notificationCenter.reset();
  }
  // The priority is read from the scene root, so the consumer can be unregistered only while the
  // root still exists.
  if (isBackKeyRegistered && externalInputManager && root.Get() != nullptr) {
    externalInputManager->UnregisterOnBackConsumer(root->ExternalBackButtonPriority, this);
  }
  // Just the two stacks Init subscribed to; the system and battle stacks were given no delegate.
  for (WindowUIStack* stack : {playerBaseStack.Get(), mapStack.Get()}) {
    if (stack != nullptr) stack->OnStackChanged.Unsubscribe(stackChangedDelegate);
  }
  UnsubscribeTempHolder();
  // The stacks hand their windows back to the provider: they go before it does.
  for (WindowUIStack* stack : {playerBaseStack.Get(), mapStack.Get(), systemStack.Get(), battleStack.Get()}) {
    // The provider is a member, so it is destroyed after this body has run and is still alive for
    // each TearDown.
    if (stack != nullptr) stack->TearDown();
  }
}

// Runs its work once: later calls return at the flag. A call that finds no scene logs an error and
// leaves the flag unset.
void WindowUIManager::Init() {
  if (isInitialized) return;
  WindowStacksRoot* scene = root.Get();
  if (scene == nullptr) {
    Debug::LogError(DEBUG_FILTER, "The window stacks scene is gone: the window manager is not initialised.");
    return;
  }
  isInitialized = true;
  // Must come before the loop below, because each stack receives a raw pointer to the provider,
  // which this manager goes on owning.
  provider = std::make_unique<WindowUIAssetProvider>(std::make_unique<WindowUICache>(), std::make_unique<TemplateCache>());
  std::string loaded;
  for (WindowUIStack* stack : {PlayerBaseStack(), MapStack(), SystemStack(), BattleStack()}) {
    if (stack == nullptr) continue;
    stack->Init(provider.get());
    // Adds one entry per stack to the log text: a stack named MapStack with the layers HUD and
    // TopMost gives " MapStack (HUD, TopMost)".
    loaded += fmt::format(" {} ({})", stack->gameObject()->name(),
                          fmt::join(WindowUIStackHelper::GetStackLayers(stack->GetStackLayers()), ", "));
  }
  Debug::Log(DEBUG_FILTER, "Window stacks loaded:" + loaded);
  // The scene is switched on after the loop, so the stacks already have their provider when it
  // becomes active.
  scene->gameObject()->SetActive(true);
  // Each service is optional. Without a notification centre no listeners are added, without an
  // input manager the back key is not registered, and without a blocker manager input counts as
  // unblocked.
  if (di::Container* container = library::GameContainer::Container()) {
    notificationCenter = container->TryResolve<library::INotificationCenter>();
    inputBlockerManager = container->TryResolve<IInputBlockerManager>();
    externalInputManager = container->TryResolve<ExternalInputManager>();
    // Both gesture sets have the same interface type, so the id alone tells them apart.
    mainBaseGestures = container->TryResolve<IFingerGesturesController>(BASE_GESTURES_ID);
    mapGestures = container->TryResolve<IFingerGesturesController>(MAP_GESTURES_ID);
  }
  // Every AddListener here has its counterpart in RemoveListeners. A listener added to one list
  // must be added to the other, or the centre would keep a delegate bound to a destroyed manager.
  if (notificationCenter) {
    notificationCenter->AddListener(TransitionNotifications::TRANSITION_TO_BASE,
                                    library::NotifyDelegate<>::From(this, &WindowUIManager::OnTransitionToBase));
    notificationCenter->AddListener(TransitionNotifications::TRANSITION_TO_MAP,
                                    library::NotifyDelegate<>::From(this, &WindowUIManager::OnTransitionToMap));
    notificationCenter->AddListener(GameNotifications::SHOW_REWARDS,
                                    library::NotifyDelegate<std::vector<data::Obtainable>>::From(
                                        this, &WindowUIManager::OnRewardsReceived));
    notificationCenter->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                                    library::NotifyDelegate<std::string, std::vector<data::Obtainable>>::From(
                                        this, &WindowUIManager::OnImportantRewardsReceived));
    notificationCenter->AddListener(WindowUIRewardNotifications::RECOMMENDED_REWARDS,
                                    RecommendedDelegate::From(this, &WindowUIManager::OnRecommendedRewards));
    notificationCenter->AddListener(WindowUIRewardNotifications::ACHIEVEMENT_EARNED,
                                    library::NotifyDelegate<data::AchievementData>::From(
                                        this, &WindowUIManager::OnAchievementComplete));
    notificationCenter->AddListener(WindowUIRewardNotifications::PLAYER_TASK_COMPLETE,
                                    TaskCompleteDelegate::From(this, &WindowUIManager::OnPlayerTaskComplete));
  }
  for (WindowUIStack* stack : {PlayerBaseStack(), MapStack()}) {
    // These events drive the frame rate, which depends on the base and map stacks alone.
    if (stack != nullptr) stack->OnStackChanged.Subscribe(stackChangedDelegate);
  }
  if (auto* holder = scene->GetComponent<SpriteCollectionHolder>()) {
    holder->OnSpriteCollectionUpdated.Add(library::Delegate<void()>::From(this, &WindowUIManager::OnTempSpritesUpdated));
    tempHolderSubscribed = true;
    // Called directly once, so that sprites the holder already has are set up now and not at its
    // next update event.
    OnTempSpritesUpdated();
  }
}

// Called by both SetToInitialState and the destructor; the flag makes the second call do nothing.
// Init does not subscribe again, so after SetToInitialState holder updates no longer reach
// OnTempSpritesUpdated.
void WindowUIManager::UnsubscribeTempHolder() {
  if (!tempHolderSubscribed) return;
  tempHolderSubscribed = false;
  if (auto* holder = root.Get() != nullptr ? root->GetComponent<SpriteCollectionHolder>() : nullptr) {
    holder->OnSpriteCollectionUpdated.Remove(library::Delegate<void()>::From(this, &WindowUIManager::OnTempSpritesUpdated));
  }
}

void WindowUIManager::OnTempSpritesUpdated() {
  const WindowStacksRoot* scene = root.Get();
  const auto* holder = scene != nullptr ? scene->GetComponent<SpriteCollectionHolder>() : nullptr;
  // Tested before the reset, so a missing holder leaves the present collection as it is.
  if (holder == nullptr) return;
  TempSpriteSystem::ResetCollection();
  TempSpriteSystem::Setup(*holder);
}

// Builds its delegates anew and relies on their being equal to those given to AddListener: same
// object, same method.
void WindowUIManager::RemoveListeners() {
  if (!notificationCenter) return;
  notificationCenter->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE,
                                     library::NotifyDelegate<>::From(this, &WindowUIManager::OnTransitionToBase));
  notificationCenter->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP,
                                     library::NotifyDelegate<>::From(this, &WindowUIManager::OnTransitionToMap));
  notificationCenter->RemoveListener(
      GameNotifications::SHOW_REWARDS,
      library::NotifyDelegate<std::vector<data::Obtainable>>::From(this, &WindowUIManager::OnRewardsReceived));
  notificationCenter->RemoveListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                                     library::NotifyDelegate<std::string, std::vector<data::Obtainable>>::From(
                                         this, &WindowUIManager::OnImportantRewardsReceived));
  notificationCenter->RemoveListener(WindowUIRewardNotifications::RECOMMENDED_REWARDS,
                                     RecommendedDelegate::From(this, &WindowUIManager::OnRecommendedRewards));
  notificationCenter->RemoveListener(
      WindowUIRewardNotifications::ACHIEVEMENT_EARNED,
      library::NotifyDelegate<data::AchievementData>::From(this, &WindowUIManager::OnAchievementComplete));
  notificationCenter->RemoveListener(WindowUIRewardNotifications::PLAYER_TASK_COMPLETE,
                                     TaskCompleteDelegate::From(this, &WindowUIManager::OnPlayerTaskComplete));
  // With the reference gone, a further call returns at the first line.
  notificationCenter.reset();
}

// The order matters. Reset clears the back-key flag, which lets the registration below run again,
// and ViewBase then makes the base stack the active one.
void WindowUIManager::SetToInitialState() {
  UnsubscribeTempHolder();
  Reset();
  ViewBase();
  if (externalInputManager && root.Get() != nullptr && !isBackKeyRegistered) {
    externalInputManager->RegisterOnBackConsumer(root->ExternalBackButtonPriority, this);
    isBackKeyRegistered = true;
  }
  // Opened last because Reset also resets the system stack, which this window goes on.
  if (WindowUIStack* system = SystemStack()) system->OpenWindow(std::make_shared<InputBlockerUIData>());
}

// Deactivates the base and map stacks without telling the subscribers of onActiveGameStackChanged;
// those are called from ActivateGameStack.
void WindowUIManager::Reset() {
  if (isBackKeyRegistered && externalInputManager && root.Get() != nullptr) {
    externalInputManager->UnregisterOnBackConsumer(root->ExternalBackButtonPriority, this);
  }
  // Cleared even when the unregistering above was skipped because the scene or the input manager
  // is missing.
  isBackKeyRegistered = false;
  for (WindowUIStack* stack : {PlayerBaseStack(), MapStack()}) {
    if (stack != nullptr) stack->SetStackActive(false);
  }
  for (WindowUIStack* stack : {PlayerBaseStack(), MapStack(), SystemStack(), BattleStack()}) {
    if (stack != nullptr) stack->ResetStack();
  }
}

void WindowUIManager::PreloadUIAsset(const std::string& pName, UIPreloadType pType) {
  // Before Init there is no provider, and the request is dropped, not queued.
  if (!provider) return;
  if (pType == UIPreloadType::Template) {
    provider->PreloadTemplate(pName);
  } else {
    provider->PreloadWindow(pName);
  }
}

void WindowUIManager::CloseTopOfAllBattleStacks() {
  // Addresses the battle stack directly, whether or not it is the active one.
  if (WindowUIStack* battle = BattleStack()) battle->CloseTopOfAllStacks();
}

// The first active stack in this order wins. With none active, as can be the case between Reset
// and ViewBase, the system stack stands in, so callers get null only if that is gone too.
WindowUIStack* WindowUIManager::CurrentStack() const {
  for (WindowUIStack* stack : {PlayerBaseStack(), MapStack(), BattleStack()}) {
    if (stack != nullptr && stack->isStackActive()) return stack;
  }
  return SystemStack();
}

// A null argument matches no stack and so deactivates all three. ViewBattle without a battle
// stack, for example, leaves CurrentStack returning the system stack, and the subscribers are
// still called.
void WindowUIManager::ActivateGameStack(WindowUIStack* pActive) {
  for (WindowUIStack* stack : {PlayerBaseStack(), MapStack(), BattleStack()}) {
    if (stack != nullptr) stack->SetStackActive(stack == pActive);
  }
  // In the order they subscribed; one that subscribes or leaves meanwhile changes the next switch.
  const auto subscribers = onActiveGameStackChanged;
  // The loop runs over a copy because a subscriber may add to or erase from the member list, which
  // would invalidate the iterators.
  for (const auto& subscriber : subscribers) subscriber();
}

IWorldUIManager* WindowUIManager::WorldUIManager() {
  // Looked up on each call and not cached, so no pointer outlives the scene's object.
  WindowStacksRoot* scene = root.Get();
  return scene != nullptr ? scene->gameObject()->GetComponentInChildren<IWorldUIManager>(true) : nullptr;
}

engine::InputEventSystem* WindowUIManager::UIEventSystem() const {
  const WindowStacksRoot* scene = root.Get();
  return scene != nullptr ? scene->gameObject()->GetComponentInChildren<engine::InputEventSystem>(true) : nullptr;
}

void WindowUIManager::ViewBase() { ActivateGameStack(PlayerBaseStack()); }
void WindowUIManager::ViewMap() { ActivateGameStack(MapStack()); }
void WindowUIManager::ViewBattle() { ActivateGameStack(BattleStack()); }

bool WindowUIManager::HasWindow(const IWindowUIStack* pStack, const std::string& pWindowName) const {
  if (pStack == nullptr) return false;
  for (const WindowUIStack* stack : {PlayerBaseStack(), MapStack(), SystemStack(), BattleStack()}) {
    // Matching by address yields the concrete stack type, which has the layers, without a cast. A
    // stack that is not one of these four gives false, whatever windows it holds.
    if (stack != nullptr && stack == pStack) return WindowUIStackHelper::HasWindow(pWindowName, stack->GetStackLayers());
  }
  return false;
}

void WindowUIManager::SubscribeOnActiveGameStackChanged(const library::Delegate<void()>& pCallback) {
  // Empty delegates are ignored but duplicates are kept: a callback subscribed twice is called
  // twice per switch and needs two unsubscribes.
  if (pCallback) onActiveGameStackChanged.push_back(pCallback);
}

void WindowUIManager::UnsubscribeOnActiveGameStackChanged(const library::Delegate<void()>& pCallback) {
  // Removes the first equal entry; an unknown callback changes nothing.
  const auto at = std::find(onActiveGameStackChanged.begin(), onActiveGameStackChanged.end(), pCallback);
  if (at != onActiveGameStackChanged.end()) onActiveGameStackChanged.erase(at);
}

// ---------------------------------------------------------------------------------------------
// Frame rate

void WindowUIManager::OnStackChanged(std::string pLayer, CommandType /*pCommandType*/, std::string /*pWindowName*/) {
  const WindowStacksRoot* scene = root.Get();
  if (scene == nullptr) return;
  const auto& layers = scene->LayersToEffectFrameRate;
  // A change on a layer outside the configured list cannot alter the window that sets the rate, so
  // it is ignored.
  if (std::find(layers.begin(), layers.end(), pLayer) == layers.end()) return;
  // The event does not say which stack raised it, so the active one is looked up. A change on the
  // inactive map stack therefore re-applies the rate of the base stack's top window.
  WindowUIStack* stack = nullptr;
  if (PlayerBaseStack() != nullptr && PlayerBaseStack()->isStackActive()) {
    stack = PlayerBaseStack();
  } else if (MapStack() != nullptr && MapStack()->isStackActive()) {
    stack = MapStack();
  }
  const IWindowUI* top = stack != nullptr ? WindowUIStackHelper::GetTop(&layers, stack->GetStackLayers()) : nullptr;
  const auto data = top != nullptr ? top->WindowData() : nullptr;
  // The standard rate applies when neither the base nor the map stack is active, when the listed
  // layers hold no window, or when the top window has no data.
  engine::Application::SetTargetFrameRate(data ? data->ScreenFPS() : GameFrameRates::STANDARD_FPS);
}

// ---------------------------------------------------------------------------------------------
// HUD

std::string WindowUIManager::CurrentHudName() const { return CurrentStack() == PlayerBaseStack() ? MAIN_HUD : MAP_HUD; }

// True when something other than a HUD lies on top of the HUD layer. With MainHud at the bottom
// and another window above it the answer is true; with MainHud alone, or an empty layer, it is
// false.
bool WindowUIManager::HudWindowIsOpen() const {
  const WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return false;
  const IWindowUI* top = WindowUIStackHelper::GetTop(HudLayerString, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  if (top == nullptr) return false;
  const std::string name = top->WindowSceneName();
  return name != MAIN_HUD && name != MAP_HUD;
}

IWindowUI* WindowUIManager::GetCurrentHUD() const {
  const WindowUIStack* stack = CurrentStack();
  // CurrentHudName gives MAIN_HUD for the base stack and MAP_HUD for any other, so on the battle
  // or system stack the map HUD is the one searched for.
  return stack != nullptr ? WindowUIStackHelper::FindWindow(CurrentHudName(), stack->GetStackLayers()) : nullptr;
}

void WindowUIManager::CloseCurrentToHUD() {
  if (WindowUIStack* stack = CurrentStack()) stack->CloseTo(CurrentHudName(), HudLayerString, false);
}

void WindowUIManager::CloseHudWindow() {
  WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return;
  // A count of 1 is taken to be the HUD itself, with nothing above it to close.
  if (WindowUIStackHelper::GetWindowCount(HudLayerString, &stack->GetStackLayerIndexMap(), stack->GetStackLayers()) != 1) {
    CloseCurrentToHUD();
  }
}

void WindowUIManager::CloseNonHUDs() {
  WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return;
  for (const std::string& name : WindowUIStackHelper::GetStackLayers(stack->GetStackLayers())) {
    // Exact name matches: the HUD layer and the context cover keep their windows, and each other
    // layer is emptied.
    if (name == HudLayerString || name == CONTEXT_COVER_LAYER) continue;
    stack->CloseAll(name);
  }
}

void WindowUIManager::CloseAllPopups() {
  WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return;
  for (const std::string& name : WindowUIStackHelper::GetStackLayers(stack->GetStackLayers())) {
    std::string lower = name;
    // Lower-cases a copy for the test, while CloseAll gets the original name. "StackablePopup"
    // contains "popup" and is closed; "TopMost" is not. The unsigned char parameter matters
    // because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("popup") != std::string::npos) stack->CloseAll(name);
  }
}

// ---------------------------------------------------------------------------------------------
// Rewards

void WindowUIManager::OnRewardsReceived(std::vector<data::Obtainable> pList) {
  WindowStacksRoot* scene = root.Get();
  if (scene == nullptr) return;
  // The first list holds window names, the second layer names. Each notification starts its own
  // routine, so two reward messages wait separately and open two lists.
  scene->StartCoroutine(OpenWhenHudShown({MAIN_HUD, MAP_HUD}, {"Tutorial", "CelebrationPopup"}, false,
                                         std::make_shared<RewardListUIData>(std::move(pList))));
}

void WindowUIManager::OnImportantRewardsReceived(std::string pReason, std::vector<data::Obtainable> pList) {
  WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return;
  // Decides the content: the whole current stack is searched, so the bundle window need not be on
  // top.
  const bool inBundle = WindowUIStackHelper::HasWindow(BUNDLE_SCENE, stack->GetStackLayers());
  std::vector<std::shared_ptr<data::Obtainable>> rewards;
  rewards.reserve(pList.size());
  // The list was passed by value, so its elements can be moved out into the shared pointers the
  // conversion takes.
  for (data::Obtainable& reward : pList) rewards.push_back(std::make_shared<data::Obtainable>(std::move(reward)));
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)["reason"] = library::Value(std::move(pReason));
  (*context)["obtainables"] = library::Value(ModelContextExtensions::ToModelContext(rewards));
  // Opens at once, without the wait for the HUD that the plain reward list goes through.
  stack->OpenWindow(std::make_shared<VariableContentUIData>(
      IMPORTANT_REWARDS_LAYER, false, inBundle ? BUNDLE_RECEIPT_CONTENT : CENTERED_REWARDS_CONTENT, std::move(context)));
}

void WindowUIManager::OnAchievementComplete(data::AchievementData pAchievementData) {
  WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return;
  di::Container* container = library::GameContainer::Container();
  // A missing service does not stop the popup: without objectives the description is empty, and
  // without packages the display package is an empty dictionary.
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto objectives = container != nullptr ? container->TryResolve<IAchievementObjectiveSource>() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)["title"] = library::Value(std::string(ACHIEVEMENT_TITLE));
  (*context)["objectiveRef"] =
      pAchievementData.ObjectiveRef ? library::Value(*pAchievementData.ObjectiveRef) : library::Value();
  (*context)["description"] =
      library::Value(objectives ? objectives->GetLocalizedObjective(pAchievementData.Id) : std::string());
  (*context)["displayPackage"] = library::Value(
      packages ? UIModelContextBase::ToDisplayableType(packages->GetFromAchievementId(pAchievementData.Id))
               : std::make_shared<library::ValueDictionary>());
  // The rewards without the player's inventory amounts.
  auto rewards = std::make_shared<library::ValueList>();
  for (const data::Obtainable& reward : pAchievementData.GetRewards()) {
    // The loop variable is a const reference, so each reward is copied into the shared pointer the
    // conversion takes.
    rewards->push_back(library::Value(
        UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(reward), packages.get())));
  }
  (*context)["obtainables"] = library::Value(std::move(rewards));
  stack->OpenWindow(
      std::make_shared<VariableContentUIData>(ACHIEVEMENT_LAYER, true, ACHIEVEMENT_CONTENT, std::move(context)));
}

bool WindowUIManager::HudConditionHolds(const std::vector<std::string>& pWaitFor,
                                        const std::vector<std::string>& pNotOnTopOf, bool pShowWhileBlocked) const {
  // Evaluated from scratch on each call, so a switch of stack during the wait is followed: the HUD
  // and the top window are those of the stack current now.
  const WindowUIStack* stack = CurrentStack();
  if (stack == nullptr) return false;
  const IWindowUI* hud = WindowUIStackHelper::GetTop(HudLayerString, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  const IWindowUI* top = WindowUIStackHelper::GetTop(stack->GetStackLayers());
  const auto data = top != nullptr ? top->WindowData() : nullptr;
  // With no top window, or one without data, the layer name is empty and matches none of the
  // layers passed by OnRewardsReceived.
  const std::string topLayer = data ? data->WindowStackLayer() : std::string();
  const bool excluded = std::find(pNotOnTopOf.begin(), pNotOnTopOf.end(), topLayer) != pNotOnTopOf.end();
  const bool hudShown = hud != nullptr && std::find(pWaitFor.begin(), pWaitFor.end(), hud->WindowSceneName()) != pWaitFor.end();
  // With MainHud shown but a window of the CelebrationPopup layer on top, hudShown and excluded
  // are both true and the result is false. Once that window closes it becomes true. An empty wait
  // list drops the HUD requirement.
  const bool placed = (hudShown || pWaitFor.empty()) && !excluded;
  return placed && (pShowWhileBlocked || !inputBlockerManager || !inputBlockerManager->IsBlocking());
}

engine::Routine WindowUIManager::OpenWhenHudShown(std::vector<std::string> pWaitFor, std::vector<std::string> pNotOnTopOf,
                                                  bool pShowWhileBlocked, std::shared_ptr<WindowUIData> pData) {
  // The routine can outlive the manager. The flag's only owner is the manager, so the weak pointer
  // expires with it. The parameters are taken by value because the routine needs them after its
  // caller has returned.
  std::weak_ptr<bool> watch = alive;
  // The expiry test must stay first: HudConditionHolds reads members, which are gone once the
  // watch has expired.
  while (!watch.expired() && !HudConditionHolds(pWaitFor, pNotOnTopOf, pShowWhileBlocked)) {
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop also ends when the manager is destroyed, and then no member may be touched.
  if (watch.expired()) co_return;
  if (WindowUIStack* stack = CurrentStack()) stack->OpenWindow(std::move(pData));
}

// ---------------------------------------------------------------------------------------------
// Gesture sets

std::vector<std::shared_ptr<IFingerGesturesController>> WindowUIManager::GetFingerGesturesControllerForStack(
    const IWindowUIStack* pStack) const {
  std::vector<std::shared_ptr<IFingerGesturesController>> sets;
  // Needed before the comparisons: the getter of a vanished stack returns null too, and a null
  // argument would match it.
  if (pStack == nullptr) return sets;
  const bool base = pStack == PlayerBaseStack() || pStack == SystemStack();
  const bool map = pStack == MapStack() || pStack == SystemStack();
  if (base && mainBaseGestures) sets.push_back(mainBaseGestures);
  if (map && mapGestures) sets.push_back(mapGestures);
  return sets;
}

// ---------------------------------------------------------------------------------------------
// Back key

IDeviceBackKeyConsumer* WindowUIManager::FindBackKeyConsumer() {
  // Windows on the system stack get the key before those of the current stack. When the current
  // stack is the system stack, it is simply searched twice.
  for (WindowUIStack* stack : {SystemStack(), CurrentStack()}) {
    if (stack == nullptr) continue;
    std::vector<IWindowUI*> shown;
    WindowUIStackHelper::GetShownList(shown, stack->GetStackLayers());
    // Walked from the back, so the last window in the shown list is asked first. If all its keys
    // decline, the next one is tried.
    for (auto window = shown.rbegin(); window != shown.rend(); ++window) {
      if (*window == nullptr) continue;
      std::vector<OnDeviceBackKey*> keys = (*window)->gameObject()->GetComponentsInChildren<OnDeviceBackKey>(true);
      // Highest priority first, with ties left in component order: priorities 0, 5, 5 become 5, 5,
      // 0 with the two fives in their original order.
      std::stable_sort(keys.begin(), keys.end(),
                       [](const OnDeviceBackKey* a, const OnDeviceBackKey* b) { return a->priority() > b->priority(); });
      for (OnDeviceBackKey* key : keys) {
        if (key->CanConsumeBackKeyPress()) return key;
      }
    }
  }
  return nullptr;
}

// Remembers the consumer it found together with the frame, so that an InvokeBackKey in the same
// frame reaches the one this answer was based on.
bool WindowUIManager::CanConsumeBackKeyPress() {
  canConsumeFrame = library::Time::Default().CurrentFrame();
  canConsumeCache = FindBackKeyConsumer();
  return canConsumeCache != nullptr;
}

void WindowUIManager::InvokeBackKey() {
  // The cached pointer is not owned and its window may be gone by a later frame, so it counts for
  // one frame only: found in frame 120 it is used in frame 120, while a call in frame 121 searches
  // again.
  IDeviceBackKeyConsumer* consumer =
      canConsumeFrame == library::Time::Default().CurrentFrame() ? canConsumeCache : FindBackKeyConsumer();
  // Cleared before the consumer runs, so a nested or second call in the same frame searches anew
  // and does not press the same key from the cache.
  canConsumeCache = nullptr;
  canConsumeFrame = -1;
  if (consumer != nullptr) consumer->InvokeBackKey();
}

}  // namespace vyk::quillon
