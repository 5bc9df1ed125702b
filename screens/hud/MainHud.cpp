/*
 * Builds the base's HUD as a tree of widgets and buttons, then runs it. Data flows one way:
 * listeners on the data centre write values into the model context on the HUD's root, and the
 * views under it show them by key. Presses flow the other way, through a table of member functions
 * that open windows on the current stack or the player base's stack. SelfInject resolves the
 * managers that the calendar listeners use; Setup subscribes, and TearDown or the destructor
 * unsubscribes. A closing flag, cleared by Setup, keeps one closing from starting twice.
 */
#include "screens/hud/MainHud.h"

#include <stdexcept>

#include "app/device/BatteryAndConnectionInfo.h"
#include "app/device/BatteryTracker.h"
#include "assets/loaders/CameraSharedData.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/GameUtil.h"
#include "economy/bundles/BundleUIData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/CalendarEventUtility.h"
#include "screens/hud/HudIdentityAndEvent.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "player/ICalendarManager.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "screens/feed/MiniChatBar.h"
#include "screens/economy/inventory/PlayerResourceUI.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "platform/engine/Button.h"
#include "screens/hud/NavigationBar.h"
#include "screens/hud/NoticeableCollection.h"
#include "screens/hud/OnInputTransitions.h"
#include "screens/hud/OpenIndependentMenu.h"
#include "screens/base/IndependentMenuUI.h"
#include "platform/engine/CanvasGroup.h"
#include "social/quests/notifications/WidgetNotifications.h"
#include "ui/game/animation/TweenOperations.h"
#include "ui/game/animation/UITween.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/NoticeableSharedData.h"
#include "ui/game/TopUI.h"
#include "ui/windows/widgets/PopInUI.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "screens/hud/PlayerPropertyUI.h"
#include "screens/social/quests/hud/RecommendedQuestWidget.h"
#include "screens/radar/WarTracker.h"
#include "platform/engine/Text.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

namespace {
using UserCallback = library::DataContainer<UserSharedData>::Callback;
using GiftbarCallback = library::DataContainer<GiftbarSharedData>::Callback;
using LeaderboardCallback = library::DataContainer<standalone::StandaloneLeaderboardSharedData>::Callback;
using PlayerBaseCallback = library::DataContainer<PlayerBaseSharedData>::Callback;
}  // namespace

// The listeners are bound to this object, so they must be gone before it is. After a normal
// TearDown this second call finds no remembered centre and does nothing.
MainHud::~MainHud() { Unsubscribe(); }

// Assembles the whole tree in code. Several parts are switched off while they are filled and
// switched on afterwards, because their components read their fields and children on waking;
// moving a field assignment after the switch would leave it unread.
void MainHud::BuildTemplate(engine::GameObject* pRoot) {
  // The context sits on the same object as the MainHud component added further down, because
  // modelContext() looks for it there.
  pRoot->AddComponent<SceneModelContext>();
  // The HUD is a screen canvas drawn through its own camera: the reward icons find their counters
  // on the resource bar and the power label through it.
  ScreenCanvasCamera::AddTo(pRoot);
  // The code here uses this camera for its depth alone, which OnRadialMenuOpened copies. It is
  // found again by name among the root's children, so it must keep both its name and its place
  // directly under the root.
  engine::GameObject* proxy = engine::GameObject::Create(RADIAL_PROXY_CAMERA);
  proxy->transform()->SetParent(pRoot->transform(), false);
  proxy->AddComponent<engine::Camera>();
  NavigationBar::BuildInto(pRoot);
  // The resource bar: one entry per resource the player holds, each with its own model context.
  engine::GameObject* bar = engine::GameObject::CreateUI(RESOURCE_BAR);
  bar->transform()->SetParent(pRoot->transform(), false);
  // The same string names the entry's object, selects the resource it displays and, below, the
  // reward icons it receives, so an added resource needs just one more array element.
  for (const char* resource : RESOURCE_BAR_ENTRIES) {
    engine::GameObject* entry = engine::GameObject::CreateUI(resource);
    // Set up inactive: the entry reads its resource and its context when it wakes.
    entry->SetActive(false);
    entry->transform()->SetParent(bar->transform(), false);
    // Every entry binds the same keys, such as "Icon" and "protectedValue". A context per entry
    // keeps the values apart; with one shared context, the last resource written would show in all
    // entries.
    auto* context = entry->AddComponent<SceneModelContext>();
    auto* label = entry->AddComponent<engine::Text>();
    auto* amount = entry->AddComponent<PlayerResourceUI>();
    amount->ResourceTypeReference = resource;
    amount->modelContextBase = context;
    amount->ResourceLabel = label;
    // The resource's icon, named by its display package.
    engine::GameObject* icon = engine::GameObject::CreateUI(RESOURCE_ICON);
    icon->transform()->SetParent(entry->transform(), false);
    auto* iconView = icon->AddComponent<UIModelSpriteView>();
    iconView->Key = "Icon";
    auto* iconImage = icon->AddComponent<engine::Image>();
    // Decoration takes no raycasts, so it can't swallow a press meant for a control it overlaps.
    iconImage->SetRaycastTarget(false);
    iconView->ImageComponent = iconImage;
    // The resource's protected amount (shown while the resource has one), and its two gauges: the
    // share of the protected amount the player holds, and how far the amount runs over it.
    engine::GameObject* protectedAmount = engine::GameObject::CreateUI(PROTECTED_LABEL);
    protectedAmount->transform()->SetParent(entry->transform(), false);
    auto* protectedView = protectedAmount->AddComponent<UIModelLabelView>();
    protectedView->Key = "protectedValue";
    // The value is an amount to print as it stands, not the id of a localised text.
    protectedView->AttemptLocalizeKey = false;
    protectedView->TextComponent = protectedAmount->AddComponent<engine::Text>();
    protectedView->TextComponent->SetRaycastTarget(false);
    // The switch is a sibling of the label, not a component on it: hiding the label must not also
    // switch off the view that has to show it again.
    engine::GameObject* protectedShown = engine::GameObject::CreateUI("ProtectedShown");
    protectedShown->transform()->SetParent(entry->transform(), false);
    auto* protectedWhile = protectedShown->AddComponent<UIModelActiveView>();
    protectedWhile->Key = "protectedValue";
    protectedWhile->KeyExistent = true;
    protectedWhile->CheckValue = true;
    protectedWhile->Target = protectedAmount;
    // Both gauges are plain coloured images. Their length comes from the layout element, whose
    // flexible width follows the number under the key, so the two pairs differ in name and key
    // only.
    for (const auto& [name, key] : {std::pair{PROTECTED_GAUGE, "ProtectedSliderValue"}, std::pair{OVERFLOW_GAUGE, "OverFlowSliderValue"}}) {
      engine::GameObject* gauge = engine::GameObject::CreateUI(name);
      gauge->transform()->SetParent(entry->transform(), false);
      auto* fill = gauge->AddComponent<engine::Image>();
      fill->SetColor(engine::Vector4{0.3f, 0.6f, 0.9f, 1});
      fill->SetRaycastTarget(false);
      auto* width = gauge->AddComponent<UIModelLayoutElementView>();
      width->FlexWidthKey = key;
      width->Target = gauge->AddComponent<engine::LayoutElement>();
    }
    // The landing point of the resource's reward icons, with the gained amount under it.
    auto* collector = entry->AddComponent<ResourceCollectorTarget>();
    collector->ObtainableType = "Resource";
    collector->ObtainableSubType = resource;
    engine::GameObject* delta = engine::GameObject::CreateUI("Delta");
    delta->transform()->SetParent(entry->transform(), false);
    collector->AmountDeltaDisplay = delta->AddComponent<SceneModelContext>();
    entry->SetActive(true);
  }
  // The player's power.
  engine::GameObject* power = engine::GameObject::CreateUI(POWER_LABEL);
  power->transform()->SetParent(pRoot->transform(), false);
  auto* powerText = power->AddComponent<engine::Text>();
  power->AddComponent<PlayerPropertyUI>()->PowerLabel = engine::Ref<engine::Text>(powerText);
  power->AddComponent<MightCollectorTarget>();
  // The running timed boosts.
  boosts::TimedBoostsWidget::BuildInto(pRoot);
  // The quest tracker, with the badge of the tasks waiting to be claimed and the button into the
  // things-to-do window.
  recommended::RecommendedQuestWidget::BuildInto(pRoot);
  // Without a tracker under the root, the badge and the button below hang on the root itself, so
  // both still exist.
  engine::Transform* tracker = pRoot->transform()->Find(recommended::RecommendedQuestWidget::OBJECT_NAME);
  NoticeableAmountWidget::BuildBadge(tracker != nullptr ? tracker->gameObject() : pRoot, "TasksBadge",
                                     {NoticeableSharedData::COMPLETED_PLAYER_TASKS_KEY});
  engine::GameObject* tasks = engine::GameObject::CreateUI("ThingsToDoButton");
  tasks->transform()->SetParent(tracker != nullptr ? tracker : pRoot->transform(), false);
  auto* open = tasks->AddComponent<ExecuteWindowNavigationFunctionMap>();
  open->FunctionName = "OpenThingsToDoUI";
  // The handler gets its component as an argument and captures nothing, so it isn't tied to the
  // template's own instance when the HUD is copied.
  buttonwiring::AddButton(tasks)->onClick.AddPersistentListener(
      open, [](ExecuteWindowNavigationFunctionMap& pOpen) { pOpen.Execute(); });
  // Passing false to SetParent keeps the child's local placement under its new parent instead of
  // preserving its world position.
  const auto child = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(pParent->transform(), false);
    return made;
  };
  // The bundle on sale.
  engine::GameObject* promoted = child(pRoot, PROMOTED_BUNDLE);
  promoted->SetActive(false);
  promoted->AddComponent<SceneModelContext>();
  auto* widget = promoted->AddComponent<PromotedBundleUI>();
  engine::GameObject* promotedButton = child(promoted, PROMOTED_BUNDLE_BUTTON);
  buttonwiring::AddButton(promotedButton)
      ->onClick.AddPersistentListener(widget, [](PromotedBundleUI& pWidget) { pWidget.ItemGetClick(); });
  // The widget's control shows only while a bundle is on sale.
  hudparts::ShowWhileTrue(child(promoted, PROMOTED_BUNDLE_SHOWN), PromotedBundleUI::HAS_BUNDLE_KEY, promotedButton);
  // Switched on with the button already hidden by ShowWhileTrue, so no sale control flashes up
  // before the widget has reported a bundle.
  promoted->SetActive(true);
  // The top bar: its component wires its three controls when it wakes.
  engine::GameObject* top = child(pRoot, TOP_BAR);
  top->SetActive(false);
  // The buttons are made while the bar is off and before TopUI is added, so they are all there to
  // be wired when the bar wakes.
  for (const char* name : {"Gold", "Profile", "Quit"}) buttonwiring::AddButton(child(top, name));
  top->AddComponent<TopUI>();
  top->SetActive(true);
  // The device status bar: its own context, written by the device status component, one label
  // per key.
  engine::GameObject* status = child(pRoot, DEVICE_STATUS);
  status->SetActive(false);
  auto* statusContext = status->AddComponent<SceneModelContext>();
  status->AddComponent<BatteryAndConnectionInfo>()->SetContextComponent(statusContext);
  for (std::string_view key : {BatteryAndConnectionInfo::CONNECTION_STATE_KEY, BatteryAndConnectionInfo::BATTERY_STATE_KEY,
                               BatteryAndConnectionInfo::BATTERY_VALUE_KEY, BatteryAndConnectionInfo::TIME_KEY}) {
    // Each key doubles as the name of its label's object. It is copied into a string first because
    // a string_view does not promise the terminating null that a C string needs.
    engine::GameObject* label = child(status, std::string(key).c_str());
    auto* view = label->AddComponent<UIModelLabelView>();
    view->Key = std::string(key);
    view->AttemptLocalizeKey = false;
    view->TextComponent = label->AddComponent<engine::Text>();
  }
  // The battery's drain per hour, beside the battery's state.
  engine::GameObject* drain = child(status, DEVICE_BATTERY_DRAIN);
  drain->AddComponent<engine::Text>()->SetRaycastTarget(false);
  drain->AddComponent<library::BatteryTracker>();
  status->SetActive(true);
  MiniChatBar::BuildInto(pRoot);
  WarTracker::BuildInto(pRoot);
  // The HUD's menu of further screens: the game data's main independent menu, opened over the
  // HUD by a press on its control and closed by the next one.
  engine::GameObject* menu = child(pRoot, MENU_BUTTON);
  // The opener's window stack is left unset, since a template belongs to no stack; Setup fills it
  // in for the live HUD. The remaining fields are the same for each copy and are fixed here.
  auto* opener = menu->AddComponent<OpenIndependentMenu>();
  opener->SceneName = menus::IndependentMenuUI::SCENE_NAME;
  opener->StackLayer = HUD_MENU_LAYER;
  opener->MenuId = HUD_MENU_ID;
  opener->Camera = CameraTarget::Context;
  opener->OnClickClose = CloseFunction::Close;
  opener->PanCameraOnMenuOpen = false;
  opener->MenuTitleLocID = HUD_MENU_TITLE;
  buttonwiring::AddButton(menu)->onClick.AddPersistentListener(opener, [](OpenIndependentMenu& pOpener) { pOpener.OpenMenu(); });
  // While the player pans or pinches the base or the map, the resource bar fades out of the way,
  // and comes back once the gesture ends.
  bar->AddComponent<engine::CanvasGroup>();
  engine::GameObject* transitions = child(pRoot, INPUT_TRANSITIONS);
  auto* fadeTween = transitions->AddComponent<UITween>();
  FadeCanvasGroup fadeBar;
  fadeBar.Setup(bar);
  fadeBar.StartValue = 1.0F;
  fadeBar.EndValue = RESOURCE_BAR_FADED_ALPHA;
  fadeBar.TransitionTime = 0.3F;
  // The list takes a copy, so every field of the fade has to be set before this line; later
  // changes to fadeBar would not reach the tween.
  fadeTween->FadeCanvasGroupOperations.push_back(fadeBar);
  auto* fadeOnInput = transitions->AddComponent<OnInputTransitions>();
  fadeOnInput->UITweens = {engine::Ref<UITween>(fadeTween)};
  // With both scales at 1, the bar is fully faded 0.2 + 0.3 = 0.5 after a gesture starts, and
  // fully back 0.5 + 0.3 = 0.8 after it ends. The longer wait on the way back keeps the bar from
  // flickering between two quick gestures.
  fadeOnInput->StartDelay = 0.2F;
  fadeOnInput->ForwardScale = 1.0F;
  fadeOnInput->ReverseDelay = 0.5F;
  fadeOnInput->ReverseScale = 1.0F;
  // The HUD's widgets that announce themselves to the scripts do so again whenever the HUD comes
  // back on top.
  pRoot->AddComponent<AshveldWidgetScreenOnTopNotification>()->Window = pRoot;
  // Added before the controls are wired, because their listeners need this component as their
  // target.
  auto* hud = pRoot->AddComponent<MainHud>();
  hud->PromotedBundle = promoted;
  // The pop-in banner, placed once the template has gone inactive: only the HUD's copies listen.
  PopInUI::BuildInto(pRoot->transform());
  using Operation = void (MainHud::*)();
  // Each row pairs a child's name with the parameterless member function its press runs. A new
  // button needs a row here and a matching function, with no wiring of its own.
  const std::pair<const char*, Operation> controls[] = {
      {PROFILE_BUTTON, &MainHud::OnProfileButtonClicked},
      {STORE_BUTTON, &MainHud::OnStoreClicked},
      {VIP_BUTTON, &MainHud::OnVIPClicked},
      {DRAWS_BUTTON, &MainHud::OnGachaUIClicked},
      {EDIT_BASE_BUTTON, &MainHud::EditBase},
      {RESEARCH_BUTTON, &MainHud::GotoResearch},
      {SQUADS_BUTTON, &MainHud::GoToSquadManagement},
      {EVENTS_BUTTON, &MainHud::GoToCalendarEvents},
      {BUILD_WITH_MERCENARIES_BUTTON, &MainHud::OpenBaseBuilderUsingMercenaries},
      {BUILD_WITH_DRAWS_BUTTON, &MainHud::OpenBaseBuilderUsingGacha},
      {BUILD_WITH_JUNK_BUTTON, &MainHud::OpenBaseBuilderUsingJunk},
  };
  // The player's id and the featured live event.
  hudparts::BuildInto(pRoot, PLAYER_ID_KEY, CalendarEventUtility::CALENDAR_EVENT_KEY);
  // How many constructions the player can still start.
  {
    engine::GameObject* supply = child(pRoot, BUILDING_SUPPLY_LABEL);
    auto* supplyView = supply->AddComponent<UIModelLabelView>();
    supplyView->Key = BUILDING_SUPPLY_AVAILABLE_KEY;
    supplyView->AttemptLocalizeKey = false;
    supplyView->TextComponent = supply->AddComponent<engine::Text>();
    supplyView->TextComponent->SetRaycastTarget(false);
    // The count shows once the base has told it (at its first change after the HUD is set up).
    supply->SetActive(false);
    // These are the settings of hudparts::ShowWhilePresent: the key's presence decides, not its
    // truth, so a count of 0 still shows as 0 once it has been written.
    auto* supplyShown = child(pRoot, "BuildingSupplyShown")->AddComponent<UIModelActiveView>();
    supplyShown->Key = BUILDING_SUPPLY_AVAILABLE_KEY;
    supplyShown->KeyExistent = true;
    supplyShown->Target = supply;
  }
  for (const auto& [name, operation] : controls) {
    // The capture copies the member pointer under a new name, since a structured binding can't be
    // captured directly in every language version. For the STORE_BUTTON row, a press ends in
    // OnStoreClicked on whichever HUD the listener is given.
    buttonwiring::AddButton(child(pRoot, name))->onClick.AddPersistentListener(hud, [operation = operation](MainHud& pHud) {
      (pHud.*operation)();
    });
  }
}

// Registering builds nothing yet. The function handed over makes a fresh root each time it runs,
// named after the scene, and fills it through BuildTemplate.
void MainHud::RegisterScene() {
  engine::SceneManager::RegisterScene(MainHUDData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(MainHUDData::SCENE_NAME));
  });
}

// Looked up on each call rather than cached. Null means there is nowhere to write, either because
// the component has no object or because the object carries no context.
UIModelContextBase* MainHud::modelContext() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

// Gives null when the HUD has no object, no child of that name or no camera on it;
// OnRadialMenuOpened then leaves the menu's camera alone.
engine::Camera* MainHud::RadialProxyCamera() const {
  if (gameObject() == nullptr) return nullptr;
  engine::Transform* child = transform()->Find(RADIAL_PROXY_CAMERA);
  return child != nullptr ? child->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

void MainHud::SelfInject() {
  AshveldUI::SelfInject();
  // A reference that is already set wins. The search by name only fills an empty one, and finds
  // the bundle even while it is inactive or hidden.
  if (!PromotedBundle && gameObject() != nullptr) {
    if (engine::Transform* found = transform()->Find(PROMOTED_BUNDLE)) PromotedBundle = found->gameObject();
  }
  di::Container* container = library::GameContainer::Container();
  // Without a container all three managers become null. PopulateCalendarEvent checks the calendar
  // manager, so the HUD then runs without a featured event.
  leaderboardManager = container != nullptr ? container->TryResolve<ILeaderboardManager>() : nullptr;
  calendarManager = container != nullptr ? container->TryResolve<ICalendarManager>() : nullptr;
  conditionEvaluator = container != nullptr ? container->TryResolve<IConditionEvaluator>() : nullptr;
}

// Prepares the HUD for one showing: hands over the stack, attaches the listeners and clears the
// closing flag before the base class sets up the window.
void MainHud::Setup(MainHUDData& pData) {
  // The menu control opens its menu on the HUD's own stack.
  if (engine::Transform* menu = transform()->Find(MENU_BUTTON)) {
    if (auto* opener = menu->gameObject()->GetComponent<OpenIndependentMenu>()) opener->WindowStack = Stack();
  }
  Subscribe();
  // A HUD that has been closed once still carries the flag. Left set, it would make CloseWindow
  // and EditBase ignore every later call.
  IsClosing = false;
  AshveldUI::Setup(pData);
}

// The listeners go first, so no data change can write into the HUD while the base class takes the
// window apart. Only logic errors are swallowed, including the types derived from them; other
// exceptions pass through.
void MainHud::TearDown() {
  Unsubscribe();
  try {
    AshveldUI::TearDown();
  } catch (const std::logic_error&) {
    // The notification centre was disposed first (the container's teardown at shutdown): the
    // closing is announced to nobody.
  }
}

// Starts by dropping earlier registrations, so a repeated Setup never leaves a listener registered
// twice. The centre is remembered because the later removal must go to the one that holds the
// listeners, even if dataCenter() gives another by then. Without a centre the HUD simply receives
// no data.
void MainHud::Subscribe() {
  Unsubscribe();
  subscribedCenter = dataCenter();
  library::IDataCenter* center = subscribedCenter.get();
  if (center == nullptr) return;
  GameUtil::RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, UserCallback::From(this, &MainHud::OnUserDataChanged),
                                                  true, center);
  GameUtil::RegisterOnDataChanged<GiftbarSharedData>(GiftbarSharedData::KEY,
                                                     GiftbarCallback::From(this, &MainHud::OnGiftbarDataChanged), false, center);
  GameUtil::RegisterOnDataChanged<standalone::StandaloneLeaderboardSharedData>(
      standalone::StandaloneLeaderboardSharedData::KEY,
      LeaderboardCallback::From(this, &MainHud::OnStandaloneLeaderboardDataChanged), true, center);
  // Registered on the centre directly. The supply count therefore waits for the base record's next
  // change, which is why its label starts hidden.
  center->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY,
                                                      PlayerBaseCallback::From(this, &MainHud::OnPlayerBaseDataChanged));
}

void MainHud::Unsubscribe() {
  // Emptied before anything can throw, so the HUD counts as unsubscribed however the removal ends,
  // and a repeated call returns at the check below.
  const auto center = std::move(subscribedCenter);
  subscribedCenter.reset();
  if (!center) return;
  try {
    UnsubscribeFrom(*center);
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}

// The removal has no stored handles: it builds each callback again from the same object and method
// and leaves the matching to the centre. Each key and method pair must therefore mirror Subscribe
// exactly, and a listener added there needs its counterpart here.
void MainHud::UnsubscribeFrom(library::IDataCenter& pCenter) {
  library::IDataCenter* center = &pCenter;
  GameUtil::UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, UserCallback::From(this, &MainHud::OnUserDataChanged),
                                                    center);
  GameUtil::UnregisterOnDataChanged<GiftbarSharedData>(
      GiftbarSharedData::KEY, GiftbarCallback::From(this, &MainHud::OnGiftbarDataChanged), center);
  GameUtil::UnregisterOnDataChanged<standalone::StandaloneLeaderboardSharedData>(
      standalone::StandaloneLeaderboardSharedData::KEY,
      LeaderboardCallback::From(this, &MainHud::OnStandaloneLeaderboardDataChanged), center);
  center->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY,
                                                        PlayerBaseCallback::From(this, &MainHud::OnPlayerBaseDataChanged));
}

// The record can exist before its user does, so both are checked. In either case the id already
// shown stays as it is.
void MainHud::OnUserDataChanged(const std::shared_ptr<UserSharedData>& pData) {
  if (!pData) return;
  const auto user = pData->CurrentUserInfo();
  if (!user) return;
  if (UIModelContextBase* context = modelContext()) context->SetValue(PLAYER_ID_KEY, library::Value(user->Id()));
}

// Recounts on every change of the base record and overwrites the old number. The first write also
// makes the key present, which reveals the label.
void MainHud::OnPlayerBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pData) {
  if (!pData) return;
  if (UIModelContextBase* context = modelContext()) {
    context->SetValue(BUILDING_SUPPLY_AVAILABLE_KEY,
                      library::Value(pData->GetNumberOfAvailableConstructions(dataCenter().get())));
  }
}

// The changed record is only a signal. The featured event is worked out again from the data centre
// as a whole, so the argument goes unused.
void MainHud::OnGiftbarDataChanged(const std::shared_ptr<GiftbarSharedData>&) { PopulateCalendarEvent(); }

void MainHud::OnStandaloneLeaderboardDataChanged(const std::shared_ptr<standalone::StandaloneLeaderboardSharedData>&) {
  // A leaderboard change that arrives before the calendar manager is initialised is skipped, since
  // no event could be chosen yet; a later change fills the panel.
  if (!GameUtil::CheckIfManagerIsInitialized(calendarManager.get())) return;
  PopulateCalendarEvent();
}

// Shared by the gift bar and leaderboard listeners, so both lead to the same choice of event. The
// calendar manager is dereferenced here and so must exist; the utility writes its result into the
// HUD's context.
void MainHud::PopulateCalendarEvent() {
  if (!calendarManager) return;
  CalendarEventUtility::PopulateMostRelevantModelContext(modelContext(), dataCenter().get(), gameData().get(),
                                                         leaderboardManager.get(), calendarManager->CalendarUtility(),
                                                         conditionEvaluator.get());
}

void MainHud::CloseWindow() {
  if (IsClosing) return;
  // Set before the base class is called, so a call that comes back here during the closing returns
  // at once.
  IsClosing = true;
  AshveldUI::CloseWindow();
}

// Gives the menu's camera the depth of the proxy. Cameras draw in order of depth, so the proxy's
// value alone decides what the radial menu appears above or below.
void MainHud::OnRadialMenuOpened(engine::Canvas* pCanvas) {
  engine::Camera* proxy = RadialProxyCamera();
  if (pCanvas == nullptr || proxy == nullptr || pCanvas->worldCamera() == nullptr) return;
  pCanvas->worldCamera()->depth = proxy->depth;
}

// The camera is fetched from its record on every call, so a replaced camera is picked up. If the
// centre, the record or the camera is missing, there is nothing to switch.
void MainHud::SetBaseCameraActive(bool pActive) {
  if (!dataCenter()) return;
  const auto camera = dataCenter()->GetData<CameraSharedData>(CameraSharedData::BASE_KEY);
  engine::Camera* main = camera ? camera->MainCamera() : nullptr;
  if (main != nullptr) main->gameObject()->SetActive(pActive);
}

// The base's camera is on before the window's own activation runs, so the base is already being
// drawn when the HUD returns.
void MainHud::WindowActivate() {
  SetBaseCameraActive(true);
  AshveldUI::WindowActivate();
}

// The counterpart of WindowActivate: while the HUD is deactivated, the base behind it isn't
// rendered by its main camera.
void MainHud::WindowDeactivate() {
  SetBaseCameraActive(false);
  AshveldUI::WindowDeactivate();
}

namespace {
// Turns a missing manager into a null stack, so each button handler needs a single check and a
// press without a stack opens nothing.
WindowUIStack* Current(const std::shared_ptr<WindowUIManager>& pManager) {
  return pManager ? pManager->CurrentStack() : nullptr;
}
WindowUIStack* Base(const std::shared_ptr<WindowUIManager>& pManager) {
  return pManager ? pManager->PlayerBaseStack() : nullptr;
}
}  // namespace

void MainHud::OnProfileButtonClicked() {
  if (WindowUIStack* stack = Current(windowUIManager())) stack->ShuffleOpen(std::make_shared<CommanderProfileUIData>());
}

// Uses the player base's stack, as the VIP button does, whichever stack is current at the time;
// the other window buttons use the current one.
void MainHud::OnStoreClicked() {
  if (WindowUIStack* stack = Base(windowUIManager())) stack->ShuffleOpen(std::make_shared<BundleUIData>());
}

void MainHud::OnVIPClicked() {
  if (WindowUIStack* stack = Base(windowUIManager())) stack->ShuffleOpen(std::make_shared<VipUIData>());
}

void MainHud::OnGachaUIClicked() {
  if (WindowUIStack* stack = Current(windowUIManager())) {
    // The title is fetched at the press, so it follows the language in use then, and each window
    // gets an item provider of its own.
    stack->OpenWindow(std::make_shared<ItemsCarouselUIData>(GameText::Get("GACHA"), std::make_shared<GachaItemListDataProvider>()));
  }
}

// Ignored once the HUD is closing. The selection is reset before the builder opens, so the builder
// doesn't start with a building still selected; unlike OpenBaseBuilderUsing, this leaves the HUD
// open.
void MainHud::EditBase() {
  if (IsClosing) return;
  if (notificationCenter()) notificationCenter()->Notify(PlayerBaseNotifications::RESET_SELECTION);
  if (WindowUIStack* stack = Current(windowUIManager())) stack->ShuffleOpen(std::make_shared<BaseBuilderUIData>());
}

void MainHud::GotoResearch() {
  if (WindowUIStack* stack = Current(windowUIManager())) stack->ShuffleOpen(std::make_shared<TechUIData>());
}

// Opens the builder on one named list of items, then closes the HUD. The provider has to be set
// before the data is moved into the stack, because the local pointer is empty afterwards.
void MainHud::OpenBaseBuilderUsing(const char* pProvider) {
  if (notificationCenter()) notificationCenter()->Notify(PlayerBaseNotifications::RESET_SELECTION);
  if (WindowUIStack* stack = Current(windowUIManager())) {
    auto data = std::make_shared<BaseBuilderUIData>();
    data->provider = pProvider;
    stack->OpenWindow(std::move(data));
  }
  CloseWindow();
}

// These three fix the provider name, giving the table of controls the parameterless functions it
// requires.
void MainHud::OpenBaseBuilderUsingMercenaries() { OpenBaseBuilderUsing(ItemListProviderNames::MERCENARY_INVENTORY); }
void MainHud::OpenBaseBuilderUsingGacha() { OpenBaseBuilderUsing(ItemListProviderNames::GACHA_ITEMS); }
void MainHud::OpenBaseBuilderUsingJunk() { OpenBaseBuilderUsing(ItemListProviderNames::JUNK_INVENTORY); }

void MainHud::GoToSquadManagement() {
  if (WindowUIStack* stack = Current(windowUIManager())) stack->OpenWindow(std::make_shared<SquadManagementUIData>());
}

// Leads to the list of events, whereas the HUD's own panel features only the most relevant one.
void MainHud::GoToCalendarEvents() {
  if (WindowUIStack* stack = Current(windowUIManager())) stack->ShuffleOpen(std::make_shared<CalendarEventListUIData>());
}

}  // namespace vyk::quillon
