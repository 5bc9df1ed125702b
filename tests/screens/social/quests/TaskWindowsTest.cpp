// The achievements and things-to-do windows over the real window stacks: the title, the count of
// every completed achievement beside the shown list, the tabs and their lists (one listening at a
// time), an initial state that names no tab, and the task cards marked seen.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/core/AchievementGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "screens/social/quests/tasks/TaskWindows.h"
#include "social/quests/hud/RecommendedNextBackpack.h"
#include "tests/app/NullGameData.h"
#include "tests/support/UIProbe.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using tasks::AchievementUI;
using tasks::ThingsToDoUI;

// Game data with only achievements and display packages filled in; the other lookups keep what
// NullGameData gives. The tests edit the public storage directly, so it has to be filled before
// the window under test reads it.
class TaskGameData final : public testing::NullGameData {
 public:
  TaskGameData() {
    // The first achievement's name.
    data::DisplayPackageDataStorage storage;
    // Only achievement 1 gets a package, so achievements 2 to 4 have no name. The tests lean on
    // that gap: they pick out the first card by its name and expect rows without one.
    data::DisplayPackageData first;
    first.contents["LocNameReference"] = std::string("ACH_1_NAME");
    storage.achievementPackages[1] = first;
    packages = std::make_shared<const DisplayPackageGameData>(storage);
  }
  // A new AchievementGameData is built from the current storage at each call, so rows changed
  // after set-up still reach a window opened later. The packages below are built once, in the
  // constructor, and later edits to that storage would not show.
  std::shared_ptr<const AchievementGameData> Achievement() const override { return std::make_shared<AchievementGameData>(achievements); }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  data::AchievementGameDataStorage achievements;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Stands in for the task service and remembers only which objectives were reported seen, in call
// order. It changes no card itself, so a card that turns seen in a test was marked by the window's
// side.
class RecordingTasks final : public tasks::IPlayerTaskManager {
 public:
  // Nothing here sets the container, so this returns a null pointer. The fixture publishes its
  // task record through the data center instead.
  const std::shared_ptr<library::DataContainer<tasks::PlayerTaskSharedData>>& SharedData() const override { return container; }
  void TaskSeen(const std::string& pObjectiveId) override { seen.push_back(pObjectiveId); }
  void Collect() override {}
  void SetAutoCollect(bool) override {}
  int32_t GetCountForType(const std::string&) override { return 0; }
  // The interface returns a reference, so the empty list has to be a member that outlives the
  // call.
  const std::vector<library::ValueDictionaryPtr>& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<library::DataContainer<tasks::PlayerTaskSharedData>> container;
  std::vector<library::ValueDictionaryPtr> items;
  std::vector<std::string> seen;
};

// A task record whose published list is set by the test: one row of the given cards.
class TaskRecord final : public tasks::PlayerTaskSharedData {
 public:
  // Publishes "allTasks" as a list of rows, each holding its own list of cards under "Tasks". For
  // {"oi_3", "oi_4"} that is one row with three cards: the two given ones and the placeholder. A
  // second call replaces the whole list.
  void SetCards(const std::vector<std::string>& pObjectiveIds) {
    auto cards = std::make_shared<library::ValueList>();
    for (const std::string& id : pObjectiveIds) {
      // Each card needs a dictionary of its own: "seen" has to change on one card while its
      // neighbour stays false.
      auto card = std::make_shared<library::ValueDictionary>();
      (*card)["objectiveId"] = Value(id);
      (*card)["description"] = Value("Task " + id);
      (*card)["seen"] = Value(false);
      cards->push_back(Value(card));
    }
    // A task still to come: no objective yet.
    auto placeholder = std::make_shared<library::ValueDictionary>();
    (*placeholder)["ObjectiveInfo"] = Value(std::string());
    (*placeholder)["Completed"] = Value("False");
    // The placeholder goes last and has neither "objectiveId" nor "description", which is why the
    // third card is expected to hide its text.
    cards->push_back(Value(placeholder));
    auto row = std::make_shared<library::ValueDictionary>();
    (*row)["Reference"] = Value(std::string("task_daily"));
    (*row)["Tasks"] = Value(cards);
    auto rows = std::make_shared<library::ValueList>();
    rows->push_back(Value(row));
    modelContextCollection["allTasks"] = Value(rows);
  }
};

// Prepares the services, scenes, texts and shared records that both windows use. All of it must be
// in place before Open() is called, because the windows look these things up for themselves and
// are handed only their UI data.
class TaskWindowsTest : public GameWindowFixture {
 protected:
  // The base set-up runs first, since everything after it works with the base's container and
  // harness.
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<tasks::IPlayerTaskManager>(taskService);
    AchievementUI::RegisterScene();
    ThingsToDoUI::RegisterScene();
    ::vyk::quillon::testing::UseTexts({{"ACHIEVEMENTS_TEXT", "Achievements"}, {"ACH_1_NAME", "First Steps"}});
    // Four achievements, of which 1 and 2 are completed further down. The tests therefore start
    // from four rows and a completed count of 2.
    for (int32_t id = 1; id <= 4; ++id) {
      data::AchievementData row;
      row.Id = id;
      row.ObjectiveRef = std::string("unknown_objective");
      // The first achievement gives 50 of a resource.
      if (id == 1) row.rewards = std::vector<data::Obtainable>{data::Obtainable{1, 0, 50}};
      gameData->achievements.achievementById[id] = row;
    }
    // These completions are added before the record is published, so the first window already
    // starts at 2 and no change notice is needed.
    record->AddCompleted(1);
    record->AddCompleted(2);
    // The returned container is kept because AddCompleted() is called on the record, while
    // listeners are told through NotifyChange() on the container.
    achievements = h.dataCenter->CreateDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY, record);
    taskRecord->SetCards({"oi_3", "oi_4"});
    // The container is not kept here: no test changes the task record once it is published.
    h.dataCenter->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY, taskRecord);
  }
  // A player's press on the control at pPath below the window.
  static bool Press(const engine::Component& pWindow, std::string_view pPath) {
    return ::vyk::testing::UIProbe::Press(*pWindow.gameObject(), pPath);
  }
  // Opens a window and runs frames until it can be used. The first loop waits up to 60 frames for
  // a W on top of the "HUD" stack, the second up to 60 more for it to become active, and three
  // further frames let it settle. The limits keep a window that never opens from hanging the test;
  // the result is then null, so callers must assert on it first. W has to be named, while D
  // follows from the argument.
  template <class W, class D>
  W* Open(std::shared_ptr<D> pData) {
    Stack()->ShuffleOpen(std::move(pData));
    for (int i = 0; i < 60 && Top<W>("HUD") == nullptr; ++i) h.Frame();
    // Shown (its transition done), so that its controls can be pressed.
    for (int i = 0; i < 60 && Top<W>("HUD") != nullptr && !Top<W>("HUD")->gameObject()->activeInHierarchy(); ++i) h.Frame();
    h.Frames(3);
    return Top<W>("HUD");
  }
  // Gives 0 for a missing key as well as for an empty list, so a result of 0 does not prove that
  // the list was published.
  static size_t ListSize(UIModelContextBase* pContext, const std::string& pKey) {
    library::ValueListPtr list;
    return pContext->SearchWithKey(pKey, list, false) && list ? list->size() : 0;
  }

  // The container gets these same objects, so a test can change them after set-up and the windows
  // work with the changed ones. GoogleTest builds a new fixture for each test, so changes do not
  // carry over to the next.
  std::shared_ptr<TaskGameData> gameData = std::make_shared<TaskGameData>();
  std::shared_ptr<RecordingTasks> taskService = std::make_shared<RecordingTasks>();
  // Held by its internal type because the tests need AddCompleted(); it is published under the
  // AchievementSharedData type.
  std::shared_ptr<achievement::AchievementSharedDataInternal> record = std::make_shared<achievement::AchievementSharedDataInternal>();
  std::shared_ptr<TaskRecord> taskRecord = std::make_shared<TaskRecord>();
  std::shared_ptr<library::DataContainer<achievement::AchievementSharedData>> achievements;
};

// Follows two counts that are easy to confuse. "totalAchieved" covers every completed achievement,
// "BackpackTotalAchieved" only those in the shown list. They agree at 2 while the list is
// unfiltered and part as soon as it is filtered.
TEST_F(TaskWindowsTest, TheAchievementsWindowCountsEveryCompletedAchievement) {
  auto* window = Open<AchievementUI>(std::make_shared<AchievementUIData>());
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->modelContextBase.Get();
  EXPECT_EQ(TitleBar::Title(), "Achievements");
  EXPECT_EQ(Read<int32_t>(context, "totalAchieved"), 2);
  EXPECT_EQ(ListSize(context, AchievementUI::LIST_KEY), 4u);
  EXPECT_EQ(Read<int32_t>(context, "BackpackTotalAchieved"), 2);
  // What the player reads: the count above the list, one card per achievement, the completed
  // ones marked.
  h.Frames(1);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "TotalAchieved"), "2");
  engine::Transform* list = window->transform()->Find("AchievementList");
  ASSERT_NE(list, nullptr);
  const auto cards = ::vyk::testing::UIProbe::ShownChildren(*list);
  ASSERT_EQ(cards.size(), 4u);
  int marked = 0;
  // The mark object is present on each card and only its active state differs, so the sum counts
  // completed cards: 1 + 1 + 0 + 0 = 2.
  for (engine::GameObject* card : cards) marked += card->transform()->Find("CompletedMark")->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(marked, 2);

  // A list showing only unfinished achievements: the window still counts all completed ones.
  window->List->IsCompleted = false;
  // With 1, 2 and 3 completed, only achievement 4 is left in the filtered list. That gives a total
  // of 3, a list of one row and 0 completed within that list.
  record->AddCompleted(3);
  // The expected values are read after this notice, which covers both the changed filter and the
  // new completion.
  achievements->NotifyChange();
  EXPECT_EQ(Read<int32_t>(context, "totalAchieved"), 3);
  EXPECT_EQ(Read<int32_t>(context, "BackpackTotalAchieved"), 0);
  EXPECT_EQ(ListSize(context, AchievementUI::LIST_KEY), 1u);

  // Closed, the window and its list stop listening (a change reaches neither, pooled or gone).
  engine::Ref<AchievementUI> held(window);
  // Both references are taken before closing, because the raw pointers may no longer be valid
  // afterwards. Get() is then checked for null, so the test accepts a window that was destroyed as
  // well as one that was kept.
  engine::Ref<UIModelContextBase> heldContext(context);
  window->CloseWindow();
  h.Frames(5);
  // A window that still listened would now read 4; the expected 3 is the value from before it
  // closed.
  record->AddCompleted(4);
  achievements->NotifyChange();
  if (UIModelContextBase* still = heldContext.Get()) {
    EXPECT_EQ(Read<int32_t>(still, "totalAchieved"), 3);
  }
  if (AchievementUI* still = held.Get()) {
    EXPECT_FALSE(still->List->IsListening());
  }
}

// Each achievement card lists the achievement's rewards, one row each with its amount; a card of
// an achievement without rewards lists none.
TEST_F(TaskWindowsTest, EachAchievementCardListsItsRewards) {
  // Replaces the fixture's single reward before the window opens. The third number of each entry
  // is the amount, so the card should read "50" and then "7".
  gameData->achievements.achievementById[1]->rewards = std::vector<data::Obtainable>{{1, 2, 50}, {1, 3, 7}};
  auto* window = Open<AchievementUI>(std::make_shared<AchievementUIData>());
  ASSERT_NE(window, nullptr);
  h.Frames(1);
  engine::Transform* list = window->transform()->Find("AchievementList");
  ASSERT_NE(list, nullptr);
  std::vector<std::vector<std::string>> amounts;  // of the first achievement's card, then of the others
  for (engine::GameObject* card : ::vyk::testing::UIProbe::ShownChildren(*list)) {
    std::vector<std::string> shown;
    engine::Transform* rewards = card->transform()->Find("Rewards");
    ASSERT_NE(rewards, nullptr) << "a card without its rewards list";
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*rewards)) {
      shown.push_back(::vyk::testing::UIProbe::LabelText(*row->transform(), "Amount"));
    }
    // The first achievement's card is known by its name and put at the front, so the checks below
    // do not depend on the order in which the window lists its cards.
    const bool first = ::vyk::testing::UIProbe::LabelText(*card->transform(), "Name") == "First Steps";
    amounts.insert(first ? amounts.begin() : amounts.end(), shown);
  }
  // The size has to be asserted before amounts[0] is read, as an empty list would have no such
  // element.
  ASSERT_EQ(amounts.size(), 4u);
  EXPECT_EQ(amounts[0], (std::vector<std::string>{"50", "7"}));
  for (size_t i = 1; i < amounts.size(); ++i) EXPECT_TRUE(amounts[i].empty()) << "card " << i;
}

// Walks through the tabs by their buttons. The indexes used below are 0 for Tasks, 1 for
// Achievements, 2 for Recommended and 3 for Events; changing the order of the window's Backpacks
// breaks these checks.
TEST_F(TaskWindowsTest, TheThingsToDoWindowShowsOneTabAtATime) {
  auto* window = Open<ThingsToDoUI>(std::make_shared<ThingsToDoUIData>());
  ASSERT_NE(window, nullptr);
  UIModelContextBase* context = window->Context.Get();
  EXPECT_EQ(Read<std::string>(context, "State"), "Tasks") << "the default tab";
  ASSERT_EQ(window->Backpacks.size(), 4u);
  EXPECT_EQ(window->Backpacks[3].StateName, "Events") << "the tab the OpenEvents action opens";
  EXPECT_TRUE(window->Backpacks[0].Backpack->IsListening());

  // The tab controls show their tabs.
  ASSERT_TRUE(Press(*window, "TabButtons/Achievements"));
  EXPECT_EQ(Read<std::string>(context, "State"), "Achievements");
  EXPECT_FALSE(window->Backpacks[0].Backpack->IsListening()) << "the tab shown before stops";
  EXPECT_TRUE(window->Backpacks[1].Backpack->IsListening());
  // The list key holds the list of the shown tab, so after the switch it has the fixture's four
  // achievements.
  EXPECT_EQ(ListSize(context, ThingsToDoUI::LIST_KEY), 4u);
  // An achievement row shows its name; a row without a name shows none.
  h.Frames(2);
  engine::Transform* rows = window->transform()->Find(ThingsToDoUI::TASK_LIST);
  ASSERT_NE(rows, nullptr);
  std::vector<std::string> names;
  for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*rows)) {
    engine::Transform* name = row->transform()->Find(ThingsToDoUI::ROW_NAME_TEXT);
    ASSERT_NE(name, nullptr);
    // A hidden name is written as "-", so that text left in a hidden label is not taken for a
    // shown name.
    names.push_back(name->gameObject()->activeInHierarchy() ? ::vyk::testing::UIProbe::LabelText(*row->transform(), ThingsToDoUI::ROW_NAME_TEXT)
                                                             : std::string("-"));
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "First Steps"), names.end()) << ::testing::PrintToString(names);
  // Each achievement's row shows its rewards: the first's 50, the others none.
  std::vector<std::string> rewards;
  // Amounts from all the rows go into one flat list. Comparing it with just "50" proves two things
  // at once: the first achievement shows its reward, and the other three show none.
  for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*rows)) {
    engine::Transform* given = row->transform()->Find("Rewards");
    ASSERT_NE(given, nullptr);
    for (engine::GameObject* reward : ::vyk::testing::UIProbe::ShownChildren(*given)) {
      rewards.push_back(::vyk::testing::UIProbe::LabelText(*reward->transform(), "Amount"));
    }
  }
  EXPECT_EQ(rewards, (std::vector<std::string>{"50"}));

  // The name differs from the tab's only in its first letter's case. It matches no tab, and the
  // current one stays.
  window->SetBackpack("achievements");
  EXPECT_EQ(Read<std::string>(context, "State"), "Achievements") << "names are exact";
  ASSERT_TRUE(Press(*window, "TabButtons/Recommended"));
  EXPECT_EQ(Read<std::string>(context, "State"), "Recommended");
  EXPECT_FALSE(window->Backpacks[1].Backpack->IsListening());
  EXPECT_TRUE(window->Backpacks[2].Backpack->IsListening());
  ASSERT_TRUE(Press(*window, "TabButtons/Tasks"));
  EXPECT_EQ(Read<std::string>(context, "State"), "Tasks");
  // Tab 0 was stopped by the first switch, so this also shows that a stopped tab listens again
  // when it is reopened.
  EXPECT_TRUE(window->Backpacks[0].Backpack->IsListening());
}

TEST_F(TaskWindowsTest, AnInitialStateWithoutATabShowsNone) {
  auto* window = Open<ThingsToDoUI>(std::make_shared<ThingsToDoUIData>("NoSuchTab"));
  ASSERT_NE(window, nullptr);
  Value state;
  // The key is expected to be absent altogether, not present with the unknown name. An unmatched
  // tab name therefore leaves the window open with nothing selected.
  EXPECT_FALSE(window->Context->SearchWithKey("State", state, false));
  for (const auto& pair : window->Backpacks) EXPECT_FALSE(pair.Backpack->IsListening()) << pair.StateName;
}

// A press on a task card of the shown tab reports that card's task seen and marks the card.
TEST_F(TaskWindowsTest, APressOnATaskCardMarksItsTaskSeen) {
  auto* window = Open<ThingsToDoUI>(std::make_shared<ThingsToDoUIData>("Tasks"));
  ASSERT_NE(window, nullptr);
  h.Frames(2);
  // "Row(Clone)" is the name the engine gives to an instantiated copy of "Row". The fixture
  // publishes a single task row, so the path can mean only that one.
  engine::Transform* cards = window->transform()->Find(std::string(ThingsToDoUI::TASK_LIST) + "/Row(Clone)/Cards");
  ASSERT_NE(cards, nullptr) << "the task row is shown";
  std::vector<engine::GameObject*> shown;
  for (int i = 0; i < cards->childCount(); ++i) {
    // Inactive children are skipped so that indexes 0, 1 and 2 line up with the cards from
    // SetCards().
    if (cards->GetChild(i)->gameObject()->activeSelf()) shown.push_back(cards->GetChild(i)->gameObject());
  }
  ASSERT_EQ(shown.size(), 3u) << "two granted tasks and one still to come";
  // A granted task's card shows its text; the card of the task still to come shows none.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*shown[0]->transform(), ThingsToDoUI::CARD_DESCRIPTION_TEXT), "Task oi_3");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*shown[1]->transform(), ThingsToDoUI::CARD_DESCRIPTION_TEXT), "Task oi_4");
  // The label object still exists on this card, so the check is on its visibility and not on a
  // missing child.
  EXPECT_FALSE(shown[2]->transform()->Find(ThingsToDoUI::CARD_DESCRIPTION_TEXT)->gameObject()->activeInHierarchy());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*shown[1], ""));
  EXPECT_EQ(taskService->seen, (std::vector<std::string>{"oi_4"})) << "the pressed card's task, not the first";
  // "seen" is read from each card's own context, which shows that the mark stays on the pressed
  // card.
  EXPECT_TRUE(Read<bool>(shown[1]->GetComponent<UIModelContextBase>(), "seen"));
  EXPECT_FALSE(Read<bool>(shown[0]->GetComponent<UIModelContextBase>(), "seen"));
}

}  // namespace
}  // namespace vyk::quillon::gametest
