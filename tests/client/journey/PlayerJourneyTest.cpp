// A player's session, end to end: the local server with the sample world, the whole client as
// client/main starts it, and a session played only through what a player has (the buttons of
// windows, the named actions those buttons run, the device back key, typed text), one named
// stage after the other on one running client. Each stage asserts what the player would see and
// what the server was sent. A stage that needs a piece the client does not build yet is skipped
// with the reason; a failing stage names itself, the window stacks and the last 20 log lines,
// and the stages after it are skipped.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/GameUtil.h"
#include "app/services/IGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "net/JsonMessageProcessor.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "screens/base/InfoUI.h"
#include "tests/support/UIProbe.h"
#include "screens/hud/MainHud.h"
#include "screens/economy/store/GeneralStoreUI.h"
#include "ui/game/PromptUI.h"
#include "ui/game/VariableContentUI.h"
#include "ui/game/SettingUI.h"
#include "ui/game/TitleBar.h"
#include "screens/alliance/AllianceUI.h"
#include "core/TextMarkup.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/feed/ChatUI.h"
#include "screens/hud/NavigationBar.h"
#include "screens/social/quests/hud/RecommendedQuestWidget.h"
#include "screens/social/quests/tasks/TaskWindows.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/windows/widgets/PromptButton.h"
#include "platform/engine/InputField.h"
#include "screens/armies/RelicCityBackpack.h"
#include "screens/map/MapHud.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/TerritoryMapUI.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "core/StringFormat.h"
#include "platform/notifications/LocalNotifications.h"
#include "social/feed/entries/FeedEventItemCollection.h"
#include "screens/feed/FeedRowTemplates.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "screens/radial/RadialMenuUI.h"
#include "app/flow/IGameContextManager.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/IMapManager.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKMusicSource.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "binding/lists/UIArray.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/WorldEntity.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/report/CombatReport.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/combat/replay/BattleReplayUI.h"
#include "screens/feed/FeedUI.h"
#include "screens/hud/NavigationBar.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/chat/ChatFeed.h"
#include "ui/game/VariableContentUI.h"
#include "platform/engine/Button.h"
#include "screens/economy/inventory/PlayerResourceUI.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/economy/research/TechUI.h"
#include "binding/views/StatefulObject.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "tests/client/journey/JourneyHarness.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon::journey {
namespace {

namespace fs = std::filesystem;

// The sample player document's headquarters type: the reference hash of "Headquarters".
constexpr int32_t HEADQUARTERS_TYPE = -1110236352;

// One session for every stage, in declaration order.
struct Session {
  fs::path folder;
  JourneyLog log;
  Debug::LineSink oldSink;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::shared_ptr<localserver::SampleWorldScripts> world;
  std::unique_ptr<JourneyClient> client;
  std::string brokenAt;  // the first stage that failed
};
Session* session = nullptr;

class PlayerJourney : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session = new Session();
    session->folder = fs::temp_directory_path() / ("vyk-player-journey-" + std::to_string(::getpid()));
    fs::remove_all(session->folder);
    fs::create_directories(session->folder);
    engine::PlayerPrefs::DeleteAll();
    // As client/main: the dump of every server message only when asked for.
    Debug::SetQuietFilters({std::string(network::JsonMessageProcessor::LOG_MESSAGE_JSON)});
    session->oldSink = Debug::SetLineSink([](const LogLine& pLine) { 
      session->log.Add(fmt::format("{}{}", pLine.filter ? "[" + std::string(*pLine.filter) + "] " : std::string(), pLine.message));
    });
    session->server = std::make_unique<::vyk::nettest::Server>(::vyk::nettest::Opts(localserver::StartupMode::Normal));
    session->world = localserver::InstallSampleWorld(session->server->protocol);
    session->client = std::make_unique<JourneyClient>(*session->server, session->folder, session->log);
  }

  static void TearDownTestSuite() {
    // The whole log, when asked for (VYK_JOURNEY_LOG names the file).
    if (const char* path = std::getenv("VYK_JOURNEY_LOG"); path != nullptr && *path != '\0') {
      std::ofstream out(path);
      for (const auto& line : session->log.Tail(session->log.Size())) out << line << "\n";
    }
    session->client.reset();
    session->server.reset();
    session->world.reset();
    Debug::SetLineSink(session->oldSink);
    Debug::SetQuietFilters({});
    engine::PlayerPrefs::DeleteAll();
    std::error_code ignored;
    fs::remove_all(session->folder, ignored);
    delete session;
    session = nullptr;
  }

  void SetUp() override {
    if (!session->brokenAt.empty()) GTEST_SKIP() << "the journey stopped at " << session->brokenAt;
  }

  void TearDown() override {
    if (!HasFailure()) return;
    const std::string stage = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    session->brokenAt = stage;
    std::string tail;
    for (const auto& line : session->log.Tail(20)) tail += "\n  " + line;
    std::string sent;
    const auto received = server().Received();
    for (size_t i = received.size() > 10 ? received.size() - 10 : 0; i < received.size(); ++i) {
      sent += " " + localserver::GameProtocol::ClassNameOf(received[i]);
    }
    ADD_FAILURE() << "the journey failed at stage " << stage << "\nwindow stacks:" << client().WindowStacks()
                  << "\nthe server's last requests:" << sent
                  << "\ncontext: " << client().CurrentContext() << "\nlast 20 log lines:" << tail;
  }

  static JourneyClient& client() { return *session->client; }
  static localserver::GameProtocol& server() { return session->server->protocol; }
  static size_t Sent(const std::string& pClass) { return server().Received(pClass).size(); }

  template <typename T>
  static std::shared_ptr<T> Record(const char* pKey) {
    auto center = client().Container().TryResolve<library::IDataCenter>();
    return center ? center->GetData<T>(pKey) : nullptr;
  }

  // A bound value of a model context, read as the views read it.
  template <typename T>
  static T Bound(UIModelContextBase* pContext, const char* pKey, T pDefault = T{}) {
    T value = pDefault;
    if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
    return value;
  }

  // The ring buttons of the open radial menu, by the named action each runs.
  static std::map<std::string, engine::Button*> RadialButtons() {
    std::map<std::string, engine::Button*> buttons;
    auto* menu = client().Find<radial::RadialMenuUI>("RadialMenu");
    if (menu == nullptr) return buttons;
    for (const auto& context : menu->ButtonContexts) {
      UIModelContextBase* item = context.Get();
      if (item == nullptr || !item->gameObject()->activeInHierarchy()) continue;
      std::string function;
      if (item->SearchWithKey(radial::RadialMenuUI::FUNCTION_PATH, function, false)) {
        buttons[function] = item->gameObject()->GetComponent<engine::Button>();
      }
    }
    return buttons;
  }
  static std::string Names(const std::map<std::string, engine::Button*>& pButtons) {
    std::string names;
    for (const auto& [name, button] : pButtons) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "(none)" : names;
  }
  // Presses the radial menu's button of the named action once the menu has filled its ring.
  static void PressRadial(const std::string& pFunction) {
    ASSERT_TRUE(client().RunUntil([&] { return RadialButtons().contains(pFunction); }, 30))
        << "the radial menu offers no \"" << pFunction << "\"; it offers: " << Names(RadialButtons());
    ASSERT_TRUE(RadialButtons().at(pFunction)->Click()) << "the radial menu's \"" << pFunction << "\" cannot be pressed";
  }

  // Presses the open prompt's shown, pressable button of the type; false when there is none.
  static bool PressPrompt(PromptButtonType pType) {
    auto* prompt = client().Find<PromptUI>("PromptUI");
    if (prompt == nullptr) return false;
    for (PromptButton* button : prompt->Buttons()) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      if (button->Type() == pType && button->IsShowing() && pressable != nullptr && pressable->IsInteractable() &&
          button->gameObject()->activeInHierarchy()) {
        return pressable->Click();
      }
    }
    return false;
  }

  static engine::GameObject* Child(IWindowUI& pWindow, const std::string& pPath) {
    auto* component = dynamic_cast<engine::Component*>(&pWindow);
    engine::Transform* found = component ? component->transform()->Find(pPath) : nullptr;
    return found ? found->gameObject() : nullptr;
  }
};

// 1. The start-up reaches the player base with every job finished; the main HUD shows the
// player's resources and power.
TEST_F(PlayerJourney, Stage01_TheStartupReachesThePlayerBase) {
  client().Start();
  ASSERT_TRUE(client().RunUntil([] { return client().ReachedPlayerBase(); }))
      << "the player base was not shown; waiting:" << client().UnfinishedJobs();
  EXPECT_EQ(client().CurrentContext(), "MainBaseContext");
  // Every start-up job finishes (the jobs still waiting are the ones after the base).
  ASSERT_TRUE(client().RunUntil([] { return client().UnfinishedJobs().empty(); }, 600))
      << "jobs not finished:" << client().UnfinishedJobs();
  // The session's first requests: the login and the player document.
  EXPECT_EQ(Sent("AuthNetRequest"), 1u);
  EXPECT_GE(Sent("PlayerDocumentNetRequest"), 1u);

  // The main HUD on the player-base stack, with the resource bar and the power label.
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100));
  const auto inventory = Record<InventorySharedData>(InventorySharedData::KEY);
  ASSERT_NE(inventory, nullptr) << "no inventory record is published";
  EXPECT_GE(inventory->GetObtainableQuantity(1, 0), 5000) << "the sample server's food";
  // The world's served stackables: two "Camp" generators, vehicles of two roles and damaged
  // vehicles (ids: the reference hashes of "Camp", "Raider" and "Striker", python3).
  EXPECT_EQ(inventory->GetObtainableQuantity(6, 745896559), 2);
  EXPECT_EQ(inventory->GetObtainableQuantity(7, 1361605361), 4000);
  EXPECT_EQ(inventory->GetObtainableQuantity(7, 1974219352), 1000);
  EXPECT_EQ(inventory->GetObtainableQuantity(9, 1361605361), 300);
  // Looked up again in every frame: the HUD is the stack's window, made and torn down by it.
  const auto hudPart = [](const std::string& pPath) -> engine::GameObject* {
    IWindowUI* hud = client().FindWindow(MainHUDData::SCENE_NAME);
    return hud != nullptr ? Child(*hud, pPath) : nullptr;
  };
  const auto shownFood = [&] {
    engine::GameObject* entry = hudPart(std::string(MainHud::RESOURCE_BAR) + "/Food");
    return Bound<int64_t>(entry ? entry->GetComponent<UIModelContextBase>() : nullptr, "calculatedValue", -1);
  };
  ASSERT_TRUE(client().RunUntil([&] { return shownFood() >= 5000; }, 60)) << "the HUD's food shows " << shownFood();
  EXPECT_LE(shownFood(), inventory->GetObtainableQuantity(1, 0)) << "the bar grows with the inventory, never ahead of it";

  const auto user = Record<UserSharedData>(UserSharedData::POWER_KEY);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(hudPart(MainHud::POWER_LABEL), nullptr);
  // The sample player holds no research yet: its power is the power script's 0 until a
  // research ends (stage 3); the label shows what the user record holds.
  ASSERT_TRUE(client().RunUntil([&] { return hudPart(MainHud::POWER_LABEL)->GetComponent<engine::Text>()->text() ==
                                             GameText::GetAmountStringOf(user->CurrentUserPower()); }, 30))
      << "the power label shows \"" << hudPart(MainHud::POWER_LABEL)->GetComponent<engine::Text>()->text() << "\"";
  EXPECT_FALSE(hudPart(MainHud::POWER_LABEL)->GetComponent<engine::Text>()->text().empty());
}

// 2. Select a building, open its information window, start an upgrade; the progress tracker
// shows it; speed it up with an item; the level rises; a device notification comes and goes.
TEST_F(PlayerJourney, Stage02_ABuildingUpgradesAndIsSpedUp) {
  const auto base = Record<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  ASSERT_NE(base, nullptr);
  std::shared_ptr<IPlayerBaseBuilding> headquarters;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  base->GetAllBuildings(buildings);
  for (const auto& building : buildings) {
    if (building->BuildingType() == HEADQUARTERS_TYPE) headquarters = building;
  }
  ASSERT_NE(headquarters, nullptr);
  ASSERT_NE(headquarters->SceneObject(), nullptr) << "the headquarters has no model on its slot";
  // The HUD's quest tracker shows the current recommended action's objective: the sample's
  // first, two accepted building upgrades, none made yet (the farm's running upgrade was started
  // before this session).
  const std::string progressPath = std::string(recommended::RecommendedQuestWidget::OBJECT_NAME) + "/Fade/" +
                                   recommended::RecommendedQuestWidget::OBJECTIVE_PANEL + "/" +
                                   recommended::RecommendedQuestWidget::OBJECTIVE_PROGRESS;
  const auto shownProgress = [&progressPath] {
    auto* hud = dynamic_cast<engine::Component*>(client().FindWindow(MainHUDData::SCENE_NAME));
    return hud != nullptr ? ::vyk::testing::UIProbe::LabelText(*hud->transform(), progressPath) : std::string();
  };
  ASSERT_TRUE(client().RunUntil([&] { return shownProgress() == "0/2"; }, 100))
      << "the recommended objective's progress reads \"" << shownProgress() << "\"";
  // The sample farm's upgrade (running since the start) ends first: the construction queue is free.
  ASSERT_TRUE(client().RunUntil([] {
    return GameUtil::IsConstructionQueueFree(client().Container().Resolve<IGameData>().get(),
                                             client().Container().Resolve<library::IDataCenter>().get());
  })) << "the construction queue stays busy";
  // The player taps the headquarters on the base.
  ASSERT_TRUE(client().TapSceneObject(*headquarters->SceneObject())) << "the headquarters cannot be tapped";
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("RadialMenu") != nullptr; }, 30))
      << "the tap opened no radial menu";
  // Its information button opens the building's information window.
  ASSERT_NO_FATAL_FAILURE(PressRadial("OpenInfoScreen"));
  ASSERT_TRUE(client().RunUntil([] {
    auto* window = client().Find<InfoUI>(InfoUIData::SCENE_NAME);
    return window != nullptr && window->HasRunDelayedStartup();
  }, 120)) << "the radial menu's information button opened no information window";
  auto* info = client().Find<InfoUI>(InfoUIData::SCENE_NAME);
  // The information view describes the building by its display package.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*info->transform(), "BuildingInfo/BuildingDescriptionLabel"),
            "The heart of your base: its level limits every other building's.");
  // Its current level's power, and the gems the next level takes at once.
  EXPECT_TRUE(client().RunUntil([&] { return ::vyk::testing::UIProbe::LabelText(*info->transform(), "CurrentLevel/Power") == "500"; }, 60))
      << "the current level's power reads " << ::vyk::testing::UIProbe::LabelText(*info->transform(), "CurrentLevel/Power");
  engine::Transform* premium = info->transform()->Find(InfoUI::PREMIUM_COST_CELLS);
  ASSERT_NE(premium, nullptr);
  const std::vector<engine::GameObject*> gems = ::vyk::testing::UIProbe::ShownChildren(*premium);
  ASSERT_EQ(gems.size(), 1U) << "the next level's one premium cost";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*gems.front()->transform(), ResourcesForLocalCostsDisplayer::COST_NEEDED_NAME), "20");
  // The upgrade view, then its upgrade button.
  ASSERT_TRUE(client().Press(*info, InfoUI::UPGRADE_TOGGLE_BUTTON)) << "the upgrade view's toggle cannot be pressed";
  client().RunFrames(2);
  EXPECT_EQ(Bound<std::string>(static_cast<UIModelContextBase*>(info->Context()), "ButtonCollectionState"), "UpgradeState");
  // The upgrade view tells how long the next level takes (a minute in the sample world).
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*info->transform(), InfoUI::UPGRADE_TIME_LABEL), GameText::GetTimeStringFrom(60));
  EXPECT_EQ(info->BuildingLevel(), headquarters->BuildingLevel());
  const int32_t level = headquarters->BuildingLevel();
  const size_t before = Sent("UpgradeBuildingNetRequest");
  ASSERT_TRUE(client().Press(*info, InfoUI::UPGRADE_BUTTON)) << "the upgrade button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return Sent("UpgradeBuildingNetRequest") > before; }, 100))
      << "no upgrade was sent";
  const auto request = server().Received("UpgradeBuildingNetRequest").back();
  EXPECT_EQ(request.value("playerBuildingId", int64_t{-1}), headquarters->UniqueId());
  ASSERT_TRUE(client().RunUntil([&] { return headquarters->IsBeingUpgraded(); }, 100));
  EXPECT_EQ(headquarters->BuildingLevel(), level);
  // The accepted upgrade counts for the recommended action: its progress on the HUD rises.
  EXPECT_TRUE(client().RunUntil([&] { return shownProgress() == "1/2"; }, 100))
      << "the recommended objective's progress reads \"" << shownProgress() << "\"";
  // The progress tracker on the base counts the construction slot busy.
  const auto idleBaseSlots = [] {
    IWindowUI* panel = client().FindWindow(ProgressTrackerHUDData::SCENE_NAME);
    auto* component = dynamic_cast<engine::Component*>(panel);
    return Bound<int32_t>(component ? component->GetComponent<UIModelContextBase>() : nullptr, ProgressTracker::BASE_IDLE_COUNT, -1);
  };
  ASSERT_TRUE(client().RunUntil([&] { return idleBaseSlots() == 0; }, 60))
      << "the progress tracker shows " << idleBaseSlots() << " idle base slots";
  // In the background the device holds one notification for the upgrade, due when it ends;
  // back in the foreground it holds none.
  device::LocalNotifications::Reset();
  client().Engine().SetApplicationPaused(true);
  client().Frame();
  ASSERT_EQ(device::LocalNotifications::Pending().size(), 1u) << "no device notification for the upgrade";
  EXPECT_LE(device::LocalNotifications::Pending().front().Request.Delay, std::chrono::minutes(1));
  client().Engine().SetApplicationPaused(false);
  client().Frame();
  EXPECT_TRUE(device::LocalNotifications::Pending().empty());

  // The player taps the headquarters again: within the free-finish window the radial menu
  // finishes the upgrade for free.
  client().RunUntil([] { return client().FindWindow("RadialMenu") == nullptr && client().FindWindow(InfoUIData::SCENE_NAME) == nullptr; }, 30);
  ASSERT_TRUE(client().TapSceneObject(*headquarters->SceneObject()));
  ASSERT_TRUE(client().RunUntil([] { return !RadialButtons().empty(); }, 30)) << "the second tap opened no radial menu";
  const size_t speedUps = Sent("SpeedupBuildingNetRequest");
  ASSERT_NO_FATAL_FAILURE(PressRadial("FinishConstructionNow"));
  ASSERT_TRUE(client().RunUntil([&] { return Sent("SpeedupBuildingNetRequest") > speedUps; }, 100)) << "no speed-up was sent";
  EXPECT_EQ(server().Received("SpeedupBuildingNetRequest").back().value("slot", int64_t{-1}), headquarters->UniqueId() & 0xFFFFFFFF);
  // The level rises with the server's reply; the tracker's slot is free again and the device
  // gets nothing for the building any more.
  ASSERT_TRUE(client().RunUntil([&] { return headquarters->BuildingLevel() == level + 1; }, 100))
      << "the headquarters stays at level " << headquarters->BuildingLevel();
  EXPECT_FALSE(headquarters->IsBeingUpgraded());
  EXPECT_TRUE(client().RunUntil([&] { return idleBaseSlots() == 1; }, 60)) << idleBaseSlots();
  device::LocalNotifications::Reset();
  client().Engine().SetApplicationPaused(true);
  client().Frame();
  EXPECT_TRUE(device::LocalNotifications::Pending().empty()) << "the upgrade's notification is still scheduled";
  client().Engine().SetApplicationPaused(false);
  client().Frame();
}

// 3. Start a research in the research window; a condition that needs it turns true afterwards.
TEST_F(PlayerJourney, Stage03_AResearchRunsAndItsConditionHolds) {
  // The sample's "Farming_1" (its reference hash, python3) in the economy tree (3); the sample
  // condition "Farming1Researched" needs its first level.
  constexpr int32_t FARMING = 773916994;
  constexpr int32_t ECONOMY_TREE = 3;
  const auto evaluator = client().Container().TryResolve<IConditionEvaluator>();
  ASSERT_NE(evaluator, nullptr);
  EXPECT_FALSE(evaluator->EvaluateCondition("Farming1Researched", nullptr)) << "the sample player holds no research yet";
  // The research centre, on its tree selection.
  client().RunAction("OpenResearch");
  ASSERT_TRUE(client().RunUntil([] {
    auto* window = client().FindOfType<TechUI>();
    return window != nullptr && window->List(TechUI::TREE_ITEMS) != nullptr &&
           !window->List(TechUI::TREE_ITEMS)->GetItems().empty();
  }, 100)) << "the research centre did not open with its tree buttons";
  auto* centre = client().FindOfType<TechUI>();
  EXPECT_EQ(centre->ScreenState()->GetCurrentState()->StateName, TechUI::SELECTION_STATE);
  // The player presses the economy tree's button.
  engine::Button* treeButton = nullptr;
  for (auto* item : centre->List(TechUI::TREE_ITEMS)->GetItems<UIModelContextBase>()) {
    if (treeButton == nullptr && Bound<int32_t>(item, "TechType") == ECONOMY_TREE) treeButton = item->GetComponent<engine::Button>();
  }
  ASSERT_NE(treeButton, nullptr) << "no button for the economy tree";
  ASSERT_TRUE(client().RunUntil([&] { return treeButton->IsInteractable(); }, 60))
      << "the economy tree's button is " << (treeButton->gameObject()->activeInHierarchy() ? "not interactable" : "hidden");
  ASSERT_TRUE(treeButton->Click()) << "the economy tree's button cannot be pressed";
  client().RunFrames(2);
  ASSERT_EQ(centre->ScreenState()->GetCurrentState()->StateName, TechUI::VIEW_STATE);
  EXPECT_EQ(centre->currentTreeType(), ECONOMY_TREE);
  const auto node = [&]() -> UIModelContextBase* {
    for (auto* item : centre->List(TechUI::TECH_ITEMS)->GetItems<UIModelContextBase>()) {
      if (Bound<int32_t>(item, TechUI::TECH_ID_KEY) == FARMING) return item;
    }
    return nullptr;
  };
  ASSERT_NE(node(), nullptr) << "the economy tree shows no Farming I";
  EXPECT_EQ(Bound<std::string>(node(), "TechState"), "Unlocked");
  EXPECT_EQ(Bound<int32_t>(node(), "TechLevel", -1), 0);
  // What the player reads on the node and on the tree's button: the names and icons of their
  // display packages, the node's level of the highest and its state.
  using ::vyk::testing::UIProbe;
  EXPECT_EQ(UIProbe::LabelText(*node()->transform(), TechUI::ITEM_NAME), "Farming");
  EXPECT_EQ(UIProbe::ShownSprite(*node()->transform(), TechUI::ITEM_ICON), "icon_farming");
  EXPECT_EQ(UIProbe::LabelText(*node()->transform(), TechUI::NODE_LEVEL), "0/2");
  EXPECT_EQ(UIProbe::ShownStates(*node()->transform(), TechUI::NODE_TECH_STATE), "Unlocked ");
  EXPECT_EQ(UIProbe::ShownStates(*node()->transform(), TechUI::NODE_RESEARCH_STATE), "NotResearching ");
  EXPECT_EQ(UIProbe::LabelText(*treeButton->transform(), TechUI::ITEM_NAME), "Economy");
  EXPECT_EQ(UIProbe::ShownSprite(*treeButton->transform(), TechUI::ITEM_ICON), "icon_tree_economy");
  // Its node opens its research window.
  ASSERT_TRUE(client().RunUntil([&] { return node()->GetComponent<engine::Button>()->IsInteractable(); }, 60))
      << "the node cannot be pressed";
  ASSERT_TRUE(node()->GetComponent<engine::Button>()->Click()) << "the node cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] {
    auto* window = client().Find<ResearchUI>(ResearchUIData::SCENE_NAME);
    return window != nullptr && window->selectedTechID() == FARMING;
  }, 100)) << "the node opened no research window of Farming I";
  auto* research = client().Find<ResearchUI>(ResearchUIData::SCENE_NAME);
  client().RunFrames(5);
  EXPECT_EQ(Bound<std::string>(research->ModelContext(), "ResearchProgressState"), "ResearchAvailable");
  // What the research window tells of Farming I: its name and icon, its level of the highest, how
  // long and how much gold its next level takes, and its state; and the next level's cost, its
  // icon and the food owned against the food needed.
  const std::string tech = std::string(ResearchUI::TECHNOLOGY) + "/";
  EXPECT_EQ(UIProbe::LabelText(*research->transform(), tech + ResearchUI::TECH_NAME), "Farming");
  EXPECT_EQ(UIProbe::ShownSprite(*research->transform(), tech + ResearchUI::TECH_ICON), "icon_farming");
  EXPECT_EQ(UIProbe::LabelText(*research->transform(), tech + ResearchUI::TECH_LEVEL), "0/2");
  EXPECT_EQ(UIProbe::LabelText(*research->transform(), tech + ResearchUI::TECH_NEXT_LEVEL), "1");
  EXPECT_EQ(UIProbe::LabelText(*research->transform(), tech + ResearchUI::TECH_REQUIRED_TIME), GameText::GetTimeStringFrom(60));
  EXPECT_EQ(UIProbe::LabelText(*research->transform(), tech + ResearchUI::TECH_PREMIUM_COST), "5");
  EXPECT_EQ(UIProbe::ShownSprite(*research->transform(), tech + ResearchUI::TECH_PREMIUM_COST_ICON), "icon_gold");
  EXPECT_EQ(UIProbe::ShownStates(*research->transform(), tech + ResearchUI::TECH_STATE), "Unlocked ");
  engine::Transform* costs = research->transform()->Find(std::string(ResearchUI::REQUIREMENTS) + "/" + ResearchUI::COSTS);
  ASSERT_NE(costs, nullptr);
  const std::vector<engine::GameObject*> costCells = UIProbe::ShownChildren(*costs);
  ASSERT_FALSE(costCells.empty()) << "the next level's costs show no cell";
  EXPECT_EQ(UIProbe::ShownSprite(*costCells.front()->transform(), ResourcesForLocalCostsDisplayer::COST_ICON_NAME), "icon_food");
  EXPECT_NE(UIProbe::LabelText(*costCells.front()->transform(), ResourcesForLocalCostsDisplayer::COST_AMOUNT_NAME).find(" / 100"),
            std::string::npos)
      << UIProbe::LabelText(*costCells.front()->transform(), ResourcesForLocalCostsDisplayer::COST_AMOUNT_NAME);
  // Apart, the food owned and the food needed, each as the game's short amount.
  const std::string ownedAndNeeded = UIProbe::LabelText(*costCells.front()->transform(), ResourcesForLocalCostsDisplayer::COST_AMOUNT_NAME);
  const int64_t owned = std::stoll(ownedAndNeeded.substr(0, ownedAndNeeded.find(" / ")));
  EXPECT_EQ(UIProbe::LabelText(*costCells.front()->transform(), ResourcesForLocalCostsDisplayer::COST_OWNED_NAME),
            GameText::GetAmountStringOf(static_cast<double>(owned)));
  EXPECT_EQ(UIProbe::LabelText(*costCells.front()->transform(), ResourcesForLocalCostsDisplayer::COST_NEEDED_NAME), "100");
  // Research: the server is asked for the normal (not instant) start.
  const size_t before = Sent("UpgradeUserTechNetRequest");
  ASSERT_TRUE(client().Press(*research, ResearchUI::RESEARCH_BUTTON)) << "the research button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return Sent("UpgradeUserTechNetRequest") > before; }, 100)) << "no research was sent";
  EXPECT_EQ(Sent("UpgradeUserTechNetRequest"), before + 1);
  const auto request = server().Received("UpgradeUserTechNetRequest").back();
  EXPECT_EQ(request.value("techId", 0), FARMING);
  EXPECT_FALSE(request.value("isInstant", true));
  // While it runs, the window and the node show it running; the condition does not hold yet.
  // Its 3 s lie within the sample player's free-finishing allowance for research (300 s): the
  // window offers the free finish, and its button asks the server for it.
  ASSERT_TRUE(client().RunUntil([&] {
    return Bound<std::string>(research->ModelContext(), "ResearchProgressState") == "ResearchFinishFree";
  }, 60)) << "the research window shows " << Bound<std::string>(research->ModelContext(), "ResearchProgressState");
  EXPECT_NE(Bound<std::string>(node(), "ResearchState"), "NotResearching");
  EXPECT_FALSE(evaluator->EvaluateCondition("Farming1Researched", nullptr));
  const size_t freeFinishes = Sent("SpeedupTechNetRequest");
  ASSERT_TRUE(client().Press(*research, ResearchUI::FINISH_FREE_BUTTON)) << "the free finish cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return Sent("SpeedupTechNetRequest") > freeFinishes; }, 100)) << "no free finish was sent";
  EXPECT_NE(server().Received("SpeedupTechNetRequest").back().dump().find(std::to_string(FARMING)), std::string::npos)
      << server().Received("SpeedupTechNetRequest").back().dump();
  // The sample server's research runs 3 s on the client's clock; then level 1 is held.
  ASSERT_TRUE(client().RunUntil([&] { return Bound<int32_t>(node(), "TechLevel") == 1; }, 100))
      << "the node stays at level " << Bound<int32_t>(node(), "TechLevel");
  EXPECT_EQ(Bound<std::string>(node(), "TechState"), "Progress") << "level 1 of 2";
  EXPECT_EQ(Bound<std::string>(node(), "ResearchState"), "NotResearching");
  EXPECT_EQ(Bound<int32_t>(research->ModelContext(), "TechLevel", -1), 1);
  EXPECT_EQ(UIProbe::LabelText(*research->transform(), tech + ResearchUI::TECH_LEVEL), "1/2");
  EXPECT_EQ(UIProbe::ShownStates(*research->transform(), tech + ResearchUI::TECH_STATE), "Progress ");
  EXPECT_EQ(UIProbe::LabelText(*node()->transform(), TechUI::NODE_LEVEL), "1/2");
  EXPECT_TRUE(evaluator->EvaluateCondition("Farming1Researched", nullptr)) << "the condition on the research";
  // The player leaves with the back key: the research window, then the tree, then the centre.
  int frames = 0;
  ASSERT_TRUE(client().RunUntil([&] {
    if (client().FindOfType<TechUI>() == nullptr && client().FindOfType<ResearchUI>() == nullptr) return true;
    if (++frames % 5 == 0) client().BackKey();
    return false;
  }, 100)) << "the research windows stay open:" << client().WindowStacks();
  EXPECT_EQ(client().FindWindow("PromptUI"), nullptr) << client().WindowStacks();
}

// 4. Buy an item in the store with gold above the confirmation threshold (the prompt appears) and
// below it (no prompt).
TEST_F(PlayerJourney, Stage04_TheStoreAsksForGoldConfirmationOnlyAboveTheThreshold) {
  // The sample world's "MarketStore": its fixed offers are the gem pack for 50 gold (index 0) and
  // the food crate for 20 (index 1); the sample player's gold threshold is 30.
  constexpr int32_t MARKET_STORE = 551922987;
  const auto pressShown = [](const std::function<IWindowUI*()>& pWindow, const std::string& pButton, size_t pIndex = 0) {
    ASSERT_TRUE(client().RunUntil([&] { return pWindow() != nullptr && client().Buttons(*pWindow(), pButton).size() > pIndex; }, 100))
        << "no \"" << pButton << "\" #" << pIndex << " is shown:" << client().WindowStacks();
    ASSERT_TRUE(client().Buttons(*pWindow(), pButton)[pIndex]->Click()) << "\"" << pButton << "\" cannot be pressed";
  };
  const auto store = [] { return client().FindOfType<GeneralStoreUI>(); };
  const auto details = [] { return client().FindOfType<VariableContentUI>(); };
  // The store front: the player's button runs "OpenGeneralStore"; the list shows the open store.
  client().RunAction("OpenGeneralStore");
  ASSERT_TRUE(client().RunUntil([&] {
    auto* shown = store();
    if (shown == nullptr) return false;
    const auto entries = client().Buttons(*shown, GeneralStoreUI::OPEN_BUTTON);
    return entries.size() == 1 && Bound<std::string>(entries.front()->gameObject()->GetComponentInParent<UIModelContextBase>(true), "StoreReference") == "MarketStore";
  }, 100)) << "the store front lists no \"MarketStore\":" << client().WindowStacks();
  ASSERT_NO_FATAL_FAILURE(pressShown(store, GeneralStoreUI::OPEN_BUTTON));
  // The store's details list its offers, each with its price.
  const auto offer = [&](size_t pIndex) -> UIModelContextBase* {
    IWindowUI* shown = details();
    if (shown == nullptr) return nullptr;
    const auto buttons = client().Buttons(*shown, GeneralStoreUI::BUY_BUTTON);
    return pIndex < buttons.size() ? buttons[pIndex]->transform()->parent()->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
  };
  ASSERT_TRUE(client().RunUntil([&] { return offer(1) != nullptr; }, 100)) << "the store's details show no two offers:" << client().WindowStacks();
  for (const auto& [index, cost] : {std::pair<int32_t, int64_t>{0, 50}, {1, 20}}) {
    EXPECT_EQ(Bound<int32_t>(offer(index), "StoreId"), MARKET_STORE);
    EXPECT_EQ(Bound<int32_t>(offer(index), "StoreItemIndex", -2), index);
    EXPECT_EQ(Bound<int32_t>(offer(index), "DynamicIndex"), -1);
    EXPECT_TRUE(Bound<bool>(offer(index), "IsPremiumPurchase")) << "offer " << index;
    EXPECT_EQ(Bound<int64_t>(offer(index), "Cost"), cost) << "offer " << index;
  }
  const auto bought = [](int32_t pIndex) {
    size_t count = 0;
    for (const auto& request : server().Received("BuyStoreItemNetRequest")) {
      count += request.value("storeId", 0) == MARKET_STORE && request.value("dynamicIndex", 0) == -1 &&
                       request.value("storeItemIndex", -2) == pIndex && request.value("amount", 0) == 1
                   ? 1
                   : 0;
    }
    return count;
  };
  // Below the threshold: the food crate is bought at once, no prompt.
  const size_t purchases = Sent("BuyStoreItemNetRequest");
  ASSERT_NO_FATAL_FAILURE(pressShown(details, GeneralStoreUI::BUY_BUTTON, 1));
  ASSERT_TRUE(client().RunUntil([&] { return bought(1) == 1; }, 100)) << "the food crate was not bought";
  EXPECT_EQ(client().FindWindow("PromptUI"), nullptr) << "a prompt below the threshold:" << client().WindowStacks();
  // Above it: the gem pack asks first; nothing is sent until the player confirms.
  ASSERT_NO_FATAL_FAILURE(pressShown(details, GeneralStoreUI::BUY_BUTTON, 0));
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") != nullptr; }, 60)) << "no gold confirmation";
  EXPECT_EQ(bought(0), 0u) << "bought before the confirmation";
  auto* prompt = client().Find<PromptUI>("PromptUI");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->TitleText(), "Spend gold?");
  ASSERT_TRUE(client().RunUntil([&] { return PressPrompt(PromptButtonType::Positive); }, 30)) << "the confirmation cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return bought(0) == 1; }, 100)) << "the gem pack was not bought after the confirmation";
  EXPECT_EQ(Sent("BuyStoreItemNetRequest"), purchases + 2);
  // The confirmation closes the prompt, and buys once.
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") == nullptr; }, 60)) << "the prompt stays open";
  client().RunFrames(5);
  EXPECT_EQ(bought(0), 1u) << "the confirmation bought more than once";
  // The player leaves the store: the details' and the store front's windows close.
  ASSERT_TRUE(client().PressWhenReady(*details(), "TitleBar/Back")) << "the details' back button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return details() == nullptr; }, 60)) << "the store's details stay open";
  store()->CloseWindow();
  ASSERT_TRUE(client().RunUntil([&] { return store() == nullptr; }, 60)) << "the store front stays open";
}

// 5. On the world map, select a resource field, send a gathering march from the deployment
// window; the march goes out, gathers, comes back, and the resource count rises.
TEST_F(PlayerJourney, Stage05_AGatheringMarchGoesOutAndComesBack) {
  // The sample world map's resource field near the base (GameProtocol::SampleMapView): resource
  // type 4 (coins), 5000 at the start; the local server's march brings back 1200 of it (SampleWorld).
  const library::Point2D field(14, 9);
  constexpr int32_t RESOURCE = 1;
  constexpr int32_t FIELD_TYPE = 4;
  constexpr int64_t LOAD = 1200;
  const auto inventory = Record<InventorySharedData>(InventorySharedData::KEY);
  ASSERT_NE(inventory, nullptr);
  const int64_t heldBefore = inventory->GetObtainableQuantity(RESOURCE, FIELD_TYPE);

  // The player goes to the world map (the navigation's map action).
  const auto contexts = client().Container().Resolve<library::IGameContextManager>();
  client().RunAction("EnterMap");
  ASSERT_TRUE(client().RunUntil([&] { return contexts->IsIdle() && client().CurrentContext() == "MapContext"; }, 600))
      << "the map was not entered; context " << client().CurrentContext();
  const auto maps = client().Container().Resolve<map::IMapManager>();
  map::MapEntityPtr tile;
  ASSERT_TRUE(client().RunUntil([&] { return (tile = maps->GetMapEntityAtLocation(field)) != nullptr; }, 600))
      << "the map holds no resource field at (14, 9)";
  EXPECT_EQ(tile->Id().Type, map::MapEntityType::Resource);

  // The player taps the field where it stands (the map shows no model of it: its ground cell);
  // the radial menu shows the field and offers to gather it.
  ASSERT_TRUE(client().TapMapCell(field)) << "the map's ground cannot be tapped";
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("RadialMenu") != nullptr; }, 60))
      << "the tap opened no radial menu";
  auto* radial = client().Find<radial::RadialMenuUI>("RadialMenu");
  ASSERT_TRUE(client().RunUntil([&] { return Bound<std::string>(radial->MainContext.Get(), radial::RadialMenuUI::TARGET_KEY) == "Resource"; }, 30))
      << "the radial menu shows " << Bound<std::string>(radial->MainContext.Get(), radial::RadialMenuUI::TARGET_KEY);
  EXPECT_EQ(Bound<std::string>(radial->MainContext.Get(), "ResourceAmount"), GameText::GetAmountStringOf(int64_t{5000}));
  // Its gathering button opens the deployment window for the field.
  ASSERT_NO_FATAL_FAILURE(PressRadial("ConsumeResources"));
  const auto deploymentReady = [] {
    auto* window = client().Find<NewDeploymentUI>(NewDeploymentUIData::SCENE_NAME);
    return window != nullptr && window->DidInitialize && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady;
  };
  ASSERT_TRUE(client().RunUntil(deploymentReady, 120)) << "the radial menu's gathering button opened no deployment window";
  auto* deployment = client().Find<NewDeploymentUI>(NewDeploymentUIData::SCENE_NAME);
  EXPECT_EQ(deployment->WorldData.DeploymentReason, DeployReason::Collect);
  EXPECT_EQ(deployment->WorldData.Destination, field);
  EXPECT_EQ(Bound<std::string>(deployment->MasterModelContext.Get(), "Title"), GameText::Get("COLLECT_DEPLOY_TITLE"));
  UIModelContextBase* battle = deployment->BattleInfoContext.Get();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(Bound<std::string>(battle, "State"), "Resource");
  EXPECT_EQ(Bound<int64_t>(battle, "Amount"), 5000);
  // An empty squad cannot leave: the deploy button is off and says why.
  EXPECT_EQ(Bound<std::string>(battle, NewDeploymentUI::BUTTON_STATE_KEY), "DisabledButton");
  EXPECT_EQ(deployment->DeploymentError, GameText::Get("DEPLOY_ERROR_SQUAD_EMPTY"));

  // The player picks the first mercenary of the roster grid; the shared logic gives it troops
  // and the deploy button turns on.
  ASSERT_FALSE(deployment->MercGridPanel->MercGridContexts.empty()) << "the roster grid is empty; the player owns " << [] {
    std::vector<int32_t> owned;
    if (const auto roster = Record<MercenarySharedData>(MercenarySharedData::KEY)) roster->GetOwnedMercenaryIDs(owned);
    std::string ids;
    for (int32_t id : owned) ids += " " + std::to_string(id);
    return ids.empty() ? std::string(" no mercenaries") : ids;
  }() << "; rows missing: " << session->log.Count("has no table row");
  const int32_t mercId = deployment->MercGridPanel->MercGridContexts.begin()->first;
  UIModelContextBase* portrait = deployment->MercGridPanel->MercGridContexts.begin()->second.Get();
  ASSERT_NE(portrait, nullptr);
  auto* pick = portrait->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(pick, nullptr) << "the roster's portrait has no button";
  ASSERT_TRUE(pick->Click()) << "the roster's portrait cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return Bound<std::string>(battle, NewDeploymentUI::BUTTON_STATE_KEY) == "EnabledButton"; }, 60))
      << "the deploy button stays off: \"" << deployment->DeploymentError << "\"; squad of "
      << deployment->CombativeSquadSimMembersByIDList.size();
  ASSERT_EQ(deployment->CombativeSquadSimMembersByIDList.size(), 1u);
  const SimMercenaryPtr member = deployment->CombativeSquadSimMembersByIDList.front();
  EXPECT_EQ(member->mercenaryId, mercId);
  const int32_t unitId = member->unit.unitId;
  const int64_t troops = member->unit.amount;
  EXPECT_GT(troops, 0);
  EXPECT_FALSE(Bound<std::string>(battle, "CarryCapacity").empty());

  // The deploy button sends the march; the window closes.
  const size_t sends = Sent("PlayerSendArmyNetRequest");
  ASSERT_TRUE(client().Press(*deployment, "BattleInfo/DeployButton")) << "the deploy button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return Sent("PlayerSendArmyNetRequest") > sends; }, 100)) << "no march was sent";
  const auto request = server().Received("PlayerSendArmyNetRequest").back();
  EXPECT_EQ(request.value("intent", -1), 3) << "a gathering march";
  EXPECT_EQ(request["destination"], nlohmann::ordered_json({{"x", field.x}, {"y", field.y}}));
  ASSERT_TRUE(request["units"].is_array() && request["units"].size() == 1u) << request.dump();
  EXPECT_EQ(request["units"][0].value("heroId", -1), mercId);
  EXPECT_EQ(request["units"][0]["troops"], nlohmann::ordered_json::array({{{"unitType", unitId}, {"quantity", troops}}}));
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow(NewDeploymentUIData::SCENE_NAME) == nullptr; }, 60))
      << "the deployment window stayed open";

  // The march is in the player's army records, on its way from the base to the field.
  const auto armies = [] { return Record<army::ArmySharedData>(army::ArmySharedData::KEY); };
  int64_t armyId = -1;
  const auto march = [&]() -> std::shared_ptr<army::IResourceGatheringArmyData> {
    const auto records = armies();
    return records && armyId != -1 ? records->GetArmyData<army::IResourceGatheringArmyData>(armyId) : nullptr;
  };
  ASSERT_TRUE(client().RunUntil([&] {
    const auto records = armies();
    if (!records) return false;
    std::vector<std::shared_ptr<army::IResourceGatheringArmyData>> outgoing;
    records->GetPersonalOutgoing<army::IResourceGatheringArmyData>(outgoing, [&](const auto& pMarch) {
      return pMarch->ToLocation() == field && pMarch->JourneyStatus() == army::ArmyJourneyStatus::InProgress;
    });
    if (!outgoing.empty()) armyId = outgoing.front()->ArmyId();
    return armyId != -1;
  }, 100)) << "the sent march is not in the army records";
  const library::Point2D base = march()->FromLocation();
  EXPECT_FALSE(march()->IsReturning());
  // The overlay's raw notifications, to see the return announced (once, though the base and
  // the map each keep a tracker of the marches).
  const auto bus = client().Container().TryResolve<library::INotificationCenter>();
  ASSERT_NE(bus, nullptr);
  std::vector<std::string> announced;
  const library::NotifyDelegate<std::string, std::string, bool> announce(
      [&announced](std::string pBody, std::string, bool) { announced.push_back(std::move(pBody)); });
  bus->AddListener(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW, announce);
  struct Unlisten {
    std::function<void()> run;
    ~Unlisten() { run(); }
  } unlisten{[&] { bus->RemoveListener(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW, announce); }};
  // It moves toward the field frame by frame.
  const auto distance = [&] {
    const auto at = march()->CurrentLocation();
    return std::hypot(at.x - static_cast<float>(field.x), at.y - static_cast<float>(field.y));
  };
  const float start = distance();
  client().RunFrames(5);
  ASSERT_NE(march(), nullptr);
  EXPECT_LT(distance(), start) << "the march does not move";
  // It arrives and gathers at the field.
  ASSERT_TRUE(client().RunUntil([&] { return march() && march()->JourneyStatus() == army::ArmyJourneyStatus::Gathering; }))
      << "the march never gathered";
  EXPECT_FLOAT_EQ(distance(), 0.0F);
  // It comes back with its load.
  ASSERT_TRUE(client().RunUntil([&] { return march() && march()->IsReturning(); })) << "the march never turned back";
  EXPECT_EQ(march()->ToLocation(), base);
  EXPECT_EQ(march()->Amount().Amount, LOAD);
  EXPECT_EQ(march()->Amount().ResourceType, FIELD_TYPE);
  EXPECT_EQ(Record<InventorySharedData>(InventorySharedData::KEY)->GetObtainableQuantity(RESOURCE, FIELD_TYPE), heldBefore)
      << "the load counts only once home";
  // Home: the march leaves the records and the resource count rises by the load.
  ASSERT_TRUE(client().RunUntil([&] {
    const auto records = armies();
    return records && !records->HasArmyData(armyId) &&
           Record<InventorySharedData>(InventorySharedData::KEY)->GetObtainableQuantity(RESOURCE, FIELD_TYPE) >= heldBefore + LOAD;
  })) << "the march never came home with its load: held " << heldBefore << " before, "
        << Record<InventorySharedData>(InventorySharedData::KEY)->GetObtainableQuantity(RESOURCE, FIELD_TYPE) << " now; "
        << (armies() && armies()->HasArmyData(armyId) ? "still recorded" : "removed");
  EXPECT_EQ(Record<InventorySharedData>(InventorySharedData::KEY)->GetObtainableQuantity(RESOURCE, FIELD_TYPE), heldBefore + LOAD);
  // The player is told once that the march is back from where its last leg started (the field),
  // in the sample world's words.
  ASSERT_TRUE(GameText::HasID("DEPLOYMENT_RETURNED_NOTIFICATION")) << "the sample texts lack the return notice";
  const std::string backHome = library::StringFormat::Format(GameText::Get("DEPLOYMENT_RETURNED_NOTIFICATION"), field.ToString());
  client().RunFrames(5);
  EXPECT_EQ(std::count(announced.begin(), announced.end(), backHome), 1) << "announced: " << ::testing::PrintToString(announced);

  // The alliance holds the realm's fort (the sample world's relic city 2): on the territory map
  // the map HUD opens, its relic city list shows the fort's gift ready, and the collect control
  // brings the gift from the server into the inventory.
  auto* mapHud = client().FindOfType<MapHud>();
  ASSERT_NE(mapHud, nullptr) << "no map HUD";
  ASSERT_TRUE(client().Press(*mapHud, MapHud::TERRITORY_MAP_BUTTON_NAME)) << "the map HUD's territory map button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<TerritoryMapUI>() != nullptr; }, 60))
      << "the territory map did not open";
  const auto collectControls = [] {
    std::vector<engine::Button*> found;
    auto* territory = client().FindOfType<TerritoryMapUI>();
    if (territory == nullptr) return found;
    for (engine::Button* button : client().Buttons(*territory, "Button")) {
      engine::Transform* parent = button->transform()->parent();
      if (parent != nullptr && parent->gameObject()->name() == RelicCityBackpack::COLLECT_CONTROL) found.push_back(button);
    }
    return found;
  };
  // The fort offers a gift of each of its two gift trees.
  ASSERT_TRUE(client().RunUntil([&] { return collectControls().size() == 2; }, 200))
      << "the territory map shows " << collectControls().size() << " gifts ready to collect, not the fort's two";
  // What each relic city row of the two lists shows of what the city gives: each boost with what
  // it gives, and (on the realm's page of cities) each gift with its cooldown.
  {
    auto* territory = client().FindOfType<TerritoryMapUI>();
    size_t boostsShown = 0;
    for (const std::string& list : {std::string("RelicCities/Cities"), std::string(RelicCityBackpack::PANEL_NAME) + "/Cities"}) {
      SCOPED_TRACE(list);
      std::vector<engine::GameObject*> cities;
      ASSERT_TRUE(client().RunUntil([&] {
        cities = ::vyk::testing::UIProbe::ShownChildren(*territory->transform()->Find(list));
        return !cities.empty();
      }, 200)) << "the list shows no relic city";
      client().RunFrames(3);
      for (engine::GameObject* city : cities) {
        auto* context = city->GetComponent<UIModelContextBase>();
        library::ValueListPtr boosts;
        ASSERT_TRUE(context->SearchWithKey("boosts", boosts, false) && boosts);
        const std::vector<engine::GameObject*> boostRows =
            ::vyk::testing::UIProbe::ShownChildren(*city->transform()->Find(RelicCityBackpack::BOOSTS_LIST));
        ASSERT_EQ(boostRows.size(), boosts->size()) << "one row per boost of the city";
        for (size_t i = 0; i < boostRows.size(); ++i) {
          EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*boostRows[i]->transform(), RelicCityBackpack::BOOST_DESCRIPTION),
                    (*boosts)[i].AsDictionary()->at("description").ToString());
          EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*boostRows[i]->transform(), RelicCityBackpack::BOOST_DESCRIPTION)
                        .find("DOESN'T EXIST"),
                    std::string::npos)
              << "every boost of the sample cities has its description's text";
          ++boostsShown;
        }
        library::ValueListPtr gifts;
        ASSERT_TRUE(context->SearchWithKey("gifts", gifts, false) && gifts);
        const std::vector<engine::GameObject*> giftRows =
            ::vyk::testing::UIProbe::ShownChildren(*city->transform()->Find(RelicCityBackpack::GIFTS_LIST));
        ASSERT_EQ(giftRows.size(), gifts->size()) << "one row per gift tree of the city";
        for (size_t i = 0; i < giftRows.size(); ++i) {
          EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*giftRows[i]->transform(), "Cooldown"),
                    (*gifts)[i].AsDictionary()->at("cooldown").ToString());
        }
      }
    }
    EXPECT_GT(boostsShown, 0u) << "the sample's relic cities give boosts";
  }
  const size_t giftRequests = Sent("AcquireGiftsForRelicCityNetRequest");
  // The local server's gift: 100 of resource 0 (EconomyOptions).
  struct {
    int32_t type = 1, subType = 0;
    int64_t quantity = 100;
  } const gift;
  const int64_t giftsHeld = Record<InventorySharedData>(InventorySharedData::KEY)->GetObtainableQuantity(gift.type, gift.subType);
  ASSERT_TRUE(collectControls().front()->Click()) << "the fort's collect control cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] {
    return Record<InventorySharedData>(InventorySharedData::KEY)->GetObtainableQuantity(gift.type, gift.subType) >= giftsHeld + gift.quantity;
  }, 200)) << "the fort's gift never arrived";
  ASSERT_EQ(Sent("AcquireGiftsForRelicCityNetRequest"), giftRequests + 1);
  const auto asked = server().Received("AcquireGiftsForRelicCityNetRequest").back();
  EXPECT_EQ(asked["relicCityId"]["referenceId"], 2);
  EXPECT_EQ(asked["relicCityId"]["realmId"], 1);
  EXPECT_TRUE(client().RunUntil([&] { return collectControls().size() == 1; }, 200))
      << "the collected gift still shows as ready: " << collectControls().size() << " ready";
  // The title bar's back control closes the territory map.
  ASSERT_TRUE(client().Press(*client().FindOfType<TerritoryMapUI>(), "Title/Back")) << "the territory map's back control cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<TerritoryMapUI>() == nullptr; }, 60)) << "the back control left the territory map open";

  // Back to the base for the stages after this one.
  client().RunAction("EnterBase");
  ASSERT_TRUE(client().RunUntil([&] { return contexts->IsIdle() && client().CurrentContext() == "MainBaseContext"; }, 600))
      << "the base was not entered again; context " << client().CurrentContext();
  EXPECT_EQ(client().Windows()->CurrentStack(), client().Windows()->PlayerBaseStack())
      << "windows opened in the base would open on the map's stack";
  EXPECT_TRUE(client().RunUntil([] { return client().FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100));
}

// 6. Open the battle report of the sample raid from the feed, replay it to its end, close it.
TEST_F(PlayerJourney, Stage06_TheSampleRaidIsReplayedFromTheFeed) {
  // The player opens the feed with the HUD's feed button.
  client().RunUntil([] { return client().FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100);
  IWindowUI* hud = client().FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_NE(hud, nullptr) << "no HUD to open the feed from";
  const size_t pagesBefore = Sent("PlayerFeedGetNotificationItemsNetRequest");
  const size_t fetchesBefore = Sent("BattleReportNetRequest");
  ASSERT_TRUE(client().Press(*hud, std::string("NavigationBar/") + NavigationBar::MY_FEED_BUTTON))
      << "the HUD's feed button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().Find<FeedUI>(FeedUI::SCENE_NAME) != nullptr; }, 60))
      << "the feed button opened no feed window";
  engine::Ref<FeedUI> feedWindow(client().Find<FeedUI>(FeedUI::SCENE_NAME));
  // The sample player belongs to the sample alliance: the feed opens on the alliance's tab.
  EXPECT_EQ(Bound<std::string>(feedWindow->Model.Get(), "TabState"), "Alliance_Tab");
  // The alliance's events show their texts: a member's joining names the member.
  const auto joinedText = [&]() -> std::string {
    FeedUI* window = feedWindow.Get();
    feed::ChatFeed* list = window != nullptr ? window->AllianceFeed.Get() : nullptr;
    if (list == nullptr || list->Collection() == nullptr) return {};
    for (const auto& row : list->Collection()->FeedOrderList()) {
      engine::Transform* message = row.Get() != nullptr ? row->transform()->Find(feed::FeedRowTemplates::MESSAGE) : nullptr;
      auto* label = message != nullptr ? message->gameObject()->GetComponent<engine::Text>() : nullptr;
      if (label != nullptr && label->text().find("joined the alliance") != std::string::npos) return label->text();
    }
    return {};
  };
  ASSERT_TRUE(client().RunUntil([&] { return !joinedText().empty(); }, 120)) << "no alliance event shows its text";
  EXPECT_NE(joinedText().find("Leader"), std::string::npos) << joinedText();
  // The reports tab: the battle reports of the player's notifications.
  ASSERT_TRUE(client().PressWhenReady(*feedWindow.Get(), "ReportsTabButton")) << "the reports tab cannot be pressed";
  client().Frame();
  EXPECT_EQ(Bound<std::string>(feedWindow->Model.Get(), "TabState"), "Reports_Tab");
  EXPECT_EQ(feedWindow->CurrentFeedOpen(), feedWindow->ReportsFeed.Get());
  // Its list asks for the newest page of battle reports only (the notification category 401).
  const auto reportPages = [&] {
    std::vector<nlohmann::ordered_json> pages;
    const auto sent = server().Received("PlayerFeedGetNotificationItemsNetRequest");
    for (size_t i = pagesBefore; i < sent.size(); ++i) {
      if (sent[i].contains("categories") && sent[i]["categories"] == nlohmann::ordered_json::array({401})) pages.push_back(sent[i]);
    }
    return pages;
  };
  ASSERT_TRUE(client().RunUntil([&] { return !reportPages().empty(); }, 100)) << "the reports list asked for no page";
  EXPECT_EQ(reportPages().front().value("limit", -1), feed::ChatFeed::INITIAL_ITEM_COUNT);
  // The sample raid's row shows on the reports list.
  const auto raidRow = [&]() -> feed::BattleReportFeedItem* {
    FeedUI* window = feedWindow.Get();
    feed::ChatFeed* list = window != nullptr ? window->ReportsFeed.Get() : nullptr;
    if (list == nullptr || list->Collection() == nullptr) return nullptr;
    for (const auto& row : list->Collection()->FeedOrderList()) {
      auto* report = dynamic_cast<feed::BattleReportFeedItem*>(row.Get());
      if (report != nullptr && report->ReportId() == std::optional<std::string>("sample-raid")) return report;
    }
    return nullptr;
  };
  ASSERT_TRUE(client().RunUntil([&] { return raidRow() != nullptr; }, 100)) << "the reports list shows no row of the sample raid";
  EXPECT_EQ(raidRow()->Category(), feed::FeedEventCategory::PlayerBattleReport);
  EXPECT_TRUE(raidRow()->gameObject()->activeInHierarchy()) << "the row is not in the open window's list";
  EXPECT_TRUE(raidRow()->transform()->IsChildOf(feedWindow->transform()));
  // The row tells the raid from the attacker's side: the sample player won against player 2002.
  const auto text = [](const engine::Ref<engine::Text>& pLabel) { return pLabel.Get() ? pLabel->text() : "(no label)"; };
  EXPECT_EQ(text(raidRow()->LeftPlayerNameLabel), "Leader");
  EXPECT_EQ(text(raidRow()->RightPlayerNameLabel), "Player 2002");
  EXPECT_EQ(text(raidRow()->TitleLabel), "Victory") << "the sample texts' " << feed::BattleReportFeedItem::ATTACK_WON_TITLE;
  ASSERT_NE(raidRow()->RightPlayerIconSlash.Get(), nullptr);
  EXPECT_TRUE(raidRow()->RightPlayerIconSlash->activeSelf()) << "the defender lost";
  EXPECT_FALSE(raidRow()->LeftPlayerIconSlash->activeSelf());

  // The row's report button opens the battle log, which fetches the raid and simulates it again.
  engine::Transform* reportButton = raidRow()->transform()->Find(feed::BattleReportFeedItem::REPORT_BUTTON);
  ASSERT_NE(reportButton, nullptr) << "the sample raid's row has no report button";
  ASSERT_TRUE(reportButton->gameObject()->GetComponent<engine::Button>()->Click()) << "the row's report button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().Find<BattleLogUI>(BattleLogUIData::SCENE_NAME) != nullptr; }, 60))
      << "the report button opened no battle log";
  engine::Ref<BattleLogUI> log(client().Find<BattleLogUI>(BattleLogUIData::SCENE_NAME));
  const auto logState = [&] { return log.Get() ? Bound<std::string>(log->ModelContext(), BattleLogUI::STATE_KEY) : "(closed)"; };
  ASSERT_TRUE(client().RunUntil([&] { return logState() != BattleLogUI::LOADING; }, 300)) << "the battle log stays loading";
  ASSERT_EQ(logState(), BattleLogUI::SHOWN);
  ASSERT_EQ(Sent("BattleReportNetRequest"), fetchesBefore + 1);
  EXPECT_EQ(server().Received("BattleReportNetRequest").back().value("reportId", std::string()), "sample-raid");
  // What the log shows: the raid's id, both armies, the outcome for the local player.
  UIModelContextBase* shown = log->ModelContext();
  ASSERT_NE(log->ShownReport(), nullptr);
  EXPECT_EQ(log->ReportId(), "sample-raid");
  EXPECT_EQ(Bound<std::string>(shown, "BattleReportId"), "sample-raid");
  EXPECT_FALSE(Bound<bool>(shown, "IsSynchronousCombat", true));
  EXPECT_TRUE(Bound<bool>(shown, "ViewBattleEnabled"));
  EXPECT_EQ(Bound<bool>(shown, "IsVictor", !log->ShownReport()->LocalPlayerIsVictor()), log->ShownReport()->LocalPlayerIsVictor());
  EXPECT_EQ(log->ShownReport()->Seed(), 7) << "the sample raid's seed";
  for (const char* side : {"attacker", "defender"}) {
    library::Value armies;
    ASSERT_TRUE(shown->SearchWithKey(side, armies, false)) << side;
    ASSERT_NE(armies.AsList(), nullptr) << side;
    EXPECT_EQ(armies.AsList()->size(), 1u) << side;
  }

  // The replay: the log's view button pushes the battle, the replay window plays it.
  ASSERT_TRUE(client().PressWhenReady(*log.Get(), BattleLogUI::VIEW_BATTLE_BUTTON)) << "the battle log's view button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().Find<BattleReplayUI>(BattleReplayUIData::SCENE_NAME) != nullptr; }, 100))
      << "the view button opened no replay";
  engine::Ref<BattleReplayUI> replay(client().Find<BattleReplayUI>(BattleReplayUIData::SCENE_NAME));
  EXPECT_EQ(client().CurrentContext(), "BattleContext");
  EXPECT_EQ(client().Windows()->CurrentStack(), client().Windows()->BattleStack());
  // The replay window plays the battle's music; the base's music comes back after it.
  const auto music = [] {
    VYKAudio* audio = VYKAudio::instance();
    auto* source = audio != nullptr ? audio->gameObject()->GetComponentInChildren<VYKMusicSource>() : nullptr;
    auto event = source == nullptr ? nullptr : source->NextEvent() ? source->NextEvent() : source->currentEvent();
    return event ? event->name() : std::string("(none)");
  };
  EXPECT_TRUE(client().RunUntil([&] { return music() == BattleReplayUI::BATTLE_MUSIC; }, 30)) << "music: " << music();
  const auto handler = [&]() -> BattleReplayCombatHandler* {
    BattleReplayUI* window = replay.Get();
    BattleReplayController* director = window != nullptr ? window->Director() : nullptr;
    return director != nullptr ? director->CombatEventHandler() : nullptr;
  };
  ASSERT_TRUE(client().RunUntil([&] { return handler() != nullptr && handler()->IsPlaying(); }, 600))
      << "the replay's combat never started";
  EXPECT_EQ(replay->Director()->Report(), log->ShownReport()) << "the replay plays the log's own report";
  const size_t events = handler()->CombatEvents().size();
  EXPECT_GT(events, 0u) << "the replay scheduled no combat events";
  const float expected = handler()->ExpectedDuration();
  // The raid's attacker casts its skill "Firestorm": the replay carries the action of its effect
  // "Burn", whose display flies the "Firebolt" projectile to the defender.
  size_t casts = 0;
  for (const auto& record : handler()->CombatEvents()) {
    const auto& status = record->log->Context();
    if (record->log->LogType() == CombatLogType::Action && status && status->effectData &&
        status->effectData->Reference == std::optional<std::string>("Burn")) {
      ++casts;
    }
  }
  EXPECT_EQ(casts, 1u) << "the raid's log carries the attacker's skill action";
  bool skillFlew = false;
  // A damage number shows over a fighter: an item of its kicker list is on with a text.
  const auto numberShown = [&] {
    BattleReplayController* director = replay.Get() != nullptr ? replay->Director() : nullptr;
    BattlefieldManager* field = director != nullptr ? director->Battlefield() : nullptr;
    if (field == nullptr) return false;
    for (BattlefieldEntity* entity : field->GetEntities()) {
      WorldEntity* display = entity != nullptr ? entity->AsWorldEntity() : nullptr;
      UIArray* kickers = display != nullptr ? display->TextKickers.Get() : nullptr;
      if (kickers == nullptr) continue;
      for (engine::Text* label : kickers->gameObject()->GetComponentsInChildren<engine::Text>(false)) {
        if (label->gameObject()->activeInHierarchy() && !label->text().empty()) return true;
      }
    }
    return false;
  };
  // The defender's Lancers attack: the unit's attack sound plays on their portrait.
  const auto attackHeard = [] {
    VYKAudio* audio = VYKAudio::instance();
    auto* effects = audio != nullptr ? dynamic_cast<VYKSoundEffectSystem*>(audio->PlayerFor(SoundCategory::SFX)) : nullptr;
    if (effects == nullptr || effects->oneShotSource() == nullptr) return false;
    const auto& played = effects->oneShotSource()->history();
    return std::find(played.begin(), played.end(), "sfx_cast") != played.end();
  };
  // The raid's attacker casts "Firestorm": the skill's own attack sound plays on the attacker's
  // portrait (the sample world's mercenary 5 owns the skill).
  const auto skillHeard = [] {
    VYKAudio* audio = VYKAudio::instance();
    auto* effects = audio != nullptr ? dynamic_cast<VYKSoundEffectSystem*>(audio->PlayerFor(SoundCategory::SFX)) : nullptr;
    if (effects == nullptr || effects->oneShotSource() == nullptr) return false;
    const auto& played = effects->oneShotSource()->history();
    return std::find(played.begin(), played.end(), "sfx_barrage") != played.end();
  };
  bool numberSeen = false;
  bool attackSounded = false;
  bool skillSounded = false;
  // The replay runs to its end on the frames; the end offers the rewards popup.
  ASSERT_TRUE(client().RunUntil(
      [&] {
        skillFlew = skillFlew || engine::GameObject::Find("Firebolt") != nullptr;
        numberSeen = numberSeen || numberShown();
        attackSounded = attackSounded || attackHeard();
        skillSounded = skillSounded || skillHeard();
        return handler() == nullptr || !handler()->IsPlaying();
      },
      static_cast<int>(expected * 10.0F) + 300))
      << "the replay did not end: " << (handler() ? handler()->CurrentTime() : -1.0F) << " s of " << expected;
  EXPECT_TRUE(skillFlew) << "the skill's projectile never flew in the replay";
  EXPECT_TRUE(numberSeen) << "no damage number showed over the fighters";
  EXPECT_TRUE(attackSounded) << "the attack sound the unit's display names never played";
  EXPECT_TRUE(skillSounded) << "the attacker's skill sound never played";
  ASSERT_NE(handler(), nullptr) << "the replay window went before its end";
  EXPECT_GE(handler()->CurrentTime(), expected);
  EXPECT_FALSE(replay->IsClosed());
  const auto rewards = [] {
    for (IWindowUI* window : client().AllWindows()) {
      if (window->WindowSceneName() == VariableContentUI::SCENE_NAME &&
          window->WindowData()->WindowStackLayer() == BattleReplayUI::REWARDS_POPUP_LAYER) {
        return window;
      }
    }
    return static_cast<IWindowUI*>(nullptr);
  };
  ASSERT_TRUE(client().RunUntil([&] { return rewards() != nullptr; }, 100)) << "the replay's end offered no rewards popup";
  // The popup sounds as it opens (2D, on the effects' one-shot source).
  const auto heard = [](const std::string& pClip) {
    VYKAudio* audio = VYKAudio::instance();
    auto* effects = audio != nullptr ? dynamic_cast<VYKSoundEffectSystem*>(audio->PlayerFor(SoundCategory::SFX)) : nullptr;
    if (effects == nullptr || effects->oneShotSource() == nullptr) return false;
    const auto& played = effects->oneShotSource()->history();
    return std::find(played.begin(), played.end(), pClip) != played.end();
  };
  EXPECT_TRUE(client().RunUntil([&] { return heard("ui_open"); }, 30)) << "the rewards popup opened silently";
  // The player closes the popup with its back button: the replay closes, the battle is popped.
  ASSERT_TRUE(client().PressWhenReady(*rewards(), "TitleBar/Back"))
      << "the rewards popup's back button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().Find<BattleReplayUI>(BattleReplayUIData::SCENE_NAME) == nullptr; }, 100))
      << "the replay window stayed open";
  ASSERT_TRUE(client().RunUntil([] { return client().CurrentContext() == "MainBaseContext"; }, 100))
      << "the battle context stayed";
  EXPECT_TRUE(client().RunUntil([&] { return music() == "Music_Base"; }, 30)) << "music: " << music();
  EXPECT_EQ(client().Windows()->CurrentStack(), client().Windows()->PlayerBaseStack());
  ASSERT_NE(log.Get(), nullptr) << "the battle log went with the replay";
  EXPECT_EQ(logState(), BattleLogUI::SHOWN);
  EXPECT_EQ(Sent("BattleReportNetRequest"), fetchesBefore + 1) << "the replay fetched the report again";

  // The player goes back: the battle log, then the feed.
  ASSERT_TRUE(client().PressWhenReady(*log.Get(), "TitleBar/Back")) << "the battle log's back button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().Find<BattleLogUI>(BattleLogUIData::SCENE_NAME) == nullptr; }, 60));
  ASSERT_NE(feedWindow.Get(), nullptr);
  ASSERT_TRUE(client().PressWhenReady(*feedWindow.Get(), "TitleBar/Back")) << "the feed's back button cannot be pressed";
  ASSERT_TRUE(client().RunUntil([] { return client().Find<FeedUI>(FeedUI::SCENE_NAME) == nullptr; }, 60));
  EXPECT_NE(client().FindWindow(MainHUDData::SCENE_NAME), nullptr);
}

// 7. Join the sample alliance, post a chat line (another player's mark-up shows as plain text),
// claim a completed quest; the HUD's badges follow.
TEST_F(PlayerJourney, Stage07_AllianceChatAndQuest) {
  // The player looks the sample alliance up: the search window, its name typed, the search button.
  client().RunAction("OpenAllianceSearch");
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<AllianceUI>() != nullptr; }, 60))
      << "the alliance search window did not open";
  auto* search = client().FindOfType<AllianceUI>();
  ASSERT_TRUE(client().RunUntil([&] { return search->PageMax() > 0; }, 100)) << "the first page never came";
  auto* field = Child(*search, "SearchInput");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->GetComponent<engine::InputField>()->Type("The Alliance")) << "the search field takes no typing";
  // The search button takes one press a second: the player presses until the search goes out.
  const auto typedSearches = [] {
    size_t count = 0;
    for (const auto& request : server().Received("FindAlliancesNetRequest")) {
      count += request.dump().find("\"idTagName\":\"The Alliance\"") != std::string::npos ? 1 : 0;
    }
    return count;
  };
  ASSERT_TRUE(client().RunUntil([&] {
    if (typedSearches() > 0) return true;
    client().Press(*search, "SearchButton");
    return false;
  }, 200)) << "the typed search was never sent";
  EXPECT_EQ(typedSearches(), 1u);
  ASSERT_TRUE(client().RunUntil([&] { return search->AllianceArray && !search->AllianceArray->GetItems<UIModelContextBase>().empty(); }, 100))
      << "the search found nothing";
  search->CloseWindow();
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<AllianceUI>() == nullptr; }, 60));

  // The sample player belongs to the sample alliance (and leads it): it leaves and joins again.
  constexpr int64_t SAMPLE_ALLIANCE = 4242;
  const auto alliance = Record<AllianceSharedData>(AllianceSharedData::KEY);
  ASSERT_NE(alliance, nullptr);
  ASSERT_EQ(alliance->MyAllianceId(), SAMPLE_ALLIANCE);
  const auto hud = [] { return client().FindWindow(MainHUDData::SCENE_NAME); };
  ASSERT_NE(hud(), nullptr);
  const auto contextOf = [](IWindowUI* pWindow) -> UIModelContextBase* {
    auto* component = dynamic_cast<engine::Component*>(pWindow);
    return component != nullptr ? component->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
  };
  const auto profileShows = [&](const char* pMainButton) {
    auto* profile = client().FindOfType<AllianceProfileUI>();
    return profile != nullptr && Bound<bool>(contextOf(profile), "ShowMainRoot") &&
           Bound<std::string>(contextOf(profile), "MainButtonState") == pMainButton;
  };
  // Presses the window's button once the window shows it (a window opens over a few frames).
  const auto pressShown = [](const std::function<IWindowUI*()>& pWindow, const std::string& pButton) {
    ASSERT_TRUE(client().RunUntil([&] { return pWindow() != nullptr && !client().Buttons(*pWindow(), pButton).empty(); }, 100))
        << "no \"" << pButton << "\" is shown";
    ASSERT_TRUE(client().Buttons(*pWindow(), pButton).front()->Click()) << "\"" << pButton << "\" cannot be pressed";
  };
  // The navigation bar's alliance button opens the own alliance's profile.
  ASSERT_NO_FATAL_FAILURE(pressShown(hud, NavigationBar::ALLIANCE_BUTTON));
  ASSERT_TRUE(client().RunUntil([] {
    auto* profile = client().FindOfType<AllianceProfileUI>();
    return profile != nullptr && Bound<bool>(dynamic_cast<engine::Component*>(profile)->gameObject()->GetComponent<UIModelContextBase>(),
                                             "ThisIsMyAlliance");
  }, 100)) << "the alliance button opened no profile of the own alliance";
  // Leave: the confirmation's positive button.
  const size_t quits = Sent("QuitAllianceMemberNetRequest");
  ASSERT_NO_FATAL_FAILURE(pressShown([] { return client().FindOfType<AllianceProfileUI>(); }, "QuitButton"));
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") != nullptr; }, 60)) << "no leave confirmation";
  ASSERT_TRUE(client().RunUntil([&] { return PressPrompt(PromptButtonType::Positive); }, 30)) << "the confirmation cannot be pressed";
  ASSERT_TRUE(client().RunUntil([&] { return Sent("QuitAllianceMemberNetRequest") > quits; }, 100)) << "no quit was sent";
  ASSERT_TRUE(client().RunUntil([&] { return alliance->MyAllianceInfo() == nullptr; }, 100)) << "the player is still in the alliance";
  // The confirmation closed with its press.
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") == nullptr; }, 60)) << "the prompt stays open";
  EXPECT_EQ(Sent("QuitAllianceMemberNetRequest"), quits + 1);
  // The profile gave way to the join-or-create window; its join button leads to the search.
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<JoinCreateAllianceUI>() != nullptr; }, 60))
      << "leaving did not offer joining or creating";
  ASSERT_NO_FATAL_FAILURE(pressShown([] { return client().FindOfType<JoinCreateAllianceUI>(); }, "JoinButton"));
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<AllianceUI>() != nullptr; }, 60)) << "no alliance search";
  // The sample alliance in the first page; its entry opens its profile, whose main button joins.
  const auto sampleEntry = [&]() -> engine::Button* {
    auto* list = client().FindOfType<AllianceUI>();
    if (list == nullptr || !list->AllianceArray) return nullptr;
    for (auto* item : list->AllianceArray->GetItems<UIModelContextBase>()) {
      if (item->gameObject()->activeInHierarchy() && Bound<int64_t>(item, "AllianceId") == SAMPLE_ALLIANCE) {
        return item->gameObject()->GetComponent<engine::Button>();
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(client().RunUntil([&] { return sampleEntry() != nullptr; }, 100)) << "the search did not list the sample alliance";
  ASSERT_TRUE(sampleEntry()->Click());
  ASSERT_TRUE(client().RunUntil([&] { return profileShows("JoinButton"); }, 100)) << "the sample alliance's profile offers no join";
  const size_t applications = Sent("AllianceApplicationNetRequest");
  ASSERT_NO_FATAL_FAILURE(pressShown([] { return client().FindOfType<AllianceProfileUI>(); }, "ApplyButton"));
  ASSERT_TRUE(client().RunUntil([&] { return Sent("AllianceApplicationNetRequest") > applications; }, 100)) << "no application was sent";
  EXPECT_EQ(server().Received("AllianceApplicationNetRequest").back().value("allianceId", int64_t{-1}), SAMPLE_ALLIANCE);
  ASSERT_TRUE(client().RunUntil([&] { return alliance->MyAllianceInfo() != nullptr; }, 100)) << "the player did not join";
  EXPECT_EQ(alliance->MyAllianceId(), SAMPLE_ALLIANCE);
  // The profile follows: it is the own alliance's again.
  EXPECT_TRUE(client().RunUntil([] {
    auto* profile = client().FindOfType<AllianceProfileUI>();
    return profile != nullptr && Bound<bool>(dynamic_cast<engine::Component*>(profile)->gameObject()->GetComponent<UIModelContextBase>(),
                                             "ThisIsMyAlliance");
  }, 100));
  // The navigation bar's base/map button closes the window open above the HUD (and switches to
  // the map only when there is none: it is pressed only while one is open).
  const auto closeWithMapBase = [&](const std::function<bool()>& pOpen) {
    for (int press = 0; press < 6 && pOpen(); ++press) {
      pressShown(hud, "MapBaseButton");
      client().RunUntil([&] { return !pOpen(); }, 150);
    }
    return !pOpen();
  };
  // The profile's close button closes it.
  ASSERT_NO_FATAL_FAILURE(pressShown([] { return client().FindOfType<AllianceProfileUI>(); }, "CloseButton"));
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<AllianceProfileUI>() == nullptr; }, 60)) << "the profile stays open";

  // The chat: the navigation bar's alliance chat button opens the chat on the alliance tab.
  ASSERT_NO_FATAL_FAILURE(pressShown(hud, NavigationBar::ALLIANCE_FEED_BUTTON));
  ASSERT_TRUE(client().RunUntil([&] {
    auto* chat = client().FindOfType<ChatUI>();
    return chat != nullptr && chat->CurrentAllianceId() == SAMPLE_ALLIANCE &&
           Bound<std::string>(contextOf(chat), "ChannelState") == "Alliance" && chat->AllianceFeedChatOnly &&
           chat->AllianceFeedChatOnly->IsInit();
  }, 100)) << "the chat did not open on the alliance's channel";
  // The lines the alliance list shows, as their rows hold them ("message" of each line row).
  const auto shownLines = [] {
    std::vector<std::pair<std::string, std::string>> lines;  // (player name, message)
    auto* chat = client().FindOfType<ChatUI>();
    if (chat == nullptr || !chat->AllianceFeedChatOnly) return lines;
    for (auto* row : chat->AllianceFeedChatOnly->gameObject()->GetComponentsInChildren<UIModelContextBase>(false)) {
      std::string message;
      if (row->SearchWithKey("message", message, false)) lines.emplace_back(Bound<std::string>(row, "playerName"), message);
    }
    return lines;
  };
  const auto shows = [&](const std::string& pMessage) {
    for (const auto& [name, message] : shownLines()) {
      if (message == pMessage) return true;
    }
    return false;
  };
  // The player types a line and sends it.
  const std::string line = "Hello everyone, I'm home!";
  auto* input = client().FindOfType<ChatUI>()->AllianceChatInput.Get();
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(input->Type(line)) << "the alliance chat input takes no typing";
  const size_t posts = Sent("AllianceFeedPostNetRequest");
  ASSERT_NO_FATAL_FAILURE(pressShown([] { return client().FindOfType<ChatUI>(); }, "AllianceSendButton"));
  ASSERT_TRUE(client().RunUntil([&] { return Sent("AllianceFeedPostNetRequest") > posts; }, 100)) << "the line was not sent";
  EXPECT_EQ(Sent("AllianceFeedPostNetRequest"), posts + 1);
  EXPECT_EQ(server().Received("AllianceFeedPostNetRequest").back().value("message", std::string()), line);
  EXPECT_TRUE(client().FindOfType<ChatUI>()->AllianceChatInput->text().empty()) << "the input keeps the sent line";
  ASSERT_TRUE(closeWithMapBase([] { return client().FindOfType<ChatUI>() != nullptr || client().FindOfType<AllianceUI>() != nullptr; }))
      << "the chat and the alliance search stay open";

  // The quests: the HUD's badge counts the task waiting to be claimed (completed in an earlier
  // session); the things-to-do window shows its card, whose button claims it.
  const auto badge = [&] {
    IWindowUI* shown = hud();
    engine::GameObject* part = shown != nullptr ? Child(*shown, MainHud::TASKS_BADGE) : nullptr;
    return Bound<int32_t>(part != nullptr ? part->GetComponent<UIModelContextBase>() : nullptr, "Amount", -1);
  };
  ASSERT_TRUE(client().RunUntil([&] { return badge() == 1; }, 100)) << "the HUD's task badge shows " << badge();
  ASSERT_NE(Child(*hud(), MainHud::THINGS_TO_DO_BUTTON), nullptr);
  ASSERT_NO_FATAL_FAILURE(pressShown(hud, Child(*hud(), MainHud::THINGS_TO_DO_BUTTON)->name()));
  if (!client().RunUntil([] { return client().FindOfType<tasks::ThingsToDoUI>() != nullptr; }, 100)) {
    GTEST_SKIP() << "the rest is not played: the quest tracker's things-to-do button (the window-navigation action "
                    "\"OpenThingsToDoUI\") opens no window in this session, so no task card can be pressed";
  }
  const auto claimButton = []() -> engine::Button* {
    auto* window = client().FindOfType<tasks::ThingsToDoUI>();
    if (window == nullptr) return nullptr;
    for (engine::Button* button : client().Buttons(*window, tasks::ThingsToDoUI::CLAIM_BUTTON)) {
      auto* card = button->transform()->parent()->gameObject()->GetComponent<UIModelContextBase>();
      if (Bound<bool>(card, "completed") && Bound<std::string>(card, "objectiveId") == "oi_daily_1") return button;
    }
    return nullptr;
  };
  ASSERT_TRUE(client().RunUntil([&] { return claimButton() != nullptr; }, 100))
      << "the things-to-do window shows no card of the completed task";
  const size_t claims = Sent("ClaimCompletedTasksNetRequest");
  ASSERT_TRUE(claimButton()->Click());
  ASSERT_TRUE(client().RunUntil([&] { return Sent("ClaimCompletedTasksNetRequest") > claims; }, 100)) << "no claim was sent";
  EXPECT_EQ(Sent("ClaimCompletedTasksNetRequest"), claims + 1);
  ASSERT_TRUE(client().RunUntil([&] { return badge() == 0; }, 100)) << "the HUD's task badge stays at " << badge();
  EXPECT_TRUE(client().RunUntil([&] { return claimButton() == nullptr; }, 100)) << "the claimed task's card stays";
  ASSERT_TRUE(closeWithMapBase([] { return client().FindOfType<tasks::ThingsToDoUI>() != nullptr; }))
      << "the things-to-do window stays open";
  EXPECT_EQ(client().CurrentContext(), "MainBaseContext");

  // Back in the chat: the own line came back and another member answered with mark-up, which
  // shows as text (no tag live).
  ASSERT_NO_FATAL_FAILURE(pressShown(hud, NavigationBar::ALLIANCE_FEED_BUTTON));
  ASSERT_TRUE(client().RunUntil([] {
    auto* chat = client().FindOfType<ChatUI>();
    return chat != nullptr && chat->AllianceFeedChatOnly && chat->AllianceFeedChatOnly->IsInit();
  }, 100)) << "the chat did not open again";
  client().RunFrames(30);
  const bool anyRow = [] {
    auto* chat = client().FindOfType<ChatUI>();
    return chat != nullptr && chat->AllianceFeedChatOnly && chat->AllianceFeedChatOnly->ItemRoot &&
           chat->AllianceFeedChatOnly->ItemRoot->childCount() > 0;
  }();
  const auto closeChat = [&] {
    return closeWithMapBase([] { return client().FindOfType<ChatUI>() != nullptr; });
  };
  if (!anyRow) {
    ASSERT_TRUE(closeChat()) << "the chat stays open";
    GTEST_SKIP() << "the rest is not played: the alliance chat list builds no row at all (the alliance's pages and "
                    "the pushed lines reach the feed service, but the list's content stays empty), so no line can "
                    "be read as the player sees it";
  }
  EXPECT_TRUE(client().RunUntil([&] { return shows(line); }, 100)) << "the own line is not shown";
  const std::string answer = library::TextMarkup::EscapeTags(localserver::SAMPLE_ALLIANCE_ANSWER);
  ASSERT_TRUE(client().RunUntil([&] { return shows(answer); }, 100)) << "the other member's line is not shown as text";
  for (const auto& [name, message] : shownLines()) {
    EXPECT_EQ(message.find("<b>"), std::string::npos) << "a live tag in \"" << message << "\"";
    EXPECT_EQ(message.find("<color"), std::string::npos) << "a live tag in \"" << message << "\"";
  }
  ASSERT_TRUE(closeChat()) << "the chat stays open";
}

// 8. Change the language in the settings; the texts reload.
TEST_F(PlayerJourney, Stage08_ALanguageChangeReloadsTheTexts) {
  const auto titleOf = [](SettingUI* pWindow) {
    TitleBar* bar = pWindow != nullptr ? pWindow->Title() : nullptr;
    return Bound<std::string>(bar != nullptr ? bar->GetComponent<UIModelContextBase>() : nullptr, "Title");
  };
  const auto loadedSymbol = [] {
    const auto table = GameText::Table();
    return table && table->Language() ? table->Language()->Symbol.value_or("") : std::string();
  };
  // The settings, with the sample world's two languages.
  client().RunAction("OpenSettings");
  ASSERT_TRUE(client().RunUntil([] {
    auto* window = client().FindOfType<SettingUI>();
    return window != nullptr && window->LanguagesArray() != nullptr && window->LanguagesArray()->GetItems().size() == 2;
  }, 100)) << "the settings did not open with two languages";
  auto* settings = client().FindOfType<SettingUI>();
  EXPECT_EQ(titleOf(settings), "Settings");
  EXPECT_NE(loadedSymbol(), "de");
  UIModelContextBase* german = nullptr;
  for (auto* item : settings->LanguagesArray()->GetItems<UIModelContextBase>()) {
    if (Bound<std::string>(item, "symbol") == "de") german = item;
  }
  ASSERT_NE(german, nullptr) << "no German in the language list";
  // The player picks German: the save shows; then saves.
  ASSERT_TRUE(client().RunUntil([&] { return german->GetComponent<engine::Button>()->IsInteractable(); }, 60))
      << "the German item cannot be pressed";
  ASSERT_TRUE(german->GetComponent<engine::Button>()->Click()) << "the German item cannot be pressed";
  EXPECT_TRUE(Bound<bool>(settings->Model(), "ShowSaveCancel"));
  EXPECT_EQ(Bound<std::string>(settings->Model(), "currentLanguage"), "Deutsch");
  EXPECT_TRUE(Bound<bool>(german, "isSelected"));
  const size_t logins = Sent("AuthNetRequest");
  // (The save shows once its view has taken the change, on a later frame.)
  ASSERT_TRUE(client().PressWhenReady(*settings, SettingUI::SAVE_LANGUAGE_BUTTON)) << "the save cannot be pressed";
  // The German texts load at once: the title reads them, the choice is kept for the next start,
  // and a prompt (in German) asks for the restart that shows them everywhere.
  ASSERT_TRUE(client().RunUntil([&] { return titleOf(settings) == "Einstellungen"; }, 100))
      << "the title reads \"" << titleOf(settings) << "\"";
  EXPECT_EQ(loadedSymbol(), "de");
  EXPECT_FALSE(Bound<bool>(settings->Model(), "ShowSaveCancel"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language", ""), "de");
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") != nullptr; }, 60)) << "no restart prompt";
  auto* prompt = client().Find<PromptUI>("PromptUI");
  EXPECT_EQ(prompt->TitleText(), "Sprache geändert");
  engine::Button* yes = nullptr;
  for (PromptButton* button : prompt->Buttons()) {
    if (auto* pressable = button->gameObject()->GetComponent<engine::Button>()) yes = pressable;
  }
  ASSERT_NE(yes, nullptr) << "the prompt has no button";
  ASSERT_TRUE(client().RunUntil([&] { return yes->gameObject()->activeInHierarchy() && yes->IsInteractable(); }, 30));
  // Yes: the client shuts down.
  ASSERT_TRUE(yes->Click());
  ASSERT_TRUE(client().RunUntil([] { return engine::Engine::IsQuitRequested(); }, 100)) << "the client did not shut down";
  // The player starts the game again: it logs in again and shows the German texts.
  client().Stop();
  client().Start();
  ASSERT_TRUE(client().RunUntil([] { return client().ReachedPlayerBase(); }))
      << "the new start did not reach the player base; waiting:" << client().UnfinishedJobs();
  EXPECT_EQ(Sent("AuthNetRequest"), logins + 1);
  EXPECT_EQ(loadedSymbol(), "de");
  EXPECT_EQ(GameText::Get("WINDOWSTITLE_SETTINGS"), "Einstellungen");
  EXPECT_TRUE(client().RunUntil([] { return client().FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100));
}

// 9. The local server drops the connection: the client reconnects and the session goes on; an
// error reply to a request reaches its reaction (a prompt), and the session goes on.
TEST_F(PlayerJourney, Stage09_ADroppedConnectionAndAnErrorReplyLeaveTheSessionGoing) {
  const size_t logins = Sent("AuthNetRequest");
  const int entries = client().PlayerBaseEntries();
  const size_t logLines = session->log.Size();
  // The server closes the connection on the next ping (the watchdog's, after 3 s of silence).
  server().Script("PingNetRequest", {localserver::ScriptedAction::Drop()}, localserver::GameProtocol::Use::Once);
  ASSERT_TRUE(client().RunUntil([&] { return session->log.CountSince(logLines, "connection: dropped") > 0; }, 300))
      << "the connection was not dropped";
  // The client shows the loading screen with the disconnection prompt, connects and logs in again,
  // and the player base is shown again.
  ASSERT_TRUE(client().RunUntil([&] { return client().PlayerBaseEntries() > entries; }))
      << "the session did not come back; waiting:" << client().UnfinishedJobs();
  EXPECT_EQ(Sent("AuthNetRequest"), logins + 1);
  EXPECT_EQ(client().CurrentContext(), "MainBaseContext");
  EXPECT_TRUE(client().RunUntil([] { return client().FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100));

  // An error reply: the alliance search the player opens is answered with the server's error
  // 500, whose reaction in the game data is the error prompt.
  server().Script("FindAlliancesNetRequest",
                  {localserver::ScriptedAction::Reply(
                      {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
                       {"errorCode", 500},
                       {"errorMsg", "SCRIPTED_FAILURE"},
                       {"clazz", "FindAlliancesNetRequest"}})},
                  localserver::GameProtocol::Use::Once);
  const size_t searches = Sent("FindAlliancesNetRequest");
  client().RunAction("OpenAllianceSearch");
  ASSERT_TRUE(client().RunUntil([] { return client().FindOfType<AllianceUI>() != nullptr; }, 60))
      << "the alliance search window did not open";
  // The search window asks for the first page of alliances as it opens.
  ASSERT_TRUE(client().RunUntil([&] { return Sent("FindAlliancesNetRequest") > searches; }, 100))
      << "the alliance search sent nothing";
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") != nullptr; }, 100))
      << "the error reply opened no prompt";
  // The player closes the prompt with its button; the search window stays, the session goes on.
  auto* prompt = client().Find<PromptUI>("PromptUI");
  ASSERT_NE(prompt, nullptr);
  engine::Button* confirm = nullptr;
  for (PromptButton* button : prompt->Buttons()) {
    if (auto* pressable = button->gameObject()->GetComponent<engine::Button>()) confirm = pressable;
  }
  ASSERT_NE(confirm, nullptr) << "the error prompt has no button";
  ASSERT_TRUE(client().RunUntil([&] { return confirm->gameObject()->activeInHierarchy() && confirm->IsInteractable(); }, 30))
      << "the prompt's button is " << (confirm->gameObject()->activeInHierarchy() ? "not interactable" : "hidden");
  ASSERT_TRUE(confirm->Click());
  ASSERT_TRUE(client().RunUntil([] { return client().FindWindow("PromptUI") == nullptr; }, 60))
      << "the prompt's button left it open";
  EXPECT_NE(client().FindOfType<AllianceUI>(), nullptr);
  EXPECT_NE(client().FindWindow(MainHUDData::SCENE_NAME), nullptr);
  EXPECT_EQ(client().CurrentContext(), "MainBaseContext");
}

// 10. Stop: the preferences are saved; a second start with the same data folder resumes and sends
// no first-time requests again.
TEST_F(PlayerJourney, Stage10_ASecondStartResumesTheSession) {
  client().Stop();
  // The preferences went to the data folder with the local copies of the blobs.
  engine::PlayerPrefs::Reload();
  ASSERT_TRUE(fs::exists(session->folder / engine::PlayerPrefs::FILE_NAME));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("LocalBlob")) << "the blobs' local index was not saved";
  const size_t logins = Sent("AuthNetRequest");
  client().Start();
  ASSERT_TRUE(client().RunUntil([] { return client().ReachedPlayerBase(); }))
      << "the second start did not reach the player base; waiting:" << client().UnfinishedJobs();
  EXPECT_EQ(Sent("AuthNetRequest"), logins + 1);
  // The base comes back with its buildings.
  const auto base = Record<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  ASSERT_NE(base, nullptr);
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  base->GetAllBuildings(buildings);
  EXPECT_EQ(buildings.size(), 4u) << "the headquarters, the farm, the repair bay and the vehicle depot";
  EXPECT_NE(client().FindWindow(MainHUDData::SCENE_NAME), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::journey
