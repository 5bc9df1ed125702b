// The research tree: the layout of nodes and lines, and the window's trees, node states and
// handlers on the current game stack.
#include <gtest/gtest.h>

#include "binding/views/UIModelTimeViews.h"
#include "screens/economy/research/TechLevelTable.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/TechGameData.h"
#include "economy/research/TechSharedDataInternal.h"
#include "logic/actions/ITechManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Button.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "ui/windows/input/OnDeviceBackKey.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/economy/research/TechTreeLayout.h"
#include "screens/economy/research/TechUI.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// Checks the arithmetic of the tree layout on its own, then runs the research window on a window
// stack. This helper makes a technology whose level n takes 100 x n seconds. The fixture binds two
// small trees, a condition evaluator with an editable set of passing levels, and a manager that
// records free finishes. Research() writes progress and notifies the container the window follows,
// and Node() and Key() read back what a node shows. Tables, conditions and first progress are set
// before Open(), while later changes need a notification to reach the window.
data::TechData MakeTech(int32_t pId, int32_t pType, float pX, float pY, std::vector<data::requirement::Technology> pNeeds = {},
                    int32_t pLevels = 2) {
  data::TechData tech;
  tech.TechId = pId;
  tech.TechType = pType;
  tech.TechName = "tech" + std::to_string(pId);
  tech.X = pX;
  tech.Y = pY;
  tech.UnlockTechConditions = std::move(pNeeds);
  tech.Levels.emplace();
  for (int32_t level = 1; level <= pLevels; ++level) {
    data::TechLevelData row;
    row.LevelId = level;
    row.DurationCost = 100 * level;
    tech.Levels->push_back(row);
  }
  return tech;
}

TEST(TechTreeLayoutTest, NodesStandAtTheirFractionsAndLinesPointAtTheirRequirements) {
  const auto a = MakeTech(1, 1, 0.0F, 0.0F);
  // Needs technology 1 at level 1; this is the requirement that the line is drawn for.
  const auto b = MakeTech(2, 1, 100.0F, 200.0F, {{1, 1}});
  TechTreeLayout layout;
  layout.Prepare(1, {&a, &b}, 1600.0F, 9070.0F);
  // Positions are fractions of the spread, with Y turned over: Y 0 of 0 to 200 becomes 1, the top,
  // and Y 200 becomes 0.
  EXPECT_EQ(layout.Position(1), std::make_pair(0.0F, 1.0F)) << "the smallest Y at the top";
  EXPECT_EQ(layout.Position(2), std::make_pair(1.0F, 0.0F));
  EXPECT_FLOAT_EQ(layout.Height(1), 9070.0F);
  // The 1 can't mean technology 1, which has no requirements; the entry found is the need of
  // technology 2.
  ASSERT_EQ(layout.Requirements(1).size(), 1U);
  const auto& line = layout.Requirements(1)[0].line;
  ASSERT_TRUE(line);
  // X is measured from the middle of the sheet: the node stands at fraction 1 of a width of 1600,
  // so (1 - 0.5) x 1600 = 800.
  EXPECT_FLOAT_EQ(line->startX, 800.0F);
  // Y is measured downwards from the top edge, so a node at fraction 0 starts at the full height
  // below it.
  EXPECT_FLOAT_EQ(line->startY, -9070.0F);
  // The line runs across the whole sheet, 1600 wide and 9070 high: the root of 1600² + 9070² is
  // about 9210.04.
  EXPECT_NEAR(line->length, 9210.0434F, 0.01F);
  // Degrees away from straight up: the arc tangent of 1600 / 9070 is about 10.004. It is positive
  // for a line leaning to the left.
  EXPECT_NEAR(line->angle, 10.004377F, 1e-3F);
}

TEST(TechTreeLayoutTest, AOneColumnTreeCentresItsNodesAndALaterTreeHasNoLine) {
  const auto a = MakeTech(1, 1, 5.0F, 0.0F);
  // Technology 3 is of another type, so it is not among the nodes handed over with this tree.
  const auto b = MakeTech(2, 1, 5.0F, 10.0F, {{1, 1}, {3, 1}});
  const auto c = MakeTech(3, 2, 0.0F, 0.0F);
  TechTreeLayout layout;
  layout.Prepare(1, {&a, &b}, 1600.0F, 9070.0F);
  // Runs after the requirements of the first tree were worked out and does not go back to give
  // them a line.
  layout.Prepare(2, {&c}, 1600.0F, 9070.0F);
  EXPECT_EQ(layout.Position(1), std::make_pair(0.5F, 1.0F)) << "no X spread: the middle, not a division by 0";
  EXPECT_EQ(layout.Position(3), std::make_pair(0.5F, 0.5F)) << "a single node sits in the middle";
  const auto& needs = layout.Requirements(1);
  ASSERT_EQ(needs.size(), 2U) << "in the order of the unlock conditions";
  ASSERT_TRUE(needs[0].line);
  // Both nodes stand at X fraction 0.5, so the line has no sideways part.
  EXPECT_NEAR(needs[0].line->angle, 0.0F, 1e-3F) << "straight up";
  EXPECT_FALSE(needs[1].line) << "technology 3 belongs to a tree prepared later";
}

// Two trees: combat (1) with techs 10 and 11 (11 needs 10 at level 1), defence (2) with 20 (3
// levels) and 21; research conditions pass for the techs in `open`.
class TreeGameData final : public testing::NullGameData {
 public:
  // Fills all three tables up front; the window then reads them through the overridden getters.
  TreeGameData() {
    data::TechDataStorage techs;
    techs.techs.emplace();
    // The two nodes of a tree differ in X and Y, so they land in opposite corners of the sheet.
    // Technology 20 has three levels, which makes level 3 its last one.
    for (const auto& tech : {MakeTech(10, 1, 0, 0), MakeTech(11, 1, 10, 10, {{10, 1}}), MakeTech(20, 2, 0, 0, {}, 3), MakeTech(21, 2, 10, 10, {{20, 1}})}) {
      techs.techs->push_back(tech);
    }
    techTable = std::make_shared<TechGameData>(std::move(techs));
    data::TechTreeDataStorage trees;
    for (int32_t type : {1, 2}) {
      data::TechTreeData tree;
      tree.TechType = type;
      tree.Reference = "tree" + std::to_string(type);
      trees.techTrees.push_back(tree);
    }
    treeTable = std::make_shared<TechTreeGameData>(std::move(trees));
    data::GameVariablesDataStorage variables;
    // This is the span of 300 seconds in which a running research may be finished for free. The
    // tests use 100 seconds to be inside it.
    variables.PlayerVariableByName.insert_or_assign(
        "FinishForFreeResearchSeconds",
        data::PlayerVariable("FinishForFreeResearchSeconds", 1, std::make_shared<data::BoostableLong>(300, std::vector<int32_t>{}, "")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  // Returns whatever the field holds at the moment, so a test can replace a whole table before it
  // opens the window.
  std::shared_ptr<const TechGameData> Tech() const override { return techTable; }
  std::shared_ptr<const TechTreeGameData> TechTrees() const override { return treeTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const TechGameData> techTable;
  std::shared_ptr<const TechTreeGameData> treeTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
};

// Records the ids finished for free. Upgrades return no task and the queue is never busy, so
// nothing here holds a handler back.
class FreeFinishes final : public ITechManager {
 public:
  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t) override { return nullptr; }
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t) override { return nullptr; }
  bool IsTechQueueBusy() const override { return false; }
  void FinishTechForFree(int32_t pId) override { finished.push_back(pId); }
  std::vector<int32_t> finished;
};

class TechUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // The window scenes have to be registered before a test opens a window.
    manufacturing::ProductionWindowScenes::Register();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IConditionEvaluator>(evaluator);
    container.BindInstance<ITechManager>(finishes);
    // The container is typed on the shared base, while the fixture keeps the internal type, whose
    // writing methods Research() needs.
    techsContainer = h.dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
    // Pairs of technology id and level whose conditions pass. A test erases one to make that
    // technology fail.
    evaluator->researchable = {{10, 1}, {11, 1}, {20, 1}, {21, 1}};
  }
  // Settles before looking, since the window is opened through the stack. The result is null if
  // the top HUD window is of another type, so callers assert on it.
  TechUI* Open(std::shared_ptr<TechUIData> pData) {
    Stack()->ShuffleOpen(std::move(pData));
    Settle();
    return Top<TechUI>("HUD");
  }
  // Searches only the nodes of the tree now shown and returns null for any other technology. Items
  // are pooled and mapped again on a tree change, so a node should be looked up anew after a
  // switch and not kept.
  UIModelContextBase* Node(TechUI* pWindow, int32_t pTechId) {
    for (auto* node : pWindow->List(TechUI::TECH_ITEMS)->GetItems<UIModelContextBase>()) {
      int32_t id = 0;
      // An item without an id is passed over, not taken for technology 0.
      if (node->SearchWithKey(TechUI::TECH_ID_KEY, id, false) && id == pTechId) return node;
    }
    return nullptr;
  }
  static std::string Key(UIModelContextBase* pContext, const char* pKey) {
    Value value;
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value.ToString() : "<none>";
  }
  // pLevel is the level already reached: (10, 0, 100) means the first research of 10 is running
  // with 100 seconds left. With no seconds left the end time is 0, which stands for no running
  // research.
  void Research(int32_t pTech, int32_t pLevel, float pSecondsLeft) {
    techs->ReceiveTechInfo(1, pTech, pLevel, pSecondsLeft > 0 ? library::Time::Default().RealTime() + pSecondsLeft : 0.0F);
    // The running researches are put in order after the record is written and before anyone is
    // notified. Otherwise the window would pick the first-ending one from an outdated order.
    techs->UpdatedOrderedTechs();
    techsContainer->NotifyChange();
  }

  std::shared_ptr<TreeGameData> gameData = std::make_shared<TreeGameData>();
  std::shared_ptr<productiontest::SetEvaluator> evaluator = std::make_shared<productiontest::SetEvaluator>();
  std::shared_ptr<FreeFinishes> finishes = std::make_shared<FreeFinishes>();
  std::shared_ptr<TechSharedDataInternal> techs = std::make_shared<TechSharedDataInternal>();
  std::shared_ptr<library::DataContainer<TechSharedData>> techsContainer;
};

TEST_F(TechUITest, OpeningOnTheDefenceTreeShowsItAtOnceOnItsFullSheet) {
  // A tree type in the data opens that tree directly; without one the window starts on the
  // selection.
  TechUI* window = Open(std::make_shared<TechUIData>(2));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->currentTreeType(), 2);
  EXPECT_EQ(window->ScreenState()->GetCurrentState()->StateName, "TechTreeView");
  EXPECT_FLOAT_EQ(window->Rect(TechUI::TREE_ROOT)->sizeDelta().y, 9070.0F);
  EXPECT_EQ(window->List(TechUI::TECH_ITEMS)->GetItems().size(), 2U);
  ASSERT_EQ(window->List(TechUI::TECH_LINKS)->GetItems().size(), 1U);
  UIModelContextBase* line = window->List(TechUI::TECH_LINKS)->GetItems<UIModelContextBase>()[0];
  EXPECT_EQ(Key(line, "LineState"), "TechInactiveLineIcon") << "technology 20 is not researched";
  EXPECT_EQ(Key(line, "LineActiveColor"), "TechLineActive") << "no colour pair for the tree: the fallbacks";
  auto* node = Node(window, 20)->GetComponent<engine::RectTransform>();
  // The anchor is the layout position itself: technology 20 has the smallest X and Y of its tree,
  // so it stands at the left and the top.
  EXPECT_EQ(node->anchorMin(), engine::Vector2(0.0F, 1.0F));
  EXPECT_FLOAT_EQ(node->anchoredPosition().y, -157.25F);

  // From a tree, this first step back changes only the screen state.
  window->CloseOrBackTechUI();
  EXPECT_EQ(window->ScreenState()->GetCurrentState()->StateName, "TechTreeSelection") << "back returns to the selection";
  EXPECT_EQ(Top<TechUI>("HUD"), window) << "without closing";
  EXPECT_EQ(window->List(TechUI::TREE_ITEMS)->GetItems().size(), 2U) << "one button per tree";
}

TEST_F(TechUITest, NodesShowTheirStatesAndOnlyTheFirstEndingResearchRuns) {
  Research(20, 3, 0.0F);   // mastered
  Research(21, 1, 0.0F);   // in progress, level 1 of 2
  Research(10, 0, 100.0F);  // its first research runs, ends first
  Research(11, 0, 900.0F);  // also running, ends later
  // Fails the level-1 conditions of 11 alone, before the window opens and works out the node
  // states.
  evaluator->researchable.erase({11, 1});
  TechUI* window = Open(std::make_shared<TechUIData>());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ScreenState()->GetCurrentState()->StateName, "TechTreeSelection");
  window->OnTechTreeClicked(1);
  EXPECT_EQ(Key(Node(window, 10), "TechLevel"), "0");
  // Level 0 with passing conditions: it may be researched but has not gained a level.
  EXPECT_EQ(Key(Node(window, 10), "TechState"), "Unlocked");
  EXPECT_EQ(Key(Node(window, 10), "ResearchState"), "ResearchFinishFree") << "100 s, within the 300 s window";
  EXPECT_EQ(Key(Node(window, 11), "ResearchState"), "NotResearching") << "only the first-ending research shows";
  EXPECT_EQ(Key(Node(window, 11), "TechState"), "Locked") << "requirements met, level-1 conditions fail";
  Value remaining;
  ASSERT_TRUE(Node(window, 10)->SearchWithKey("ResearchTimeRemaining", remaining, false));
  // The time shown belongs to the level being researched. From level 0 that is level 1, which
  // takes 100 x 1 seconds.
  EXPECT_FLOAT_EQ(remaining.AsRecord<library::ElapsedTime>()->Total(), 100.0F) << "level 1's duration";

  window->OnTechTreeClicked(2);
  EXPECT_EQ(Key(Node(window, 20), "TechState"), "Mastered");
  EXPECT_EQ(Key(Node(window, 21), "TechState"), "Progress");
  // Technology 20 has reached level 3, above the level 1 that 21 asks for, so the line is active.
  EXPECT_EQ(Key(window->List(TechUI::TECH_LINKS)->GetItems<UIModelContextBase>()[0], "LineState"), "TechActiveLineIcon");
}

// An open tree follows the research record and the player's buildings: a level reached while
// the window is open shows on its node, and a building change re-checks the level-1 conditions.
class NoBuildings final : public PlayerBaseSharedData {
 public:
  // There are no buildings to find. The test needs an object of this type only so that its
  // container can announce a change.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>&) const override {}
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
};

TEST_F(TechUITest, AnOpenTreeFollowsResearchAndBuildingChanges) {
  std::shared_ptr<PlayerBaseSharedData> base = std::make_shared<NoBuildings>();
  // Created before the window opens, so that it is there for the window to follow.
  auto baseContainer = h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, base);
  Research(10, 0, 100.0F);
  TechUI* window = Open(std::make_shared<TechUIData>(1));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Key(Node(window, 10), "ResearchState"), "ResearchFinishFree");
  // Level 1 of 2 with nothing running, so the node turns from a running research to "Progress".
  Research(10, 1, 0.0F);
  EXPECT_EQ(Key(Node(window, 10), "TechLevel"), "1") << "the research record's change reaches the open node";
  EXPECT_EQ(Key(Node(window, 10), "ResearchState"), "NotResearching");
  EXPECT_EQ(Key(Node(window, 10), "TechState"), "Progress");
  // Erasing the pair changes nothing on the screen by itself; the node follows once the
  // notification below arrives.
  evaluator->researchable.erase({10, 1});
  baseContainer->NotifyChange();
  // The node still has level 1, so failing level-1 conditions outweigh the progress made.
  EXPECT_EQ(Key(Node(window, 10), "TechState"), "Locked") << "a building change re-checks the conditions";
}

TEST_F(TechUITest, HandlersNeedATechIdAndOpenOrFinishTheirResearch) {
  Research(10, 0, 100.0F);
  TechUI* window = Open(std::make_shared<TechUIData>(1));
  ASSERT_NE(window, nullptr);
  // Lines are list items too, but carry no technology id, which makes one a handy wrong argument
  // for the handlers.
  UIModelContextBase* empty = window->List(TechUI::TECH_LINKS)->GetItems<UIModelContextBase>()[0];
  window->OnTechSelected(empty);
  window->OnFinishFreeClicked(empty);
  EXPECT_TRUE(finishes->finished.empty()) << "a line has no \"TechID\"";
  EXPECT_EQ(Top<ResearchUI>("HUD"), nullptr);
  // The same handler with a real node passes that node's id on to the manager.
  window->OnFinishFreeClicked(Node(window, 10));
  EXPECT_EQ(finishes->finished, std::vector<int32_t>{10});
  window->OnTechSelected(Node(window, 10));
  Settle();
  ResearchUI* research = Top<ResearchUI>("HUD");
  ASSERT_NE(research, nullptr) << "the research window of the node";
  // The window's copy of its scene feeds its own level table.
  TechLevelTable* table = research->LevelTable();
  ASSERT_NE(table, nullptr);
  // The view sits on the table's own object, and the check below makes sure it refers to this very
  // table.
  auto* view = table->gameObject()->GetComponent<UIModelInfoTableView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Table.Get(), table);
}

// The scene's controls: a tree button shows its own tree, a node's buttons run their handler with
// that node's context, also after the pooled items were mapped again for another tree.
TEST_F(TechUITest, TreeButtonsAndNodeControlsRunTheirHandlersWithTheirOwnItem) {
  Research(10, 0, 100.0F);
  TechUI* window = Open(std::make_shared<TechUIData>());
  ASSERT_NE(window, nullptr);
  // Clicks the item itself for a null path, or else the child at that path. A child or button that
  // isn't there gives false, so the assertion at the call reports it.
  const auto press = [](UIModelContextBase* pItem, const char* pPath) {
    engine::Transform* holder = pPath == nullptr ? pItem->transform() : pItem->transform()->Find(pPath);
    auto* button = holder != nullptr ? holder->gameObject()->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
  };
  const auto trees = window->List(TechUI::TREE_ITEMS)->GetItems<UIModelContextBase>();
  ASSERT_EQ(trees.size(), 2U);
  // Tree 2 is shown first and tree 1 last, so the presses that follow act on nodes that were
  // mapped twice.
  for (const auto& [index, type] : std::vector<std::pair<size_t, int32_t>>{{1, 2}, {0, 1}}) {
    window->CloseOrBackTechUI();
    ASSERT_TRUE(press(trees[index], nullptr));
    EXPECT_EQ(window->currentTreeType(), type) << "the button of tree " << type;
    EXPECT_EQ(window->ScreenState()->GetCurrentState()->StateName, "TechTreeView");
  }
  // Tree 1 was mapped over the nodes of tree 2: each node's buttons act for it alone.
  ASSERT_TRUE(press(Node(window, 10), TechUI::NODE_FINISH_FREE_BUTTON));
  EXPECT_EQ(finishes->finished, std::vector<int32_t>{10});
  // Technology 11 has no research running, yet its press arrives under its own id. A handler left
  // over from the earlier mapping would add another id here.
  ASSERT_TRUE(press(Node(window, 11), TechUI::NODE_FINISH_FREE_BUTTON));
  EXPECT_EQ(finishes->finished, (std::vector<int32_t>{10, 11}));
  ASSERT_TRUE(press(Node(window, 10), TechUI::NODE_SPEED_UP_BUTTON));
  Settle();
  auto* speedUps = Top<SpeedUpsCarouselUI>("HUD");
  ASSERT_NE(speedUps, nullptr) << "the node's speed-up opens the speed-up window";
  // Closed again so that the tree is the top window before the next node is pressed.
  speedUps->CloseWindow();
  Settle();
  // With no path, the press goes to the button of the node itself.
  ASSERT_TRUE(press(Node(window, 11), nullptr));
  Settle();
  ResearchUI* research = Top<ResearchUI>("HUD");
  ASSERT_NE(research, nullptr) << "the node opens its research window";
  EXPECT_EQ(research->selectedTechID(), 11);
  // The research window's speed-up button opens the speed-up window too.
  engine::Transform* speedUp = research->transform()->Find(ResearchUI::SPEED_UP_BUTTON);
  ASSERT_NE(speedUp, nullptr);
  ASSERT_TRUE(speedUp->gameObject()->GetComponent<engine::Button>()->Click());
  Settle();
  EXPECT_NE(Top<SpeedUpsCarouselUI>("HUD"), nullptr);
  // The research window has to be on top again before its back key is tried.
  Top<SpeedUpsCarouselUI>("HUD")->CloseWindow();
  Settle();

  // The device back key: the research window closes; on the tree the centre goes back to the
  // selection, on the selection it closes.
  ASSERT_NE(research->GetComponent<OnDeviceBackKey>(), nullptr);
  research->GetComponent<OnDeviceBackKey>()->InvokeBackKey();
  Settle();
  EXPECT_EQ(Top<ResearchUI>("HUD"), nullptr);
  auto* key = window->GetComponent<OnDeviceBackKey>();
  ASSERT_NE(key, nullptr);
  key->InvokeBackKey();
  // The state changes within the call, so no settling is needed before this check.
  EXPECT_EQ(window->ScreenState()->GetCurrentState()->StateName, "TechTreeSelection");
  key->InvokeBackKey();
  // Closing goes through the window stack, so it needs time before the top window is read.
  Settle();
  EXPECT_EQ(Top<TechUI>("HUD"), nullptr);
}

// The tree view's tabs: each switches the shown tree to its own, whichever tree shows.
TEST_F(TechUITest, TheTreeViewsTabsShowTheirOwnTree) {
  TechUI* window = Open(std::make_shared<TechUIData>(1));
  ASSERT_NE(window, nullptr);
  // Fetched once and used for all three presses: the tabs must keep working while the nodes are
  // mapped anew.
  const auto tabs = window->List(TechUI::TREE_TABS)->GetItems<UIModelContextBase>();
  ASSERT_EQ(tabs.size(), 2U) << "one tab per tree";
  // Every press names a tree other than the one showing, and tree 2 comes round a second time
  // after tree 1 has replaced it.
  for (const auto& [index, type] : std::vector<std::pair<size_t, int32_t>>{{1, 2}, {0, 1}, {1, 2}}) {
    auto* tab = tabs[index]->GetComponent<engine::Button>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->Click());
    EXPECT_EQ(window->currentTreeType(), type) << "the tab of tree " << type;
    EXPECT_EQ(window->ScreenState()->GetCurrentState()->StateName, "TechTreeView");
    // The first technology of tree 1 is 10 and of tree 2 is 20, so the type times ten finds a node
    // that only this tree has.
    ASSERT_NE(Node(window, type * 10), nullptr) << "the nodes of tree " << type;
  }
}

// Each tree opens on the top of its sheet, however tall the sheet of the tree shown before: a
// tab's press shows the top row of the tree it names.
TEST_F(TechUITest, EachTreeOpensWithTheTopOfItsSheetInView) {
  TechUI* window = Open(std::make_shared<TechUIData>(1));
  ASSERT_NE(window, nullptr);
  engine::Transform* scroll = window->transform()->Find("TechTreeScrollRect");
  ASSERT_NE(scroll, nullptr);
  const auto* view = scroll->gameObject()->GetComponent<engine::RectTransform>();
  ASSERT_NE(view, nullptr);
  // Compares world positions, so the check holds whatever the anchors and the scroll offset of the
  // sheet are.
  const auto expectTopInView = [&](const char* pWhat) {
    engine::Vector3 sheet[4];
    engine::Vector3 frame[4];
    window->Rect(TechUI::TREE_ROOT)->GetWorldCorners(sheet);
    view->GetWorldCorners(frame);
    // Index 1 is a corner on the top edge in both arrays, so equal heights mean the sheet starts
    // where the view starts.
    EXPECT_NEAR(sheet[1].y, frame[1].y, 0.01F) << pWhat << ": the sheet's top is not the view's top";
  };
  expectTopInView("opened on the first tree");
  const auto tabs = window->List(TechUI::TREE_TABS)->GetItems<UIModelContextBase>();
  ASSERT_EQ(tabs.size(), 2U);
  // Goes to the other tree and back, so each sheet is opened once after a different one was in
  // view.
  for (const auto& [index, what] : std::vector<std::pair<size_t, const char*>>{{1, "the defence tree"}, {0, "back on the first tree"}}) {
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*tabs[index]->gameObject(), ""));
    Settle(2);
    expectTopInView(what);
  }
}

// Three technologies of one tree, two of them side by side in its top row: a finger on a node, on
// its speed-up or on its free finish presses that control of that node (no neighbour drawn over
// a node's buttons), and the free finish, tapped, finishes that node's research.
TEST_F(TechUITest, AFingerReachesEachNodeOfARowAndItsButtons) {
  data::TechDataStorage row;
  row.techs.emplace();
  // 30 and 31 share Y 0 and differ in X, which puts them at the two ends of the top row; 32 has
  // the larger Y and hangs below 30.
  for (const auto& tech : {MakeTech(30, 3, 0, 0), MakeTech(31, 3, 10, 0), MakeTech(32, 3, 0, 10, {{30, 1}})}) row.techs->push_back(tech);
  // The tables are replaced before Open(), so the window only gets to see this one tree.
  gameData->techTable = std::make_shared<TechGameData>(std::move(row));
  data::TechTreeDataStorage trees;
  data::TechTreeData tree;
  // The tree needs a row of its own type, as the technologies alone don't make a tree to show.
  tree.TechType = 3;
  tree.Reference = "tree3";
  trees.techTrees.push_back(tree);
  gameData->treeTable = std::make_shared<TechTreeGameData>(std::move(trees));
  // Replaces the fixture's whole set, so the conditions of the new ids pass and the old ones no
  // longer do.
  evaluator->researchable = {{30, 1}, {31, 1}, {32, 1}};
  // 100 seconds left is within the 300 of the free finish, so node 30 has a research that can be
  // finished at once.
  Research(30, 0, 100.0F);
  TechUI* window = Open(std::make_shared<TechUIData>(3));
  ASSERT_NE(window, nullptr);
  for (int32_t id : {30, 31, 32}) {
    UIModelContextBase* node = Node(window, id);
    ASSERT_NE(node, nullptr) << id;
    // Starts with the button of the node itself; its two inner buttons follow. Null entries may
    // get in here and are caught before the tap is tried.
    std::vector<const engine::Button*> controls{node->GetComponent<engine::Button>()};
    for (const char* part : {TechUI::NODE_SPEED_UP_BUTTON, TechUI::NODE_FINISH_FREE_BUTTON}) {
      engine::Transform* holder = node->transform()->Find(part);
      ASSERT_NE(holder, nullptr) << id << " " << part;
      controls.push_back(holder->gameObject()->GetComponent<engine::Button>());
    }
    for (const engine::Button* control : controls) {
      ASSERT_NE(control, nullptr) << id;
      // An empty answer means that a tap on the control reaches it; otherwise the text is printed
      // with the control's path below the window.
      EXPECT_EQ(::vyk::testing::TapMisses(*control, window->transform()), "")
          << "tech " << id << ": " << ::vyk::testing::PathBelow(control->transform(), window->transform());
    }
  }
  engine::GameObject* finish = Node(window, 30)->transform()->Find(TechUI::NODE_FINISH_FREE_BUTTON)->gameObject();
  // Tap returns the object that took the press, so anything lying over the button would show up as
  // a different object.
  EXPECT_EQ(::vyk::testing::UIProbe::Tap(*finish), finish);
  EXPECT_EQ(finishes->finished, std::vector<int32_t>{30}) << "the tapped node's research, not its neighbour's";
}

}  // namespace
}  // namespace vyk::quillon::gametest
