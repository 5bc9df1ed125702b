// The mission windows on their built scenes: the static mission preview (conditions, the fight
// button's state, the fight), the bounty mission window's countdown text and list, and
// the battle report details window (title, round tabs, a report it cannot show).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "combat/missions/BountySharedData.h"
#include "combat/missions/IStaticMissionManager.h"
#include "combat/missions/MissionManager.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/TechSharedData.h"
#include "economy/gifts/GiftingSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/actions/MapWindowUIData.h"
#include "net/messages/GenericAllianceData.h"
#include "records/CSVToJSONUtil.h"
#include "screens/combat/missions/MissionHUDManager.h"
#include "screens/combat/missions/MissionSceneObjects.h"
#include "screens/combat/missions/MissionUI.h"
#include "screens/combat/missions/StaticMissionPreviewUI.h"
#include "screens/combat/reports/BattleReportDetailsUI.h"
#include "screens/combat/reports/BattleReportViews.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Text.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/support/GiftCooldowns.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Opens the mission and battle report windows from their registered scenes, feeds them through
// published records and checks what their contexts, texts and objects show. The fixture binds fake
// tables, a condition evaluator with settable verdicts and a mission manager without enemies, then
// registers the scenes; a test publishes its records and opens a window on the stack. Settle has
// to follow an opening or closing before the window is looked up again. The fake objects are
// shared with the windows, so a test can alter them in place, but an open window takes up the
// change only when something makes it compute again.
constexpr int32_t MISSION_BUILDING_TYPE = 12;
constexpr int32_t MISSION_BUILDING_SLOT = 7;
constexpr int64_t MISSION_BUILDING_ID = 42;

// The camp "Outpost" with two conditions and the camp "Open" with none; the mission building,
// whose level 1 gives the gifts "SmallGift" and "BigGift".
class MissionTables final : public testing::NullGameData {
 public:
  MissionTables() {
    data::BuildingDataStorage storage;
    // The building list and the levels below are optional values, so each is created before
    // anything is put into it.
    storage.buildings.emplace();
    data::BuildingData building;
    building.Type = MISSION_BUILDING_TYPE;
    building.dataByLevel.emplace();
    data::BuildingLevelData level;
    level.LevelID = 1;
    // These names tell which gift trees belong to the building. The seconds left in the countdown
    // test come from the gift record instead: there "SmallGift" runs for 5000 seconds although 600
    // is listed here.
    level.cooldownByGiftTree = data::Map<std::string, int32_t>{{"SmallGift", 600}, {"BigGift", 6000}};
    building.dataByLevel->insert_or_assign(1, level);
    storage.buildings->push_back(building);
    buildingTable = std::make_shared<const BuildingGameData>(std::move(storage));
    data::MarchlessPvEData rows;
    data::MarchlessStaticMission outpost;
    outpost.Reference = "Outpost";
    outpost.ConditionsToAttempt = {"FarmLevel2", "HQ5"};
    // One reward: type 1, sub-type 2, amount 300. The display package further down is filed under
    // the same two numbers, which is how the reward gets its icon and name.
    outpost.Rewards = {data::Obtainable{1, 2, 300}};
    // Missions are filed under the hash of their reference, while the windows are opened with the
    // reference itself. Key and Reference must therefore come from the same string.
    rows.staticMissionsById.insert_or_assign(CSVToJSONUtil::GetStringHash("Outpost"), outpost);
    data::MarchlessStaticMission open;
    open.Reference = "Open";
    rows.staticMissionsById.insert_or_assign(CSVToJSONUtil::GetStringHash("Open"), open);
    table = std::make_shared<const MarchlessPvEGameData>(std::move(rows));
    // The reward's look: obtainable (1, 2) is steel.
    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageDataStorage::Packages resources;
    data::DisplayPackageData steel;
    steel.contents["Icon"] = std::string("icon_steel");
    steel.contents["LocNameReference"] = std::string("loc_steel");
    // The inner key is the sub-type and the outer one the type, so steel ends up at
    // obtainablePackages[1][2].
    resources[2] = steel;
    packageStorage.obtainablePackages[1] = resources;
    packages = std::make_shared<const DisplayPackageGameData>(packageStorage);
  }
  std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return table; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const MarchlessPvEGameData> table;
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// The player base with the one mission building at level 1.
class MissionBuilding final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return MISSION_BUILDING_TYPE; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return MISSION_BUILDING_ID; }
  int32_t SlotId() const override { return MISSION_BUILDING_SLOT; }
  float UpgradeTimestamp() const override { return -1.0F; }
};

class MissionBase final : public PlayerBaseSharedData {
 public:
  // Answers only for the one building's id and gives null for others, so a window opened with a
  // wrong building id finds no building.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override {
    return pUniqueId == building->UniqueId() ? building : nullptr;
  }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override { pOutput.push_back(building); }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  int32_t GetBusyBuildingCount() const override { return 0; }
  // Both lookups hand out this same object, so its id, slot and level agree wherever they are
  // read.
  std::shared_ptr<IPlayerBaseBuilding> building = std::make_shared<MissionBuilding>();
};

using testing::GiftCooldown;
using testing::GiftCooldowns;

// Has no enemies, accepts no troop updates and starts no battle. DoBattle returns a null task, so
// a test here can go as far as the deployment window but cannot wait for a fight's result.
class NoEnemies final : public IStaticMissionManager {
 public:
  std::vector<SimMercenary> GetEnemies(const std::string&) override { return {}; }
  std::vector<SimMercenary> GetEnemies(int32_t) override { return {}; }
  bool UpdateEnemyTroops(int32_t, const std::vector<SimMercenary>&) override { return false; }
  bool UpdateEnemyTroops(const std::string&, const std::vector<SimMercenary>&) override { return false; }
  void RegisterInfo(IStaticMissionInfo*) override {}
  void UnRegisterInfo(IStaticMissionInfo*) override {}
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy&, const std::string&) override {
    return nullptr;
  }
};

class MissionWindowsTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first because it sets up what the lines below use. The game systems
    // are initialised after the bindings, so that they start with the fakes in place.
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IConditionEvaluator>(conditions);
    container.BindInstance<IStaticMissionManager>(std::make_shared<NoEnemies>());
    UIModelContextBase::InitializeGameSystems();
    // Holds just the texts these tests compare with. A test that needs others calls UseTexts again
    // with its own table.
    testing::UseTexts({{"NONE_TEXT", "None"}, {"MISSION_OVERVIEW_TEXT", "Mission"}, {"loc_steel", "Steel"}});
    // A window can be opened only once its scene is registered. The deployment window's scene is
    // not among these, so a test that gets that far registers it itself before pressing the
    // button.
    StaticMissionPreviewUI::RegisterScene();
    MissionUI::RegisterScene();
    BattleReportDetailsUI::RegisterScene();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the game systems and texts go first, while the base fixture's
    // objects still exist.
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // The bounty record with pCount missions: mission i (from 0) at level i + 1 with i + 1 troop spots.
  void PublishMissions(int32_t pCount) {
    auto record = std::make_shared<BountySharedDataInternal>();
    std::vector<MarchlessSim::Mission> missions(static_cast<size_t>(pCount));
    for (int32_t i = 0; i < pCount; ++i) {
      missions[static_cast<size_t>(i)].level = i + 1;
      // Level and number of troop spots are equal on purpose: mission 1 in the list has level 2
      // and 2 spots, so a count of 2 spots in the deployment window identifies the mission it was
      // opened for.
      missions[static_cast<size_t>(i)].playerTroops.resize(static_cast<size_t>(i) + 1);
    }
    record->SetMissions(missions);
    // The record is published under the type the readers ask for, not the internal one that offers
    // SetMissions. Publishing is also what announces it to listeners.
    h.dataCenter->CreateDataContainer<BountySharedData>(BountySharedData::KEY, std::shared_ptr<BountySharedData>(record));
  }
  // Returns the preview on top of its layer, or null if none is there after settling. Callers
  // check for null before using it.
  StaticMissionPreviewUI* OpenPreview(const std::string& pMission) {
    Stack()->OpenWindow(std::make_shared<StaticMissionPreviewUIData>(pMission));
    Settle();
    return Top<StaticMissionPreviewUI>(StaticMissionPreviewUIData::LAYER_NAME);
  }
  // Whether a part lies in the window's own object tree (not in the scene it was copied from).
  static bool Inside(const engine::Component* pWindow, const engine::Component* pPart) {
    // Walks from the part up through its parents until it meets the window. The window itself
    // counts as inside, and a null part gives false because the walk never begins.
    for (const engine::Transform* at = pPart != nullptr ? pPart->transform() : nullptr; at != nullptr; at = at->parent()) {
      if (at == pWindow->transform()) return true;
    }
    return false;
  }
  // Reads the panel's condition list as pairs of met and description, in the order shown. A
  // missing list gives an empty result, while an entry that lacks one of the two names throws from
  // at().
  static std::vector<std::pair<bool, std::string>> Conditions(UIModelContextBase* pPanel) {
    std::vector<std::pair<bool, std::string>> out;
    const auto list = Read<library::ValueListPtr>(pPanel, "Conditions");
    if (!list) return out;
    for (const Value& item : *list) {
      const auto& entry = *item.AsDictionary();
      out.emplace_back(entry.at("completed").ToBoolean(), entry.at("description").ToString());
    }
    return out;
  }

  std::shared_ptr<MissionTables> tables = std::make_shared<MissionTables>();
  // Tests change the verdicts here while a window is open. That notifies nobody, so they publish a
  // record afterwards to have the conditions evaluated again.
  std::shared_ptr<testing::TableConditionEvaluator> conditions = std::make_shared<testing::TableConditionEvaluator>();
};

// One unmet condition: it is listed first, the state false, the go-to shown and the button
// disabled; once an inventory change finds every condition met, the state is true, the go-to
// hidden and the button normal.
TEST_F(MissionWindowsTest, ThePreviewShowsTheConditionsAndTheFightButtonsState) {
  // The verdicts are set before opening, since the preview evaluates the conditions while it
  // builds its panel.
  conditions->verdicts = {{"FarmLevel2", true}, {"HQ5", false}};
  StaticMissionPreviewUI* window = OpenPreview("Outpost");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* panel = window->StaticMissionContext.Get();
  EXPECT_TRUE(Inside(window, panel)) << "the copied window drives its own parts";
  EXPECT_TRUE(Inside(window, window->statefulButtonObject.Get()));
  EXPECT_FALSE(Read<bool>(panel, "ConditionState"));
  EXPECT_TRUE(Read<bool>(panel, "ShowGoTo"));
  EXPECT_EQ(window->statefulButtonObject->CurrentStateName(), "ButtonDisabled");
  const auto listed = Conditions(panel);
  ASSERT_EQ(listed.size(), 2U);
  // The table names "FarmLevel2" before "HQ5", so this order can come only from sorting the unmet
  // condition to the front.
  EXPECT_FALSE(listed[0].first) << "the unmet condition first";
  EXPECT_TRUE(listed[1].first);
  EXPECT_EQ(window->FailedConditions(), std::set<std::string>{"HQ5"});
  // Stops the test when the list is missing, as the next line reads through the same pointer.
  ASSERT_NE(Read<library::ValueListPtr>(panel, "rewards"), nullptr);
  EXPECT_EQ(Read<library::ValueListPtr>(panel, "rewards")->size(), 1U);

  conditions->verdicts["HQ5"] = true;
  // The published inventory holds nothing the conditions need; the verdict was changed above. The
  // publish serves only to make the window evaluate again.
  h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<testing::HeldObtainables>());
  Settle();
  EXPECT_TRUE(Read<bool>(panel, "ConditionState")) << "an inventory change computes the panel again";
  EXPECT_FALSE(Read<bool>(panel, "ShowGoTo"));
  EXPECT_EQ(window->statefulButtonObject->CurrentStateName(), "ButtonNormal");
  EXPECT_TRUE(window->FailedConditions().empty());

  // The verdict is turned back first, so the values left from the inventory change are wrong now.
  // A window that ignored the technology record would keep them and fail.
  conditions->verdicts["HQ5"] = false;
  h.dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::make_shared<TechSharedData>());
  Settle();
  EXPECT_FALSE(Read<bool>(panel, "ConditionState")) << "a change of the technologies computes the panel again";
  EXPECT_TRUE(Read<bool>(panel, "ShowGoTo"));
  EXPECT_EQ(window->statefulButtonObject->CurrentStateName(), "ButtonDisabled");
  EXPECT_EQ(window->FailedConditions(), std::set<std::string>{"HQ5"});
}

// The preview's controls: the fight button closes the preview for the deployment window of the
// mission, whether or not its conditions hold (they only set the button's look); the close
// button closes it; each condition shows as a row with its go-to button.
TEST_F(MissionWindowsTest, ThePreviewsFightAndCloseButtonsArePressable) {
  NewDeploymentUI::RegisterScene();
  struct Case {
    const char* what;
    bool secondMet;
  };
  // Runs the same press with an unmet and a met condition. Both must reach the deployment window,
  // so the disabled look must not block the press.
  for (const Case& test : {Case{"a condition fails", false}, Case{"every condition holds", true}}) {
    SCOPED_TRACE(test.what);
    conditions->verdicts = {{"FarmLevel2", true}, {"HQ5", test.secondMet}};
    StaticMissionPreviewUI* window = OpenPreview("Outpost");
    ASSERT_NE(window, nullptr);
    engine::Transform* rows = window->transform()->Find(std::string("Mission/") + StaticMissionPreviewUI::CONDITIONS_NAME);
    ASSERT_NE(rows, nullptr);
    int shown = 0;
    for (int i = 0; i < rows->childCount(); ++i) {
      engine::Transform* row = rows->GetChild(i);
      // Counts only active children that hold a go-to button, so hidden children of the list do
      // not add to the number. The condition already met is counted as well, hence 2 in both
      // cases.
      if (row->gameObject()->activeSelf() && row->Find(StaticMissionPreviewUI::GOTO_BUTTON_NAME) != nullptr) ++shown;
    }
    EXPECT_EQ(shown, 2) << "one row with a go-to button per condition";
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), StaticMissionPreviewUI::FIGHT_BUTTON_NAME));
    // The press closes the preview and its object may be destroyed during the settling, so the
    // pointer is dropped before it could be used again.
    window = nullptr;
    // One window closes and another opens here, and the frames have to cover both steps.
    Settle(20);
    EXPECT_EQ(Top<StaticMissionPreviewUI>(StaticMissionPreviewUIData::LAYER_NAME), nullptr) << "the preview closes";
    NewDeploymentUI* deployment = Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME);
    ASSERT_NE(deployment, nullptr) << "the fight opens the deployment window";
    EXPECT_EQ(deployment->Data()->StaticMissionRef, "Outpost");
    EXPECT_EQ(deployment->Data()->DeployReason, DeployReason::StaticMission);
    // The deployment window is closed so that the second case starts without one; otherwise the
    // lookup could find the window of the first case.
    deployment->CloseWindow();
    Settle();
  }

  StaticMissionPreviewUI* window = OpenPreview("Open");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), StaticMissionPreviewUI::CLOSE_BUTTON_NAME));
  Settle();
  EXPECT_EQ(Top<StaticMissionPreviewUI>(StaticMissionPreviewUIData::LAYER_NAME), nullptr) << "closed";
}

// The rewards as the player reads them: one row per reward of the mission, with the reward's
// icon, name and amount; a mission without rewards shows no row.
TEST_F(MissionWindowsTest, ThePreviewShowsEachRewardsIconNameAndAmount) {
  // Collects the active children of the reward list, leaving out hidden ones. A window without the
  // list gives an empty result.
  const auto shownRows = [](StaticMissionPreviewUI* pWindow) {
    std::vector<engine::Transform*> out;
    engine::Transform* rows = pWindow->transform()->Find(std::string("Mission/") + StaticMissionPreviewUI::REWARDS_NAME);
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      if (rows->GetChild(i)->gameObject()->activeSelf()) out.push_back(rows->GetChild(i));
    }
    return out;
  };
  // Finds a named part below the shown part of a reward row and returns null when there is no such
  // part.
  const auto part = [](engine::Transform* pRow, const char* pName) {
    return pRow->Find(std::string(StaticMissionPreviewUI::REWARD_SHOWN_NAME) + "/" + pName);
  };
  // Replaces the loading of icons: the icon's name itself becomes the sprite, so the test can read
  // back which icon was asked for without having any image.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  StaticMissionPreviewUI* window = OpenPreview("Outpost");
  // The hook is static and outlives the window. It is removed before the first assertion that can
  // leave the test, so a failure does not carry it into later tests.
  UIUtils::SetSpriteSwap(nullptr);
  ASSERT_NE(window, nullptr);
  const auto rows = shownRows(window);
  ASSERT_EQ(rows.size(), 1U);
  ASSERT_NE(part(rows[0], StaticMissionPreviewUI::REWARD_AMOUNT_NAME), nullptr);
  // The amount comes from the mission's reward, while name and icon go through the display
  // package: "loc_steel" is looked up in the texts and gives "Steel".
  EXPECT_EQ(part(rows[0], StaticMissionPreviewUI::REWARD_AMOUNT_NAME)->gameObject()->GetComponent<engine::Text>()->text(), "300");
  EXPECT_EQ(part(rows[0], StaticMissionPreviewUI::REWARD_NAME_NAME)->gameObject()->GetComponent<engine::Text>()->text(), "Steel");
  EXPECT_EQ(part(rows[0], StaticMissionPreviewUI::REWARD_ICON_NAME)->gameObject()->GetComponent<engine::Image>()->sprite(), "icon_steel");
  // The first preview is closed so that the next lookup can only find the one opened for "Open".
  window->CloseWindow();
  Settle();

  window = OpenPreview("Open");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(shownRows(window).empty()) << "no rewards, no rows";
}

// An empty condition list still yields one entry, marked as met and with the text of NONE_TEXT, so
// the list on screen is not blank. Having no conditions counts as having met them, which leaves
// the fight button normal.
TEST_F(MissionWindowsTest, AMissionWithoutConditionsListsTheNoneItem) {
  StaticMissionPreviewUI* window = OpenPreview("Open");
  ASSERT_NE(window, nullptr);
  UIModelContextBase* panel = window->StaticMissionContext.Get();
  EXPECT_EQ(Conditions(panel), (std::vector<std::pair<bool, std::string>>{{true, "None"}}));
  std::string description;
  // The search must report that the key is absent, not merely deliver an empty text.
  EXPECT_FALSE(panel->SearchWithKey(StaticMissionPreviewUI::CONDITION_DISPLAY, description, false));
  EXPECT_EQ(window->statefulButtonObject->CurrentStateName(), "ButtonNormal");
  // The fake manager has no enemies, yet the list must exist: an empty party is an empty list and
  // not a missing value.
  ASSERT_NE(Read<library::ValueListPtr>(window->EnemyPartyContext.Get(), "EnemyParty"), nullptr);
}

// The countdown text: the span's hours (its days are not shown), minutes and seconds with two
// digits, never below zero.
TEST(MissionCountdownTextTest, HoursMinutesAndSecondsWithTwoDigits) {
  // 5000 seconds are 1 hour (3600), 23 minutes (1380) and 20 seconds.
  EXPECT_EQ(MissionUI::CountdownText(5000.0F), "Time for more Missions: 01h:23m:20s");
  // 90000 seconds are one day and one hour. Only the hour within the day appears, so the text
  // reads 01h and not 25h.
  EXPECT_EQ(MissionUI::CountdownText(90000.0F), "Time for more Missions: 01h:00m:00s");
  EXPECT_EQ(MissionUI::CountdownText(86399.0F), "Time for more Missions: 23h:59m:59s");
  // Fractions are cut off and not rounded: 59.9 stays at 59 seconds and does not turn into a full
  // minute.
  EXPECT_EQ(MissionUI::CountdownText(59.9F), "Time for more Missions: 00h:00m:59s");
  EXPECT_EQ(MissionUI::CountdownText(-3.0F), "Time for more Missions: 00h:00m:00s");
}

// The bounty window lists the bounty record's missions and selects the first: it becomes the
// mission manager's current mission; a join without a current mission opens nothing.
TEST_F(MissionWindowsTest, TheMissionWindowListsTheBountyMissionsAndSelectsTheFirst) {
  engine::GameObject* host = engine::GameObject::Create("Missions");
  // The manager has to exist before the window opens, because the window selects the first mission
  // by handing it to the manager.
  MissionManager* manager = host->AddComponent<MissionManager>();
  PublishMissions(3);
  Stack()->OpenWindow(std::make_shared<MissionUIData>(42));
  Settle();
  MissionUI* window = Top<MissionUI>(MissionUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Inside(window, window->MissionLoadoutContext.Get())) << "the copied window drives its own parts";
  EXPECT_TRUE(Inside(window, window->missionTimeCountdownText.Get()));
  const auto items = Read<library::ValueListPtr>(window->MissionLoadoutContext.Get(), MissionUI::MISSIONS_KEY);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 3U);
  // The item at index 1 is the second mission, and PublishMissions gives it level 2.
  EXPECT_EQ(items->at(1).AsDictionary()->at("Level").ToString(), "Lvl. 2");
  ASSERT_TRUE(manager->HasCurrentMission());
  EXPECT_EQ(manager->CurrentMission()->level, 1) << "the first mission is selected";
  // With missions to offer there is nothing to wait for, so the countdown is neither shown nor
  // running.
  EXPECT_FALSE(window->missionTimeCountdownText->gameObject()->activeSelf());
  EXPECT_FALSE(window->CountdownRunning());
  // Opening the window selected a mission, so the selection is taken away again to reach the case
  // where the join button has nothing to join.
  manager->UpdateCurrentMission(std::nullopt);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), std::string("Missions/MissionPanel/") + MissionUI::JOIN_BUTTON_NAME));
  Settle();
  EXPECT_EQ(Top<MissionUI>(MissionUIData::LAYER_NAME), window) << "no current mission: nothing opens";
  // The test made the host itself, so it also destroys it, and the manager with it, before the
  // fixture is torn down.
  engine::DestroyImmediate(host);
}

// The selected mission's challenges on the window the stack opens: one row per challenge, its
// objectives one per line on the row's label, and under it the challenge's loot merged by type
// and sub-type.
TEST_F(MissionWindowsTest, TheSelectedMissionsChallengesShowTheirObjectivesAndMergedLoot) {
  // An objective that only supplies a description. Its progress stays at 0 of 1, so it does not
  // count as reached.
  class Objective final : public MarchlessSim::IChallengeObjective {
   public:
    explicit Objective(std::string pText) : text(std::move(pText)) {}
    int64_t CurrentProgress() const override { return 0; }
    int64_t ScaledTarget() const override { return 1; }
    std::string GetLocalizedDescription() const override { return text; }
    std::string text;
  };
  engine::GameObject* host = engine::GameObject::Create("Missions");
  host->AddComponent<MissionManager>();
  MarchlessSim::Mission mission;
  mission.level = 3;
  mission.playerTroops.resize(1);
  // The first challenge lists three loot entries, two of them of type 1 and sub-type 2. Merging
  // leaves two items: 3 + 4 = 7 of that kind and 1 of type 5. The second challenge has a single
  // entry and nothing to merge.
  mission.challenges = {
      MarchlessSim::SimChallenge("Quick", 1, {data::Obtainable{1, 2, 3}, data::Obtainable{1, 2, 4}, data::Obtainable{5, 0, 1}},
                                 {std::make_shared<Objective>("Win"), std::make_shared<Objective>("Fast")}),
      MarchlessSim::SimChallenge("Clean", 1, {data::Obtainable{7, 1, 2}}, {std::make_shared<Objective>("Lose none")})};
  auto record = std::make_shared<BountySharedDataInternal>();
  // With a single mission in the record, the window's selection of the first mission picks exactly
  // this one.
  record->SetMissions({mission});
  h.dataCenter->CreateDataContainer<BountySharedData>(BountySharedData::KEY, std::shared_ptr<BountySharedData>(record));
  Stack()->OpenWindow(std::make_shared<MissionUIData>(MISSION_BUILDING_ID));
  Settle();
  MissionUI* window = Top<MissionUI>(MissionUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  engine::Transform* list = window->transform()->Find(std::string("Missions/") + MissionUI::MISSION_PANEL_NAME + "/Challenges");
  ASSERT_NE(list, nullptr);
  const std::vector<engine::GameObject*> rows = ::vyk::testing::UIProbe::ShownChildren(*list);
  ASSERT_EQ(rows.size(), 2U) << "one row per challenge of the selected mission";
  // Each objective contributes its text followed by a blank and a line break, the last one
  // included, so the expected text ends with both.
  const std::pair<const char*, int32_t> expected[] = {{"Win \nFast \n", 2}, {"Lose none \n", 1}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Transform* description = rows[i]->transform()->Find(MissionUI::CHALLENGE_DESCRIPTION_NAME);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->gameObject()->GetComponent<engine::Text>()->text(), expected[i].first);
    engine::Transform* loot = rows[i]->transform()->Find(MissionUI::CHALLENGE_LOOT_NAME);
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(::vyk::testing::UIProbe::ShownChildren(*loot).size(), static_cast<size_t>(expected[i].second)) << "the loot merged by type and sub-type";
  }
  engine::Transform* firstLoot = rows[0]->transform()->Find(MissionUI::CHALLENGE_LOOT_NAME);
  for (engine::GameObject* item : ::vyk::testing::UIProbe::ShownChildren(*firstLoot)) {
    library::Value held;
    ASSERT_TRUE(item->GetComponent<UIModelContextBase>()->SearchWithKey(MissionUI::LOOT_ITEM_KEY, held, false));
    const auto shown = held.AsRecord<data::Obtainable>();
    ASSERT_NE(shown, nullptr);
    // Only the merged kind has its sum checked. The type 5 item is covered by the count of two
    // items above.
    if (shown->Type == 1) {
      EXPECT_EQ(shown->Amount, 7) << "3 and 4 of the same type and sub-type";
    }
  }
  window->CloseWindow();
  Settle();
  engine::DestroyImmediate(host);
}

// Without a bounty mission the window shows its no-mission objects and counts down to the
// building's largest gift cooldown (not its smallest); a cooldown already run out counts as 0;
// with no cooldown at all the countdown text is hidden.
TEST_F(MissionWindowsTest, WithoutMissionsTheCountdownRunsToTheBuildingsLargestGiftCooldown) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> cooldowns;
    bool shown;
    float from;
    // How the shown text begins (the seconds run down while the window opens).
    std::string begins;
  };
  // The first two cases swap which gift has more time left, so the choice must follow the
  // remaining seconds and not the name or the position. 5000 seconds read 01h:23m:20s and 90030
  // read 01h:00m:30s, which leaves 20 and 30 seconds before the minute in the compared text
  // changes. "OtherGift" is not among the building's gift trees and is ignored.
  const std::vector<Case> cases = {
      {"two gifts cooling down", {{"SmallGift", 300.0F}, {"BigGift", 5000.0F}}, true, 5000.0F, "Time for more Missions: 01h:23m:"},
      {"the larger one first in the table", {{"BigGift", 300.0F}, {"SmallGift", 5000.0F}}, true, 5000.0F,
       "Time for more Missions: 01h:23m:"},
      {"a cooldown of more than a day: the day is not shown", {{"BigGift", 90030.0F}}, true, 90030.0F,
       "Time for more Missions: 01h:00m:"},
      {"a cooldown run out", {{"SmallGift", -20.0F}}, true, 0.0F, "Time for more Missions: 00h:00m:00s"},
      {"a cooldown of another building", {{"OtherGift", 900.0F}}, false, 0.0F, ""},
      {"no cooldown", {}, false, 0.0F, ""},
  };
  // Lets the window get from building id 42 to the building, its slot 7 and its level. The gift
  // ids are made from that slot.
  h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, std::make_shared<MissionBase>());
  // One record serves all the cases. It is refilled in place before each opening, so the window
  // has to read the cooldowns when it opens.
  auto gifts = std::make_shared<GiftCooldowns>();
  h.dataCenter->CreateDataContainer<GiftingSharedData>(GiftingSharedData::KEY, std::shared_ptr<GiftingSharedData>(gifts));
  // The record exists but holds no missions.
  PublishMissions(0);
  engine::GameObject* host = engine::GameObject::Create("Missions");
  host->AddComponent<MissionManager>();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    gifts->byId.clear();
    for (const auto& [tree, seconds] : test.cooldowns) {
      // The id is built from the slot and the gift tree with the helper the game code offers, so
      // the entry can be found by slot 7 and the tree's name.
      const std::string id = GiftingUtil::GetGiftingIdForBuildingAtSlot(MISSION_BUILDING_SLOT, tree);
      gifts->byId.insert_or_assign(id, std::make_shared<GiftCooldown>(id, seconds));
    }
    Stack()->OpenWindow(std::make_shared<MissionUIData>(MISSION_BUILDING_ID));
    Settle();
    MissionUI* window = Top<MissionUI>(MissionUIData::LAYER_NAME);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->missionButtonList.empty());
    EXPECT_TRUE(window->ObjectsToTurnOnWhenNoMission.front()->activeSelf()) << "the no-mission objects show";
    EXPECT_FALSE(window->ObjectToTurnOffWhenNoMission->activeSelf()) << "the mission list is hidden";
    engine::Text* text = window->missionTimeCountdownText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject()->activeSelf(), test.shown);
    // A cooldown that has run out still counts as one: it is shown at 00h:00m:00s and the
    // countdown counts as running. Only a building without any matching cooldown hides the text.
    EXPECT_EQ(window->CountdownRunning(), test.shown);
    if (test.shown) {
      const float left = window->TimerForNextGift();
      EXPECT_LE(left, test.from);
      // The timer runs while the window settles, so the check allows up to 5 seconds to have
      // passed in place of an exact value.
      EXPECT_GT(left, test.from - 5.0F) << "counted down from " << test.from;
      // The expected text is made from the timer value just read, so the two agree however many
      // frames have gone by.
      EXPECT_EQ(text->text(), MissionUI::CountdownText(left));
      EXPECT_TRUE(text->text().starts_with(test.begins)) << text->text();
      Settle(5);
      EXPECT_LE(window->TimerForNextGift(), left) << "the countdown runs with the frames";
      // Matters for the case that starts at 0: further frames must not push the timer below zero.
      EXPECT_GE(window->TimerForNextGift(), 0.0F);
    }
    window->CloseWindow();
    Settle();
    // Ends the test if the window is still there, as the next case would otherwise look at the old
    // window and its old countdown.
    ASSERT_EQ(Top<MissionUI>(MissionUIData::LAYER_NAME), nullptr);
  }
  engine::DestroyImmediate(host);
}

// The base's mission panel beside its mission manager: one button per bounty mission, the first
// selected; a pressed button shows its mission's troop spots; the join button opens the deployment
// window for the pressed button's mission; completing every mission leaves the countdown on its
// own timer and the join button unpressable.
TEST_F(MissionWindowsTest, TheBasesMissionPanelListsSelectsAndJoinsTheBountyMissions) {
  // Published before the base's objects are built, so the panel finds its missions when it starts.
  PublishMissions(3);
  NewDeploymentUI::RegisterScene();
  engine::GameObject* base = engine::GameObject::Create("Base");
  MissionSceneObjects::Build(base->transform(), {});
  Settle(3);
  engine::Transform* found = base->transform()->Find(std::string(MissionSceneObjects::PARENT_NAME) + "/" + MissionHUDManager::PANEL_NAME);
  ASSERT_NE(found, nullptr) << "the base holds the mission panel";
  MissionHUDManager* panel = found->gameObject()->GetComponent<MissionHUDManager>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Buttons().size(), 3U) << "one button per bounty mission";
  EXPECT_EQ(panel->CurrentMissionClicked(), panel->Buttons().front().Get()) << "the first is selected";
  // The number is the mission's count of troop spots: 1 for the first mission, and 2 after the
  // press on the second button.
  EXPECT_EQ(panel->mercJobAmount->text(), "1 merc job!");
  EXPECT_FALSE(panel->NoMissions());
  EXPECT_FALSE(panel->missionTimeCountdownText->gameObject()->activeSelf());

  // Kept as a plain pointer for the comparison after the press; it must not be used once the
  // missions below are completed and the buttons are gone.
  MissionInfo* second = panel->Buttons()[1].Get();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*second->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(panel->CurrentMissionClicked(), second);
  EXPECT_EQ(panel->mercJobAmount->text(), "2 merc job!");
  engine::Button* join = panel->joinButton.Get();
  ASSERT_NE(join, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*join->gameObject(), ""));
  Settle(20);
  ASSERT_NE(MissionManager::instance(), nullptr);
  ASSERT_TRUE(MissionManager::instance()->HasCurrentMission());
  EXPECT_EQ(MissionManager::instance()->CurrentMission()->level, 2) << "the pressed button's mission is current";
  NewDeploymentUI* deployment = Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME);
  ASSERT_NE(deployment, nullptr) << "the panel's join button opens the deployment window";
  EXPECT_EQ(deployment->Data()->DeployReason, DeployReason::Mission);
  // Two spots belong to the mission with level 2, which confirms that the window was opened for
  // the pressed button and not for the first one.
  EXPECT_EQ(deployment->Data()->PresetLoadoutSpots.size(), 2U);
  deployment->CloseWindow();
  Settle(3);

  // No button is pressed between the calls, so each completion has to move on to a remaining
  // mission by itself until none of the three is left.
  for (int i = 0; i < 3; ++i) panel->CurrentMissionCompleted();
  EXPECT_TRUE(panel->Buttons().empty());
  EXPECT_TRUE(panel->NoMissions());
  EXPECT_TRUE(panel->missionTimeCountdownText->gameObject()->activeSelf());
  EXPECT_FALSE(join->IsInteractable());
  EXPECT_FALSE(MissionManager::instance()->HasCurrentMission());
  Settle(3);
  EXPECT_LT(panel->TimerInSeconds(), 7200.0F) << "the panel counts down on its own timer";
  // Compares with the panel's own timer value, so the check does not depend on how many frames
  // have passed.
  EXPECT_EQ(panel->missionTimeCountdownText->text(), MissionUI::CountdownText(panel->TimerInSeconds()));
  // The manager has its own object beside the base, so it is destroyed separately. The check
  // covers the case that it no longer exists.
  if (MissionManager* manager = MissionManager::instance()) engine::DestroyImmediate(manager->gameObject());
  engine::DestroyImmediate(base);
}

// The list's items are the window's mission buttons: a press on one selects its mission (the
// manager's current mission), and the join button opens the deployment window for it.
TEST_F(MissionWindowsTest, AMissionButtonSelectsItsMissionAndTheJoinButtonOpensTheDeployment) {
  engine::GameObject* host = engine::GameObject::Create("Missions");
  MissionManager* manager = host->AddComponent<MissionManager>();
  PublishMissions(3);
  Stack()->OpenWindow(std::make_shared<MissionUIData>(42));
  Settle();
  MissionUI* window = Top<MissionUI>(MissionUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->missionButtonList.size(), 3U) << "one button per listed mission";
  std::vector<int32_t> levels;
  // Each button is checked to belong to the opened window, and its mission's level is collected so
  // that the order can be compared as a whole.
  for (const auto& button : window->missionButtonList) {
    ASSERT_NE(button.Get(), nullptr);
    EXPECT_TRUE(Inside(window, button.Get()));
    levels.push_back(button->myMarchlessInfo.level);
  }
  EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_EQ(manager->CurrentMission()->level, 1);
  // The second button is used because the first mission is selected from the start and a press on
  // it would change nothing.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->missionButtonList[1]->gameObject(), ""));
  Settle(2);
  ASSERT_TRUE(manager->HasCurrentMission());
  EXPECT_EQ(manager->CurrentMission()->level, 2) << "the pressed button's mission";
  EXPECT_EQ(Read<library::ValueListPtr>(window->MissionContext.Get(), MissionUI::CHALLENGE_ID_KEY) != nullptr, true);
  // A row whose context holds no mission changes nothing when pressed.
  UIModelContextBase* emptied = window->missionButtonList[2]->GetComponent<UIModelContextBase>();
  ASSERT_NE(emptied, nullptr);
  // Empties the third row's context, so its press finds no mission to select. Mission 2 must stay
  // current for the join below.
  emptied->ClearValues();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->missionButtonList[2]->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(manager->CurrentMission()->level, 2) << "a row without a mission selects nothing";
  engine::Transform* join = window->transform()->Find(std::string("Missions/MissionPanel/") + MissionUI::JOIN_BUTTON_NAME);
  ASSERT_NE(join, nullptr);
  // The scene is needed only from the join press on, so registering it at this point is early
  // enough.
  NewDeploymentUI::RegisterScene();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*join->gameObject(), ""));
  Settle(20);
  NewDeploymentUI* deployment = Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME);
  ASSERT_NE(deployment, nullptr) << "the join button opens the deployment window";
  ASSERT_NE(deployment->Data(), nullptr);
  EXPECT_EQ(deployment->Data()->DeployReason, DeployReason::Mission);
  EXPECT_EQ(deployment->Data()->PresetLoadoutSpots.size(), 2U) << "for the selected mission's troop spots";
  engine::DestroyImmediate(host);
}

// The details window: the title from the owner's side, one shown tab per round of the victor,
// round 1 selected; a report without a location closes the window.
TEST_F(MissionWindowsTest, TheDetailsWindowShowsARoundTabPerRoundAndSelectsTheFirst) {
  using namespace network::servermessages;
  auto report = std::make_shared<BattleReport>();
  // The owner is both attacker and victor, which makes the title a victory in an attack of their
  // own.
  report->OwnerId = 7;
  report->AttackerId = 7;
  // An empty location is enough: the window closes itself only when there is none at all.
  report->Location = std::make_shared<BattleReportLocation>();
  report->Victor = std::make_shared<BattleReportPlayerData>();
  report->Victor->PlayerData = std::make_shared<GenericPlayerData>(7, "Me", 1, 0, nullptr);
  // Two armies after a round stand for two rounds, so the first two of the five tab roots are
  // shown and the other three stay hidden.
  report->Victor->PostRoundArmy = std::vector<BattleReportArmyState>(2);
  report->Loser = std::make_shared<BattleReportPlayerData>();
  EXPECT_EQ(BattleReportDetailsUI::TitleTextId(*report), "DEPLOY_VICTORY_TITLE");
  Stack()->OpenWindow(std::make_shared<BattleReporDetailstUIData>(report));
  Settle();
  BattleReportDetailsUI* window = Top<BattleReportDetailsUI>(BattleReporDetailstUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Inside(window, window->ModelContext.Get())) << "the copied window drives its own parts";
  EXPECT_TRUE(Inside(window, window->RoundTabsStateObject.Get()));
  EXPECT_TRUE(Inside(window, window->RoundTabsOffRoots[0]->transform()));
  EXPECT_EQ(Read<int32_t>(window->ModelContext.Get(), "SelectedRound"), 1);
  EXPECT_EQ(window->RoundTabsStateObject->CurrentStateName(), "Round1_Tab");
  std::vector<bool> shown;
  for (const auto& root : window->RoundTabsOffRoots) shown.push_back(root->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false}));
  // A press on the second round's tab selects that round.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "Round2_Tab_Off"));
  EXPECT_EQ(window->RoundTabsStateObject->CurrentStateName(), "Round2_Tab");
  EXPECT_EQ(Read<int32_t>(window->ModelContext.Get(), "SelectedRound"), 2);
  // Round 9 is out of range: the tabs fall back to their default state while the context still
  // gets the 9 as it was passed. Views reading "SelectedRound" must therefore cope with a number
  // beyond the rounds.
  window->OnRoundSelected(9);
  EXPECT_EQ(window->RoundTabsStateObject->CurrentStateName(), "Round1_Tab") << "no such tab: the default state";
  EXPECT_EQ(Read<int32_t>(window->ModelContext.Get(), "SelectedRound"), 9);

  // The copy is shallow and shares Victor with the first report. AttackerId changes only in the
  // copy, but clearing the victor's PlayerData below clears it for the first report as well.
  auto titles = *report;
  titles.AttackerId = 8;
  // Owner 7 did not attack and still won, so it is a successful defence. Without a known victor
  // the owner counts as beaten, and the attacker id then decides between a lost defence and a lost
  // attack.
  EXPECT_EQ(BattleReportDetailsUI::TitleTextId(titles), "DEFENSE_VICTORY_TITLE");
  titles.Victor->PlayerData = nullptr;
  EXPECT_EQ(BattleReportDetailsUI::TitleTextId(titles), "DEFENSE_DEFEAT_TITLE");
  titles.AttackerId = 7;
  EXPECT_EQ(BattleReportDetailsUI::TitleTextId(titles), "DEPLOY_DEFEAT_TITLE");

  auto unplaced = std::make_shared<BattleReport>(*report);
  unplaced->Location = nullptr;
  Stack()->OpenWindow(std::make_shared<BattleReporDetailstUIData>(unplaced));
  Settle();
  // The first report's window was not closed and is the one that remains. A count of 2 would mean
  // the report without a location had stayed open.
  EXPECT_EQ(Layer<BattleReportDetailsUI>(BattleReporDetailstUIData::LAYER_NAME).size(), 1U) << "the unplaced report closed itself";
}

// The report views: the slashes and the rounds root from the report, the end-of-round slider from
// a mercenary's post-round entries (round 3 of two entries: the second), and a dead mercenary.
TEST_F(MissionWindowsTest, TheReportViewsReadTheReportAndTheMercenarysRounds) {
  using namespace network::servermessages;
  engine::GameObject* root = engine::GameObject::Create("Report");
  // The context sits on the root and the views on children below it, so each view reads its values
  // from a context above itself.
  auto* context = root->AddComponent<SceneModelContext>();
  // Makes a named child of the root, so destroying the root at the end removes these objects too.
  auto view = [&](const char* pName) {
    engine::GameObject* child = engine::GameObject::Create(pName);
    child->transform()->SetParent(root->transform(), false);
    return child;
  };
  engine::GameObject* slashObject = view("OwnerSlash");
  auto* slash = slashObject->AddComponent<BattleReportRootModelView>();
  slash->RootType = ReportRootType::OwnerDefeatedSlash;
  engine::GameObject* slashTarget = view("SlashTarget");
  // The view switches a separate object on and off and stays active itself, so it can go on
  // reacting to later changes.
  slash->sceneobjectComponent = slashTarget;
  engine::GameObject* deadObject = view("Dead");
  auto* dead = deadObject->AddComponent<BattleReportRootModelView>();
  dead->RootType = ReportRootType::MercIsDead;
  engine::GameObject* deadTarget = view("DeadTarget");
  dead->sceneobjectComponent = deadTarget;
  engine::GameObject* sliderObject = view("Slider");
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  auto* end = sliderObject->AddComponent<BattleReportSliderModelView>();
  end->SliderType = ReportSliderType::MercSurvivingTroopsRoundEnd;
  // Called once the slider is on the object and the type is set. Nothing else in the test hands
  // the slider to the view.
  end->QuickSetup();
  Settle(2);

  auto report = std::make_shared<BattleReport>();
  report->OwnerId = 7;
  report->Victor = std::make_shared<BattleReportPlayerData>();
  report->Victor->PlayerData = std::make_shared<GenericPlayerData>(8, "Other", 1, 0, nullptr);
  auto initial = std::make_shared<BattleReportMercArmy>();
  initial->TroopCount = 100;
  auto rounds = std::make_shared<library::ValueList>();
  // The mercenary is left with 60 troops after the first round and with 0 after the second.
  for (const int64_t troops : {60, 0}) {
    auto entry = std::make_shared<BattleReportMercArmy>();
    entry->TroopCount = troops;
    rounds->push_back(Value::Record(entry));
  }
  context->SetValue("BattleReport", Value::Record(report));
  context->SetValue("MercDataInitial", Value::Record(initial));
  context->SetValue("MercDataPostRounds", Value(rounds));
  context->SetValue("SelectedRound", Value(int32_t{3}));
  // The views are told about the change by hand, so the checks below do not have to wait for
  // frames. The casts give the list one common element type.
  for (BattleReportModelViewBase* each : {static_cast<BattleReportModelViewBase*>(slash), static_cast<BattleReportModelViewBase*>(dead),
                                          static_cast<BattleReportModelViewBase*>(end)}) {
    each->HandleContextChanged();
  }
  EXPECT_TRUE(slashTarget->activeSelf()) << "the owner did not win";
  EXPECT_TRUE(deadTarget->activeSelf()) << "no troops after the last round";
  EXPECT_FLOAT_EQ(slider->value(), 0.0F) << "round 3 of two entries: the second entry's 0 troops";
  context->SetValue("SelectedRound", Value(int32_t{1}));
  end->HandleContextChanged();
  // Round 1 uses the first entry: 60 of the initial 100 troops give 0.6.
  EXPECT_FLOAT_EQ(slider->value(), 0.6F);
  // The context holds this same record, so the change is visible without setting the key again.
  // With 0 troops at the start there is nothing to divide by, and the slider must show 0.
  initial->TroopCount = 0;
  end->HandleContextChanged();
  EXPECT_FLOAT_EQ(slider->value(), 0.0F) << "no initial troops: 0";
  context->SetValue("MercDataPostRounds", Value(std::make_shared<library::ValueList>()));
  dead->HandleContextChanged();
  EXPECT_FALSE(deadTarget->activeSelf()) << "no rounds: not dead";
  engine::DestroyImmediate(root);
}

// The details window's panel carries the report views: they read the report the window shows
// and its selected round, and each side lists its mercenaries.
TEST_F(MissionWindowsTest, TheDetailsWindowsViewsShowItsReportAndRound) {
  using namespace network::servermessages;
  testing::UseTexts({{"OUTCOME_WIN", "Win"}, {"OUTCOME_LOSE", "Lose"}, {"HEADER_NAME_TEXT", "{0}"}, {"LEVEL_SHORT_TEXT", "Lv"}});
  auto report = std::make_shared<BattleReport>();
  report->OwnerId = 7;
  report->AttackerId = 7;
  report->Location = std::make_shared<BattleReportLocation>();
  report->Victor = std::make_shared<BattleReportPlayerData>();
  report->Victor->PlayerData = std::make_shared<GenericPlayerData>(7, "Me", 1, 0, nullptr);
  report->Loser = std::make_shared<BattleReportPlayerData>();
  report->Loser->PlayerData = std::make_shared<GenericPlayerData>(8, "Them", 1, 0, nullptr);
  // Builds one army entry from id, troops and level. The rounds refer to a mercenary by its id, so
  // the same id has to be used in the initial army and in the rounds.
  const auto merc = [](int32_t pId, int64_t pTroops, int32_t pLevel) {
    BattleReportMercArmy entry;
    entry.TroopCount = pTroops;
    entry.Mercenary = std::make_shared<BattleReportMercDetails>();
    entry.Mercenary->Id = pId;
    entry.Mercenary->Level = pLevel;
    return entry;
  };
  report->Victor->InitialArmy = std::make_shared<BattleReportArmyState>();
  report->Victor->InitialArmy->Mercenaries = std::vector<BattleReportMercArmy>{merc(1, 100, 3), merc(2, 50, 4)};
  // Mercenary 1 goes from 100 troops to 80 and then 60, and its level differs in the second round
  // so that the rounds can be told apart. Mercenary 2 falls to 0 in round 1 and is missing from
  // round 2.
  report->Victor->PostRoundArmy = std::vector<BattleReportArmyState>(2);
  (*report->Victor->PostRoundArmy)[0].Mercenaries = std::vector<BattleReportMercArmy>{merc(1, 80, 3), merc(2, 0, 4)};
  (*report->Victor->PostRoundArmy)[1].Mercenaries = std::vector<BattleReportMercArmy>{merc(1, 60, 5)};
  report->Loser->InitialArmy = std::make_shared<BattleReportArmyState>();
  report->Loser->InitialArmy->Mercenaries = std::vector<BattleReportMercArmy>{merc(9, 10, 1)};
  Stack()->OpenWindow(std::make_shared<BattleReporDetailstUIData>(report));
  Settle();
  BattleReportDetailsUI* window = Top<BattleReportDetailsUI>(BattleReporDetailstUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  engine::Transform* panel = window->transform()->Find("Panel/BattleReport");
  ASSERT_NE(panel, nullptr);
  // Gives a visible marker for a path that does not exist, so the comparison fails with a readable
  // text and not on a null pointer.
  const auto text = [](engine::Transform* pAt, const char* pPath) {
    engine::Transform* found = pAt->Find(pPath);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Text>()->text() : std::string("(missing)");
  };
  EXPECT_EQ(text(panel, "Outcome"), "Win");
  EXPECT_EQ(text(panel, "Owner/Name"), "Me");
  EXPECT_EQ(text(panel, "Opponent/Name"), "Them");
  // The owner, player 7, won, so the slash lies over the opponent alone.
  EXPECT_TRUE(panel->Find("Opponent/DefeatedSlash")->gameObject()->activeSelf());
  EXPECT_FALSE(panel->Find("Owner/DefeatedSlash")->gameObject()->activeSelf());
  EXPECT_TRUE(panel->Find("Rounds")->gameObject()->activeSelf());

  auto* owners = panel->Find("Owner/Mercenaries")->gameObject()->GetComponent<BattleReportItemModelView>();
  const auto items = owners->ShownItems();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(text(items[0]->transform(), "Level"), "Lv 3") << "round 1: the first post-round entry";
  EXPECT_EQ(text(items[0]->transform(), "Survived"), "80");
  // Mercenary 2 has no entry for round 2, so its last entry is the one from round 1, with 0
  // troops.
  EXPECT_TRUE(items[1]->transform()->Find("Dead")->gameObject()->activeSelf()) << "no troops after its last round";
  EXPECT_FALSE(items[0]->transform()->Find("Dead")->gameObject()->activeSelf());
  // Round 1 leaves mercenary 1 with 80 of its 100 troops, which puts the slider at 0.8.
  EXPECT_FLOAT_EQ(items[0]->transform()->Find("TroopsAtEnd")->gameObject()->GetComponent<engine::Slider>()->value(), 0.8F);
  // The loser has no entries after the rounds, so the list must be made from the initial army
  // alone.
  EXPECT_EQ(panel->Find("Opponent/Mercenaries")->gameObject()->GetComponent<BattleReportItemModelView>()->ShownItems().size(), 1U);

  window->OnRoundSelected(2);
  Settle(2);
  // The items are fetched again because a change of round may rebuild the rows, and the earlier
  // pointers should not be relied on.
  const auto again = owners->ShownItems();
  ASSERT_EQ(again.size(), 2U);
  EXPECT_EQ(text(again[0]->transform(), "Level"), "Lv 5") << "round 2";
  EXPECT_EQ(text(again[0]->transform(), "Survived"), "60");
  // The row of mercenary 2 stays, as it comes from the initial army, but it must not keep the
  // level shown for round 1.
  EXPECT_EQ(text(again[1]->transform(), "Level"), "") << "no entry for round 2";
}

// The players' names and alliance tags are their own text: on the details window each side's name
// label shows their mark-up as written (a word joiner after every "<"), none of it live.
TEST_F(MissionWindowsTest, TheDetailsWindowShowsPlayersNamesWithNoLiveMarkUp) {
  using namespace network::servermessages;
  testing::UseTexts({{"HEADER_NAME_TEXT", "{0}"}, {"HEADER_TAG_TEXT", "[{0}]"}});
  const std::string joiner = "\xE2\x81\xA0";
  struct Case {
    const char* name;
    const char* tag;  // none: no alliance
    std::string shown;
  };
  // Each "<" gets a joiner behind it, the one in the closing tag included, so a name with one pair
  // of tags gains two. The brackets around an alliance tag come from the header text and remain as
  // they are. The last case has no mark-up and must come through unchanged.
  const std::vector<Case> cases = {
      {"<color=red>Me</color>", nullptr, "<" + joiner + "color=red>Me<" + joiner + "/color>"},
      {"<hyperlink:gift>Free</hyperlink>", "<b>T</b>",
       "[<" + joiner + "b>T<" + joiner + "/b>] <" + joiner + "hyperlink:gift>Free<" + joiner + "/hyperlink>"},
      {"Plain", "TAG", "[TAG] Plain"},
  };
  for (const Case& each : cases) {
    auto report = std::make_shared<BattleReport>();
    report->OwnerId = 7;
    report->AttackerId = 7;
    report->Location = std::make_shared<BattleReportLocation>();
    // Both sides get the same name and tag and differ only in their id, so one expected text fits
    // both labels. Without a tag the alliance stays null and the name stands alone.
    const auto side = [&](int64_t pId) {
      auto player = std::make_shared<BattleReportPlayerData>();
      std::shared_ptr<GenericAllianceData> alliance;
      if (each.tag != nullptr) {
        alliance = std::make_shared<GenericAllianceData>();
        alliance->Tag = each.tag;
      }
      player->PlayerData = std::make_shared<GenericPlayerData>(pId, each.name, 1, 0, alliance);
      return player;
    };
    report->Victor = side(7);
    report->Loser = side(8);
    Stack()->OpenWindow(std::make_shared<BattleReporDetailstUIData>(report));
    Settle();
    BattleReportDetailsUI* window = Top<BattleReportDetailsUI>(BattleReporDetailstUIData::LAYER_NAME);
    ASSERT_NE(window, nullptr) << each.name;
    engine::Transform* panel = window->transform()->Find("Panel/BattleReport");
    ASSERT_NE(panel, nullptr);
    // Both labels are checked because each side has its own.
    for (const char* path : {"Owner/Name", "Opponent/Name"}) {
      engine::Transform* label = panel->Find(path);
      ASSERT_NE(label, nullptr) << path;
      EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), each.shown) << path << " of " << each.name;
    }
    // Closed before the next report opens, so the lookup on top of the layer cannot return this
    // window again.
    window->CloseWindow();
    Settle();
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
