/*
 * Runs the quest and notification actions by name and checks which service calls they lead to. One
 * recording object stands behind the two collector interfaces and the notification player, so a
 * test binds it, calls an action through a panel button or a freshly made general table, and then
 * reads the recorded lists. Binding is a separate step that one test leaves out to show that the
 * actions then do nothing. The last test pins the order of the registered names, which the general
 * and the panel table share at their start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/IQuestActions.h"
#include "logic/actions/ModelContextFunctionMap.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using library::Value;

struct Played {
  std::string message;
  std::optional<std::string> title;
  bool forced;
  bool operator==(const Played&) const = default;
};

// Both notification calls append to the same list, so a recorded entry does not tell whether the
// text came in as a localization id or as raw text.
class RecordingQuests final : public IRecommendedActionCollector, public IPlayerTaskCollector, public INotificationPlayer {
 public:
  void CollectRecommendedObjective(const Value& pSimObjective) override { objectives.push_back(pSimObjective); }
  void Collect() override { ++taskCollections; }
  void PlayNotification(const std::string& pMessageLocID, const std::optional<std::string>& pTitleLocID,
                        bool pDoForcePlayInstant) override {
    played.push_back({pMessageLocID, pTitleLocID, pDoForcePlayInstant});
  }
  void PlayNotificationRaw(const std::string& pBodyText, const std::optional<std::string>& pTitleText,
                           bool pDoForcePlayInstant) override {
    played.push_back({pBodyText, pTitleText, pDoForcePlayInstant});
  }
  std::vector<Value> objectives;
  int taskCollections = 0;
  std::vector<Played> played;
};

struct Objective {
  int id = 0;
};

class QuestActionsTest : public testing::BindingFixture {
 protected:
  // Binds the one shared object under each interface, so calls through different services add up
  // in the same place. It must run before the action that is to find the services.
  void BindQuests() {
    container.BindInstance<IRecommendedActionCollector>(quests);
    container.BindInstance<IPlayerTaskCollector>(quests);
    container.BindInstance<INotificationPlayer>(quests);
  }
  // A panel's context holding pValues, and a button running the panel's table on it.
  ExecuteModelContextFunctionMap* Button(const library::ValueDictionary& pValues) {
    auto* panel = MakeUI("Panel");
    auto* context = panel->AddComponent<UIModelContextBase>();
    for (const auto& [key, value] : pValues) context->SetValue(key, value);
    auto* button = MakeUI("Button", panel)->AddComponent<ExecuteModelContextFunctionMap>();
    // The action reads its values through this pointer; tests set it to null to run the same
    // button without a context.
    button->Context = context;
    return button;
  }
  std::shared_ptr<RecordingQuests> quests = std::make_shared<RecordingQuests>();
};

TEST_F(QuestActionsTest, CollectingARecommendedActionHandsOverTheContextsSimulatedObjective) {
  BindQuests();
  const Value objective = Value::Record(std::make_shared<Objective>(Objective{5}));
  Button({{"SimObjective", objective}})->Execute("CollectRecommendedNextAction");
  ASSERT_EQ(quests->objectives.size(), 1U);
  EXPECT_EQ(quests->objectives[0], objective);

  // No key, no context: nothing is collected.
  Button({{"Other", objective}})->Execute("CollectRecommendedNextAction");
  // The panel above this button still holds the key, so the unchanged count shows that the action
  // does not fall back to a parent's context.
  auto* loose = Button({{"SimObjective", objective}});
  loose->Context = nullptr;
  loose->Execute("CollectRecommendedNextAction");
  EXPECT_EQ(quests->objectives.size(), 1U);
}

TEST_F(QuestActionsTest, CollectingThePlayerTaskIgnoresTheContext) {
  BindQuests();
  Button({})->Execute("CollectRecommendedPlayerTask");
  auto* loose = Button({});
  loose->Context = nullptr;
  loose->Execute("CollectRecommendedPlayerTask");
  // One collection came from a button with an empty context and one from a button with none, hence
  // 2.
  EXPECT_EQ(quests->taskCollections, 2);
  EXPECT_TRUE(quests->objectives.empty());
}

TEST_F(QuestActionsTest, WithoutTheQuestServicesTheCollectActionsDoNothing) {
  const Value objective = Value::Record(std::make_shared<Objective>(Objective{5}));
  auto* button = Button({{"SimObjective", objective}});
  button->Execute("CollectRecommendedNextAction");
  button->Execute("CollectRecommendedPlayerTask");
  MakeGameFunctionTable<GameFunctionMap>()->Call("PlayNotification(HELLO)");
  EXPECT_TRUE(quests->objectives.empty());
  EXPECT_EQ(quests->taskCollections, 0);
  EXPECT_TRUE(quests->played.empty());
}

TEST_F(QuestActionsTest, PlayNotificationPlaysItsFirstArgumentWithoutTitleAndNotAtOnce) {
  BindQuests();
  struct Case {
    std::string reference;
    std::vector<Played> played;
  };
  // A second argument is dropped rather than used as the title: "PlayNotification(A,B)" still
  // plays A with no title. Without a first argument nothing is played, with or without brackets.
  const std::vector<Case> cases{{"PlayNotification(HELLO)", {{"HELLO", std::nullopt, false}}},
                                {"PlayNotification(A,B)", {{"A", std::nullopt, false}}},
                                {"PlayNotification", {}},
                                {"PlayNotification()", {}}};
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.reference);
    quests->played.clear();
    MakeGameFunctionTable<GameFunctionMap>()->Call(testCase.reference);
    EXPECT_EQ(quests->played, testCase.played);
  }
  // The panel's table holds the general action too.
  quests->played.clear();
  Button({})->Execute("PlayNotification(PANEL)");
  EXPECT_EQ(quests->played, (std::vector<Played>{{"PANEL", std::nullopt, false}}));
}

TEST_F(QuestActionsTest, TheNamesSitInTheirRegistrationPlaces) {
  const auto general = MakeGameFunctionTable<GameFunctionMap>()->GetFunctionNames();
  const auto settings = std::find(general.begin(), general.end(), "OpenSettings");
  ASSERT_NE(settings, general.end());
  // Counts "OpenSettings" itself and two more names, so that the two offsets read below stay
  // inside the list.
  ASSERT_GE(general.end() - settings, 3);
  EXPECT_EQ(*(settings + 1), "OpenEvents");
  EXPECT_EQ(*(settings + 2), "PlayNotification");
  const auto panel = MakeGameFunctionTable<ModelContextFunctionMap>()->GetFunctionNames();
  ASSERT_GE(panel.size(), general.size());
  EXPECT_EQ(std::vector<std::string>(panel.begin(), panel.begin() + static_cast<std::ptrdiff_t>(general.size())), general)
      << "the general names first";
  // The panel's own names follow in their table order: the mission deployment, the two
  // collectors and the event details after the march go-to.
  const auto goTo = std::find(panel.begin(), panel.end(), "GoToMarch");
  ASSERT_NE(goTo, panel.end());
  // Seven entries are "GoToMarch" and the six after it, which covers the largest offset read
  // below.
  ASSERT_GE(panel.end() - goTo, 7);
  EXPECT_EQ(*(goTo - 1), "HandleGenericGoTo");
  EXPECT_EQ(*(goTo + 1), "DeployMission");
  EXPECT_EQ(*(goTo + 2), "CollectRecommendedNextAction");
  EXPECT_EQ(*(goTo + 3), "CollectRecommendedPlayerTask");
  EXPECT_EQ(*(goTo + 4), "ShowEventDetails");
  EXPECT_EQ(*(goTo + 5), "GearBreakdown");
  EXPECT_EQ(*(goTo + 6), "ReportPlayer");
}

}  // namespace
}  // namespace vyk::quillon
