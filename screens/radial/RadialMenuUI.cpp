/*
 * Runs the ring menu over a selected building, slot, map entity or empty tile. Setup opens a new
 * generation, subscribes to its sources and announces the menu; DelayedStartup then plays the
 * opening tween and fills the panel. Changes in alliance, army, gift, map and tech data lead back
 * to RefreshUI, which picks the form by InfoType. SetupButtonsFromData turns the selection's state
 * into button references, and SetButtonFromReferenceList writes them into the button contexts,
 * from which a press later reads its function. TearDown undoes Setup and raises generation again,
 * so late answers are dropped.
 */
#include "screens/radial/RadialMenuUI.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "app/flow/TransitionNotifications.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/MapTileGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "economy/gifts/GiftingSharedData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/TriggerTime.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/actions/GameWindowUIData.h"
#include "map/model/MapEntityRadialTarget.h"
#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/social/quests/calendar/CalendarCountdown.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "ui/windows/layout/RadialLayout.h"
#include "ui/windows/widgets/SpriteCollections.h"
#include "platform/engine/Transform.h"
#include "player/ICalendarManager.h"
#include "screens/armies/SceneRows.h"
#include "screens/feed/MiniChatBar.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon::radial {

namespace {
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;
using ArmyCallback = library::DataContainer<army::ArmySharedData>::Callback;
using GiftCallback = library::DataContainer<GiftingSharedData>::Callback;
using ManufacturingCallback = library::DataContainer<manufacturing::ManufacturingSharedData>::Callback;
using MapCallback = library::DataContainer<map::MapSharedData>::Callback;
using TechCallback = library::DataContainer<TechSharedData>::Callback;
using PlainDelegate = library::NotifyDelegate<>;
using BuildingDelegate = library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>;

// The side's colour on the allegiance label while the panel names one; the label's own colour once
// no side is named (the pooled menu shown again on an empty cell, which has none).
class SideTint final : public engine::Cloneable<SideTint, UIModelColorView> {
 public:
  // White at full alpha, which leaves the label's text untinted. BuildTemplate sets only the key
  // and the target, so its label uses this default.
  engine::Vector4 ColourWithoutSide = engine::Vector4::one();
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override {
    UIModelColorView::HandleMainSearchKeyUpdated(pEventData);
    // The base class has already handled the event. Only a Modified event keeps its colour; any
    // other kind puts the neutral colour back, so a side's tint does not outlive its value.
    if (pEventData.eventType == UpdateValueEventType::Modified) return;
    if (engine::Graphic* graphic = GraphicTarget.Get()) graphic->SetColor(ColourWithoutSide);
  }
};

// The lengths are compared first because std::equal takes its count from pA alone and would read
// past a shorter pB. The casts to unsigned char are needed since tolower is undefined for negative
// char values. "Hud" and "HUD" are equal here.
bool EqualsIgnoringCase(std::string_view pA, std::string_view pB) {
  return pA.size() == pB.size() && std::equal(pA.begin(), pA.end(), pB.begin(), [](char pL, char pR) {
           return std::tolower(static_cast<unsigned char>(pL)) == std::tolower(static_cast<unsigned char>(pR));
         });
}
}  // namespace

// LoadRelicCityBoosts passes the whole list to the scan but waits on and reads front() only, so
// the list must not be empty and the key that carries the rewards must stay first.
const std::vector<std::string> RadialMenuUI::relicScanKeys{"BasicInfo"};
const std::vector<std::string> RadialMenuUI::terrainToShowTimersOn{"CentralWonder", "GoldCity", "SilverCity", "BronzeCity"};
// One flag for all instances of the menu. ownsRequest marks the instance that answers for it, and
// TearDown lowers the flag only for that one, so a closing menu does not end another's request.
bool RadialMenuUI::isRequesting = false;

// Only the scene references are taken over. Members of this class that are not named here, such as
// the subscriptions, the routine and the item collection, start from their own defaults, so a copy
// never shares a running menu's state.
RadialMenuUI::RadialMenuUI(const RadialMenuUI& pOther)
    : Cloneable(pOther),
      RadialMenu(),
      ContentTween(pOther.ContentTween),
      ContentCanvasGroup(pOther.ContentCanvasGroup),
      ScreenSpaceCanvas(pOther.ScreenSpaceCanvas),
      ItemRoot(pOther.ItemRoot),
      ItemTemplate(pOther.ItemTemplate),
      ButtonContexts(pOther.ButtonContexts),
      MainContext(pOther.MainContext) {
  // At this point the copied references still point into the original's objects. The fix-up swaps
  // each for its counterpart in the copied tree. A new scene reference needs a line both in the
  // list above and here, or the copy would drive the original's widgets.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    ContentTween = pMap.CopyOfAs(ContentTween.Get());
    ContentCanvasGroup = pMap.CopyOfAs(ContentCanvasGroup.Get());
    ScreenSpaceCanvas = pMap.CopyOfAs(ScreenSpaceCanvas.Get());
    // The copied canvas draws through the copy's own camera.
    if (engine::Canvas* canvas = ScreenSpaceCanvas.Get()) canvas->SetWorldCamera(pMap.CopyOfAs(canvas->worldCamera()));
    ItemRoot = pMap.CopyOfAs(ItemRoot.Get());
    ItemTemplate = pMap.CopyOfAs(ItemTemplate.Get());
    MainContext = pMap.CopyOfAs(MainContext.Get());
    for (auto& context : ButtonContexts) context = pMap.CopyOfAs(context.Get());
  });
}

// The routine and the registered delegates hold a bare pointer to this menu, so both must be gone
// before the members are. After a TearDown both calls find nothing left to do.
RadialMenuUI::~RadialMenuUI() {
  StopRelicRoutine();
  Unsubscribe();
}

// --- scene ---------------------------------------------------------------------------------------

namespace {

// The price under pParent whose context holds one: the cost's icon and amount, shown while the
// context holds a cost amount (a ring button's action, a bar's skip).
void AddCostPart(engine::GameObject* pParent) {
  const auto child = [](engine::GameObject* pUnder, const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pUnder->transform(), false);
    return object;
  };
  engine::GameObject* cost = child(pParent, RadialMenuUI::BUTTON_COST);
  cost->SetActive(false);
  // The view that switches the cost on and off sits beside it, not inside it, so hiding the cost
  // does not hide the view that has to show it again.
  auto* costShown = child(pParent, "CostShown")->AddComponent<UIModelActiveView>();
  costShown->Key = RadialMenuUI::COST_AMOUNT_KEY;
  costShown->KeyExistent = true;
  costShown->Target = cost;
  engine::GameObject* costIcon = child(cost, RadialMenuUI::BUTTON_COST_ICON);
  auto* costIconView = costIcon->AddComponent<UIModelSpriteView>();
  // A path into the display contents that SetButtonFromReferenceList stores under
  // COST_DISPLAY_KEY: the key names the record, "/Icon" the entry inside it. The icon's visibility
  // view below uses the same path.
  costIconView->Key = std::string(RadialMenuUI::COST_DISPLAY_KEY) + "/Icon";
  costIconView->ImageComponent = costIcon->AddComponent<engine::Image>();
  costIconView->ImageComponent->SetRaycastTarget(false);
  auto* costIconShown = child(cost, "IconShown")->AddComponent<UIModelActiveView>();
  costIconShown->Key = costIconView->Key;
  costIconShown->KeyExistent = true;
  costIconShown->CheckValue = true;
  costIconShown->Target = costIcon;
  engine::GameObject* costAmount = child(cost, RadialMenuUI::BUTTON_COST_AMOUNT);
  auto* costAmountView = costAmount->AddComponent<UIModelNumberLabelView>();
  costAmountView->Key = RadialMenuUI::COST_AMOUNT_KEY;
  costAmountView->Shorten = true;
  costAmountView->TextComponent = costAmount->AddComponent<engine::Text>();
  costAmountView->TextComponent->SetRaycastTarget(false);
}

}  // namespace

// Builds the whole menu tree in code and wires it to one RadialMenuUI on the root. The context
// keys written here as text are the contract with the forms: a label stays blank if a form writes
// its value under another name.
void RadialMenuUI::BuildTemplate(engine::GameObject* pRoot) {
  auto child = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    return object;
  };
  // This root context is the one OwnContext returns. It is separate from the MainContext of the
  // info panel, which the forms fill and TearDown clears.
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* cameraObject = child(pRoot, "UICamera");
  auto* uiCamera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* canvasObject = child(pRoot, "ScreenSpaceCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  // The menu draws through its own camera, whose depth the HUD that hears it open may set.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // EvaluateWindowStack hides and shows the menu by switching the cameras found below the root, so
  // the canvas has to draw through this one and not through a camera shared with other windows.
  canvas->SetWorldCamera(uiCamera);
  engine::GameObject* content = child(canvasObject, "Content");
  auto* group = content->AddComponent<engine::CanvasGroup>();
  auto* tween = content->AddComponent<TweenGroup>();
  engine::GameObject* info = child(content, "MainContext");
  auto* mainContext = info->AddComponent<SceneModelContext>();
  // The info panel names the owner and the alliance as the forms write them, and shows where the
  // thing stands, whose side it is on, its kind, the owner's power and level, a field's resources
  // left and a raider camp's level.
  auto label = [&child](engine::GameObject* pParent, const char* pKey) {
    // The object's name and its context key are the same string, so a label is found in the scene
    // under the key that fills it.
    engine::GameObject* text = child(pParent, pKey);
    auto* view = text->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    view->TextComponent = text->AddComponent<engine::Text>();
    return view->TextComponent.Get();
  };
  for (const char* key : {"OwnerName", "AllianceTag", "AllianceName", "Location", "Type", "Power", "PlayerLevel", "ResourceAmount",
                          "RaiderLevel"}) {
    label(info, key);
  }
  // The side reads in its side's colour.
  engine::Text* allegiance = label(info, "Allegiance");
  // The tint sits on the label's own object but listens to a second key, so the side's name and
  // its colour are written separately.
  auto* tint = allegiance->gameObject()->AddComponent<SideTint>();
  tint->Key = "AllegianceColor";
  tint->GraphicTarget = allegiance;
  // The owner's VIP rank (it comes with the owner's profile) and a raider camp's health, each shown
  // only once a form has written it.
  for (const char* key : {"VIPRank", "Health"}) {
    engine::GameObject* shown = label(info, key)->gameObject();
    shown->SetActive(false);
    // The watcher is a child of the info panel, not of the label it switches. For the key
    // "VIPRank" it is named "VIPRankShown" and turns the label on once that key exists.
    auto* whenWritten = child(info, (std::string(key) + "Shown").c_str())->AddComponent<UIModelActiveView>();
    whenWritten->Key = key;
    whenWritten->KeyExistent = true;
    whenWritten->Target = shown;
  }
  // The pictures, sprites by name from the sprite collections: a raider camp's head-shot, the
  // owner's head-shot and the alliance's language; each hidden while no form names one (or no
  // collection holds it).
  for (const char* key : {"RaiderIcon", "Avatar", "AllianceLanguageImage"}) {
    engine::GameObject* picture = child(info, key);
    auto* view = picture->AddComponent<UIModelSpriteView>();
    view->Key = key;
    view->ImageComponent = picture->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
    view->ImageComponent->SetEnabled(false);
  }
  // The name of what the display package presents (a building, a field's resource).
  scenerows::AddLabel(info, DISPLAY_NAME, "Display/LocNameReference");
  // A relic city's panel: its name and distance from the base, and once its tile's scan has
  // arrived the gifts it gives (each tree with its cooldown and, for the holders, whether it can be
  // collected) and the boosts it grants its holders' players.
  // The panel shows only while the menu is on a relic city.
  engine::GameObject* relic = child(info, RELIC_PANEL);
  auto* relicShown = child(info, "RelicCityShown")->AddComponent<UIModelActiveValueView>();
  // SetForRelicCities writes "RelicCity" under this key. The two strings have to match, or the
  // panel stays hidden on a relic city.
  relicShown->Key = TARGET_KEY;
  relicShown->Values = {"RelicCity"};
  relicShown->Target = relic;
  relic->SetActive(false);
  scenerows::AddLabel(relic, RELIC_CITY_NAME, "CityName");
  scenerows::AddLabel(relic, RELIC_DISTANCE, "distance");
  // The gift rows are filled from the list that LoadRelicCityBoosts writes, so they appear later
  // than the city's name, which is known at once.
  engine::GameObject* gifts = child(relic, RELIC_GIFTS);
  scenerows::AddRelicGiftRows(gifts, "Gift");
  // While the city is protected: a mark and the protection's time left.
  engine::GameObject* protection = child(relic, RELIC_PROTECTION);
  protection->SetActive(false);
  auto* protectionShown = child(relic, "ProtectionShown")->AddComponent<UIModelActiveView>();
  protectionShown->Key = "isProtected";
  protectionShown->Target = protection;
  // The countdown reads the record stored under "safeTime", which holds the full safe period and
  // the time left, both in seconds.
  calendarscene::AddCountdown(protection, RELIC_SAFE_TIME, "safeTime");
  engine::GameObject* boosts = child(relic, RELIC_BOOSTS);
  // A pattern row, kept inactive so that it does not show as a boost itself. The collection view
  // makes its rows from it, one for each entry of the "boosts" list, and the label reads
  // "description" from the entry.
  engine::GameObject* boost = child(boosts, "Boost");
  boost->SetActive(false);
  auto* boostContext = boost->AddComponent<SceneModelContext>();
  scenerows::AddLabel(boost, "Description", "description");
  auto* boostRows = boosts->AddComponent<UICollectionModelView>();
  boostRows->Key = "boosts";
  boostRows->ItemTemplate = boostContext;
  // Why a building's gift cannot be collected, read from the menu's own context.
  engine::GameObject* conditions = child(content, GIFT_CONDITIONS);
  engine::GameObject* condition = child(conditions, "Condition");
  condition->SetActive(false);
  auto* conditionContext = condition->AddComponent<SceneModelContext>();
  scenerows::AddLabel(condition, "Description", "ConditionDescription");
  auto* conditionRows = conditions->AddComponent<UICollectionModelView>();
  conditionRows->Key = "DescriptionCollection";
  conditionRows->ItemTemplate = conditionContext;
  engine::GameObject* ring = child(content, "Buttons");
  auto* layout = ring->AddComponent<RadialLayout>();
  // Start and end angle are the same constant on purpose of the layout mode: with spacing in
  // degrees, a button's place follows from the start angle and RadialSpacing, not from an arc
  // shared out between two ends.
  layout->StartAngle = RING_START_ANGLE;
  layout->EndAngle = RING_START_ANGLE;
  layout->SpacingType = RadialLayout::SpacingTypeEnum::Degrees;
  layout->RadialSpacing = RING_SPACING_DEGREES;
  layout->Radius = RING_RADIUS;
  layout->ItemSize = {RING_ITEM_SIZE, RING_ITEM_SIZE};
  // The component is added before the buttons are built because the loop appends each button's
  // context to it, and the share and bookmark listeners below are bound to it.
  auto* window = pRoot->AddComponent<RadialMenuUI>();
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    engine::GameObject* button = child(ring, ("Button" + std::to_string(i)).c_str());
    auto* context = button->AddComponent<SceneModelContext>();
    // The listener is bound to the button's own context and walks up to the menu at the moment of
    // the press. The context tells OnRadialMenuButtonPressed which button it was, so no index has
    // to be passed.
    buttonwiring::AddButton(button)->onClick.AddPersistentListener(context, [](UIModelContextBase& pContext) {
      if (auto* menu = pContext.gameObject()->GetComponentInParent<RadialMenuUI>(true)) menu->OnRadialMenuButtonPressed(&pContext);
    });
    scenerows::AddLabel(button, BUTTON_LABEL, "Display/LocNameReference");
    engine::GameObject* icon = child(button, BUTTON_ICON);
    auto* iconView = icon->AddComponent<UIModelSpriteView>();
    iconView->Key = "Display/Icon";
    iconView->ImageComponent = icon->AddComponent<engine::Image>();
    iconView->ImageComponent->SetRaycastTarget(false);
    // The price of an action that has one, and a mark while the player holds too little of it.
    AddCostPart(button);
    auto* unaffordable = child(button, BUTTON_CANNOT_AFFORD)->AddComponent<UIModelActiveView>();
    unaffordable->Key = CAN_AFFORD_KEY;
    // Inverted, so the mark shows while the value is false. SetButtonFromReferenceList writes the
    // value for each button it fills, and writes true where the action has no cost.
    unaffordable->Invert = true;
    unaffordable->Target = child(unaffordable->gameObject(), "Mark");
    button->SetActive(false);
    // The order of this list is the order on the ring: reference i of a button list goes to
    // context i. Buttons start hidden and are shown when a reference fills them.
    window->ButtonContexts.emplace_back(context);
  }
  engine::GameObject* share = child(content, "ShareButton");
  buttonwiring::AddButton(share)->onClick.AddPersistentListener(window,
                                                                       [](RadialMenuUI& pMenu) { pMenu.OnShareLocationPressed(); });
  engine::GameObject* bookmark = child(content, "BookmarkButton");
  buttonwiring::AddButton(bookmark)->onClick.AddPersistentListener(
      window, [](RadialMenuUI& pMenu) { pMenu.OnBookmarkLocationClicked(); });
  engine::GameObject* items = child(content, "ItemRoot");
  engine::GameObject* itemObject = child(items, "ProgressItem");
  // This bar is the pattern for the item collection that Setup creates. It stays inactive itself;
  // the forms ask for copies through Item and make them visible with ShowItem.
  auto* item = itemObject->AddComponent<RadialMenuProgressItem>();
  engine::GameObject* slider = child(itemObject, "Slider");
  item->Slider = slider->AddComponent<engine::Slider>();
  engine::GameObject* sliderLabel = child(itemObject, "SliderLabel");
  item->SliderLabel = sliderLabel->AddComponent<engine::Text>();
  // The info row: the value text and icon (a sprite by name from the sprite collections) and the
  // progress text; shown by the forms that fill it.
  engine::GameObject* infoRow = child(itemObject, "InfoRow");
  item->InfoRoot = infoRow;
  item->ValueLabel = child(infoRow, "ValueLabel")->AddComponent<engine::Text>();
  engine::GameObject* valueIcon = child(infoRow, "ValueImage");
  auto* changer = valueIcon->AddComponent<SpriteChanger>();
  changer->ImageComponent = valueIcon->AddComponent<engine::Image>();
  item->ValueImage = changer;
  valueIcon->SetActive(false);
  engine::GameObject* progress = child(infoRow, "ProgressLabel");
  item->ProgressLabel = progress->AddComponent<engine::Text>();
  infoRow->SetActive(false);
  engine::GameObject* skip = child(itemObject, "SkipButton");
  // The skip button has a context of its own, so the cost keys of a bar do not mix with those of
  // the ring buttons, although both use the price built by AddCostPart.
  item->skipButton = skip->AddComponent<SceneModelContext>();
  // The gold a skip costs: the first instant-claim cost the bar's form writes.
  AddCostPart(skip);
  buttonwiring::AddButton(skip)->onClick.AddPersistentListener(
      item, [](RadialMenuProgressItem& pItem) { pItem.WhenSkipButtonIsClicked(); });
  itemObject->SetActive(false);
  // These references are what the copy constructor remaps. Assigning another one here without
  // adding it there would leave copied menus pointing into the tree built here.
  window->ContentTween = tween;
  window->ContentCanvasGroup = group;
  window->ScreenSpaceCanvas = canvas;
  window->ItemRoot = items->transform();
  window->ItemTemplate = item;
  window->MainContext = mainContext;
}

void RadialMenuUI::RegisterScene() {
  // Registering only stores the builder. The tree is made when the scene manager calls it for
  // SCENE_NAME.
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

UIModelContextBase* RadialMenuUI::OwnContext() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

// --- kinds ---------------------------------------------------------------------------------------

bool RadialMenuUI::isBuilding() const { return Data() != nullptr && Data()->InfoType == RadialMenuInfoType::Building; }
// Like its neighbours it is false while no data is set, so a handler that arrives outside a set-up
// falls through its kind checks. At most one of the four is true at a time.
bool RadialMenuUI::isSlot() const { return Data() != nullptr && Data()->InfoType == RadialMenuInfoType::Slot; }
bool RadialMenuUI::isMapEntity() const { return Data() != nullptr && Data()->InfoType == RadialMenuInfoType::MapEntity; }
bool RadialMenuUI::isEmptyTile() const { return Data() != nullptr && Data()->InfoType == RadialMenuInfoType::EmptyTile; }

// --- life ----------------------------------------------------------------------------------------

void RadialMenuUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // The manager may be missing. Subscribe then skips the calendar ticks and SetForRelicCities
  // treats the city's calendar as inactive and shows no calendar bar.
  calendarManager = container != nullptr ? container->TryResolve<ICalendarManager>() : nullptr;
}

void RadialMenuUI::Setup(RadialMenuData& pData) {
  // From here on, answers and routines begun for an earlier selection no longer match and give up.
  ++generation;
  functionMap = MakeGameFunctionTable<RadialMenuFunctionMap>();
  // A pooled menu may have been covered when it was last used, with its input switched off by
  // EvaluateWindowStack. Input is switched on again here before the stack is judged anew.
  if (ContentCanvasGroup) {
    ContentCanvasGroup->SetBlocksRaycasts(true);
    ContentCanvasGroup->SetInteractable(true);
  }
  if (ItemTemplate) ItemTemplate->gameObject()->SetActive(false);
  if (ContentTween) ContentTween->SetToBeginning();
  // A new collection for each set-up, built from the hidden pattern bar. Item returns null until
  // this has run.
  itemCollection = std::make_unique<UICollection<RadialMenuProgressItem>>(ItemTemplate.Get(), ItemRoot.Get(), false);
  if (dataCenter()) {
    userSharedData = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
    allianceSharedData = dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  }
  Subscribe();
  if (notificationCenter()) {
    // Buildings and slots belong to the player's base, the other kinds to the map, and each side
    // listens to its own notification. The base also has its independent menus closed first. The
    // canvas goes along so that a listener can reach the menu's camera.
    if (pData.InfoType == RadialMenuInfoType::Building || pData.InfoType == RadialMenuInfoType::Slot) {
      notificationCenter()->Notify(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, std::vector<std::string>{});
      notificationCenter()->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, ScreenSpaceCanvas.Get());
    } else {
      notificationCenter()->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, ScreenSpaceCanvas.Get());
    }
  }
  SetDelayedStartupTime(DELAYED_STARTUP_SECONDS);
  AshveldUI::Setup(pData);
}

void RadialMenuUI::TearDown() {
  // Listeners go first, so that nothing cleared below can call back into a half-emptied menu.
  // Raising generation covers what cannot be unsubscribed, such as an alliance look-up still on
  // its way.
  Unsubscribe();
  StopRelicRoutine();
  ++generation;
  ownerProfile.reset();
  if (ownsRequest) {
    // The look-up made for this set-up may never answer: the next menu must be able to ask.
    isRequesting = false;
    ownsRequest = false;
  }
  if (becameFreeTriggerValue) {
    // The trigger holds a callback to this menu, so it is disposed and not merely stopped.
    // becameFreeTrigger makes a new one when a later set-up needs it.
    becameFreeTriggerValue->Dispose();
    becameFreeTriggerValue.reset();
  }
  // Views that show only while their key exists depend on this: values left behind would appear on
  // the next selection of a pooled menu.
  if (MainContext) MainContext->ClearValues();
  ClearButtons();
  if (itemCollection) itemCollection->Clear();
  giftChangedCallback = nullptr;
  manufacturingChangedCallback = nullptr;
  // Update follows this entity on each frame while it is set, so it must not outlast the
  // selection.
  teleportEntity.reset();
  relicCityCalendar.reset();
  relevantArmies.clear();
  shownWindowsInLayer.clear();
  AshveldUI::TearDown();
}

void RadialMenuUI::DelayedStartup() {
  if (ContentTween) ContentTween->PlayTweens();
  // The stack is judged before the first fill, so a menu opened beneath another HUD window is
  // hidden at once. RefreshUI then fills the panel and ring whether or not the menu is visible.
  EvaluateWindowStack();
  RefreshUI();
}

void RadialMenuUI::Update() {
  AshveldUI::Update();
  if (!IsSetup()) return;
  if (teleportEntity) UpdateTeleportPos(*teleportEntity);
  for (auto it = relevantArmies.rbegin(); it != relevantArmies.rend(); ++it) {
    // An army that has arrived sends no change by itself here, so its end is found by polling.
    // OnArmyChanged keeps only armies with time left, so the finished one is gone from the list
    // and does not trigger again on the next frame.
    if (*it && (*it)->ElapsedTime().Remaining() <= 0) {
      OnArmyChanged(dataCenter() ? dataCenter()->GetData<army::ArmySharedData>(army::ArmySharedData::KEY) : nullptr);
      // OnArmyChanged clears and refills relevantArmies, which invalidates the iterator. The loop
      // has to end here; the refill has already dropped any other finished army.
      break;
    }
  }
}

WindowUIStack* RadialMenuUI::MenuStack() const {
  // Null when there is no data or when the stack is of another type, so callers test the result
  // before use.
  return Data() != nullptr ? dynamic_cast<WindowUIStack*>(Data()->WindowStack()) : nullptr;
}

void RadialMenuUI::CloseWindow() {
  if (notificationCenter()) {
    // The notification goes out before the base class closes the window, while Data still tells
    // which side the menu belongs to. It mirrors the one Setup sent when the menu was shown.
    if (isMapEntity() || isEmptyTile()) {
      notificationCenter()->Notify(map::MapNotifications::SELECTION_MENU_CLOSED);
    } else if (isBuilding() || isSlot()) {
      notificationCenter()->Notify(PlayerBaseNotifications::SELECTION_MENU_CLOSED);
    }
  }
  AshveldUI::CloseWindow();
}

void RadialMenuUI::CloseLayer() {
  // Closes whatever is open in the menu's layer, while CloseWindow closes this window alone.
  if (WindowUIStack* stack = MenuStack()) stack->CloseAll(RadialMenuData::LAYER_NAME);
}

void RadialMenuUI::Subscribe() {
  // Makes a second call harmless: without it, a Setup that follows another with no TearDown
  // between them would register each handler twice.
  Unsubscribe();
  subscribedStack = MenuStack();
  if (subscribedStack != nullptr) {
    subscribedStack->OnStackChanged.Subscribe(WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &RadialMenuUI::OnWindowStackChanged));
  }
  // The centre is remembered, as are the stack and the bus, so that Unsubscribe leaves the very
  // objects joined here even if the menu is given others meanwhile.
  subscribedCenter = dataCenter();
  if (library::IDataCenter* center = subscribedCenter.get()) {
    center->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, AllianceCallback::From(this, &RadialMenuUI::OnAllianceDataChanged));
    center->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, ArmyCallback::From(this, &RadialMenuUI::OnArmyChanged));
    center->RegisterOnDataChanged<GiftingSharedData>(GiftingSharedData::KEY, GiftCallback::From(this, &RadialMenuUI::OnGiftChanged));
    center->RegisterOnDataChanged<manufacturing::ManufacturingSharedData>(
        manufacturing::ManufacturingSharedData::KEY, ManufacturingCallback::From(this, &RadialMenuUI::OnManufacturingChanged));
    center->RegisterOnDataChanged<map::MapSharedData>(map::MapSharedData::KEY, MapCallback::From(this, &RadialMenuUI::OnMapChanged));
    center->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, TechCallback::From(this, &RadialMenuUI::OnTechDataChanged));
  }
  if (calendarManager) {
    calendarManager->SubscribeCalendarTicked(
        ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &RadialMenuUI::TickRelicCityCalendar));
    calendarSubscribed = true;
  }
  subscribedBus = notificationCenter();
  if (library::INotificationCenter* bus = subscribedBus.get()) {
    // Start of construction and start of upgrade share one handler, as do the two finished events,
    // the two resets and the two transitions. Every listener added here needs its removal in
    // Unsubscribe.
    const auto started = BuildingDelegate::From(this, &RadialMenuUI::OnPlayerConstructionStarted);
    bus->AddListener(PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED, started);
    bus->AddListener(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, started);
    const auto reset = PlainDelegate::From(this, &RadialMenuUI::OnResetSelection);
    bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, reset);
    bus->AddListener(map::MapNotifications::RESET_SELECTION, reset);
    const auto switched = PlainDelegate::From(this, &RadialMenuUI::OnSwitchMapBaseContext);
    bus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
    bus->AddListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
    const auto finished = BuildingDelegate::From(this, &RadialMenuUI::OnPlayerConstructionFinished);
    bus->AddListener(PlayerBaseNotifications::BUILDING_CONSTRUCTED, finished);
    bus->AddListener(PlayerBaseNotifications::BUILDING_UPGRADED, finished);
  }
}

void RadialMenuUI::Unsubscribe() {
  if (subscribedStack != nullptr) {
    // Removal works by value: a delegate built from the same object and method stands for the one
    // registered, so none has to be stored. Object and method must match those in Subscribe
    // exactly.
    subscribedStack->OnStackChanged.Unsubscribe(WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &RadialMenuUI::OnWindowStackChanged));
    subscribedStack = nullptr;
  }
  if (const auto center = std::move(subscribedCenter)) {
    // The member is emptied before any call goes out, so a nested Unsubscribe finds nothing to
    // remove a second time.
    subscribedCenter.reset();
    try {
      center->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, AllianceCallback::From(this, &RadialMenuUI::OnAllianceDataChanged));
      center->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, ArmyCallback::From(this, &RadialMenuUI::OnArmyChanged));
      center->UnregisterOnDataChanged<GiftingSharedData>(GiftingSharedData::KEY, GiftCallback::From(this, &RadialMenuUI::OnGiftChanged));
      center->UnregisterOnDataChanged<manufacturing::ManufacturingSharedData>(
          manufacturing::ManufacturingSharedData::KEY, ManufacturingCallback::From(this, &RadialMenuUI::OnManufacturingChanged));
      center->UnregisterOnDataChanged<map::MapSharedData>(map::MapSharedData::KEY, MapCallback::From(this, &RadialMenuUI::OnMapChanged));
      center->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, TechCallback::From(this, &RadialMenuUI::OnTechDataChanged));
    } catch (const std::logic_error&) {
      // The data centre was disposed first: its listeners went with it.
    }
  }
  if (calendarSubscribed && calendarManager) {
    calendarManager->UnsubscribeCalendarTicked(
        ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &RadialMenuUI::TickRelicCityCalendar));
  }
  calendarSubscribed = false;
  if (const auto bus = std::move(subscribedBus)) {
    subscribedBus.reset();
    const auto started = BuildingDelegate::From(this, &RadialMenuUI::OnPlayerConstructionStarted);
    bus->RemoveListener(PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED, started);
    bus->RemoveListener(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, started);
    const auto reset = PlainDelegate::From(this, &RadialMenuUI::OnResetSelection);
    bus->RemoveListener(PlayerBaseNotifications::RESET_SELECTION, reset);
    bus->RemoveListener(map::MapNotifications::RESET_SELECTION, reset);
    const auto switched = PlainDelegate::From(this, &RadialMenuUI::OnSwitchMapBaseContext);
    bus->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
    bus->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
    const auto finished = BuildingDelegate::From(this, &RadialMenuUI::OnPlayerConstructionFinished);
    bus->RemoveListener(PlayerBaseNotifications::BUILDING_CONSTRUCTED, finished);
    bus->RemoveListener(PlayerBaseNotifications::BUILDING_UPGRADED, finished);
  }
}

// --- handlers ------------------------------------------------------------------------------------

void RadialMenuUI::OnWindowStackChanged(std::string pLayer, CommandType pCommand, std::string) {
  // Only the HUD layer decides whether the menu is covered, so changes in other layers are
  // ignored. Adding or deleting a window changes the count that EvaluateWindowStack looks at;
  // other commands are passed over.
  if (!EqualsIgnoringCase(pLayer, HUD_LAYER)) return;
  if (pCommand == CommandType::Add || pCommand == CommandType::Delete) EvaluateWindowStack();
}

void RadialMenuUI::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  allianceSharedData = pData;
  RefreshUI();
}

void RadialMenuUI::OnArmyChanged(const std::shared_ptr<army::ArmySharedData>& pData) {
  if (!isMapEntity()) return;
  // Emptied even when no army data came, so Update does not go on watching armies from the
  // previous data.
  relevantArmies.clear();
  if (pData) {
    const library::Point2D cell = Data()->Coord;
    // An army counts if it starts or ends at the selected cell and is still under way. For a
    // target at (5, 7), a march from (5, 7) to (9, 9) with 30 seconds left is kept, and the same
    // march at 0 is not.
    const army::ArmySharedData::Filter<army::IArmyData> touches = [cell](const std::shared_ptr<army::IArmyData>& pArmy) {
      return pArmy && (pArmy->ToLocation() == cell || pArmy->FromLocation() == cell) && pArmy->ElapsedTime().Remaining() > 0;
    };
    pData->GetPersonalIncoming<army::IArmyData>(relevantArmies, touches);
    pData->GetPersonalOutgoing<army::IArmyData>(relevantArmies, touches);
  }
  RefreshUI();
}

void RadialMenuUI::OnGiftChanged(const std::shared_ptr<GiftingSharedData>& pData) {
  // The callback was set by the form now shown and runs first, so the refresh that follows sees
  // what it changed.
  if (giftChangedCallback) giftChangedCallback(pData);
  RefreshUI();
}

void RadialMenuUI::OnManufacturingChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pData) {
  // Unlike the other data handlers, this one does not refresh the menu. Only a form that set a
  // callback reacts to manufacturing.
  if (manufacturingChangedCallback) manufacturingChangedCallback(pData);
}

void RadialMenuUI::OnMapChanged(const std::shared_ptr<map::MapSharedData>&) {
  // Map data matters here only to an entity on it. A menu on an empty tile is left alone, and so
  // are buildings and slots.
  if (isMapEntity()) RefreshUI();
}

void RadialMenuUI::OnTechDataChanged(const std::shared_ptr<TechSharedData>&) { RefreshUI(); }

// Any start closes the layer, whichever building it concerns, while a finished construction closes
// it only when its building is the one shown.
void RadialMenuUI::OnPlayerConstructionStarted(std::shared_ptr<const IPlayerBaseBuilding>) { CloseLayer(); }

void RadialMenuUI::OnPlayerConstructionFinished(std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
  if (pBuilding && Data() != nullptr && pBuilding->UniqueId() == Data()->DataID) CloseLayer();
}

void RadialMenuUI::OnSwitchMapBaseContext() { CloseLayer(); }

void RadialMenuUI::OnResetSelection() { CloseWindow(); }

TriggerTime& RadialMenuUI::becameFreeTrigger() {
  // Made on first use, so menus that never show an upgrade have no timer. A call to Stop also goes
  // through here and may create the trigger just to stop it.
  if (!becameFreeTriggerValue) {
    di::Container* container = library::GameContainer::Container();
    becameFreeTriggerValue = std::make_unique<TriggerTime>(
        [this] { OnBecameFree(); }, container != nullptr ? container->TryResolve<library::IMainLoopUtility>() : nullptr);
  }
  return *becameFreeTriggerValue;
}

void RadialMenuUI::OnBecameFree() {
  // Called by the trigger when the remaining upgrade time has come down to where finishing is
  // free. Only the ring and the optional panel parts are redone; SetupButtonsFromData works out
  // the state afresh and finds the free-finish one.
  becameFreeTrigger().Stop();
  // Without a base building shown, or with -1 as either id, the ring stays as it is.
  if (!isBuilding() || Data()->DataID == -1 || Data()->DataType == -1) return;
  ClearOptionalInfoPanelParts();
  ClearButtons();
  SetupButtonsFromData();
}

void RadialMenuUI::OnBaseSelectionChanged(const std::shared_ptr<PlayerBaseSelectionSharedData>& pSelection) {
  // Base and map selections share one rule function. Each caller passes null for the other side,
  // and that null tells which side changed.
  OnSelectionChanged(pSelection.get(), nullptr);
}

void RadialMenuUI::OnMapSelectionChanged(const std::shared_ptr<map::MapSelectionSharedData>& pSelection) {
  OnSelectionChanged(nullptr, pSelection.get());
}

void RadialMenuUI::OnSelectionChanged(const PlayerBaseSelectionSharedData* pBase, const map::MapSelectionSharedData* pMap) {
  if (pBase != nullptr && (isBuilding() || isSlot())) {
    // A slot menu closes on every change of the base selection. A building menu stays as long as
    // the selected building still has the same unique id.
    if (isSlot()) {
      CloseWindow();
      return;
    }
    const auto selected = pBase->SelectedBuilding();
    if (!selected || selected->UniqueId() != Data()->DataID) CloseWindow();
    return;
  }
  if (pMap != nullptr && (isMapEntity() || isEmptyTile())) {
    // The menu closes unless something below proves the same target is still selected, so a lost
    // entity or an empty selection closes it.
    bool stays = false;
    if (isMapEntity()) {
      const auto* target = Data()->MapEntity.get();
      const auto selected = pMap->SelectedEntity();
      if (target != nullptr && selected) {
        // The menu's target wraps the map's entity: the very same object must be selected.
        stays = pMap->IsMapEntitySelected(selected.get()) && target->Location() == selected->Location() &&
                target->RealmId() == selected->RealmId();
        if (const auto* wrapped = dynamic_cast<const map::MapEntityRadialTarget*>(target)) {
          // For a wrapped target this replaces the result above: equal coordinates are not enough,
          // as another entity could have taken the same cell.
          stays = wrapped->Entity().get() == selected.get();
        }
      }
    } else {
      // An empty tile has no entity to compare, so the cell alone decides.
      stays = pMap->IsGroundTileSelected(Data()->Coord);
    }
    if (!stays) CloseWindow();
  }
}

// --- the HUD layer rule --------------------------------------------------------------------------

void RadialMenuUI::EvaluateWindowStack() {
  shownWindowsInLayer.clear();
  if (WindowUIStack* stack = MenuStack()) {
    WindowUIStackHelper::GetWindowList(shownWindowsInLayer, HUD_LAYER, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  }
  // The menu shows only while exactly one window is in the HUD layer. With none or with two it is
  // hidden and takes no input.
  const bool shown = shownWindowsInLayer.size() == 1;
  auto& cameras = Placement().UICameras;
  // The cameras are looked up when first needed. If none is found, the canvas group alone is
  // switched.
  if (cameras.empty() && gameObject() != nullptr) Placement().FindCameraInChildren(gameObject());
  if (!cameras.empty() && cameras.front() && cameras.front()->enabled() == shown) return;
  if (ContentCanvasGroup) {
    ContentCanvasGroup->SetInteractable(shown);
    ContentCanvasGroup->SetBlocksRaycasts(shown);
  }
  for (auto& camera : cameras) {
    if (camera) camera->SetEnabled(shown);
  }
}

// --- panel and ring ------------------------------------------------------------------------------

void RadialMenuUI::RefreshUI() {
  // Handlers may call this at any time, since it does nothing without data or outside a set-up. It
  // runs the complete form again, so the forms have to overwrite or clear what an earlier run
  // wrote.
  RadialMenuData* data = Data();
  if (data == nullptr || !IsSetup()) return;
  switch (data->InfoType) {
    case RadialMenuInfoType::Building:
      SetForBuilding(data->DataID, data->DataType);
      break;
    case RadialMenuInfoType::Slot:
      SetForSlot(data->DataID, data->DataType);
      break;
    case RadialMenuInfoType::MapEntity:
      SetForMapEntity(data->MapEntity);
      break;
    case RadialMenuInfoType::EmptyTile:
      SetForEmptyTile(data->Coord);
      break;
  }
}

void RadialMenuUI::ClearOptionalInfoPanelParts() {
  if (!MainContext) return;
  MainContext->ClearValue("AllianceName");
  // The ids are set to -1 instead of being cleared, the same values SetForRelicCities writes for a
  // city without an owner.
  MainContext->SetValue("AllianceID", library::Value(int32_t{-1}));
  MainContext->SetValue("BannerID", library::Value(int32_t{-1}));
  MainContext->SetValue("BannerColor", library::Value(int32_t{-1}));
}

void RadialMenuUI::ClearButtons() {
  // Hidden as well as cleared, so the ring has no empty places. Null entries are skipped because a
  // reference may be lost when a menu is copied.
  for (auto& context : ButtonContexts) {
    if (!context) continue;
    context->ClearValues();
    context->gameObject()->SetActive(false);
  }
}

void RadialMenuUI::SetButtonFromReferenceList(const std::vector<std::string>& pReferences, const std::string& pEntityName,
                                              int32_t pLevel) {
  if (pReferences.empty() || ButtonContexts.empty() || !gameData()) return;
  const auto packages = gameData()->DisplayPackages();
  const auto tiles = gameData()->MapTiles();
  // Stops at the shorter of the two lists, so extra references are dropped. Buttons beyond the
  // last reference are not touched, which is why OnBecameFree calls ClearButtons before it fills
  // the ring.
  for (size_t i = 0; i < pReferences.size() && i < ButtonContexts.size(); ++i) {
    UIModelContextBase* context = ButtonContexts[i].Get();
    if (context == nullptr) continue;
    const std::string& reference = pReferences[i];
    // An empty reference leaves its button hidden and goes on: {"A", "", "C"} fills buttons 0 and
    // 2. The positions of the others do not shift.
    if (reference.empty()) {
      context->ClearValues();
      context->gameObject()->SetActive(false);
      continue;
    }
    const data::DisplayPackageData* package = packages ? &packages->GetFromName(reference) : nullptr;
    // GetFromName returns a reference, so a name without a package is recognised by the address of
    // the shared empty package. Past this test packages is known to be non-null and is used
    // unchecked below.
    if (package == nullptr || package == &packages->EmptyPackage()) {
      context->ClearValues();
      context->gameObject()->SetActive(false);
      return;
    }
    // The package goes in first: FUNCTION_PATH below is read from the context, and so are the
    // label and the icon. Level, conditions and cost are then written on top.
    context->SetValues(package);
    context->gameObject()->SetActive(true);
    context->SetValue(LEVEL_KEY, library::Value(pLevel));
    auto conditions = std::make_shared<library::ValueList>();
    if (tiles) {
      for (const auto& condition : tiles->GetButtonConditions(pEntityName, reference)) conditions->emplace_back(condition);
    }
    // Written even when the list is empty, so conditions of an earlier reference do not stay on a
    // reused button. OnRadialMenuButtonPressed checks them together with the level.
    context->SetValue(CONDITIONS_KEY, library::Value(conditions));
    bool canAfford = true;
    std::string function;
    if (context->SearchWithKey(FUNCTION_PATH, function, false) && functionMap) {
      const auto cost = functionMap->GetCost(function, Data() != nullptr ? Data()->MapEntity.get() : nullptr);
      if (cost) {
        context->SetValue(COST_DISPLAY_KEY, packages->GetFromObtainable(cost->Type, cost->SubType).ContentsView());
        context->SetValue(COST_AMOUNT_KEY, library::Value(cost->Amount));
        di::Container* container = library::GameContainer::Container();
        const auto tester = container != nullptr ? container->TryResolve<ITransactionTester>() : nullptr;
        // An action with a cost counts as affordable only if a tester is there and accepts it. An
        // action without one keeps the default of true. The result drives the mark on the button.
        canAfford = tester != nullptr && tester->TestTransaction({*cost}, false);
      } else {
        // On a refresh the context may still hold the price of an earlier action, and the cost is
        // shown as long as its amount exists.
        context->ClearValue(COST_DISPLAY_KEY);
        context->ClearValue(COST_AMOUNT_KEY);
      }
    }
    context->SetValue(CAN_AFFORD_KEY, library::Value(canAfford));
  }
}

void RadialMenuUI::OnRadialMenuButtonPressed(UIModelContextBase* pContext) {
  if (pContext == nullptr || !IsSetup()) return;
  // A covered menu is not drawn and takes no touches.
  if (ContentCanvasGroup && !ContentCanvasGroup->interactable()) return;
  // The throttle comes before the condition check, so a quick double tap cannot raise two prompts
  // or call the function twice.
  if (!throttle) throttle = std::make_unique<InteractionThrottle>(PRESS_THROTTLE_SECONDS);
  if (!throttle->CanRun()) return;
  // A true result means a condition failed, and the press ends here. The values come from the
  // button's own context, where SetButtonFromReferenceList put them.
  if (GameUtil::CheckAndPromptFailedCondition(CONDITIONS_KEY, LEVEL_KEY, pContext, nullptr, nullptr, gameData().get())) return;
  std::string state;
  if (pContext->SearchWithKey(STATE_PATH, state, false) && EqualsIgnoringCase(state, DISABLED_STATE)) return;
  std::string function;
  // The package names the function and the map made in Setup carries it out with this menu as its
  // argument. A button whose package names none does nothing.
  if (pContext->SearchWithKey(FUNCTION_PATH, function, false) && functionMap) functionMap->Call(function, this);
}

void RadialMenuUI::OnShareLocationPressed() {
  if (!windowUIManager() || Data() == nullptr) return;
  // The chat opens on the channel the mini chat bar shows, ready to share the location.
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    // The name is the one the current form stored in shareLocationName; the cell comes from the
    // menu's data.
    stack->OpenWindow(std::make_shared<ChatUIData>(MiniChatBar::currentSelectedChat, shareLocationName, Data()->Coord));
  }
}

void RadialMenuUI::OnBookmarkLocationClicked() {
  if (notificationCenter() && Data() != nullptr) {
    notificationCenter()->Notify(map::MapNotifications::ADD_BOOKMARK, Data()->Coord, shareLocationName);
  }
}

void RadialMenuUI::SetupButtonsFromData() {
  RadialMenuData* data = Data();
  // Chooses the button list by entity and state. Returning early leaves the ring as it is, for
  // example when the building is no longer in the base data.
  if (data == nullptr || !gameData()) return;
  std::vector<std::string> references;
  std::string entityName;
  int32_t level = 0;
  if (data->InfoType == RadialMenuInfoType::Building) {
    const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
    const auto building = base ? base->GetBuilding(data->DataID) : nullptr;
    const auto buildings = gameData()->Building();
    const data::BuildingData* buildingData = building && buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
    if (!building || buildingData == nullptr) return;
    std::string state = STATE_DEFAULT;
    if (building->IsBeingUpgraded()) {
      // The upgrade's end is on the RealTime clock, so an end at 1000 with the clock at 700 leaves
      // 300 seconds. The same remainder decides between free finish and upgrading and sets the
      // trigger for the moment the state changes.
      const float remaining = building->UpgradeTimestamp() - library::Time::Default().RealTime();
      state = GameUtil::IsBuildingFinishableForFree(remaining, gameData().get(), dataCenter().get()) ? STATE_FREE_FINISH
                                                                                                      : STATE_UPGRADING;
      becameFreeTrigger().SetTrigger(GameUtil::GetTimeUntilFreeConstruction(remaining, gameData().get(), dataCenter().get()));
    } else if (building->BuildingLevel() >= buildingData->GetMaxLevel()) {
      // At the highest level no upgrade can become free, so a trigger left from the last one must
      // not fire.
      becameFreeTrigger().Stop();
      state = STATE_MAX_LEVEL;
    }
    entityName = buildingData->DebugName.value_or("");
    level = building->BuildingLevel();
    references = buildingData->GetButtonsForState(state);
  } else if (data->InfoType == RadialMenuInfoType::Slot) {
    const auto zones = gameData()->SlotZone();
    const auto slots = gameData()->Slots();
    const auto buildings = gameData()->Building();
    if (!slots || !buildings) return;
    const int32_t slotId = static_cast<int32_t>(data->DataID);
    const data::SlotZoneData* zone = zones ? zones->GetZoneDataForSlotId(slotId) : nullptr;
    const int32_t slotType = slots->GetSlotType(slotId);
    const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
    bool locked = false;
    // A slot outside any zone has no requirements and counts as unlocked.
    if (zone != nullptr) {
      std::vector<data::requirement::Building> needed;
      if (zone->Requirement && zone->Requirement->Buildings) {
        for (const auto& requirement : *zone->Requirement->Buildings) {
          if (requirement) needed.push_back(*requirement);
        }
      }
      // Without base data the requirements cannot be shown to be met, so the slot counts as
      // locked.
      locked = !base || !base->AreRequirementsMet(needed);
    }
    const std::string state = locked || !buildings->IsSingleBuildingSlot(slotType) ? STATE_DEFAULT : STATE_DAMAGED;
    std::vector<const data::BuildingData*> candidates;
    buildings->GetBuildingsForSlot(slotType, candidates);
    // The slot's buttons come from the one building that fits it. With none or several candidates
    // there is no single owner of a button list, and the ring is left alone.
    if (candidates.size() != 1 || candidates.front() == nullptr) return;
    entityName = candidates.front()->DebugName.value_or("");
    references = candidates.front()->GetButtonsForState(state);
  } else {
    std::string state = STATE_DEFAULT;
    entityName = "EmptyTile";
    if (data->InfoType == RadialMenuInfoType::MapEntity && data->MapEntity) {
      // The name and level are handed over along with the entity, so the look-up below can use the
      // entity's own instead of "EmptyTile" and 0.
      state = MapEntityState(*data->MapEntity, entityName, level);
    }
    if (const auto tiles = gameData()->MapTiles()) references = tiles->GetMenuButtons(entityName, state);
  }
  SetButtonFromReferenceList(references, entityName, level);
  // The ring lays out the buttons now shown (showing or hiding a button does not mark it).
  if (!ButtonContexts.empty() && ButtonContexts.front().Get() != nullptr) {
    // The ring is found as the parent of the first button, which BuildTemplate placed directly
    // under the layout. Moving the buttons deeper would break this.
    if (auto* ring = ButtonContexts.front()->transform()->parent()->gameObject()->GetComponent<RadialLayout>()) ring->SetDirty();
  }
}

void RadialMenuUI::ShowItem(RadialMenuProgressItem* pItem) {
  if (pItem != nullptr) pItem->gameObject()->SetActive(true);
}

RadialMenuProgressItem* RadialMenuUI::Item(int32_t pIndex) {
  // Null before the first Setup, so callers test the bar before they fill it.
  return itemCollection ? itemCollection->GetItem(pIndex, true) : nullptr;
}

void RadialMenuUI::OpenPrompt(std::shared_ptr<PromptConfig> pConfig) {
  if (!windowUIManager()) return;
  // The prompt opens on the stack that is current now, which need not be the menu's own. Without a
  // stack the configuration is dropped.
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->OpenWindow(std::make_shared<PromptUIData>(std::move(pConfig)));
}

}  // namespace vyk::quillon::radial
