// The player base service as the installer binds it, against the local server over loopback: the
// player document's buildings become the published base record, and the building commands the
// server actions send change that record only through the server's success replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/LoadingScreenScene.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "app/runtime/Time.h"
#include "base/PlayerBaseManager.h"
#include "base/scene/ZoneRequirementVerifier.h"
#include "data/core/TechSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "heroes/GearManager.h"
#include "logic/actions/IGearUpgrades.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "net/startup/SessionStartupSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/TestPlatformSettings.h"
#include "tools/localserver/BaseScript.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// A frame count no wait reaches: the wait's wall-clock bound ends it.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The sample player document's headquarters: slot 0, level 5, no timer; its type is the reference
// hash of "Headquarters".
constexpr int64_t HEADQUARTERS = 0;
constexpr int32_t HEADQUARTERS_TYPE = -1110236352;
// The sample world's farm (the reference hash of "Farm"), and an empty slot of its slot type.
constexpr int32_t FARM_TYPE = 1963910821;
constexpr int32_t EMPTY_FIELD_SLOT = 2;

// What one objective event carried: its name and the context's values at that moment (the
// values as text, "-" for none), and how deep the context's steps were.
struct HeardEvent {
  std::string event;
  std::string target;
  std::string level;
  std::string name;
  size_t depth;
  bool operator==(const HeardEvent&) const = default;
};
[[maybe_unused]] void PrintTo(const HeardEvent& pEvent, std::ostream* pOut) {
  *pOut << pEvent.event << " (target " << pEvent.target << ", level " << pEvent.level << ", name " << pEvent.name
        << ", depth " << pEvent.depth << ")";
}

class PlayerBaseInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::BeginLoopbackClientTest("vyk-player-base");
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    server.reset();
    testing::EndLoopbackClientTest(folder);
  }

  // The client's start-up against the local server with the base's answers, up to the moment the
  // player document's buildings are published.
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
    ASSERT_TRUE(RunUntil([&] { return Headquarters() != nullptr; })) << "the player document's buildings are published";
  }

  // Frames until pDone, bounded by real time only: the local server, the pool threads and the
  // timers' frames all get as many frames as a loaded machine needs within the failsafe.
  bool RunUntil(const std::function<bool()>& pDone) {
    return testing::RunFramesUntil(*engine, pDone, WALL_CLOCK_BOUND, std::chrono::seconds(30));
  }
  // One frame, so what the last frame queued has run.
  void RunOneFrame() { testing::RunFramesUntil(*engine, [] { return true; }, 1, std::chrono::seconds(30)); }

  // The headquarters as every reader gets it: from the base record of the data centre.
  std::shared_ptr<IPlayerBaseBuilding> Headquarters() const {
    const auto center = container->TryResolve<library::IDataCenter>();
    const auto record = center ? center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
    return record ? record->GetBuilding(HEADQUARTERS) : nullptr;
  }
  // The building commands as the server actions resolve them.
  std::shared_ptr<IBuildingCommands> Commands() const { return container->Resolve<IBuildingCommands>(); }
  size_t Sent(const std::string& pClass) const { return server->protocol.Received(pClass).size(); }

  // Every building event the objectives hear from now on ("UpgradeBuilding", "ConstructBuilding"),
  // with what their context holds while they hear it (its depth counted from the idle one).
  void HearObjectiveEvents() {
    auto objectives = container->Resolve<IObjectiveManager>();
    idleDepth = objectives->FluidContext().Depth();
    container->Resolve<library::INotificationCenter>()->AddListener(
        objectives::ObjectiveManager::ObjectiveEventNotificationKey,
        library::NotifyDelegate<std::string>([this, objectives](std::string pEvent) {
          if (pEvent != "UpgradeBuilding" && pEvent != "ConstructBuilding") return;
          SimFluidContext& context = objectives->FluidContext();
          const auto text = [&context](SimFluidContext::Key pKey) {
            const library::Value value = context.Get(pKey);
            return value.IsNull() ? std::string("-") : value.ToString();
          };
          heard.push_back({pEvent, text(SimFluidContext::Key::Target), text(SimFluidContext::Key::Level),
                           text(SimFluidContext::Key::Name), context.Depth() - idleDepth});
        }));
  }

  fs::path folder;
  std::vector<HeardEvent> heard;
  size_t idleDepth = 0;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
};

TEST_F(PlayerBaseInstallerTest, TheBoundServiceIsTheBaseOfEveryContract) {
  StartClient();
  const auto manager = container->Resolve<PlayerBaseManager>();
  EXPECT_EQ(std::dynamic_pointer_cast<PlayerBaseManager>(container->Resolve<IPlayerBaseManager>()), manager);
  EXPECT_EQ(std::dynamic_pointer_cast<PlayerBaseManager>(Commands()), manager);
  const auto headquarters = Headquarters();
  EXPECT_EQ(headquarters->SlotId(), 0);
  EXPECT_EQ(headquarters->BuildingType(), HEADQUARTERS_TYPE);
  EXPECT_EQ(headquarters->BuildingLevel(), 5);
  EXPECT_FALSE(headquarters->IsBeingUpgraded());
  // The client's built-in slot table has no slot 0: the building is kept, not attached.
  EXPECT_EQ(manager->TryGetConstructedBuildingByUniqueID(0), headquarters);
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(0), nullptr);
}

// The records the running client publishes answer requirements by the one requirement rule: the
// base record's building checks (the windows, the radial menu and the scripts ask it) and the
// rubble zones' checks over the base, inventory and research records.
TEST_F(PlayerBaseInstallerTest, ThePublishedRecordsAnswerRequirementsByTheRequirementRule) {
  StartClient();
  const auto center = container->Resolve<library::IDataCenter>();
  const auto base = center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  using data::requirement::Building;
  struct Case {
    Building requirement;
    bool met;
  };
  const Case cases[] = {
      {{HEADQUARTERS_TYPE, 5, 1}, true},   // the one headquarters at level 5
      {{HEADQUARTERS_TYPE, 6, 1}, false},  // not at level 6
      {{HEADQUARTERS_TYPE, 1, 2}, false},  // one building, two needed
      {{HEADQUARTERS_TYPE, 9, 0}, true},   // none needed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requirement.Level * 10 + c.requirement.Quantity);
    EXPECT_EQ(base->IsRequirementMet(c.requirement), c.met);
    EXPECT_EQ(base->AreRequirementsMet({c.requirement}), c.met);
  }
  EXPECT_FALSE(base->AreRequirementsMet({cases[0].requirement, cases[1].requirement})) << "every entry counts";
  EXPECT_TRUE(base->AreRequirementsMet({})) << "an empty list is met";

  ASSERT_TRUE(RunUntil([&] {
    const auto inventory = center->FindContainer(InventorySharedData::KEY) ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
    const auto research = center->FindContainer(TechSharedData::KEY) ? center->GetData<TechSharedData>(TechSharedData::KEY) : nullptr;
    return inventory != nullptr && research != nullptr;
  })) << "the inventory and research records are published";
  const auto inventory = center->GetData<InventorySharedData>(InventorySharedData::KEY);
  constexpr int32_t FOOD = 0;
  const int64_t food = inventory->GetObtainableQuantity(1, FOOD);
  zones::RequirementVerifier verifier(center);
  data::UpgradeRequirement upgrade;
  upgrade.Buildings = std::vector<Building>{{HEADQUARTERS_TYPE, 5, 1}};
  // Two entries of one resource need their sum.
  upgrade.Resources = std::vector<data::requirement::Resource>{{FOOD, food / 2}, {FOOD, food - food / 2}};
  EXPECT_TRUE(verifier.IsUpgradeRequirementMet(upgrade));
  upgrade.Resources->back().Amount += 1;
  EXPECT_FALSE(verifier.IsUpgradeRequirementMet(upgrade));
  EXPECT_TRUE(verifier.IsRequirementMet(data::requirement::Resource{FOOD, food}));
  EXPECT_FALSE(verifier.IsRequirementMet(data::requirement::Resource{FOOD, food + 1}));
  data::UnlockRequirement unlock;
  unlock.Buildings = std::vector<std::optional<Building>>{Building{HEADQUARTERS_TYPE, 6, 1}};
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
  unlock.Buildings = std::vector<std::optional<Building>>{Building{HEADQUARTERS_TYPE, 5, 1}};
  unlock.Technologies = std::vector<std::optional<data::requirement::Technology>>{data::requirement::Technology{-1, 0}};
  EXPECT_FALSE(verifier.IsSlotZoneUnlockRequirementMet(unlock)) << "a technology never researched";
  unlock.Technologies.reset();
  EXPECT_TRUE(verifier.IsSlotZoneUnlockRequirementMet(unlock));
}

TEST_F(PlayerBaseInstallerTest, AnUpgradeReplyStartsTheTimer_AndABusyBuildingSendsNothingMore) {
  localserver::BaseOptions base;
  base.upgradeMs = 60000;
  StartClient(base);
  auto bus = container->Resolve<library::INotificationCenter>();
  std::vector<int64_t> started;
  bus->AddListener(PlayerBaseNotifications::START_BUILDING_UPGRADE,
                   library::NotifyDelegate<int64_t>([&](int64_t pId) { started.push_back(pId); }));

  auto task = Commands()->UpgradeBuilding(HEADQUARTERS, false);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_EQ(task->Exception(), nullptr);
  const auto sent = server->protocol.Received("UpgradeBuildingNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["playerBuildingId"], HEADQUARTERS);
  EXPECT_EQ(started, std::vector<int64_t>{HEADQUARTERS});
  const auto headquarters = Headquarters();
  ASSERT_TRUE(headquarters->IsBeingUpgraded()) << "the reply's remaining time runs on the client clock";
  const float now = library::Time::Default().RealTime();
  EXPECT_GT(headquarters->UpgradeTimestamp(), now + 50.0f);
  EXPECT_LE(headquarters->UpgradeTimestamp(), now + 60.0f);
  EXPECT_EQ(headquarters->BuildingLevel(), 5) << "the level waits for the timer";

  auto again = Commands()->UpgradeBuilding(HEADQUARTERS, true);
  ASSERT_TRUE(again->IsFinished()) << "a building whose upgrade runs is refused at once";
  EXPECT_EQ(again->Exception(), nullptr);
  RunOneFrame();
  EXPECT_EQ(Sent("InstantUpgradeBuildingNetRequest"), 0U);
  EXPECT_EQ(started.size(), 1U);
}

struct CompletionCase {
  const char* label;
  bool instant;  // else the regular upgrade, then the free finish
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const CompletionCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class PlayerBaseCompletions : public PlayerBaseInstallerTest, public ::testing::WithParamInterface<CompletionCase> {};

// The sample tables' headquarters names no model: its level rises with the reply, and with no
// model of the new level nothing announces it and no flush is asked for.
TEST_P(PlayerBaseCompletions, AReplyWithNoTimeLeftRaisesTheLevelAtTheNextFrame) {
  StartClient();
  auto bus = container->Resolve<library::INotificationCenter>();
  int upgraded = 0;
  bus->AddListener(PlayerBaseNotifications::BUILDING_UPGRADED,
                   library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                       [&](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) { upgraded += pBuilding->UniqueId() == HEADQUARTERS; }));
  auto task = Commands()->UpgradeBuilding(HEADQUARTERS, GetParam().instant);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  ASSERT_EQ(task->Exception(), nullptr) << GetParam().label;
  if (!GetParam().instant) {
    ASSERT_TRUE(Headquarters()->IsBeingUpgraded());
    auto finish = Commands()->FinishFreeBuildingConstruction(HEADQUARTERS);
    ASSERT_TRUE(RunUntil([&] { return finish->IsFinished(); }));
    ASSERT_EQ(finish->Exception(), nullptr);
    EXPECT_EQ(server->protocol.Received("SpeedupBuildingNetRequest").at(0)["slot"], HEADQUARTERS);
  }
  ASSERT_TRUE(RunUntil([&] { return Headquarters()->BuildingLevel() == 6; })) << GetParam().label;
  EXPECT_FALSE(Headquarters()->IsBeingUpgraded());
  for (int frame = 0; frame < 30; ++frame) RunOneFrame();
  EXPECT_EQ(upgraded, 0) << "no model of level 6: not announced";
  EXPECT_EQ(Sent("PlayerDocFlushNetRequest"), 0U) << "no flush without the model";
}

INSTANTIATE_TEST_SUITE_P(Replies, PlayerBaseCompletions,
                         ::testing::Values(CompletionCase{"the instant upgrade", true},
                                           CompletionCase{"the regular upgrade finished for free", false}),
                         [](const ::testing::TestParamInfo<CompletionCase>& pInfo) {
                           return pInfo.param.instant ? std::string("Instant") : std::string("FreeFinish");
                         });

// A refused upgrade or construction (the server's error reply) fails its task, leaves the record
// and is not reported to the objectives: the player did not upgrade or build anything.
TEST_F(PlayerBaseInstallerTest, AnErrorReplyFailsTheUpgradeAndLeavesTheRecord) {
  localserver::BaseOptions base;
  base.failing = {"UpgradeBuildingNetRequest", "InstantUpgradeBuildingNetRequest", "ConstructBuildingNetRequest",
                  "InstantConstructBuildingNetRequest"};
  StartClient(base);
  HearObjectiveEvents();
  for (const bool instant : {false, true}) {
    auto task = Commands()->UpgradeBuilding(HEADQUARTERS, instant);
    ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
    EXPECT_NE(task->Exception(), nullptr) << "instant " << instant;
  }
  const auto manager = container->Resolve<IPlayerBaseManager>();
  for (const bool instant : {false, true}) {
    auto task = manager->ConstructBuilding(FARM_TYPE, EMPTY_FIELD_SLOT, instant);
    ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
    EXPECT_NE(task->Exception(), nullptr) << "instant construction " << instant;
  }
  EXPECT_EQ(Sent("UpgradeBuildingNetRequest"), 1U);
  EXPECT_EQ(Sent("InstantUpgradeBuildingNetRequest"), 1U);
  EXPECT_EQ(Sent("ConstructBuildingNetRequest"), 1U);
  EXPECT_EQ(Sent("InstantConstructBuildingNetRequest"), 1U);
  RunOneFrame();
  const auto headquarters = Headquarters();
  EXPECT_FALSE(headquarters->IsBeingUpgraded());
  EXPECT_EQ(headquarters->BuildingLevel(), 5);
  EXPECT_TRUE(heard.empty()) << "a refused command is no progress: " << ::testing::PrintToString(heard);
  const auto record = container->Resolve<library::IDataCenter>()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
  record->GetBuildingInstances(all);
  EXPECT_EQ(all.size(), 4U) << "a refused construction is in the base";
}

// The objectives hear of an accepted upgrade once its reply has arrived: the building's type, the
// level it reaches and its name, inside one step of their context; an accepted construction is
// reported as an upgrade to level 1 and as a construction, in that order (its instant form too).
TEST_F(PlayerBaseInstallerTest, TheObjectivesHearOfAnAcceptedUpgradeAndConstruction) {
  localserver::BaseOptions base;
  base.upgradeMs = 60000;
  base.firstConstructedId = 1000;
  StartClient(base);
  HearObjectiveEvents();
  const std::string headquarters = std::to_string(HEADQUARTERS_TYPE);
  const std::string farm = std::to_string(FARM_TYPE);

  auto upgrade = Commands()->UpgradeBuilding(HEADQUARTERS, false);
  EXPECT_TRUE(heard.empty()) << "nothing before the server's answer";
  ASSERT_TRUE(RunUntil([&] { return upgrade->IsFinished(); }));
  ASSERT_EQ(upgrade->Exception(), nullptr);
  RunOneFrame();
  EXPECT_EQ(heard, (std::vector<HeardEvent>{{"UpgradeBuilding", headquarters, "6", "Headquarters", 1}}));

  heard.clear();
  const auto manager = container->Resolve<IPlayerBaseManager>();
  for (const bool instant : {false, true}) {
    auto construction = manager->ConstructBuilding(FARM_TYPE, EMPTY_FIELD_SLOT, instant);
    ASSERT_TRUE(RunUntil([&] { return construction->IsFinished(); }));
    ASSERT_EQ(construction->Exception(), nullptr) << "instant " << instant;
    RunOneFrame();
  }
  const HeardEvent upgraded{"UpgradeBuilding", farm, "1", "Farm", 1};
  const HeardEvent constructed{"ConstructBuilding", farm, "1", "Farm", 1};
  EXPECT_EQ(heard, (std::vector<HeardEvent>{upgraded, constructed, upgraded, constructed}));
  // The context's step is closed again once the report is made.
  EXPECT_EQ(container->Resolve<IObjectiveManager>()->FluidContext().Depth(), idleDepth);
}

// A construction the server accepts on a fixed slot that holds no building (slot 3 of the sample
// tables, as a resource slot's carousel or a rebuild from the information window sends it) puts
// the reply's building on that slot at once: level 0, its construction running, announced as
// started; the task's continuations see it. A second construction on the slot records nothing
// (a refused one neither: AnErrorReplyFailsTheUpgradeAndLeavesTheRecord); the timer's end makes
// it the slot's building of level 1.
TEST_F(PlayerBaseInstallerTest, AConstructionOnAFreeFixedSlotRecordsTheNewBuildingThere) {
  constexpr int32_t FREE_SLOT = 3;
  localserver::BaseOptions base;
  base.upgradeMs = 2000;
  base.firstConstructedId = 1000;
  StartClient(base);
  const auto manager = container->Resolve<IPlayerBaseManager>();
  auto bus = container->Resolve<library::INotificationCenter>();
  std::vector<std::string> raised;
  bus->AddListener(PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED,
                   library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                       [&raised](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
                         raised.push_back("BUILDING_CONSTRUCTION_STARTED:" + std::to_string(pBuilding->UniqueId()));
                       }));
  const auto record = [&] {
    return container->Resolve<library::IDataCenter>()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  };
  ASSERT_EQ(record()->GetBuilding(1000), nullptr);

  std::shared_ptr<IPlayerBaseBuilding> seen;
  auto construction = manager->ConstructBuilding(FARM_TYPE, FREE_SLOT, false);
  ASSERT_NE(construction, nullptr);
  construction->ThenRunInMainThread([&](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {
    seen = record()->GetBuilding(1000);
  });
  ASSERT_TRUE(RunUntil([&] { return construction->IsFinished(); }));
  ASSERT_EQ(construction->Exception(), nullptr);
  RunOneFrame();
  EXPECT_NE(seen, nullptr) << "the task's continuation ran before the building was recorded";
  const auto built = record()->GetBuilding(1000);
  ASSERT_NE(built, nullptr) << "the accepted construction is not in the base";
  EXPECT_EQ(built->SlotId(), FREE_SLOT);
  EXPECT_EQ(built->BuildingType(), FARM_TYPE);
  EXPECT_EQ(built->BuildingLevel(), 0);
  EXPECT_TRUE(built->IsBeingUpgraded());
  EXPECT_EQ(raised, std::vector<std::string>{"BUILDING_CONSTRUCTION_STARTED:1000"});

  // The slot holds the new building: a second construction there records nothing.
  auto again = manager->ConstructBuilding(FARM_TYPE, FREE_SLOT, true);
  ASSERT_TRUE(RunUntil([&] { return again->IsFinished(); }));
  RunOneFrame();
  EXPECT_EQ(record()->GetBuilding(1001), nullptr) << "two buildings on one slot";
  EXPECT_EQ(raised.size(), 1U);

  ASSERT_TRUE(RunUntil([&] { return built->BuildingLevel() == 1; })) << "the construction never ends";
  EXPECT_FALSE(built->IsBeingUpgraded());
}

// The gear record the gear actions read is the bound gear service's, filled by its start-up job
// from the player document: the sample document's pieces (gear 7 and 8) have no row in the
// sample game data, so the record keeps none of them.
TEST_F(PlayerBaseInstallerTest, TheBoundGearServicePublishesTheDocumentsGear) {
  StartClient();
  const auto manager = container->Resolve<gear::GearManager>();
  ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
  const auto record = container->Resolve<library::IDataCenter>()->GetData<GearSharedData>("GearSharedData");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record.get(), static_cast<GearSharedData*>(manager->SharedData().get()));
  EXPECT_EQ(record->GetGear(70001), nullptr) << "a piece without a gear row is skipped";
  EXPECT_EQ(container->Resolve<IGearUpgrades>()->UpgradeGear(70001, {}), nullptr) << "gear the player does not own sends nothing";
}


// The commands on a building built at the editor's cursor, whose id (from the server) is not its
// slot: the construction is announced when it starts (its type has no model here, so its end is
// not); the speed-up names its id;
// the relocation moves it; the developer finish ends its timer; the demolitions end it.
TEST_F(PlayerBaseInstallerTest, ACursorBuildingIsAnnouncedOnceAndItsCommandsNameIt) {
  localserver::BaseOptions base;
  base.upgradeMs = 2000;
  base.firstConstructedId = 1000;
  base.demolitionMs = 1000;
  StartClient(base);
  const auto manager = container->Resolve<PlayerBaseManager>();
  auto bus = container->Resolve<library::INotificationCenter>();
  std::vector<std::string> raised;
  for (const auto* key : {&PlayerBaseNotifications::BUILDING_CONSTRUCTION_STARTED, &PlayerBaseNotifications::BUILDING_CONSTRUCTED,
                          &PlayerBaseNotifications::BUILDING_DEMOLITION_STARTED, &PlayerBaseNotifications::BUILDING_DEMOLISHED}) {
    bus->AddListener(*key, library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                               [&raised, key](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
                                 std::string name = key->OriginalValue();
                                 raised.push_back(name.substr(name.rfind('.') + 1) + ":" + std::to_string(pBuilding->UniqueId()));
                               }));
  }
  data::BuildingData row;
  row.Type = HEADQUARTERS_TYPE;
  engine::GameObject* cursor = engine::GameObject::Create("Cursor");
  auto built = manager->ConstructDynamicBuilding(row, 2, cursor);
  ASSERT_TRUE(RunUntil([&] { return built->IsFinished(); }));
  ASSERT_EQ(built->Exception(), nullptr);
  const auto building = built->Result();
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->UniqueId(), 1000);
  EXPECT_EQ(building->SlotId(), 2);
  EXPECT_EQ(building->BuildingLevel(), 0);
  EXPECT_TRUE(building->IsBeingUpgraded());
  ASSERT_TRUE(RunUntil([&] { return building->BuildingLevel() == 1; })) << "the construction timer ends";
  EXPECT_EQ(raised, (std::vector<std::string>{"BUILDING_CONSTRUCTION_STARTED:1000"}))
      << "started once; the headquarters names no model in these tables, so its completion is not announced";

  // The speed-up names the building by its id (its low 32 bits), not by its slot.
  manager->SpeedUpBuilding(1000, data::ItemAmount(7, 2));
  ASSERT_TRUE(RunUntil([&] { return Sent("SpeedupBuildingNetRequest") == 1U; }));
  EXPECT_EQ(server->protocol.Received("SpeedupBuildingNetRequest").at(0)["slot"], 1000);

  // Relocation: an unknown building sends nothing; the known one moves to the reply's slot.
  manager->RelocateBuilding(4242, 3);
  manager->RelocateBuilding(1000, 3);
  ASSERT_TRUE(RunUntil([&] { return manager->GetBuilding(1000)->SlotId() == 3; }));
  ASSERT_EQ(Sent("RelocateBuildingNetRequest"), 1U);
  EXPECT_EQ(server->protocol.Received("RelocateBuildingNetRequest").at(0)["playerBuildingId"], 1000);

  // A demolition runs its timer, which the developer finish (developer builds) ends at once.
  manager->DemolishBuilding(1000, false);
  ASSERT_TRUE(RunUntil([&] { return manager->GetBuilding(1000)->IsBeingDemolished(); }));
#if defined(VYK_DEBUG)
  bus->Notify(PlayerBaseNotifications::DEBUG_SPEED_UP_UPGRADE_BUILDING, int64_t{1000});  // no upgrade runs: nothing
  bus->Notify(PlayerBaseNotifications::DEBUG_SPEED_UP_DEMOLISH_BUILDING, int64_t{1000});
  ASSERT_TRUE(RunUntil([&] { return manager->GetBuilding(1000) == nullptr; }));
  const auto finishes = server->protocol.Received("DebugFinishTimerNetRequest");
  ASSERT_EQ(finishes.size(), 1U);
  EXPECT_EQ(finishes[0]["timerId"], 1000);
#else
  bus->Notify(PlayerBaseNotifications::DEBUG_SPEED_UP_DEMOLISH_BUILDING, int64_t{1000});
  ASSERT_TRUE(RunUntil([&] { return manager->GetBuilding(1000) == nullptr; })) << "the demolition's own timer";
  EXPECT_EQ(Sent("DebugFinishTimerNetRequest"), 0U) << "no developer request outside developer builds";
#endif
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back(), "BUILDING_DEMOLISHED:1000");
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "BUILDING_DEMOLITION_STARTED:1000"), 1);

  // A second cursor building, once built, goes at once on the server's success to its instant
  // demolition.
  auto second = manager->ConstructDynamicBuilding(row, 2, cursor);  // the slot the first one left
  ASSERT_TRUE(RunUntil([&] { return second->IsFinished(); }));
  ASSERT_NE(second->Result(), nullptr);
  ASSERT_EQ(second->Result()->UniqueId(), 1001);
  ASSERT_TRUE(RunUntil([&] { return manager->GetBuilding(1001)->BuildingLevel() == 1; }));
  manager->DemolishBuilding(1001, true);
  ASSERT_TRUE(RunUntil([&] { return manager->GetBuilding(1001) == nullptr; }));
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back(), "BUILDING_DEMOLISHED:1001");
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "BUILDING_DEMOLITION_STARTED:1001"), 0) << "no timer for an instant one";
}

// A speed-up of a building built at the editor's cursor (id 1000 on slot 2, a construction of ten
// minutes) reaches that building: the server's reply names it, its timer ends at the next frame
// and BUILDING_SPEEDUP_APPLIED rises for it, not for whatever stands on slot 2.
TEST_F(PlayerBaseInstallerTest, ASpeedUpOfACursorBuildingEndsItsOwnTimer) {
  localserver::BaseOptions base;
  base.upgradeMs = 600000;
  base.firstConstructedId = 1000;
  StartClient(base);
  const auto manager = container->Resolve<PlayerBaseManager>();
  auto bus = container->Resolve<library::INotificationCenter>();
  std::vector<int64_t> applied;
  bus->AddListener(PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED,
                   library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                       [&applied](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) { applied.push_back(pBuilding->UniqueId()); }));
  data::BuildingData row;
  row.Type = HEADQUARTERS_TYPE;
  auto built = manager->ConstructDynamicBuilding(row, EMPTY_FIELD_SLOT, engine::GameObject::Create("Cursor"));
  ASSERT_TRUE(RunUntil([&] { return built->IsFinished(); }));
  ASSERT_EQ(built->Exception(), nullptr);
  const auto building = built->Result();
  ASSERT_NE(building, nullptr);
  ASSERT_EQ(building->UniqueId(), 1000);
  ASSERT_EQ(building->SlotId(), EMPTY_FIELD_SLOT);
  ASSERT_TRUE(building->IsBeingUpgraded());

  manager->SpeedUpBuilding(1000, data::ItemAmount(7, 2));
  ASSERT_TRUE(RunUntil([&] { return !applied.empty(); })) << "no speed-up was applied";
  EXPECT_EQ(applied, std::vector<int64_t>{1000});
  EXPECT_EQ(server->protocol.Received("SpeedupBuildingNetRequest").at(0)["slot"], 1000);
  ASSERT_TRUE(RunUntil([&] { return building->BuildingLevel() == 1; }));
  EXPECT_FALSE(building->IsBeingUpgraded()) << "the construction ended with the speed-up";
}

}  // namespace
}  // namespace vyk::quillon
