// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the developer menu's pages and the cheat service, through the local server.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/devtools/DebugMenuController.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingPrompts.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "app/startup/ErrorResponseManager.h"
#include "assets/audio/VYKMusicSource.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICarousel.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/SceneGizmoDebugMenu.h"
#include "diag/testing/DeveloperTestScenes.h"
#include "economy/boosts/BoostManager.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "economy/store/StoreGenericManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/MercenaryManager.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "logic/cheats/ICheatManager.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/RallyManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/tools/MapDebugMenu.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "records/CSVToJSONUtil.h"
#include "records/ItemGameDataStorage.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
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
#include "tools/localserver/SampleWorld.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

using Stage = QuillonInstaller::KickoffStage;

#if defined(VYK_DEBUG)
// The developer menu's "Resources" page: one field per resource type of the loaded game data; the
// amounts entered (those not 0) go to the server in one grant, a field that is no whole number
// blocks the grant, and "10000 Each Please!" grants 10000 of every type.
TEST_F(InstallerLoopbackTest, TheResourcesPageGrantsTheEnteredAmountsThroughTheServer) {
  // StartClient comes first and the scripts are installed before the first RunUntil, so their
  // handlers are in place before this test waits on the client. The other tests of the developer
  // menu keep the same order.
  StartClient(localserver::StartupMode::Normal);
  // The server's grants join its held inventory, which it pushes after each.
  const localserver::EconomyScript economy;
  economy.Install(server->protocol);
  localserver::DeveloperGrantsScript grants;
  // The lambda holds its own copy of the economy script. The wait for 500 held units further down
  // works only because that copy and the installed script act on the same inventory.
  grants.SetInventory([economy](const std::vector<localserver::ScriptedHolding>& pGoods) { return economy.Grant(pGoods); });
  grants.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); }));
  const auto titles = DebugMenuController::SubMenuTitles();
  // This is an assertion and not an expectation because every pass below draws the page by this
  // title.
  ASSERT_NE(std::find(titles.begin(), titles.end(), ResourcesDebugMenu::TITLE), titles.end());
  // Runs one GUI pass: the input is scripted first, the page is drawn between BeginPass and
  // EndPass, and the texts of its text fields come back in drawing order. An empty script just
  // reads the page as it stands.
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu(ResourcesDebugMenu::TITLE, 400));
    engine::GUI::EndPass();
    std::vector<std::string> fields;
    for (const auto& element : engine::GUI::LastPassElements()) {
      if (element.kind == "text") fields.push_back(element.text);
    }
    return fields;
  };
  const auto fields = pass([] {});
  const auto types = container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceTypes();
  ASSERT_FALSE(types.empty());
  // The fields are matched to the types by position, so the test relies on equal counts: field 0
  // is the one for types[0], whose id is looked up for the checks on the request.
  ASSERT_EQ(fields.size(), types.size()) << "one field per resource type";
  EXPECT_EQ(fields[0], "0");
  // Typing and pressing go into separate passes, so the button acts on text that the page has
  // already taken in during an earlier pass.
  pass([] { engine::GUI::ScriptTyping(0, "x1"); });
  pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::ADD_BUTTON); });
  // The condition never holds, so this call uses up its whole budget of 20 and its result is
  // ignored. It gives a wrongly sent request time to arrive; checking at once would pass even if
  // one were on its way.
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(server->protocol.Received("DebugGrantResourcesNetRequest").empty()) << "a field that is no number blocks it";
  EXPECT_EQ(pass([] {})[0], "x1") << "and keeps the text";
  pass([] { engine::GUI::ScriptTyping(0, "0"); });
  pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::ADD_BUTTON); });
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(server->protocol.Received("DebugGrantResourcesNetRequest").empty()) << "all 0: nothing to grant";
  pass([] { engine::GUI::ScriptTyping(0, "500"); });
  EXPECT_NE(engine::GUI::keyboardControl(), 0) << "the typed field has the focus";
  // The pass that handles the press still shows "500": the field is not cleared at the press. The
  // later pass, drawn once the inventory has arrived, shows "0".
  EXPECT_EQ(pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::ADD_BUTTON); })[0], "500");
  EXPECT_EQ(engine::GUI::keyboardControl(), 0) << "the button clears the focus";
  // The wait asks for exactly one request in the whole run, so it also covers the two blocked
  // presses above. It must hold before element 0 is read.
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGrantResourcesNetRequest").size() == 1; }));
  const auto granted = server->protocol.Received("DebugGrantResourcesNetRequest")[0]["resources"];
  // Only the field with 500 is in the request; the fields left at 0 are dropped and not sent as
  // entries with amount 0.
  ASSERT_EQ(granted.size(), 1U);
  EXPECT_EQ(granted[0]["amount"].get<int64_t>(), 500);
  EXPECT_EQ(granted[0]["resourceType"].get<int32_t>(),
            container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceIdFromTypeName(types[0]));
  // The pushed inventory reaches the client's published inventory (resources are of type 1).
  const int32_t resourceId = container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceIdFromTypeName(types[0]);
  // Reads the quantity from the published inventory. The result is -1 while no inventory has been
  // published, which keeps that case apart from an inventory holding 0 of the resource.
  auto held = [&] {
    const auto inventory = container->Resolve<library::IDataCenter>()->GetData<InventorySharedData>(InventorySharedData::KEY);
    return inventory ? inventory->GetObtainableQuantity(1, resourceId) : -1;
  };
  // The wait ends only at exactly 500, so it relies on the player holding none of this resource
  // before the grant.
  ASSERT_TRUE(RunUntil([&] { return held() == 500; })) << held();
  EXPECT_EQ(pass([] {})[0], "0") << "the fields went back to 0";
  pass([] { engine::GUI::ScriptPress(ResourcesDebugMenu::LOTS_BUTTON); });
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGrantResourcesNetRequest").size() == 2; }));
  const auto lots = server->protocol.Received("DebugGrantResourcesNetRequest")[1]["resources"];
  // The fields are all back at 0 here, yet every type is in the request: this button does not go
  // by the entered amounts.
  ASSERT_EQ(lots.size(), types.size());
  for (const auto& entry : lots) EXPECT_EQ(entry["amount"].get<int64_t>(), 10000);
}
#endif

#if defined(VYK_DEBUG)
// The developer menu's "Map Tile State" page asks the local server what stands on a cell: a cell
// off the map (x = 768) sends nothing; x = 767 sends and shows "..." until the answer's type.
TEST_F(InstallerLoopbackTest, TheMapTileStatePageAsksTheServerForACellOnTheMap) {
  localserver::MapWorldScript world(localserver::MapWorldScript::SampleWorld(1001));
  StartClient(localserver::StartupMode::Normal);
  world.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  // Draws the page once with the scripted input and returns its labels in order. The checks below
  // look at the last label, which is where the page shows the state of the query.
  auto pass = [](const std::function<void()>& pScript) {
    pScript();
    engine::GUI::BeginPass();
    EXPECT_TRUE(DebugMenuController::DrawSubMenu(DebugMenuServices::MAP_TILE_PAGE, 400));
    engine::GUI::EndPass();
    auto labels = engine::GUI::LastPassLabels();
    // The placeholder keeps back() valid when the page draws no label, since calling it on an
    // empty vector is undefined. A check then fails with a readable text.
    if (labels.empty()) labels.emplace_back("<nothing drawn>");
    return labels;
  };
  pass([] {});
  pass([] {
    // Fields 1 and 2 are sent as x and y, as the request below shows. Field 0 is never typed into,
    // and the request goes out with kingdomId 0.
    engine::GUI::ScriptTyping(1, "768");
    engine::GUI::ScriptTyping(2, "0");
  });
  pass([] { engine::GUI::ScriptPress(map::MapDebugMenu::RETRIEVE_BUTTON); });
  // Uses up the budget of 20 on a condition that never holds, so that a request sent in spite of
  // the range check would have been received before the next line looks.
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(server->protocol.Received("DebugRetrieveMapTileStateNetRequest").empty()) << "768 is off the map";
  // Only x is typed again. The page keeps the "0" entered for y before, which the check on the
  // request's y confirms.
  pass([] { engine::GUI::ScriptTyping(1, "767"); });
  pass([] { engine::GUI::ScriptPress(map::MapDebugMenu::RETRIEVE_BUTTON); });
  // No RunUntil stands between the press and this pass, so the client has had no turn to handle an
  // answer and the waiting text must still be there. Stepping the client before this line could
  // let the answer replace it.
  EXPECT_EQ(pass([] {}).back(), "...") << "waiting for the answer";
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugRetrieveMapTileStateNetRequest").size() == 1; }));
  const auto asked = server->protocol.Received("DebugRetrieveMapTileStateNetRequest")[0];
  EXPECT_EQ(asked["x"].get<int32_t>(), 767);
  EXPECT_EQ(asked["y"].get<int32_t>(), 0);
  EXPECT_EQ(asked["kingdomId"].get<int32_t>(), 0);
  // The condition draws a new pass on each try, because the labels are those of the last pass
  // drawn and would not change by waiting alone.
  ASSERT_TRUE(RunUntil([&] { return pass([] {}).back() != "..."; }));
  EXPECT_EQ(pass([] {}).back(), "Empty") << "nothing stands on the map's corner";
  // This check needs neither the server nor the page: it calls the static position calculation
  // directly. For the point (10, 10) on a 1280 by 720 screen the panel goes to (0, 600).
  EXPECT_EQ(map::MapBuildingDebugGUI::PanelPosition(engine::Vector2(10, 10), 1280, 720), engine::Vector2(0, 600));
}
#endif

#if defined(VYK_DEBUG)
// The bound cheat service grants obtainables with one developer give-items request, amounts summed
// by type and sub type; its task ends with the reply. The inventory page is on the menu.
TEST_F(InstallerLoopbackTest, TheCheatServiceGrantsObtainablesInOneRequest) {
  // The script is a named local because the test later asks it what was given, through GivenItems.
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); })) << "connected and logged in";
  const auto titles = DebugMenuController::SubMenuTitles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), InventoryDebugMenu::TITLE), titles.end());
  auto cheats = container->Resolve<ICheatManager>();
  // Every grant announces its list first, the empty one too.
  auto count = std::make_shared<std::vector<size_t>>();
  // The delegate is kept in a variable because the same one has to be passed to both subscribe and
  // unsubscribe. It shares ownership of the counter, so the list stays valid for as long as a copy
  // of the delegate exists.
  const ICheatManager::GrantObtainablesDelegate listener(
      [count](const std::vector<data::Obtainable>& pList) { count->push_back(pList.size()); });
  cheats->SubscribeOnGrantObtainables(listener);
  auto none = cheats->GrantObtainables({});
  ASSERT_NE(none, nullptr);
  // Checked without a RunUntil in between: the task for an empty list is already finished when the
  // call returns, and it is a real task, not null.
  EXPECT_TRUE(none->IsFinished()) << "nothing to grant: nothing sent";
  // Each entry reads type, sub type, amount. The two entries for type 0, sub type 41 add up to 3 +
  // 2 = 5 in the request, and the entry for type 1, sub type 0 keeps its own 5.
  auto task = cheats->GrantObtainables({data::Obtainable{0, 41, 3}, data::Obtainable{1, 0, 5}, data::Obtainable{0, 41, 2}});
  // Unsubscribing before the client is stepped again shows that the listeners are told within the
  // call and not on the reply.
  cheats->UnsubscribeOnGrantObtainables(listener);
  // The second announcement counts 3 entries, the list as it was passed in; after summing there
  // would be only 2.
  EXPECT_EQ(*count, (std::vector<size_t>{0, 3}));
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(RunUntil([&] { return task->IsFinished(); }));
  EXPECT_EQ(task->Exception(), nullptr) << task->FailureReport();
  const auto sent = server->protocol.Received("DebugGiveItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  // The request nests its amounts by type and then by sub type, and both are JSON keys, so they
  // are looked up as strings.
  EXPECT_EQ(sent[0]["giveItems"]["0"]["41"].get<int64_t>(), 5) << "summed by type and sub type";
  EXPECT_EQ(sent[0]["giveItems"]["1"]["0"].get<int64_t>(), 5);
  EXPECT_EQ(grantsScript.GivenItems(0, 41), 5);
  // The developer log of item-use signals, on the heartbeat's object from the start.
  container->Resolve<library::INotificationCenter>()->Notify(InventoryNotifications::SIGNAL_ITEM_USED,
                                                               data::ItemUseCase::SpeedUp, std::string("41"));
  // The signal is expected to reach the log by way of a listener registered at start-up; this test
  // subscribes nothing for it. The log line carries the use case's name and the parameter.
  EXPECT_TRUE(RunUntil([&] { return Logged("Item Use: SpeedUp, parameter: 41"); }));
}

// Covers the two mercenary cheats. Experience takes two requests, a give and then a use of the
// same item, and also changes the simulated mercenary passed in. The skill cheat is tested only on
// its failing path, with an id the player does not hold.
TEST_F(InstallerLoopbackTest, TheCheatServiceGivesExperienceThroughTheServerAndRaisesOnlyHeldMercenariesSkills) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(localserver::ArmiesOptions{}).Install(server->protocol);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    // Both conditions are needed: the started stage alone does not say that the mercenary manager
    // has finished its initialization, and the cheats below deal with the player's mercenaries.
    return installer->Stage() == Stage::Started && JobFinished("VYK.Quillon.Mercenary.MercenaryManager::InitializeManager");
  })) << installer->StartupFailureText();
  const auto gameData = container->Resolve<IGameData>();
  const auto rows = gameData->Mercenaries()->GetMercenaries();
  ASSERT_FALSE(rows.empty());
  auto cheats = container->Resolve<ICheatManager>();

  // Experience: the item is given, then used on the mercenary; the simulated one gains it.
  // (The sample tables have no vehicle for a full simulated mercenary: its id and level do.)
  auto sim = std::make_shared<SimMercenary>();
  sim->mercenaryId = rows[0]->Id;
  sim->level = 1;
  // Folds level and experience into one number, so that progress shows even if a level-up lowers
  // the experience. Level 1 with 900 gives 1,000,900 and level 2 with 100 gives 2,000,100, which
  // is still larger. This holds while the experience within a level stays below 1,000,000.
  const int64_t before = sim->exp + sim->level * 1000000LL;
  auto experience = cheats->GrantMercenaryExperience(sim, 40);
  ASSERT_NE(experience, nullptr);
  ASSERT_TRUE(RunUntil([&] { return experience->IsFinished(); }));
  EXPECT_EQ(experience->Exception(), nullptr) << experience->FailureReport();
  // The item is identified by the hash of its name, turned into a string because it serves as a
  // JSON key in both the give and the use request.
  const std::string item = std::to_string(CSVToJSONUtil::GetStringHash("MercExpGoofyHackToGrantExperience"));
  const auto given = server->protocol.Received("DebugGiveItemsNetRequest");
  ASSERT_EQ(given.size(), 1U);
  // The 40 points asked for become 40 pieces of the item, and the same 40 are then used on the
  // mercenary in the next request.
  EXPECT_EQ(given[0]["giveItems"]["0"][item].get<int64_t>(), 40);
  const auto used = server->protocol.Received("UseMercXpItemsNetRequest");
  ASSERT_EQ(used.size(), 1U);
  EXPECT_EQ(used[0]["mercId"].get<int32_t>(), rows[0]->Id);
  EXPECT_EQ(used[0]["items"][item].get<int64_t>(), 40);
  // The same formula as for the value before, read from the same object: the cheat changes the
  // caller's simulated mercenary in place.
  EXPECT_GT(sim->exp + sim->level * 1000000LL, before) << "the simulated mercenary took the experience";

  // Skills: a mercenary the player does not hold fails without a request.
  auto notHeld = cheats->UpgradeMercenarySkill(-3, 1, 5);
  ASSERT_NE(notHeld, nullptr);
  // There is no RunUntil before this assertion, so the refusal has to be decided on the client
  // within the call itself. The failure is carried in the task's exception, not thrown at the
  // caller.
  ASSERT_TRUE(notHeld->IsFinished());
  EXPECT_NE(notHeld->Exception(), nullptr);
  EXPECT_TRUE(server->protocol.Received("UpgradeMercSkillNetRequest").empty());
}

// Checks the empty case of the pack panel: with no item of the experience use case in the table,
// its label stays empty and its buttons take presses without causing any request.
TEST_F(InstallerLoopbackTest, TheExperiencePackPanelOfTheSampleDataSendsNothingForItHasNoExperiencePack) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(localserver::ArmiesOptions{}).Install(server->protocol);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(GameData::JOB_NAME); })) << installer->StartupFailureText();
  constexpr std::array<data::ItemUseCase, 1> uses{data::ItemUseCase::AddHeroXP};
  const auto packs = container->Resolve<IGameData>()->Items()->GetItemsForUsesOf<data::PlayerAmountItemData>(uses);
  // The container hands out the interface, while the current stack is taken from the concrete
  // manager, hence the cast and the check on it.
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // Looks the window up anew on each call by searching the "Popup" layer for a window of this
  // type. It returns null while the layer is missing or the window is not open yet, so it can
  // serve as the condition of a wait.
  const auto window = [&]() -> InventoryDebugMenuUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& open : layer->windows) {
      if (auto* typed = dynamic_cast<InventoryDebugMenuUI*>(open.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
  ASSERT_TRUE(RunUntil([&] { return window() != nullptr; }, 60));
  auto* panel = window()->GetComponentInChildren<InventoryDebugMenuXpUI>(true);
  ASSERT_NE(panel, nullptr);
  // This is the precondition of the whole test. If the sample table gained such an item, the
  // checks below would no longer describe the right behaviour, so the test stops here.
  ASSERT_TRUE(packs.empty()) << "the sample item table holds no experience pack";
  ASSERT_NE(panel->CurrentXPLabel.Get(), nullptr);
  EXPECT_EQ(panel->CurrentXPLabel->text(), "");
  for (int i = 0; i < 10; ++i) engine->Step(0.05f);
  // The later check compares with this count, so gifts requested earlier in the run would not
  // disturb it.
  const size_t givenBefore = server->protocol.Received("DebugGiveItemsNetRequest").size();
  // The presses themselves are checked, because a button that took no press would also send
  // nothing and the test would pass for the wrong reason.
  EXPECT_TRUE(vyk::testing::UIProbe::Press(*panel->gameObject(), InventoryDebugMenuXpUI::INCREASE_BUTTON));
  EXPECT_TRUE(vyk::testing::UIProbe::Press(*panel->gameObject(), InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON));
  for (int i = 0; i < 10; ++i) engine->Step(0.05f);
  EXPECT_EQ(server->protocol.Received("DebugGiveItemsNetRequest").size(), givenBefore);
  EXPECT_TRUE(server->protocol.Received("UseMercXpItemsNetRequest").empty());
}

// With two experience packs in this run's item table (2500 and the smaller 1000), the pack panel
// of the window shows count x 2500; pressed with every entry of the mercenary list toggled it
// gives count x the listed mercenaries holding a table row of the larger pack, then uses count on
// each of them, the last entry first. While another category is shown it gives 0 packs and uses
// none; a refused grant uses none.
TEST_F(InstallerLoopbackTest, TheExperiencePackPanelGivesTheLargestPackAndUsesItOnTheToggledMercenaries) {
  // Two ids for items that this test adds itself. They come back as JSON keys in the requests,
  // which is how the checks tell the packs apart.
  static constexpr int32_t kLargePack = 880001;
  static constexpr int32_t kSmallPack = 880002;
  const std::filesystem::path tables = folder / "tables";
  // The tables are copied into the test's own folder before they are patched, so the shared sample
  // data stays unchanged. This copy also creates the folder into which the next line puts the
  // scripts.
  std::filesystem::copy(std::filesystem::path(VYK_SAMPLE_DATA_DIR) / "bundles", tables, std::filesystem::copy_options::recursive);
  std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, tables / "lua_scripts", std::filesystem::copy_options::recursive);
  // A fatal failure inside a helper only leaves that helper; this macro makes it end the test as
  // well, so the client is not started on a table that was not patched.
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::ItemGameDataStorage>(tables, "ItemData.bytes", [](data::ItemGameDataStorage& pTable) {
    if (!pTable.items) pTable.items.emplace();
    // The smaller pack is added first, so a panel that simply took the first of the two would show
    // 1000 and fail the label check below.
    for (const auto& [id, amount] : std::vector<std::pair<int32_t, int64_t>>{{kSmallPack, 1000}, {kLargePack, 2500}}) {
      // A new object is made on each turn because the table stores pointers; sharing one would
      // leave two entries with the values of the last pack.
      auto pack = std::make_shared<data::PlayerAmountItemData>();
      pack->ItemId = id;
      pack->useCaseType = static_cast<int32_t>(data::ItemUseCase::AddHeroXP);
      pack->DataValueType = data::ItemValueType::Amount;
      pack->Amount = amount;
      pTable.items->push_back(pack);
    }
  }));
  // Has to be set before StartClient, so that the client starts over the patched tables and not
  // the default ones.
  assetBundleFolder = tables.string();
  StartClient(localserver::StartupMode::Normal);
  // The sample world serves the player's mercenaries, the armies and the developer grants.
  const auto world = localserver::InstallSampleWorld(server->protocol);
  ASSERT_TRUE(RunUntil([&] {
    return installer->Stage() == Stage::Started && JobFinished("VYK.Quillon.Mercenary.MercenaryManager::InitializeManager") &&
           JobFinished("PLAYER_BASE_SCENE");
  })) << installer->StartupFailureText();
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  const auto window = [&]() -> InventoryDebugMenuUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& open : layer->windows) {
      if (auto* typed = dynamic_cast<InventoryDebugMenuUI*>(open.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
  ASSERT_TRUE(RunUntil([&] { return window() != nullptr; }, 60));
  // The presses below are addressed by paths from the window's root object. Those for the pack
  // panel carry its own prefix, kept in `packs`.
  engine::GameObject& root = *window()->gameObject();
  auto* panel = window()->GetComponentInChildren<InventoryDebugMenuXpUI>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->CurrentXPLabel.Get(), nullptr);
  // The label is empty until the panel has picked its pack, so reading it as soon as the window is
  // found could be too early.
  ASSERT_TRUE(RunUntil([&] { return !panel->CurrentXPLabel->text().empty(); }, 60)) << "the window has started";
  EXPECT_EQ(panel->CurrentXPLabel->text(), "2500") << "the larger pack";
  const std::string packs = std::string(InventoryDebugMenuUI::XP_PANEL) + "/";
  // Steps the engine 20 times by 0.05, 1.0 in all. It gives requests that should not be sent the
  // time to show up before the counts are checked.
  const auto settle = [&] {
    for (int i = 0; i < 20; ++i) engine->Step(0.05f);
  };

  // Another category shown: the grant is for 0 packs and nothing is used.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, packs + InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON));
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGiveItemsNetRequest").size() == 1; }));
  settle();
  // The request is sent even though nothing is selected for it: the pack's key is there with
  // amount 0. The panel therefore does not suppress an empty grant.
  EXPECT_EQ(server->protocol.Received("DebugGiveItemsNetRequest")[0]["giveItems"]["0"][std::to_string(kLargePack)].get<int64_t>(), 0);
  EXPECT_TRUE(server->protocol.Received("UseMercXpItemsNetRequest").empty());

  // The mercenary list shown, every entry toggled, two packs each: one give request for count x
  // the mercenaries holding a table row, then one use per such mercenary, the last entry first.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, "Categories/MercExperienceButton"));
  // Collects the expected ids in the order of the window's entries. Entries without a table row
  // are left out here just as the panel leaves them out, so the size of this list is the expected
  // number of uses.
  std::vector<int32_t> listed;
  for (UIModelContextBase* entry : window()->Entries()) {
    const auto row = entry->GetContextData<std::shared_ptr<const data::MercenaryData>>();
    if (row) listed.push_back(row->Id);
  }
  // The window names the category shown, and each mercenary's entry shows its level.
  settle();
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*root.transform(), InventoryDebugMenuUI::STATE_LABEL), "MercExperience");
  for (UIModelContextBase* entry : window()->Entries()) {
    // Inactive entries are skipped, so labels are compared only for entries that are switched on.
    if (!entry->gameObject()->activeSelf()) continue;
    std::string bonus;
    // The expected text is read from the entry's own context, so the check compares the label with
    // the value it is bound to, not with a fixed text.
    ASSERT_TRUE(entry->SearchWithKey("bonusText", bonus, false));
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*entry->transform(), std::string(InventoryDebugMenuUI::ENTRY_BONUS) + "/Text"), bonus);
  }
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, InventoryDebugMenuUI::SELECT_ALL_BUTTON));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, packs + InventoryDebugMenuXpUI::INCREASE_BUTTON));
  // One press raises the count from 1 to 2, and the label shows the total per mercenary: 2 x 2500
  // = 5000.
  EXPECT_EQ(panel->CurrentXPLabel->text(), "5000");
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, packs + InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON));
  // The total is 2 because the grant of 0 packs above was the first; the new request is therefore
  // element 1.
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGiveItemsNetRequest").size() == 2; }));
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("UseMercXpItemsNetRequest").size() == listed.size(); }));
  settle();
  const auto given = server->protocol.Received("DebugGiveItemsNetRequest");
  // With three listed mercenaries the one request would ask for 2 x 3 = 6 packs, which the uses
  // below take up again at 2 each.
  EXPECT_EQ(given[1]["giveItems"]["0"][std::to_string(kLargePack)].get<int64_t>(), 2 * static_cast<int64_t>(listed.size()));
  EXPECT_FALSE(given[1]["giveItems"]["0"].contains(std::to_string(kSmallPack)));
  const auto used = server->protocol.Received("UseMercXpItemsNetRequest");
  ASSERT_EQ(used.size(), listed.size());
  for (size_t i = 0; i < used.size(); ++i) {
    SCOPED_TRACE(i);
    // The index runs backwards over the list: with three entries, uses 0, 1 and 2 belong to
    // entries 2, 1 and 0.
    EXPECT_EQ(used[i]["mercId"].get<int32_t>(), listed[listed.size() - 1 - i]) << "the last entry first";
    EXPECT_EQ(used[i]["items"][std::to_string(kLargePack)].get<int64_t>(), 2);
  }

  // A refused grant uses nothing.
  server->protocol.SetHandler("DebugGiveItemsNetRequest", [](const nlohmann::ordered_json&) {
    // From here on this handler answers the give request with an error whose "clazz" names the
    // refused request. The request still counts as received, which is why the next wait can look
    // for a third one.
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 400},
         {"errorMsg", "BAD_REQUEST"},
         {"clazz", "DebugGiveItemsNetRequest"}})};
  });
  // The category, the toggled entries and the count are left as they were, so only the server's
  // answer differs from the grant that succeeded.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(root, packs + InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON));
  ASSERT_TRUE(RunUntil([&] { return server->protocol.Received("DebugGiveItemsNetRequest").size() == 3; }));
  settle();
  // The number of uses is still that of the successful grant: the panel waits for the grant's
  // outcome before it uses any pack.
  EXPECT_EQ(server->protocol.Received("UseMercXpItemsNetRequest").size(), listed.size()) << "no further use";
}

// Follows one grant through its parts: goods and intel in a give request, gear in requests of its
// own, and hires at the end. The script's gear list and the received requests pile up over the
// test, so later checks compare totals.
TEST_F(InstallerLoopbackTest, TheCheatServiceAddsGearAndHiresMercenariesOnlyAfterEveryGrantSucceeded) {
  localserver::DeveloperGrantsScript grantsScript;
  StartClient(localserver::StartupMode::Normal);
  localserver::ArmiesScript(localserver::ArmiesOptions{}).Install(server->protocol);
  grantsScript.Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME); })) << "connected and logged in";
  const auto mercenaries = container->Resolve<IGameData>()->Mercenaries();
  ASSERT_NE(mercenaries, nullptr);
  const auto rows = mercenaries->GetMercenaries();
  ASSERT_GE(rows.size(), 1U) << "the sample game data has a mercenary";
  // A row without acquisition data counts as 0 intel. The assertion that the chosen row needs more
  // than 0 keeps the later sum from passing as 0 = 0.
  const auto intelOf = [](const data::MercenaryData* pRow) { return pRow->Acquisition ? pRow->Acquisition->requiredIntel : 0; };
  auto cheats = container->Resolve<ICheatManager>();

  // Gear only: no give request, one gear request per piece whatever the amounts.
  auto gearOnly = cheats->GrantObtainables({data::Obtainable{4, 301, 7}, data::Obtainable{4, 302, 0}});
  ASSERT_NE(gearOnly, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gearOnly->IsFinished(); }));
  EXPECT_EQ(gearOnly->Exception(), nullptr) << gearOnly->FailureReport();
  EXPECT_TRUE(server->protocol.Received("DebugGiveItemsNetRequest").empty());
  EXPECT_EQ(grantsScript.AddedGear(), (std::vector<int32_t>{301, 302}));

  // Two mercenary entries: their intel summed in the one give request, then one hire each, in order.
  const data::MercenaryData* mercenary = rows[0];
  ASSERT_GT(intelOf(mercenary), 0);
  // The entries are mixed on purpose of coverage: two for the same mercenary with amounts 1 and 9,
  // one of type 1 and one piece of gear. If the mercenary needs 10 intel, the request asks for 20
  // under type 3, since each entry counts once.
  auto hired = cheats->GrantObtainables({data::Obtainable{2, mercenary->Id, 1}, data::Obtainable{1, 0, 4},
                                         data::Obtainable{2, mercenary->Id, 9}, data::Obtainable{4, 303, 1}});
  ASSERT_TRUE(RunUntil([&] { return hired->IsFinished(); }));
  EXPECT_EQ(hired->Exception(), nullptr) << hired->FailureReport();
  const auto given = server->protocol.Received("DebugGiveItemsNetRequest");
  ASSERT_EQ(given.size(), 1U);
  EXPECT_EQ(given[0]["giveItems"]["3"][std::to_string(mercenary->Id)].get<int64_t>(), 2 * intelOf(mercenary))
      << "the intel of both, whatever the amounts";
  EXPECT_EQ(given[0]["giveItems"]["1"]["0"].get<int64_t>(), 4);
  EXPECT_FALSE(given[0]["giveItems"].contains("2")) << "a mercenary is never given as such";
  const auto hires = server->protocol.Received("InstantHireMercNetRequest");
  // Two entries for the same mercenary are not merged into one hire, unlike the goods, whose
  // amounts are summed.
  ASSERT_EQ(hires.size(), 2U);
  EXPECT_EQ(hires[0]["mercId"].get<int32_t>(), mercenary->Id);
  EXPECT_EQ(hires[1]["mercId"].get<int32_t>(), mercenary->Id);
  // The list still holds 301 and 302 from the first grant; only 303 is new.
  EXPECT_EQ(grantsScript.AddedGear(), (std::vector<int32_t>{301, 302, 303}));

  // A refused gear request fails the grant and nobody is hired.
  auto refused = cheats->GrantObtainables({data::Obtainable{2, mercenary->Id, 1}, data::Obtainable{4, -5, 1}});
  ASSERT_TRUE(RunUntil([&] { return refused->IsFinished(); }));
  EXPECT_NE(refused->Exception(), nullptr);
  // The 2 are the hires of the earlier grant, so the refused one has added none.
  EXPECT_EQ(server->protocol.Received("InstantHireMercNetRequest").size(), 2U);

  // An unknown mercenary fails before anything is sent.
  const size_t givenBefore = server->protocol.Received("DebugGiveItemsNetRequest").size();
  auto unknown = cheats->GrantObtainables({data::Obtainable{2, -77, 1}, data::Obtainable{1, 0, 1}});
  // Finished on return, with no RunUntil: the ids are checked before the first request. The valid
  // entry of type 1 in the same list is not sent either.
  ASSERT_TRUE(unknown->IsFinished());
  EXPECT_NE(unknown->Exception(), nullptr);
  EXPECT_EQ(server->protocol.Received("DebugGiveItemsNetRequest").size(), givenBefore);
}

// The developer scene of the game data loads the game data and the texts by itself, with the
// client's game data service, and shows how far the load has come.
TEST_F(InstallerLoopbackTest, TheGameDataDeveloperSceneLoadsTheGameDataAndTheTextsByItself) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return installer->Stage() == Stage::Started; })) << installer->StartupFailureText();
  // The client's own load has to be over before the reset below; one still running could fill the
  // data again and hide whether the scene did the loading.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(GameData::JOB_NAME) && GameText::IsInitialized(); }));
  ASSERT_TRUE(engine::SceneManager::IsSceneRegistered(debug::DeveloperTestScenes::GAME_DATA_SCENE));
  // A reset leaves both to load again.
  auto gameData = container->Resolve<GameData>();
  ASSERT_NE(gameData, nullptr);
  gameData->GameResetEventHandler();
  GameText::Reset();
  ASSERT_FALSE(gameData->AreMainDataLoaded());
  ASSERT_FALSE(GameText::IsInitialized());
  // Finds the first element of the last GUI pass whose text starts with "Status: "; rfind with
  // position 0 matches only at the start. An empty string means that no such element has been
  // drawn.
  const auto status = [] {
    for (const auto& element : engine::GUI::LastPassElements()) {
      if (element.text.rfind("Status: ", 0) == 0) return element.text;
    }
    return std::string();
  };
  // Loaded additively, so the scenes of the running client stay loaded and its container and
  // services remain in use.
  engine::SceneManager::LoadScene(debug::DeveloperTestScenes::GAME_DATA_SCENE, engine::LoadSceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find(debug::DeveloperTestScenes::GAME_DATA_SCENE) != nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return !status().empty(); }));
  // Read as soon as a status is drawn, while the load is still under way. Stepping the client
  // further before this line could let it move on to the finished text.
  EXPECT_EQ(status(), "Status: Wait Loading");
  ASSERT_TRUE(RunUntil([&] { return gameData->AreMainDataLoaded() && GameText::IsInitialized(); }));
  // A separate wait from the one for the data, because the status text changes only when the scene
  // draws its next pass.
  ASSERT_TRUE(RunUntil([&] { return status() == "Status: Loading finished"; }));
  EXPECT_NE(gameData->GlobalTypeGameData(), nullptr);
  engine::SceneManager::UnloadSceneAsync(debug::DeveloperTestScenes::GAME_DATA_SCENE);
}
#endif

}  // namespace
}  // namespace vyk::quillon
