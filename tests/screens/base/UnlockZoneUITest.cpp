// The zone unlock window opened on a window stack: its labels and requirement rows, the unlock
// buttons that wait for the running construction timer, the checks of unlock and unlock now with
// their prompts, the keys it raises, and its closing once the zone is unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/Time.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "screens/base/BaseWindowScenes.h"
#include "screens/base/UnlockZoneUI.h"
#include "screens/base/BuildTurntable.h"
#include "screens/base/ConstructionStageUI.h"
#include "data/core/BuildingGameData.h"
#include "data/core/SlotGameData.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::gametest {
namespace {

// Builds a whole game state out of small fakes, so a test sets plain fields (level, upgradeEnd,
// food, gold, unlocked) and then looks at what the window shows or raises. ZoneTables is bound as
// the game data, while Base, Research, Held and Zones are published under their data keys; the
// fixture keeps pointers to the same objects. A test sets its fields, calls Open, presses a button
// through Press and runs Settle before it reads a result. Two bus listeners gather the raised zone
// ids in Keys, which tells an unlock, an instant unlock and a refusal with its prompt apart.
constexpr int32_t ZONE = 5;
constexpr int32_t WORKSHOP = 7;
constexpr int32_t ARMOUR = 9;
// Zero is a real resource id here, so it must not be read as "no resource".
constexpr int32_t FOOD = 0;
constexpr int32_t GOLD = 2;
// The same number as ARMOUR without a clash: this is a slot type, ARMOUR is a technology id.
constexpr int32_t OUTPOST = 9;
constexpr int32_t FIELD = 4;

// Zone 5 frees slots 1 to 3 for 50 gold or an hour, and asks for a workshop of level 2,
// armour research level 1 and 100 + 50 food.
class ZoneTables final : public testing::NullGameData {
 public:
  ZoneTables() {
    data::SlotZoneData zone;
    zone.Id = ZONE;
    // The lot label counts this list, and the lots button walks it in order to find its slot, so
    // both the length and the order matter to the tests.
    zone.SlotIdList = std::vector<int32_t>{1, 2, 3};
    zone.PremiumCost = 50;
    zone.UnlockDurationSeconds = 3600;
    zone.NameTextID = "ZONE_FIVE";
    zone.Requirement.emplace();
    // Level 2 stands against a workshop that starts at level 1, so the building requirement is
    // unmet until a test raises it.
    zone.Requirement->Buildings = std::vector<std::optional<data::requirement::Building>>{data::requirement::Building{WORKSHOP, 2, 1}};
    zone.Requirement->Technologies = std::vector<std::optional<data::requirement::Technology>>{data::requirement::Technology{ARMOUR, 1}};
    // The same resource twice on purpose: the window lists two rows, 100 and 50, but the unlock
    // check needs their sum of 150.
    zone.Requirement->Resources = std::vector<std::optional<data::requirement::Resource>>{data::requirement::Resource{FOOD, 100},
                                                                                          data::requirement::Resource{FOOD, 50}};
    data::SlotZoneGameDataStorage zones;
    zones.zones = std::vector<std::optional<data::SlotZoneData>>{zone};
    zoneTable = std::make_shared<const SlotZoneGameData>(std::move(zones));
    data::GlobalTypeGameDataStorage types;
    // Held answers for type 1 only, so "Resource" has to map to 1 or every quantity would read as
    // 0.
    types.typeById.insert_or_assign(1, std::string("Resource"));
    types.idByType.insert_or_assign("Resource", 1);
    types.resourceIdByType.insert_or_assign("Gold", GOLD);
    types.resourceIdByType.insert_or_assign("Food", FOOD);
    typeTable = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(std::move(types));
    // Slot 1 is an outpost's, which no building fits; slots 2 and 3 are fields for types 10 and 11.
    data::SlotGameDataStorage slots;
    // The row list is optional and has to exist before the loop can push into it.
    slots.slots.emplace();
    for (const auto& [id, type] : std::vector<std::pair<int32_t, int32_t>>{{1, OUTPOST}, {2, FIELD}, {3, FIELD}}) {
      slots.slots->push_back(data::SlotData{id, type, std::nullopt});
    }
    slotTable = std::make_shared<const SlotGameData>(std::move(slots));
    data::BuildingDataStorage buildings;
    buildings.buildings.emplace();
    // Two buildings for one slot type: the construction stage test derives its six carousel items
    // from them and expects the first, type 10, in focus.
    for (int32_t type : {10, 11}) {
      data::BuildingData row;
      row.Type = type;
      row.SlotType = FIELD;
      buildings.buildings->push_back(row);
    }
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
  }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }
  std::shared_ptr<const SlotGameData> Slots() const override { return slotTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const SlotGameData> slotTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
  // The type is written with its full namespace because the method has the same name, and inside
  // the class the bare name would find the method.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return typeTable; }
  std::shared_ptr<const SlotZoneGameData> zoneTable;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> typeTable;
};

// The only building of the base. Its getters read public fields, so a write to level or upgradeEnd
// shows at the next call.
class Workshop final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return WORKSHOP; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return 70; }
  float UpgradeTimestamp() const override { return upgradeEnd; }
  int32_t level = 1;
  // -1 is the idle value. A running upgrade holds its end on the clock that Now() reads, such as
  // Now() + 2.
  float upgradeEnd = -1.0F;
};

class Base final : public PlayerBaseSharedData {
 public:
  // The id has to stay the one Workshop::UniqueId returns; any other id finds no building.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pId) const override { return pId == 70 ? workshop : nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override { pOutput.push_back(workshop); }
  // Nothing here clears upgradeEnd when its time passes. The test has to set it back to -1 to end
  // the upgrade, which is how a finished timer and a busy queue can exist together.
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override {
    return workshop->IsBeingUpgraded() ? workshop : nullptr;
  }
  std::shared_ptr<Workshop> workshop = std::make_shared<Workshop>();
};

class Research final : public TechSharedData {
 public:
  std::shared_ptr<const UserTechInfo> GetUserTech(int32_t pId) const override {
    // Level 0 means not researched and answers null, not a record of level 0.
    if (pId != ARMOUR || level == 0) return nullptr;
    // Made anew at each call, so a record fetched before a change of level keeps the old one.
    return std::make_shared<const UserTechInfo>(UserTechInfo{ARMOUR, 0.0F, 1, level});
  }
  std::vector<std::shared_ptr<const UserTechInfo>> GetUserTechList() const override {
    auto tech = GetUserTech(ARMOUR);
    // An unresearched technology gives an empty list, never a list with a null in it.
    return tech ? std::vector<std::shared_ptr<const UserTechInfo>>{tech} : std::vector<std::shared_ptr<const UserTechInfo>>{};
  }
  int32_t level = 0;
};

class Held final : public InventorySharedData {
 public:
  // Derived from the quantity, so the two answers cannot disagree.
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // The type is checked first, then the sub type: (1, 0) gives food, (1, 2) gives gold, while
    // (1, 5) and (2, 0) both give 0.
    return pType != 1 ? 0 : pSubType == FOOD ? food : pSubType == GOLD ? gold : 0;
  }
  int64_t food = 0;
  int64_t gold = 0;
};

class ZoneState final : public ISlotZoneRubble {
 public:
  int32_t ZoneId() const override { return ZONE; }
  bool IsUnlocked() const override { return unlocked; }
  bool unlocked = false;
};

class Zones final : public SlotZoneRubbleSharedData {
 public:
  std::shared_ptr<ISlotZoneRubble> GetZoneRubble(int32_t pId) const override { return pId == ZONE ? zone : nullptr; }
  // One state object for the whole test: unlocked is flipped in place, and the same record is then
  // published again.
  std::shared_ptr<ZoneState> zone = std::make_shared<ZoneState>();
};

// The keys the window raised, in a block that outlives the bus's listeners.
struct Keys {
  std::vector<int32_t> unlock;
  std::vector<int32_t> instant;
};

// A press of the window's button at pPath, as a player's finger; false when it cannot be pressed.
bool Press(const UnlockZoneUI& pWindow, const char* pPath) { return ::vyk::testing::UIProbe::Press(*pWindow.gameObject(), pPath); }

// GoogleTest makes a new fixture for each test, so every test starts with nothing met: workshop at
// level 1, no research, no food or gold, and the zone locked.
class UnlockZoneUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    std::vector<std::pair<std::string, std::string>> texts{{"ZONE_FIVE", "The old quarter"}, {"ZONE_UNLOCK_TITLE", "Clear the rubble"}};
    // Each prompt text carries its own id, so the content of the open prompt tells which check
    // refused.
    for (const char* id : {"REQUIREMENT_NEEDED_PROMPT_TITLE", "REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING", "REQUIREMENT_NEEDED_PROMPT_CONTENT_TECH",
                           "NEED_MORE_RESOURCES_PROMPT_TITLE", "NEED_MORE_RESOURCES_PROMPT_CONTENT", "BUSY_QUEUE_PROMPT_TITLE",
                           "BUSY_QUEUE_PROMPT_CONTENT", "NEED_MORE_PREMIUM_CURRENCY_PROMPT_TITLE", "NEED_MORE_PREMIUM_CURRENCY_PROMPT_CONTENT"}) {
      texts.emplace_back(id, std::string("text of ") + id);
    }
    testing::UseTexts(texts);
    const auto names = BaseWindowScenes::Register();
    // A fatal failure in SetUp keeps the test body from running, so a window missing from the
    // registration is reported here and not as a null window later.
    ASSERT_NE(std::find(names.begin(), names.end(), "ZoneUnlockUI"), names.end());
    container.BindInstance<IGameData>(tables);
    // The container holds the interface type, the fixture the derived pointer to the same object.
    // Fields written after this point are therefore what a window opened later reads, without
    // publishing again.
    h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(base));
    h.dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(research));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));
    PublishZones();
    // The init capture copies the shared pointer instead of capturing this, so each listener
    // shares ownership of the lists it writes to.
    h.bus->AddListener(PlayerBaseNotifications::UNLOCK_ZONE,
                       library::NotifyDelegate<int32_t>([keys = keys](int32_t pZone) { keys->unlock.push_back(pZone); }));
    h.bus->AddListener(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE,
                       library::NotifyDelegate<int32_t>([keys = keys](int32_t pZone) { keys->instant.push_back(pZone); }));
  }
  void TearDown() override {
    GameWindowFixture::TearDown();
    // The texts are static state and would otherwise carry over into the next test.
    GameText::Clear();
  }
  void PublishZones() {
    // Writing to the zone's field notifies nobody; publishing the record again is what lets an
    // open window learn of the change.
    h.dataCenter->CreateDataContainer<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, std::shared_ptr<SlotZoneRubbleSharedData>(zones));
  }
  UnlockZoneUI* Open() {
    Stack()->OpenWindow(std::make_shared<UnlockZoneUIData>(ZONE));
    // The window can be looked up only once the stack has settled. The result is null if it did
    // not open, so callers assert it before use.
    Settle();
    return Top<UnlockZoneUI>("HUD");
  }
  // Every requirement of the zone met.
  void MeetAll() {
    // Each value sits exactly on its threshold: level 2, level 1, 100 + 50 food and the price of
    // 50 gold.
    base->workshop->level = 2;
    research->level = 1;
    held->food = 150;
    held->gold = 50;
  }
  std::string PromptContent() const {
    PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
    // No prompt gives an empty string, so a comparison fails with a message instead of reading
    // through null.
    return prompt != nullptr ? prompt->ContentText() : std::string();
  }
  float Now() const { return library::Time::Default().RealTime(); }

  std::shared_ptr<ZoneTables> tables = std::make_shared<ZoneTables>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<Research> research = std::make_shared<Research>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
  std::shared_ptr<Zones> zones = std::make_shared<Zones>();
  std::shared_ptr<Keys> keys = std::make_shared<Keys>();
};

TEST_F(UnlockZoneUITest, TheWindowNamesTheZoneItsLotsCostAndTime_AndListsItsRequirements) {
  UnlockZoneUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ZoneId(), ZONE);
  EXPECT_EQ(window->ZoneNameLabel->text(), "The old quarter");
  EXPECT_EQ(window->LotCountLabel->text(), "3");
  EXPECT_EQ(window->UnlockNowCostLabel->text(), "50");
  // The expected text comes from the same formatter, so this pins the 3600 seconds and not the way
  // a time is written.
  EXPECT_EQ(window->UnlockTimeLabel->text(), GameText::GetTimeStringFrom(3600));
  const auto rows = window->Requirements->Rows();
  // Fatal, because the lines below index up to rows[3]. The order is the workshop, the two food
  // rows, then the research.
  ASSERT_EQ(rows.size(), 4U) << "a building, two resources and a technology";
  EXPECT_FALSE(rows[0]->IsMet()) << "the workshop stands at level 1";
  EXPECT_FALSE(rows[3]->IsMet()) << "no armour research";
  EXPECT_TRUE(window->ButtonRoot->activeSelf()) << "no timer runs: the buttons show at once";
}

TEST_F(UnlockZoneUITest, TheButtonsWaitForTheRunningUpgrade_AndTheListShowsItsBusyRow) {
  // With every requirement met, the running upgrade is the only thing left that can hold the
  // unlock back.
  MeetAll();
  base->workshop->upgradeEnd = Now() + 2.0F;
  UnlockZoneUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->ButtonRoot->activeSelf());
  const auto rows = window->Requirements->Rows();
  // The four requirement rows plus the busy row in front, so each index moves up by one: rows[1]
  // is the workshop and rows[2] the first food row.
  ASSERT_EQ(rows.size(), 5U);
  EXPECT_FALSE(rows[0]->IsMet()) << "the busy row comes first and is never met";
  EXPECT_TRUE(rows[1]->IsMet());
  EXPECT_TRUE(rows[2]->IsMet()) << "150 food held for 100";
  EXPECT_FALSE(Press(*window, UnlockZoneUI::UNLOCK_BUTTON)) << "the unlock waits for the running timer";
  Settle();
  EXPECT_TRUE(keys->unlock.empty());
  // The bar ends with the upgrade's timer.
  for (int i = 0; i < 40 && !window->ButtonRoot->activeSelf(); ++i) Settle(1);
  // The wait above is bounded, so a bar that never ends fails here instead of hanging the test.
  EXPECT_TRUE(window->ButtonRoot->activeSelf());
  // The base's record still lists the upgrade (its completion is the server's to report): the
  // unlock refuses with the busy queue.
  ASSERT_TRUE(Press(*window, UnlockZoneUI::UNLOCK_BUTTON));
  Settle();
  EXPECT_EQ(PromptContent(), "text of BUSY_QUEUE_PROMPT_CONTENT");
  EXPECT_TRUE(keys->unlock.empty());
}

// The lots button shows what the freed lots can hold: the construction stage of the first lot a
// building fits, over the window, whatever the unlock's state.
TEST_F(UnlockZoneUITest, TheLotsButtonOpensTheConstructionStageOfTheFirstLotABuildingFits) {
  UnlockZoneUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Slot 1 has type 9, which neither building accepts. Slot 2 has type 4 and fits; slot 3 would
  // fit too but comes later in the zone's list.
  EXPECT_EQ(window->LotSlot(), 2) << "slot 1 is an outpost's";
  ASSERT_TRUE(Press(*window, UnlockZoneUI::LOTS_BUTTON));
  Settle();
  // The stage opens on the layer the unlock window uses, so it is now the top one there.
  auto* stage = Top<ConstructionStageUI>("HUD");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->SlotId(), 2);
  EXPECT_EQ(stage->SlotType(), FIELD);
  ASSERT_NE(stage->Carousel(), nullptr);
  EXPECT_EQ(stage->Carousel()->ItemCount(), 6U) << "three rounds of the field's two buildings";
  EXPECT_EQ(stage->FocusedType(), 10);
  EXPECT_TRUE(keys->unlock.empty() && keys->instant.empty()) << "showing the lots unlocks nothing";
}

TEST_F(UnlockZoneUITest, UnlockRunsItsChecksInOrder_AndRaisesTheUnlockWhenAllPass) {
  // Each refusing row passes the checks before the one it names and fails the later ones, so the
  // prompt proves the order. The first row fails buildings, research and food at once, yet must
  // name the building.
  struct Case {
    const char* name;
    int32_t workshopLevel;
    int32_t armourLevel;
    int64_t food;
    bool upgrading;
    const char* prompt;  // none: the unlock is raised
  };
  // 149 food covers the 100 and the 50 taken one by one but is one short of their sum, so only a
  // summed check refuses it.
  const Case cases[] = {
      {"buildings first", 1, 0, 0, false, "text of REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING"},
      {"then research", 2, 0, 0, false, "text of REQUIREMENT_NEEDED_PROMPT_CONTENT_TECH"},
      {"then the summed resources", 2, 1, 149, false, "text of NEED_MORE_RESOURCES_PROMPT_CONTENT"},
      {"a busy queue: the buttons wait for its timer", 2, 1, 150, true, nullptr},
      {"all met", 2, 1, 150, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all the cases, so each one sets every value it depends on,
    // including the idle upgrade end.
    base->workshop->level = c.workshopLevel;
    // 600 seconds is far more than the case takes, so the buttons stay hidden throughout.
    base->workshop->upgradeEnd = c.upgrading ? Now() + 600.0F : -1.0F;
    research->level = c.armourLevel;
    held->food = c.food;
    UnlockZoneUI* window = Open();
    ASSERT_NE(window, nullptr);
    const bool pressed = Press(*window, UnlockZoneUI::UNLOCK_BUTTON);
    Settle();
    if (c.upgrading) {
      EXPECT_FALSE(pressed);
      EXPECT_TRUE(keys->unlock.empty());
      window->CloseWindow();
      Settle();
      continue;
    }
    ASSERT_TRUE(pressed);
    if (c.prompt != nullptr) {
      EXPECT_EQ(PromptContent(), c.prompt);
      EXPECT_TRUE(keys->unlock.empty());
      EXPECT_NE(Top<UnlockZoneUI>("HUD"), nullptr) << "a refusal keeps the window";
      // The prompt and the window are both closed, so the next case opens on empty layers and
      // finds no old prompt text.
      Top<PromptUI>(PromptUIData::LAYER_NAME)->CloseWindow();
      window->CloseWindow();
      Settle();
    } else {
      // The list is not cleared between the cases. Exactly one entry here also shows that no
      // earlier case raised the key.
      EXPECT_EQ(keys->unlock, std::vector<int32_t>{ZONE});
      EXPECT_EQ(Top<UnlockZoneUI>("HUD"), nullptr) << "closed after raising the unlock";
    }
  }
  EXPECT_TRUE(keys->instant.empty());
}

TEST_F(UnlockZoneUITest, UnlockNowChecksBuildingsResearchAndGoldButNotTheResources) {
  // 49 is one below the price and 50 equals it, so the pair fixes the limit: holding exactly the
  // price is enough. The 500 shows that gold does not stand in for a missing building level.
  struct Case {
    const char* name;
    int32_t workshopLevel;
    int64_t gold;
    const char* prompt;
  };
  const Case cases[] = {
      {"unmet buildings even with the gold", 1, 500, "text of REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING"},
      {"less gold than the price", 2, 49, "text of NEED_MORE_PREMIUM_CURRENCY_PROMPT_CONTENT"},
      {"the price held, no food", 2, 50, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base->workshop->level = c.workshopLevel;
    base->workshop->upgradeEnd = -1.0F;
    research->level = 1;
    // No food in any case: the last one still raises the instant unlock, which shows that this
    // path does not ask for the resources.
    held->food = 0;
    held->gold = c.gold;
    UnlockZoneUI* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Press(*window, UnlockZoneUI::UNLOCK_NOW_BUTTON));
    Settle();
    if (c.prompt != nullptr) {
      EXPECT_EQ(PromptContent(), c.prompt);
      EXPECT_TRUE(keys->instant.empty());
      Top<PromptUI>(PromptUIData::LAYER_NAME)->CloseWindow();
      window->CloseWindow();
      Settle();
    } else {
      EXPECT_EQ(keys->instant, std::vector<int32_t>{ZONE});
      EXPECT_EQ(Top<UnlockZoneUI>("HUD"), nullptr);
    }
  }
  EXPECT_TRUE(keys->unlock.empty());
}

TEST_F(UnlockZoneUITest, TheWindowClosesOnceItsZoneIsUnlocked) {
  UnlockZoneUI* window = Open();
  ASSERT_NE(window, nullptr);
  // The record is published with the zone still locked, so the window must look at the state and
  // not close on the notification alone.
  PublishZones();
  Settle();
  EXPECT_NE(Top<UnlockZoneUI>("HUD"), nullptr) << "a change that leaves the zone locked";
  // The flag has to change before publishing; the other way round the window would be told while
  // the zone still reads as locked.
  zones->zone->unlocked = true;
  PublishZones();
  Settle();
  EXPECT_EQ(Top<UnlockZoneUI>("HUD"), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest
