// The player base service: how the player document's buildings and the scene's slots become the
// published records, how the replies change them and how the frame step completes the timers on
// the client clock; the layout blob's entries under a moved scene root.
#include "base/PlayerBaseManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/scene/BaseCameraNotifications.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/IConstructionAnimationHandler.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/BoostSharedData.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "net/messages/BuildingsMessages.h"
#include "tests/base/BaseSceneFixture.h"

namespace vyk::quillon {
namespace {

namespace sm = network::servermessages;
using namespace basetesting;
using network::playerdocument::protobuf::BuildingInstanceDTOProto;

// The lowest int64 value stands for a reply without a remaining time. It is kept apart from 0,
// which is a real "nothing left to wait", so that the reply cases can send both and check what
// each one does.
constexpr int64_t NO_TIME = std::numeric_limits<int64_t>::min();

// Builds one building line of the player document. An end time left out stays 0, which the set-up
// reads as no timer, so a call names only the timers it needs. The line carries no id of its own:
// in these tests the building is afterwards found under its slot number.
BuildingInstanceDTOProto Entry(int32_t pSlot, int32_t pType, int32_t pLevel, int64_t pUpgradeEnd = 0,
                               int64_t pDemolitionEnd = 0) {
  BuildingInstanceDTOProto entry;
  entry.slot = pSlot;
  entry.buildingType = pType;
  entry.currentLevel = pLevel;
  entry.upgradeCompletionTime = pUpgradeEnd;
  entry.destroyCompletionTime = pDemolitionEnd;
  return entry;
}

// Wraps the two remaining times as relative times in milliseconds, unlike Entry, whose end times
// are absolute on the server's clock. Leaving out the demolition time sends NO_TIME for it.
std::shared_ptr<sm::PlayerBuildingServerData> Server(int64_t pId, int64_t pUpgradeMs, int64_t pDemolitionMs = NO_TIME) {
  return std::make_shared<sm::PlayerBuildingServerData>(pId, 0, 0, 99, network::RelativeTime(pUpgradeMs),
                                                        network::RelativeTime(pDemolitionMs));
}

// Runs the real manager over a small built scene, with a hand-set clock and a recording bus. A
// typical test feeds a set-up or a reply, moves the clock, calls Update and then compares the
// published record with `changes` and `raised`.
class PlayerBaseManagerTest : public ::testing::Test {
 protected:
  // The order matters: the data centre and the scene must exist before the manager receives them,
  // and the model templates before any building asks for its model.
  void SetUp() override {
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();
    scene = BuildBaseScene();
    // There is deliberately a gap in the levels: farms have models for 1 and 3, mines for 1 only.
    // Tests that reach level 2 therefore go through the search for a lower model.
    MakeModelTemplate("Farm_01");
    MakeModelTemplate("Farm_03");
    MakeModelTemplate("Mine_01");
    assets = std::make_shared<SceneAssetManager>(gameData, scene.specifier);
    PlayerBaseManager::Services services;
    services.notificationCenter = bus;
    services.dataCenter = dataCenter;
    services.gameData = gameData;
    services.assetManager = assets;
    services.timeManager = std::make_shared<ServerClock>();
    // The manager has to see later changes to `clock`, since the tests move time by writing
    // `clock.now` and then calling Update.
    manager = std::make_shared<PlayerBaseManager>(services, clock);
    manager->SetupPlayerBaseSlots();
    // Registered after the slots are set up, so `changes` starts from a base that has slots but no
    // buildings. The first test relies on this when it expects exactly one change without
    // resetting the counter.
    dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(
        PlayerBaseSharedData::DATA_KEY,
        library::DataContainer<PlayerBaseSharedData>::Callback([this](std::shared_ptr<PlayerBaseSharedData>) { ++changes; }));
    // The listed keys are static members, so the pointers stay good after the loop. Each listener
    // captures its own copy of the pointer, which is how one lambda body can serve every key.
    for (const auto* key : {&PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, &PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED,
                            &PlayerBaseNotifications::BUILDING_UPGRADED, &PlayerBaseNotifications::BUILDING_CONSTRUCTED,
                            &PlayerBaseNotifications::BUILDING_DEMOLISHED, &PlayerBaseNotifications::BUILDING_DEMOLITION_STARTED}) {
      bus->AddListener(*key, library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                                 [this, key](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
                                   std::string name = key->OriginalValue();
                                   // Keeps only what follows the last dot and adds the building's
                                   // id, so a key ending in ".BUILDING_UPGRADED" raised for
                                   // building 2 is stored as "BUILDING_UPGRADED:2". Order and
                                   // repeats are kept, which lets a test compare the whole list.
                                   raised.push_back(name.substr(name.rfind('.') + 1) + ":" + std::to_string(pBuilding->UniqueId()));
                                 }));
    }
  }
  // The manager is reset, disposed and released while the scene and the data centre are still
  // there. The fixture's own pointer to the data centre is dropped before the shared instance is
  // destroyed.
  void TearDown() override {
    manager->ResetManager();
    manager->Dispose();
    manager.reset();
    engine::Resources::ClearTemplates();
    dataCenter.reset();
    library::DataCenter::Destroy();
  }
  // Looks through the data centre rather than asking the manager, so it shows what other readers
  // of the record see. The result is null both when no record exists and when the record lacks the
  // building.
  std::shared_ptr<IPlayerBaseBuilding> Published(int64_t pId) const {
    const auto record = dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    return record ? record->GetBuilding(pId) : nullptr;
  }
  // A farm on slot 1 (idle, level 1), a mine on slot 2 upgrading for 30 s more, a farm on slot 3
  // being demolished for 40 s more.
  void StandardBase() {
    // With the clock at 100 the mine's upgrade ends at 130 and the farm's demolition at 140. The
    // set-up's own change is then wiped from the counter, so tests count from zero; `raised` is
    // left as it is.
    manager->ProcessPlayerBaseSetup(
        {Entry(1, FARM, 1), Entry(2, MINE, 1, SERVER_NOW + 30000), Entry(3, FARM, 1, 0, SERVER_NOW + 40000)});
    changes = 0;
  }

  // Declared first, so it is built before the scene that needs it and destroyed after every other
  // member of the fixture.
  engine::Engine engine;
  HandClock clock;
  std::shared_ptr<BaseGameData> gameData = std::make_shared<BaseGameData>();
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<library::IDataCenter> dataCenter;
  BaseScene scene;
  std::shared_ptr<SceneAssetManager> assets;
  std::shared_ptr<PlayerBaseManager> manager;
  // Counts change notifications of the base record, whatever changed. It says nothing about which
  // building was meant; `raised` does that.
  int changes = 0;
  std::vector<std::string> raised;
};

// --- start-up: slots, buildings, models -----------------------------------------------------------

TEST_F(PlayerBaseManagerTest, TheScenesSlotsAndTheDocumentsBuildingsArePublished) {
  // Three slots come from the scene alone, before any building is known. Slots 4 and 9 join only
  // when the document places a building on them.
  EXPECT_EQ(manager->SlotCount(), 3u);
  manager->ProcessPlayerBaseSetup(
      {Entry(1, MINE, 1), Entry(4, FARM, 3, SERVER_NOW + 90500), Entry(1, FARM, 1, 0, SERVER_NOW + 1000), Entry(9, MINE, 1)});
  EXPECT_EQ(changes, 1);
  const auto first = Published(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->BuildingType(), FARM) << "of two entries on one slot the later wins";
  EXPECT_LT(first->UpgradeTimestamp(), 0.0f) << "a completion time of 0 is no timer";
  // The end lies 1000 ms after the server's time and the client clock reads 100, so the timer is
  // 100 + 1 = 101. Server time is turned into client time once, here, and later steps compare
  // against the client clock.
  EXPECT_FLOAT_EQ(first->DemolitionTimestamp(), 101.0f);
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(1), first) << "its model loaded at once: attached";
  ASSERT_NE(first->SceneObject(), nullptr);
  EXPECT_EQ(first->SceneObject()->transform()->parent(), scene.slots[0]->transform());
  const auto upgrading = Published(4);
  ASSERT_NE(upgrading, nullptr);
  // 90500 ms are left, so 100 + 90.5 = 190.5: the half second survives the conversion.
  EXPECT_FLOAT_EQ(upgrading->UpgradeTimestamp(), 190.5f) << "the client clock now plus the time still to run";
  EXPECT_NE(manager->GetSlot(4), nullptr) << "slot 4 has a row but no scene object: one is made from the template";
  EXPECT_NE(manager->GetSlot(9), nullptr);
  // True only when every model request has ended, so a request that got lost would keep whoever
  // waits for the models waiting.
  EXPECT_TRUE(manager->HaveModelsLoaded());
}

TEST_F(PlayerBaseManagerTest, BuildingsWithoutAModelEndTheirRequestAtOnce) {
  // Level 0 idle (never a model), a type without a package, a slot without a row: the job's
  // wait ends all the same.
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 0), Entry(2, 55, 1), Entry(77, MINE, 1)});
  // Each of the three entries fails to get a model for a different reason, and each must still
  // count as finished. One that did not would leave this false for good.
  EXPECT_TRUE(manager->HaveModelsLoaded());
  EXPECT_NE(manager->GetBuilding(77), nullptr) << "a building on a slot without a row is still kept";
  EXPECT_EQ(manager->GetSlot(77), nullptr);
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(1), nullptr) << "no model: not attached";
  // Under construction at level 0: no model asked for.
  const int before = assets->requests;
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 0, SERVER_NOW + 5000)});
  // Comparing the request counter shows that the manager did not ask at all, which is stronger
  // than seeing that no model arrived.
  EXPECT_EQ(assets->requests, before);
  EXPECT_TRUE(manager->HaveModelsLoaded());
}

TEST_F(PlayerBaseManagerTest, ABuildingAtItsTablesTopLevelUsesTheHighestModelBelow) {
  // The search starts at level 2 and goes down until it finds a model, here Farm_01. Farm_03
  // exists as well but lies above the building's level, so it must not be taken.
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 2)});
  const auto farm = manager->GetBuilding(1);
  ASSERT_NE(farm->SceneObject(), nullptr);
  EXPECT_EQ(farm->SceneObject()->name(), "Farm_01(Clone)") << "level 2 has no model of its own";
}

// What the manager asks of a slot's construction visuals, in order.
class RecordedVisuals final : public engine::Cloneable<RecordedVisuals>, public IConstructionAnimationHandler {
 public:
  // Leaves no trace in `calls`, so the expected lists below say nothing about whether or when it
  // was called.
  void DisplayAnimatedArtifacts(bool) override {}
  // The flag becomes part of the recorded text, so a list tells a scaffold that appears at once
  // from one that is played as an animation.
  void StartConstruction(bool pImmediate) override { calls.push_back(pImmediate ? "start at once" : "start"); }
  void FinishConstruction(bool pImmediate) override { calls.push_back(pImmediate ? "finish at once" : "finish"); }
  void StartUpdateFX() override { calls.push_back("upgrade"); }
  void ActivateMaxLevelVFX() override { calls.push_back("top level"); }
  std::vector<std::string> calls;
};

TEST_F(PlayerBaseManagerTest, TheSetUpShowsRunningConstructionsAtOnceAndMarksTopLevels) {
  std::vector<RecordedVisuals*> visuals;
  // The recorders must be on the slots before the set-up runs, because the calls under test are
  // made during it. The slot's game object owns the component; the vector only points at it.
  for (PlayerBaseSlotHandler* slot : scene.slots) visuals.push_back(slot->gameObject()->AddComponent<RecordedVisuals>());
  // Slot 1: a farm's first construction; slot 2: a mine at its table's top level; slot 3: a farm
  // upgrading from level 1.
  manager->ProcessPlayerBaseSetup(
      {Entry(1, FARM, 0, SERVER_NOW + 5000), Entry(2, MINE, 2), Entry(3, FARM, 1, SERVER_NOW + 5000)});
  // There is no "finish" in this list, since that call comes with a standing model and a first
  // construction has none yet.
  EXPECT_EQ(visuals[0]->calls, (std::vector<std::string>{"start at once"})) << "no model yet, the scaffold at once";
  EXPECT_EQ(manager->GetBuilding(1)->SceneObject(), nullptr);
  // The finish is not immediate even during set-up, and the top-level mark comes after it.
  // Swapping the two would change what the slot's visuals end up showing.
  EXPECT_EQ(visuals[1]->calls, (std::vector<std::string>{"finish", "top level"}));
  EXPECT_EQ(visuals[2]->calls, (std::vector<std::string>{"finish", "start at once"})) << "its model, then its running upgrade";
}

// A slot id the slot table lacks is not kept; its registration is announced like the others,
// once, by the next frame step.
TEST_F(PlayerBaseManagerTest, ASlotWithoutARowIsDroppedButItsRegistrationIsAnnounced) {
  int slotChanges = 0;
  dataCenter->RegisterOnDataChanged<PlayerBaseSlotSharedData>(
      PlayerBaseSlotSharedData::DATA_KEY,
      library::DataContainer<PlayerBaseSlotSharedData>::Callback([&](std::shared_ptr<PlayerBaseSlotSharedData>) { ++slotChanges; }));
  // Measured from here, because registering the callback may itself have called it. Only the
  // difference counts.
  const int before = slotChanges;
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<PlayerBaseSlotHandler>();
  // The id has to be set before the slot is registered, since registration looks up the row by
  // that id.
  stray->SetSlotId(77);
  manager->RegisterBaseSlot(stray);
  EXPECT_EQ(manager->GetSlot(77), nullptr);
  EXPECT_EQ(slotChanges, before) << "announced by the frame step, not at once";
  // The first step sends the one waiting announcement. The later step, after registering a known
  // slot again, has nothing to send, so the count stays at one more than `before`.
  manager->Update();
  EXPECT_EQ(slotChanges, before + 1);
  manager->RegisterBaseSlot(scene.slots[0]);  // already registered: nothing
  manager->Update();
  EXPECT_EQ(slotChanges, before + 1);
}

// Any change of the scene selection republishes the selection and closes every independent menu.
TEST_F(PlayerBaseManagerTest, ASelectionChangeClosesTheIndependentMenus) {
  int closes = 0;
  bus->AddListener(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, library::NotifyDelegate<std::vector<std::string>>([&](std::vector<std::string> pIds) {
                     EXPECT_TRUE(pIds.empty()) << "every menu";
                     ++closes;
                   }));
  int selections = 0;
  dataCenter->RegisterOnDataChanged<PlayerBaseSelectionSharedData>(
      PlayerBaseSelectionSharedData::DATA_KEY,
      library::DataContainer<PlayerBaseSelectionSharedData>::Callback([&](std::shared_ptr<PlayerBaseSelectionSharedData>) { ++selections; }));
  const int before = selections;
  // Nothing was selected in this test beforehand, yet clearing still counts as a selection change,
  // so both the menu request and the new selection record are expected.
  SceneObjectInputHandler::ClearSelection();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(selections, before + 1);
}

// A reset drops every building and slot and destroys the slots the set-up made; the scene's own
// slots stay in the scene and are registered again by the next set-up.
TEST_F(PlayerBaseManagerTest, AResetDestroysOnlyTheSlotsTheSetUpMade) {
  // Covers the three situations a reset must handle: a building with a model on a scene slot, one
  // on a slot made for it, and one without a model, which cannot be found through a scene object.
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 1), Entry(4, MINE, 1), Entry(2, FARM, 0)});
  const auto created = manager->GetSlot(4);
  ASSERT_NE(created, nullptr);
  // A Ref turns null once its object is destroyed, so it can be asked after the reset. A plain
  // pointer would dangle there.
  engine::Ref<engine::GameObject> createdObject = created->SceneObject();
  engine::Ref<engine::GameObject> model = manager->GetBuilding(1)->SceneObject();
  ASSERT_NE(model.Get(), nullptr);
  manager->ResetManager();
  EXPECT_EQ(manager->SlotCount(), 0u);
  EXPECT_EQ(manager->GetBuilding(1), nullptr);
  EXPECT_EQ(manager->GetBuilding(2), nullptr) << "a building without a model is dropped too";
  EXPECT_EQ(createdObject.Get(), nullptr) << "the made slot is destroyed";
  EXPECT_EQ(model.Get(), nullptr) << "the model is destroyed";
  EXPECT_NE(scene.slots[0]->gameObject(), nullptr);
  // The count returns to three rather than four because slot 4 was made for a building, and the
  // reset has dropped the buildings.
  manager->SetupPlayerBaseSlots();
  EXPECT_EQ(manager->SlotCount(), 3u);
}

TEST(PlayerBaseBuildingRecord, IsKnownByItsUniqueId) {
  // The id is larger than 32 bits on purpose: its low half is 2 and its high half is 1. Code that
  // cut it to 32 bits would make it equal to id 2, which the check with building 2 rules out.
  const PlayerBaseBuilding first(0x100000002, 1, FARM, 1);
  const PlayerBaseBuilding other(0x100000002, 2, MINE, 3, 10.0F, 20.0F);
  EXPECT_TRUE(first == other) << "equal ids, whatever else";
  EXPECT_FALSE(first == PlayerBaseBuilding(2, 1, FARM, 1));
  // 2 XOR 1 = 3. Since equality looks at the id alone, the hash has to depend on the id alone too,
  // or equal records could land in different buckets.
  EXPECT_EQ(first.Hash(), 3u) << "low 32 bits XOR high 32 bits";
  EXPECT_FALSE(first.IsBeingUpgraded());
  EXPECT_FALSE(first.IsBeingDemolished());
  EXPECT_EQ(first.ToString(), "[UniqueId=4294967298, SlotId=1, BuildingType=7, BuildingLevel=1, UpgradeTimestamp=-1]");
  EXPECT_TRUE(other.IsBeingUpgraded());
  EXPECT_TRUE(PlayerBaseBuilding(5, 1, FARM, 0, 0.0F).IsBeingConstructed()) << "a timer at 0 runs";
}

// --- replies --------------------------------------------------------------------------------------

struct ReplyCase {
  const char* label;
  bool speedUp;
  // The id the reply names. It may belong to no building, as 99 does here.
  int64_t building;
  int64_t upgradeMs;
  int64_t demolitionMs;
  // Expected end on the client clock; a negative value stands for no timer, and the exact negative
  // number is not compared.
  float upgradeAfter;
  float demolitionAfter;
  // The building looked at afterwards. It differs from the one in the reply when that one does not
  // exist, and then shows that the others were left alone.
  int64_t checked;
  std::vector<std::string> raised;
  // Expected notifications of the base record, counted apart from `raised` because the two need
  // not go together: an upgrade reply for an unknown building changes the record once and raises
  // nothing.
  int changes;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ReplyCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

// Reuses the whole fixture, so each case gets a fresh manager, scene and clock and no case sees
// another's timers.
class PlayerBaseReplies : public PlayerBaseManagerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(PlayerBaseReplies, ChangeTheRecordAsTheirRuleSays) {
  const ReplyCase& c = GetParam();
  StandardBase();
  // Ten seconds pass between set-up and reply, so an end counted from the wrong moment shows up:
  // 60000 ms must give 170, not 160. Neither running timer, at 130 and 140, is due yet.
  clock.now = 110.0f;
  if (c.speedUp) {
    auto reply = std::make_shared<sm::SpeedupBuildingNetResponse>();
    reply->Building = Server(c.building, c.upgradeMs, c.demolitionMs);
    manager->OnSpeedupBuildingReply(reply);
  } else {
    manager->OnUpgradeBuildingReply(std::make_shared<sm::UpgradeBuildingNetResponse>(Server(c.building, c.upgradeMs, c.demolitionMs)));
  }
  // Read without a call to Update, so the reply itself has to publish the new state.
  const auto building = Published(c.checked);
  ASSERT_NE(building, nullptr) << c.label;
  // Any negative time is accepted as "no timer", while a running one must match the expected end.
  const auto expectTimer = [&](float pActual, float pExpected, const char* pWhich) {
    if (pExpected < 0.0f) {
      EXPECT_LT(pActual, 0.0f) << c.label << ": " << pWhich;
    } else {
      EXPECT_FLOAT_EQ(pActual, pExpected) << c.label << ": " << pWhich;
    }
  };
  expectTimer(building->UpgradeTimestamp(), c.upgradeAfter, "upgrade");
  expectTimer(building->DemolitionTimestamp(), c.demolitionAfter, "demolition");
  EXPECT_EQ(raised, c.raised) << c.label;
  EXPECT_EQ(changes, c.changes) << c.label;
}

// An upgrade reply sets a timer even when no time is left, for example 110 + 0 = 110, and leaves
// finishing to the frame step. A speed-up only moves a timer that already runs: the mine goes from
// 130 to 115, while the idle farm stays without one despite its 5000 ms. The cases are named by
// index because test names may not contain the spaces in the labels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBaseReplies,
    ::testing::Values(
        ReplyCase{"an upgrade starts the timer", false, 1, 60000, NO_TIME, 170.0f, -1.0f, 1, {"BUILDING_UPGRADE_STARTED:1"}, 1},
        ReplyCase{"an instant upgrade ends now", false, 1, 0, NO_TIME, 110.0f, -1.0f, 1, {"BUILDING_UPGRADE_STARTED:1"}, 1},
        ReplyCase{"no remaining time ends now", false, 1, NO_TIME, NO_TIME, 110.0f, -1.0f, 1, {"BUILDING_UPGRADE_STARTED:1"}, 1},
        ReplyCase{"the field's default counts as none left", false, 1, -2147483648LL, NO_TIME, 110.0f, -1.0f, 1,
                  {"BUILDING_UPGRADE_STARTED:1"}, 1},
        ReplyCase{"seconds and milliseconds", false, 1, 1250, NO_TIME, 111.25f, -1.0f, 1, {"BUILDING_UPGRADE_STARTED:1"}, 1},
        ReplyCase{"an upgrade of no building only announces", false, 99, 60000, NO_TIME, -1.0f, -1.0f, 1, {}, 1},
        ReplyCase{"a speed-up moves the running upgrade", true, 2, 5000, NO_TIME, 115.0f, -1.0f, 2, {"BUILDING_SPEEDUP_APPLIED:2"}, 1},
        ReplyCase{"a speed-up moves the running demolition", true, 3, 0, 3000, -1.0f, 113.0f, 3, {"BUILDING_SPEEDUP_APPLIED:3"}, 1},
        ReplyCase{"a speed-up starts no timer", true, 1, 5000, 5000, -1.0f, -1.0f, 1, {"BUILDING_SPEEDUP_APPLIED:1"}, 1},
        ReplyCase{"a speed-up of no building changes nothing", true, 99, 0, 0, -1.0f, -1.0f, 1, {}, 0}),
    [](const ::testing::TestParamInfo<ReplyCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(PlayerBaseManagerTest, ADemolitionReplyNamesItsBuildingThroughItsRequest) {
  StandardBase();
  // The answer itself holds only a remaining time, so the building's id has to be read from the
  // request attached to it.
  const auto reply = [](std::shared_ptr<sm::BaseMessage> pRequest, int64_t pMs) {
    auto answer = std::make_shared<sm::DemolishBuildingNetResponse>();
    answer->Request = std::move(pRequest);
    answer->RemainingDemolitionTime = pMs;
    return answer;
  };
  // The mine still has its upgrade running, and a building does not carry both timers at once. The
  // reply is dropped without a notification.
  manager->OnDemolishBuildingReply(reply(std::make_shared<sm::DemolishBuildingNetRequest>(2), 5000));
  EXPECT_LT(manager->GetBuilding(2)->DemolitionTimestamp(), 0.0f) << "an upgrading building is not demolished";
  // The request does hold id 1, but it is of another type. The manager must check the type before
  // it takes an id from it.
  manager->OnDemolishBuildingReply(reply(std::make_shared<sm::UpgradeBuildingNetRequest>(1), 5000));
  EXPECT_LT(manager->GetBuilding(1)->DemolitionTimestamp(), 0.0f) << "a reply to another request names no building";
  // 12999 ms is cut down to 12 s and not rounded to 13, so the end is 100 + 12 = 112. Upgrade
  // replies differ: they keep the fraction, as 1250 ms gives 1.25 s.
  manager->OnDemolishBuildingReply(reply(std::make_shared<sm::DemolishBuildingNetRequest>(1), 12999));
  EXPECT_FLOAT_EQ(manager->GetBuilding(1)->DemolitionTimestamp(), 112.0f) << "whole seconds";
  // One entry for three replies: the two refused ones raised nothing.
  EXPECT_EQ(raised, std::vector<std::string>{"BUILDING_DEMOLITION_STARTED:1"});
}

// The base's hourly production of a resource: over the buildings of level 1 or more, raised by
// the player's boosts in the data centre.
TEST_F(PlayerBaseManagerTest, TheProductionRateSumsTheBuildingsAndTakesTheBoosts) {
  // Farms at levels 1 and 3 (slots 1 and 3), a farm still being built (slot 2).
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 1), Entry(2, FARM, 0, SERVER_NOW + 1000), Entry(3, FARM, 3)});
  // The same record is asked again after the boosts arrive, without being published anew. The rate
  // is therefore worked out on each call from the boosts present at that time.
  const auto record = dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  ASSERT_NE(record, nullptr);
  // 100 from the level 1 farm and 300 from the level 3 farm. The farm at level 0 adds nothing
  // until it is built.
  EXPECT_FLOAT_EQ(record->GetProductionRatePerHour(FARM), 400.0f) << "no boost record: unboosted";
  EXPECT_FLOAT_EQ(record->GetProductionRatePerHour(MINE), 0.0f) << "no mine stands";
  auto boosts = std::make_shared<BoostSharedData>();
  // The flat 10 is added to each building before the factor is applied, so two farms gain it
  // twice. Adding it once to the sum would give (400 + 10) x 1.5 = 615 instead of 630.
  boosts->SetPlayerBoost(data::Boost(PRODUCTION_BOOST, 10, 0.5f));
  boosts->SetPlayerBoost(data::Boost(PRODUCTION_BOOST + 1, 1000, 1.0f));  // listed by no production
  dataCenter->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  // (100 + 10) x 1.5 + (300 + 10) x 1.5
  EXPECT_FLOAT_EQ(record->GetProductionRatePerHour(FARM), 630.0f);
}

// The layout editor on the buildings' models: only a movable building can be removed; removing it
// keeps its slot's layout entry until the base reports the building demolished; a move glides
// the building's slot, and a save puts it on the target at once and stores the pose.
TEST_F(PlayerBaseManagerTest, TheEditorRemovesOnlyMovableBuildingsAndTheirPlaceGoesWithTheDemolition) {
  // The physics step equals the frame step used below, so one frame moves the slot once: about 0.4
  // of the 4 units. With a longer frame it could get much further.
  engine.time().SetFixedDeltaTime(0.02);
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 1), Entry(2, MINE, 1)});
  // Hands the services to the model's handler by hand, as this test sets up no container. It gives
  // null when the building has no model or the model no handler, and the callers assert on that
  // before use.
  const auto handlerOf = [this](int64_t pId) {
    engine::GameObject* model = manager->GetBuilding(pId)->SceneObject();
    auto* handler = model != nullptr ? model->GetComponent<PlayerBaseBuildingInputHandler>() : nullptr;
    if (handler != nullptr) handler->InjectBaseServices({dataCenter, gameData, manager, nullptr});
    return handler;
  };
  PlayerBaseBuildingInputHandler* farm = handlerOf(1);
  PlayerBaseBuildingInputHandler* mine = handlerOf(2);
  ASSERT_NE(farm, nullptr);
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(farm->CanDelete());
  EXPECT_FALSE(mine->CanDelete()) << "the mine's row is not movable";

  // The glide: a tenth of the rest per physics step, the save lands it and stores the pose.
  engine::Transform* slot = farm->MoveableRoot();
  ASSERT_EQ(slot, scene.slots[0]->transform());
  const engine::Vector3 from = slot->position();
  farm->Move(from + engine::Vector3{4.0F, 0.0F, 0.0F});
  engine.Step(0.02f);
  EXPECT_GT(slot->position().x, from.x);
  EXPECT_LT(slot->position().x, from.x + 4.0F) << "still on its way";
  // Saving in the middle of the glide must not store the point reached so far, so the slot jumps
  // to its target first.
  farm->Save("graph");
  EXPECT_FLOAT_EQ(slot->position().x, from.x + 4.0F);
  ASSERT_NE(manager->GetBuildingPref(1), nullptr);
  // A building that cannot be moved can still have its place stored. That gives the mine an entry,
  // so the checks after the deletes have something to lose.
  mine->Save("graph");
  ASSERT_NE(manager->GetBuildingPref(2), nullptr);

  // Without effect, since the mine's row forbids it. Its layout entry is still there at the end.
  mine->Delete();
  farm->Delete();
  EXPECT_NE(manager->GetBuildingPref(1), nullptr) << "kept until the base reports the demolition";
  // The demolition the server reports runs out on the client clock.
  const auto reply = std::make_shared<sm::DemolishBuildingNetResponse>();
  reply->Request = std::make_shared<sm::DemolishBuildingNetRequest>(1);
  reply->RemainingDemolitionTime = 5000;
  manager->OnDemolishBuildingReply(reply);
  // The demolition ends at 100 + 5 = 105 and the clock now reads 106. The next Update removes the
  // building, and with it the slot's layout entry.
  clock.now += 6.0f;
  manager->Update();
  EXPECT_EQ(Published(1), nullptr);
  // Asserted rather than expected, because calling back() on an empty vector is undefined.
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back(), "BUILDING_DEMOLISHED:1");
  EXPECT_EQ(manager->GetBuildingPref(1), nullptr) << "the slot's place goes with the building";
  EXPECT_NE(manager->GetBuildingPref(2), nullptr);
}

// --- the frame step -------------------------------------------------------------------------------

TEST_F(PlayerBaseManagerTest, TimersCompleteOnlyOnceTheClockHasPassedTheirEnd) {
  StandardBase();
  clock.now = 130.0f;  // the mine's end exactly
  manager->Update();
  EXPECT_EQ(Published(2)->BuildingLevel(), 1) << "an end equal to the clock now is not yet reached";
  EXPECT_EQ(changes, 0);
  clock.now = 130.5f;
  manager->Update();
  EXPECT_EQ(Published(2)->BuildingLevel(), 2);
  EXPECT_FALSE(Published(2)->IsBeingUpgraded());
  EXPECT_EQ(raised, std::vector<std::string>{"BUILDING_UPGRADED:2"}) << "level 2 takes the level-1 model: announced at once";
  // The timer was cleared when it completed, so a further step at the same time must not raise the
  // level again.
  manager->Update();
  EXPECT_EQ(Published(2)->BuildingLevel(), 2) << "once";
  // Just past the farm's end at 140. The mine's upgrade is already done, so this step has only the
  // demolition to finish.
  clock.now = 141.0f;
  manager->Update();
  EXPECT_EQ(Published(3), nullptr) << "the demolition ended";
  EXPECT_EQ(raised.back(), "BUILDING_DEMOLISHED:3");
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(3), nullptr);
}

// A building whose type has no model at any level: its timer ends, its level rises and the base
// record says so, but no event, no notification and no flush follow.
TEST_F(PlayerBaseManagerTest, AnUpgradeWithoutAModelRaisesTheLevelAndAnnouncesNothing) {
  int upgradedEvents = 0;
  // The event is a channel of its own beside the notifications on the bus, so both have to be
  // watched to show that neither is used.
  manager->BuildingUpgraded().Subscribe(IPlayerBaseManager::BuildingEvent::SimpleDelegate(
      [&upgradedEvents](const std::shared_ptr<IPlayerBaseBuilding>&) { ++upgradedEvents; }));
  manager->ProcessPlayerBaseSetup({Entry(2, 55, 1, SERVER_NOW + 1000), Entry(4, 55, 0, SERVER_NOW + 1000)});
  changes = 0;
  clock.now = 102.0f;
  // Both timers end at 101 and are completed in this one step, yet each publishes the record for
  // itself, which gives two changes rather than one.
  manager->Update();
  EXPECT_EQ(Published(2)->BuildingLevel(), 2);
  EXPECT_FALSE(Published(2)->IsBeingUpgraded());
  EXPECT_EQ(Published(4)->BuildingLevel(), 1) << "a construction without a model ends too";
  EXPECT_EQ(changes, 2) << "each completion's change notification";
  EXPECT_TRUE(raised.empty()) << "no model: nothing announced";
  EXPECT_EQ(upgradedEvents, 0);
}

// Demolitions that end in the same frame go one after the other, in the map's order, each with
// its own announcement; the frame after has nothing left to remove.
TEST_F(PlayerBaseManagerTest, TwoDemolitionsEndingInOneFrameAreRemovedOneAfterTheOther) {
  manager->ProcessPlayerBaseSetup(
      {Entry(1, FARM, 1, 0, SERVER_NOW + 40000), Entry(2, MINE, 1), Entry(3, FARM, 1, 0, SERVER_NOW + 20000)});
  // Both ends, 140 and 120, have passed. Building 3 was due first, but the expected order is 1 and
  // then 3: the map's order decides, not the end times.
  clock.now = 150.0f;
  manager->Update();
  EXPECT_EQ(raised, (std::vector<std::string>{"BUILDING_DEMOLISHED:1", "BUILDING_DEMOLISHED:3"}));
  EXPECT_EQ(Published(1), nullptr);
  EXPECT_EQ(Published(3), nullptr);
  ASSERT_NE(Published(2), nullptr) << "the mine has no demolition";
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(1), nullptr);
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(3), nullptr);
  // A second pass over the map shows that removing buildings during the first one left no stale
  // entry behind.
  manager->Update();
  EXPECT_EQ(raised.size(), 2u) << "each building once";
}

TEST_F(PlayerBaseManagerTest, AConstructionCompletesWithItsLevelOneModel) {
  manager->ProcessPlayerBaseSetup({Entry(1, FARM, 0, SERVER_NOW + 1000)});
  EXPECT_EQ(manager->GetBuilding(1)->SceneObject(), nullptr);
  clock.now = 102.0f;
  // A single step raises the level from 0 to 1, loads the first model, attaches it to the slot and
  // announces it. The notification is the one for a construction, not the one for an upgrade.
  manager->Update();
  const auto farm = manager->GetBuilding(1);
  EXPECT_EQ(farm->BuildingLevel(), 1);
  ASSERT_NE(farm->SceneObject(), nullptr);
  EXPECT_EQ(raised, std::vector<std::string>{"BUILDING_CONSTRUCTED:1"});
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(1), farm);
}

TEST_F(PlayerBaseManagerTest, TheSelectionIsDroppedOnceTheCameraLeavesTheFocus) {
  int resets = 0;
  bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>([&resets] { ++resets; }));
  // Gives the focus point, here the origin. The distances below are measured from it, so it has to
  // be announced before the camera moves.
  bus->Notify(BaseCameraNotifications::PANNING_STARTED_TO, engine::Vector3{0, 0, 0});
  // The first reset also ends the watch on the focus: at 1.5 the camera is further away still, but
  // no second reset follows.
  for (float distance : {0.0f, 0.5f, 1.2f, 1.5f}) {
    scene.camera->target = {distance, 0, 0};
    manager->Update();
  }
  EXPECT_EQ(resets, 1) << "0.5 keeps it; 1.2, growing, drops it once";
}

// --- layout ---------------------------------------------------------------------------------------

TEST_F(PlayerBaseManagerTest, LayoutPositionsFollowAMovedAndTurnedRoot) {
  scene.root->transform()->SetPosition({10, 0, 0});
  scene.root->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  marker->transform()->SetPosition({12, 0, 5});
  // Stores the place relative to the scene root, not in world space, so the layout stays right
  // when the root is moved or turned.
  manager->SaveBuildingPrefs(1, marker);
  const auto entry = manager->GetBuildingPref(1);
  ASSERT_NE(entry, nullptr);
  const engine::Vector3 local = entry->position.ToVector3();
  const engine::Vector3 back = scene.root->transform()->TransformPoint(local);
  EXPECT_NEAR(back.x, 12.0f, 1e-4f);
  EXPECT_NEAR(back.z, 5.0f, 1e-4f);
  // From the root the marker lies at (2, 0, 5). Undoing the quarter turn about the vertical axis
  // gives (-5, 0, 2), so x is -5; taking off only the root's position would leave 2.
  EXPECT_NEAR(local.x, -5.0f, 1e-4f) << "the root's turn is taken out";
  // Read back onto a slot at start-up: the world place comes back.
  manager->ResetManager();
  // The layout entries outlive the reset, and setting up the slots applies them. Slot 1 therefore
  // lands where the marker stood when it was saved.
  manager->SetupPlayerBaseSlots();
  const engine::Vector3 placed = scene.slots[0]->transform()->position();
  EXPECT_NEAR(placed.x, 12.0f, 1e-4f);
  EXPECT_NEAR(placed.z, 5.0f, 1e-4f);
  // An entry updated in place is the one a holder sees.
  marker->transform()->SetPosition({11, 0, 0});
  manager->SaveBuildingPrefs(1, marker);
  // Compares the pointers: the second save writes into the existing entry, so whoever held it
  // before sees the new place.
  EXPECT_EQ(manager->GetBuildingPref(1), entry);
  EXPECT_NEAR(scene.root->transform()->TransformPoint(entry->position.ToVector3()).x, 11.0f, 1e-4f);
}

TEST_F(PlayerBaseManagerTest, PropIdsStayUniqueAcrossRemovals) {
  engine::GameObject* prop = engine::GameObject::Create("Prop");
  EXPECT_EQ(manager->SaveNewProp(5, "Props/None", prop, "g"), 1);
  EXPECT_EQ(manager->SaveNewProp(5, "Props/None", prop, "g"), 2);
  manager->RemoveProp(2);
  // After the removal one prop is left, with id 1. Taking the count or the highest id plus one
  // would hand out 2 again, and anything still holding the old 2 would then mean the wrong prop.
  EXPECT_EQ(manager->SaveNewProp(5, "Props/None", prop, "g"), 3);
  EXPECT_EQ(manager->GetPropPref(2), nullptr);
  // A template that is missing still gives a tappable placeholder under the slots parent.
  SceneObjectInputHandler* placeholder = manager->InstantiateProp("Props/None");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->transform()->parent(), scene.slotsParent);
  EXPECT_NE(placeholder->GetComponent<engine::BoxShapeCollider>(), nullptr);
  int unregistered = 0;
  manager->PropInstanceUnregistered().Subscribe(library::LightweightAction<>::SimpleDelegate([&unregistered] { ++unregistered; }));
  manager->UnregisterProp(nullptr);
  EXPECT_EQ(unregistered, 1) << "raised also for a prop that was not registered";
}

// A saved prop whose template is missing comes back at start-up as a placeholder the layout
// editor handles like any prop: registered under its key, moved and saved, deleted.
TEST_F(PlayerBaseManagerTest, APropWithoutItsTemplateIsAPlaceholderTheEditorMovesSavesAndDeletes) {
  di::Container container;
  container.BindInstance<IPlayerBaseManager>(manager);
  library::GameContainer::SetDiContainer(&container);
  // Clears the global pointer to the local container on every way out, including a failed ASSERT,
  // which returns early. It is declared after the container, so it is destroyed first and the
  // pointer does not outlive what it points to.
  struct Unset {
    ~Unset() { library::GameContainer::SetDiContainer(nullptr); }
  } unset;
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  marker->transform()->SetPosition({3, 0, 4});
  // Stores a layout entry only; the marker is not the prop. The instance appears when the props
  // are initialised from the layout.
  const int64_t id = manager->SaveNewProp(5, "Props/Gone", marker, "base");
  manager->InitializeBaseProps();
  const std::vector<BasePropHandler*> props = manager->GetBasePropInstances();
  ASSERT_EQ(props.size(), 1u) << "the placeholder is a registered prop";
  BasePropHandler* prop = props[0];
  EXPECT_EQ(prop->InstanceId(), id);
  EXPECT_EQ(prop->transform()->parent(), scene.slotsParent);
  EXPECT_NEAR(prop->transform()->position().x, 3.0f, 1e-4f) << "at its saved place";
  EXPECT_NEAR(prop->transform()->position().z, 4.0f, 1e-4f);
  EXPECT_NE(prop->GetComponent<engine::BoxShapeCollider>(), nullptr) << "tappable";
  const auto* footprint = prop->GetComponent<BaseBuilderCollider>();
  ASSERT_NE(footprint, nullptr) << "one cell on the grid";
  EXPECT_EQ(footprint->GetDimensions().x, 1.0f);
  ASSERT_TRUE(prop->GetAsObtainable().has_value());
  EXPECT_EQ(prop->GetAsObtainable()->SubType, 5) << "counted as a placed prop of its kind";
  // A copy is a new prop without a key: it is not counted as placed.
  auto* copy = engine::Instantiate(prop->gameObject())->GetComponent<BasePropHandler>();
  // The copy must lose the key: with it, saving or deleting the copy would act on the original's
  // layout entry.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->InstanceId(), 0);
  EXPECT_FALSE(copy->GetAsObtainable().has_value());
  // Removed at once rather than at the end of the frame, so the copy is out of the scene before
  // the steps that follow.
  engine::DestroyImmediate(copy->gameObject());
  // What the editor's cursor does with a moved prop on confirm.
  prop->SetPosition({6, 0, 7});
  // Writes the new place under the prop's existing key, so the entry is looked up again with the
  // same id.
  prop->Save("base");
  ASSERT_NE(manager->GetPropPref(id), nullptr);
  EXPECT_NEAR(manager->GetPropPref(id)->position.ToVector3().x, 6.0f, 1e-4f);
  EXPECT_NEAR(manager->GetPropPref(id)->position.ToVector3().z, 7.0f, 1e-4f);
  prop->Delete();
  EXPECT_EQ(manager->GetPropPref(id), nullptr) << "deleted from the layout";
}

// The keys' names are what the scripts and the other windows listen for: the prefix and the
// member's name, each its own.
TEST(PlayerBaseNotificationKeys, EachIsNamedByThePrefixAndItsMemberName) {
  using N = PlayerBaseNotifications;
  // Pairs each key with its member's name written out by hand, so a key defined with another one's
  // text is found. A new key has to be added here to be covered.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {N::SCENE_ROOT_LOADED.OriginalValue(), "SCENE_ROOT_LOADED"},
      {N::SLOT_SELECTION.OriginalValue(), "SLOT_SELECTION"},
      {N::BUILDING_SELECTION.OriginalValue(), "BUILDING_SELECTION"},
      {N::ZONE_RUBBLE_SELECTION.OriginalValue(), "ZONE_RUBBLE_SELECTION"},
      {N::BUILDING_UPGRADED.OriginalValue(), "BUILDING_UPGRADED"},
      {N::BUILDING_CONSTRUCTED.OriginalValue(), "BUILDING_CONSTRUCTED"},
      {N::BUILDING_DEMOLISHED.OriginalValue(), "BUILDING_DEMOLISHED"},
      {N::BUILDING_CONSTRUCTION_STARTED.OriginalValue(), "BUILDING_CONSTRUCTION_STARTED"},
      {N::BUILDING_UPGRADE_STARTED.OriginalValue(), "BUILDING_UPGRADE_STARTED"},
      {N::BUILDING_DEMOLITION_STARTED.OriginalValue(), "BUILDING_DEMOLITION_STARTED"},
      {N::BUILDING_SPEEDUP_APPLIED.OriginalValue(), "BUILDING_SPEEDUP_APPLIED"},
      {N::ZONE_UNLOCKED.OriginalValue(), "ZONE_UNLOCKED"},
      {N::ZONE_UNLOCKING_STARTED.OriginalValue(), "ZONE_UNLOCKING_STARTED"},
      {N::START_BUILDING_UPGRADE.OriginalValue(), "START_BUILDING_UPGRADE"},
      {N::DO_INSTANT_BUILDING_UPGRADE.OriginalValue(), "DO_INSTANT_BUILDING_UPGRADE"},
      {N::RELOCATE_BUILDING.OriginalValue(), "RELOCATE_BUILDING"},
      {N::DEMOLISH_BUILDING.OriginalValue(), "DEMOLISH_BUILDING"},
      {N::INSTANT_DEMOLISH_BUILDING.OriginalValue(), "INSTANT_DEMOLISH_BUILDING"},
      {N::UNLOCK_ZONE.OriginalValue(), "UNLOCK_ZONE"},
      {N::INSTANT_UNLOCK_ZONE.OriginalValue(), "INSTANT_UNLOCK_ZONE"},
      {N::RESET_SELECTION.OriginalValue(), "RESET_SELECTION"},
      {N::SELECTION_MENU_SHOWN.OriginalValue(), "SELECTION_MENU_SHOWN"},
      {N::SELECTION_MENU_CLOSED.OriginalValue(), "SELECTION_MENU_CLOSED"},
      {N::INPUT_HANDLER_3D_TOUCHED.OriginalValue(), "INPUT_HANDLER_3D_TOUCHED"},
      {N::USE_GROUP_OF_SPEEDUP_ITEMS_FOR_BUILDING.OriginalValue(), "USE_GROUP_OF_SPEEDUP_ITEMS_FOR_BUILDING"},
      {N::USE_SPEEDUP_ITEM_FOR_BUILDING.OriginalValue(), "USE_SPEEDUP_ITEM_FOR_BUILDING"},
      {N::TECH_RESEARCH_UPDATED.OriginalValue(), "TECH_RESEARCH_UPDATED"},
      {N::DEBUG_SPEED_UP_UNLOCK_ZONE.OriginalValue(), "DEBUG_SPEED_UP_UNLOCK_ZONE"},
      {N::DEBUG_SPEED_UP_UPGRADE_BUILDING.OriginalValue(), "DEBUG_SPEED_UP_UPGRADE_BUILDING"},
      {N::DEBUG_SPEED_UP_DEMOLISH_BUILDING.OriginalValue(), "DEBUG_SPEED_UP_DEMOLISH_BUILDING"},
  };
  std::set<std::string> names;
  for (const auto& [name, member] : keys) {
    EXPECT_EQ(name, "VYK.Quillon.PlayerBaseNotifications." + member);
    // insert reports false for a name already in the set. Two keys sharing a name would reach each
    // other's listeners.
    EXPECT_TRUE(names.insert(name).second) << name << " is named twice";
  }
}

TEST_F(PlayerBaseManagerTest, NoticesCountOnlyTheBuildingSupply) {
  EXPECT_EQ(manager->GetCountForType("Noticeable.Other"), 0);
  // Bound by reference, so the address can be compared below. An unknown type gives an empty list
  // rather than an error, and callers may keep the reference between calls.
  const auto& first = manager->GetContextItemsForType("x");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(&first, &manager->GetContextItemsForType("Noticeable.BuildingSupplyAvailable")) << "the same list each time";
}

}  // namespace
}  // namespace vyk::quillon
