// The quest card lists on a panel of their own: the achievement list's state settings, display
// filter, substitute objectives and order; the task list's claimable flag and filter; and the
// recommended action list's chain of cards, its header, its batches (breakCount 0, 1, 10), its
// restarts and its safe handling of a chain without a current action.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "binding/context/SceneModelContext.h"
#include "core/ComponentCache.h"
#include "core/DataCenter.h"
#include "data/core/AchievementGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "records/CSVToJSONUtil.h"
#include "social/quests/hud/RecommendedNextBackpack.h"
#include "social/quests/tasks/TaskCardLists.h"
#include "tests/social/quests/QuestTestSupport.h"

namespace vyk::quillon::queststest {
namespace {

using library::Value;
using library::ValueDictionaryPtr;
using objectives::SimObjective;
using recommended::RecommendedNextBackpack;
using recommended::RecommendedSharedData;
using tasks::AchievementBackpack;
using tasks::PlayerTasksBackpack;

// Puts the achievement, task and recommended lists on a real panel and checks the cards they write
// into its scene context. Each list reads a record from the data centre and tables from the game
// data, writes its cards under "List" and reports through OnDidPopulate. The fixture binds those
// services into the global container before a list is created and unbinds them afterwards. A
// changed record reaches a running list through its data container. The recommended list can also
// spread its work over several frames, so its tests step the engine and note the size of each
// published list.
class ListsGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const ObjectiveGameData> Objectives() const override { return std::make_shared<ObjectiveGameData>(objectives); }
  std::shared_ptr<const RecommendedGameData> Recommended() const override {
    return std::make_shared<RecommendedGameData>(recommendedRows);
  }
  std::shared_ptr<const AchievementGameData> Achievement() const override { return std::make_shared<AchievementGameData>(achievements); }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override {
    return std::make_shared<DisplayPackageGameData>(packages);
  }
  // Gives null both for an unknown name and for a name whose entry is empty. Otherwise the caller
  // gets its own copy of the group.
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override {
    auto found = objectives.objectivesByName.find(pName);
    if (found == objectives.objectivesByName.end() || !found->second) return nullptr;
    return std::make_shared<data::ObjectiveData>(*found->second);
  }
  void AddGroup(const std::string& pReference, int32_t pTarget) {
    data::ObjectiveData group;
    group.Reference = pReference;
    group.objectives = {Row(pReference, "Event_" + pReference, pTarget)};
    objectives.objectivesByName[pReference] = std::move(group);
  }
  // Ids count up from 1 in the order of the calls, and the recommended list shows its actions in
  // that same order.
  void AddAction(const std::string& pReference) {
    data::RecommendedNextAction action;
    action.Reference = "action_" + pReference;
    action.Id = static_cast<int32_t>(recommendedRows.nextActions.size()) + 1;
    action.ObjectiveRef = pReference;
    action.rewards = std::vector<data::Obtainable>{data::Obtainable{1, 0, 100}};
    recommendedRows.nextActions.push_back(std::move(action));
  }
  data::ObjectiveGameDataStorage objectives;
  data::RecommendedGameDataStorage recommendedRows;
  data::AchievementGameDataStorage achievements;
  data::DisplayPackageDataStorage packages;
};

// A task record with the entries the test gives it.
class HandTasks final : public tasks::PlayerTaskSharedData {
 public:
  void SetCollection(library::ValueDictionary pCollection) { modelContextCollection = std::move(pCollection); }
  // Adding an id again replaces its instance, which is how a test turns a complete task into an
  // incomplete one.
  void AddInstance(const std::string& pId, bool pComplete) {
    auto instance = std::make_shared<tasks::TaskInstance>();
    instance->objectiveId = pId;
    instance->complete = pComplete;
    instanceByObjectiveId[pId] = instance;
  }
};

class HandRecommended final : public RecommendedSharedData {
 public:
  // A null current objective stands for a record without a current action.
  HandRecommended(std::shared_ptr<SimObjective> pCurrent, std::vector<std::shared_ptr<SimObjective>> pUncollected) {
    currentObjective = std::move(pCurrent);
    completedButNotCollectedList = std::move(pUncollected);
  }
};

class QuestListsFixture : public ::testing::Test {
 protected:
  // The services are bound before the container is made global and the game systems are
  // initialised, and the panel with its context comes last, when all of that is in place.
  void SetUp() override {
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IConditionEvaluator>(conditions);
    // The global keeps a plain pointer to a member of this fixture, so TearDown has to reset it
    // before the fixture goes away.
    library::GameContainer::SetDiContainer(&container);
    UIModelContextBase::InitializeGameSystems();
    panel = engine::GameObject::CreateUI("Panel");
    context = panel->AddComponent<SceneModelContext>();
  }
  void TearDown() override {
    // The panel and the lists on it go first, while the container and the main loop still exist.
    if (panel != nullptr) engine::DestroyImmediate(panel);
    UIModelContextBase::ResetGameSystems();
    library::GameContainer::SetDiContainer(nullptr);
    library::ComponentCache::Clear();
    mainLoop->Dispose();
  }
  // The list belongs to the panel, so the returned pointer is valid until the list or the panel is
  // destroyed. Context and keys are set here, before the caller starts the population that uses
  // them.
  template <class T>
  T* AddList() {
    T* list = panel->AddComponent<T>();
    list->Context = context;
    list->CurrentBackpackKey = "CurrentBackpack";
    list->ListKey = "List";
    published = 0;
    list->OnDidPopulate.AddListener([this] { ++published; });
    return list;
  }
  // The published list, empty when none.
  std::vector<ValueDictionaryPtr> List() {
    // A missing list and an empty one both come back empty. Published tells the two apart.
    std::vector<ValueDictionaryPtr> cards;
    library::ValueListPtr list;
    if (context->SearchWithKey("List", list, false) && list) {
      for (const Value& item : *list) cards.push_back(item.AsDictionary());
    }
    return cards;
  }
  // True for an empty list as well: what counts is that some value other than null was written.
  bool Published() {
    Value value;
    return context->SearchWithKey("List", value, false) && !value.IsNull();
  }
  // A missing key becomes a visible marker, so a comparison fails with a readable text instead of
  // an exception.
  static std::string Text(const ValueDictionaryPtr& pCard, const std::string& pKey) {
    const auto found = pCard->find(pKey);
    return found == pCard->end() ? std::string("<none>") : found->second.ToString();
  }
  void Frame(float pSeconds = 1.0f / 30) { engine.Step(pSeconds); }

  // Declared first and so destroyed last, after the container and the shared services that were
  // built on it.
  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<ListsGameData> gameData = std::make_shared<ListsGameData>();
  std::shared_ptr<SetConditions> conditions = std::make_shared<SetConditions>();
  engine::GameObject* panel = nullptr;
  SceneModelContext* context = nullptr;
  int published = 0;
};

// --- achievements ---------------------------------------------------------------------------------

class AchievementListTest : public QuestListsFixture {
 protected:
  void SetUp() override {
    QuestListsFixture::SetUp();
    gameData->AddGroup("obj_win", 10);
    gameData->AddGroup("obj_build", 10);
    // This is 2^24 + 1, the smallest positive whole number a float cannot hold: it would be
    // rounded to 16777216, one short of the target.
    gameData->AddGroup("obj_huge", 16777217);
    // 1 complete (no server objective), 2 half way, 3 at zero, 4 without any objective,
    // 5 without a server objective and not complete.
    const std::vector<std::pair<int32_t, std::string>> rows = {
        {1, "obj_win"}, {2, "obj_win"}, {3, "obj_build"}, {4, "obj_missing"}, {5, "obj_build"}};
    for (const auto& [id, objective] : rows) {
      data::AchievementData row;
      row.Id = id;
      row.Reference = "ach_" + std::to_string(id);
      row.ObjectiveRef = objective;
      // The amount grows with the id, so a reward shows which row it came from: id 3 gives 60.
      row.rewards = std::vector<data::Obtainable>{data::Obtainable{1, 5, 20 * id}};
      gameData->achievements.achievementById[id] = row;
      data::DisplayPackageData package;
      package.contents = data::DisplayPackageContents{{"Category", std::string(id <= 3 ? "Combat" : "Build")}};
      gameData->packages.achievementPackages[id] = package;
    }
    record->AddCompleted(1);
    // Only 2 and 3 get a server objective. Achievement 1 shares the row obj_win with 2, yet must
    // not show the 5 of 10 that was filed for 2.
    for (int32_t id : {2, 3}) {
      const std::string reference = id == 2 ? "obj_win" : "obj_build";
      auto objective = std::make_shared<SimObjective>(Row(reference, "Event", 10), 1, std::weak_ptr<objectives::IObjectiveGiver>());
      objective->SetCurrentProgress(id == 2 ? 5 : 0);
      record->FileReference(id, reference);
      record->File(objective);
    }
  }
  // The achievement ids of the published cards, in order.
  std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    // The index is the position in the table counted from 0. As the ids run from 1 to 5 without a
    // gap, adding 1 gives the id.
    for (const auto& card : List()) ids.push_back(card->at("index").ToInt32() + 1);
    return ids;
  }
  // The container gets the same record the fixture holds, so a test can change it later and then
  // call NotifyChange.
  void Publish() { dataCenter->CreateDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY, record); }

  std::shared_ptr<achievement::AchievementSharedDataInternal> record = std::make_shared<achievement::AchievementSharedDataInternal>();
};

struct StateCase {
  const char* what;
  bool isCompleted, anyProgress, noProgress;
  // An empty filter lets every card through.
  std::vector<DisplayEntry> filter;
  std::vector<int32_t> shown;  // in the published order
  // Counts completed achievements among the shown cards only: excluding "Combat" removes
  // achievement 1 and the total falls to 0.
  int32_t totalAchieved;
};

TEST_F(AchievementListTest, StateSettingsAndDisplayFilterChooseTheCardsInAchievementOrder) {
  const DisplayEntry combat{BackpackFilterType::Include, "Category", {"Combat"}};
  const DisplayEntry notCombat{BackpackFilterType::Exclude, "Category", {"Combat"}};
  // In the first case 2 leads with half its progress, 3 and 5 are both at zero and keep their
  // table order, the completed 1 follows, and 4 has no objective and goes last.
  const std::vector<StateCase> cases = {
      {"all states: progress first, zero progress by table order, completed, then no objective", true, true, true, {},
       {2, 3, 5, 1, 4}, 1},
      {"only no progress hides the completed one despite its full substitute", false, false, true, {}, {3, 5, 4}, 0},
      {"only some progress", false, true, false, {}, {2}, 0},
      {"only completed", true, false, false, {}, {1}, 1},
      {"included category", true, true, true, {combat}, {2, 3, 1}, 1},
      {"excluded category", true, true, true, {notCombat}, {5, 4}, 0},
      {"nothing", false, false, false, {}, {}, 0},
  };
  Publish();
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* list = AddList<AchievementBackpack>();
    list->IsCompleted = c.isCompleted;
    list->AnyProgress = c.anyProgress;
    list->NoProgress = c.noProgress;
    list->DisplayFilterList = c.filter;
    list->StartPopulating();
    EXPECT_EQ(Ids(), c.shown);
    // Starts at a value no count can have, so a total that was not written cannot pass for 0.
    int32_t total = -1;
    EXPECT_TRUE(context->SearchWithKey("BackpackTotalAchieved", total, false));
    EXPECT_EQ(total, c.totalAchieved);
    EXPECT_EQ(list->TotalAchieved(), c.totalAchieved);
    list->EndPopulating();
    // The list is removed before the next case, so that a single list writes to the shared keys.
    engine::DestroyImmediate(list);
  }
}

TEST_F(AchievementListTest, CardsCarryTheirStateObjectiveDisplayAndRewards) {
  Publish();
  auto* list = AddList<AchievementBackpack>();
  list->StartPopulating();
  const auto cards = List();
  ASSERT_EQ(cards.size(), 5u);
  // Cards are looked up by id here, so this test does not depend on the sort order.
  std::map<int32_t, ValueDictionaryPtr> byId;
  for (const auto& card : cards) byId[card->at("index").ToInt32() + 1] = card;
  EXPECT_EQ(Text(byId[1], "currentState"), "Completed");
  EXPECT_EQ(Text(byId[2], "currentState"), "Default");
  const auto completedInfo = byId[1]->at("objectiveInfo").AsDictionary();
  ASSERT_NE(completedInfo, nullptr);
  EXPECT_TRUE(completedInfo->at("completed").ToBoolean()) << "the substitute of a completed achievement is complete";
  // Achievement 1 has no server objective, so a substitute is made from its row and filled up to
  // the target of 10.
  EXPECT_EQ(completedInfo->at("currentAmount").ToInt64(), 10);
  const auto emptyInfo = byId[5]->at("objectiveInfo").AsDictionary();
  EXPECT_EQ(emptyInfo->at("currentAmount").ToInt64(), 0);
  EXPECT_EQ(byId[2]->at("objectiveInfo").AsDictionary()->at("currentAmount").ToInt64(), 5) << "the server objective";
  EXPECT_EQ(byId[4]->count("objectiveInfo"), 0u) << "no server objective and no objective row";
  EXPECT_EQ(byId[4]->count("objectiveDisplay"), 0u);
  EXPECT_NE(data::DisplayPackageData::TextsOf(byId[3]->at("Display")), nullptr);
  const auto rewards = byId[3]->at("rewards").AsList();
  ASSERT_NE(rewards, nullptr);
  ASSERT_EQ(rewards->size(), 1u);
  EXPECT_EQ((*rewards)[0].AsDictionary()->at("Amount").ToInt64(), 60);

  // A change of the record rebuilds the list; the end of the population stops listening.
  record->AddCompleted(2);
  // The record was changed directly, and the list hears of it through this notification.
  dataCenter->GetDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY)->NotifyChange();
  int32_t total = 0;
  context->SearchWithKey("BackpackTotalAchieved", total, false);
  EXPECT_EQ(total, 2);
  list->EndPopulating();
  record->AddCompleted(3);
  dataCenter->GetDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY)->NotifyChange();
  context->SearchWithKey("BackpackTotalAchieved", total, false);
  // The record now holds three completed achievements. The total staying at 2 shows that the list
  // no longer listens.
  EXPECT_EQ(total, 2);
}

TEST_F(AchievementListTest, ACompletedSubstituteOfALargeTargetIsComplete) {
  // Leaves one achievement in the table, so the only card is the one with the large target.
  gameData->achievements.achievementById.clear();
  data::AchievementData row;
  row.Id = 9;
  row.ObjectiveRef = std::string("obj_huge");
  gameData->achievements.achievementById[9] = row;
  record->AddCompleted(9);
  Publish();
  auto* list = AddList<AchievementBackpack>();
  list->StartPopulating();
  const auto cards = List();
  ASSERT_EQ(cards.size(), 1u);
  const auto info = cards[0]->at("objectiveInfo").AsDictionary();
  // Amount and target are compared as whole numbers. Had the amount gone through a float, it would
  // be 16777216 against 16777217 and the card would not be complete.
  EXPECT_EQ(info->at("currentAmount").ToInt64(), info->at("targetAmount").ToInt64());
  EXPECT_TRUE(info->at("completed").ToBoolean());
}

// Without a progress the card has no "objectiveInfo" at all, which is how the sort recognises an
// achievement without an objective.
ValueDictionaryPtr SortCard(int32_t pIndex, std::optional<float> pProgress, bool pCompleted = false) {
  auto card = std::make_shared<library::ValueDictionary>();
  (*card)["index"] = Value(pIndex);
  (*card)["currentState"] = Value(std::string(pCompleted ? "Completed" : "Default"));
  if (pProgress) {
    auto info = std::make_shared<library::ValueDictionary>();
    (*info)["progress"] = Value(*pProgress);
    (*card)["objectiveInfo"] = Value(info);
  }
  return card;
}

TEST(AchievementSortTest, NearlyEqualProgressGoesByTablePositionAndTheOrderIsStrictWeak) {
  // The result is negative when the first card goes before the second, positive when it goes
  // after, and 0 when neither does.
  const auto sort = &AchievementBackpack::AchievementSort;
  // The two values lie about 0.0000001 apart, which counts as equal progress, so the lower index
  // goes first.
  EXPECT_LT(sort(SortCard(0, 0.5F), SortCard(1, 0.5000001F)), 0);
  EXPECT_GT(sort(SortCard(3, 0.5000001F), SortCard(1, 0.5F)), 0) << "table position, not the larger progress";
  EXPECT_LT(sort(SortCard(5, 0.6F), SortCard(1, 0.5F)), 0) << "more progress first";
  EXPECT_LT(sort(SortCard(9, 0.1F), SortCard(0, std::nullopt)), 0) << "a card without objective goes last";
  // Between two cards without an objective the index does not count, although 9 and 0 differ.
  EXPECT_EQ(sort(SortCard(9, std::nullopt), SortCard(0, std::nullopt)), 0);
  EXPECT_LT(sort(SortCard(9, 0.0F), SortCard(0, 1.0F, true)), 0) << "unfinished before completed";
  EXPECT_LT(sort(SortCard(2, 1.0F, true), SortCard(4, 1.0F, true)), 0);

  // A chain of progresses each within the tolerance of the next: a tolerance test would call
  // neighbours equal but the ends different, which no sort may be given.
  std::vector<ValueDictionaryPtr> cards;
  // Each card is two float steps above the one before, about 0.00000012 at this size. Over 24
  // cards that adds up to roughly 0.0000027 between the first and the last.
  float progress = 0.5F;
  for (int32_t i = 0; i < 24; ++i) {
    cards.push_back(SortCard(23 - i, progress));
    progress = std::nextafter(progress, 1.0F);
    progress = std::nextafter(progress, 1.0F);
  }
  cards.push_back(SortCard(30, std::nullopt));
  cards.push_back(SortCard(31, 1.0F, true));
  // NaN compares false with everything, so a plain less-than would make it equal to every other
  // card and break the order.
  cards.push_back(SortCard(32, std::numeric_limits<float>::quiet_NaN()));
  // These are the two relations std::sort works with: less comes from the sign of the result, and
  // equal means that neither card is less than the other.
  const auto less = [&](size_t a, size_t b) { return sort(cards[a], cards[b]) < 0; };
  const auto equal = [&](size_t a, size_t b) { return !less(a, b) && !less(b, a); };
  // Tries every triple of the 27 cards. No card may be less than itself, and both less and equal
  // must carry over from a, b and b, c to a, c; std::sort has undefined behaviour with a
  // comparison that breaks this.
  for (size_t a = 0; a < cards.size(); ++a) {
    EXPECT_FALSE(less(a, a));
    for (size_t b = 0; b < cards.size(); ++b) {
      for (size_t c = 0; c < cards.size(); ++c) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c)) << a << " " << b << " " << c;
        }
        if (equal(a, b) && equal(b, c)) {
          EXPECT_TRUE(equal(a, c)) << a << " " << b << " " << c;
        }
      }
    }
  }
}

// --- tasks ----------------------------------------------------------------------------------------

ValueDictionaryPtr TaskEntry(const std::string& pReference) {
  // Only the reference matters to the display filter, so the entry has an empty task list.
  auto entry = std::make_shared<library::ValueDictionary>();
  (*entry)["Reference"] = Value(pReference);
  (*entry)["Tasks"] = Value::NewList();
  return entry;
}

TEST_F(QuestListsFixture, TheTaskListFiltersEntriesAndAlwaysWritesTheClaimableFlag) {
  data::DisplayPackageData daily;
  daily.contents = data::DisplayPackageContents{{"Tab", std::string("Daily")}};
  // Packages of task entries are found by the hash of their reference. The entry "task_weekly"
  // gets no package, which matters for the filter below.
  gameData->packages.generalPackages[CSVToJSONUtil::GetStringHash("task_daily")] = daily;
  auto record = std::make_shared<HandTasks>();
  record->AddInstance("oi_1", true);
  record->SetCollection({{"something", Value(3)}});
  auto tasksContainer = dataCenter->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                                                                     std::shared_ptr<tasks::PlayerTaskSharedData>(record));
  auto* list = AddList<PlayerTasksBackpack>();
  list->StartPopulating();
  // Starts as false, so reading true proves that the list wrote the flag. It comes from the
  // complete instance and not from the collection.
  bool claimable = false;
  EXPECT_TRUE(context->SearchWithKey("HasCollectiblePlayerTasks", claimable, false));
  EXPECT_TRUE(claimable) << "written although the record has no \"allTasks\"";
  EXPECT_TRUE(Published());
  EXPECT_TRUE(List().empty());

  auto rows = std::make_shared<library::ValueList>();
  rows->push_back(Value(TaskEntry("task_daily")));
  // Not a dictionary, so it is left out without stopping the rest: three rows give two cards.
  rows->push_back(Value(std::string("not an entry")));
  rows->push_back(Value(TaskEntry("task_weekly")));
  record->SetCollection({{"allTasks", Value(rows)}});
  // Replaces the complete instance of the same id, so no task is left to claim and the flag must
  // go back to false.
  record->AddInstance("oi_1", false);
  tasksContainer->NotifyChange();
  context->SearchWithKey("HasCollectiblePlayerTasks", claimable, false);
  EXPECT_FALSE(claimable);
  ASSERT_EQ(List().size(), 2u);
  EXPECT_EQ(Text(List()[1], "Reference"), "task_weekly");

  list->DisplayFilterList = {DisplayEntry{BackpackFilterType::Include, "Tab", {"Daily"}}};
  // Builds the list again with the new filter while the record stays as it was. The weekly entry
  // has no "Tab" to match and drops out.
  list->SetCustomDataPopulation({});
  ASSERT_EQ(List().size(), 1u);
  EXPECT_EQ(Text(List()[0], "Reference"), "task_daily");

  // A value of the wrong type is treated as having no tasks: the list becomes empty instead of
  // keeping its old cards.
  record->SetCollection({{"allTasks", Value(std::string("a list no more"))}});
  tasksContainer->NotifyChange();
  EXPECT_TRUE(List().empty());
}

// --- recommended actions ------------------------------------------------------------------------

class RecommendedListTest : public QuestListsFixture {
 protected:
  // The four actions get the ids 1 to 4 in alphabetical order, and the expected chains below are
  // built on that.
  void SetUp() override {
    QuestListsFixture::SetUp();
    for (const char* reference : {"a", "b", "c", "d"}) {
      gameData->AddGroup(reference, 10);
      gameData->AddAction(reference);
    }
  }
  std::shared_ptr<SimObjective> Objective(const std::string& pReference, int64_t pProgress) {
    auto objective = std::make_shared<SimObjective>(Row(pReference, "Event_" + pReference, 10), 1,
                                                    std::weak_ptr<objectives::IObjectiveGiver>());
    objective->SetCurrentProgress(pProgress);
    return objective;
  }
  // Puts a whole new record into the container. A list that is already populating builds itself
  // again during this call, so a test can read the new cards right after it.
  void Publish(std::shared_ptr<SimObjective> pCurrent, std::vector<std::shared_ptr<SimObjective>> pUncollected = {}) {
    auto record = std::make_shared<HandRecommended>(std::move(pCurrent), std::move(pUncollected));
    auto held = dataCenter->GetDataContainer<RecommendedSharedData>(RecommendedSharedData::KEY);
    held->SetData(record);
  }
  RecommendedNextBackpack* Start(int32_t pBreakCount = 0) {
    auto* list = AddList<RecommendedNextBackpack>();
    // Has to be set before the population starts, because the first batch is made inside
    // StartPopulating.
    list->breakCount = pBreakCount;
    // Notes the length of the list at each publication, which shows the batches and not only the
    // final result.
    list->OnDidPopulate.AddListener([this] { sizes.push_back(List().size()); });
    list->StartPopulating();
    return list;
  }
  // "objectiveRef:state" per card.
  std::vector<std::string> Chain() {
    std::vector<std::string> chain;
    for (const auto& card : List()) chain.push_back(Text(card, "objectiveRef") + ":" + Text(card, "state"));
    return chain;
  }
  std::vector<size_t> sizes;
};

struct ChainCase {
  const char* what;
  std::string current;  // empty: none
  // Has no effect when there is no current action.
  int64_t currentProgress;
  std::vector<std::string> uncollected;
  std::vector<std::string> chain;
  std::string headerRef, headerState;
};

TEST_F(RecommendedListTest, TheChainOfCardsAroundTheCurrentAction) {
  // Actions before the current one count as collected and go to the end, the later ones are
  // future, and those waiting stay at their table place as completed. The header shows the first
  // completed card and falls back to the current one: with b current and d waiting it shows d.
  const std::vector<ChainCase> cases = {
      {"current on C, nothing waiting", "c", 4, {}, {"c:Current", "d:Future", "a:Collected", "b:Collected"}, "c", "Current"},
      {"C waiting to be collected moves the current card to D", "c", 10, {"c"},
       {"c:Completed", "d:Current", "a:Collected", "b:Collected"}, "c", "Completed"},
      {"a later action waiting shows as completed ahead", "b", 0, {"d"},
       {"b:Current", "c:Future", "d:Completed", "a:Collected"}, "d", "Completed"},
      {"no current action but one waiting: nothing is moved", "", 0, {"b"},
       {"a:Future", "b:Completed", "c:Future", "d:Future"}, "b", "Completed"},
      {"every action waiting: the move finds no action and keeps C", "c", 10, {"a", "b", "c", "d"},
       {"a:Completed", "b:Completed", "c:Current", "d:Completed"}, "a", "Completed"},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<SimObjective>> waiting;
    // Progress equal to the target of 10, since an objective that waits to be collected is
    // complete.
    for (const auto& reference : c.uncollected) waiting.push_back(Objective(reference, 10));
    Publish(c.current.empty() ? nullptr : Objective(c.current, c.currentProgress), waiting);
    auto* list = Start();
    EXPECT_EQ(Chain(), c.chain);
    // Read from the panel's context itself and not from a card, as the header has its values
    // there.
    std::string headerRef, headerState;
    context->SearchWithKey("objectiveRef", headerRef, false);
    context->SearchWithKey("state", headerState, false);
    EXPECT_EQ(headerRef, c.headerRef);
    EXPECT_EQ(headerState, c.headerState);
    list->EndPopulating();
    // Destroyed before the next case publishes, so the old list does not react to the new record.
    engine::DestroyImmediate(list);
  }
}

TEST_F(RecommendedListTest, CardsShowTheRecordsObjectiveOrAFreshOne) {
  // The action c appears twice with different progress, 4 as the current objective and 10 as the
  // waiting one. The number on its card therefore tells which of the two was used.
  Publish(Objective("c", 4), {Objective("c", 10)});
  Start();
  const auto cards = List();
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[0]->at("objectiveProgress").ToInt64(), 10) << "the uncollected entry itself";
  EXPECT_EQ(cards[1]->at("objectiveProgress").ToInt64(), 0) << "the moved-to current action shows a fresh objective";
  EXPECT_EQ(cards[1]->at("objectiveScaledTarget").ToInt64(), 10);
  EXPECT_FALSE(cards[1]->at("completed").ToBoolean());
  EXPECT_TRUE(cards[2]->at("completed").ToBoolean()) << "a collected card shows a completed objective";
  // The record has no objective for a collected action, so its card gets one filled up to the
  // target.
  EXPECT_EQ(cards[2]->at("objectiveProgress").ToInt64(), 10);
  EXPECT_NE(cards[2]->at("objectiveData").AsRecord<data::Objective>(), nullptr);
  const auto rewards = cards[3]->at("rewards").AsList();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ((*rewards)[0].AsDictionary()->at("Amount").ToInt64(), 100);

  // With the current objective itself: its own progress.
  Publish(Objective("b", 7));
  EXPECT_EQ(List()[0]->at("objectiveProgress").ToInt64(), 7);
}

TEST_F(RecommendedListTest, WithEveryFlagOffOnlyTheHeaderIsWritten) {
  Publish(Objective("b", 3));
  auto* list = panel->AddComponent<RecommendedNextBackpack>();
  list->Context = context;
  list->CurrentBackpackKey = "CurrentBackpack";
  list->ListKey = "List";
  // With every kind of card turned off the list key stays unwritten, which is more than publishing
  // an empty list.
  list->IsCollected = list->IsCompleted = list->IsCurrent = list->IsFuture = false;
  list->StartPopulating();
  EXPECT_FALSE(Published());
  std::string state;
  EXPECT_TRUE(context->SearchWithKey("state", state, false));
  EXPECT_EQ(state, "Current");
}

TEST_F(RecommendedListTest, OnlyTheChosenKindsOfCardsAreMade) {
  // Here a waits to be collected, b counts as collected, c is current and d is future. With
  // current and collected cards turned off, a and d remain.
  Publish(Objective("c", 4), {Objective("a", 10)});
  auto* list = AddList<RecommendedNextBackpack>();
  list->breakCount = 0;
  list->IsCurrent = false;
  list->IsCollected = false;
  list->StartPopulating();
  EXPECT_EQ(Chain(), (std::vector<std::string>{"a:Completed", "d:Future"}));
}

TEST_F(RecommendedListTest, BreakCountZeroPublishesTheWholeListOnceInTheSameFrame) {
  Publish(Objective("c", 4));
  Start(0);
  // Checked before any frame has run, so the whole list was made inside the call that started it.
  EXPECT_EQ(sizes, (std::vector<size_t>{4}));
  // One second of frames shows that nothing is published a second time.
  for (int i = 0; i < 10; ++i) Frame(0.1F);
  EXPECT_EQ(sizes, (std::vector<size_t>{4}));
}

TEST_F(RecommendedListTest, BreakCountOnePausesAfterEveryCard) {
  Publish(Objective("c", 4));
  auto* list = Start(1);
  // A, B go to the collected list (not part of a partial list), then C and D.
  EXPECT_EQ(sizes, (std::vector<size_t>{0})) << "the first batch is published at once";
  EXPECT_TRUE(list->IsPopulating());
  // The limit of 30 frames ends the loop even if the population never finishes, and the check
  // after it then fails.
  for (int i = 0; i < 30 && list->IsPopulating(); ++i) Frame(0.05F);
  EXPECT_FALSE(list->IsPopulating());
  // One entry per pause: after a and b the partial list is still empty, c makes it 1 and d makes
  // it 2. The last publication adds the two collected cards and reaches 4.
  EXPECT_EQ(sizes, (std::vector<size_t>{0, 0, 1, 2, 4}));
  EXPECT_EQ(Chain(), (std::vector<std::string>{"c:Current", "d:Future", "a:Collected", "b:Collected"}));
}

TEST_F(RecommendedListTest, BreakCountTenPublishesAfterTheNinthAndNineteenthCards) {
  // Together with a to d this gives 25 actions, enough for two pauses and a remainder.
  for (int i = 0; i < 21; ++i) {
    const std::string reference = "e" + std::to_string(i);
    gameData->AddGroup(reference, 10);
    gameData->AddAction(reference);
  }
  // With the first action current nothing is collected, so each card made counts in the partial
  // list at once.
  Publish(Objective("a", 1));
  auto* list = Start(10);
  EXPECT_EQ(sizes, (std::vector<size_t>{9}));
  Frame(0.05F);
  EXPECT_EQ(sizes, (std::vector<size_t>{9})) << "the pause lasts waitTime";
  for (int i = 0; i < 30 && list->IsPopulating(); ++i) Frame(0.05F);
  // The first batch has nine cards, the second ten more, and the last six complete the 25.
  EXPECT_EQ(sizes, (std::vector<size_t>{9, 19, 25}));
}

TEST_F(RecommendedListTest, AChangeDuringAPauseStartsOverAndTheOldRoutineNeverPublishesAgain) {
  Publish(Objective("c", 4));
  auto* list = Start(1);
  Frame(0.15F);
  Frame(0.15F);
  // Makes sure that the change below really arrives in the middle of a population.
  ASSERT_TRUE(list->IsPopulating());
  sizes.clear();
  // The new population is finished within the call that publishes the record, so a later entry in
  // sizes could only come from the old routine.
  list->breakCount = 0;
  Publish(Objective("a", 2));
  EXPECT_EQ(sizes, (std::vector<size_t>{4}));
  EXPECT_EQ(Chain(), (std::vector<std::string>{"a:Current", "b:Future", "c:Future", "d:Future"}));
  // Two seconds of frames, time in which the abandoned routine would have gone on if it were still
  // running.
  for (int i = 0; i < 20; ++i) Frame(0.1F);
  EXPECT_EQ(sizes, (std::vector<size_t>{4}));

  // Ending the population keeps a paused routine running to its end; destroying stops it.
  list->breakCount = 1;
  Publish(Objective("c", 4));
  // Called during the first pause of a new population. The full chain is still expected
  // afterwards, so the running routine goes on to its end.
  list->EndPopulating();
  for (int i = 0; i < 30 && list->IsPopulating(); ++i) Frame(0.05F);
  EXPECT_EQ(Chain(), (std::vector<std::string>{"c:Current", "d:Future", "a:Collected", "b:Collected"}));
  list->StartPopulating();
  ASSERT_TRUE(list->IsPopulating());
  // Destroyed in the middle of a pause. The frames that follow would resume the routine on a
  // component that no longer exists if destruction did not stop it.
  engine::DestroyImmediate(list);
  for (int i = 0; i < 10; ++i) Frame(0.1F);
}

}  // namespace
}  // namespace vyk::quillon::queststest
