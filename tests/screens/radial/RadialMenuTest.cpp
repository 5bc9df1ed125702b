// The radial selection menu over the real window stacks: its delayed start-up, the ring filled
// from the button tables, the "HUD" layer rule, pressed buttons with their throttle, conditions
// and disabled state, closing with and without SELECTION_MENU_CLOSED and the pooled reuse, and the
// random move pressed without its item or a button whose condition the player does not meet.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "app/services/GoToAccess.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "app/runtime/Time.h"
#include "app/services/IScriptingManager.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/gifts/GiftingSharedData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/ManufacturingUtil.h"
#include "economy/production/TriggerTime.h"
#include "economy/store/StoreGenericManager.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "tests/support/ScriptStarts.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/widgets/PromptButton.h"
#include "data/core/MapTileGameData.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "records/CSVToJSONUtil.h"
#include "records/ItemGameDataStorage.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::gametest {
namespace {

using radial::RadialMenuUI;

// Window without content or behaviour of its own. It only has to exist on a layer, so that the
// tests can cover the menu with it or count how often its scene was opened.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// Makes a scene name openable: loading the scene creates a UI object of the same name with a
// StubWindow on it. The loader keeps its own copy of the name, because it runs when the window is
// opened, long after this call has returned.
void RegisterStub(const std::string& pScene) {
  engine::SceneManager::RegisterScene(pScene, [pScene](engine::Scene) {
    engine::GameObject::CreateUI(pScene)->AddComponent<StubWindow>();
  });
}

// Button tables of the map and general display packages, by name.
class ButtonsGameData final : public testing::NullGameData {
 public:
  // Replaces the references of one state of an entity and leaves its other states as they are. The
  // position in the list is the ring index, and an empty string keeps its place, which the tests
  // use to hide a button in the middle.
  void Buttons(const std::string& pEntity, const std::string& pState, std::vector<std::string> pReferences) {
    auto& entity = buttons[pEntity];
    if (!entity) entity.emplace();
    (*entity)[pState] = std::move(pReferences);
    // The finished tables are immutable, so a change has to be published as a new table. Without
    // this call the edit would stay in the private maps and the accessors would go on returning
    // the old table.
    Rebuild();
  }
  // The condition sets a button of an entity asks for.
  void ButtonConditions(const std::string& pEntity, const std::string& pButton, std::vector<std::string> pConditions) {
    // Same two-level shape as the button table, but the inner key is the button's reference, such
    // as "Bookmark", and not a state name.
    auto& entity = buttonConditions[pEntity];
    if (!entity) entity.emplace();
    (*entity)[pButton] = std::move(pConditions);
    Rebuild();
  }
  void Package(const std::string& pName, std::vector<std::pair<std::string, std::string>> pEntries) {
    data::DisplayPackageData package;
    for (auto& [key, value] : pEntries) package.contents[key] = value;
    // General packages are stored under the hash of their name, so the name given here must be
    // spelled like the reference in a button list. Giving the same name twice replaces the
    // package.
    packages.generalPackages[CSVToJSONUtil::GetStringHash(pName)] = package;
    Rebuild();
  }
  // The display package of an obtainable (kind, id).
  void ObtainablePackage(int32_t pType, int32_t pSubType, std::vector<std::pair<std::string, std::string>> pEntries) {
    data::DisplayPackageData package;
    for (auto& [key, value] : pEntries) package.contents[key] = value;
    // The outer map holds optional inner maps, so the first package of a kind has to create the
    // inner map before an id can be stored in it.
    auto& kind = packages.obtainablePackages[pType];
    if (!kind) kind.emplace();
    (*kind)[pSubType] = package;
    Rebuild();
  }
  std::shared_ptr<const MapTileGameData> MapTiles() const override { return tiles; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displays; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const SlotGameData> Slots() const override { return slotTable; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }
  // Null until a test assigns it, like the item, condition, building, type and variable tables
  // further down. The accessors return the pointer held at the time of the call, so a test can
  // swap a table between two menus.
  std::shared_ptr<const SlotGameData> slotTable;
  std::shared_ptr<const SlotZoneGameData> zoneTable;
  std::shared_ptr<const quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const ConditionGameData> Conditions() const override { return conditionSets; }
  std::shared_ptr<const ConditionGameData> conditionSets;

  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const quillon::GlobalTypeGameData> types;
  std::shared_ptr<const GameVariablesGameData> variables;

 private:
  // Builds both finished tables from copies of the private maps. The maps stay filled, so
  // successive calls add up: a package added after a button list does not lose that list. Whoever
  // still holds an older table keeps it unchanged.
  void Rebuild() {
    data::MapTileGameDataStorage storage;
    storage.MapTileMenuButtons = buttons;
    storage.MapButtonConditionsByEntityThenButton = buttonConditions;
    tiles = std::make_shared<const MapTileGameData>(std::move(storage));
    displays = std::make_shared<const DisplayPackageGameData>(packages);
  }
  data::ReferencesByNameThenName buttons;
  data::ReferencesByNameThenName buttonConditions;
  data::DisplayPackageDataStorage packages;
  // Starts as an empty table and not as null, so the accessor has something to return before the
  // first Rebuild.
  std::shared_ptr<const MapTileGameData> tiles = std::make_shared<const MapTileGameData>(data::MapTileGameDataStorage{});
  std::shared_ptr<const DisplayPackageGameData> displays =
      std::make_shared<const DisplayPackageGameData>(data::DisplayPackageDataStorage{});
};

// Fixture with the real menu scene and stubs for the windows around it. A button's function is
// observed from outside: if it ran, a stub window of a known scene is on its layer, which Count
// reports, and the notice counter tells how the menu was closed.
class RadialMenuTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    RadialMenuUI::RegisterScene();
    // The bookmark and bundle scenes are stubs too, so that a press which opens one of them
    // succeeds and can be counted without the real window.
    for (const char* scene : {"HudStub", "CoverStub", "PopupStub", "BundleUI", BookmarkCreateUIData::SCENE_NAME}) RegisterStub(scene);
    container.BindInstance<IGameData>(gameData);
    // The packages are chosen to differ in one point each: "Bookmark" and "Info" have a function,
    // "Off" has the function of "Bookmark" but a disabled state, and "Plain" has a name and no
    // function. The reference "Missing" used below has no package on purpose.
    gameData->Package("Bookmark", {{"Function", "Bookmark"}, {"Name", "bookmark"}});
    gameData->Package("Info", {{"Function", "OpenInfoScreen"}, {"Name", "info"}});
    gameData->Package("Off", {{"Function", "Bookmark"}, {"State", "disabledSTATE"}});
    gameData->Package("Plain", {{"Name", "plain"}});
    bus = h.bus;
    // The delegate points at this fixture, so TearDown has to take it off the bus again. It does
    // so with a delegate built from the same object and method, before the base class tears down.
    bus->AddListener(map::MapNotifications::SELECTION_MENU_CLOSED, library::NotifyDelegate<>::From(this, &RadialMenuTest::OnClosed));
  }
  void TearDown() override {
    bus->RemoveListener(map::MapNotifications::SELECTION_MENU_CLOSED, library::NotifyDelegate<>::From(this, &RadialMenuTest::OnClosed));
    GameWindowFixture::TearDown();
  }
  void OnClosed() { ++closedNotices; }

  // Opens a window and lets the stacks finish, so that the layer already counts it when the next
  // step runs.
  void OpenOn(const std::string& pScene, const std::string& pLayer) {
    Stack()->OpenWindow(std::make_shared<NamedWindowUIData>(pScene, pLayer));
    Settle();
  }
  // Opens the menu for an empty cell and steps in small frames until its window exists.
  RadialMenuUI* OpenMenu(library::Point2D pCell) {
    // Opens without settling. The loop stops at the first frame in which the window exists, at
    // most 40 steps of 0.005 s or 0.2 s, so a caller can still look at the menu before its delayed
    // start-up. The result is null if no window came, which callers assert on.
    Stack()->OpenWindow(std::make_shared<RadialMenuData>(pCell, 3));
    for (int i = 0; i < 40 && Menu() == nullptr; ++i) h.Frame(0.005F);
    return Menu();
  }
  RadialMenuUI* Menu() const { return Top<RadialMenuUI>(RadialMenuData::LAYER_NAME); }
  // A null context, a key that is not there and an empty value all give the empty string. The
  // tests use this to check that a menu holds nothing of a selection.
  static std::string Get(UIModelContextBase* pContext, const std::string& pKey) {
    std::string value;
    if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
    return value;
  }
  static bool Active(UIModelContextBase* pContext) { return pContext->gameObject()->activeSelf(); }
  // Hands the click straight to the button component without a hit test at a screen position. A
  // test can therefore press a button that the menu has hidden and see that nothing comes of it.
  static void Press(UIModelContextBase* pButton) {
    pButton->gameObject()->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{});
  }
  // Counts the windows of a scene in the whole layer and not just the top one, so two windows
  // opened by two presses give 2. A layer that is not found counts as 0.
  int Count(const std::string& pScene, const std::string& pLayer) const {
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, Stack()->GetStackLayerIndexMap(), Stack()->GetStackLayers());
    int count = 0;
    if (layer == nullptr) return 0;
    for (const auto& window : layer->windows) {
      // An entry may have lost its window or carry no data, and both are checked before the scene
      // name is read.
      if (window.Get() != nullptr && window.Get()->WindowData() && window.Get()->WindowData()->WindowSceneName() == pScene) ++count;
    }
    return count;
  }
  // The menu counts as shown when its content accepts input, blocks raycasts and its first camera
  // is on. One sign missing is enough for false, so a false result does not tell which one it was.
  static bool Shown(RadialMenuUI* pMenu) {
    const auto& cameras = pMenu->Placement().UICameras;
    return pMenu->ContentCanvasGroup->interactable() && pMenu->ContentCanvasGroup->blocksRaycasts() && !cameras.empty() &&
           cameras.front()->enabled();
  }

  std::shared_ptr<ButtonsGameData> gameData = std::make_shared<ButtonsGameData>();
  std::shared_ptr<library::NotificationCenter> bus;
  int closedNotices = 0;
};

TEST_F(RadialMenuTest, TheRingFillsAfterTheDelayedStartUpFromTheStatesButtonTable) {
  // One reference for each case: index 1 is empty and is skipped, index 3 names a package that
  // does not exist and ends the fill. "Plain" at index 4 has a package, but stays hidden because
  // the fill never gets that far.
  gameData->Buttons("EmptyTile", "Default", {"Bookmark", "", "Info", "Missing", "Plain"});
  // The menu shows itself while the "HUD" layer holds one window, so most tests put a stub there
  // first.
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({5, 42});
  ASSERT_NE(menu, nullptr);
  // Set up, not started: the panel and ring hold nothing of the selection yet.
  EXPECT_EQ(Get(menu->MainContext.Get(), "Target"), "");
  // OpenMenu returns as soon as the window exists, so this looks at the time before the start-up.
  // The two frames of 0.1 s that follow carry the menu past it.
  EXPECT_FALSE(Active(menu->ButtonContexts[0].Get()));
  h.Frame(0.1F);
  h.Frame(0.1F);
  EXPECT_EQ(Get(menu->MainContext.Get(), "Context"), "Map");
  EXPECT_EQ(Get(menu->MainContext.Get(), "Target"), "EmptyTile");
  ASSERT_EQ(menu->ButtonContexts.size(), static_cast<size_t>(RadialMenuUI::BUTTON_COUNT));
  // An empty reference hides its button and the fill goes on; a missing package ends it.
  const std::vector<std::pair<bool, std::string>> expected = {
      {true, "Bookmark"}, {false, ""}, {true, "OpenInfoScreen"}, {false, ""}, {false, ""}, {false, ""}};
  // Besides the visibility the function is compared, since a hidden button must not keep a
  // function either. The last row, index 5, has no reference in the table at all.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Active(menu->ButtonContexts[i].Get()), expected[i].first);
    EXPECT_EQ(Get(menu->ButtonContexts[i].Get(), RadialMenuUI::FUNCTION_PATH), expected[i].second);
  }
  // Starts as false, and the level below as -1, so the expected values can come only from the menu
  // having written them.
  bool canAfford = false;
  EXPECT_TRUE(menu->ButtonContexts[0]->SearchWithKey(RadialMenuUI::CAN_AFFORD_KEY, canAfford, false));
  EXPECT_TRUE(canAfford);
  // An action without a cost shows no price and no mark of a price the player cannot pay.
  h.Frames(2);
  EXPECT_FALSE(menu->ButtonContexts[0]->transform()->Find("Cost")->gameObject()->activeSelf());
  EXPECT_FALSE(menu->ButtonContexts[0]->transform()->Find("CannotAfford/Mark")->gameObject()->activeSelf());
  int32_t level = -1;
  EXPECT_TRUE(menu->ButtonContexts[0]->SearchWithKey(RadialMenuUI::LEVEL_KEY, level, false));
  EXPECT_EQ(level, 0);
}

TEST_F(RadialMenuTest, MoreReferencesThanButtonsFillEveryButton) {
  // Three references more than there are buttons. The surplus has to be ignored without a write
  // past the last button.
  std::vector<std::string> many(RadialMenuUI::BUTTON_COUNT + 3, "Plain");
  gameData->Buttons("EmptyTile", "Default", many);
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({1, 1});
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  for (const auto& button : menu->ButtonContexts) EXPECT_TRUE(Active(button.Get()));
}

// The ring lays its shown buttons out on one circle, one spacing apart clockwise from the top:
// hidden buttons take no place, so shown neighbours are a chord of one spacing apart (whatever
// their ring index) and every shown button is the ring's radius from the circle's centre.
TEST_F(RadialMenuTest, TheRingPlacesItsShownButtonsOnACircleOneSpacingApart) {
  // Compares local positions and leaves z out, which is meaningful because the buttons share one
  // parent.
  const auto distance = [](const engine::Transform* a, const engine::Transform* b) {
    const engine::Vector3 d{a->localPosition().x - b->localPosition().x, a->localPosition().y - b->localPosition().y, 0};
    return std::sqrt(d.x * d.x + d.y * d.y);
  };
  const float radius = RadialMenuUI::RING_RADIUS;
  // Two points on a circle that are an angle a apart are 2 * r * sin(a / 2) from each other. With
  // the 45 degrees that eight buttons on a full circle need, this is 2 * r * sin(22.5 degrees),
  // about 0.765 * r.
  const float chord = 2 * radius * std::sin(RadialMenuUI::RING_SPACING_DEGREES / 2 * 3.14159265F / 180);
  struct Case {
    std::vector<std::string> references;
    std::vector<int> shown;  // ring indices of the shown buttons, in ring order
  };
  // In the first case index 1 is hidden, so indices 0 and 2 must stand as close as direct
  // neighbours. The second case fills the whole ring.
  const std::vector<Case> cases = {
      {{"Plain", "", "Plain"}, {0, 2}},
      {std::vector<std::string>(RadialMenuUI::BUTTON_COUNT, "Plain"), {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  OpenOn("HudStub", "HUD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.size());
    // The table is replaced before the menu opens, because the ring is filled from it during the
    // start-up.
    gameData->Buttons("EmptyTile", "Default", c.references);
    RadialMenuUI* menu = OpenMenu({1, 1});
    ASSERT_NE(menu, nullptr);
    h.Frames(3);
    std::vector<engine::Transform*> buttons;
    for (int index : c.shown) {
      ASSERT_TRUE(Active(menu->ButtonContexts[static_cast<size_t>(index)].Get())) << index;
      buttons.push_back(menu->ButtonContexts[static_cast<size_t>(index)]->transform());
    }
    // Walks the shown buttons in ring order. That is one pair for the first case and seven pairs
    // for the second.
    for (size_t i = 0; i + 1 < buttons.size(); ++i) EXPECT_NEAR(distance(buttons[i], buttons[i + 1]), chord, 0.05F) << i;
    // Four of eight spacings are half a turn, so buttons 0 and 4 face each other. This holds for
    // the full ring only.
    if (buttons.size() == static_cast<size_t>(RadialMenuUI::BUTTON_COUNT)) {
      EXPECT_NEAR(distance(buttons[0], buttons[4]), 2 * radius, 0.05F) << "opposite buttons span the diameter";
    }
    // The first shown button stands at the top: straight above the circle's centre.
    const engine::Transform* first = buttons.front();
    // The third shown button is two spacings after the first. Seen from the centre the first is at
    // (0, r) and the third at (r, 0), so x grows by r and y falls by r. The two-button case has no
    // such button and skips the check.
    const engine::Transform* quarter = buttons.size() > 2 ? buttons[2] : nullptr;
    if (quarter != nullptr) {
      EXPECT_NEAR(quarter->localPosition().y, first->localPosition().y - radius, 0.05F) << "a quarter turn clockwise";
      EXPECT_NEAR(quarter->localPosition().x, first->localPosition().x + radius, 0.05F);
    }
    // The menu has to be gone before the next case, so that OpenMenu waits for a newly set up
    // window and does not return the one still on the layer.
    Stack()->CloseAll(RadialMenuData::LAYER_NAME);
    Settle();
  }
}

// A player who holds none of what the item table has for the random move.
class NothingHeld final : public InventorySharedData {
 public:
  // Both queries give the same answer, so the result does not depend on which of them is asked.
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return false; }
  int64_t GetObtainableQuantity(int32_t, int32_t) const override { return 0; }
};

// The random move pressed on the ring without its item: nothing moves; the client's prompt, with
// the sample world's English texts, names the item, and its one button closes the popups and
// opens the general store.
TEST_F(RadialMenuTest, TheRandomMoveWithoutItsItemSaysItIsNeededAndItsButtonOpensTheStore) {
  // The expected texts below are put together from these: the item's name, reached through its
  // "loc_random_teleport" reference, takes the place of {0} in the content.
  testing::UseTexts({{"NEED_ITEM_TITLE", "Item needed"},
                     {"NEED_ITEM_CONTENT", "You need {0} for this. Get one in the store."},
                     {"TAB_STORE_TEXT", "Store"},
                     {"loc_random_teleport", "Random Teleport"}});
  // The real prompts are bound here, so the press opens a real PromptUI whose title, contents and
  // buttons can be read.
  container.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>());
  RegisterStub(GeneralStoreUIData::SCENE_NAME);
  data::ItemGameDataStorage storage;
  storage.items.emplace();
  auto move = std::make_shared<data::PlayerConsumableItemData>();
  // The id ties the item to its price display: the obtainable package below is stored under kind 0
  // and id 7. The use case is what marks this item as the one for the random move.
  move->ItemId = 7;
  move->useCaseType = static_cast<int32_t>(data::ItemUseCase::RandomTeleport);
  data::DisplayPackageData package;
  package.contents["LocNameReference"] = "loc_random_teleport";
  move->DisplayPackage = package;
  storage.items->push_back(move);
  gameData->items = std::make_shared<const ItemGameData>(storage);
  // The icon name stands in this package and not in the item's own one, so the price can get its
  // picture only from here. The sprite collection below must hold a sprite of the same name.
  gameData->ObtainablePackage(0, 7, {{"LocNameReference", "loc_random_teleport"}, {"Icon", "icon_random_teleport"}});
  // The item's icon, in the window stacks' sprite collections.
  engine::GameObject* stacks = ::vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  auto* sprites = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  // The collections sit on the window stacks' object. Without them the icon could not be resolved
  // and the check of the shown sprite would say nothing about the menu.
  ASSERT_NE(sprites, nullptr);
  auto icons = std::make_shared<SpriteCollection>();
  icons->assetName = "IconSprites";
  icons->collectionName = "Icons";
  icons->collection = {"icon_random_teleport"};
  sprites->SetCollections({icons});
  // Has to be in place before the menu opens, since the ring works out from the holdings whether
  // the price can be paid.
  h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<NothingHeld>());
  int moves = 0;
  // Kept in a variable because the removal at the end of the test has to name the same delegate.
  const auto counted = library::NotifyDelegate<>([&] { ++moves; });
  bus->AddListener(map::MapNotifications::MAP_RANDOM_TELEPORTATION, counted);
  gameData->Package("RandomMove", {{"Function", "RandomTeleport"}, {"Name", "random move"}});
  gameData->Buttons("EmptyTile", "Default", {"RandomMove"});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({3, 4});
  ASSERT_NE(menu, nullptr);
  h.Frames(4);
  ASSERT_TRUE(Active(menu->ButtonContexts[0].Get()));
  // The button shows its price, one random move item with its icon, and that the player lacks it.
  const engine::Transform& ring = *menu->ButtonContexts[0]->transform();
  // The amount, the icon and the mark are checked before the press, so the button already tells
  // the player that the item is lacking.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(ring, "Cost/Amount"), "1");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(ring, "Cost/Icon"), "icon_random_teleport");
  ASSERT_NE(ring.Find("CannotAfford/Mark"), nullptr);
  EXPECT_TRUE(ring.Find("CannotAfford/Mark")->gameObject()->activeInHierarchy()) << "the player holds no random move";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*menu->ButtonContexts[0]->gameObject(), ""));
  Settle(12);
  // The move would be announced on the bus. A count of 0 means that the press ended in the prompt
  // and did not also send the move.
  EXPECT_EQ(moves, 0) << "nothing moves without the item";
  auto* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr) << "the missing item is named";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Title"), "Item needed");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Contents"),
            "You need Random Teleport for this. Get one in the store.");
  std::vector<std::string> captions;
  PromptButton* store = nullptr;
  // The prompt also holds buttons that are not in use, so those not showing are skipped. The
  // pointer ends up on the last shown button, and the comparison of the captions proves that there
  // is exactly one.
  for (PromptButton* button : prompt->Buttons()) {
    if (!button->IsShowing()) continue;
    captions.push_back(button->Label());
    store = button;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Store"}));
  ASSERT_NE(store, nullptr);
  // Taken before the press, so the one store window found afterwards must come from it.
  EXPECT_EQ(Count(GeneralStoreUIData::SCENE_NAME, "HUD"), 0);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*store->gameObject(), ""));
  Settle(12);
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "the popups close";
  EXPECT_EQ(Count(GeneralStoreUIData::SCENE_NAME, "HUD"), 1) << "the general store opens";
  EXPECT_EQ(moves, 0);
  bus->RemoveListener(map::MapNotifications::MAP_RANDOM_TELEPORTATION, counted);
  // The texts were set for the whole program and not for this fixture, so they are put back for
  // the tests that follow.
  GameText::Reset();
}

// Condition sets that hold at any level unless named as failing; the levels asked are kept.
class FailingAtLevel final : public ILevelConditionEvaluator {
 public:
  // Notes the question before answering it, whether the condition holds or not. Comparing the
  // whole list therefore also shows that nothing was asked twice.
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    asked.emplace_back(pCondition, pLevel);
    return !failing.contains(pCondition);
  }
  // Empty by default, in which case each condition holds.
  std::set<std::string> failing;
  std::vector<std::pair<std::string, int32_t>> asked;
};

// A ring button whose condition the player does not meet runs nothing: the client's prompt, with
// the sample world's English texts, shows the condition's description, and its one button hands
// the condition to the go-to handler. Once the condition holds the same button runs its function.
TEST_F(RadialMenuTest, AButtonWhoseConditionFailsSaysWhatIsMissingAndGoesThere) {
  testing::UseTexts({{"ConditionFailedTitle", "Not yet"},
                     {"GO_TO_TEXT", "Go to"},
                     {"loc_hq_level_10_desc", "Needs the headquarters at level {Value}."}});
  container.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>());
  auto evaluator = std::make_shared<FailingAtLevel>();
  // The name has to be the same in four places: here, as the set's reference, as its key in the
  // condition table and in the button's condition list.
  evaluator->failing = {"HQLevel10"};
  container.BindInstance<ILevelConditionEvaluator>(evaluator);
  // Records which scripts are started and with which parameters, which is how the test sees the
  // go-to.
  auto scripts = std::make_shared<testing::ScriptStarts>();
  container.BindInstance<IScriptingManager>(scripts);
  auto sets = std::make_shared<data::ConditionDataStorage>();
  data::ConditionData set;
  set.Reference = std::string("HQLevel10");
  data::DisplayPackageData description;
  description.contents["LocDescriptionReference"] = "loc_hq_level_10_desc";
  set.DisplayPackage = description;
  // The value 10 of this condition fills {Value} in the description, and the prompt must show it
  // as "10" without decimals.
  set.conditions = std::vector<data::Condition>{
      data::Condition{std::string("BuildingLevel"), 0, std::string("Headquarters"), std::string("GreaterThanOrEqual"), 10.0F}};
  sets->conditionsByRef["HQLevel10"] = set;
  gameData->conditionSets = std::make_shared<const ConditionGameData>(sets);
  gameData->Buttons("EmptyTile", "Default", {"Bookmark"});
  // The condition is attached to the reference "Bookmark" on the entity "EmptyTile", the same two
  // names the button list above uses.
  gameData->ButtonConditions("EmptyTile", "Bookmark", {"HQLevel10"});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({3, 4});
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  UIModelContextBase* button = menu->ButtonContexts[0].Get();
  ASSERT_TRUE(Active(button));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
  Settle(12);
  EXPECT_EQ(Count(BookmarkCreateUIData::SCENE_NAME, BookmarkCreateUIData::LAYER_NAME), 0) << "the function does not run";
  // The level is 0 because a menu on an empty cell has level 0, as the first test checks. The
  // single entry shows that one press asks the condition once.
  EXPECT_EQ(evaluator->asked, (std::vector<std::pair<std::string, int32_t>>{{"HQLevel10", 0}})) << "at the menu's level";
  // The prompt alone must not start the go-to. This is checked before its button is pressed, so
  // that the start found later belongs to that press.
  EXPECT_TRUE(scripts->paths.empty()) << "nothing goes anywhere before the answer";
  auto* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Title"), "Not yet");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Contents"), "Needs the headquarters at level 10.");
  std::vector<std::string> captions;
  PromptButton* goTo = nullptr;
  for (PromptButton* shown : prompt->Buttons()) {
    if (!shown->IsShowing()) continue;
    captions.push_back(shown->Label());
    goTo = shown;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Go to"}));
  ASSERT_NE(goTo, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*goTo->gameObject(), ""));
  Settle(12);
  // Exactly one script was started, so index 0 of the recorded parameters belongs to it.
  ASSERT_EQ(scripts->paths, (std::vector<std::string>{std::string(GameUtil::GOTO_HANDLER_SCRIPT)}));
  ASSERT_NE(scripts->parameters[0], nullptr);
  const auto requirement = scripts->parameters[0]->find(std::string(GoToAccess::REQUIREMENT_PARAMETER));
  ASSERT_NE(requirement, scripts->parameters[0]->end());
  // The parameter carries the whole condition record and not just its name. A parameter of another
  // kind would give null here.
  const auto handed = requirement->second.AsRecordOfKind<const data::ConditionData>();
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->Reference, std::optional<std::string>("HQLevel10")) << "the failed condition goes to the handler";
  EXPECT_EQ(Count(BookmarkCreateUIData::SCENE_NAME, BookmarkCreateUIData::LAYER_NAME), 0);

  // Clears the popup layer, so that the missing prompt after the next press means that none was
  // opened.
  Stack()->CloseAll("Popup");
  // The menu is still open and the button is the same one, so only the evaluator's answer changes
  // between the two presses.
  evaluator->failing.clear();
  h.Frame(0.6F);  // past the ring's press throttle
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
  Settle(12);
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "a met condition asks nothing";
  // This was 0 after the refused press, so the window comes from the second one.
  EXPECT_EQ(Count(BookmarkCreateUIData::SCENE_NAME, BookmarkCreateUIData::LAYER_NAME), 1) << "a met condition runs the function";
  GameText::Reset();
}

TEST_F(RadialMenuTest, TheMenuIsShownOnlyWhileTheHudLayerHoldsOneWindow) {
  gameData->Buttons("EmptyTile", "Default", {"Bookmark"});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({2, 2});
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  // Proves that the menu is visible with one window on the layer. Without this the checks for a
  // hidden menu could pass for a menu that never appeared.
  EXPECT_TRUE(Shown(menu));
  // Another window on the HUD layer hides the menu, and a hidden menu takes no press.
  OpenOn("CoverStub", "HUD");
  EXPECT_FALSE(Shown(menu));
  // Shown is false as soon as one of its signs is off. Input is checked on its own because it is
  // what the press below depends on.
  EXPECT_FALSE(menu->ContentCanvasGroup->interactable());
  Press(menu->ButtonContexts[0].Get());
  Settle();
  // The same press opens the bookmark window in other tests, so 0 means that the hidden menu
  // dropped it.
  EXPECT_EQ(Count(BookmarkCreateUIData::SCENE_NAME, BookmarkCreateUIData::LAYER_NAME), 0);
  // Windows of other layers change nothing.
  OpenOn("PopupStub", "Popup");
  EXPECT_FALSE(Shown(menu));
  // Closing the popup must not bring the menu back, because the covering window is still on the
  // "HUD" layer.
  Stack()->CloseAll("Popup");
  Settle();
  EXPECT_FALSE(Shown(menu));
  // Closing the covering window shows the menu again.
  Stack()->CloseTopWindow("HUD");
  Settle();
  EXPECT_TRUE(Shown(menu));
}

// Three presses at 0, 0.3 and 0.6 s, told apart by the number of bookmark windows they open.
TEST_F(RadialMenuTest, PressesRunOncePerHalfSecondOfRealTime) {
  gameData->Buttons("EmptyTile", "Default", {"Bookmark"});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({3, 4});
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  UIModelContextBase* button = menu->ButtonContexts[0].Get();
  Press(button);
  h.Frame(0.3F);
  Press(button);  // 0.3 s after the accepted one: dropped
  h.Frame(0.3F);
  Press(button);  // 0.6 s after the accepted one: runs
  Settle(4);
  // Presses one and three ran. The interval is measured from the last accepted press: had the
  // dropped one at 0.3 s restarted it, the press at 0.6 s would come only 0.3 s later and be
  // dropped as well, leaving 1.
  EXPECT_EQ(Count(BookmarkCreateUIData::SCENE_NAME, BookmarkCreateUIData::LAYER_NAME), 2);
}

TEST_F(RadialMenuTest, ADisabledButtonRunsNothingWhateverTheCaseOfItsState) {
  // "Off" has the same function as the working "Bookmark" button and its state is written
  // "disabledSTATE". A comparison that minds upper and lower case would miss it and open the
  // bookmark window.
  gameData->Buttons("EmptyTile", "Default", {"Off"});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenMenu({3, 4});
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  // A disabled button is still shown. The assertion makes sure that the press below meets a
  // visible button and is not lost on a hidden one.
  ASSERT_TRUE(Active(menu->ButtonContexts[0].Get()));
  Press(menu->ButtonContexts[0].Get());
  Settle();
  EXPECT_EQ(Count(BookmarkCreateUIData::SCENE_NAME, BookmarkCreateUIData::LAYER_NAME), 0);
}

TEST_F(RadialMenuTest, ClosingTheLayerRaisesNoClosedNoticeButAResetDoes) {
  // No button list is set in this test, so the menu opens with an empty ring, which makes no
  // difference to how it is closed.
  OpenOn("HudStub", "HUD");
  ASSERT_NE(OpenMenu({1, 2}), nullptr);
  // A construction starting closes the whole layer.
  bus->Notify(PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED, std::shared_ptr<const IPlayerBaseBuilding>());
  Settle();
  EXPECT_EQ(Menu(), nullptr);
  // The counter is not reset afterwards, so it must still be 0 here for the final 1 to belong to
  // the reset alone.
  EXPECT_EQ(closedNotices, 0);
  ASSERT_NE(OpenMenu({1, 2}), nullptr);
  bus->Notify(map::MapNotifications::RESET_SELECTION);
  Settle();
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(closedNotices, 1);
}

TEST_F(RadialMenuTest, APooledMenuIsSetUpAnewForTheNextSelection) {
  gameData->Buttons("EmptyTile", "Default", {"Bookmark"});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* first = OpenMenu({1, 2});
  ASSERT_NE(first, nullptr);
  h.Frames(2);
  // Remembered now because the object itself is used again, and its generation after the second
  // opening is what tells the two uses apart.
  const uint64_t firstGeneration = first->Generation();
  ASSERT_EQ(Get(first->MainContext.Get(), "Target"), "EmptyTile");
  Stack()->CloseAll(RadialMenuData::LAYER_NAME);
  Settle();
  // The torn-down menu holds nothing of its selection.
  EXPECT_EQ(Get(first->MainContext.Get(), "Target"), "");
  EXPECT_FALSE(Active(first->ButtonContexts[0].Get()));
  RadialMenuUI* second = OpenMenu({7, 8});
  // The same object comes back from the pool. This is what makes the checks below meaningful:
  // anything left over from cell (1, 2) would still be in it.
  ASSERT_EQ(second, first);
  EXPECT_GT(second->Generation(), firstGeneration);
  h.Frames(2);
  // The window must carry the data of the second opening. The target alone would not show this, as
  // both cells give "EmptyTile".
  const auto data = std::dynamic_pointer_cast<RadialMenuData>(second->WindowData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Coord, (library::Point2D{7, 8}));
  EXPECT_EQ(Get(second->MainContext.Get(), "Target"), "EmptyTile");
  // The function map must be there again after the tear-down, or the buttons would be visible with
  // nothing behind them.
  EXPECT_NE(second->FunctionMap(), nullptr);
  EXPECT_TRUE(Active(second->ButtonContexts[0].Get()));
  EXPECT_TRUE(Shown(second));
}

// --- buildings -----------------------------------------------------------------------------------

constexpr int32_t BARRACKS = 7;
// The type, resource, building and slot ids differ from one another, so one taken for another
// gives a different number.
constexpr int32_t GOLD = 4;
constexpr int64_t UNIQUE_ID = 500;
constexpr int32_t SLOT = 3;

// A building with fixed ids whose level and upgrade end can be changed by a test. An end of -1
// means that no upgrade runs. A running one is set as a point on the real-time clock and not as a
// duration.
class Building final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return BARRACKS; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return UNIQUE_ID; }
  int32_t SlotId() const override { return SLOT; }
  float UpgradeTimestamp() const override { return upgradeEnds; }
  int32_t level = 1;
  float upgradeEnds = -1.0F;
};

// A base with at most one building. Resetting the pointer turns it into a base where the building
// is gone, so the lookup by id gives null and the list stays empty.
class Base final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override {
    // An id other than that of the building gives null, so the menu has to ask with the unique id
    // and not with the type or slot.
    return building && pUniqueId == UNIQUE_ID ? building : nullptr;
  }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    if (building) pOutput.push_back(building);
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  int32_t GetBusyBuildingCount() const override { return 0; }
  std::shared_ptr<Building> building = std::make_shared<Building>();
};

// Gift manager whose answer a test sets through canCollect and reason. Requests to finish a
// cooldown are only noted down: the cooldown itself does not change, so what a press sent is read
// from the list.
class Gifts final : public IGiftingManager {
 public:
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<GiftsTask> RequestGiftsForBuilding(int64_t) override { return nullptr; }
  bool CanCollectGift(int64_t, std::string& pFailDescription) override {
    // The reason is written even when collecting is allowed, in which case it is empty unless a
    // test has set it.
    pFailDescription = reason;
    return canCollect;
  }
  void RequestInstantCooldownCompletion(int64_t pUniqueId) override { requests.push_back(pUniqueId); }
  std::shared_ptr<GiftsTask> RequestGiftsForRelicCity(const network::servermessages::RelicCityId&,
                                                      const std::vector<std::string>&) override {
    return nullptr;
  }
  bool CanCollectGift(const std::string&, std::string&) override { return true; }
  bool canCollect = true;
  std::string reason;
  std::vector<int64_t> requests;
  ContextItems items;
};

// Holdings of gold and nothing else. The amount can be lowered while a menu is open, because the
// data container shares this object with the fixture.
class Holdings final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t) const override { return gold > 0; }
  int64_t GetObtainableQuantity(int32_t, int32_t pSubType) const override { return pSubType == GOLD ? gold : 0; }
  int64_t gold = 1000;
};

// Adds one building with two gift trees to the menu fixture. The tests change the shared objects
// for the base, gifts, production and holdings, mostly before opening the menu, and then read its
// bars, buttons and prompts.
class RadialMenuBuildingTest : public RadialMenuTest {
 protected:
  void SetUp() override {
    // Runs first because it binds the game data and registers the scenes. The tables added below
    // go into that already bound object, whose accessors hand out the current pointers.
    RadialMenuTest::SetUp();
    testing::UseTexts({{"UPGRADING_TO_TEXT", "Upgrading to {0}"}, {"MANUFACTURING", "Making {0}"}, {"TREE_A", "Tree A"},
                       {"giftCollectionFailed", "Cannot collect"}, {"COORD_TEXT", "{0}:{1}"}, {"CANCEL_TEXT", "Cancel"}, {"BARRACKS_NAME", "Barracks"},
                       {"CONFIRM_TEXT", "Confirm"}});
    UseBarracks();
    data::GlobalTypeGameDataStorage types;
    // Ties the name "Gold" to the sub type used in the instant claim cost and in the holdings.
    types.resourceIdByType.insert_or_assign("Gold", GOLD);
    gameData->types = std::make_shared<const quillon::GlobalTypeGameData>(std::move(types));
    data::GameVariablesDataStorage variables;
    // Two limits that several tests are built around: gold costs above 100 are confirmed first,
    // and an upgrade with at most 300 s left can be finished for free.
    for (const auto& [name, value] : std::vector<std::pair<std::string, int64_t>>{{"GoldPromptThreshold", 100},
                                                                                {"FinishForFreeBuildingSeconds", 300}}) {
      variables.PlayerVariableByName.insert_or_assign(
          name, data::PlayerVariable(name, 1, std::make_shared<data::BoostableLong>(value, std::vector<int32_t>{}, "")));
    }
    gameData->variables = std::make_shared<GameVariablesGameData>(std::move(variables));
    // Gives the first tree its name through the text table. "TreeB" gets no package, which is why
    // its bar reads "MISSING NAME".
    gameData->Package("TreeA", {{"LocNameReference", "TREE_A"}});
    container.BindInstance<IGiftingManager>(gifts);
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
    container.BindInstance<IStoreGenericManager>(std::make_shared<StoreGenericManager>(h.dataCenter, gameData, nullptr, nullptr, nullptr, nullptr, nullptr));
    // These containers share the fixture's objects and do not take copies, so a later change to a
    // member such as the gold is what the next read returns.
    h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
    h.dataCenter->CreateDataContainer<GiftingSharedData>(GiftingSharedData::KEY, gifting);
    h.dataCenter->CreateDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, production);
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
  }
  // The barracks' table, its first tree's instant claim costing goldCost gold.
  void UseBarracks() {
    // Builds the whole table anew from the current goldCost. A test that changes the cost has to
    // call this again before it opens the menu, or the old price stays in the table.
    data::BuildingDataStorage storage;
    data::BuildingData barracks;
    barracks.Type = BARRACKS;
    barracks.DebugName = "Barracks";
    barracks.SlotType = 5;
    barracks.dataByLevel.emplace();
    // Three levels, with upgrade durations of 60, 120 and 180 s. The building starts at level 1,
    // so it is not at its maximum and an upgrade leads to level 2.
    for (int32_t level : {1, 2, 3}) {
      data::BuildingLevelData row;
      row.LevelID = level;
      row.RequirementToUpgrade.emplace();
      row.RequirementToUpgrade->Duration = 60 * level;
      row.cooldownByGiftTree.emplace();
      // The trees are opposites: "TreeA" has a cooldown and a price for skipping it, "TreeB" has
      // neither. The bar and skip button tests rely on this difference.
      row.cooldownByGiftTree->insert_or_assign("TreeA", 100);
      row.cooldownByGiftTree->insert_or_assign("TreeB", 0);
      row.instantClaimCooldownCostsByGiftTree.emplace();
      row.instantClaimCooldownCostsByGiftTree->insert_or_assign("TreeA", std::vector<data::Obtainable>{{1, GOLD, goldCost}});
      barracks.dataByLevel->insert_or_assign(level, row);
    }
    barracks.DisplayPackage.emplace();
    barracks.DisplayPackage->contents["LocNameReference"] = "BARRACKS_NAME";
    barracks.StatefulDisplayReferences.emplace();
    // The lists are made so that the first two buttons tell which state was chosen. "Damaged" and
    // "IsFreeConstructionFinish" both start with "Bookmark", and "IsUpgrading" and "MaxLevel" both
    // start with "Plain", but in each pair only the first one has "Info" as its second button.
    barracks.StatefulDisplayReferences->insert_or_assign("Default", std::vector<std::string>{"Info"});
    barracks.StatefulDisplayReferences->insert_or_assign("IsUpgrading", std::vector<std::string>{"Plain", "Info"});
    barracks.StatefulDisplayReferences->insert_or_assign("MaxLevel", std::vector<std::string>{"Plain"});
    barracks.StatefulDisplayReferences->insert_or_assign("Damaged", std::vector<std::string>{"Bookmark", "Info"});
    barracks.StatefulDisplayReferences->insert_or_assign("IsFreeConstructionFinish", std::vector<std::string>{"Bookmark"});
    storage.buildings.emplace();
    storage.buildings->push_back(barracks);
    gameData->buildingTable = std::make_shared<const BuildingGameData>(std::move(storage));
  }
  RadialMenuUI* OpenBuilding() {
    Stack()->OpenWindow(std::make_shared<RadialMenuData>(UNIQUE_ID, BARRACKS));
    // Same wait as in OpenMenu, followed by two frames for the start-up. The menu is looked up
    // again at the end, so the result is null if it closed itself in between.
    for (int i = 0; i < 40 && Menu() == nullptr; ++i) h.Frame(0.005F);
    h.Frames(2);
    return Menu();
  }
  // The bar labels in the order of the list, so one comparison checks the number, order and names
  // of the bars.
  static std::vector<std::string> Labels(RadialMenuUI* pMenu) {
    std::vector<std::string> labels;
    for (const auto& item : pMenu->Items()->ItemList) labels.push_back(item->SliderLabel->text());
    return labels;
  }
  PromptUI* Prompt() const { return Top<PromptUI>(PromptUIData::LAYER_NAME); }
  // Presses the prompt's buttons of the given type. A prompt must be open, because the pointer is
  // used unchecked, and callers assert that first. There is no settling afterwards, which lets a
  // test press twice in a row.
  void PressPrompt(PromptButtonType pType) {
    for (PromptButton* button : Prompt()->Buttons()) {
      if (button->Type() == pType) {
        ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
      }
    }
  }
  // The index counts the bars from the top, so upgrade and production bars in front move the gift
  // bars down. A failed assertion in here ends this helper but not the test that called it.
  void SkipFirstGiftBar(RadialMenuUI* pMenu, size_t pIndex) {
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*pMenu->Items()->ItemList[pIndex]->skipButton->gameObject(), ""));
    Settle();
  }

  // Below the prompt threshold of 100 and well within the 1000 gold held, so by default a skip is
  // paid without a question.
  int64_t goldCost = 50;
  std::shared_ptr<Gifts> gifts = std::make_shared<Gifts>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<GiftingSharedDataInternal> gifting = std::make_shared<GiftingSharedDataInternal>();
  std::shared_ptr<manufacturing::ManufacturingSharedDataInternal> production =
      std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  std::shared_ptr<Holdings> holdings = std::make_shared<Holdings>();
};

// The menu on a building names it, as its display package does.
TEST_F(RadialMenuBuildingTest, TheMenuNamesTheBuilding) {
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*menu->MainContext->transform(), RadialMenuUI::DISPLAY_NAME), "Barracks");
}

TEST_F(RadialMenuBuildingTest, BarsRunUpgradeThenManufacturingThenEachGiftTree) {
  // 500 s is more than the 300 s of the free finish, so the building is in the plain upgrading
  // state and not in the free one.
  base->building->upgradeEnds = library::Time::Default().RealTime() + 500.0F;
  // Production is filed under an id made from the slot, which must be the slot that the building
  // reports.
  production->UpdateManufacturing(manufacturing::ManufacturingUtil::GetIdForBuildingAtSlot(SLOT), 40.0F, 20.0F, 1,
                                  data::Obtainable{3, 1, 1}, {});
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Get(menu->MainContext.Get(), "Target"), "Building");
  // The upgrade names the level it leads to, 1 + 1 = 2. The last entry is "TreeB", which has no
  // display package to take a name from.
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Upgrading to 2", "Making 2", "Tree A", "MISSING NAME"}));
  // The upgrading state's buttons.
  EXPECT_EQ(Get(menu->ButtonContexts[0].Get(), "Display/Name"), "plain");
  EXPECT_EQ(Get(menu->ButtonContexts[1].Get(), "Display/Name"), "info");
}

// A running upgrade's bar shows its info row: the row of the item's own copy, with the remaining
// time as its progress text and no value icon (the upgrade names none).
TEST_F(RadialMenuBuildingTest, AnUpgradesBarShowsItsInfoRowWithTheRemainingTime) {
  base->building->upgradeEnds = library::Time::Default().RealTime() + 500.0F;
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->Items()->ItemList.empty());
  RadialMenuProgressItem* item = menu->Items()->ItemList[0].Get();
  // The bars are filled while frames run, so the row and its texts are read only after a few of
  // them.
  h.Frames(3);
  engine::GameObject* row = item->InfoRoot.Get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->transform()->parent(), item->transform()) << "the copy's own row";
  EXPECT_TRUE(row->activeInHierarchy());
  ASSERT_NE(item->ValueImage.Get(), nullptr);
  // The item is a copy of a template. Its references have to lead to its own children, or each bar
  // would write into the same row.
  EXPECT_EQ(item->ValueImage->transform()->parent(), row->transform());
  EXPECT_FALSE(item->ValueImage->gameObject()->activeSelf()) << "no value icon";
  ASSERT_NE(item->ProgressLabel.Get(), nullptr);
  EXPECT_EQ(item->ProgressLabel->transform()->parent(), row->transform());
  EXPECT_FALSE(item->ProgressLabel->text().empty()) << "the remaining time";
}

TEST_F(RadialMenuBuildingTest, AnIdleBuildingShowsOnlyItsGiftBarsWhichStayWhenTheirCooldownEnded) {
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  // With no upgrade and no production the gift bars move up to the front, so "Tree A" is at index
  // 0 here.
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Tree A", "MISSING NAME"}));
  h.Frames(3);
  // No cooldown runs: the bar is full at once and stays.
  auto* first = menu->Items()->ItemList[0].Get();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // Full although no cooldown was recorded, so a missing cooldown counts as finished and not as
  // just begun.
  EXPECT_FLOAT_EQ(first->Slider->value(), 1.0F);
  EXPECT_EQ(Get(menu->ButtonContexts[0].Get(), "Display/Name"), "info");
}


// While the menu shows a building, a production or gift change redraws its bars.
TEST_F(RadialMenuBuildingTest, TheBarsFollowProductionAndGiftChangesWhileTheMenuIsOpen) {
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  // The state before the change, so that the production bar found later cannot have been there
  // from the start.
  ASSERT_EQ(Labels(menu), (std::vector<std::string>{"Tree A", "MISSING NAME"}));

  production->UpdateManufacturing(manufacturing::ManufacturingUtil::GetIdForBuildingAtSlot(SLOT), 40.0F, 20.0F, 1,
                                  data::Obtainable{3, 1, 1}, {});
  // The object is changed first and then stored again under its key. In this order a listener to
  // the container already finds the new production when it is told.
  h.dataCenter->CreateDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, production);
  h.Frames(2);
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Making 2", "Tree A", "MISSING NAME"}));

  gifting->UpdateGiftCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(SLOT, "TreeA"), "TreeA", 60.0F, 1);
  h.dataCenter->CreateDataContainer<GiftingSharedData>(GiftingSharedData::KEY, gifting);
  h.Frames(2);
  ASSERT_EQ(Labels(menu), (std::vector<std::string>{"Making 2", "Tree A", "MISSING NAME"}));
  // Index 1 because the production bar now stands in front. The bar was full while no cooldown
  // ran, so a value below 1 comes from the 60 s just recorded.
  EXPECT_LT(menu->Items()->ItemList[1]->Slider->value(), 1.0F) << "the tree's cooldown now runs";
  EXPECT_TRUE(menu->Items()->ItemList[1]->skipButton->gameObject()->activeSelf());
}
TEST_F(RadialMenuBuildingTest, OnlyATreeWithCostsAndACooldownGetsASkipButton) {
  // Only the first tree gets a running cooldown. The second has a cooldown of 0 and no price in
  // the table, so there is nothing to skip.
  gifting->UpdateGiftCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(SLOT, "TreeA"), "TreeA", 60.0F, 1);
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items()->ItemList.size(), 2U);
  // Starts at 0, so the 50 expected below must have been written by the menu.
  int64_t amount = 0;
  EXPECT_TRUE(menu->Items()->ItemList[0]->skipButton->SearchWithKey(RadialMenuUI::COST_AMOUNT_KEY, amount, false));
  EXPECT_EQ(amount, goldCost);
  EXPECT_TRUE(menu->Items()->ItemList[0]->skipButton->gameObject()->activeSelf());
  EXPECT_FALSE(menu->Items()->ItemList[1]->skipButton->gameObject()->activeSelf());
  // The skip shows its price to the player.
  h.Frames(2);
  const engine::Transform& skip = *menu->Items()->ItemList[0]->skipButton->transform();
  engine::Transform* price = skip.Find(RadialMenuUI::BUTTON_COST);
  ASSERT_NE(price, nullptr);
  EXPECT_TRUE(price->gameObject()->activeInHierarchy()) << "the skip's price";
  // The expected text comes from the game's own number formatting, so the check does not depend on
  // how amounts are written.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*price, RadialMenuUI::BUTTON_COST_AMOUNT), GameText::GetAmountStringOf(static_cast<double>(goldCost)));
}

TEST_F(RadialMenuBuildingTest, ARefusedTreeWithoutCostsSaysItCannotBeCollectedFirst) {
  // The manager's answer is the same for the whole building. Of the two trees only the one without
  // a skip price gives a line, which is why a single entry is expected below.
  gifts->canCollect = false;
  gifts->reason = "Too soon";
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  h.Frames(2);
  // The menu shows the reason under the panel.
  engine::Transform* list = menu->transform()->Find(std::string("ScreenSpaceCanvas/Content/") + RadialMenuUI::GIFT_CONDITIONS);
  ASSERT_NE(list, nullptr);
  const auto shown = ::vyk::testing::UIProbe::ShownChildren(*list);
  ASSERT_EQ(shown.size(), 1U);
  // The first line is the general text and the second is the manager's reason, joined by a line
  // break.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*shown[0]->transform(), "Description"), "Cannot collect\nToo soon");
}

// The gold prompt threshold is 100: a cost at it is paid at once, above it asks first.
TEST_F(RadialMenuBuildingTest, InstantCompletionAsksForGoldOnlyAboveTheThreshold) {
  struct Case {
    int64_t cost;
    bool asks;
  };
  // 100 and 101 stand on either side of the limit, which itself still counts as no question. Both
  // are within the 1000 gold held, so a lack of gold plays no part.
  for (const Case& c : {Case{100, false}, Case{101, true}}) {
    SCOPED_TRACE(c.cost);
    goldCost = c.cost;
    // Needed after the change of cost, because the table holds the price from the time it was
    // built.
    UseBarracks();
    RadialMenuUI* menu = nullptr;
    {
      OpenOn("HudStub", "HUD");
      gifting->UpdateGiftCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(SLOT, "TreeA"), "TreeA", 60.0F, 1);
      menu = OpenBuilding();
      ASSERT_NE(menu, nullptr);
    }
    SkipFirstGiftBar(menu, 0);
    EXPECT_EQ(Prompt() != nullptr, c.asks);
    // A cost that asks must not have sent anything yet. A cost that does not ask has sent its
    // request exactly once.
    EXPECT_EQ(gifts->requests.size(), c.asks ? 0U : 1U);
    gifts->requests.clear();
    Stack()->CloseAll("Popup");
    Stack()->CloseAll(RadialMenuData::LAYER_NAME);
    // The next round opens its own "HUD" window. If this one stayed, the layer would hold two and
    // the menu would be hidden.
    Stack()->CloseAll("HUD");
    Settle();
  }
}

TEST_F(RadialMenuBuildingTest, CancelSendsNothingAndConfirmSendsOnceAndClosesThePrompt) {
  // Far above the threshold of 100 but less than the 1000 held, so each skip leads to the
  // confirmation and not to an offer for more gold.
  goldCost = 500;
  UseBarracks();
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  SkipFirstGiftBar(menu, 0);
  ASSERT_NE(Prompt(), nullptr);
  PressPrompt(PromptButtonType::Negative);
  Settle();
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(gifts->requests.empty());
  // Skipping again after the cancel shows that a refusal leaves the menu usable.
  SkipFirstGiftBar(menu, 0);
  ASSERT_NE(Prompt(), nullptr);
  // Kept for the comparison at the end, which tells a closed prompt from a new one opened in its
  // place.
  PromptUI* prompt = Prompt();
  PressPrompt(PromptButtonType::Positive);
  PressPrompt(PromptButtonType::Positive);  // a second tap before the prompt is gone
  Settle();
  // Two confirmations without a frame in between give a single request, and it carries the unique
  // id of the building.
  EXPECT_EQ(gifts->requests, std::vector<int64_t>{UNIQUE_ID});
  EXPECT_NE(Prompt(), prompt);
  EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(RadialMenuBuildingTest, UnaffordableOrRefusedCompletionsSendNothing) {
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  // Lowered while the menu is open, so the holdings have to be read at the moment of the press: 10
  // gold does not cover the price of 50.
  holdings->gold = 10;
  SkipFirstGiftBar(menu, 0);
  EXPECT_EQ(Count("BundleUI", "HUD"), 1);
  // The gold is still short here. The prompt with the manager's reason has to come all the same,
  // so the refusal is not hidden behind the missing gold.
  gifts->canCollect = false;
  gifts->reason = "Not yet";
  SkipFirstGiftBar(menu, 0);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->ContentText(), "Not yet");
  EXPECT_TRUE(gifts->requests.empty());
}

TEST_F(RadialMenuBuildingTest, AMissingBuildingClosesTheMenuAndAnUnsetIdLeavesItEmpty) {
  OpenOn("HudStub", "HUD");
  // An id of -1 stands for no building. The menu stays open with nothing filled in, unlike the id
  // further down that is set but leads to no building.
  Stack()->OpenWindow(std::make_shared<RadialMenuData>(int64_t{-1}, BARRACKS));
  Settle();
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Get(Menu()->MainContext.Get(), "Target"), "");
  Stack()->CloseAll(RadialMenuData::LAYER_NAME);
  Settle();
  // The data still names the building by its id, but the base no longer has it. The menu has to
  // close itself, since nothing else in this test would.
  base->building.reset();
  Stack()->OpenWindow(std::make_shared<RadialMenuData>(UNIQUE_ID, BARRACKS));
  Settle();
  EXPECT_EQ(Menu(), nullptr);
}

TEST_F(RadialMenuBuildingTest, AnUpgradeEnteringTheFreeFinishWindowSwitchesTheButtonsByItself) {
  // With 400 s left the upgrade starts outside the 300 s of the free finish. The 11 frames of 10 s
  // further down take off 110 s, so about 290 s remain and the limit has been crossed.
  base->building->upgradeEnds = library::Time::Default().RealTime() + 400.0F;
  OpenOn("HudStub", "HUD");
  RadialMenuUI* menu = OpenBuilding();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Get(menu->ButtonContexts[0].Get(), "Display/Name"), "plain");
  // The switch relies on this trigger, because no notice arrives when time alone brings the
  // upgrade into the free range.
  EXPECT_TRUE(menu->becameFreeTrigger().IsRunning());
  // 100 s later the remaining 300 s are within the free finish: no data changes on the way.
  for (int i = 0; i < 11; ++i) h.Frame(10.0F);
  Settle(3);
  EXPECT_EQ(Get(menu->ButtonContexts[0].Get(), "Display/Name"), "bookmark");
  // The free state lists one button where the upgrading state had two, so the second one has to be
  // hidden when the ring is filled again.
  EXPECT_FALSE(Active(menu->ButtonContexts[1].Get()));
}

// Slot 3 takes only the barracks (slot type 5); slot 4 is of a type without buildings; zone 1 holds
// slot 6 and needs a barracks at level 5.
TEST_F(RadialMenuBuildingTest, AnOpenSingleBuildingSlotShowsItsRepairButtonsAndOtherSlotsClose) {
  data::SlotGameDataStorage slots;
  slots.slots.emplace();
  // Pairs of slot id and slot type. Slot 6 has the right type for the barracks, so its zone is the
  // only thing that can keep it closed.
  for (const auto& [id, type] : std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {4, 9}, {6, 5}}) {
    data::SlotData slot;
    slot.Id = id;
    slot.Type = type;
    slots.slots->push_back(slot);
  }
  gameData->slotTable = std::make_shared<const SlotGameData>(std::move(slots));
  data::SlotZoneGameDataStorage zones;
  data::SlotZoneData zone;
  zone.Id = 1;
  // Slots 3 and 4 are in no zone and so have no requirement to meet. The player's barracks is at
  // level 1, below the level 5 that zone 1 asks for.
  zone.SlotIdList = std::vector<int32_t>{6};
  zone.Requirement.emplace();
  zone.Requirement->Buildings = std::vector<std::optional<data::requirement::Building>>{data::requirement::Building{BARRACKS, 5, 1}};
  zones.zones = std::vector<std::optional<data::SlotZoneData>>{zone};
  gameData->zoneTable = std::make_shared<const SlotZoneGameData>(std::move(zones));
  OpenOn("HudStub", "HUD");
  struct Case {
    int32_t slot;
    bool stays;
  };
  for (const Case& c : {Case{3, true}, Case{4, false}, Case{6, false}}) {
    SCOPED_TRACE(c.slot);
    // There is no constructor call for a slot here, so the form, the slot id and the slot type are
    // set one by one on default data.
    auto data = std::make_shared<RadialMenuData>();
    data->InfoType = RadialMenuInfoType::Slot;
    data->DataID = c.slot;
    data->DataType = c.slot == 4 ? 9 : 5;
    Stack()->OpenWindow(data);
    Settle();
    RadialMenuUI* menu = Menu();
    EXPECT_EQ(menu != nullptr, c.stays);
    if (menu != nullptr) {
      EXPECT_EQ(Get(menu->MainContext.Get(), "Target"), "Slot");
      // "Bookmark" followed by "Info" is the list of the "Damaged" state, taken from the one
      // building that fits the slot.
      EXPECT_EQ(Get(menu->ButtonContexts[0].Get(), "Display/Name"), "bookmark");
      EXPECT_EQ(Get(menu->ButtonContexts[1].Get(), "Display/Name"), "info");
    }
    Stack()->CloseAll(RadialMenuData::LAYER_NAME);
    Settle();
  }
}

TEST_F(RadialMenuBuildingTest, TheCellTextShowsThreeDigits) {
  EXPECT_EQ(RadialMenuUI::CellText({5, 42}), "005:042");
  // Three digits are a minimum and not a limit: 1234 is shown in full and 0 is filled up to "000".
  EXPECT_EQ(RadialMenuUI::CellText({1234, 0}), "1234:000");
}

TEST(RadialMenuDataTest, TheConstructorsSetTheFormAndItsFields) {
  // Two whole numbers give the building form: first the unique id, then the type.
  const RadialMenuData building(77, 12);
  EXPECT_EQ(building.InfoType, RadialMenuInfoType::Building);
  EXPECT_EQ(building.DataID, 77);
  EXPECT_EQ(building.DataType, 12);
  EXPECT_EQ(building.RealmID, 0);
  // A point and a number give the empty cell form. The ids are set to -1, so they cannot be taken
  // for those of a real building.
  const RadialMenuData cell(library::Point2D{-3, 9}, 4);
  EXPECT_EQ(cell.InfoType, RadialMenuInfoType::EmptyTile);
  EXPECT_EQ(cell.DataID, -1);
  EXPECT_EQ(cell.DataType, -1);
  EXPECT_EQ(cell.Coord, (library::Point2D{-3, 9}));
  EXPECT_EQ(cell.RealmID, 4);
  // A null target is allowed: the form is still the map entity one, with the default cell and
  // realm 0, and the pointer must not be read.
  const RadialMenuData none(std::shared_ptr<IRadialMenuTarget>{});
  EXPECT_EQ(none.InfoType, RadialMenuInfoType::MapEntity);
  EXPECT_EQ(none.Coord, library::Point2D{});
  EXPECT_EQ(none.RealmID, 0);
  // The pooled reuse tested above depends on this being true.
  EXPECT_TRUE(building.EnablePooling());
  EXPECT_EQ(building.WindowSceneName(), "RadialMenu");
  EXPECT_EQ(building.WindowStackLayer(), "RadialMenu");
}

TEST(RadialMenuTextTest, CellsShowThreeDigitsAndRaiderNamesStayInTheTable) {
  // At least three digits after the sign, whatever the sign.
  quillon::testing::UseTexts({{"COORD_TEXT", "{0}:{1}"}});
  // The sign does not count as a digit, so -5 becomes "-005" and not "-05". The smallest 32-bit
  // number is written as a subtraction because 2147483648 on its own does not fit an int.
  const std::pair<library::Point2D, const char*> cells[] = {
      {{-5, 42}, "-005:042"}, {{0, -1}, "000:-001"}, {{-1234, 7}, "-1234:007"}, {{-2147483647 - 1, 3}, "-2147483648:003"}};
  for (const auto& [cell, text] : cells) EXPECT_EQ(RadialMenuUI::CellText(cell), text) << cell.x << "," << cell.y;
  // The same cell and the same table size must give the same name each time: 5 * 65536 + 42 =
  // 327722, and 327722 % 6 = 2 on both calls.
  EXPECT_EQ(RadialMenuUI::RaiderNameIndex({5, 42}, 6), RadialMenuUI::RaiderNameIndex({5, 42}, 6));
  // (1, 2): 65538 % 4 = 2; (0, 7) with 100 names: index 7 is capped at the sixth entry.
  EXPECT_EQ(RadialMenuUI::RaiderNameIndex({1, 2}, 4), 2U);
  EXPECT_EQ(RadialMenuUI::RaiderNameIndex({0, 7}, 100), 5U);
  // Wrapping: 40000 * 65536 overflows 32 bits; |-1673527296| % 1000 = 296 -> capped at 5.
  EXPECT_EQ(RadialMenuUI::RaiderNameIndex({40000, 0}, 1000), 5U);
  // -2147483648 (x = -32768, y = 0) has no positive 32-bit twin: taken as its magnitude, % 7 = 2.
  EXPECT_EQ(RadialMenuUI::RaiderNameIndex({-32768, 0}, 7), 2U);
  // An empty name table gives 0 and not a remainder by zero.
  EXPECT_EQ(RadialMenuUI::RaiderNameIndex({3, 3}, 0), 0U);
}

}  // namespace
}  // namespace vyk::quillon::gametest
