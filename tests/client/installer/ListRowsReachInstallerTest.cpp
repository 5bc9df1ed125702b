// The rows of the plain lists of the started client's windows, as a finger meets them: each row a
// row's height from the one before, so that a tap at a row's control presses that row's control
// and not a copy of it drawn over it. Against the local server over loopback, whose sample world
// gives each list several rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/flow/LoadingScreenScene.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/IDataCenter.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Transform.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/client/installer/LoopbackClient.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/TestPlatformSettings.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/BaseScript.h"
#include "screens/economy/research/TechUI.h"
#include "screens/social/quests/tasks/TaskWindows.h"
#include "social/quests/hud/RecommendedNextBackpack.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class ListRowsReachInstallerTest : public testing::BundleClientTest {
 protected:
  ListRowsReachInstallerTest() : BundleClientTest("vyk-list-rows-reach") {}

  void StartClient() {
    ASSERT_NO_FATAL_FAILURE(BundleClientTest::StartClient());
    ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  }

  // The shown copies of the list row at pRow (a path below the window, ending in the row's name)
  // that carry a pressable control.
  static std::vector<engine::Button*> RowControls(const engine::GameObject& pWindow, std::string_view pRowPath) {
    std::vector<engine::Button*> found;
    for (engine::Button* button : pWindow.GetComponentsInChildren<engine::Button>(false)) {
      const std::string path = ::vyk::testing::PathBelow(button->transform(), pWindow.transform());
      if (path.rfind(std::string(pRowPath) + "(Clone)", 0) == 0 && button->IsInteractable()) found.push_back(button);
    }
    return found;
  }

  static std::string Controls(const engine::GameObject* pWindow) {
    if (pWindow == nullptr) return "(no window)";
    std::string text;
    for (engine::Button* button : pWindow->GetComponentsInChildren<engine::Button>(false)) {
      text += ::vyk::testing::PathBelow(button->transform(), pWindow->transform()) + "; ";
    }
    return text;
  }

  // Opens the window, waits until it takes touches with at least two shown controls in copies of
  // each of pRows, and names every row control a tap at its centre misses.
  void ExpectEveryRowReached(std::shared_ptr<WindowUIData> pData, const char* pWindowPath, std::vector<const char*> pRows) {
    ASSERT_NE(Stack(), nullptr);
    Stack()->OpenWindow(std::move(pData));
    engine::GameObject* window = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      window = ::vyk::testing::UIProbe::Find(pWindowPath);
      auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
      if (caster == nullptr || !caster->enabled() || !window->activeInHierarchy()) return false;
      for (const char* row : pRows) {
        if (RowControls(*window, row).size() < 2) return false;
      }
      return true;
    }, 900)) << pWindowPath << " shows two rows of each list; its controls: " << Controls(window);
    for (const char* row : pRows) {
      std::vector<std::string> missed;
      for (engine::Button* button : RowControls(*window, row)) {
        const std::string touched = ::vyk::testing::TapMisses(*button, window->transform());
        if (!touched.empty()) {
          const engine::Vector2 at = ::vyk::testing::UIProbe::Centre(*button->gameObject());
          missed.push_back(::vyk::testing::PathBelow(button->transform(), window->transform()) + " at " +
                           std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + " (touches " +
                           touched + ")");
        }
      }
      EXPECT_EQ(missed, std::vector<std::string>{}) << row;
    }
  }
};

TEST_F(ListRowsReachInstallerTest, AFingerReachesEachRowOfTheThingsToDoLists) {
  StartClient();
  ExpectEveryRowReached(std::make_shared<ThingsToDoUIData>(), "WindowStacks/PlayerBaseStack/ThingsToDoUI",
                        {"SortMenu/Entry", "TaskList/Row"});
}

// The recommended tab of the things-to-do window, tapped: its rows are the recommended actions'
// cards, each row showing its card's state (and description), and a task row shows neither.
TEST_F(ListRowsReachInstallerTest, TheRecommendedTabShowsEachActionsStateOnItsRow) {
  StartClient();
  ASSERT_NE(Stack(), nullptr);
  Stack()->OpenWindow(std::make_shared<ThingsToDoUIData>());
  constexpr const char* WINDOW = "WindowStacks/PlayerBaseStack/ThingsToDoUI";
  engine::GameObject* window = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    window = ::vyk::testing::UIProbe::Find(WINDOW);
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return caster != nullptr && caster->enabled() && window->activeInHierarchy() && !RowControls(*window, "TaskList/Row").empty();
  }, 900)) << "the tasks tab shows its rows";
  // The rows' states as shown, in order.
  const auto shownStates = [&] {
    std::vector<std::string> states;
    engine::Transform* list = window->transform()->Find(tasks::ThingsToDoUI::TASK_LIST);
    if (list == nullptr) return states;
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      states.push_back(::vyk::testing::UIProbe::LabelText(*row->transform(), tasks::ThingsToDoUI::ROW_STATE));
    }
    return states;
  };
  for (const std::string& state : shownStates()) EXPECT_EQ(state, "") << "a task row has no state of its own";
  engine::GameObject* tab = window->transform()->Find(std::string(tasks::ThingsToDoUI::TAB_BUTTONS) + "/Recommended")->gameObject();
  ASSERT_EQ(::vyk::testing::UIProbe::Tap(*tab), tab);
  std::vector<std::string> states;
  EXPECT_TRUE(RunUntil([&] {
    states = shownStates();
    return !states.empty() && std::find(states.begin(), states.end(), "") == states.end();
  }, 300)) << "each recommended row shows its state";
  for (const std::string& state : states) {
    EXPECT_TRUE(state == recommended::RecommendedNextBackpack::STATE_COLLECTED || state == recommended::RecommendedNextBackpack::STATE_COMPLETED ||
                state == recommended::RecommendedNextBackpack::STATE_CURRENT || state == recommended::RecommendedNextBackpack::STATE_FUTURE)
        << state;
  }
  // Each recommended row tells where its objective stands (the current amount of the target, a bar
  // as wide as its share done) and what the action gives (one entry per reward, its amount), as its
  // card holds them; the header over the list, when the list names a card for it, shows that card.
  const auto number = [](UIModelContextBase* pContext, const char* pKey) {
    library::Value value;
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value.ToString() : std::string("(none)");
  };
  // A card without an objective (none of its numbers) shows neither the amounts nor the bar.
  const auto progressShown = [&](const engine::Transform& pAt, UIModelContextBase* pContext) {
    engine::Transform* bar = pAt.Find("ProgressBar");
    engine::Transform* amount = pAt.Find("Amount");
    const auto* element = bar != nullptr ? bar->gameObject()->GetComponent<engine::LayoutElement>() : nullptr;
    if (amount == nullptr || element == nullptr) return false;
    library::Value progress;
    if (!pContext->SearchWithKey("progress", progress, false)) {
      return !amount->gameObject()->activeInHierarchy() && !bar->gameObject()->activeInHierarchy();
    }
    return ::vyk::testing::UIProbe::LabelText(pAt, "Amount") == number(pContext, "currentAmount") + " / " + number(pContext, "targetAmount") &&
           element->flexibleWidth() == progress.TryToSingle().value_or(-1);
  };
  const auto rewardsShown = [](const engine::Transform& pAt) {
    std::vector<std::string> amounts;
    engine::Transform* rewards = pAt.Find("Rewards");
    if (rewards == nullptr) return amounts;
    for (engine::GameObject* reward : ::vyk::testing::UIProbe::ShownChildren(*rewards)) {
      amounts.push_back(::vyk::testing::UIProbe::LabelText(*reward->transform(), "Amount"));
    }
    return amounts;
  };
  const auto rewardsHeld = [](UIModelContextBase* pContext) {
    std::vector<std::string> amounts;
    library::ValueListPtr given;
    if (pContext == nullptr || !pContext->SearchWithKey("rewards", given, false) || !given) return amounts;
    for (const library::Value& reward : *given) {
      const library::ValueDictionaryPtr entry = reward.AsDictionary();
      const library::Value* amount = entry ? entry->TryGet(std::string("Amount")) : nullptr;
      amounts.push_back(amount != nullptr ? amount->ToString() : std::string("?"));
    }
    return amounts;
  };
  // Every shown row of the list as it shows its rewards and as its card holds them; with pProgress
  // also where its objective stands.
  std::string seen;
  const auto rowsShowTheirCards = [&](bool pProgress) {
    seen.clear();
    engine::Transform* list = window->transform()->Find(tasks::ThingsToDoUI::TASK_LIST);
    const std::vector<engine::GameObject*> rows = list != nullptr ? ::vyk::testing::UIProbe::ShownChildren(*list) : std::vector<engine::GameObject*>{};
    bool all = !rows.empty();
    bool anyReward = false;
    for (engine::GameObject* row : rows) {
      UIModelContextBase* context = row->GetComponent<UIModelContextBase>();
      const std::vector<std::string> shown = rewardsShown(*row->transform());
      const std::vector<std::string> heldRewards = rewardsHeld(context);
      seen += ::testing::PrintToString(shown) + " of " + ::testing::PrintToString(heldRewards) + ", amount " +
              ::vyk::testing::UIProbe::LabelText(*row->transform(), "Amount") + " of " + number(context, "currentAmount") + " / " +
              number(context, "targetAmount") + " at " + number(context, "progress") + "; ";
      anyReward = anyReward || !shown.empty();
      all = all && shown == heldRewards && (!pProgress || progressShown(*row->transform(), context));
    }
    return all && anyReward;
  };
  EXPECT_TRUE(RunUntil([&] { return rowsShowTheirCards(true); }, 300)) << seen;
  engine::Transform* header = window->transform()->Find("Header");
  ASSERT_NE(header, nullptr);
  UIModelContextBase* root = window->GetComponent<UIModelContextBase>();
  if (number(root, "currentAmount") != "(none)") {
    EXPECT_TRUE(RunUntil([&] {
      return progressShown(*header, root) && rewardsShown(*header) == rewardsHeld(root) &&
             ::vyk::testing::UIProbe::LabelText(*header, "Description") == number(root, "description");
    }, 60)) << ::vyk::testing::UIProbe::LabelText(*header, "Amount") << " of " << number(root, "currentAmount") << " / "
            << number(root, "targetAmount");
  }

  // The achievements tab: each achievement's row shows its rewards.
  engine::GameObject* achievementsTab = window->transform()->Find(std::string(tasks::ThingsToDoUI::TAB_BUTTONS) + "/Achievements")->gameObject();
  ASSERT_EQ(::vyk::testing::UIProbe::Tap(*achievementsTab), achievementsTab);
  EXPECT_TRUE(RunUntil([&] { return rowsShowTheirCards(false); }, 300)) << seen;
}

// The settings window as a finger meets it: every control, the title bar's among them, takes the
// tap at its point (no language row's flag reaching over a control beside its row), and back,
// tapped, closes the window.
TEST_F(ListRowsReachInstallerTest, AFingerReachesEachLanguageAndResolutionOfTheSettings) {
  StartClient();
  ExpectEveryRowReached(std::make_shared<SettingUIData>(), "WindowStacks/PlayerBaseStack/SettingUI",
                        {"Languages/Item", "Resolutions/Item"});
  engine::GameObject* window = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/SettingUI");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window), std::vector<std::string>{});
  engine::GameObject* back = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/SettingUI/TitleBar/Back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::Tap(*back), back) << "the title bar's back control takes the tap at its point";
  EXPECT_TRUE(RunUntil([] { return ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/SettingUI") == nullptr ||
                                   !::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/SettingUI")->activeInHierarchy(); }, 300))
      << "back closes the window";
}

// The standings of a leaderboard, one row per participant in the scrolled grid, as a finger
// meets them: each row takes the tap at its point, and so do the window's paging, calendar and
// own-standing controls beside the grid.
TEST_F(ListRowsReachInstallerTest, AFingerReachesEachStandingAndEveryControlOfTheLeaderboard) {
  ASSERT_NO_FATAL_FAILURE(BundleClientTest::StartClient([](::vyk::nettest::Server& pServer) {
    localserver::LeaderboardOptions boards;
    boards.defaultBoard = localserver::LeaderboardScript::SampleBoard(40, 0, 0);
    localserver::LeaderboardScript(boards).Install(pServer.protocol);
  }));
  ASSERT_TRUE(RunUntil(MainHudTakesTouches, 600)) << "the main HUD shows";
  ExpectEveryRowReached(std::make_shared<LeaderboardUIData>("SampleBoard"), "WindowStacks/PlayerBaseStack/LeaderboardUI",
                        {"ScrollView/LeaderboardArray/LeaderboardRow"});
  engine::GameObject* window = ::vyk::testing::UIProbe::Find("WindowStacks/PlayerBaseStack/LeaderboardUI");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window), std::vector<std::string>{});
}

// Each research tree of the sample, chosen by a tap on its button, as a finger meets it: each
// node, its speed-up and its free finish take the tap at their own points (no node drawn over a
// neighbour's buttons), and so do the title bar's controls; back returns to the selection.
TEST_F(ListRowsReachInstallerTest, AFingerReachesEachNodeOfTheResearchTreeAndItsButtons) {
  StartClient();
  ASSERT_NE(Stack(), nullptr);
  Stack()->OpenWindow(std::make_shared<TechUIData>());
  constexpr const char* WINDOW = "WindowStacks/PlayerBaseStack/TechUI";
  engine::GameObject* window = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    window = ::vyk::testing::UIProbe::Find(WINDOW);
    auto* caster = window != nullptr ? window->GetComponent<engine::GraphicRaycaster>() : nullptr;
    return caster != nullptr && caster->enabled() && window->activeInHierarchy() && !RowControls(*window, TechUI::TREE_ITEMS + std::string("/Item")).empty();
  }, 900)) << "the tree selection shows its buttons; controls: " << Controls(window);
  const std::string treeButtons = TechUI::TREE_ITEMS + std::string("/Item");
  const size_t trees = RowControls(*window, treeButtons).size();
  std::vector<std::string> names;
  for (size_t tree = 0; tree < trees; ++tree) {
    // The tree chosen by a tap on its button of the selection.
    engine::Button* choice = RowControls(*window, treeButtons).at(tree);
    ASSERT_EQ(::vyk::testing::UIProbe::Tap(*choice->gameObject()), choice->gameObject()) << "tree " << tree;
    std::vector<engine::Button*> nodes;
    RunUntil([] { return false; }, 10);
    engine::Transform* list = window->transform()->Find(std::string("TechTreeScrollRect/TechTreeRoot/") + TechUI::TECH_ITEMS);
    ASSERT_NE(list, nullptr);
    for (engine::GameObject* node : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      if (auto* button = node->GetComponent<engine::Button>()) nodes.push_back(button);
    }
    for (engine::Button* node : nodes) names.push_back(node->gameObject()->name());
    EXPECT_EQ(::vyk::testing::UnreachedControls(*window), std::vector<std::string>{}) << "tree " << tree;
    for (engine::Button* node : nodes) {
      for (const char* part : {TechUI::NODE_SPEED_UP_BUTTON, TechUI::NODE_FINISH_FREE_BUTTON}) {
        engine::Transform* control = node->transform()->Find(part);
        ASSERT_NE(control, nullptr) << node->gameObject()->name() << "/" << part;
        EXPECT_EQ(::vyk::testing::TapMisses(*control->gameObject()->GetComponent<engine::Button>(), window->transform()), "")
            << node->gameObject()->name() << "/" << part;
      }
    }
    // Back to the selection.
    engine::GameObject* back = window->transform()->Find("TitleBar/Back")->gameObject();
    ASSERT_EQ(::vyk::testing::UIProbe::Tap(*back), back);
    RunUntil([] { return false; }, 5);
  }
  EXPECT_FALSE(names.empty()) << "the sample's trees show their nodes";
}

}  // namespace
}  // namespace vyk::quillon
