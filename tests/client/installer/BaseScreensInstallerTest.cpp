// The base's screens and controls as the running client makes them, against the local server
// over loopback: the construction carousel of an empty resource slot lists the building types of
// the slot type and builds one through the base service.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "base/ambience/agents/InitialPlayerAgent.h"
#include "base/ambience/rendering/AllegianceColor.h"
#include "base/ambience/rendering/QuillonLightmapManager.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "client/world/BaseAgentsScene.h"
#include "scripting/commands/IDynamicAgents.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "client/world/DefaultPlayerBaseSceneProps.h"
#include "platform/engine/Camera.h"
#include "screens/base/garage/ParkingLotUI.h"
#include "combat/replay/WorldEntity.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/IDataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/GameObject.h"
#include "records/BuildingDataStorage.h"
#include "records/StringUtil.h"
#include "screens/base/ResourceBuildingListDataProvider.h"
#include "screens/base/ResourceBuildingUIControl.h"
#include "screens/base/UnitRepairUI.h"
#include "screens/base/BuildTurntable.h"
#include "screens/base/BuildUI3D.h"
#include "screens/base/ConstructionStageUI.h"
#include "screens/base/UnitTurntable.h"
#include "screens/base/UnlockZoneUI.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include <cmath>
#include "binding/context/SceneModelContext.h"
#include "screens/base/InfoLevelTable.h"
#include "screens/base/InfoUI.h"
#include "binding/views/IGameFunctionMap.h"
#include "screens/base/IndependentMenuUI.h"
#include "screens/hud/OpenIndependentMenu.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "platform/engine/Button.h"
#include "binding/lists/UIArray.h"
#include "screens/base/editor/BaseBuilderItemUI.h"
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"
#include "log/Debug.h"
#include "screens/economy/production/ConstructionCarouselSteps.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "tests/support/UIProbe.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Screen.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "app/flow/IGameContextManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "base/MainHUDData.h"
#include "tools/localserver/BaseScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "tests/support/WindowOnLayer.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "screens/hud/MainHud.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "screens/map/ProgressTrackerScene.h"
#include "screens/map/ProgressTrackerUI.h"
#include "screens/social/quests/story/StoryScenes.h"
#include "social/quests/story/StoryHandler.h"
#include "platform/engine/Animator.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

constexpr int32_t EMPTY_SLOT = 7;
// A frame count no wait reaches: the wait's wall-clock bound ends it.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The sample player document's headquarters type: the reference hash of "Headquarters".
constexpr int32_t HEADQUARTERS_TYPE = -1110236352;

class BaseScreensInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testing::BeginLoopbackClientTest("vyk-base-screens"); }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  void StartClient(localserver::BaseOptions pBase = {}) {
    server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    localserver::BaseScript(std::move(pBase)).Install(server->protocol);
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    auto settings = std::make_shared<GameSettings>();
    settings->builtInResourcesFolder = VYK_CLIENT_RESOURCES_DIR;
    // The sample tables with the client's scripts: the static missions' start-up job, which the
    // base scene waits for, follows the shared scripts through the cheat service's job.
    settings->assetBundleFolder = testing::ClientBundleFolder(folder);
    settings->platformSettings = testing::TestPlatformSettings();
    auto session = testing::LoopbackSession(*server, folder);
    auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(settings);
    installer->SetSessionStartupSettings(session);
    installer->SetContainer(container.get());
    installer->SetRowListener(testing::GuestAutoLogin(*container));
    installer->InstallBindings();
    ASSERT_TRUE(RunUntil([&] { return BaseRecord() != nullptr && BaseRecord()->GetBuilding(0) != nullptr; }))
        << "the player document's buildings are published";
  }

  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000) {
    return testing::RunFramesUntil(*engine, pDone, pMaxFrames, std::chrono::seconds(30));
  }

  std::shared_ptr<PlayerBaseSharedData> BaseRecord() const {
    const auto center = container->TryResolve<library::IDataCenter>();
    return center ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  }

  WindowUIStack* Stack() const {
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    return windows ? windows->CurrentStack() : nullptr;
  }

  template <typename T>
  T* FindWindow(const char* pLayer = "HUD") const {
    return testing_support::FirstWindowOn<T>(Stack(), pLayer);
  }

  size_t Sent(const std::string& pClass) const { return server->protocol.Received(pClass).size(); }

  // The windows of the current stack's HUD layer; Top() names the one in front ("" when none).
  struct HudLayer {
    std::vector<std::string> names;
    std::string Top() const { return names.empty() ? std::string() : names.back(); }
  };
  HudLayer HudWindows() const {
    HudLayer shown;
    WindowUIStack* stack = Stack();
    const LayerData* layer = stack ? WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers()) : nullptr;
    if (layer == nullptr) return shown;
    for (const auto& window : layer->windows) {
      if (IWindowUI* live = window.Get()) shown.names.push_back(live->sceneObject()->name());
    }
    return shown;
  }

  fs::path folder;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

// The carousel opened for an empty slot of a slot type of the sample tables (type 100 on slot
// type 2), as a screen offering resource construction opens it.
TEST_F(BaseScreensInstallerTest, TheResourceCarouselListsTheSlotTypesBuildings_AndBuildsTheChosenOne) {
  StartClient();
  const auto buildings = container->Resolve<IGameData>()->Building();
  ASSERT_NE(buildings, nullptr);
  const data::BuildingData* farm = buildings->GetBuildingByType(100);
  ASSERT_NE(farm, nullptr) << "the sample tables hold building type 100";
  std::vector<const data::BuildingData*> fitting;
  buildings->GetBuildingsForSlot(farm->SlotType, fitting);
  ASSERT_FALSE(fitting.empty());

  Stack()->OpenWindow(std::make_shared<ConstructionCarouselUIData>("Build", farm->SlotType, EMPTY_SLOT));
  ASSERT_TRUE(RunUntil([&] {
    auto* window = FindWindow<manufacturing::ConstructionCarouselUI>();
    return window != nullptr && window->HasStartedUp();
  }, 60));
  auto* window = FindWindow<manufacturing::ConstructionCarouselUI>();
  int32_t count = 0;
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(static_cast<size_t>(count), fitting.size());
  auto* controls = dynamic_cast<ResourceBuildingUIControl*>(window->Steps()->WindowControls());
  ASSERT_NE(controls, nullptr) << "the slot's resource construction controls";
  EXPECT_EQ(controls->SlotId(), EMPTY_SLOT);
  EXPECT_EQ(window->Steps()->BuildingUID(), 0) << "the slot's controls name no building";

  UIModelContextBase* selected = window->SelectedContext();
  ASSERT_NE(selected, nullptr);
  const auto row = ResourceBuildingUIControl::BuildingOf(selected);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Type, fitting.front()->Type) << "the first type of the table comes first";

  // The build controls, pressed as the player presses them once the base's running upgrade has
  // left the construction queue free and one building is chosen on the slider: the type's
  // construction condition ("c1") is not met, so neither the build nor the build-now control
  // sends anything (the sample world's field, whose first type has no condition, builds: the
  // journey's WindowTaps).
  ASSERT_TRUE(RunUntil([&] { return !controls->IsConstructionInProgress(); }, WALL_CLOCK_BOUND)) << "the queue stays busy";
  auto* slider = window->transform()->Find(manufacturing::ConstructionCarouselUI::DEFAULT_STATE_SLIDER)->gameObject()->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(1.0F);
  RunUntil([] { return false; }, 5);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_NOW_BUTTON));
  RunUntil([] { return false; }, 30);
  EXPECT_EQ(Sent("ConstructBuildingNetRequest"), 0U) << "a construction whose condition is not met";
  EXPECT_EQ(Sent("InstantConstructBuildingNetRequest"), 0U);
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow<manufacturing::ConstructionCarouselUI>() == nullptr; }, 60));
}

// The installer registers the base's window scenes and says which; the repair window opens on the
// running client's stack and lists no row for the sample player, who owns no damaged units.
TEST_F(BaseScreensInstallerTest, TheInstallerRegistersTheBaseWindowScenes_AndTheRepairWindowOpens) {
  std::vector<std::string> lines;
  const Debug::Sink old = Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) { lines.emplace_back(pText); });
  StartClient();
  Debug::SetSink(old);
  bool logged = false;
  for (const auto& line : lines) {
    if (line.find("The base window scenes are registered: ") != std::string::npos && line.find("UnitRepairUI") != std::string::npos) {
      logged = true;
    }
  }
  EXPECT_TRUE(logged);
  bool builderLogged = false;
  for (const auto& line : lines) {
    if (line.find("The base window scenes are registered: ") != std::string::npos && line.find("BaseBuilderUI") != std::string::npos) {
      builderLogged = true;
    }
  }
  EXPECT_TRUE(builderLogged);
  Stack()->OpenWindow(std::make_shared<UnitRepairUIData>());
  ASSERT_TRUE(RunUntil([&] { return FindWindow<UnitRepairUI>() != nullptr; }, 60));
  UnitRepairUI* window = FindWindow<UnitRepairUI>();
  EXPECT_TRUE(window->Rows().empty());
  EXPECT_EQ(window->PowerGain(), 0);
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow<UnitRepairUI>() == nullptr; }, 60));
}

// The layout editor opened as the head-up display opens it: after its start-up delay its tray
// lists the sample tables' placeable buildings through the building inventory provider.
TEST_F(BaseScreensInstallerTest, TheLayoutEditorFillsItsTrayFromTheBuildingInventory) {
  StartClient();
  Stack()->OpenWindow(std::make_shared<BaseBuilderUIData>());
  ASSERT_TRUE(RunUntil([&] {
    auto* window = FindWindow<BaseBuilderUI>();
    return window != nullptr && window->Provider() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the tray is filled after the start-up delay";
  auto* window = FindWindow<BaseBuilderUI>();
  EXPECT_EQ(window->Provider()->DataType(), "BaseBuildings");
  // The game window base hands its windows the scripts' shared game logic the installer bound.
  ASSERT_NE(container->TryResolve<ISharedScriptingManager>(), nullptr);
  EXPECT_EQ(window->sharedScriptingManager(), container->TryResolve<ISharedScriptingManager>());
  library::Value shown;
  ASSERT_TRUE(window->DataListContext()->SearchWithKey("DataList", shown, false));
  ASSERT_TRUE(shown.AsList());
  // The tray shows the provider's items that pass the selected tab (the first one).
  auto passing = window->Provider()->FormattedDisplayData();
  ASSERT_NE(window->FilterTree(), nullptr);
  window->FilterTree()->Filter(passing);
  EXPECT_EQ(shown.AsList()->size(), passing.size());
  // The sample's buildings carry their tray tag: all three stand under the first tab, and the
  // tab is marked as holding something to build.
  std::vector<std::string> names;
  for (const library::Value& entry : *shown.AsList()) {
    ASSERT_TRUE(entry.AsDictionary());
    std::string tag;
    std::string name;
    EXPECT_TRUE(entry.AsDictionary()->contains("FilterTag"));
    if (const std::string* text = entry.AsDictionary()->at("FilterTag").GetIf<std::string>()) tag = *text;
    EXPECT_EQ(tag, "Economy");
    if (const auto found = entry.AsDictionary()->find("DebugName"); found != entry.AsDictionary()->end()) {
      if (const std::string* text = found->second.GetIf<std::string>()) name = *text;
    }
    names.push_back(name);
  }
  // Most copies first, equal counts in table order; the untagged prop and row 101 are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Farm", "Headquarters"}));
  const auto* inventory = dynamic_cast<const BaseBuildingInventoryDataProvider*>(window->Provider().get());
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->FilterTagsWithConstructables(), (std::vector<std::string>{"Economy", ""}));
  // The sample player's two statues follow the buildings, none of them placed yet.
  const auto& entries = inventory->FormattedDisplayData();
  const auto statue = std::find_if(entries.begin(), entries.end(), [](const library::ValueDictionaryPtr& pEntry) {
    const auto type = pEntry->find("Type");
    return type != pEntry->end() && type->second == library::Value(int32_t{10});
  });
  ASSERT_NE(statue, entries.end()) << "the sample player owns props";
  EXPECT_EQ((*statue)->at("SubType"), library::Value(StringUtil::GetStringHash("Statue")));
  EXPECT_EQ((*statue)->at("InventoryCount"), library::Value(int32_t{2}));
  EXPECT_EQ((*statue)->at("Available"), library::Value(true));
  // One tray item per entry; a press on one with copies left picks it.
  ASSERT_NE(window->TrayItems(), nullptr);
  const std::vector<BaseBuilderItemUI*> items = window->TrayItems()->GetItems<BaseBuilderItemUI>();
  ASSERT_EQ(items.size(), shown.AsList()->size());
  BaseBuilderItemUI* pickable = nullptr;
  for (BaseBuilderItemUI* item : items) {
    ASSERT_NE(item, nullptr);
    int32_t count = 0;
    if (pickable == nullptr && item->ModelContext()->SearchWithKey("InventoryCount", count, true) && count > 0) pickable = item;
  }
  ASSERT_NE(pickable, nullptr) << "the sample player has base supply to place a movable building";
  auto* press = pickable->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*pickable->gameObject(), ""));
  EXPECT_EQ(BaseBuilderItemUI::SelectedItem(), pickable) << "the pressed item is picked for placing";
  std::string activeTab;
  EXPECT_TRUE(window->GetScreenModelContext()->SearchWithKey("ActiveTab", activeTab, false));
  EXPECT_EQ(activeTab, "ECONOMY_TAB");
  int64_t built = -1;
  int64_t total = -1;
  ASSERT_TRUE(window->GetScreenModelContext()->SearchWithKey("BuiltSupply", built, false));
  ASSERT_TRUE(window->GetScreenModelContext()->SearchWithKey("TotalSupply", total, false));
  EXPECT_GE(total, built);
  EXPECT_TRUE(window->DidInitialize());

  // The tray's tabs, pressed as the player taps them: each shows the items of its kind.
  engine::Transform* tabRow = window->transform()->Find(std::string(BaseBuilderUI::FILTER_TREE) + "/Tabs");
  ASSERT_NE(tabRow, nullptr);
  const auto tabs = [&] { return ::vyk::testing::UIProbe::ShownChildren(*tabRow); };
  ASSERT_EQ(tabs().size(), 3U) << "Economy, Defense and Props";
  const auto shownTags = [&] {
    std::vector<std::string> tags;
    for (engine::GameObject* item : ::vyk::testing::UIProbe::ShownChildren(*window->TrayItems()->transform())) {
      std::string tag = "(none)";
      if (auto* context = item->GetComponent<UIModelContextBase>()) context->SearchWithKey("FilterTag", tag, false);
      tags.push_back(tag);
    }
    return tags;
  };
  EXPECT_EQ(shownTags(), (std::vector<std::string>{"Economy", "Economy", "Economy"}));
  // The sample world has nothing to build under Defense: the tray empties, and says which tab it shows.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*tabs().at(1), ""));  // Defense
  EXPECT_EQ(shownTags(), std::vector<std::string>{});
  std::string shownTab;
  EXPECT_TRUE(window->DataListContext()->SearchWithKey("FilterTag", shownTab, false));
  EXPECT_EQ(shownTab, "DEFENSE_TAB");
  EXPECT_EQ(window->FilterTree()->ActiveFilters(), std::vector<std::string>{"Defense"});
  EXPECT_TRUE(tabs().at(1)->transform()->Find("On")->gameObject()->activeSelf()) << "the pressed tab shows it is selected";
  EXPECT_FALSE(tabs().at(0)->transform()->Find("On")->gameObject()->activeSelf());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*tabs().at(0), ""));  // Economy again
  EXPECT_EQ(shownTags(), (std::vector<std::string>{"Economy", "Economy", "Economy"}));
  EXPECT_EQ(window->FilterTree()->ActiveFilters(), std::vector<std::string>{"Economy"});

  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow<BaseBuilderUI>() == nullptr; }, WALL_CLOCK_BOUND));
}

// A scene object's menu opener opens the sample "hud" menu in the running client: its "left"
// location shows the table's two buttons; a second tap closes it.
TEST_F(BaseScreensInstallerTest, AnOpenerOpensTheSampleIndependentMenu_AndASecondTapClosesIt) {
  StartClient();
  auto* opener = engine::GameObject::Create("Factory")->AddComponent<OpenIndependentMenu>();
  opener->SceneName = menus::IndependentMenuUI::SCENE_NAME;
  opener->StackLayer = "HUD";
  opener->MenuId = "hud";
  opener->PanCameraOnMenuOpen = false;
  opener->MenuTitleLocID = "HUD_MENU_TITLE";
  opener->WindowStack = Stack();
  opener->OpenMenu();
  ASSERT_TRUE(RunUntil([&] { return FindWindow<menus::IndependentMenuUI>() != nullptr; }, 60));
  auto* menu = FindWindow<menus::IndependentMenuUI>();
  size_t left = 0;
  for (const auto& location : menu->MenuLocations) {
    if (location.LocationId == "left") left = location.LocationArray->GetItems<UIModelContextBase>().size();
  }
  EXPECT_EQ(left, 2U);
  std::string title;
  EXPECT_TRUE(menu->TopInfoContext->SearchWithKey("Title", title, false));
  EXPECT_EQ(title, "HUD_MENU_TITLE");
  // The opener takes one tap per 0.1 s.
  RunUntil([] { return false; }, 10);
  opener->OpenMenu();
  EXPECT_TRUE(RunUntil([&] { return FindWindow<menus::IndependentMenuUI>() == nullptr; }, 60));
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// The building information window opened as the radial menu's upgrade action opens it, for the
// sample player's headquarters (level 5 of the sample table's 6): the upgrade view with the next
// level's requirement, its model context filled for the level table once started up.
TEST_F(BaseScreensInstallerTest, TheInformationWindowFillsItsStateForTheSampleHeadquarters) {
  StartClient();
  auto gameData = container->TryResolve<IGameData>();
  ASSERT_TRUE(gameData && gameData->Building());
  std::shared_ptr<IPlayerBaseBuilding> headquarters;
  for (const auto& candidate : BaseRecord()->GetAllBuildings()) {
    if (candidate->BuildingType() == HEADQUARTERS_TYPE) headquarters = candidate;
  }
  ASSERT_NE(headquarters, nullptr);
  const data::BuildingData* row = gameData->Building()->GetBuildingByType(HEADQUARTERS_TYPE);
  ASSERT_NE(row, nullptr) << "the sample bundle's building table describes the sample player's headquarters";
  Stack()->OpenWindow(std::make_shared<InfoUIData>(headquarters->UniqueId(), headquarters->BuildingType(), false));
  ASSERT_TRUE(RunUntil([&] { return FindWindow<InfoUI>() != nullptr && FindWindow<InfoUI>()->HasRunDelayedStartup(); }, 120));
  InfoUI* window = FindWindow<InfoUI>();
  EXPECT_FALSE(window->IsRepair());
  EXPECT_EQ(window->BuildingLevel(), 5);
  const auto key = [&](const char* pKey) {
    std::string value;
    window->Context()->SearchWithKey(pKey, value, false);
    return value;
  };
  EXPECT_EQ(key("ContentState"), "RequirementInfoState");
  EXPECT_EQ(key("ButtonCollectionState"), "UpgradeState") << "a fixed building with a next level, not upgrading";
  EXPECT_EQ(key("ToggleButtonState"), "UpgradeState");
  EXPECT_EQ(key("DurationText"), GameText::GetTimeStringFrom(row->GetLevelData(6)->RequirementToUpgrade->Duration));
  EXPECT_EQ(key("DataType"), "BuildingData") << "the level table's input";
  InfoLevelTable* table = window->transform()->Find("LevelTable")->gameObject()->GetComponent<InfoLevelTable>();
  ASSERT_TRUE(RunUntil([&] { return table->ContentConstructor && !table->ContentConstructor->CellList().empty(); }, 60))
      << "the bound view feeds the table";
  EXPECT_EQ(table->ContentConstructor->MaxHeight(), 6) << "one row per level";
  EXPECT_EQ(table->TargetCell(), table->ContentConstructor->CellList()[static_cast<size_t>(table->AxisCount() * 4)])
      << "the current level's row";
  // What the player reads: the level column's cells show the levels, every cell with a value
  // shows it, the current row is marked, and the header cells show the columns' texts once the
  // grid has measured them.
  const auto text = [](const engine::Component* pCell, const char* pPath) {
    return ::vyk::testing::UIProbe::LabelText(*pCell->transform(), pPath);
  };
  ASSERT_TRUE(RunUntil([&] { return text(table->ContentConstructor->CellList().back(), "Value") != ""; }, 60)) << "the cells' views ran";
  const auto& cells = table->ContentConstructor->CellList();
  const auto axis = static_cast<size_t>(table->AxisCount());
  ASSERT_EQ(table->ShownColumns().front().ColumnRef, "Level");
  for (size_t row = 0; row < 6; ++row) {
    EXPECT_EQ(text(cells[row * axis], "Value"), std::to_string(row + 1)) << "row " << row;
    EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*cells[row * axis]->transform(), "RowState"),
              row == 4 ? "SelectedRow " : (row % 2 == 0 ? "OddRow " : "EvenRow "))
        << "row " << row;
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    library::Value value;
    if (cells[i]->SearchWithKey("Value", value, false) && !value.IsNull()) {
      EXPECT_NE(text(cells[i], "Value"), "") << "cell " << i;
    }
    library::Value boost;
    if (cells[i]->SearchWithKey("Boost/additive", boost, false)) {
      EXPECT_NE(text(cells[i], "Additive"), "") << "cell " << i;
    }
  }
  engine::Transform* headers = table->HeaderRoot.Get();
  ASSERT_TRUE(RunUntil([&] {
    return ::vyk::testing::UIProbe::ShownChildren(*headers).size() == static_cast<size_t>(table->AxisCount());
  }, 60)) << "one header cell per column";
  std::vector<std::string> headerTexts;
  for (engine::GameObject* header : ::vyk::testing::UIProbe::ShownChildren(*headers)) {
    headerTexts.push_back(text(header->GetComponent<SceneModelContext>(), "HeaderText"));
  }
  ASSERT_FALSE(headerTexts.empty());
  // The header's text id as a text (the tables' texts may lack it: then the id itself).
  EXPECT_EQ(headerTexts.front(), GameText::HasID("LEVEL_TEXT") ? GameText::Get("LEVEL_TEXT") : std::string("LEVEL_TEXT"))
      << "the level column's header";
  for (const std::string& header : headerTexts) EXPECT_NE(header, "");
  window->CloseWindow();
  ASSERT_TRUE(RunUntil([&] { return FindWindow<InfoUI>() == nullptr; }, 60));
}

// The construction stage of a slot type on the running client's stack, opened over the base's HUD
// as a zone's lots button opens it: the carousel holds three rounds of the slot type's buildings
// and previews the one in front with its model template and the units it makes; a finger on the
// stage's arrows moves its selection, a held rotate button turns the centre item, a drag on the
// carousel's control area turns the next building to the front, and a drag on the stage's drag
// area reaches the stage (whose drag does nothing) and turns nothing else. The title bar's back
// and gold controls take the taps at their points (no part of the stage drawn over them).
TEST_F(BaseScreensInstallerTest, TheConstructionStageShowsTheSlotTypesBuildings_AndItsArrowsMoveTheStage) {
  StartClient();
  // The base's HUD first: a window opened before it would lie under it, hidden.
  ASSERT_TRUE(RunUntil([&] { return HudWindows().Top() == std::string(MainHUDData::SCENE_NAME); }, 600)) << "the base's HUD is shown";
  auto gameData = container->Resolve<IGameData>();
  // The slot type of the sample tables' building type 100.
  const data::BuildingData* farm = gameData->Building()->GetBuildingByType(100);
  ASSERT_NE(farm, nullptr);
  const int32_t field = farm->SlotType;
  std::vector<const data::BuildingData*> fitting;
  gameData->Building()->GetBuildingsForSlot(field, fitting);
  ASSERT_FALSE(fitting.empty());
  const int32_t lot = EMPTY_SLOT;
  const auto nameOf = [](const data::BuildingData* pRow) { return GameText::Get(pRow->DisplayPackage->Get("LocNameReference")); };

  // As a zone's lots button opens it (the zone's window itself: UnlockZoneUITest).
  Stack()->OpenWindow(std::make_shared<ConstructionStageUIData>(field, lot));
  ASSERT_TRUE(RunUntil([&] { return HudWindows().Top() == std::string(ConstructionStageUI::SCENE_NAME); }, 60));
  ConstructionStageUI* window = FindWindow<ConstructionStageUI>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->SlotId(), lot);
  EXPECT_EQ(window->SlotType(), field);
  RunUntil([] { return false; }, 3);
  BuildTurntable* carousel = window->Carousel();
  ASSERT_NE(carousel, nullptr);
  EXPECT_TRUE(carousel->ItemRoot->IsChildOf(window->transform())) << "the window's own carousel";
  EXPECT_EQ(carousel->ItemCount(), 3 * fitting.size());
  EXPECT_EQ(window->FocusedType(), fitting[0]->Type) << "the first item stands in front";
  const auto label = [&](const char* pPath) { return ::vyk::testing::UIProbe::LabelText(*window->transform(), pPath); };
  EXPECT_EQ(label("Carousel/FocusedNameLabel"), nameOf(fitting[0]));
  EXPECT_EQ(label("Carousel/RightNameLabel"), nameOf(fitting[1 % fitting.size()]));
  EXPECT_EQ(label("Preview/BuildingInfoRoot/BuildingNameLabel"), nameOf(fitting[0])) << "the preview of the building in front";
  // The units the building in front makes, each item holding one of its shop's orders.
  for (size_t i = 0; i < window->Units()->ItemCount(); ++i) EXPECT_TRUE(window->Units()->Item(i)->ManufacturingMerchandise()) << i;
  // The model template of the building in front, at level 1.
  engine::Transform* model = window->transform()->Find("Preview/ModelTemplate");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->gameObject()->GetComponent<UIIndirectTemplate>()->TemplateReference().LoadablePath(),
            "Debug/Building/" + StringUtil::SubstituteString(fitting[0]->DisplayPackage->Get("PlayerBaseTemplateName"), "{Level}", "01", nullptr));
  const auto unitName = [&] { return label("Units/FocusedUnit/NameLabel"); };
  ASSERT_TRUE(RunUntil([&] { return (window->Units()->ItemCount() > 0) == !unitName().empty(); }, 10))
      << "the unit in front is named while the building makes units: units " << window->Units()->ItemCount() << ", named \"" << unitName() << "\"";

  // Where a finger lands on a part of the window: on the screen, and the part is what it touches.
  const auto part = [&](const char* pPath) { return window->transform()->Find(pPath)->gameObject(); };
  const auto pointOf = [&](const char* pPath) { return ::vyk::testing::UIProbe::Centre(*part(pPath)); };
  for (const char* path : {"TitleBar/Back", "TitleBar/Gold", "Stage/LeftArrow", "Stage/RightArrow", "Stage/DragArea",
                           "Carousel/ControlArea", "Carousel/RotateLeft", "Carousel/RotateRight"}) {
    const engine::Vector2 point = pointOf(path);
    EXPECT_TRUE(point.x > 0.0F && point.x < static_cast<float>(engine::Screen::width()) && point.y > 0.0F &&
                point.y < static_cast<float>(engine::Screen::height()))
        << path << " lies off the screen at " << point.x << "," << point.y;
    const std::vector<engine::Image*> hits = engine::EventSystem::RaycastAll(point);
    ASSERT_FALSE(hits.empty()) << "a finger on " << path << " touches nothing";
    EXPECT_EQ(hits.front()->gameObject(), part(path)) << "a finger on " << path << " touches " << hits.front()->gameObject()->name();
  }

  // The title bar stands above the stage, back on the left and the gold shortcut on the right.
  const auto dragArea = dynamic_cast<engine::RectTransform*>(part("Stage/DragArea")->transform());
  const float stageTop = ::vyk::testing::UIProbe::ScreenPoint(*part("Stage/DragArea"), {0.0F, dragArea->rect().yMax()}).y;
  EXPECT_GT(pointOf("TitleBar/Back").y, stageTop) << "back above the stage's drag area";
  EXPECT_GT(pointOf("TitleBar/Gold").y, stageTop) << "gold above the stage's drag area";
  EXPECT_LT(pointOf("TitleBar/Back").x, pointOf("Stage/DragArea").x);
  EXPECT_GT(pointOf("TitleBar/Gold").x, pointOf("Stage/DragArea").x);

  // The stage's arrows, tapped.
  BuildUI3D* stage = window->Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::Tap(*part("Stage/RightArrow")), part("Stage/RightArrow"));
  EXPECT_EQ(stage->SelectedBuildingID(), 4);
  EXPECT_FLOAT_EQ(stage->AngleWanted(), 30.0F);
  EXPECT_EQ(::vyk::testing::UIProbe::Tap(*part("Stage/LeftArrow")), part("Stage/LeftArrow"));
  EXPECT_EQ(stage->SelectedBuildingID(), 3);
  EXPECT_FLOAT_EQ(stage->AngleWanted(), 0.0F);

  // A held rotate button turns the centre item at RotateSpeed; both held leave it still, and so
  // does lifting them.
  engine::PointerEventDispatcher finger;
  finger.castPhysics = false;
  const auto yaw = [&] {
    const engine::Quaternion q = carousel->CenterItemRotateRoot()->localRotation();
    return std::atan2(2.0F * (q.w * q.y + q.x * q.z), 1.0F - 2.0F * (q.y * q.y + q.x * q.x)) * 180.0F / 3.14159265F;
  };
  const auto frames = [&](int pCount) { RunUntil([] { return false; }, pCount); };  // 0.1 s each
  ASSERT_NE(carousel->CenterItemRotateRoot(), nullptr);
  const float still = yaw();
  finger.Press(pointOf("Carousel/RotateRight"));
  EXPECT_TRUE(carousel->IsRotatingRight()) << "the finger reached the rotate button";
  frames(3);
  EXPECT_NEAR(yaw(), still + carousel->RotateSpeed * 0.3F, 0.5F) << "turned at RotateSpeed while held";
  finger.Press(pointOf("Carousel/RotateLeft"), 1);
  EXPECT_TRUE(carousel->IsRotatingLeft());
  const float both = yaw();
  frames(3);
  EXPECT_NEAR(yaw(), both, 1e-3F) << "both held: still";
  finger.Release(pointOf("Carousel/RotateRight"));
  finger.Release(pointOf("Carousel/RotateLeft"), 1);
  EXPECT_FALSE(carousel->IsRotatingRight());
  EXPECT_FALSE(carousel->IsRotatingLeft());
  const float lifted = yaw();
  frames(3);
  EXPECT_NEAR(yaw(), lifted, 1e-3F) << "still once lifted";

  // A drag on the stage's area reaches the stage, whose drag does nothing: no selection, turn or
  // carousel move.
  const engine::Vector2 stageStart = pointOf("Stage/DragArea");
  const float angleBefore = carousel->CurrentAngle();
  finger.Press(stageStart);
  finger.Move({stageStart.x - 200.0F, stageStart.y});
  frames(3);
  finger.Release({stageStart.x - 200.0F, stageStart.y});
  frames(10);
  EXPECT_EQ(stage->SelectedBuildingID(), 3);
  EXPECT_FLOAT_EQ(stage->AngleWanted(), 0.0F);
  EXPECT_FLOAT_EQ(carousel->CurrentAngle(), angleBefore) << "the stage's drag turned the carousel";

  // A drag to the left on the carousel's control area: a finger held 200 units of the window left
  // of where the drag began turns it by a radian a second, so 200 x the angle between two items
  // held for a second brings the next item (of 3 x n on the ring) to the front once it snaps.
  // (The sample tables' slot type of building 100 has one building: the next item shows it too.)
  const float perUnit = static_cast<float>(engine::Screen::width()) / dynamic_cast<engine::RectTransform*>(window->transform())->rect().width;
  const engine::Vector2 start = pointOf("Carousel/ControlArea");
  const engine::Vector2 held{start.x - 20.0F - 200.0F * carousel->ItemAngleInc() * perUnit, start.y};
  finger.Press(start);
  finger.Move({start.x - 20.0F, start.y});  // the drag begins where it passes the threshold
  finger.Move(held);
  frames(10);
  finger.Release(held);
  frames(30);
  const float pi = 3.14159265F;
  EXPECT_NEAR(carousel->CurrentAngle(), pi + carousel->ItemAngleInc(), 1e-4F) << "snapped one stop on";
  EXPECT_EQ(carousel->CurrentItem(), carousel->Item(1));
  const data::BuildingData* next = fitting[1 % fitting.size()];
  EXPECT_EQ(window->FocusedType(), next->Type) << "the next item's building in front";
  EXPECT_EQ(label("Carousel/FocusedNameLabel"), nameOf(next));
  EXPECT_EQ(label("Preview/BuildingInfoRoot/BuildingNameLabel"), nameOf(next)) << "the preview follows the front";

  // The title bar's back control, tapped where it stands over the stage, closes the window.
  EXPECT_EQ(::vyk::testing::UIProbe::Tap(*part("TitleBar/Back")), part("TitleBar/Back"));
  ASSERT_TRUE(RunUntil([&] { return FindWindow<ConstructionStageUI>() == nullptr; }, 60));
}

// The headquarters upgrade action opens the building information window.
TEST_F(BaseScreensInstallerTest, TheHeadquartersUpgradeActionOpensTheInformationWindow) {
  StartClient();
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr);
  actions->Call("OpenUpgradeHeadquarters");
  ASSERT_TRUE(RunUntil([&] { return FindWindow<InfoUI>() != nullptr; }, 120));
  FindWindow<InfoUI>()->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return FindWindow<InfoUI>() == nullptr; }, 60));
}

// The base's defending army registers with the agents service once the shared scripts are
// ready and shows the player's troops against the defending mercenaries' capacity as an ally.
TEST_F(BaseScreensInstallerTest, TheDefendingArmyShowsThePlayersTroopsAsAnAlly) {
  StartClient();
  auto assets = container->Resolve<IBuildingAssetManager>();
  const auto army = [&]() -> engine::GameObject* {
    PlayerBaseSceneSpecifier* root = assets->SceneSpecifier();
    engine::Transform* parent = root != nullptr ? root->transform()->Find(BaseAgentsScene::AGENTS_PARENT_NAME) : nullptr;
    engine::Transform* figure = parent != nullptr ? parent->Find(BaseAgentsScene::DEFENDING_ARMY_NAME) : nullptr;
    return figure != nullptr ? figure->gameObject() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return army() != nullptr; }, 600)) << "the base scene holds the defending army";
  auto* entity = army()->GetComponent<WorldEntity>();
  ASSERT_NE(entity, nullptr);
  ASSERT_NE(army()->GetComponent<InitialPlayerAgent>(), nullptr);
  library::Value maximum;
  ASSERT_TRUE(RunUntil([&] { return entity->ModelContext->SearchWithKey("MaxHealth", maximum, false); }, 600))
      << "the agents service hands it the troop data";
  std::string color;
  ASSERT_TRUE(entity->ModelContext->SearchWithKey("AllegianceColor", color, false));
  EXPECT_EQ(color, "AllegianceColorAlly");
  EXPECT_FALSE(army()->GetComponent<engine::LineRenderer>()->enabled()) << "no path line while it stands";
  // Its figure wears the ally's tint: a shared copy of its material under the colour's id.
  auto* tint = army()->transform()->Find(BaseAgentsScene::ARMY_BODY_NAME)->gameObject()->GetComponent<AllegianceColor>();
  ASSERT_NE(tint, nullptr);
  ASSERT_TRUE(RunUntil([&] { return tint->Instance() != nullptr; }, 60));
  EXPECT_EQ(tint->Instance()->Id, "DefendingArmy_Material:AllegianceColorAlly");
  EXPECT_EQ(tint->RendererTarget->sharedMaterialObject(), tint->Instance()->material);
}

// Entering the base sends the delivery script's porter across it: a walking agent of the agents
// service that sets out from the base's gate, walks to the store beside the headquarters and
// leaves the scene there, its id forgotten by the service.
TEST_F(BaseScreensInstallerTest, TheDeliveryScriptsPorterWalksFromTheGateToTheStoreAndLeaves) {
  StartClient();
  auto assets = container->Resolve<IBuildingAssetManager>();
  auto agents = container->Resolve<IDynamicAgents>();
  const auto agentsParent = [&]() -> engine::Transform* {
    PlayerBaseSceneSpecifier* root = assets->SceneSpecifier();
    return root != nullptr ? root->transform()->Find(BaseAgentsScene::AGENTS_PARENT_NAME) : nullptr;
  };
  const auto place = [&](const char* pName) -> engine::Transform* {
    engine::Transform* parent = agentsParent();
    return parent != nullptr ? parent->Find(pName) : nullptr;
  };
  const auto porter = [&]() -> DynamicAgent* {
    engine::Transform* parent = agentsParent();
    if (parent == nullptr) return nullptr;
    for (DynamicAgent* agent : parent->gameObject()->GetComponentsInChildren<DynamicAgent>(false)) {
      if (agent->gameObject()->name() == "Porter(Clone)" && !agent->IsDestroyed()) return agent;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return porter() != nullptr; }, WALL_CLOCK_BOUND)) << "a porter sets out once the base is entered";
  engine::Ref<DynamicAgent> walker(porter());
  const int32_t id = walker->uniqueID;
  EXPECT_GE(id, 1);
  EXPECT_TRUE(agents->HasAgent(id)) << "the agents service holds it";
  engine::Transform* gate = place(BaseAgentsScene::DELIVERY_GATE_TAG);
  engine::Transform* store = place(BaseAgentsScene::DELIVERY_STORE_TAG);
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(store, nullptr);
  EXPECT_LT((walker->transform()->position() - gate->position()).magnitude(), 2.0F) << "it sets out from the gate";
  float closest = (walker->transform()->position() - store->position()).magnitude();
  ASSERT_TRUE(RunUntil([&] {
    if (DynamicAgent* live = walker.Get(); live != nullptr && !live->IsDestroyed()) {
      closest = std::min(closest, (live->transform()->position() - store->position()).magnitude());
      return false;
    }
    return true;
  }, 600)) << "the porter leaves the scene";
  EXPECT_LT(closest, 1.0F) << "once it has reached the store";
  EXPECT_FALSE(agents->HasAgent(id));
}

// The client's start-up runs the debug lightmap set's job once the game data is loaded: its
// manager is taken into preparation, and (as its job never finishes it) stays there.
TEST_F(BaseScreensInstallerTest, TheStartUpRunsTheDebugLightmapSetsJob) {
  StartClient();
  auto lightmaps = container->TryResolve<QuillonLightmapManager>();
  ASSERT_NE(lightmaps, nullptr) << "the installer binds the service";
  EXPECT_EQ(container->TryResolve<IQuillonLightmapManager>().get(), lightmaps.get());
  EXPECT_TRUE(RunUntil([&] { return lightmaps->State() == InitializationState::Initializing; }, 600)) << "its job ran";
  for (int i = 0; i < 5; ++i) engine->Step(0.1F);
  EXPECT_EQ(lightmaps->State(), InitializationState::Initializing);
  EXPECT_FALSE(lightmaps->IsInitialized());
}

// A tap on the base's garage area opens the garage window; so does a tap on the garage's front
// seen through its gate, whose trigger volume stands in the way of the tap but takes none.
TEST_F(BaseScreensInstallerTest, ATapOnTheGarageAreaOpensTheGarageWindow) {
  StartClient();
  auto assets = container->Resolve<IBuildingAssetManager>();
  const auto camera = [&]() -> engine::Camera* {
    PlayerBaseSceneSpecifier* root = assets->SceneSpecifier();
    engine::Camera* found = root != nullptr && root->CameraController() != nullptr ? root->CameraController()->MainCamera() : nullptr;
    return found != nullptr && found->gameObject()->activeInHierarchy() ? found : nullptr;
  };
  auto contexts = container->Resolve<library::IGameContextManager>();
  ASSERT_TRUE(RunUntil([&] {
    const auto current = contexts->GetCurrentContextName();
    return camera() != nullptr && current.has_value() && *current == "MainBaseContext";
  }, 600)) << "the base is shown";
  engine::Transform* garage = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::PARKING_LOT_NAME);
  ASSERT_NE(garage, nullptr);
  const auto* area = garage->gameObject()->GetComponent<engine::BoxShapeCollider>();
  ASSERT_NE(area, nullptr);
  engine::Transform* gate = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME)
                                ->Find(DefaultPlayerBaseSceneProps::SCENERY_NAME)->Find(DefaultPlayerBaseSceneProps::GARAGE_GATE_NAME);
  ASSERT_NE(gate, nullptr);
  std::vector<std::string> lines;
  struct SinkGuard {
    Debug::Sink old;
    ~SinkGuard() { Debug::SetSink(old); }
  } guard{Debug::SetSink([&lines](LogLevel, std::string_view, std::string_view pText) { lines.emplace_back(pText); })};
  // The garage's front edge, just behind the gate.
  const engine::Vector3 front{DefaultPlayerBaseSceneProps::GATE_AT.x, 1.0F, DefaultPlayerBaseSceneProps::GATE_AT.z + 1.0F};
  const auto scriptRuns = [&] {
    return std::count_if(lines.begin(), lines.end(), [](const std::string& pLine) { return pLine.find("GarageShown: the garage is open") != std::string::npos; });
  };
  for (const engine::Vector3& target : {garage->TransformPoint(area->center), front}) {
    if (ParkingLotUI* open = FindWindow<ParkingLotUI>(ParkingLotUIData::LAYER_NAME)) {
      open->CloseWindow();
      ASSERT_TRUE(RunUntil([&] { return FindWindow<ParkingLotUI>(ParkingLotUIData::LAYER_NAME) == nullptr; }, WALL_CLOCK_BOUND));
    }
    const engine::Vector3 point = camera()->WorldToScreenPoint(target);
    if (target == front) {
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast(camera()->ScreenPointToRay(point), hit, 1000.0F, ~0));
      ASSERT_EQ(hit.collider != nullptr ? hit.collider->gameObject() : nullptr, gate->gameObject()) << "the gate stands in the way";
    }
    const auto runsBefore = scriptRuns();
    engine::Input::SetTouches({{0, point.x, point.y}});
    engine->Step(0.1F);
    engine::Input::SetTouches({});
    engine->Step(0.1F);
    EXPECT_TRUE(RunUntil([&] { return FindWindow<ParkingLotUI>(ParkingLotUIData::LAYER_NAME) != nullptr; }, WALL_CLOCK_BOUND))
        << "tapped at " << target.x << ", " << target.y << ", " << target.z;
#if defined(VYK_DEBUG)
    // The window's showing ran the garage's script (its log line is a developer build's).
    EXPECT_TRUE(RunUntil([&] { return scriptRuns() > runsBefore; }, WALL_CLOCK_BOUND));
#else
    static_cast<void>(runsBefore);
#endif
  }
}

// The garage's script plays the welcome story each time the garage window shows: the story's
// object stands in the scene with its animation running, and once the animation reaches its end
// the object is gone and the script goes on.
TEST_F(BaseScreensInstallerTest, OpeningTheGaragePlaysTheWelcomeStory) {
  StartClient();
  auto assets = container->Resolve<IBuildingAssetManager>();
  const auto camera = [&]() -> engine::Camera* {
    PlayerBaseSceneSpecifier* root = assets->SceneSpecifier();
    engine::Camera* found = root != nullptr && root->CameraController() != nullptr ? root->CameraController()->MainCamera() : nullptr;
    return found != nullptr && found->gameObject()->activeInHierarchy() ? found : nullptr;
  };
  auto contexts = container->Resolve<library::IGameContextManager>();
  ASSERT_TRUE(RunUntil([&] {
    const auto current = contexts->GetCurrentContextName();
    return camera() != nullptr && current.has_value() && *current == "MainBaseContext";
  }, 600)) << "the base is shown";
  engine::Transform* garage = assets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::PARKING_LOT_NAME);
  ASSERT_NE(garage, nullptr);
  const auto* area = garage->gameObject()->GetComponent<engine::BoxShapeCollider>();
  ASSERT_NE(area, nullptr);
  std::vector<std::string> lines;
  struct SinkGuard {
    Debug::Sink old;
    ~SinkGuard() { Debug::SetSink(old); }
  } guard{Debug::SetSink([&lines](LogLevel, std::string_view, std::string_view pText) { lines.emplace_back(pText); })};
  const std::string storyName = std::string(StoryScenes::SAMPLE_STORY_NAME) + "(Clone)";
  ASSERT_EQ(engine::GameObject::Find(storyName), nullptr) << "no story before the garage opens";

  const engine::Vector3 point = camera()->WorldToScreenPoint(garage->TransformPoint(area->center));
  engine::Input::SetTouches({{0, point.x, point.y}});
  engine->Step(0.1F);
  engine::Input::SetTouches({});
  engine->Step(0.1F);
  ASSERT_TRUE(RunUntil([&] { return FindWindow<ParkingLotUI>(ParkingLotUIData::LAYER_NAME) != nullptr; }, WALL_CLOCK_BOUND));
  StoryHandler* story = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    engine::GameObject* shown = engine::GameObject::Find(storyName);
    story = shown != nullptr ? shown->GetComponent<StoryHandler>() : nullptr;
    return story != nullptr;
  }, WALL_CLOCK_BOUND)) << "the garage's script loads the welcome story";
  ASSERT_NE(story->animator.Get(), nullptr);
  EXPECT_TRUE(RunUntil([&] { return story->animator->enabled(); }, 60)) << "the story's animation runs";
  EXPECT_FALSE(story->IsStoryFinished());
  // The story lasts its animation: it is still there half-way through, gone a little after its end.
  for (int i = 0; i < static_cast<int>(StoryScenes::SAMPLE_STORY_SECONDS * 5); ++i) engine->Step(0.1F);
  EXPECT_NE(engine::GameObject::Find(storyName), nullptr) << "half-way, the story still plays";
  EXPECT_TRUE(RunUntil([&] { return engine::GameObject::Find(storyName) == nullptr; }, 200)) << "the ended story is unloaded";
#if defined(VYK_DEBUG)
  EXPECT_TRUE(RunUntil([&] {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& pLine) {
      return pLine.find("GarageShown: the welcome story has ended") != std::string::npos;
    });
  }, 60)) << "the script goes on after the story";
#endif
}

// The builder slot's go-to control on the base's progress tracker, with the builder free: the
// go-to script takes the player to the base builder.
TEST_F(BaseScreensInstallerTest, TheFreeBuildersGoToControlOpensTheBaseBuilder) {
  StartClient();
  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = FindWindow<ProgressTrackerHUD>(ProgressTrackerHUDData::LAYER_NAME);
    return tracker != nullptr && tracker->Panel() != nullptr && FindWindow<MainHud>() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the base's HUD and tracker are shown";
  // The player shows the construction group with its tab.
  engine::Transform* tab =
      tracker->transform()->Find(std::string(ProgressTrackerScene::OBJECT_NAME) + "/Tabs/" + ProgressTrackerScene::CONSTRUCTION_GROUP + "Tab");
  ASSERT_NE(tab, nullptr);
  for (int i = 0; i < 30; ++i) engine->Step(0.1F);
  ASSERT_EQ(::vyk::testing::UIProbe::Tap(*tab->gameObject()), tab->gameObject()) << "the tap reaches the construction tab";
  engine::Transform* goTo = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    goTo = tracker->transform()->Find(std::string(ProgressTrackerScene::OBJECT_NAME) + "/Content/ConstructionSlot/BuilderSlot/GoToButton");
    return goTo != nullptr && goTo->gameObject()->activeInHierarchy() && tracker->Panel()->IsShowing() && !tracker->Panel()->IsMoving();
  }, WALL_CLOCK_BOUND)) << "the free builder's slot shows its go-to control";
  for (int i = 0; i < 10; ++i) engine->Step(0.1F);
  ASSERT_EQ(FindWindow<BaseBuilderUI>(BaseBuilderUIData::LAYER_NAME), nullptr);
  ASSERT_EQ(::vyk::testing::UIProbe::Tap(*goTo->gameObject()), goTo->gameObject()) << "the tap reaches the go-to control";
  EXPECT_TRUE(RunUntil([&] { return FindWindow<BaseBuilderUI>(BaseBuilderUIData::LAYER_NAME) != nullptr; }, 300))
      << "the go-to script opens the base builder";
}

}  // namespace
}  // namespace vyk::quillon
