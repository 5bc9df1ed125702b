// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the leaderboards, error routing, device notifications, the gold confirmation and the attention badges.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "app/startup/ErrorResponseManager.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "base/scene/BuildingAssetManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "codec/tables/TableCodec.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/MercenaryManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/ILeaderboardManager.h"
#include "logic/cheats/ICheatManager.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/tools/MapDebugMenu.h"
#include "net/MessageTypeRegistry.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "player/IPlayerDocumentManager.h"
#include "player/IUserProfileManager.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/CSVToJSONUtil.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/GameText.h"
#include "records/GameVariablesDataStorage.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/notifications/AshveldDeviceNotificationScheduler.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "social/radar/RadarManager.h"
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
#include "ui/game/PromptUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// The leaderboard service knows the game data's standalone leaderboards: an open instance the
// server names (its id begins with a row's reference) is published with the row's reference; an
// id that begins with no reference is left out.
TEST_F(InstallerLoopbackTest, TheStandaloneLeaderboardsOfTheGameDataArePublishedFromTheServersOpenList) {
  StartClient(localserver::StartupMode::Normal);
  localserver::PlayerStateOptions state;
  state.openLeaderboards = {"NOT_A_BOARD_1", "LB_POWER_week7"};
  localserver::PlayerStateScript(state).Install(server->protocol);
  const std::string job = "VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager";
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job); })) << installer->StartupFailureText();
  EXPECT_FALSE(server->protocol.Received("GetLeaderboardsNetRequest").empty());
  auto manager = container->Resolve<standalone::IStandaloneLeaderboardManager>();
  ASSERT_NE(manager->SharedData(), nullptr);
  ASSERT_NE(manager->SharedData()->Data(), nullptr);
  const auto latest = manager->SharedData()->Data()->GetLatestStandaloneLeaderboards();
  ASSERT_EQ(latest.size(), 1u);
  EXPECT_EQ(latest[0]->Reference, "LB_POWER");
  EXPECT_EQ(latest[0]->LeaderboardUniqueId, "LB_POWER_week7");
  EXPECT_EQ(latest[0]->ObjectivesId, "leaderboard:LB_POWER_week7");
}

// --- error routing -----------------------------------------------------------------------------

// The shared scripts' "PlayerData" is the client's own: the state bound for the shared logic reads
// the records this client's services publish (the logged-in user, the research record once the
// research service has published it).
TEST_F(InstallerLoopbackTest, TheSharedScriptsPlayerStateReadsTheRecordsThisClientPublishes) {
  StartClient(localserver::StartupMode::Normal);
  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<IUserInfo> user;
  ASSERT_TRUE(RunUntil([&] {
    center = container->TryResolve<library::IDataCenter>();
    const auto record = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    user = record ? record->CurrentUserInfo() : nullptr;
    return user && !user->Name().empty() && container->HasBinding<ISharedPlayerState>();
  }, 600)) << (user ? "user " + std::to_string(user->Id()) + " '" + user->Name() + "'" : std::string("no user"));
  auto state = container->Resolve<ISharedPlayerState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetPlayerId(), user->Id());
  EXPECT_EQ(state->GetName(), user->Name());
  EXPECT_EQ(state->GetAvatarId(), user->Avatar());
  // The level: the profile section of the player document, once it is fetched (the start-up's
  // own fetch does not ask for it). The VIP rank is not read from there but from the user's own
  // profile (InstallerLoopbackMapCameraTest.cpp).
  EXPECT_EQ(state->GetPlayerLevel(), 0);
  const auto sample = localserver::GameProtocol::SamplePlayerDocument();
  ASSERT_TRUE(sample.profile.has_value());
  auto fetch = container->Resolve<IPlayerDocumentManager>()->UpdateDocument(std::vector<std::string>{"profile"});
  ASSERT_TRUE(RunUntil([&] { return fetch->IsFinished(); }, 600));
  ASSERT_EQ(fetch->Exception(), nullptr);
  EXPECT_EQ(state->GetPlayerLevel(), sample.profile->level);
  EXPECT_NE(state->GetPlayerLevel(), 0);
  // The idle march: the record the bound idle-march service publishes is the one read.
  EXPECT_EQ(state->GetIdleMarchChoice(), std::nullopt);
  auto idleMarch = std::dynamic_pointer_cast<army::IdleMarchManager>(container->Resolve<IIdleMarchCommands>());
  ASSERT_NE(idleMarch, nullptr);
  // The service's own record, written here as the service writes it.
  auto& record = const_cast<army::IdleMarchSharedDataInternal&>(idleMarch->SharedData());
  data::DisplayPackageData option;
  option.contents["ObtainableReference"] = std::string("Gold_Tree");
  record.CurrentDisplayPackage = std::make_shared<const data::DisplayPackageData>(option);
  record.IdleMarchServerTimestamp = 1;
  const auto choice = state->GetIdleMarchChoice();
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->choice, "Gold_Tree");
  EXPECT_TRUE(choice->isIdle);
}

// An error reply of the server reaches the reaction its code's display package names, once the
// start-up has processed the errors queued while the game data loaded. The processing job waits on
// the player base's buildings job and the game HUDs (which wait for the feed's filters, a built-in
// resource): the client's bundles, its script bundle among them, and its built-in resources.
TEST_F(InstallerLoopbackTest, AnErrorReplyOfTheServerReachesTheReactionOfItsCode) {
  const BuiltInResources resources;
  // The game data names the reaction of error code 7777: write its error to the error log.
  const fs::path tables = testing::ClientBundleFolder(folder);
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::DisplayPackageDataStorage>(tables, "DisplayPackages.bytes", [](data::DisplayPackageDataStorage& pTable) {
    data::DisplayPackageData reaction;
    reaction.contents["Function"] = std::string("PrintLogError");
    pTable.generalPackages[CSVToJSONUtil::GetStringHash("7777")] = reaction;
  }));
  assetBundleFolder = tables.string();

  StartClient(localserver::StartupMode::Normal);
  // The leaderboard request of the start-up is answered with the error.
  server->protocol.SetHandler("GetLeaderboardsNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 7777},
         {"errorMsg", "SCRIPTED_FAILURE"},
         {"clazz", "GetLeaderboardsNetRequest"}})};
  });
  ASSERT_TRUE(RunUntil([&] { return Logged("Error 7777 (GetLeaderboardsNetRequest): SCRIPTED_FAILURE"); }))
      << "processed: " << JobFinished(ErrorResponseManager::PROCESS_QUEUED_ERRORS_JOB)
      << "; waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(JobFinished(ErrorResponseManager::PROCESS_QUEUED_ERRORS_JOB));
}

// An error reply whose code's display package names the error prompt shows that prompt on the
// game stack: the package's title, its body with the server's message (taken as a text id) in
// place of "{error}", and one button with the package's button text. While it is open a second
// error of that code shows nothing more; the player's press on its button closes it, and the next
// error of the code shows a new prompt. Only the last code is remembered: an error of another code
// shows a prompt of its own, and the first code after it one more.
TEST_F(InstallerLoopbackTest, AnErrorReplyShowsTheErrorPromptItsCodesPackageNamesOncePerCode) {
  const BuiltInResources resources;
  const fs::path tables = testing::ClientBundleFolder(folder);
  const int32_t code = localserver::LeaderboardScript::SCRIPTED_FAILURE;
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::DisplayPackageDataStorage>(tables, "DisplayPackages.bytes", [&](data::DisplayPackageDataStorage& pTable) {
    data::DisplayPackageData reaction;
    reaction.contents["Function"] = std::string("OpenErrorPrompt");
    reaction.contents["LocNameReference"] = std::string("ERROR_BOARD_TITLE");
    reaction.contents["LocDescriptionReference"] = std::string("ERROR_BOARD_BODY");
    reaction.contents["LocButtonReference"] = std::string("ERROR_BOARD_BUTTON");
    pTable.generalPackages[CSVToJSONUtil::GetStringHash(std::to_string(code))] = reaction;
    reaction.contents["LocNameReference"] = std::string("ERROR_STANDING_TITLE");
    pTable.generalPackages[CSVToJSONUtil::GetStringHash(std::to_string(code + 1))] = reaction;
  }));
  // The texts sit beside the game data, in the texts bundle.
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::GameText::GameTextDataStorage>(tables, "../texts/Text_EN.bytes", [](data::GameText::GameTextDataStorage& pTable) {
    ASSERT_TRUE(pTable.TextData.has_value());
    const auto add = [&](const char* pId, const char* pText) {
      (*pTable.TextData)[pId] = data::GameText::TextData{std::string(pId), std::string(pText)};
    };
    add("ERROR_BOARD_TITLE", "The board is away");
    add("ERROR_STANDING_TITLE", "Your standing is away");
    add("ERROR_BOARD_BODY", "The server said: {error}.");
    add("ERROR_BOARD_BUTTON", "Understood");
    add("SCRIPTED_FAILURE", "the standings are being counted");
  }));
  assetBundleFolder = tables.string();

  StartClient(localserver::StartupMode::Normal);
  localserver::LeaderboardOptions boards;
  boards.defaultBoard = localserver::LeaderboardScript::SampleBoard(40);
  boards.failing = {"GetLeaderboardRangeNetRequest"};
  localserver::LeaderboardScript(boards).Install(server->protocol);
  // The player's own standing fails with the next code.
  server->protocol.SetHandler("GetLeaderboardStandingNetRequest", [code](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", code + 1},
         {"errorMsg", "SCRIPTED_FAILURE"},
         {"clazz", "GetLeaderboardStandingNetRequest"}})};
  });
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished(ErrorResponseManager::PROCESS_QUEUED_ERRORS_JOB) &&
           JobFinished("VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager") && GameText::IsInitialized();
  })) << "waiting:" << testing::UnfinishedJobs(container.get());
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  const auto prompts = [&] {
    std::vector<PromptUI*> out;
    for (WindowUIStack* each : {windows->CurrentStack(), windows->SystemStack()}) {
      const LayerData* layer = each != nullptr ? WindowUIStackHelper::FindLayer(PromptUIData::LAYER_NAME, each->GetStackLayerIndexMap(),
                                                                                each->GetStackLayers())
                                               : nullptr;
      if (layer == nullptr) continue;
      for (const auto& open : layer->windows) {
        if (auto* typed = dynamic_cast<PromptUI*>(open.Get()); typed != nullptr && typed->gameObject()->activeInHierarchy()) {
          out.push_back(typed);
        }
      }
    }
    return out;
  };
  ASSERT_TRUE(prompts().empty());
  auto boardService = container->Resolve<ILeaderboardManager>();
  const auto fail = [&] {
    auto page = boardService->GetLeaderboardParticipants("LB_POWER_week7", 1, 10);
    EXPECT_TRUE(RunUntil([&] { return page->IsFinished(); }));
    EXPECT_NE(page->Exception(), nullptr) << "the error reply fails the request's task";
  };
  const size_t asked = server->protocol.Received("GetLeaderboardRangeNetRequest").size();

  fail();
  ASSERT_TRUE(RunUntil([&] { return !prompts().empty(); }, 120)) << "the error showed no prompt";
  PromptUI* prompt = prompts().front();
  EXPECT_EQ(prompt->TitleText(), "The board is away");
  EXPECT_EQ(prompt->ContentText(), "The server said: the standings are being counted.");
  const auto shownButtons = [](PromptUI& pPrompt) {
    std::vector<PromptButton*> shown;
    for (PromptButton* button : pPrompt.Buttons()) {
      if (button->IsShowing() && button->gameObject()->activeInHierarchy()) shown.push_back(button);
    }
    return shown;
  };
  const auto buttons = shownButtons(*prompt);
  ASSERT_EQ(buttons.size(), 1U) << "one button";
  EXPECT_EQ(buttons.front()->Type(), PromptButtonType::Positive);
  EXPECT_EQ(buttons.front()->Label(), "Understood");

  // The same code again while its prompt is open: nothing more.
  fail();
  RunUntil([] { return false; }, 30);
  EXPECT_EQ(prompts().size(), 1U) << "a second prompt for the same code";
  EXPECT_EQ(server->protocol.Received("GetLeaderboardRangeNetRequest").size(), asked + 2);

  // The player's press on the button closes the prompt; the next error of the code shows a new one.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*buttons.front()->gameObject(), ""));
  ASSERT_TRUE(RunUntil([&] { return prompts().empty(); }, 120)) << "the button did not close the prompt";
  fail();
  ASSERT_TRUE(RunUntil([&] { return prompts().size() == 1U; }, 120)) << "the closed prompt's code stayed remembered";
  EXPECT_EQ(prompts().front()->TitleText(), "The board is away");

  // Only the last code is remembered: another code shows a second prompt, and the first code after
  // it a third, while both are still open.
  auto standing = boardService->GetPlayerRankScore("LB_POWER_week7");
  ASSERT_TRUE(RunUntil([&] { return standing->IsFinished(); }));
  EXPECT_NE(standing->Exception(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return prompts().size() == 2U; }, 120)) << "another code showed no prompt of its own";
  EXPECT_EQ(prompts().back()->TitleText(), "Your standing is away");
  fail();
  EXPECT_TRUE(RunUntil([&] { return prompts().size() == 3U; }, 120)) << "the first code after another showed no prompt";
}

// --- device notifications ----------------------------------------------------------------------

class UpgradingBuilding final : public IPlayerBaseBuilding {
 public:
  int32_t BuildingType() const override { return 1; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return 42; }
  float UpgradeTimestamp() const override { return upgradeTimestamp; }
  float upgradeTimestamp = -1.0F;
};

// A building upgrade's notification reaches the device's pending list when the game goes into the
// background, only for a type the player has enabled; coming back withdraws it, and an upgrade
// that has ended leaves nothing to hand over at the next pause.
TEST_F(InstallerLoopbackTest, ABuildingUpgradesNotificationReachesTheDeviceWhenTheGameGoesIntoTheBackground) {
  device::LocalNotifications::Reset();
  StartClient(localserver::StartupMode::Normal);
  // The player has the building-upgrade notifications switched on (research ones off).
  server->protocol.SetHandler("PushNotificationCheckNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.PushNotificationCheckNetResponse, VYK.Quillon.ServerMessages"},
         {"notifications", {"-1944430017"}}})};
  });
  ASSERT_TRUE(RunUntil([&] {
    auto profiles = container->TryResolve<IUserProfileManager>();
    return JobFinished("VYK.Quillon.Device.AshveldDeviceNotificationScheduler::Initialize") && profiles &&
           profiles->IsNotificationEnabled("-1944430017");
  })) << installer->StartupFailureText();
  device::LocalNotifications::Reset();
  auto bus = container->Resolve<library::INotificationCenter>();
  auto building = std::make_shared<UpgradingBuilding>();
  building->upgradeTimestamp = library::Time::Default().RealTime() + 3600.0F;
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, std::shared_ptr<const IPlayerBaseBuilding>(building));
  engine->Step(1.0f / 30);
  EXPECT_TRUE(device::LocalNotifications::Pending().empty()) << "nothing reaches the device in the foreground";
  // The record is kept in the player's blob store for the next session. The save runs on the
  // store's worker, so the blob is read again until the write has landed.
  auto blobs = container->Resolve<IBlobManager>();
  std::string savedText;
  const bool landed = RunUntil(
      [&] {
        auto saved = blobs->GetStringData("DEVICE_NOTIFICATION_DATA");
        if (!saved->IsFinished() || saved->Exception()) return false;
        savedText = saved->Result();
        return savedText.find("\"Building_42\"") != std::string::npos;
      });
  ASSERT_TRUE(landed) << savedText;
  EXPECT_NE(savedText.find("-1944430017"), std::string::npos) << savedText;

  engine->SetApplicationPaused(true);
  engine->Step(1.0f / 30);
  ASSERT_EQ(device::LocalNotifications::Pending().size(), 1u);
  const auto& sent = device::LocalNotifications::Pending().front().Request;
  EXPECT_GT(sent.Delay, std::chrono::minutes(59));
  EXPECT_LE(sent.Delay, std::chrono::minutes(60));
  EXPECT_EQ(sent.Message.find('{'), std::string::npos) << sent.Message;

  engine->SetApplicationPaused(false);
  engine->Step(1.0f / 30);
  EXPECT_TRUE(device::LocalNotifications::Pending().empty()) << "back in the foreground, the device holds nothing";

  // The upgrade ends: its notification is cancelled and the next pause hands nothing over.
  building->upgradeTimestamp = -1.0F;
  bus->Notify(PlayerBaseNotifications::BUILDING_UPGRADED, std::shared_ptr<const IPlayerBaseBuilding>(building));
  engine->SetApplicationPaused(true);
  engine->Step(1.0f / 30);
  EXPECT_TRUE(device::LocalNotifications::Pending().empty());
  engine->SetApplicationPaused(false);
  device::LocalNotifications::Reset();
}

// --- the gold confirmation ---------------------------------------------------------------------

// The client's gold confirmation rule: a spend above the player variable "GoldPromptThreshold"
// asks, one at the threshold does not, and none asks once the player switched the prompt off.
TEST_F(InstallerLoopbackTest, TheBoundGoldConfirmationRuleAsksOnlyAboveTheThreshold) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); })) << installer->StartupFailureText();
  auto store = container->Resolve<IStoreGenericManager>();
  ASSERT_NE(store, nullptr);
  const int64_t threshold = PlayerVariableUtil::GetValue(PlayerVariableUtil::GOLD_PROMPT_THRESHOLD,
                                                         *container->Resolve<IGameData>(),
                                                         *container->Resolve<library::IDataCenter>());
  EXPECT_FALSE(store->ShowPremiumCurrencyPrompt(threshold));
  EXPECT_TRUE(store->ShowPremiumCurrencyPrompt(threshold + 1));
  auto own = std::dynamic_pointer_cast<StoreGenericManager>(store);
  ASSERT_NE(own, nullptr);
  own->SetDontShowGoldConfirmPopup(true);
  EXPECT_FALSE(store->ShowPremiumCurrencyPrompt(threshold + 1000));
}

// --- the attention badges and the player base's HUD -----------------------------------------------

// The bound badge service counts the client's sources once its start-up job has run, publishes
// one record under "Noticeable." and each type, signals a research change through its type alone,
// and names once the types nothing counts yet.
TEST_F(InstallerLoopbackTest, TheBoundBadgeServiceCountsItsSourcesAfterItsJobAndNamesTheTypesWithoutOne) {
  // The job waits for the shared scripts: the bundle folder carries the client's scripts.
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  const std::string job = "VYK.Quillon.NoticeableManager::InitializeManager";
  const bool finished = RunUntil([&] { return JobFinished(job); }, 30000);
  if (!finished) {
    const auto& loader = container->Resolve<IInitializationManager>()->InitializationLoader();
    for (const auto& entry : loader.GetJobData()) {
      if (entry->Name() != job) continue;
      for (const std::string& dependency : entry->Dependencies()) {
        ADD_FAILURE() << dependency << (loader.IsJobFinished(dependency) ? " finished" : " waits");
      }
    }
  }
  ASSERT_TRUE(finished) << installer->StartupFailureText();
  auto manager = container->Resolve<INoticeableManager>();
  ASSERT_NE(manager, nullptr);
  auto own = std::dynamic_pointer_cast<NoticeableManager>(manager);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsInitialized());
  auto center = container->Resolve<library::IDataCenter>();
  const auto record = center->GetData<NoticeableSharedData>(NoticeableSharedData::KEY);
  ASSERT_EQ(record.get(), own->Record().get());
  EXPECT_EQ(center->GetData<NoticeableSharedData>(NoticeableSharedData::CAN_RESEARCH_KEY).get(), record.get());
  // Answered by the bound services.
  for (const char* type : {NoticeableSharedData::RESCUE_MERC_KEY, NoticeableSharedData::GIFT_READY_KEY,
                           NoticeableSharedData::UNREAD_PERSONAL_KEY, NoticeableSharedData::PLAYER_TASKS_KEY,
                           NoticeableSharedData::HAS_REPAIRABLE_KEY, NoticeableSharedData::CAN_RESEARCH_KEY,
                           NoticeableSharedData::HAS_INCOMING_ARMY_KEY, NoticeableSharedData::HAS_OUTGOING_RALLY_KEY,
                           NoticeableSharedData::BUILDING_SUPPLY_AVAILABLE_KEY,
                           NoticeableSharedData::BOUNTY_MISSION_AVAILABLE_KEY}) {
    EXPECT_GE(record->GetCountForType(type), 0) << type;
  }
  // The pending-join service answers its four badges, the donation service its two: every type
  // has a source.
  for (const char* type : {NoticeableSharedData::PERSONAL_APPLICATIONS_KEY, NoticeableSharedData::PERSONAL_INVITES_KEY,
                           NoticeableSharedData::ALLIANCE_APPLICATIONS_KEY, NoticeableSharedData::ALLIANCE_INVITES_KEY,
                           NoticeableSharedData::ALLIANCE_DONATION_REQUESTS_KEY,
                           NoticeableSharedData::ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY}) {
    EXPECT_GE(record->GetCountForType(type), 0) << type;
  }
#if defined(VYK_DEBUG)
  EXPECT_EQ(LogCount("Badge types without a source"), 0);
#endif

  std::vector<std::string> signalled;
  for (const std::string& type : record->AllKeys) {
    center->RegisterOnDataChanged<NoticeableSharedData>(
        type, library::DataContainer<NoticeableSharedData>::Callback(
                  [&signalled, type](const std::shared_ptr<NoticeableSharedData>&) { signalled.push_back(type); }));
  }
  center->GetDataContainer<TechSharedData>(TechSharedData::KEY)->NotifyChange();
  EXPECT_EQ(signalled, std::vector<std::string>{NoticeableSharedData::CAN_RESEARCH_KEY});

  // Once the flow enters the player base, its context opens the HUD on the base stack.
  auto windows = container->Resolve<IWindowUIManager>();
  ASSERT_NE(windows, nullptr);
  ASSERT_TRUE(RunUntil([&] { return windows->HasWindow(windows->PlayerBaseGameStack(), "MainHud"); }, 30000));
  EXPECT_FALSE(Logged("The window asset 'MainHud' is not available"));
#if defined(VYK_DEBUG)
  EXPECT_EQ(LogCount("The player base opens \"MainHud\" on the player-base stack."), 1);
#endif
}

// The mission services come up in a whole start-up over the client's small sample tables: the
// static missions load an empty state and the bounty service starts with no entries; both jobs
// log what they hold. The sample's global types have no "MarchlessGenerator" (no generator can be
// held) and no "Mercenary" (the cheat service's simulated inventory cannot count yet): both are
// said in the log and nothing fails.
TEST_F(InstallerLoopbackTest, TheMissionServicesStartOverTheBlobStoreAndSayWhatTheSampleLacks) {
  const fs::path bundles = folder / "bundles";
  fs::copy(assetBundleFolder, bundles, fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "lua_scripts", fs::copy_options::recursive);
  assetBundleFolder = bundles.string();
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript().Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("BOUNTY_MANAGER_READY") && JobFinished("STATIC_MISSION_MANAGER_READY"); }))
      << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(DevLogged("bounty: 0 missions"));
  EXPECT_TRUE(DevLogged("static missions: 0 completed"));
  EXPECT_TRUE(Logged("The global type \"MarchlessGenerator\" is unknown"));
  EXPECT_EQ(container->Resolve<ICheatManager>()->GetSimventory(), nullptr);
  EXPECT_TRUE(DevLogged("The simulated inventory is not made yet"));
  auto statics = container->Resolve<StaticMissionManager>();
  EXPECT_EQ(container->Resolve<IStaticMissionManager>().get(), static_cast<IStaticMissionManager*>(statics.get()));
  EXPECT_TRUE(statics->SharedData()->Data()->IsLoaded());
  EXPECT_FALSE(statics->SharedData()->Data()->IsCompleted("Outpost"));
  auto bounty = container->Resolve<BountyManager>();
  EXPECT_EQ(container->Resolve<IBountyManager>().get(), static_cast<IBountyManager*>(bounty.get()));
  EXPECT_TRUE(bounty->MissionSaveData().empty());
  EXPECT_TRUE(bounty->SharedData()->Data()->GetAllMissions().empty());
}

// --- leaderboards ------------------------------------------------------------------------------

// The installer binds the leaderboard service; it reads the server's standings and the local
// user's standing over the client's connection.
TEST_F(InstallerLoopbackTest, TheLeaderboardServiceReadsStandingsAndTheLocalStandingFromTheServer) {
  StartClient(localserver::StartupMode::Normal);
  localserver::LeaderboardOptions boards;
  boards.defaultBoard = localserver::LeaderboardScript::SampleBoard(40);
  localserver::LeaderboardScript(boards).Install(server->protocol);
  const std::string job = "VYK.Quillon.Standalone.StandaloneLeaderboardManager::InitializeManager";
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job); })) << installer->StartupFailureText();
  auto manager = container->Resolve<ILeaderboardManager>();
  ASSERT_NE(manager, nullptr);
  auto page = manager->GetLeaderboardParticipants("LB_POWER_week7", 16, 30);
  ASSERT_TRUE(RunUntil([&] { return page->IsFinished(); }));
  ASSERT_EQ(page->Exception(), nullptr);
  ASSERT_EQ(page->Result().size(), 15u);
  EXPECT_EQ(page->Result()[0].ParticipantId, 1016);
  auto mine = manager->GetPlayerRankScore("LB_POWER_week7");
  ASSERT_TRUE(RunUntil([&] { return mine->IsFinished(); }));
  ASSERT_EQ(mine->Exception(), nullptr) << "the user service's record names the local user";
  const auto asked = server->protocol.Received("GetLeaderboardStandingNetRequest");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].value("participant", "").empty());
}

}  // namespace
}  // namespace vyk::quillon
