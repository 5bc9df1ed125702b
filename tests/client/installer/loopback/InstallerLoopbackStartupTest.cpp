// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the shipped variable database, the resource pools, the feed row templates, the game data tables, the device notification scheduler and the fixed text labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/startup/DeclaredStartupJobs.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/ItemListDataProvider.h"
#include "assets/audio/ScriptableToAudioMap.h"
#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/IModelContextServices.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/SlotGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "data/text/StaticGameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "net/MessageTypeRegistry.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/startup/ServerLoginStartupManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/BuildingDataStorage.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/MiniChatManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/notifications/AshveldDeviceNotificationScheduler.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::quillon {
namespace {

using Stage = QuillonInstaller::KickoffStage;

// --- the variable database ----------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheShippedVariableDatabaseCarriesTheStartValuesToTheLoadingScreen) {
  // Set before the client starts, because the AppVersion variable and the loading screen's label
  // take their value from it.
  engine::Application::SetVersion("2.7.1");
  StartClient(localserver::StartupMode::Normal);
  // Failed ends the wait as well. A broken start is then reported at once with its failure text by
  // the next line, and not as a bare timeout.
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started || installer->Stage() == Stage::Failed; }));
  ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();

  std::string version;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  EXPECT_EQ(version, "2.7.1");
  // Starts as true, the opposite of the expected value, so a lookup that succeeds without writing
  // cannot pass.
  bool isDebug = true;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<bool>("IsDebug", isDebug));
  EXPECT_FALSE(isDebug);
  // The client's build number: its start value, which the login names to the server.
  int32_t build = 0;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetDefaultVariable<int32_t>("BuildVersion", build));
  EXPECT_EQ(build, 2);
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("AuthNetRequest").empty(); })) << "the client logged in";
  const auto logins = server->protocol.Received("AuthNetRequest");
  // A login without the field reads as -1 and fails like a wrong number does; the whole message is
  // then printed. Indexing the first login is allowed because the wait above saw the list filled.
  EXPECT_EQ(logins[0].value("clientBuild", -1), 2) << logins[0].dump();
  auto* screen = LoadingScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->versionLabel, nullptr);
  // The label shows the AppVersion value with a "v" in front: 2.7.1 becomes v2.7.1.
  EXPECT_EQ(screen->versionLabel->text(), "v2.7.1");
  EXPECT_FALSE(Logged("Could not find asset named [Variable Database]"));
  // The post-install step made the model contexts' shared services from this container.
  EXPECT_TRUE(DevLogged("The model contexts' game systems are initialised."));
  ASSERT_NE(UIModelContextBase::GameSystems(), nullptr);
  // Compares pointers, not contents: the model contexts must read the same game data object that
  // the container hands to everyone else.
  EXPECT_EQ(UIModelContextBase::GameSystems()->GameData(), container->TryResolve<IGameData>());
  // ... the alliance and idle-march services among them.
  ASSERT_NE(UIModelContextBase::GameSystems()->AllianceManager(), nullptr);
  EXPECT_EQ(UIModelContextBase::GameSystems()->AllianceManager(),
            std::static_pointer_cast<IAllianceManager>(container->Resolve<AllianceManager>()));
  EXPECT_NE(UIModelContextBase::GameSystems()->IdleMarchManager(), nullptr);
  // The two sides come under different interfaces, so both are cast to the concrete manager before
  // they are compared. Two nulls would also be equal, which is why the service is checked for null
  // first.
  EXPECT_EQ(std::dynamic_pointer_cast<army::IdleMarchManager>(UIModelContextBase::GameSystems()->IdleMarchManager()),
            std::dynamic_pointer_cast<army::IdleMarchManager>(container->Resolve<IIdleMarchCommands>()));
  // The conversion is a function that has to be set by the installer, so it is tested for being
  // there before it is called below.
  EXPECT_TRUE(library::UIDisplayConversions::ToDisplayableTypeGeneric);
  // ... and gave the display conversion the member tables of the game data's records.
  auto level = std::make_shared<data::BuildingLevelData>();
  level->Power = 7;
  // The record goes in as a generic value and comes back as a table of members by name. Without
  // the member tables of the game data the conversion would have no "Power" to list.
  const auto members = library::UIDisplayConversions::ToDisplayableTypeGeneric(library::Value::Record(level));
  ASSERT_TRUE(members);
  EXPECT_EQ(members->at("Power"), library::Value(7));
}

// Every job the installed client registers (the first scene's audio included) carries the name
// of its row in the declaration table, so that the jobs waiting on it find it.
TEST_F(InstallerLoopbackTest, EveryRegisteredStartupJobIsNamedAsTheDeclarationTableNamesIt) {
  // Has to be set before the client starts, so that the first scene brings its audio and the audio
  // database registers its job with the others.
  withFirstSceneAudio = true;
  StartClient(localserver::StartupMode::Normal);
  // Every service has registered its jobs once the start-up runs; the audio database has loaded.
  ASSERT_TRUE(RunUntil([&] {
    return installer->Stage() == Stage::Started && VYKAudio::instance() != nullptr && VYKAudio::instance()->IsInitialized();
  })) << testing::UnfinishedJobs(container.get());
  // Gathers the names of both tables, the declared jobs and the direct ones. A set is enough, as
  // only membership is asked.
  std::set<std::string> tableNames;
  for (const DeclaredStartupJob& row : DeclaredStartupJobs::Jobs()) tableNames.emplace(row.JobName);
  for (const DirectStartupJob& row : DeclaredStartupJobs::DirectJobs()) tableNames.emplace(row.JobName);
  // The one job of this client's own beyond the table: the notification overlay's opening once the
  // HUDs are up.
  tableNames.emplace("NOTIFICATION_OVERLAY");
  std::vector<std::string> registered;
  // Unknown names are collected and compared as a list at the end, so that a failure prints all of
  // them together and not just the first.
  std::vector<std::string> unknown;
  // Goes from the registered jobs to the table and not the other way round: a table row that no
  // service registers is not reported here.
  for (const auto& job : container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData()) {
    registered.push_back(job->Name());
    if (!tableNames.contains(job->Name())) unknown.push_back(job->Name());
  }
  EXPECT_EQ(unknown, std::vector<std::string>{}) << "registered jobs the table does not name";
  // The audio database's job is among them, under its table name.
  EXPECT_NE(std::find(registered.begin(), registered.end(), ".VYKAudio::PreloadDatabase_Internal"), registered.end());
}

// The callback is handed over once the client has started, without knowing whether the pools' job
// has already run. In both cases it must be called exactly once.
TEST_F(InstallerLoopbackTest, TheResourcePoolsCallWhoWaitsOnceTheirStartupJobHasRun) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto pools = container->Resolve<library::IResourceManager>();
  int called = 0;
  // The callback holds a reference to a local variable, so it must not run after this body. The
  // wait for the job below sees to that, as the callback is expected by the time the job has
  // finished.
  pools->InvokeWhenInitialized(library::IResourceManager::Callback([&] { ++called; }));
  ASSERT_TRUE(RunUntil([&] { return JobFinished(library::ResourceManager::JOB_NAME); }));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(pools->IsInitialized());
}

// The feed row template service runs its job and the bound creator makes the built-in rows.
TEST_F(InstallerLoopbackTest, TheFeedRowTemplatesLoadInTheirJobAndTheCreatorMakesTheNamedRows) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  // The start stage does not say that this job is done, and the definition checked below is loaded
  // by it.
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_FEED_TEMPLATES"); }));
  auto manager = container->Resolve<feed::FeedEventTemplateManager>();
  EXPECT_TRUE(manager->IsInitialized());
  ASSERT_NE(manager->Definition(), nullptr);
  EXPECT_GT(manager->Definition()->TemplateCount(), 1);
  auto creator = container->Resolve<feed::IFeedEventTemplateCreator>();
  // The bound creator must be the one the manager holds, since that is the one that goes with the
  // loaded definition.
  EXPECT_EQ(creator, std::static_pointer_cast<feed::IFeedEventTemplateCreator>(manager->ItemCreator));
  data::DisplayPackageData package;
  package.contents.insert_or_assign("Template", std::string("BattleReportFeedItem"));
  engine::GameObject* list = engine::GameObject::CreateUI("FeedList");
  // The package's "Template" entry picks the row class by name. The cast is the actual check: a
  // row of another class gives null.
  EXPECT_NE(dynamic_cast<feed::BattleReportFeedItem*>(creator->CreateItem(&package, list->transform())), nullptr);
  // Without a package there is no template name to go by, and the creator falls back to the
  // generic row.
  EXPECT_NE(dynamic_cast<feed::GenericFeedItem*>(creator->CreateItem(nullptr, list->transform())), nullptr);
}

// --- the game data tables ------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundGameDataPublishesItsTablesAndPlayerVariablesReadBoosted) {
  StartClient(localserver::StartupMode::Normal);
  // Two separate jobs: the first publishes the tables, the second is the map step that the relic
  // city check further down needs.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME) && JobFinished(GameData::MAP_JOB_NAME); }));
  auto gameData = container->Resolve<IGameData>();
  ASSERT_NE(gameData->GameVariables(), nullptr);
  // 1.25 has an exact binary form, so comparing floats for equality holds here.
  EXPECT_EQ(gameData->GameVariables()->GetMarchSpeedPerTile(), 1.25F);
  ASSERT_NE(gameData->DeviceScalerData(), nullptr);
  EXPECT_EQ(gameData->DeviceScalerData()->GetEntriesByReference().at("SM-G9").ShadowDistance, "40") << "inherited";
  // The slots are compared as an ordered list, so 3 before 1 would fail as well.
  EXPECT_EQ(gameData->Slots()->GetSlotsOfType(3), (std::vector<int32_t>{1, 3}));
  ASSERT_NE(gameData->Decoration(), nullptr);
  EXPECT_NE(gameData->Decoration()->GetDataGrid(), nullptr);
  EXPECT_NE(gameData->RelicCity()->MapData(), nullptr) << "the map step gave the relic cities their placements";

  auto center = container->Resolve<library::IDataCenter>();
  // The variable is read with an empty data center first. A missing boost record must leave the
  // plain value, 2, and not fail.
  EXPECT_EQ(PlayerVariableUtil::GetValue("MaxQueue", *gameData, *center), 2) << "no boost record yet";
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(1, 1, 1.0F));
  // The record is filled before it is published under its key. The second read uses the same game
  // data and the same data center, so the step from 2 to 6 comes from this record alone.
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  EXPECT_EQ(PlayerVariableUtil::GetValue("MaxQueue", *gameData, *center), 6);  // (2 + 1) * 2
}

// Sends two notifications over the bus and reads them back from the variable database, which shows
// that the shipped asset ties its variables to these keys.
TEST_F(InstallerLoopbackTest, TheShippedVariableDatabaseMirrorsTheStartupNotifications) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  auto bus = container->Resolve<library::INotificationCenter>();
  // Sent as an int32_t, the type in which the mirrored variable is read back below.
  bus->Notify(LoadingNotifications::STARTUP_HALTED, int32_t{10000});
  bus->Notify(LoadingNotifications::STARTUP_TOLV_ERROR, std::string("platform unreachable"));
  // The variables are read after a frame has run and not straight after the notifications.
  engine->Step(0.1f);

  // The mirrored variables are listed under the notification's key.
  const std::string halted = LoadingNotifications::STARTUP_HALTED.OriginalValue();
  int32_t reason = 0;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<int32_t>(halted, reason));
  EXPECT_EQ(reason, 10000);
  // The same key also leads to a second kind of variable, one that holds the notification's whole
  // parameter list. The requested type tells the two apart: int32_t gives the number, this type
  // gives a list with one entry.
  std::vector<std::shared_ptr<library::NotificationCenterParametersScriptableVariable>> parameters;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariables(halted, parameters));
  // Both sizes are asserted before anything is indexed; a single parameter was sent, so the inner
  // list also has one value.
  ASSERT_EQ(parameters.size(), 1u);
  ASSERT_EQ(parameters[0]->GetValue().size(), 1u);
  EXPECT_EQ(parameters[0]->GetValue()[0], library::Value(int32_t{10000}));
  std::string message;
  // The second notification has a key of its own and carries text, so the two do not overwrite
  // each other.
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariable<std::string>(LoadingNotifications::STARTUP_TOLV_ERROR.OriginalValue(), message));
  EXPECT_EQ(message, "platform unreachable");
}

// A missing database must not stop the start: the client still reaches its started stage, and the
// variables are just not found.
TEST_F(InstallerLoopbackTest, WithoutTheResourcesFolderTheDatabaseIsMissingAndSaidSo) {
  // Points the client at a folder under the fixture's own folder that this test does not create.
  StartClient(localserver::StartupMode::Normal, (folder / "no-resources").string());
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  std::string version;
  EXPECT_FALSE(library::ScriptableVariableDatabase::TryGetVariable<std::string>("AppVersion", version));
  // The loading screen has to be there without the database too; its version label is read on the
  // next line.
  ASSERT_NE(LoadingScreen(), nullptr);
  EXPECT_EQ(LoadingScreen()->versionLabel->text(), "");
}

// Calls the reading function directly and needs no running client, so it is a plain test without
// the loopback fixture.
TEST(BuiltInResourceTest, ANameNeverLeavesTheResourcesFolder) {
  const std::string resources = VYK_CLIENT_RESOURCES_DIR;
  // The counterpart to the refusals below: it shows that the folder is right and the resource is
  // there, so that an empty result means a refused or unknown name.
  EXPECT_TRUE(QuillonInstaller::ReadBuiltInResource(resources, "Variable Database").has_value());
  // The second name climbs out and comes back to a resource that exists where the folder is called
  // "resources", so it has to be refused for its path and not for a missing file. The third is
  // absolute, and joining an absolute path to a folder with std::filesystem drops the folder. The
  // last is a plain name that nothing matches.
  for (const char* name : {"", "../resources/Variable Database", "/etc/passwd", "missing"}) {
    EXPECT_FALSE(QuillonInstaller::ReadBuiltInResource(resources, name).has_value()) << name;
  }
  EXPECT_FALSE(QuillonInstaller::ReadBuiltInResource("", "Variable Database").has_value());
}

// --- the device notifications ------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, TheBoundSchedulerKeepsOneDeviceNotificationPerRunningUpgrade) {
  StartClient(localserver::StartupMode::Normal);
  const std::string schedulerJob = "VYK.Quillon.Device.AshveldDeviceNotificationScheduler::Initialize";
  // The manager and the scheduler start in separate jobs. Both must be done before the first
  // notification is sent, or the scheduler might not be listening yet.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(std::string(DeviceNotificationManager::JOB_NAME)) && JobFinished(schedulerJob); }));
  auto manager = container->Resolve<DeviceNotificationManager>();
  ASSERT_NE(manager->Handler(), nullptr);
  auto bus = container->Resolve<library::INotificationCenter>();

  class Upgrading final : public IPlayerBaseBuilding {
   public:
    explicit Upgrading(float pEnd) : end(pEnd) {}
    int32_t BuildingType() const override { return 1; }
    int32_t BuildingLevel() const override { return 2; }
    int64_t UniqueId() const override { return 42; }
    float UpgradeTimestamp() const override { return end; }
    float end;
  };
  // The end time is given on the game's own clock, in seconds, so the current value is taken from
  // that clock and one hour is added to it.
  const float now = library::Time::Default().RealTime();
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED,
              std::shared_ptr<const IPlayerBaseBuilding>(std::make_shared<Upgrading>(now + 3600.0f)));
  // The pointer is only used until the upgrade is reported as finished; after that the handler is
  // asked again.
  const auto* live = manager->Handler()->Find("Building_42");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->NotificationType(), AshveldDeviceNotificationScheduler::BUILDING_UPGRADE_ID);
  // The fire date is on the system clock, so the scheduler has to carry the remaining 3600 seconds
  // over to it. The bound is 59 minutes and not 60 because time passes between the two readings:
  // scheduled at 12:00:00 for 13:00:00 and checked at 12:00:05, it must lie after 12:59:05.
  EXPECT_GT(live->FireDate(), std::chrono::system_clock::now() + std::chrono::minutes(59));
  EXPECT_TRUE(DevLogged("Notification \"Building_42\" scheduled for"));

  // A new object with the same id 42: the notification is found by the building's id and not by
  // the object that started it.
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADED,
              std::shared_ptr<const IPlayerBaseBuilding>(std::make_shared<Upgrading>(-1.0f)));
  EXPECT_EQ(manager->Handler()->Find("Building_42"), nullptr);
  EXPECT_TRUE(DevLogged("Notification \"Building_42\" cancelled"));
}

// Covers the way from the bound label factory to the finished label, with a text that contains a
// link.
TEST_F(InstallerLoopbackTest, TheInstalledClientsFixedTextLabelsWriteThroughTheHypertextWriter) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; }));
  ASSERT_NE(container->TryResolve<IHypertextLabelFactory>(), nullptr);
  // Replaces the loaded texts with a single known one, after the start so that the client's own
  // loading does not overwrite it.
  testing::UseTexts({{"HELP_LINK", "Open <hyperlink:OpenHelp>help</hyperlink>"}});
  auto* object = engine::GameObject::CreateUI("HelpLabel");
  auto* label = object->AddComponent<engine::Text>();
  // The object is inactive while the component is added and given its TextID, so that it comes
  // alive with the id already in place and not with an empty one.
  object->SetActive(false);
  object->AddComponent<StaticGameText>()->TextID = "HELP_LINK";
  object->SetActive(true);
  // The link's tags are taken out and its inner text stays: "Open
  // <hyperlink:OpenHelp>help</hyperlink>" is shown as "Open help". A label written without the
  // hypertext writer would show the tags.
  EXPECT_EQ(label->text(), "Open help");
}

}  // namespace
}  // namespace vyk::quillon
