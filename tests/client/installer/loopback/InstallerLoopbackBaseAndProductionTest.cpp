// The client through the installer against the local server (InstallerLoopbackFixture.h):
// boosts and manufacturing, the quest services, the player base jobs and the calendars.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "base/scene/BuildingAssetManager.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "client/installer/DebugMenuServices.h"
#include "client/world/DefaultPlayerBaseScene.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/MercenaryManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "net/MessageTypeRegistry.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/ICalendarManager.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/CalendarGameDataStorage.h"
#include "records/GameVariablesDataStorage.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/map/MapHud.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/radar/RadarManager.h"
#include "tests/support/DeveloperLines.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::quillon {
namespace {

TEST_F(InstallerLoopbackTest, TheBoundBoostAndManufacturingServicesLoad_ATimedBoostExpiresAndADocumentQueueEndsHere) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.boosts = {{1, 5, 0.5F}, {2, 1, 0.0F}};
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 2000, 1000}};
  localserver::ProductionScript(options).Install(server->protocol);
  // The boosts load first; the queues wait for the objective engine, which waits for the blobs.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::BOOST_JOB); }));

  auto center = container->Resolve<library::IDataCenter>();
  auto boosts = BoostableUtil::GetBoostData(*center);
  ASSERT_NE(boosts, nullptr);
  EXPECT_EQ(boosts, container->Resolve<boosts::IBoostManager>()->SharedData()->Data());
  EXPECT_EQ(boosts->PlayerBoosts().size(), 2U);
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableInt(10, {1}, "Player"), *center), 22);
  EXPECT_TRUE(DevLogged("Boosts: 2 of the player, 0 of the alliance, 1 timed."));
  ASSERT_TRUE(RunUntil([&] { return boosts->GetTimedBoosts().empty(); }, 100));
  EXPECT_FALSE(boosts->PlayerBoosts().contains(1)) << "the expired boost's id left the table";
  EXPECT_EQ(BoostableUtil::GetValue(data::BoostableInt(10, {1}, "Player"), *center), 10);
  EXPECT_TRUE(DevLogged("Timed boost 1 expired"));

  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::MANUFACTURING_JOB); }));
  // The sample document's queue ended long before the server's now: it completes in the first frame.
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("FinishManufacturingsNetRequest").empty(); }, 100));
  EXPECT_TRUE(DevLogged("Manufacturing: 1 queues from the player document."));
  EXPECT_TRUE(DevLogged("Manufacturing: 1 queues ended here; finish request sent."));
  auto queues = center->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
  ASSERT_NE(queues, nullptr);
  EXPECT_TRUE(queues->GetAllManufacturing().empty());
}

// The quest services against the local server's quest script: the objective engines and the
// calendars start, the sample document's server objective of an unknown reference is skipped and
// logged, and the recommended actions wait for the player base's jobs.
TEST_F(InstallerLoopbackTest, TheQuestServicesStartAndTheRecommendedActionsWaitForThePlayerBase) {
  StartClient(localserver::StartupMode::Normal);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("OBJECTIVES_MANAGER_READY") && JobFinished("OBJECTIVES_MANAGER_SERVER_READY") &&
           JobFinished("CALENDAR_MANAGER_READY");
  }));
  EXPECT_TRUE(DevLogged("calendars armed (server offset"));
  EXPECT_TRUE(DevLogged("names the unknown objective \"obj_collect_food\"; skipped."));
  auto objectives = container->Resolve<objectives::ObjectiveManager>();
  EXPECT_TRUE(objectives->IsInitialized());
}

// The base comes up in a whole start-up over the client's built-in tables (slots 1 to 3, building
// types 100 and 101): the scene is loaded and its slots of the table registered, the sample
// document's buildings are kept (their types have no model here, so none is attached), the jobs
// that wait for the buildings run, and the farm's upgrade (8 s from the document's fetch, as the
// run's server says) completes on the client clock: without a model of its new level the farm
// keeps level 2 but nothing announces it and no flush is asked for.
TEST_F(InstallerLoopbackTest, TheBaseJobsBringTheSampleBaseUpAndItsWaitingJobsRun) {
  // The base scene waits for the static missions, which follow the shared scripts.
  assetBundleFolder = testing::ClientBundleFolder(folder);
  StartClient(localserver::StartupMode::Normal);
  server->protocol.SetRebaseBuildingTimers(true);
  std::vector<std::string> upgraded;
  auto bus = container->Resolve<library::INotificationCenter>();
  bus->AddListener(PlayerBaseNotifications::BUILDING_UPGRADED,
                   library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                       [&upgraded](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
                         upgraded.push_back(std::to_string(pBuilding->UniqueId()));
                       }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished("PLAYER_BASE_SCENE") && JobFinished(PlayerBaseManager::JOB_NAME); }));
  auto manager = container->Resolve<PlayerBaseManager>();
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->SlotCount(), 3u) << "the scene's slots that the table knows";
  ASSERT_NE(manager->GetBuilding(0), nullptr);
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(0), nullptr) << "no model for its type";
  ASSERT_TRUE(manager->GetBuilding(14)->IsBeingUpgraded());
  auto baseAssets = container->Resolve<BuildingAssetManager>();
  ASSERT_NE(baseAssets->SceneSpecifier(), nullptr);
  // Hiding the base stops its moving decoration; showing it again restarts what was running.
  // The sample units' models are among the built-in templates, inactive.
  for (std::string_view name : DefaultPlayerBaseScene::VEHICLE_TEMPLATES) {
    engine::GameObject* model = engine::Resources::LoadTemplate(name);
    ASSERT_NE(model, nullptr) << name;
    EXPECT_FALSE(model->activeSelf()) << name;
  }
  engine::Transform* ambience = baseAssets->SceneSpecifier()->transform()->Find(DefaultPlayerBaseScene::AMBIENCE_NAME);
  ASSERT_NE(ambience, nullptr);
  auto* ambienceSwitch = ambience->gameObject()->GetComponent<GeneralComponentEnabler>();
  auto* smoke = ambience->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(ambienceSwitch, nullptr);
  ASSERT_NE(smoke, nullptr);
  baseAssets->ActivateScene();  // as the base context does when it starts
  ASSERT_TRUE(smoke->isEmitting());
  baseAssets->DeactivateScene();
  EXPECT_FALSE(ambienceSwitch->IsEnabled());
  EXPECT_TRUE(smoke->isPaused());
  baseAssets->ActivateScene();
  EXPECT_TRUE(ambienceSwitch->IsEnabled());
  EXPECT_TRUE(smoke->isEmitting());
  const auto loader = &container->Resolve<IInitializationManager>()->InitializationLoader();
  // Every registered job that waits for the buildings runs once its other dependencies have.
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& job : loader->GetJobData()) {
      const auto& dependencies = job->Dependencies();
      if (std::find(dependencies.begin(), dependencies.end(), PlayerBaseManager::JOB_NAME) == dependencies.end()) continue;
      const bool ready = std::all_of(dependencies.begin(), dependencies.end(),
                                     [&](const std::string& pDependency) { return loader->IsJobFinished(pDependency); });
      if (ready && !loader->IsJobFinished(job->Name())) return false;
    }
    return manager->GetBuilding(14)->BuildingLevel() == 2;
  }, 30000));
  EXPECT_FALSE(manager->GetBuilding(14)->IsBeingUpgraded());
  RunUntil([] { return false; }, 30);  // what a completion would send has had its frames
  EXPECT_TRUE(upgraded.empty()) << "no model of level 2: nothing announced";
  EXPECT_TRUE(server->protocol.Received("PlayerDocFlushNetRequest").empty()) << "no flush without the model";
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  manager->SharedData()->GetAllBuildings(buildings);
  EXPECT_EQ(buildings.size(), 4u) << "the sample document's buildings: the headquarters, the farm, the repair bay and the vehicle depot";
  for (const auto& building : buildings) EXPECT_EQ(building->SceneObject(), nullptr) << building->UniqueId();
  EXPECT_TRUE(DevLogged("The player base holds 3 slots and 4 buildings, 0 with their models."));
  EXPECT_TRUE(DevLogged("Building 14 (Farm, type 1963910821) reached level 2 without a model: nothing announced."));
}

// A calendar of two-second occurrences (1 s active, 1 s pause) ticks within a short run: the
// bound calendar service announces each occurrence once, one after the other, and (in developer
// builds) the log names each one it announced. The calendars count on the device clock, so this
// waits (frame by frame, bounded) for two real ticks.
TEST_F(InstallerLoopbackTest, AShortPeriodCalendarTicksInTheRunAndEachOccurrenceIsAnnouncedOnce) {
  UseCalendars({data::CalendarData::FromSeconds("QuickTick", 1709251200000, 1, std::numeric_limits<int32_t>::max(), 1)});
  StartClient(localserver::StartupMode::Normal);
  localserver::QuestScript().Install(server->protocol);
  // The service is bound during the start-up; it is heard from the frame it is there, before its
  // first timer can run out. The list is held by the subscription too: the service may outlive
  // this body.
  std::shared_ptr<ICalendarManager> calendars;
  ASSERT_TRUE(RunUntil([&] { return (calendars = container->TryResolve<ICalendarManager>()) != nullptr; }));
  auto announced = std::make_shared<std::vector<int64_t>>();
  calendars->SubscribeCalendarTicked(ICalendarManager::CalendarTickedEvent::SimpleDelegate(
      [announced](const std::string& pReference, int32_t pTick) {
        if (pReference == "QuickTick") announced->push_back(pTick);
      }));
  ASSERT_TRUE(RunUntil([&] { return announced->size() >= 2; }, 100000));
  for (size_t i = 1; i < announced->size(); ++i) {
    EXPECT_EQ((*announced)[i], (*announced)[i - 1] + 1) << "each occurrence once";
  }
  EXPECT_TRUE(DevLogged("1 calendars armed (server offset"));
  const std::string tick = "Calendar \"QuickTick\" ticked: occurrence ";
  std::vector<int64_t> logged;
  {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      const auto at = line.find(tick);
      if (at == std::string::npos) continue;
      const int64_t occurrence = std::stoll(line.substr(at + tick.size()));
      if (occurrence >= announced->front() && occurrence <= announced->back()) logged.push_back(occurrence);
    }
  }
  EXPECT_EQ(logged, ::vyk::testing::kWritesOrdinaryLines ? *announced : std::vector<int64_t>{});
}

TEST_F(InstallerLoopbackTest, AManufacturingErrorReplyFailsTheStartAndLeavesTheQueues) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.failing = {"StartManufacturingForBuildingNetRequest"};
  localserver::ProductionScript(options).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::MANUFACTURING_JOB); }));
  auto manager = container->Resolve<manufacturing::IManufacturingManager>();
  auto task = manager->StartManufacturingForBuilding(12, 0, 5);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_NE(task->Exception(), nullptr);
  auto queues = container->Resolve<library::IDataCenter>()->GetData<manufacturing::ManufacturingSharedData>(
      manufacturing::ManufacturingSharedData::KEY);
  EXPECT_EQ(queues->GetManufacturing("building_slot_12"), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
