// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the rewards popup and the production windows (research, bonus details, construction, speed-ups, timed boosts).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/GameContextManager.h"
#include "app/flow/LoadingPrompts.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/Time.h"
#include "app/services/IBlobManager.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/ItemListDataProvider.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "base/MainHUDData.h"
#include "base/ambience/LightmapUtil.h"
#include "base/scene/PlayerBaseSceneRoot.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"
#include "client/installer/DebugMenuServices.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "combat/replay/BattleContext.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/ResourceManager.h"
#include "core/ScriptableVariableDatabase.h"
#include "core/UserSharedData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "diag/device/DeviceScalerManager.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/bundles/BundleManager.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/production/ManufacturingManager.h"
#include "economy/research/TechManager.h"
#include "economy/store/StoreManager.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/ErrorMessageFunctionMap.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "map/armies/ArmyManager.h"
#include "map/armies/BookmarkManager.h"
#include "map/armies/ScanManager.h"
#include "map/model/MapManager.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"
#include "net/MessageTypeRegistry.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/startup/ServerLoginStartupManager.h"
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
#include "player/PlayerDocumentSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/map/MapHud.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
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
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "screens/economy/research/TechUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

// --- the rewards popup -------------------------------------------------------------------------------

TEST_F(InstallerLoopbackTest, ALeaderboardPayoutShowsTheRewardsPopupWhichClosesItselfAfterItsTimeout) {
  // The rewards script goes onto the protocol before the test's first RunUntil, so its payout is
  // in place while the start-up jobs are being waited for.
  StartClient(localserver::StartupMode::Normal);
  // The leaderboard service claims the payout at its start; the reply carries two rewards.
  localserver::PlayerStateOptions state;
  state.readyForPayout = {"weekly"};
  // The two amounts and subtypes differ, so swapped entries could not pass: 1500 has to come out
  // as the first count and 3 as the second. The key "weekly" is the same one that readyForPayout
  // names.
  state.rewards["weekly"] = nlohmann::ordered_json::parse(
      R"([{"type": 1, "subType": 0, "amount": 1500}, {"type": 1, "subType": 2, "amount": 3}])");
  localserver::PlayerStateScript(state).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && GameText::IsInitialized(); }));
  // The container hands out the interface, while CurrentStack is called on the concrete manager,
  // hence the cast. A failed cast gives null and stops the test here instead of at the first use.
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // The rewards wait for the HUD; this start stops before the base context opens it.
  stack->OpenWindow(std::make_shared<MainHUDData>());
  // Gathers all the popups of the layer instead of stopping at the first, so that the size check
  // below would notice a second one. A missing layer and a layer without a popup both give an
  // empty list, which lets the same lambda tell when the popup has gone. The raw pointers belong
  // to the stack, so the list is built afresh on each call.
  const auto popups = [&] {
    std::vector<RewardListUI*> out;
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(RewardListUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer != nullptr) {
      for (const auto& window : layer->windows) {
        if (auto* popup = dynamic_cast<RewardListUI*>(window.Get())) out.push_back(popup);
      }
    }
    return out;
  };
  // Being on the layer is not enough: the popup also has to report that it is showing. The
  // emptiness test comes first because front() on an empty vector is undefined.
  ASSERT_TRUE(RunUntil([&] { return !popups().empty() && popups().front()->IsShowingWindow(); }))
      << "claims sent: " << server->protocol.Received("ClaimLeaderBoardRewardNetRequest").size();
  // Two rewards in one payout make one popup with two entries, not a popup for each reward.
  ASSERT_EQ(popups().size(), 1U);
  RewardListUI* popup = popups().front();

  // What it shows: one entry per reward, in order, with its amount text, and the award state.
  // The first listed entry (the list's items are copies of its template "Item"); its bound views
  // show it from the next frame on.
  const float shownAt = library::Time::Default().RealTime();
  // The clock was read before this wait, so the frames spent here count towards the ten seconds
  // measured at the end.
  ASSERT_TRUE(RunUntil([] { return ::vyk::testing::UIProbe::LabelText("RewardListUI/Rewards/Item(Clone)/Count") == "1500"; }))
      << ::vyk::testing::UIProbe::LabelText("RewardListUI/Rewards/Item(Clone)/Count");
  std::vector<std::string> counts;
  // The label is looked up by name under each item, because the items are copies of one template
  // and share their child names. The null check guards the dereference on the following line.
  for (engine::GameObject* item : popup->ItemCollection()->GetItems()) {
    engine::Transform* label = item->transform()->Find("Count");
    ASSERT_NE(label, nullptr);
    counts.push_back(label->gameObject()->GetComponent<engine::Text>()->text());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"1500", "3"}));
  // Each entry names its reward from the reward's display package, while the package has a name:
  // this client's food has one (a text id without a text, shown as it is) and no icon; the second
  // resource's package is empty, so its entry shows neither.
  std::vector<std::string> names;
  // Whether the label is switched on is recorded apart from its text, because a hidden label may
  // still hold some text. That is why the first name is compared as text and the second entry is
  // judged by this flag alone.
  std::vector<bool> named;
  std::vector<std::string> icons;
  for (engine::GameObject* item : popup->ItemCollection()->GetItems()) {
    names.push_back(::vyk::testing::UIProbe::LabelText(*item->transform(), RewardListUI::NAME_LABEL));
    named.push_back(item->transform()->Find(RewardListUI::NAME_LABEL)->gameObject()->activeSelf());
    icons.push_back(::vyk::testing::UIProbe::ShownSprite(*item->transform(), RewardListUI::ICON_IMAGE));
  }
  EXPECT_EQ(names.front(), "res_food");
  EXPECT_EQ(named, (std::vector<bool>{true, false}));
  EXPECT_EQ(icons, (std::vector<std::string>{"(hidden)", "(hidden)"}));
  std::string shownState;
  // The lookup is asserted before the value is compared, so a missing key is reported as such and
  // not as a wrong state.
  ASSERT_TRUE(popup->Context()->SearchWithKey(RewardListUI::STATE_CONTEXT_KEY, shownState, false));
  EXPECT_EQ(shownState, "AwardState");

  // Ten seconds of real time after its window-in it closes itself.
  EXPECT_TRUE(popup->IsTimerRunning());
  // Once this wait ends the popup has left its layer and may be destroyed, so the popup pointer
  // must not be used after it. That is why the timer is checked before.
  ASSERT_TRUE(RunUntil([&] { return popups().empty(); }, 300));
  // Both ends are bounded. If the popup was seen at 42.0 and found gone at 52.02, the difference
  // of 10.02 passes; 9.9 would mean it closed early, and 11.0 or more that it stayed too long.
  EXPECT_GE(library::Time::Default().RealTime() - shownAt, 10.0F);
  EXPECT_LT(library::Time::Default().RealTime() - shownAt, 11.0F);
}

// --- the production windows -------------------------------------------------------------------------

// The client's shut-down order, the services first and then the engine with its scene objects,
// with windows still open whose parts let go of their shared data subscriptions when they go (the
// research window, the donation requests' options): they go with the engine after the shared data
// centre was disposed, and the shut-down completes.
TEST_F(InstallerLoopbackTest, AWindowStillOpenWhenTheServicesAreDisposedFirstShutsDownCleanly) {
  StartClient(localserver::StartupMode::Normal);
  // Both windows opened below need their services up first, so the wait covers the research and
  // inventory jobs as well as the UI and the texts. If it times out, the message names the jobs
  // still unfinished.
  ASSERT_TRUE(RunUntil([&] {
    return JobFinished("UI_SYSTEM") && JobFinished("TECH_READY") && JobFinished("INVENTORY_MANAGER_READY") &&
           GameText::IsInitialized();
  })) << testing::UnfinishedJobs(container.get());
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  stack->OpenWindow(std::make_shared<TechUIData>());
  stack->OpenWindow(std::make_shared<AllianceDonationRequestUIData>());
  // A window can be on the stack before it is displayed. For the donation requests the wait
  // therefore also asks for activeInHierarchy, which holds when the object and all its parents are
  // active, so that the shut-down meets a window that is really up.
  ASSERT_TRUE(RunUntil([&] {
    auto* research = OnStack<TechUI>(stack);
    auto* requests = OnStack<AllianceDonationRequestUI>(stack);
    return research != nullptr && requests != nullptr && requests->gameObject()->activeInHierarchy();
  }, 600)) << "the windows opened";
  // Neither window is closed before this call, which is the point of the test. From here on stack
  // is a raw pointer into something torn down and must not be used; windows is a shared pointer
  // and keeps the manager object itself alive until the test returns.
  testing::TearDownInstalledClient(container, engine);
  EXPECT_EQ(engine, nullptr) << "the engine and the windows went";
  // The static instance has to be cleared too, or a later caller of Instance() would get a centre
  // that was already disposed.
  EXPECT_EQ(library::DataCenter::Instance(), nullptr);
}

// Opens the window on the first technology of the game data, then starts the research through
// TechManager and not through the window. The window's model context is read before and after, so
// a change seen there has come through shared data and not from the window's own button.
TEST_F(InstallerLoopbackTest, TheResearchWindowShowsItsTechnologyFollowsTheResearchAndSendsTheFreeFinish) {
  StartClient(localserver::StartupMode::Normal);
  localserver::EconomyScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished("TECH_READY") && GameText::IsInitialized(); }));
  const auto techs = container->Resolve<IGameData>()->Tech();
  ASSERT_NE(techs, nullptr);
  ASSERT_FALSE(techs->Techs().empty()) << "the sample game data holds technologies";
  const int32_t techId = techs->Techs().front().TechId;
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // Looks the window up again on each call because the stack owns it. Null stands for a missing
  // layer as well as for a layer without this window, so the last wait of the test can take null
  // to mean closed. The return type is spelled out because the lambda returns both nullptr and a
  // typed pointer.
  const auto research = [&]() -> ResearchUI* {
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(ResearchUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<ResearchUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(std::make_shared<ResearchUIData>(techId));
  ASSERT_TRUE(RunUntil([&] { return research() != nullptr; }, 60));
  ResearchUI* window = research();
  // Reads the context at the moment of the call, so it can be polled inside RunUntil. The lookup's
  // result is dropped, which leaves the callers to judge by the text alone.
  const auto read = [&](const char* pKey) {
    std::string text;
    window->ModelContext()->SearchWithKey(pKey, text, false);
    return text;
  };
  // Starts at -1 so that a value never written would not be taken for the technology's id.
  int32_t shownId = -1;
  ASSERT_TRUE(window->ModelContext()->SearchWithKey("TechID", shownId, false));
  EXPECT_EQ(shownId, techId);
  EXPECT_FALSE(read("TechState").empty());
  // This is the baseline for the wait further down: were the research already in progress here,
  // that wait would be met at once and show nothing about the update.
  EXPECT_NE(read("ResearchProgressState"), "ResearchInProgress");

  // A research started elsewhere reaches the window through the research record.
  container->Resolve<TechManager>()->UpgradeTech(techId);
  // Either state counts as a running research, since one with little time left can offer the free
  // finish straight away. Waiting for the first alone could miss it.
  ASSERT_TRUE(RunUntil([&] { return read("ResearchProgressState") == "ResearchInProgress" ||
                                    read("ResearchProgressState") == "ResearchFinishFree"; }, 300))
      << read("ResearchProgressState");
  // Starting below zero makes the check tell a written progress from an untouched variable: 0.0
  // passes, -1.0 does not.
  float progress = -1.0F;
  ASSERT_TRUE(window->ModelContext()->SearchWithKey("ResearchProgress", progress, false));
  EXPECT_GE(progress, 0.0F);

  // The window's free finish goes out through the research service.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), ResearchUI::FINISH_FREE_BUTTON));
  // The press may lead to a request some frames later, so the server's record of received messages
  // is polled instead of read once. The test waits for the request, not for the effect of its
  // reply.
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("SpeedupTechNetRequest").empty(); }, 300));
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return research() == nullptr; }, 60));
}

TEST_F(InstallerLoopbackTest, TheBonusDetailsPopupOpensWithItsSampleRows) {
  StartClient(localserver::StartupMode::Normal);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && GameText::IsInitialized(); }));
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  stack->OpenWindow(std::make_shared<boosts::BonusDetailsUIData>());
  boosts::BonusDetailsUI* popup = nullptr;
  // The predicate stores the popup in the outer variable as a side effect, so no second lookup is
  // needed afterwards. The pointer stays usable for the rest of the test because nothing closes
  // the popup.
  ASSERT_TRUE(RunUntil([&] {
    const LayerData* layer = WindowUIStackHelper::FindLayer(boosts::BonusDetailsUIData::LAYER_NAME,
                                                            stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return false;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<boosts::BonusDetailsUI*>(window.Get())) popup = typed;
    }
    return popup != nullptr;
  }));  // the popup's scene loads off the main thread: bounded by the fixture's wall clock, not a few frames
  ASSERT_NE(popup->HeaderCollection(), nullptr);
  // The number of headers is held to a range, 3 to 5 inclusive, whereas the value text of the rows
  // is compared exactly.
  EXPECT_GE(popup->HeaderCollection()->Count(), 3U);
  EXPECT_LE(popup->HeaderCollection()->Count(), 5U);
  for (auto* row : popup->ItemCollection()->Items()) {
    EXPECT_EQ(row->BonusValueLabel()->text(), "+77.45%");
    EXPECT_TRUE(row->gameObject()->activeSelf());
  }
}

// A building's list as the manufacturing list writes it: one merchandise without costs.
class OneMerchandiseList final : public ItemListDataProvider {
 public:
  // The same word is expected as the carousel's ScreenState once it has opened over this list.
  std::string DataType() const override { return "Manufacture"; }
};

// Builds the production list by hand, with one entry, and gives it to the carousel ready-made.
// That fixes the numbers from start to end: the quantity written into the entry must come back as
// the amount in the request the server receives.
TEST_F(InstallerLoopbackTest, TheConstructionCarouselStartsAnOrderAndShowsTheQueueTheServerPushes) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(production::MANUFACTURING_JOB); }));
  auto center = container->Resolve<library::IDataCenter>();
  // One number serves both as the 64-bit building id and, narrowed, as the last argument of the
  // controls. 12 fits either type, so the cast loses nothing.
  constexpr int64_t BUILDING = 12;
  auto list = std::make_shared<OneMerchandiseList>();
  list->constructionControls = std::make_shared<manufacturing::ManufacturingUIControl>(
      container->Resolve<manufacturing::IManufacturingManager>(), center, BUILDING, static_cast<int32_t>(BUILDING));
  auto merchandise = std::make_shared<data::ManufacturingMerchandise>();
  merchandise->Obtainable = data::Obtainable{3, 1, 1};
  merchandise->CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(2.0F, std::vector<int32_t>{}, "");
  // An empty cost list means the order asks for no resources, so the test does not depend on what
  // the sample player owns.
  merchandise->costPerOrder = std::vector<data::Obtainable>{};
  // The entry is the row the carousel displays: the merchandise travels as a record under
  // "Context", with plain values beside it. MaxQuantity is 3, and since the test never changes the
  // quantity, 3 is also the amount expected in the request.
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Context", library::Value::Record(merchandise));
  entry->insert_or_assign("MerchandiseIndex", library::Value(0));
  entry->insert_or_assign("MaxQuantity", library::Value(int64_t{3}));
  entry->insert_or_assign("LockedState", library::Value(std::string("DefaultState")));
  // The list is filled before the window opens over it, so the first entry is there to be selected
  // at start-up; the test expects index 0.
  list->SetFormattedDisplayData({entry});

  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_NE(windows, nullptr);
  WindowUIStack* stack = windows->CurrentStack();
  ASSERT_NE(stack, nullptr);
  // The carousel sits on the "HUD" layer, which is not its own, so the windows there are told
  // apart by type. The result is null until the carousel is open.
  const auto carousel = [&]() -> manufacturing::ConstructionCarouselUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<manufacturing::ConstructionCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  stack->OpenWindow(manufacturing::ConstructionCarouselWindowData("Workshop", list));
  // The window appears on its layer before its start-up has run. Reading the selection or the
  // screen state earlier could meet values not yet set, hence the second condition.
  ASSERT_TRUE(RunUntil([&] { return carousel() != nullptr && carousel()->HasStartedUp(); }, 60));
  EXPECT_EQ(carousel()->SelectedIndex(), 0);
  manufacturing::ConstructionCarouselUI* window = carousel();
  const auto state = [&] {
    std::string text;
    window->ScreenContext()->SearchWithKey("ScreenState", text, false);
    return text;
  };
  EXPECT_EQ(state(), "Manufacture");

  // The order is started by pressing the button in the scene, so the path from the button through
  // the controls to the request is covered, not just the manager's call.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), manufacturing::ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_TRUE(RunUntil([&] { return state() == "ConstructionInProgressState"; }, 100));
  const auto starts = server->protocol.Received("StartManufacturingForBuildingNetRequest");
  // One press must send exactly one request; a second would mean that the order was started twice.
  ASSERT_EQ(starts.size(), 1U);
  // value() falls back to 0 when the key is absent, so a request without an amount fails the
  // comparison as 0 against 3 instead of throwing.
  EXPECT_EQ(starts[0].value("amount", 0), 3) << starts[0].dump();
  EXPECT_TRUE(window->IsWaitingForJobEnd());
  // The manufacturing controls never close the window when the queue ends.
  ASSERT_TRUE(RunUntil([&] { return !window->IsWaitingForJobEnd(); }, 200));
  // Comparing the pointers shows that the very same window is still open after the queue ended,
  // not a new one opened in its place.
  EXPECT_EQ(carousel(), window);
}

// The speed-up window the construction carousel's openers open (the client's one opener), over a
// manufacturing queue the server pushes: it lists the queue, focuses it, lists the sample speed-up
// item and sends its use for that queue.
TEST_F(InstallerLoopbackTest, TheSpeedUpWindowListsARunningQueueAndSendsAnItemUseForIt) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  // At 1000 seconds a piece, the order of 3 below comes to 3000 seconds, far longer than the test
  // runs, so the queue cannot end before the item is used on it.
  options.secondsPerPiece = 1000;
  options.speedUpRemainingMs = 500'000;
  localserver::ProductionScript(options).Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(production::MANUFACTURING_JOB) &&
                                    GameText::IsInitialized(); }));
  auto manager = container->Resolve<manufacturing::IManufacturingManager>();
  auto start = manager->StartManufacturingForBuilding(12, 0, 3);
  auto center = container->Resolve<library::IDataCenter>();
  // Gives null both while the shared data does not exist and while it has no queue for the slot,
  // so it can be polled from the start. The slot's key carries the building number: building 12 is
  // found under "building_slot_12", the same text looked for in the request at the end.
  const auto queue = [&] {
    auto queues = center->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
    return queues ? queues->GetManufacturing("building_slot_12") : nullptr;
  };
  // The finished start job and the queue in the shared data are two separate things, so both are
  // awaited before the queue is read on the next line.
  ASSERT_TRUE(RunUntil([&] { return start->IsFinished() && queue() != nullptr; }, 200));
  // The subtype of what the queue makes identifies the queue to the speed-up window: it is passed
  // in when opening and must come back as the focused entry's UniqueID.
  const int32_t made = queue()->ManufacturingObtainable().SubType;

  auto windows = container->Resolve<IWindowUIManager>();
  ASSERT_TRUE(ProductionWindowActions::OpenSpeedUps(windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing, made));
  auto manager2 = std::dynamic_pointer_cast<WindowUIManager>(windows);
  WindowUIStack* stack = manager2->CurrentStack();
  const auto speedUps = [&]() -> SpeedUpsCarouselUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<SpeedUpsCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return speedUps() != nullptr; }, 60));
  SpeedUpsCarouselUI* window = speedUps();
  EXPECT_EQ(window->GetSelectedSpeedUpType(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing);
  int32_t focused = 0;
  ASSERT_TRUE(window->Carousel()->GetMainDisplay()->SearchWithKey("UniqueID", focused, false));
  EXPECT_EQ(focused, made);
  std::string state;
  window->FinishNowContext()->SearchWithKey("FinishNowState", state, false);
  EXPECT_EQ(state, "DisabledState") << "a manufacturing queue has no free finish";

  ASSERT_FALSE(window->SortedSpeedUpItems().empty()) << "the sample game data holds a speed-up item";
  UIArray* items = window->SpeedupItemsArray();
  ASSERT_NE(items, nullptr);
  const auto entries = items->GetItems<UIModelContextBase>();
  // Equal sizes are a precondition for what follows: the front entry of the array and the front
  // item of the sorted list are taken to be the same item, one being used and the other giving the
  // id to look for.
  ASSERT_EQ(entries.size(), window->SortedSpeedUpItems().size());
  const int32_t itemId = window->SortedSpeedUpItems().front()->ItemId;
  // The amount is written into the entry's own context before the call, because UseSpeedUpItem is
  // handed nothing but that entry.
  entries.front()->SetValue("UseAmount", library::Value(int32_t{2}));
  window->UseSpeedUpItem(entries.front());
  // The sample item's amount far exceeds the queue's remaining time: the player confirms the
  // over-speed-up warning first.
  const auto prompts = [&] {
    // A prompt may open on the current stack or on the system stack, so both are searched and a
    // null stack is skipped. The system stack comes second, so back() prefers a prompt found
    // there.
    std::vector<PromptUI*> out;
    for (WindowUIStack* each : {manager2->CurrentStack(), manager2->SystemStack()}) {
      const LayerData* layer = each != nullptr ? WindowUIStackHelper::FindLayer(PromptUIData::LAYER_NAME, each->GetStackLayerIndexMap(),
                                                                                each->GetStackLayers())
                                               : nullptr;
      if (layer == nullptr) continue;
      for (const auto& open : layer->windows) {
        if (auto* typed = dynamic_cast<PromptUI*>(open.Get())) out.push_back(typed);
      }
    }
    return out;
  };
  ASSERT_TRUE(RunUntil([&] { return !prompts().empty(); }, 60));
  // The check runs while the prompt is open and unanswered, which shows that the request is held
  // back by the question and not merely late.
  EXPECT_TRUE(server->protocol.Received("SpeedUpManufacturingWithItemsNetRequest").empty()) << "nothing before the answer";
  ASSERT_FALSE(prompts().back()->Buttons().empty());
  prompts().back()->Buttons().back()->OnClicked();  // the positive one, shown last
  ASSERT_TRUE(RunUntil([&] { return !server->protocol.Received("SpeedUpManufacturingWithItemsNetRequest").empty(); }, 300));
  const auto sent = server->protocol.Received("SpeedUpManufacturingWithItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  // The slot and the item id are searched for in the dumped text, so the test does not depend on
  // the names of the fields that carry them.
  EXPECT_NE(sent[0].dump().find("building_slot_12"), std::string::npos) << sent[0].dump();
  EXPECT_NE(sent[0].dump().find(std::to_string(itemId)), std::string::npos) << sent[0].dump();
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return speedUps() == nullptr; }, 60));

  // A window still open when the client shuts down lets its list go after the data centre.
  ASSERT_TRUE(ProductionWindowActions::OpenSpeedUps(windows.get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing, made));
  // Waits until the window is really there, because a window still loading would not exercise the
  // shut-down with an open list. It is left open on purpose.
  EXPECT_TRUE(RunUntil([&] { return speedUps() != nullptr; }, 60));
}

// The construction carousel opened by name, as the radial menu opens it: the window makes the
// building's production list from the shop of its data and starts an order over it.
TEST_F(InstallerLoopbackTest, TheConstructionCarouselOpenedByItsShopNameListsTheShopsMerchandise) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionScript().Install(server->protocol);
  ASSERT_TRUE(RunUntil([&] { return JobFinished("UI_SYSTEM") && JobFinished(production::MANUFACTURING_JOB); }));
  const auto shops = container->Resolve<IGameData>()->Manufacturing();
  ASSERT_NE(shops, nullptr);
  std::string shopName;
  size_t merchandise = 0;
  // Takes the first shop that exists and has merchandise, and counts the entries of that same
  // shop. With an empty shop followed by one of four entries, the second is chosen and four is the
  // count the carousel must show. Null entries in the map are skipped.
  for (const auto& [name, shop] : shops->manufacturingByName) {
    if (shop && !shop->GetMerchandise().empty()) {
      shopName = name;
      merchandise = shop->GetMerchandise().size();
      break;
    }
  }
  ASSERT_FALSE(shopName.empty()) << "the sample game data holds a shop";
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  WindowUIStack* stack = windows->CurrentStack();
  // No list is passed this time: the kind and the shop's name are all the window gets to build its
  // own. The two 12s stand where the building id is expected back from the controls below.
  stack->OpenWindow(std::make_shared<ConstructionCarouselUIData>("Workshop", ConstructionCarouselUIData::ListKind::Production,
                                                                 shopName, 12, 12));
  const auto carousel = [&]() -> manufacturing::ConstructionCarouselUI* {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<manufacturing::ConstructionCarouselUI*>(window.Get())) return typed;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return carousel() != nullptr && carousel()->HasStartedUp(); }, 60));
  manufacturing::ConstructionCarouselUI* window = carousel();
  int32_t count = 0;
  // The context holds the count as a signed 32-bit value, while the shop's size is a size_t, hence
  // the cast in the comparison.
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(static_cast<size_t>(count), merchandise);
  IConstructionUIControl* controls = window->Steps()->WindowControls();
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->BuildingID(), 12) << "the building's manufacturing controls";
  // The window's resource strip shows every resource the selected merchandise's costs need.
  auto* strip = window->GetComponent<ResourcesForLocalCostsDisplayer>();
  ASSERT_NE(strip, nullptr);
  // Declared outside the wait because the next wait compares against it. It is cleared at the
  // start of each try, so rows from an earlier, unfinished try do not pile up.
  std::vector<data::Obtainable> costs;
  ASSERT_TRUE(RunUntil([&] {
    costs.clear();
    library::ValueListPtr listed;
    UIModelContextBase* requirements = window->RequirementsContext();
    // The context, the key and the list may each be absent while the window is still filling. Any
    // of these means not ready yet, so the predicate returns false and is tried again.
    if (requirements == nullptr || !requirements->SearchWithKey("CostsList", listed, false) || !listed) return false;
    for (const library::Value& row : *listed) {
      const auto dictionary = row.AsDictionary();
      if (!dictionary) continue;
      const auto found = dictionary->find("Context");
      if (found == dictionary->end()) continue;
      // Rows that are no dictionary, have no "Context" or hold another kind of record are passed
      // over. The cost is copied out, so the vector stays valid if the window rebuilds its list.
      if (const auto cost = found->second.AsRecord<data::Obtainable>()) costs.push_back(*cost);
    }
    return !costs.empty();
  }, 600)) << "the selected merchandise lists its costs";
  // The costs must be a subset of the strip, compared by type and subtype and not by amount. Costs
  // (1,0) and (1,2) are met by a strip showing (1,0), (1,2) and (1,3), but not by one showing
  // (1,0) alone. An empty list would satisfy all_of at once, which is why the wait before insists
  // on at least one cost.
  ASSERT_TRUE(RunUntil([&] {
    const auto& shown = strip->ResourcesToShow();
    return std::all_of(costs.begin(), costs.end(), [&](const data::Obtainable& pCost) {
      return std::any_of(shown.begin(), shown.end(),
                         [&](const data::Obtainable& pShown) { return pShown.Type == pCost.Type && pShown.SubType == pCost.SubType; });
    });
  }, 600)) << "the strip shows each resource the costs need";
  window->CloseWindow();
  EXPECT_TRUE(RunUntil([&] { return carousel() == nullptr; }, 60));
}

// The HUD's timed-boosts panel on a scene object of the running client follows the boost record
// the server's boosts fill, and empties when the timed boost expires.
TEST_F(InstallerLoopbackTest, TheTimedBoostsPanelShowsTheServersTimedBoostUntilItExpires) {
  StartClient(localserver::StartupMode::Normal);
  localserver::ProductionOptions options;
  options.timedBoosts = {{9001, {1, 5, 0.5F}, 4000, 3000}};
  localserver::ProductionScript(options).Install(server->protocol);
  // The panel is created after the boost job has finished, so the boost record is already filled
  // when the widget first looks at it.
  ASSERT_TRUE(RunUntil([&] { return JobFinished(production::BOOST_JOB); }));
  engine::GameObject* panel = engine::GameObject::CreateUI("TimedBoosts");
  // The context is added before the widget because both sit on the same object and the widget's
  // values are read from this context. In the other order the widget would start with no context
  // beside it.
  auto* context = panel->AddComponent<SceneModelContext>();
  auto* widget = panel->AddComponent<boosts::TimedBoostsWidget>();
  // The condition groups as (found and non-null) ? size : 0. A missing key, a null list and an
  // empty list therefore all count as no boost shown.
  const auto shown = [&]() -> size_t {
    library::ValueListPtr list;
    return context->SearchWithKey("timedBoosts", list, false) && list ? list->size() : 0;
  };
  // No frame is run between adding the widget and this check, so the widget has to fill the
  // context while it is being added.
  EXPECT_EQ(shown(), 1U);
  EXPECT_EQ(widget->CachedBoosts().size(), 1U);
  // Starting at -1 tells a written 0, meaning that no boost was left out of the list, from a value
  // that was never set.
  int32_t hidden = -1;
  EXPECT_TRUE(context->SearchWithKey("HiddenTimedBoostCount", hidden, false));
  EXPECT_EQ(hidden, 0);
  ASSERT_TRUE(RunUntil([&] { return shown() == 0; }, 300)) << "the boost expired";
  // The test created this object itself and put it on no window stack, so it also removes it.
  engine::Destroy(panel);
}

}  // namespace
}  // namespace vyk::quillon
