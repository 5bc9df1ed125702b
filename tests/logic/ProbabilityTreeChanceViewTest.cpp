// The chance view of a probability tree: the developer service's executor, made at its start-up
// job, computes the chances of the tree named in the view's context and the view writes them,
// as display dictionaries with their percentage, into its target context.

#include <gtest/gtest.h>

#include "records/StringUtil.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/cheats/CheatManager.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "logic/probability/UIModelProbabilityTreeChanceView.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using testing::Branch;
using testing::Leaf;

// Trees by hand; each chance converts to an item whose sub-type is the reference's hash and
// whose amount is the leaf's value.
class TreeGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const ProbabilityTreeGameData> Probability() const override { return table; }
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityChanceData>& pChances,
                                                     int32_t pLevel) const override {
    levels.push_back(pLevel);
    std::vector<data::Obtainable> obtainables;
    for (const auto& chance : pChances) {
      obtainables.push_back(data::Obtainable{0, StringUtil::GetStringHash(chance.Reference.value_or("")),
                                             static_cast<int64_t>(chance.Value)});
    }
    return obtainables;
  }
  std::shared_ptr<const ProbabilityTreeGameData> table;
  mutable std::vector<int32_t> levels;
};

class ProbabilityTreeChanceViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    testing::BindingFixture::SetUp();
    UseTexts({});
    data::ProbabilityTreeDataStorage storage;
    storage.Trees.emplace();
    storage.Trees->insert_or_assign("weighted", Branch("weighted", 1, 1, false, {Leaf("gold", 3, "", 50), Leaf("gem", 1, "", 2)}));
    // Three passes over two leaves without duplicates: both certain, up to three results.
    storage.Trees->insert_or_assign("both", Branch("both", 1, 3, false, {Leaf("gold", 1, "", 10), Leaf("gem", 1, "", 1)}));
    storage.Trees->insert_or_assign("lonely", Leaf("lonely", 1));
    gameData->table = std::make_shared<const ProbabilityTreeGameData>(std::move(storage));
    container.BindInstance<IGameData>(std::shared_ptr<IGameData>(gameData));
    cheats = std::make_shared<CheatManager>(gameData, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    container.BindInstance<ICheatManager>(cheats);
    UIModelContextBase::ResetGameSystems();
    UIModelContextBase::InitializeGameSystems();

    auto* panel = MakeUI("panel");
    source = panel->AddComponent<UIModelContextBase>();
    target = MakeUI("list", panel)->AddComponent<UIModelContextBase>();
    auto* viewObject = MakeUI("chances", panel);
    viewObject->SetActive(false);
    view = viewObject->AddComponent<UIModelProbabilityTreeChanceView>();
    view->TreeKey = "tree";
    view->Target = target;
    viewObject->SetActive(true);
  }

  std::vector<std::string> ChanceTexts() {
    std::vector<std::string> texts;
    library::Value chances;
    if (!target->SearchWithKey("chances", chances, false)) return texts;
    for (const auto& entry : *chances.AsList()) {
      const auto& dictionary = *entry.AsDictionary();
      texts.push_back(dictionary.at("Amount").ToString() + "@" + dictionary.at("chance").ToString());
    }
    return texts;
  }

  std::shared_ptr<TreeGameData> gameData = std::make_shared<TreeGameData>();
  std::shared_ptr<CheatManager> cheats;
  UIModelContextBase* source = nullptr;
  UIModelContextBase* target = nullptr;
  UIModelProbabilityTreeChanceView* view = nullptr;
};

TEST_F(ProbabilityTreeChanceViewTest, TheTreeNamedInTheContextShowsItsChancesOnTheTarget) {
  cheats->InitializeManager();
  ASSERT_NE(cheats->ProbabilityTreeExecutor(), nullptr);
  Frame();
  source->SetValue("tree", library::Value(std::string("weighted")));
  Frame();
  EXPECT_EQ(ChanceTexts(), (std::vector<std::string>{"50@75%", "2@25%"}));
  library::Value most;
  ASSERT_TRUE(target->SearchWithKey("maxProbabilityResults", most, false));
  EXPECT_EQ(most, library::Value(int32_t{1}));
  EXPECT_EQ(gameData->levels, std::vector<int32_t>{0}) << "the player's level (no variables: 0)";

  // Another tree replaces both values.
  source->SetValue("tree", library::Value(std::string("both")));
  Frame();
  EXPECT_EQ(ChanceTexts(), (std::vector<std::string>{"10@100%", "1@100%"}));
  ASSERT_TRUE(target->SearchWithKey("maxProbabilityResults", most, false));
  EXPECT_EQ(most, library::Value(int32_t{3}));

  // A tree whose root is a leaf has no chances and one result at most.
  source->SetValue("tree", library::Value(std::string("lonely")));
  Frame();
  EXPECT_TRUE(ChanceTexts().empty());
  ASSERT_TRUE(target->SearchWithKey("maxProbabilityResults", most, false));
  EXPECT_EQ(most, library::Value(int32_t{1}));
}

TEST_F(ProbabilityTreeChanceViewTest, NoTreeNameOrNoExecutorChangesNothing) {
  Frame();
  // Before the developer service's start-up job there is no executor.
  source->SetValue("tree", library::Value(std::string("weighted")));
  Frame();
  library::Value value;
  EXPECT_FALSE(target->SearchWithKey("chances", value, false));

  EXPECT_FALSE(cheats->BlobReady());
  cheats->InitializeManager();
  EXPECT_TRUE(cheats->BlobReady()) << "ready exactly when initialized";
  struct Case {
    const char* what;
    library::Value value;
  };
  for (const Case& c : {Case{"empty text", library::Value(std::string())}, Case{"a number", library::Value(int32_t{4})}}) {
    SCOPED_TRACE(c.what);
    source->SetValue("tree", c.value);
    Frame();
    EXPECT_FALSE(target->SearchWithKey("chances", value, false));
  }
  // A reset drops the executor again.
  cheats->Reset();
  EXPECT_EQ(cheats->ProbabilityTreeExecutor(), nullptr);
  EXPECT_FALSE(cheats->IsInitialized());
  EXPECT_FALSE(cheats->BlobReady());
}

// A window template holding the view: the copy reads its own context and writes into its own
// target, and the template's target stays empty.
TEST_F(ProbabilityTreeChanceViewTest, ACopiedViewWritesIntoTheCopiedTarget) {
  cheats->InitializeManager();
  auto* panel = MakeUI("template");
  panel->SetActive(false);
  panel->AddComponent<SceneModelContext>();
  auto* templateTarget = MakeUI("list", panel)->AddComponent<SceneModelContext>();
  auto* templateView = MakeUI("chances", panel)->AddComponent<UIModelProbabilityTreeChanceView>();
  templateView->TreeKey = "tree";
  templateView->Target = templateTarget;

  engine::GameObject* copy = engine::Instantiate(panel);
  ASSERT_NE(copy, nullptr) << "a template holding the view can be copied";
  auto* copyView = copy->transform()->Find("chances")->gameObject()->GetComponent<UIModelProbabilityTreeChanceView>();
  auto* copyTarget = copy->transform()->Find("list")->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_TRUE(copyView && copyTarget);
  EXPECT_EQ(copyView->Target.Get(), copyTarget);
  EXPECT_EQ(copyView->TreeKey, "tree");
  copy->SetActive(true);
  Frame();
  copy->GetComponent<UIModelContextBase>()->SetValue("tree", library::Value(std::string("weighted")));
  Frame();
  library::Value chances;
  ASSERT_TRUE(copyTarget->SearchWithKey("chances", chances, false));
  EXPECT_EQ(chances.AsList()->size(), 2u);
  EXPECT_FALSE(templateTarget->SearchWithKey("chances", chances, false)) << "the template's target stays empty";
}

}  // namespace
}  // namespace vyk::quillon
