// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the alliance, the feed and the named actions.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingPrompts.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "app/startup/ErrorResponseManager.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/MainHUDData.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "client/installer/DebugMenuServices.h"
#include "codec/tables/TableCodec.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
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
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/IdleMarchManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/BundleCache.h"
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
#include "player/StandaloneLeaderboardManager.h"
#include "records/BuildingDataStorage.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/radar/RadarUI.h"
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "logic/actions/GameWindowUIData.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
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
#include "ui/game/SettingUI.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

// --- alliance and feed -----------------------------------------------------------------------------

// A realm chat line from player 77.
localserver::ScriptedFeedItem RealmChat(int64_t pId, const std::string& pText) {
  // The id also sets the time, so higher ids are later lines: id 1 gives 1000 ms, id 2 gives 2000
  // ms. The category and the sender stand both on the item and in its body and have to agree.
  localserver::ScriptedFeedItem item;
  item.id = pId;
  item.timestampMs = 1'000 * pId;
  item.category = 200;
  item.sender = 77;
  item.body = {{"category", 200}, {"message", pText}, {"player", {{"id", 77}, {"name", "P"}}}};
  return item;
}

// Follows three kinds of server traffic in turn, the start-up data, a page read on request and a
// push after a post, and checks the development log line of each. The scan of the whole log stands
// last, so that it covers the lines of every step before it.
TEST_F(InstallerLoopbackTest, TheBoundAllianceAndFeedServicesLogTheAlliancePagesAndPushesButNoMessageText) {
  // The id is derived from the device name and not written as a number, because the scripted
  // member list has to name the user this client logs in as.
  const int64_t me = localserver::StartupScript::StableUserId("headless-device");
  localserver::SocialOptions social;
  social.localPlayerId = me;
  social.allianceId = 42;
  social.tag = "TAG";
  social.members = {{me, "Me", 5, 10}, {6'000'000'007, "Far", 1, 5}};
  // One research, which is the count of 1 expected near the end of the test.
  social.researchLevels = {{3, 1}};
  social.feeds["Realm"] = {RealmChat(1, "first words of the realm"), RealmChat(2, "second words of the realm")};
  // The feed reads its filters from the engine's built-in resources, as client/main sets them.
  const BuiltInResources resources;
  StartClient(localserver::StartupMode::Normal);
  // The scripts must be in place before the wait below, since the two manager jobs finish on the
  // strength of their replies.
  localserver::SocialScript(social).Install(server->protocol);
  // The feed's start waits for the objectives.
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("ALLIANCE_MANAGER_READY") && JobFinished("FEED_MANAGER_READY"); }));
  auto alliance = container->Resolve<AllianceManager>();
  // The shared data stays null without an alliance, so this is an ASSERT: the two lines after it
  // dereference the pointer.
  ASSERT_NE(alliance->GetMyAllianceInfoFromSharedData(), nullptr);
  EXPECT_EQ(alliance->GetMyAllianceInfoFromSharedData()->AllianceId, 42);
  EXPECT_EQ(alliance->GetMyAllianceInfoFromSharedData()->Tag, "TAG");
  ASSERT_NE(alliance->GetMyAllianceMembersListFromSharedData(), nullptr);
  EXPECT_EQ(alliance->GetMyAllianceMembersListFromSharedData()->size(), 2u);
  // The line counts 0 researches although one is scripted, because it is written when the alliance
  // arrives and the research has a reply of its own. The later line counts 1.
  EXPECT_TRUE(DevLogged("Alliance 42 [TAG]: 2 members known, 0 researches."));
  // The bound mini chat starts after the feed (its lines are tested against the local server
  // beside the mini chat itself).
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.MiniChatManager::InitializeManager"); }));
  // The interface and the concrete class must resolve to one object. The concrete pointer is cast
  // to the interface first, so that both sides compare as the same pointer type.
  EXPECT_EQ(container->Resolve<feed::IMiniChatManager>().get(),
            static_cast<feed::IMiniChatManager*>(container->Resolve<feed::MiniChatManager>().get()));
  auto feed = container->Resolve<feed::FeedManager>();
  // Callbacks may outlive this body until the container is torn down.
  auto paged = std::make_shared<bool>(false);
  auto pushes = std::make_shared<int>(0);
  // Realm 7 is the group read here, and it returns as SubCategory=7 in the push line further down.
  // The return value says whether the request was taken; the page itself comes later through the
  // callback, which only sets the flag.
  ASSERT_TRUE(feed->GetLatestFeeds(feed::FeedGroup::Realm(7), 10, [paged](auto) { *paged = true; }));
  // Short frames: the page's reply timer counts game time, which the usual 0.1 s frames run many
  // times faster than the server thread answers on a loaded machine.
  ASSERT_TRUE(testing::RunFramesUntil(*engine, [&] { return *paged; }, 20'000, std::chrono::seconds(30), 0.005f));
  // The realm's page reaches the server for the mini chat's read or this one (or both, as they
  // race); a read after the first may be answered from the store.
#if defined(VYK_DEBUG)
  {
    std::lock_guard guard(logLock);
    // The text is matched in two pieces because the subcategory between them is left open. The
    // range 1 -> 2 is made of the ids of the two scripted lines. The lock sits in a block of its
    // own, since the frames run further down log again and must not find it held by this thread.
    EXPECT_GE(std::count_if(logLines.begin(), logLines.end(), [](const std::string& pLine) {
                return pLine.find("Feed page [Category=Realm, SubCategory=") != std::string::npos &&
                       pLine.find("]: 2 events, range [1 -> 2].") != std::string::npos;
              }),
              1);
  }
#endif
  // Subscribed before the post, so that its push cannot arrive unheard. The count starts here, and
  // the two lines already read as a page do not add to it.
  feed->SubscribeFeedEventReceived(feed::FeedManager::ReceivedDelegate([pushes](const auto&) { ++*pushes; }));
  feed->PostRealmMessage("a post the log never shows");
  ASSERT_TRUE(RunUntil([&] { return *pushes == 1; }));
  // The line names the event by id and category and leaves its message out, which is what the scan
  // at the end relies on.
  EXPECT_TRUE(DevLogged("Feed push [Category=Realm, SubCategory=7, Filtering=]: event 1000000 of category 200."));
  // The alliance's research comes with its own reply after the alliance.
  ASSERT_TRUE(RunUntil([&] { return !alliance->SharedData()->GetAllianceResearchList().empty(); }));
  // The wait above ends as soon as the list is not empty; this line pins it to the single scripted
  // research.
  EXPECT_EQ(alliance->SharedData()->GetAllianceResearchList().size(), 1u);
  EXPECT_TRUE(DevLogged("Alliance research: 1 researches known."));
  // The services' own lines hold no player's text; the message monitor's copies of whole
  // messages ("Sent ...", "Received ...") are a developer build's.
  std::lock_guard guard(logLock);
  // Fragments are searched and not whole messages: "words of the realm" is part of both scripted
  // lines, "first words of the realm" and "second words of the realm", so one search covers the
  // two. The other fragment belongs to the post made above. A hit prints the offending line.
  for (const auto& line : logLines) {
    if (line.starts_with("Sent ") || line.starts_with("Received ")) continue;
    for (const char* text : {"words of the realm", "post the log never shows"}) {
      EXPECT_EQ(line.find(text), std::string::npos) << line;
    }
  }
}

// Counts the open requests twice, once after the start-up list and once after a submission, and
// reads both counts through the interface that the badges ask by type name.
TEST_F(InstallerLoopbackTest, TheBoundDonationServiceMirrorsTheOpenRequestsAndAnswersTheBadgeService) {
  const int64_t me = localserver::StartupScript::StableUserId("headless-device");
  localserver::SocialOptions social;
  social.localPlayerId = me;
  social.allianceId = 42;
  social.members = {{me, "Me", 5, 10}, {77, "Ally", 1, 5}};
  // Two open requests, one from the ally 77 and one from the local player. Both requesters are
  // also in the member list above.
  social.donationRequests = {{77, 1, 0, 100, 3'600'000, {{1, {{1, 500}}}}}, {me, 1, 1, 101, 7'200'000, {{1, {{1, 5}}}}}};
  StartClient(localserver::StartupMode::Normal);
  localserver::SocialScript(social).Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("VYK.Quillon.AllianceDonationRequestManager::InitializeManager"); }));
  auto donations = container->Resolve<IAllianceDonationRequestManager>();
  // The badge interface must lead to the very manager whose job was awaited. A second instance
  // would keep a list of its own and never see the pushes.
  EXPECT_EQ(donations.get(),
            static_cast<IAllianceDonationRequestManager*>(container->Resolve<AllianceDonationRequestManager>().get()));
  // The player's own request counts as well as the ally's, which makes 2.
  EXPECT_EQ(donations->GetCountForType("Noticeable.AllianceDonationRequests"), 2);
  EXPECT_TRUE(DevLogged("Alliance donation requests: 2 open after the start-up list."));
  // A submission comes back as the server's push.
  auto task = container->Resolve<IAllianceDonations>()->RequestDonation(1, 2);
  // The two requests from the start-up list and the new one make 3. The wait is on the count and
  // not on the task, because the count only moves once the push has been applied.
  ASSERT_TRUE(RunUntil([&] { return donations->GetCountForType("Noticeable.AllianceDonationRequests") == 3; }));
  // A null exception means that the submission had not failed by the time its push was counted.
  EXPECT_EQ(task->Exception(), nullptr);
}

// The join is made by sending the application message directly. What is checked is the order of
// the messages the server received, not the state of the client.
TEST_F(InstallerLoopbackTest, JoiningAnAllianceFetchesTheRalliesThroughTheBoundRallyService) {
  StartClient(localserver::StartupMode::Normal);
  localserver::SocialScript().Install(server->protocol);
  localserver::ArmiesScript().Install(server->protocol);
  // Both managers have to be up before the application goes out. That keeps the requests of their
  // own start ahead of it in the received list, where the search below passes over them.
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("ALLIANCE_MANAGER_READY") && JobFinished("VYK.Quillon.Rally.RallyManager::InitializeManager");
  }));
  auto request = std::make_shared<network::servermessages::AllianceApplicationNetRequest>();
  request->AllianceId = 42;
  container->Resolve<network::IQuillonServerConnection>()->SendMessage(request);
  // The stream keeps the client's order: a rally request after the application is the join's.
  const auto fetchedAfterTheJoin = [&] {
    // The list is read from its beginning on each call, and the flag makes the order count.
    // Rallies, application gives false, as the rally request came first; rallies, application,
    // rallies gives true at the third message.
    bool applied = false;
    for (const auto& message : server->protocol.Received()) {
      const auto name = localserver::GameProtocol::ClassNameOf(message);
      if (name == "AllianceApplicationNetRequest") applied = true;
      if (applied && name == "RalliesNetRequest") return true;
    }
    return false;
  };
  ASSERT_TRUE(RunUntil(fetchedAfterTheJoin));
}

// --- named actions ---------------------------------------------------------------------------------

// The overlay opens on the current game stack once the HUD stacks are set up and becomes the
// Instance: the "PlayNotification" action and the bus keys show their texts on its panel.
TEST_F(InstallerLoopbackTest, ThePlayNotificationActionShowsItsTextOnTheOverlayOfTheCurrentGameStack) {
  // The HUD stacks wait for the feed, which reads its filters from the built-in resources (as
  // client/main sets them) and waits for the objectives.
  const BuiltInResources resources;
  StartClient(localserver::StartupMode::Normal);
  localserver::QuestScript().Install(server->protocol);
  // The overlay's job alone is not enough: the expected message is looked up in GameText further
  // down, so the texts must be loaded too.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(std::string(NotificationOverlayOpener::JOB_NAME)) && GameText::IsInitialized(); }));
  EXPECT_TRUE(JobFinished("GAME_HUDS")) << "the overlay opens on the stacks the HUD job has set up";
  // The current stack is reached through the concrete manager, so the resolved interface is cast
  // down. A null here means that another implementation is bound.
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // Filled in by the wait below and used after it. The lambda captures it by reference and sets it
  // again on each try, so a window that is not ready yet leaves it null or without a model.
  NotificationOverlayUI* overlay = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const LayerData* layer = WindowUIStackHelper::FindLayer(NotificationUIData::LAYER_NAME, stack->GetStackLayerIndexMap(),
                                                            stack->GetStackLayers());
    // Finishing the opener's job does not mean that the window is on its layer. Until then the
    // layer may be missing or empty, and back() on an empty list is undefined.
    if (layer == nullptr || layer->windows.empty()) return false;
    overlay = dynamic_cast<NotificationOverlayUI*>(layer->windows.back().Get());
    // The model has to exist and be the static Instance as well. An overlay that is on the stack
    // but is not the Instance would not be the one the action and the bus write to.
    return overlay != nullptr && overlay->Model() && NotificationUI::Instance() == overlay->Model();
  }, 120));
  EXPECT_TRUE(DevLogged("The notification overlay opens on the current game stack."));
  EXPECT_FALSE(NotificationOverlayUI::OpenOn(*stack)) << "one overlay per stack";
  UIModelContextBase* panel = overlay->NotificationsContext();
  ASSERT_NE(panel, nullptr);
  const auto shown = [&](const char* pKey) {
    std::string value;
    return panel->SearchWithKey(pKey, value, false) ? value : std::string("<none>");
  };

  auto actions = container->Resolve<IGameFunctionMap>();
  actions->Call("PlayNotification(SHARED_REPORT)");
  // Here it is enough to wait for the key to appear, as nothing has been shown on this panel
  // before.
  ASSERT_TRUE(RunUntil([&] { return shown("MessageText") != "<none>"; }, 30));
  // The expected text comes from the same lookup by id, so the wording of the game text can change
  // without breaking the test.
  EXPECT_EQ(shown("MessageText"), GameText::Get("SHARED_REPORT", true));
  EXPECT_EQ(shown("NotificationType"), "Notification");
  EXPECT_EQ(shown("TitleText"), "<none>");

  auto bus = container->Resolve<library::INotificationCenter>();
  // This key takes the message and the title as finished text, where the action above took a text
  // id to look up.
  bus->Notify(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW, std::string("The base is ready."), std::string("Base"), true);
  // MessageText is still set from the first notification, so this wait compares the content.
  // Waiting for the key to exist would end at once with the old message.
  ASSERT_TRUE(RunUntil([&] { return shown("MessageText") == "The base is ready."; }, 30));
  EXPECT_EQ(shown("TitleText"), "Base");
}

// Goes from the bindings to their use: first the tables and services resolve to the expected
// objects, then one action opens a window, and last a button sends a request that the server
// refuses.
TEST_F(InstallerLoopbackTest, TheBoundGeneralActionsOpenWindowsAndAResearchButtonFailsOnTheErrorReply) {
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyOptions economy;
  // Makes the local server answer this one request with an error; the research button at the end
  // depends on it.
  economy.failing = {"UpgradeUserTechNetRequest"};
  localserver::EconomyScript(economy).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished("TECH_READY") && GameText::IsInitialized(); }));
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr) << "the window system load binds the general table";
  // The concrete class and the interface must share one table, or actions added through one would
  // be unknown to the other.
  EXPECT_EQ(std::static_pointer_cast<IGameFunctionMap>(container->Resolve<GameFunctionMap>()), actions);
  EXPECT_NE(std::dynamic_pointer_cast<ErrorMessageFunctionMap>(container->TryResolve<IErrorMessageFunctionMap>()), nullptr)
      << "the error responses' reactions";
  // The panels' quest actions reach the quest services, "PlayNotification" the overlay.
  EXPECT_EQ(std::dynamic_pointer_cast<tasks::PlayerTaskManager>(container->TryResolve<IPlayerTaskCollector>()),
            container->Resolve<tasks::PlayerTaskManager>());
  // The cast gives null when another class is bound to the interface, and the comparison with the
  // resolved manager then fails.
  EXPECT_EQ(std::dynamic_pointer_cast<recommended::RecommendedManager>(container->TryResolve<IRecommendedActionCollector>()),
            container->Resolve<recommended::RecommendedManager>());
  EXPECT_NE(std::dynamic_pointer_cast<NotificationPlayer>(container->TryResolve<INotificationPlayer>()), nullptr);
  actions->Call("PlayNotification(SHARED_REPORT)");  // no overlay yet: nothing

  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // Looks for a window of the settings type and not just for a filled layer, since other windows
  // may share the layer. The layer itself may not exist before its first window, and that counts
  // as not open.
  const auto settingsOpen = [&] {
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(SettingUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return false;
    for (const auto& window : layer->windows) {
      if (dynamic_cast<SettingUI*>(window.Get()) != nullptr) return true;
    }
    return false;
  };
  actions->Call("OpenSettings");
  EXPECT_TRUE(RunUntil(settingsOpen, 60));

  // Builds the smallest panel a research button works on: a model context holding the technology's
  // id, and the button component that reads it.
  auto* panel = engine::GameObject::CreateUI("ResearchPanel");
  auto* context = panel->AddComponent<UIModelContextBase>();
  const auto techs = container->Resolve<IGameData>()->Tech();
  ASSERT_NE(techs, nullptr);
  // Guards the front() call on the next line, which is undefined on an empty list.
  ASSERT_FALSE(techs->Techs().empty()) << "the sample game data holds technologies";
  context->SetValue("TechID", library::Value(techs->Techs().front().TechId));
  auto* button = panel->AddComponent<ExecuteServerMessageFunction>();
  // The function name and the context are set before Execute, which needs both to know what to
  // call and where to find TechID.
  button->FunctionName = "ResearchTech";
  button->Context = context;
  button->Execute();
  // The task exists only because Execute has run. It is kept here so that its end and its
  // exception can be read after the wait.
  auto task = button->CachedTask();
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_NE(task->Exception(), nullptr) << "the error reply fails the button's task";
  // Exactly one request reached the server. The failure therefore comes from the error reply and
  // not from a check made before sending, and the button did not send it again.
  EXPECT_EQ(server->protocol.Received("UpgradeUserTechNetRequest").size(), 1U);
}


// --- the window actions' own data --------------------------------------------------------------------

// The window of type W on the layer of the stack, or null.
template <class W>
W* OpenWindowOf(WindowUIStack& pStack, const char* pLayer) {
  // A layer the stack does not know gives a null result, the same as a layer without such a
  // window, so callers can use this as a condition while a window is still opening.
  const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, pStack.GetStackLayerIndexMap(), pStack.GetStackLayers());
  if (layer == nullptr) return nullptr;
  // The first window of the type wins. An entry whose Get() is null is passed over, as a
  // dynamic_cast of null is null.
  for (const auto& window : layer->windows) {
    if (auto* typed = dynamic_cast<W*>(window.Get())) return typed;
  }
  return nullptr;
}

// Runs each window through opening, the check of its data and closing, once from the general table
// and once from the navigation bar's. Each case must leave its window closed, because the next one
// searches the same stack. The refused data comes after the loop for the reason given at the log
// count.
TEST_F(InstallerLoopbackTest, TheWindowActionsOpenWindowsThatAreSetUpAndCloseOnTheirBackButton) {
  const int64_t me = localserver::StartupScript::StableUserId("headless-device");
  localserver::SocialOptions social;
  social.localPlayerId = me;
  social.allianceId = 42;
  // The alliance matters to the donation window; being its only member is enough here.
  social.members = {{me, "Me", 5, 10}};
  StartClient(localserver::StartupMode::Normal);
  localserver::SocialScript(social).Install(server->protocol);
  localserver::EconomyScript().Install(server->protocol);
  localserver::QuestScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("UI_SYSTEM") && JobFinished("ALLIANCE_MANAGER_READY") && GameText::IsInitialized();
  }));
  ASSERT_NE(container->Resolve<AllianceManager>()->GetMyAllianceInfoFromSharedData(), nullptr) << "the player is in an alliance";
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr);
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // The navigation bar's table, reached through its executant as a button of the client does.
  auto* navigation = engine::GameObject::CreateUI("NavigationButton")->AddComponent<ExecuteWindowNavigationFunctionMap>();

  // A case holds a search and not a window pointer, because the window does not exist before the
  // action and is gone after the back button. Each call looks at the stack as it is at that
  // moment.
  struct Case {
    const char* reference;
    bool fromNavigation;
    std::function<WindowUIBase*()> find;
  };
  // The return type is spelled out so that the lambdas, each finding a different class, all hand
  // back the common base.
  const auto bundle = [&]() -> WindowUIBase* { return OpenWindowOf<BundleUI>(*stack, BundleUIData::LAYER_NAME); };
  const auto radar = [&]() -> WindowUIBase* { return OpenWindowOf<RadarUI>(*stack, RadarUIData::LAYER_NAME); };
  const auto donations = [&]() -> WindowUIBase* { return OpenWindowOf<AllianceDonationRequestUI>(*stack, "HUD"); };
  // Each window comes twice, false for the general table and true for the navigation one, with the
  // same reference and the same search.
  const std::vector<Case> cases = {
      {"OpenBundleStore", false, bundle},          {"OpenBundleStore", true, bundle},
      {"OpenRadarStation", false, radar},          {"OpenRadarStation", true, radar},
      {"OpenAllianceDonationRequests", false, donations}, {"OpenAllianceDonationRequests", true, donations},
  };
  for (const Case& c : cases) {
    // Names the case in every failure reported inside the loop, since the checks themselves read
    // alike for all six.
    SCOPED_TRACE(std::string(c.reference) + (c.fromNavigation ? " (navigation)" : " (general)"));
    if (c.fromNavigation) {
      navigation->Execute(c.reference);
    } else {
      actions->Call(c.reference);
    }
    // Being on the layer is not enough, the window must also be active. A window that does not
    // show is reported and skipped, so the remaining cases still run.
    if (!RunUntil([&] { return c.find() != nullptr && c.find()->gameObject()->activeInHierarchy(); }, 60)) {
      ADD_FAILURE() << "the window is not shown";
      continue;
    }
    // Fetched once the wait is over and used only until the back button is pressed; after that the
    // case asks find again.
    WindowUIBase* window = c.find();
    EXPECT_TRUE(window->IsSetup()) << "the window read its data";
    EXPECT_NE(window->WindowData(), nullptr);
    // The count covers the whole log so far and not this case alone, so one refusal would fail
    // each later case too. That is why the refusal provoked on purpose stands after the loop.
    EXPECT_EQ(LogCount("does not take data of type"), 0);
    // The title bar's back button, as the player presses it.
    engine::GameObject* back = nullptr;
    for (auto* bar : window->gameObject()->GetComponentsInChildren<TitleBar>(true)) {
      // Title bars without a "Back" child are passed over; if several have one, the last found is
      // pressed.
      if (engine::Transform* found = bar->transform()->Find("Back")) back = found->gameObject();
    }
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(vyk::testing::UIProbe::Press(*back, ""));
    EXPECT_TRUE(RunUntil([&] { return c.find() == nullptr; }, 60)) << "the back button closes the window";
  }

  // Data of another window's kind (a script can name any scene): the window says which window and
  // which data, and the stack refuses it and goes on, so that the next window of that layer opens.
  stack->ShuffleOpen(std::make_shared<NamedWindowUIData>(BundleUIData::SCENE_NAME, BundleUIData::LAYER_NAME));
  EXPECT_TRUE(RunUntil([&] { return Logged("the window 'BundleUI' refused its data; it is not added"); }, 60));
  // The message names both the window class and the data class, so that a wrong scene name in a
  // script can be traced from the log.
  EXPECT_TRUE(Logged("The window BundleUI does not take data of type vyk::quillon::NamedWindowUIData (scene BundleUI)"));
  // Means something only after the wait for the refusal above: before the window was tried the
  // search would have been null as well.
  EXPECT_TRUE(RunUntil([&] { return bundle() == nullptr; }, 60)) << "the refused window is not kept";
  // The same action as the first case, on the layer where the refusal happened, so a stack left
  // blocked by the refused window would show here.
  actions->Call("OpenBundleStore");
  ASSERT_TRUE(RunUntil([&] { return bundle() != nullptr && bundle()->gameObject()->activeInHierarchy(); }, 60))
      << "a later window of that layer still opens";
  EXPECT_TRUE(bundle()->IsSetup());
  EXPECT_NE(bundle()->WindowData(), nullptr);
}

}  // namespace
}  // namespace vyk::quillon
