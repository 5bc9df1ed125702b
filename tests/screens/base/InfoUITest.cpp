// The building information window opened on a window stack: its view and button states over a
// table of base states, the level table's input after the delayed start-up, the upgrade button's
// checks and command, the demolish confirmation and back, and its closing when its slot is built
// on, when its building reaches its highest level and when its building is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "data/core/GameUtil.h"
#include "app/runtime/Time.h"
#include "app/services/GoToAccess.h"
#include "app/services/IScriptingManager.h"
#include "base/IPlayerBaseManager.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseBuildingAnchors.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "platform/engine/Button.h"
#include "platform/engine/Physics.h"
#include "screens/base/InfoUI3D.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/InfoLevelTable.h"
#include "screens/base/InfoUI.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"
#include "tests/support/ScriptStarts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "screens/base/SceneParts.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon::gametest {
namespace {

using sceneparts::Named;

constexpr int32_t FARM = 4;
// InfoUIData takes either a building id or a slot id as its first argument. Type, id and slot have
// different values here, so a mix-up of the two would show in the recorded commands.
constexpr int64_t FARM_ID = 40;
constexpr int32_t FARM_SLOT = 12;
constexpr int64_t FREE_SECONDS = 300;

// A moveable farm of three levels, each upgrade 60 s and free, its demolition at once free from
// level 2 on; one builder; the last 300 s of an upgrade finish for free.
class InfoTables final : public testing::NullGameData {
 public:
  // With gifts: levels 2 and 3 hand out the gift tree "FarmGift" every hour.
  explicit InfoTables(bool pWithGifts = false) {
    data::GameVariablesDataStorage variables;
    // The variables are stored by name, so these keys have to stay spelled exactly as they are. A
    // limit of 1 means that a single running upgrade already fills the building queue.
    for (const auto& [name, value] : std::vector<std::pair<std::string, int64_t>>{{"MaxSimulataneousBuildingActions", 1},
                                                                                {"FinishForFreeBuildingSeconds", FREE_SECONDS}}) {
      variables.PlayerVariableByName.insert_or_assign(
          name, data::PlayerVariable(name, 1, std::make_shared<data::BoostableLong>(value, std::vector<int32_t>{}, "Player")));
    }
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
    data::BuildingData farm;
    farm.Type = FARM;
    farm.Moveable = true;
    farm.SlotType = 3;
    farm.DisplayPackage.emplace();
    farm.DisplayPackage->contents["LocNameReference"] = std::string("FARM_NAME");
    farm.dataByLevel.emplace();
    // The rows get power 10, 20 and 30. Level 3 is the highest, so a farm at level 2 that is being
    // upgraded is already on its way to the top.
    for (int32_t level = 1; level <= 3; ++level) {
      data::BuildingLevelData row;
      row.LevelID = level;
      row.Power = level * 10;
      row.DestructionSeconds = 30;
      row.RequirementToUpgrade.emplace();
      row.RequirementToUpgrade->Duration = 60;
      // Level 1 keeps no cost list at all, while levels 2 and 3 have one that is present but
      // empty. The two are treated differently: an empty list makes the demolition at once free,
      // an absent one refuses it.
      if (level >= 2) row.destructionCosts.emplace();
      if (pWithGifts && level >= 2) {
        // The gift map is optional as well and is created only for the levels that get an entry.
        // Level 1 stays without one, so the gift column has something that differs between levels.
        row.cooldownByGiftTree.emplace();
        row.cooldownByGiftTree->insert_or_assign("FarmGift", 3600);
      }
      farm.dataByLevel->insert_or_assign(level, row);
    }
    data::BuildingDataStorage buildings;
    // The farm is copied into the table here, so its rows have to be complete by this point.
    buildings.buildings = std::vector<data::BuildingData>{farm};
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  // The getters hand out whatever these members hold at the time, so a test can put another table
  // in place before it opens a window.
  std::shared_ptr<const GameVariablesGameData> variableTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
};

class Farm final : public IPlayerBaseBuilding {
 public:
  Farm(int64_t pId, int32_t pSlot) : id(pId), slot(pSlot) {}
  int32_t BuildingType() const override { return FARM; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return id; }
  int32_t SlotId() const override { return slot; }
  float UpgradeTimestamp() const override { return upgradeEnd; }
  int64_t id;
  int32_t slot;
  int32_t level = 1;
  // A negative value means no upgrade. A running upgrade holds its end as a point on the clock
  // that Now() reads, not as a remaining time.
  float upgradeEnd = -1.0F;
};

class Base final : public PlayerBaseSharedData {
 public:
  // An unknown id gives null. After a test clears the farms, this is how a window opened for a
  // building id finds that its building is gone.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pId) const override {
    for (const auto& farm : farms) {
      if (farm->UniqueId() == pId) return farm;
    }
    return nullptr;
  }
  // The farms are added after whatever the output already holds; it is not cleared first.
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    pOutput.insert(pOutput.end(), farms.begin(), farms.end());
  }
  // Picks the running upgrade with the earliest end: with ends in 600 s and 30 s it is the second
  // farm. On a tie the farm listed first stays, and with no upgrade running the result is null.
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override {
    std::shared_ptr<Farm> next;
    for (const auto& farm : farms) {
      if (farm->IsBeingUpgraded() && (!next || farm->upgradeEnd < next->upgradeEnd)) next = farm;
    }
    return next;
  }
  // The list starts with the one farm most tests open. The tests change it directly, adding,
  // clearing or editing farms between refreshes.
  std::vector<std::shared_ptr<Farm>> farms{std::make_shared<Farm>(FARM_ID, FARM_SLOT)};
};

// The commands the window sent, in a block that outlives the window.
struct Sent {
  // Each entry is the building id and whether the upgrade was asked for at once.
  std::vector<std::pair<int64_t, bool>> upgrades;
  // Each entry is the building type and the slot, in that order.
  std::vector<std::pair<int32_t, int32_t>> constructions;
  std::vector<int64_t> demolitions;
  // Runs parallel to the demolitions: entry i tells whether demolition i was asked for at once.
  std::vector<bool> instantDemolitions;
};

// Hands out a model with a graphics part at once, with building anchors of menu size 250.
class Models final : public IBuildingAssetManager {
 public:
  bool LoadBuilding(int32_t pType, int32_t pLevel, const BuildingLoadedCallback& pCallback, int64_t pId) override {
    // The requests are kept as type and level pairs, so a test can check which level's model was
    // asked for as well as which one is shown.
    loads.emplace_back(pType, pLevel);
    // The level becomes part of the name, "Farm_02" for level 2, so a test can read from the shown
    // model which level it belongs to.
    engine::GameObject* model = engine::GameObject::Create("Farm_0" + std::to_string(pLevel));
    engine::GameObject* graphics = engine::GameObject::Create("Graphics");
    graphics->transform()->SetParent(model->transform(), false);
    model->AddComponent<PlayerBaseBuildingGraphicsHandler>()->graphicsParent = graphics->transform();
    model->AddComponent<PlayerBaseBuildingAnchors>();
    // The callback runs before the function returns, so no extra frames are needed for loading.
    pCallback(model, pId);
    return true;
  }
  PlayerBaseSceneSpecifier* SceneSpecifier() const override { return nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  std::vector<std::pair<int32_t, int32_t>> loads;
};

// One object serves both interfaces and only records what is asked. It never changes the base, so
// after a command the farms are as they were until the test edits them.
class Commands final : public IPlayerBaseManager, public IBuildingCommands {
 public:
  explicit Commands(std::shared_ptr<Sent> pSent) : sent(std::move(pSent)) {}
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t) const override { return nullptr; }
  // The command is recorded and no response task is given back, so the window has to act on its
  // own checks without waiting for a reply.
  std::shared_ptr<network::ResponseTask> ConstructBuilding(int32_t pType, int32_t pSlot, bool) override {
    sent->constructions.emplace_back(pType, pSlot);
    return nullptr;
  }
  void DemolishBuilding(int64_t pId, bool pInstant) override {
    // Both lists grow together, which keeps their indices matched.
    sent->demolitions.push_back(pId);
    sent->instantDemolitions.push_back(pInstant);
  }
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pId, bool pInstant) override {
    sent->upgrades.emplace_back(pId, pInstant);
    return nullptr;
  }
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t) override { return nullptr; }
  std::shared_ptr<Sent> sent;
};

class InfoUITest : public GameWindowFixture {
 protected:
  // The shared window set-up comes first because the container and the main loop used below belong
  // to it. Texts, scenes and services follow before any window opens, and the base is published
  // last.
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"FARM_NAME", "Farm"},
                       {"MENU_INFO", "Information"},
                       {"REPAIR_TEXT", "Repair"},
                       {"UPGRADE_TEXT", "Upgrade"},
                       {"REQUIREMENT_NEEDED_PROMPT_TITLE", "Requirement needed"},
                       {"REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING", "The builders are busy"},
                       {"LEVEL_FULL_TEXT", "Level"},
                       {"PLAYER_STRENGTH_TEXT", "Power"}});
    // The window opens from its registered scene, so a missing registration stops the set-up here
    // instead of surfacing later as a null window in each test.
    const auto names = BaseWindowScenes::Register();
    ASSERT_NE(std::find(names.begin(), names.end(), "InfoUI"), names.end());
    container.BindInstance<IGameData>(tables);
    // The same object is bound under both interfaces, so whichever one the window uses, its
    // commands end up in the same record.
    container.BindInstance<IPlayerBaseManager>(commands);
    container.BindInstance<IBuildingCommands>(commands);
    container.BindInstance<IBuildingAssetManager>(models);
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
    // Layer names are reached through static functions and may already be set by an earlier test,
    // so the layer is named only when the lookup gives a negative number.
    if (engine::LayerMask::NameToLayer(InfoUI3D::RENDER_STAGE_LAYER) < 0) engine::LayerMask::SetLayerName(22, InfoUI3D::RENDER_STAGE_LAYER);
    Publish();
  }
  void TearDown() override {
    // The windows are taken down while their texts are still there; the texts are cleared after
    // that.
    GameWindowFixture::TearDown();
    GameText::Clear();
  }
  // Hands the base to the data centre again under the same key. It is the same object each time,
  // so editing a farm alone tells an open window nothing: the tests that expect one to react edit,
  // publish and then settle.
  void Publish() {
    h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(base));
  }
  // Opening takes effect over some frames, so the stack is settled before the top window is read.
  // The result is null when no such window is on top, which callers check first.
  InfoUI* Open(std::shared_ptr<InfoUIData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle();
    return Top<InfoUI>("HUD");
  }
  // Opens by building id; the flag chooses the information view (true) or the upgrade view
  // (false). The form with a slot id has no such flag.
  InfoUI* OpenFarm(bool pInfoState) { return Open(std::make_shared<InfoUIData>(FARM_ID, FARM, pInfoState)); }
  // Reads a text from the window's context. A null window or one without a context gives an empty
  // text, so a comparison fails with a readable value instead of a crash.
  static std::string Key(InfoUI* pWindow, const std::string& pKey) {
    std::string value;
    if (pWindow != nullptr && pWindow->Context() != nullptr) pWindow->Context()->SearchWithKey(pKey, value, false);
    return value;
  }
  float Now() const { return library::Time::Default().RealTime(); }

  std::shared_ptr<InfoTables> tables = std::make_shared<InfoTables>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  // The commands are built from this record, so it has to stay declared above them. The test keeps
  // its own share and can read it after the window has closed.
  std::shared_ptr<Sent> sent = std::make_shared<Sent>();
  std::shared_ptr<Commands> commands = std::make_shared<Commands>(sent);
  std::shared_ptr<Models> models = std::make_shared<Models>();
};

TEST_F(InfoUITest, TheViewAndButtonStatesFollowTheBase) {
  struct Case {
    const char* name;
    bool infoState;
    float farmUpgradeIn;   // < 0: no upgrade
    float otherUpgradeIn;  // a second farm's upgrade, < 0: none
    const char* content;
    const char* collection;
    const char* toggle;
    const char* button;
    const char* nowButton;
  };
  // The last two cases differ only in which upgrade ends first. With the farm's own 600 s alone it
  // is the next to complete, and the window offers to speed it up. With another ending in 30 s the
  // farm is no longer next, so the view falls back to the upgrade buttons, disabled because the
  // single builder is taken.
  const std::vector<Case> cases{
      {"information view of a moveable farm", true, -1, -1, "LevelInfoState", "DestroyState", "DestroyState", "DefaultState",
       "DefaultState"},
      {"upgrade view", false, -1, -1, "RequirementInfoState", "UpgradeState", "UpgradeState", "DefaultState", "DefaultState"},
      {"its own upgrade ends first", false, 600, -1, "RequirementInfoState", "SpeedUpState", "UpgradeState", "DefaultState",
       "DisabledState"},
      {"another upgrade ends first and fills the queue", false, 600, 30, "RequirementInfoState", "UpgradeState", "UpgradeState",
       "DisabledState", "DisabledState"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the second farm a former case may have added. The first farm is kept, so its upgrade
    // end is written anew for each case.
    base->farms.resize(1);
    // The table gives times from now; the farm needs a point on the clock, so the current time is
    // added unless the value stands for no upgrade.
    base->farms[0]->upgradeEnd = c.farmUpgradeIn < 0 ? -1.0F : Now() + c.farmUpgradeIn;
    if (c.otherUpgradeIn >= 0) {
      base->farms.push_back(std::make_shared<Farm>(41, 13));
      base->farms[1]->upgradeEnd = Now() + c.otherUpgradeIn;
    }
    InfoUI* window = OpenFarm(c.infoState);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Key(window, "ContentState"), c.content);
    EXPECT_EQ(Key(window, "ButtonCollectionState"), c.collection);
    EXPECT_EQ(Key(window, "ToggleButtonState"), c.toggle);
    EXPECT_EQ(Key(window, "ButtonState"), c.button);
    EXPECT_EQ(Key(window, "NowButtonState"), c.nowButton);
    EXPECT_EQ(Key(window, "DurationText"), GameText::GetTimeStringFrom(60)) << "the next level's requirement is written in either view";
    EXPECT_EQ(TitleBar::Title(), c.infoState ? "Information" : "Upgrade");
    // Each case closes its window, so the next one opens on an empty layer and the top window is
    // surely its own.
    window->CloseWindow();
    Settle();
    EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
  }
}

TEST_F(InfoUITest, TheLevelTableGetsItsInputAfterTheDelayedStartup) {
  InfoUI* window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  // The level table is fed in a delayed start-up step, so the checks below make sense only once
  // that step has run.
  EXPECT_TRUE(window->HasRunDelayedStartup());
  EXPECT_EQ(Key(window, "DataType"), "BuildingData");
  int32_t level = 0;
  // The table's input is read back from the window's context: the data type, and the level of the
  // farm, which is 1.
  ASSERT_TRUE(window->Context()->SearchWithKey("Level", level, false));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(window->buildingInfo->BuildingNameLabel->text(), "Farm");
  // The name and the level also show over the upgrade view, in the window's own labels.
  for (const char* label : {"BuildingNameLabel", "BuildingLevelLabel"}) {
    engine::Transform* own = window->buildingInfo->transform()->Find(label);
    // The upgrade view has labels of the same names under its own root. They have to carry the
    // same text as the window's, and the check for emptiness keeps two blank labels from passing
    // as equal.
    engine::Transform* upgrade = window->buildingInfo->transform()->Find(std::string("BuildingUpgradeRoot/") + label);
    ASSERT_NE(own, nullptr) << label;
    ASSERT_NE(upgrade, nullptr) << label;
    EXPECT_FALSE(own->gameObject()->GetComponent<engine::Text>()->text().empty()) << label;
    EXPECT_EQ(upgrade->gameObject()->GetComponent<engine::Text>()->text(), own->gameObject()->GetComponent<engine::Text>()->text())
        << label;
  }
  auto* table = window->transform()->Find("LevelTable")->gameObject()->GetComponent<InfoLevelTable>();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ContentConstructor);
  EXPECT_EQ(table->AxisCount(), 2) << "the level and the changing power";
  // Two columns over three levels give 2 x 3 = 6 cells. The farm has no boosts, so no further
  // column appears.
  EXPECT_EQ(table->ContentConstructor->CellList().size(), 6U);
  // The current level's row, filled from the building under "Context" and the level under
  // "Level": its power shows.
  Settle();
  engine::Transform* power = window->transform()->Find("CurrentLevel/Power");
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->gameObject()->GetComponent<engine::Text>()->text(), "10");
}

// The level details pop-up a building's radial menu opens (the generic content window with the
// building's level-table context) shows the building's level table.
TEST_F(InfoUITest, TheLevelDetailsPopUpShowsTheBuildingsLevelTable) {
  const data::BuildingData* farm = tables->buildingTable->GetBuildingByType(FARM);
  ASSERT_NE(farm, nullptr);
  auto context = std::make_shared<library::ValueDictionary>();
  // The record shares ownership of the whole building table while pointing at one building inside
  // it, so the context keeps the farm's data alive without copying it.
  GameUtil::SetLevelupTableContext(1, library::Value::Record(std::shared_ptr<const data::BuildingData>(tables->buildingTable, farm)), *context);
  Stack()->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, InfoUI::LEVEL_DETAILS_CONTENT, context,
                                                              engine::Vector2{0.0F, 0.0F}));
  Settle();
  auto* popup = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Contents(), nullptr) << "the pop-up shows its content";
  // The content is made inside the pop-up, so the table is looked up under the contents and not
  // under the window itself.
  engine::Transform* found = popup->Contents()->transform()->Find("LevelTable");
  ASSERT_NE(found, nullptr);
  auto* table = found->gameObject()->GetComponent<InfoLevelTable>();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->ContentConstructor);
  EXPECT_EQ(table->AxisCount(), 2) << "the level and the changing power";
  EXPECT_EQ(table->ContentConstructor->CellList().size(), 6U);
}

TEST_F(InfoUITest, AFarmWithGiftsShowsItsGiftColumnInTheLevelTable) {
  // Only the building table is taken over; the temporary object it comes from is gone after this
  // line, and the shared pointer keeps the table alive. It is exchanged before the window opens,
  // so the level table is built from it.
  tables->buildingTable = InfoTables(true).buildingTable;  // the bound tables, now with gifts
  InfoUI* window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  auto* table = window->transform()->Find("LevelTable")->gameObject()->GetComponent<InfoLevelTable>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->AxisCount(), 3) << "the level, the changing power and the gifts";
}

TEST_F(InfoUITest, ASlotWindowIsARepairView_AndClosesOnceABuildingStandsOnItsSlot) {
  // With no farm left, the slot is empty, and publishing before the window opens makes it start
  // from that state.
  base->farms.clear();
  Publish();
  // The form with two arguments opens the window for a slot instead of a building. There is no
  // building to read, so the level is 0.
  InfoUI* window = Open(std::make_shared<InfoUIData>(FARM_SLOT, FARM));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsRepair());
  EXPECT_EQ(window->BuildingLevel(), 0);
  EXPECT_EQ(Key(window, "ButtonCollectionState"), "RepairState");
  EXPECT_EQ(TitleBar::Title(), "Repair");
  // The same button that sends an upgrade for a standing building sends a construction here, with
  // the farm's type and this window's slot.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::UPGRADE_BUTTON));
  Settle();
  ASSERT_EQ(sent->constructions.size(), 1U);
  EXPECT_EQ(sent->constructions[0], std::make_pair(FARM, FARM_SLOT));
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr) << "a passed build check closes the window";

  // The recorded command built nothing in the base, so the slot is still empty and the window
  // opens for it a second time.
  window = Open(std::make_shared<InfoUIData>(FARM_SLOT, FARM));
  ASSERT_NE(window, nullptr);
  // A farm now stands on the window's slot 12. Publishing is what makes the open window notice it
  // and close.
  base->farms.push_back(std::make_shared<Farm>(FARM_ID, FARM_SLOT));
  Publish();
  Settle();
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
}

TEST_F(InfoUITest, AWindowWhoseBuildingIsGoneCloses_InsteadOfBuildingOnNoSlot) {
  InfoUI* window = OpenFarm(false);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->IsRepair());
  // The window was opened for a building id and has no slot to build on. When the id finds nothing
  // any more it must close; turning into a repair view could send a construction, which the last
  // check rules out.
  base->farms.clear();  // its demolition ended
  Publish();
  Settle();
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
  EXPECT_TRUE(sent->constructions.empty());
}

TEST_F(InfoUITest, TheWindowClosesAtTheHighestLevel_OrWhileBeingUpgradedToIt) {
  InfoUI* window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  base->farms[0]->level = 2;
  // At level 2 the running upgrade leads to level 3, the highest, so nothing is left to upgrade
  // and the refresh closes the window.
  base->farms[0]->upgradeEnd = Now() + 100;
  Publish();
  Settle();
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr) << "level 2 upgrading to 3, the highest";
  base->farms[0]->upgradeEnd = -1;
  window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  // This refresh changes nothing in the base. It shows that the closing above came from the
  // upgrade to level 3 and not from the refresh as such.
  Publish();
  Settle();
  EXPECT_NE(Top<InfoUI>("HUD"), nullptr) << "level 2 with no upgrade stays";
  base->farms[0]->level = 3;
  Publish();
  Settle();
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
}

TEST_F(InfoUITest, UpgradeChecksTheQueueFirst_ThenSendsTheUpgradeAndCloses) {
  base->farms.push_back(std::make_shared<Farm>(41, 13));
  // The other farm's upgrade uses up the limit of one building action, while the farm in the
  // window is idle.
  base->farms[1]->upgradeEnd = Now() + 600;  // the only builder is busy
  InfoUI* window = OpenFarm(false);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::UPGRADE_BUTTON));
  Settle();
  EXPECT_TRUE(sent->upgrades.empty());
  // The failed check opens a prompt on its own layer. The info window stays open below it, so its
  // pointer is used again after the prompt is closed.
  PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->ContentText(), "The builders are busy");
  prompt->CloseWindow();
  Settle();
  // The builder is free again without a publish: the press runs the check against the base as it
  // is at that moment.
  base->farms[1]->upgradeEnd = -1;
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::UPGRADE_BUTTON));
  Settle();
  ASSERT_EQ(sent->upgrades.size(), 1U);
  // The second value is false because this button asks for the normal, timed upgrade.
  EXPECT_EQ(sent->upgrades[0], std::make_pair(FARM_ID, false));
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
}

TEST_F(InfoUITest, BackWithTheDemolishConfirmationOpenHidesItOnly) {
  InfoUI* window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_BUTTON));
  ASSERT_TRUE(window->DestroyPromptRoot->activeSelf());
  // The farm's destruction time of 30 s is shown in the game's own time format.
  EXPECT_EQ(window->DestroyTimeLabel->text(), GameText::GetTimeStringFrom(30));
  // With the confirmation open, closing is used up by it: the confirmation is hidden and the same
  // window is still on top after settling.
  window->CloseWindow();
  Settle();
  EXPECT_EQ(Top<InfoUI>("HUD"), window);
  EXPECT_FALSE(window->DestroyPromptRoot->activeSelf());
  // The confirmation can be opened again after it was hidden. Confirming sends the demolition and
  // this time closes the window itself.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_BUTTON));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_CONFIRM_BUTTON));
  Settle();
  EXPECT_EQ(sent->demolitions, std::vector<int64_t>{FARM_ID});
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
}

TEST_F(InfoUITest, AnUpgradePastTheFreeAllowanceRefreshesIntoTheFreeFinishOnceTheAllowanceIsReached) {
  // The upgrade has 310 s left and the last 300 are free, so the free finish becomes available
  // after 10 s.
  base->farms[0]->upgradeEnd = Now() + FREE_SECONDS + 10;
  InfoUI* window = OpenFarm(false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Key(window, "ButtonCollectionState"), "SpeedUpState");
  ASSERT_NE(window->FreeFinishTrigger(), nullptr);
  EXPECT_TRUE(window->FreeFinishTrigger()->IsRunning());
  // Six frames of one second leave 310 - 6 = 304 s, still above the free 300, so the state must
  // not have changed.
  for (int i = 0; i < 6; ++i) h.Frame(1.0F);
  EXPECT_EQ(Key(window, "ButtonCollectionState"), "SpeedUpState") << "4 s of the 10 left";
  // Fourteen seconds in all leave 296, inside the free 300. Nothing is published in between, so
  // the new state can come only from the trigger.
  for (int i = 0; i < 8; ++i) h.Frame(1.0F);
  EXPECT_EQ(Key(window, "ButtonCollectionState"), "FreeFinishState") << "refreshed by the trigger alone";
  EXPECT_EQ(Key(window, "ButtonState"), "DefaultState");
  EXPECT_EQ(Key(window, "NowButtonState"), "DisabledState");
  EXPECT_FALSE(window->FreeFinishTrigger()->IsRunning()) << "not armed again inside the free window";
  window->CloseWindow();
  Settle();
}

TEST_F(InfoUITest, TheModelIsShownOnTheRenderStage_AndAnEmptySlotShowsTheFirstLevelsModel) {
  base->farms[0]->level = 2;
  InfoUI* window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  InfoUI3D* model = window->info3D.Get();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->ShownModel(), nullptr);
  EXPECT_EQ(model->ShownModel()->name(), "Farm_02(Graphic)");
  EXPECT_EQ(model->ShownModel()->layer(), engine::LayerMask::NameToLayer(InfoUI3D::RENDER_STAGE_LAYER));
  EXPECT_EQ(model->ShownModel()->transform()->parent(), model->InfoBuildingModelRoot.Get());
  EXPECT_TRUE(model->InfoModelRoot->gameObject()->activeSelf());
  EXPECT_FALSE(model->UpgradeModelRoot->gameObject()->activeSelf());
  EXPECT_NEAR(model->InfoBuildingModelRoot->localScale().x, 0.68F, 1e-5) << "anchors of menu size 250";
  // The model is tracked by a reference that turns false on destruction, since the refresh after
  // the toggle makes a new one in its place.
  engine::Ref<engine::GameObject> first(model->ShownModel());
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::UPGRADE_TOGGLE_BUTTON));
  Settle(2);
  EXPECT_FALSE(first) << "each refresh makes the model again";
  window->CloseWindow();
  Settle();

  base->farms.clear();
  Publish();
  // Clearing the record makes sure the last request read below comes from the window opened for
  // the empty slot.
  models->loads.clear();
  window = Open(std::make_shared<InfoUIData>(FARM_SLOT, FARM));
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(models->loads.empty());
  // A slot without a building has level 0, and there is no such model, so level 1 is requested
  // instead.
  EXPECT_EQ(models->loads.back(), std::make_pair(FARM, 1)) << "level 0 shows the level-1 model";
  window->CloseWindow();
  Settle();
}

TEST_F(InfoUITest, DemolitionAtOnceNeedsItsCosts_AnAbsentCostListKeepsTheWindowOpen) {
  InfoUI* window = OpenFarm(true);  // level 1: no destruction costs at all
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_BUTTON));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_NOW_BUTTON));
  Settle();
  // An absent cost list counts as not payable: nothing is sent, the confirmation is hidden and the
  // window remains.
  EXPECT_TRUE(sent->demolitions.empty());
  EXPECT_FALSE(window->DestroyPromptRoot->activeSelf()) << "the confirmation closes";
  EXPECT_EQ(Top<InfoUI>("HUD"), window) << "the window stays";
  window->CloseWindow();
  Settle();

  // Level 2 has a cost list with nothing in it. There is nothing to pay, so the same two presses
  // now send the demolition, flagged as at once, and close the window.
  base->farms[0]->level = 2;  // free at once from level 2 on
  window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_BUTTON));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::DEMOLISH_NOW_BUTTON));
  Settle();
  EXPECT_EQ(sent->demolitions, std::vector<int64_t>{FARM_ID});
  EXPECT_EQ(sent->instantDemolitions, std::vector<bool>{true});
  EXPECT_EQ(Top<InfoUI>("HUD"), nullptr);
}

TEST_F(InfoUITest, TheUpgradePanelsStatIconsShowNoImage_TheNextOneOnlyBelowTheHighestLevel) {
  std::vector<std::string> swapped;
  // The swap is installed for the whole program and writes into the local list by reference, so it
  // has to be removed before the list goes out of scope.
  UIUtils::SetSpriteSwap([&](engine::Image*, const std::string& pName) {
    swapped.push_back(pName);
    return true;
  });
  InfoUI* window = OpenFarm(false);
  ASSERT_NE(window, nullptr);
  InfoUIBuildingInfo* panel = window->buildingInfo.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->BuildingNextStatIcon.Get(), nullptr);
  EXPECT_TRUE(panel->BuildingUpgradeRoot->activeSelf());
  EXPECT_TRUE(panel->BuildingNextStatIcon->gameObject()->activeSelf());
  // The farm is at level 1, so both icons are set, the current one and the next: two requests for
  // the same no-image name.
  EXPECT_EQ(std::count(swapped.begin(), swapped.end(), std::string(InfoUIBuildingInfo::NO_IMAGE)), 2);
  // The panel is called directly with the highest level, which leaves no next level to show, so
  // the second icon is hidden while the first stays.
  panel->SetBuildingUpgrade(*tables->buildingTable->GetBuildingByType(FARM), 3);
  EXPECT_TRUE(panel->BuildingStatIcon->gameObject()->activeSelf());
  EXPECT_FALSE(panel->BuildingNextStatIcon->gameObject()->activeSelf()) << "no level 4";
  UIUtils::SetSpriteSwap(nullptr);
  window->CloseWindow();
  Settle();
}

TEST_F(InfoUITest, TheSpeedUpAndGachaButtonsOpenTheirCarouselsOnTheGameStack) {
  // The carousels open from their registered scenes, so both are registered before a button is
  // pressed.
  ItemsCarouselUI::RegisterScene();
  SpeedUpsCarouselUI::RegisterScene();
  // An hour is well above the 300 free seconds, so the window offers the speed-up and not the free
  // finish.
  base->farms[0]->upgradeEnd = Now() + 3600;
  InfoUI* window = OpenFarm(false);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::SPEED_UP_BUTTON));
  Settle();
  SpeedUpsCarouselUI* speedUps = Top<SpeedUpsCarouselUI>("HUD");
  ASSERT_NE(speedUps, nullptr);
  EXPECT_EQ(speedUps->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building);
  // Both buttons open a carousel on the same layer; the type of its data provider shows which list
  // it was opened with.
  EXPECT_NE(std::dynamic_pointer_cast<SpeedUpTargetListDataProvider>(speedUps->DataProvider()), nullptr);
  // The carousel lies on top of the info window. Closing it brings the window back, so the second
  // button can be pressed through the same pointer.
  speedUps->CloseWindow();
  Settle();
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::GACHA_BUTTON));
  Settle();
  ItemsCarouselUI* items = Top<ItemsCarouselUI>("HUD");
  ASSERT_NE(items, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<GachaItemListDataProvider>(items->DataProvider()), nullptr);
  items->CloseWindow();
  Settle();
}

// The upgrade view, reached with its toggle, shows what the next level changes as rows: the
// level and the power rows of the farm's levels 1 and 2.
TEST_F(InfoUITest, TheUpgradeViewShowsWhatTheNextLevelChangesAsRows) {
  // Turns the visible rows into lines such as "Level | 1 | 2". Inactive rows are skipped, since a
  // row object may exist without being shown. A label that can't be found is written as "?", and
  // without the row container the list is empty.
  const auto shownRows = [](InfoUI* pWindow) {
    std::vector<std::string> shown;
    engine::Transform* rows = pWindow->transform()->Find("BuildingInfo/InfoModelContext/StatRows");
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      engine::GameObject* row = rows->GetChild(i)->gameObject();
      if (!row->activeSelf()) continue;
      std::string line;
      for (const char* label : {"DifferenceName", "Value", "NextValue"}) {
        engine::Transform* found = row->transform()->Find(label);
        engine::Text* text = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
        line += std::string(line.empty() ? "" : " | ") + (text != nullptr ? text->text() : "?");
      }
      shown.push_back(line);
    }
    return shown;
  };
  InfoUI* window = OpenFarm(true);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->transform()->Find("BuildingInfo/InfoModelContext/StatRows"), nullptr) << "the panel has its stat rows";
  // The window opens in the information view and is switched by its toggle, so the rows are filled
  // by the refresh and not by the opening.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), InfoUI::UPGRADE_TOGGLE_BUTTON));
  Settle();
  // Level goes from 1 to 2 and power from 10 to 20. The farm has nothing else that differs between
  // these levels, so there are exactly two rows.
  EXPECT_EQ(shownRows(window), (std::vector<std::string>{"Level | 1 | 2", "Power | 10 | 20"}));
  window->CloseWindow();
  Settle();
}

// The upgrade view lists the next level's requirement rows; a row's go-to button starts the
// navigation for that row's requirement (here the builder busy on another farm).
TEST_F(InfoUITest, ARequirementRowsGoToButtonStartsTheNavigationToItsRequirement) {
  auto scripts = std::make_shared<::vyk::quillon::testing::ScriptStarts>();
  // The scripting manager is bound before the window opens, so the go-to button finds it when it
  // is pressed.
  container.BindInstance<IScriptingManager>(scripts);
  base->farms.push_back(std::make_shared<Farm>(41, 13));
  base->farms[1]->upgradeEnd = Now() + 600;  // the only builder is busy
  InfoUI* window = OpenFarm(false);
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find(InfoUI::REQUIREMENT_ROWS);
  ASSERT_NE(rows, nullptr);
  // Only the shown children are counted; with no costs or other conditions on the farm, the busy
  // builder is the only requirement left.
  const std::vector<engine::GameObject*> shown = vyk::testing::UIProbe::ShownChildren(*rows);
  ASSERT_EQ(shown.size(), 1u) << "one row: the busy builder";
  auto* row = shown[0]->GetComponent<UIModelContextBase>();
  ASSERT_NE(row, nullptr);
  // The row carries its requirement as context data. It is kept here to be compared with what the
  // navigation receives.
  const library::Value requirement = row->GetContextData();
  ASSERT_FALSE(requirement.IsNull());
  engine::Transform* goTo = shown[0]->transform()->Find(InfoUI::REQUIREMENT_GO_TO_BUTTON);
  ASSERT_NE(goTo, nullptr);
  auto* access = goTo->gameObject()->GetComponent<GoToAccess>();
  ASSERT_NE(access, nullptr) << "the go-to button carries its GoToAccess";
  // The cast brings the row to the component base type, so both sides are compared as the same
  // kind of pointer.
  EXPECT_EQ(access->sceneModelContext.Get(), static_cast<engine::Component*>(row)) << "over its own row";
  // The press is limited to this row, because every requirement row has a button of this name.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*shown[0], InfoUI::REQUIREMENT_GO_TO_BUTTON));
  // This also makes sure that a script was started before the first parameter set is read below.
  ASSERT_EQ(scripts->paths, std::vector<std::string>{std::string(GoToAccess::GOTO_HANDLER_SCRIPT)});
  ASSERT_NE(scripts->parameters[0], nullptr);
  const auto given = scripts->parameters[0]->find(std::string(GoToAccess::REQUIREMENT_PARAMETER));
  ASSERT_NE(given, scripts->parameters[0]->end());
  EXPECT_EQ(given->second, requirement) << "the row's own requirement";
  window->CloseWindow();
  Settle();
}

}  // namespace
}  // namespace vyk::quillon::gametest
