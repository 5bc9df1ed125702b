// The quest tracker on a stand-in HUD (a plain UI root the tracker is built into, as the main HUD
// builds it): the recommended objective shown and its celebration, the achievement closest to
// completion, the daily task list's toggle, tease and drag, the trackers and the map's selection
// menu, the base/map context, and the controls that go to the managers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/AchievementGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/Slider.h"
#include "records/CSVToJSONUtil.h"
#include "tests/support/TestTexts.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/Engine.h"
#include "screens/armies/SearchTracker.h"
#include "screens/social/quests/hud/RecommendedQuestWidget.h"
#include "screens/social/quests/hud/TaskListDragRelay.h"
#include "tests/app/NullGameData.h"
#include "tests/support/NamedContexts.h"
#include "tests/support/UIProbe.h"
#include "logic/actions/IQuestActions.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using objectives::SimObjective;
using recommended::RecommendedQuestWidget;
using recommended::RecommendedSharedData;
using recommended::TaskListDragRelay;

// pReference comes back as the objective's DataReference, which the tests compare. With the
// "Absolute" scale, pTarget is the target as it stands: 10 here reads as "Train 10 troops".
data::Objective ObjectiveRow(const std::string& pReference, int32_t pTarget) {
  data::Objective row;
  row.ParentReference = pReference;
  row.ObjectiveType = std::string("Event");
  row.TargetNumber = pTarget;
  row.TargetScaleType = std::string("Absolute");
  return row;
}

// The objective "c" reads "Train {target} troops" with its progress "{current}/{target}";
// achievement 2 is named "Veteran"; the reward of type 1, subtype 0 is "Gold".
class HudGameData final : public testing::NullGameData {
 public:
  // The texts are found by different keys: an objective by the hash of its reference, an
  // achievement by its id, a reward by type and then subtype. Objectives "a" and "b" have no
  // package here, so tests that read an objective's text use "c".
  HudGameData() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData objective;
    objective.contents["LocDescriptionReference"] = std::string("OBJ_C");
    objective.contents["LocProgressFormatReference"] = std::string("PROGRESS_FORMAT");
    storage.objectivePackages[CSVToJSONUtil::GetStringHash("c")] = objective;
    data::DisplayPackageData veteran;
    veteran.contents["LocNameReference"] = std::string("ACH_2_NAME");
    storage.achievementPackages[2] = veteran;
    data::DisplayPackageDataStorage::Packages rewards;
    data::DisplayPackageData gold;
    gold.contents["LocNameReference"] = std::string("GOLD_NAME");
    rewards[0] = gold;
    storage.obtainablePackages[1] = rewards;
    packages = std::make_shared<const DisplayPackageGameData>(storage);
  }
  // Builds a new object from the present rows at each call, so the rows that SetUp adds after
  // construction are included. The display packages, by contrast, are fixed by the constructor.
  std::shared_ptr<const AchievementGameData> Achievement() const override { return std::make_shared<AchievementGameData>(achievements); }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  data::AchievementGameDataStorage achievements;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Fills the record's fields directly, so a test chooses the exact state the tracker sees. The next
// action is held as a plain pointer, so what it points to must outlive the record; the fixture
// passes its own member.
class HandRecommended final : public RecommendedSharedData {
 public:
  HandRecommended(std::shared_ptr<SimObjective> pCurrent, std::vector<std::shared_ptr<SimObjective>> pUncollected,
                  const data::RecommendedNextAction* pAction = nullptr) {
    currentObjective = std::move(pCurrent);
    completedButNotCollectedList = std::move(pUncollected);
    nextAction = pAction;
  }
};

class HandTasks final : public tasks::PlayerTaskSharedData {
 public:
  // Replaces the whole collection, so keys from an earlier call are gone from the record. The
  // single instance "oi" carries pClaimable as its complete flag, which the tracker turns into
  // "HasCollectiblePlayerTasks". Nothing is announced here: after a change to a held record the
  // test must call NotifyChange on its container.
  void Set(library::ValueDictionary pCollection, bool pClaimable) {
    modelContextCollection = std::move(pCollection);
    instanceByObjectiveId.clear();
    auto instance = std::make_shared<tasks::TaskInstance>();
    instance->complete = pClaimable;
    instanceByObjectiveId["oi"] = instance;
  }
};

// Records what the tracker asks of the task service.
class RecordingTasks final : public tasks::IPlayerTaskManager {
 public:
  // The container is left null by these tests; task records reach the tracker through the data
  // center instead.
  const std::shared_ptr<library::DataContainer<tasks::PlayerTaskSharedData>>& SharedData() const override { return container; }
  void TaskSeen(const std::string& pObjectiveId) override { seen.push_back(pObjectiveId); }
  // Collecting names no task, so a count is all there is to record.
  void Collect() override { ++collects; }
  void SetAutoCollect(bool) override {}
  int32_t GetCountForType(const std::string&) override { return 0; }
  const std::vector<library::ValueDictionaryPtr>& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<library::DataContainer<tasks::PlayerTaskSharedData>> container;
  std::vector<library::ValueDictionaryPtr> items;
  std::vector<std::string> seen;
  int collects = 0;
};

// Passed to the objectives that the fixture makes, so that collecting a shown objective ends up
// here. The list keeps the order of the calls and lets a test tell which objective was handed
// over.
class Giver final : public objectives::IObjectiveGiver {
 public:
  const std::string& giverKey() const override { return key; }
  void ObjectiveCompleted(const std::shared_ptr<SimObjective>&, int64_t) override {}
  void CollectObjective(const std::shared_ptr<SimObjective>& pObjective) override { collected.push_back(pObjective); }
  // giverKey returns a reference, so the text has to be a member rather than a temporary.
  std::string key = "Recommended";
  std::vector<std::shared_ptr<SimObjective>> collected;
};

class QuestTrackerTest : public GameWindowFixture {
 protected:
  // The services are bound and the game data filled here, so both are in place before a test
  // builds the tracker with MakeHud. A test that needs a further service, such as a message
  // player, must bind it before that call too.
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<tasks::IPlayerTaskManager>(taskService);
    // Achievement 2, for example, gets the objective "ach_obj_2" and a reward of 20. The amounts
    // differ by id, so a test can tell from the reward alone which row was chosen.
    for (int32_t id : {1, 2, 3}) {
      data::AchievementData row;
      row.Id = id;
      row.ObjectiveRef = "ach_obj_" + std::to_string(id);
      row.rewards = std::vector<data::Obtainable>{data::Obtainable{1, 2, 10 * id}};
      gameData->achievements.achievementById[id] = row;
    }
    action.Reference = std::string("rec_1");
    // Type 1, subtype 0 is the one reward that has a display package, so this one reads as "Gold"
    // with the amount 500.
    action.rewards = std::vector<data::Obtainable>{data::Obtainable{1, 0, 500}};
    // Both listeners append to one list, so a test checks the order of the two notices as well as
    // their number.
    h.bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>([this] { raised.push_back("reset"); }));
    h.bus->AddListener(RecommendedQuestWidget::ON_QUESTTRACKER_OPENED, library::NotifyDelegate<>([this] { raised.push_back("opened"); }));
  }
  void TearDown() override {
    // The HUD goes before the base fixture is torn down, so its widgets are destroyed while the
    // bus and main loop still exist. A test that destroys the HUD itself must null the pointer or
    // build a new HUD, or it would be destroyed twice.
    if (hud != nullptr) engine::DestroyImmediate(hud);
    GameWindowFixture::TearDown();
  }
  // Builds the stand-in HUD with the tracker and lets it start.
  void MakeHud(const char* pContext = "MainBaseContext") {
    // The context must be set before the tracker is built, because the tracker picks the selection
    // menu it listens to by the context in which it is enabled.
    contexts->current = pContext;
    hud = engine::GameObject::CreateUI("StandInHud");
    widget = RecommendedQuestWidget::BuildInto(hud);
    // Set before the first frame so that it also holds for the celebration at start. Tests that
    // want a quiet tracker wait 2.5 s, half a second longer than this.
    widget->CelebrationTime = 2.0F;
    // This pointer and the fade group belong to the HUD just built and must not be used after it
    // is destroyed.
    celebration = widget->Celebration.Get();
    fadeGroup = widget->WidgetFadeInTween->gameObject()->GetComponent<engine::CanvasGroup>();
    h.Frame();
  }
  // The target is fixed at 10, so a progress of 8 is a fraction of 0.8 and a progress of 10 is
  // complete.
  std::shared_ptr<SimObjective> Objective(const std::string& pReference, int64_t pProgress) {
    auto objective = std::make_shared<SimObjective>(ObjectiveRow(pReference, 10), 1, giver);
    objective->SetCurrentProgress(pProgress);
    return objective;
  }
  // Puts a new record into the container, and the tracker reacts within the call, so its keys can
  // be read right after. Labels and objects need a frame or more to follow. The records share one
  // action, so the shown rewards are the same whichever objective is recommended.
  void Recommend(std::shared_ptr<SimObjective> pCurrent, std::vector<std::shared_ptr<SimObjective>> pUncollected = {}) {
    h.dataCenter->GetDataContainer<RecommendedSharedData>(RecommendedSharedData::KEY)
        ->SetData(std::make_shared<HandRecommended>(std::move(pCurrent), std::move(pUncollected), &action));
  }
  template <class T>
  T Key(const std::string& pKey) {
    return Read<T>(widget->ModelContextBase.Get(), pKey);
  }
  bool Has(const std::string& pKey) {
    Value value;
    return widget->ModelContextBase->SearchWithKey(pKey, value, false);
  }
  std::string ShownRef() {
    library::ValueDictionaryPtr info;
    widget->ModelContextBase->SearchWithKey("RecommendedNextActionInfo", info, false);
    // The marker differs from the references used in the tests, so a missing info cannot pass for
    // an objective.
    return info && info->count("objectiveRef") ? info->at("objectiveRef").ToString() : std::string("<none>");
  }
  // Presses the tracker's control at pPath below its fade group, as a player does.
  bool PressControl(const std::string& pPath) {
    return ::vyk::testing::UIProbe::Press(std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" + pPath);
  }
  // Runs frames of 0.1 s. The small margin stops rounding in the summed steps from adding a frame:
  // for 0.2 s, the loop runs at t = 0 and t = 0.1 and ends at 0.2.
  void Seconds(float pSeconds) {
    for (float t = 0; t < pSeconds - 1e-4F; t += 0.1F) h.Frame(0.1F);
  }
  // One task card as the task service publishes it.
  static library::ValueDictionaryPtr Card(const std::string& pObjectiveId, const std::string& pText, bool pCompleted) {
    auto card = std::make_shared<library::ValueDictionary>();
    (*card)["objectiveId"] = Value(pObjectiveId);
    (*card)["description"] = Value(pText);
    (*card)["progressString"] = Value(std::string("1/3"));
    (*card)["completed"] = Value(pCompleted);
    (*card)["seen"] = Value(false);
    return card;
  }
  // The task service's "allTasks": one row, the daily task "DailyTasks" named "Dailies", with pCards.
  static Value TaskRows(std::vector<library::ValueDictionaryPtr> pCards) {
    // The nesting is a list of rows, where a row holds a list of cards. The tracker draws one line
    // per card and takes the name from the row around it, so two cards under this row both carry
    // the name found under "Dailies".
    auto cards = Value::NewList();
    for (auto& card : pCards) cards.AsList()->push_back(Value(card));
    auto name = std::make_shared<library::StringDictionary>();
    (*name)["LocNameReference"] = "Dailies";
    auto row = std::make_shared<library::ValueDictionary>();
    (*row)[RecommendedQuestWidget::TASK_REFERENCE_KEY] = Value(std::string("DailyTasks"));
    (*row)["DisplayPackage"] = Value(name);
    (*row)[RecommendedQuestWidget::TASK_CARDS_KEY] = cards;
    auto rows = Value::NewList();
    rows.AsList()->push_back(Value(row));
    return rows;
  }
  // The text of the tracker's label at pPath below its fade group, as a player reads it.
  std::string Label(const std::string& pPath) {
    return ::vyk::testing::UIProbe::LabelText(std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" + pPath);
  }
  bool Shown(const std::string& pPath) {
    engine::GameObject* found = ::vyk::testing::UIProbe::Find(std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" + pPath);
    // Asks for the state in the hierarchy, so an active label under a hidden panel counts as not
    // shown, and so does a path that does not exist.
    return found != nullptr && found->activeInHierarchy();
  }

  std::shared_ptr<HudGameData> gameData = std::make_shared<HudGameData>();
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
  std::shared_ptr<RecordingTasks> taskService = std::make_shared<RecordingTasks>();
  std::shared_ptr<Giver> giver = std::make_shared<Giver>();
  data::RecommendedNextAction action;
  std::vector<std::string> raised;
  engine::GameObject* hud = nullptr;
  RecommendedQuestWidget* widget = nullptr;
  engine::GameObject* celebration = nullptr;
  engine::CanvasGroup* fadeGroup = nullptr;
};

TEST_F(QuestTrackerTest, AnUncollectedObjectiveIsShownFirstWithoutACelebration) {
  MakeHud();
  Seconds(2.5F);  // the celebration of the first (empty) record at start ends
  // Three objectives compete: the current one, "c", and two finished but uncollected ones. The
  // first uncollected one wins.
  Recommend(Objective("c", 3), {Objective("a", 10), Objective("b", 10)});
  EXPECT_EQ(ShownRef(), "a");
  EXPECT_EQ(Key<std::string>("Completed"), "True") << "a text, not a boolean";
  EXPECT_TRUE(Key<bool>("HasRecommendedNextAction"));
  library::ValueDictionaryPtr info;
  widget->ModelContextBase->SearchWithKey("RecommendedNextActionInfo", info, false);
  ASSERT_NE(info, nullptr);
  const auto rewards = info->at("rewards").AsList();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ((*rewards)[0].AsDictionary()->at("Amount").ToInt64(), 500) << "the rewards of the record's next action";
  // A celebration may start a frame after the change, so one frame passes before its absence is
  // checked.
  h.Frame();
  EXPECT_FALSE(celebration->activeSelf());

  // Collecting the shown one hands it to its giver; the next change shows the second.
  ASSERT_TRUE(PressControl(RecommendedQuestWidget::COLLECT_BUTTON));
  ASSERT_EQ(giver->collected.size(), 1u);
  EXPECT_EQ(giver->collected[0]->DataReference(), "a");
  // The fake giver only notes the collection, so the test supplies the next record itself, now
  // without "a".
  Recommend(Objective("c", 3), {Objective("b", 10)});
  EXPECT_EQ(ShownRef(), "b");
  EXPECT_EQ(Key<std::string>("Completed"), "True");
}

TEST_F(QuestTrackerTest, NothingToShowClearsTheFlagKeepsTheInfoAndCelebrates) {
  MakeHud();
  h.Frame();
  Seconds(2.5F);  // the first record at start celebrates too
  Recommend(Objective("c", 3));
  EXPECT_EQ(ShownRef(), "c");
  EXPECT_EQ(Key<std::string>("Completed"), "False");
  EXPECT_TRUE(celebration->activeSelf()) << "the widget is active: shown at once";
  // The celebration lasts 2 s from the change, so it is over after 2.5 s and the next one can be
  // told apart from it.
  Seconds(2.5F);
  EXPECT_FALSE(celebration->activeSelf());

  // With neither a current nor an uncollected objective only the flag is cleared. Readers of the
  // info must therefore check "HasRecommendedNextAction" first, since the old entry for "c" is
  // still there.
  Recommend(nullptr);
  EXPECT_FALSE(Key<bool>("HasRecommendedNextAction"));
  EXPECT_EQ(Key<std::string>("Completed"), "False");
  EXPECT_EQ(ShownRef(), "c") << "the last info stays";
  EXPECT_TRUE(celebration->activeSelf());
  // The result of the press is left unchecked, because only the giver's empty list matters here.
  PressControl(RecommendedQuestWidget::COLLECT_BUTTON);
  EXPECT_TRUE(giver->collected.empty()) << "nothing shown, nothing collected";
}

TEST_F(QuestTrackerTest, TheFirstOfTwoQuickCelebrationsToEndHidesTheObject) {
  MakeHud();
  Seconds(2.5F);
  Recommend(Objective("c", 3));
  // The second celebration starts 1.0 s after the first. At 2.2 s the first has passed its 2 s and
  // hides the shared object, although the second would run until 3.0 s. At 3.4 s both are over and
  // the object is still hidden, so the later ending does not bring it back.
  Seconds(1.0F);
  Recommend(Objective("c", 4));
  Seconds(1.2F);
  EXPECT_FALSE(celebration->activeSelf()) << "the first routine ended while the second still waits";
  Seconds(1.2F);
  EXPECT_FALSE(celebration->activeSelf());
}

TEST_F(QuestTrackerTest, ACelebrationWaitsForTheWidgetToBeActiveAndSurvivesItsDestruction) {
  MakeHud();
  Seconds(2.5F);
  // An inactive widget does not lose the celebration: the routine waits and starts showing once
  // the HUD is active again, even though the change came a second earlier.
  hud->SetActive(false);
  Recommend(Objective("c", 3));
  Seconds(1.0F);
  EXPECT_FALSE(celebration->activeSelf());
  hud->SetActive(true);
  h.Frame();
  EXPECT_TRUE(celebration->activeSelf()) << "the routine runs on the main loop while the widget is away";
  // The celebration has only just begun, so its routine is still waiting when its widget goes. The
  // pointer is nulled so that TearDown does not destroy the HUD again.
  engine::DestroyImmediate(hud);
  hud = nullptr;
  // The 3 s outlast the 2 s celebration, so the routine reaches its end with no widget left. There
  // is nothing to assert from here on; the test passes if neither the ending nor the later record
  // touches the destroyed objects.
  Seconds(3.0F);  // the routine ends without its widget
  Recommend(Objective("c", 5));  // nothing listens any more
}

TEST_F(QuestTrackerTest, TheAchievementClosestToCompletionIsShown) {
  auto record = std::make_shared<achievement::AchievementSharedDataInternal>();
  // Against the target of 10 these are 0.5, 0.8 and 0.8. Achievements 2 and 3 tie, which makes the
  // order of the rows matter.
  const std::vector<std::pair<int32_t, int64_t>> progress = {{1, 5}, {2, 8}, {3, 8}};
  for (const auto& [id, amount] : progress) {
    auto objective = Objective("ach_obj_" + std::to_string(id), amount);
    record->FileReference(id, objective->DataReference());
    record->File(objective);
  }
  // The container is filled before the tracker is built, so this also checks that a record already
  // present is read at start. The handle is kept because changing the record in place tells
  // nobody; NotifyChange does.
  auto held = h.dataCenter->CreateDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY, record);
  MakeHud();
  EXPECT_FLOAT_EQ(Key<float>("AchievementProgress"), 0.8F);
  library::ValueDictionaryPtr info;
  widget->ModelContextBase->SearchWithKey("AchievementObjectiveInfo", info, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->at("objectiveRef").ToString(), "ach_obj_2") << "a tie keeps the earlier row";
  library::ValueListPtr rewards;
  widget->ModelContextBase->SearchWithKey("AchievementRewards", rewards, false);
  ASSERT_NE(rewards, nullptr);
  // 10 times the id, so 20 confirms that the rewards belong to achievement 2.
  EXPECT_EQ((*rewards)[0].AsDictionary()->at("Amount").ToInt64(), 20);
  EXPECT_EQ(Key<std::string>("AllAchievementsComplete"), "False");

  record->AddCompleted(2);
  held->NotifyChange();
  widget->ModelContextBase->SearchWithKey("AchievementObjectiveInfo", info, false);
  EXPECT_EQ(info->at("objectiveRef").ToString(), "ach_obj_3") << "a complete achievement is never chosen";

  record->AddCompleted(1);
  record->AddCompleted(3);
  // Once no candidate is left only the flag is rewritten. The progress stays at 0.8 from the last
  // choice, so a reader has to look at "AllAchievementsComplete" before trusting it.
  held->NotifyChange();
  EXPECT_EQ(Key<std::string>("AllAchievementsComplete"), "True");
  EXPECT_FLOAT_EQ(Key<float>("AchievementProgress"), 0.8F) << "the other keys keep their values";
}

TEST_F(QuestTrackerTest, TheTaskRecordsCollectionIsCopiedIntoTheWidget) {
  auto record = std::make_shared<HandTasks>();
  // "TaskBanner" is an extra entry beside the task list. It shows that entries are copied by
  // whatever name the record gives them, so a new key needs no change in the tracker.
  record->Set({{"allTasks", Value::NewList()}, {"TaskBanner", Value(std::string("daily"))}}, true);
  auto held = h.dataCenter->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                                                             std::shared_ptr<tasks::PlayerTaskSharedData>(record));
  MakeHud();
  EXPECT_TRUE(Key<bool>("HasCollectiblePlayerTasks"));
  EXPECT_EQ(Key<std::string>("TaskBanner"), "daily");
  record->Set({{"TaskBanner", Value(std::string("weekly"))}}, false);
  held->NotifyChange();
  EXPECT_FALSE(Key<bool>("HasCollectiblePlayerTasks"));
  EXPECT_EQ(Key<std::string>("TaskBanner"), "weekly");
}

TEST_F(QuestTrackerTest, TheToggleRaisesBothNoticesEitherWay) {
  MakeHud();
  ASSERT_TRUE(PressControl(RecommendedQuestWidget::TOGGLE_BUTTON));
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
  ASSERT_TRUE(PressControl(RecommendedQuestWidget::TOGGLE_BUTTON));
  EXPECT_FALSE(Key<bool>("ShowPlayerTasks"));
  // Two presses give four notices: folding the list in raises the same pair as folding it out,
  // with the selection reset first both times. A listener to the opened notice cannot take it as
  // proof that the list is showing.
  EXPECT_EQ(raised, (std::vector<std::string>{"reset", "opened", "reset", "opened"}));
}

TEST_F(QuestTrackerTest, DraggingKeepsTheDailiesAndATeaseHidesThemAfterThreeSeconds) {
  MakeHud();
  widget->TeaseDailies();
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
  // The tease lasts 3 s: at 2.8 s the list is still out, and at 3.2 s it has gone.
  Seconds(2.8F);
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
  Seconds(0.4F);
  EXPECT_FALSE(Key<bool>("ShowPlayerTasks"));

  // While the drag flag is set, three things that would fold the list in are ignored in turn: the
  // end of the tease at 3 s, a direct HideDailies and the opening of another tracker.
  widget->SetIsDragging(true);
  widget->TeaseDailies();
  Seconds(3.5F);
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks")) << "the drag goes on at the tease's end";
  widget->HideDailies();
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
  h.bus->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
  widget->SetIsDragging(false);
  h.bus->Notify(TrackerNotifications::ON_SEARCHTRACKER_OPENED);
  EXPECT_FALSE(Key<bool>("ShowPlayerTasks")) << "another tracker opened";
  // The list was just folded in, so this press folds it out again, which the check of the other
  // tracker's notice needs.
  ASSERT_TRUE(PressControl(RecommendedQuestWidget::TOGGLE_BUTTON));
  h.bus->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  EXPECT_FALSE(Key<bool>("ShowPlayerTasks"));

  // A disabled widget no longer hears the trackers.
  ASSERT_TRUE(PressControl(RecommendedQuestWidget::TOGGLE_BUTTON));
  // Disabling leaves the key as it was. The list still counts as out after the notice, which shows
  // that the tracker did not hear it.
  widget->SetEnabled(false);
  h.bus->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
}

TEST_F(QuestTrackerTest, OnlyAWidgetEnabledOnTheMapFadesWithTheSelectionMenu) {
  MakeHud();
  // Two classes have a notice named SELECTION_MENU_SHOWN, one for the base and one for the map,
  // and both are sent. The cast gives the null its pointer type, so that it matches the canvas the
  // listeners expect.
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_TRUE(fadeGroup->interactable()) << "enabled in the base context";
  // The pointer is not nulled here because MakeHud replaces it at once. A second tracker is
  // needed, as the choice of menu is made when the widget is enabled.
  engine::DestroyImmediate(hud);

  MakeHud("MapContext");
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_TRUE(fadeGroup->interactable());
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_FALSE(fadeGroup->interactable());
  // The two flags go together: a faded tracker must neither react to input nor catch presses meant
  // for what lies behind it.
  EXPECT_FALSE(fadeGroup->blocksRaycasts());
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_CLOSED);
  EXPECT_TRUE(fadeGroup->interactable());
  EXPECT_TRUE(fadeGroup->blocksRaycasts());
  // The menu was closed just before, so the group is interactable again and a fade heard after
  // disabling would show.
  widget->SetEnabled(false);
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_TRUE(fadeGroup->interactable()) << "a disabled widget stops listening";
}

TEST_F(QuestTrackerTest, TheContextFollowsTheTransitions) {
  MakeHud();
  EXPECT_EQ(Key<std::string>("CurrentContext"), "PlayerBase");
  h.bus->Notify(TransitionNotifications::TRANSITION_TO_MAP);
  EXPECT_EQ(Key<std::string>("CurrentContext"), "Map");
  // Unlike the tracker and menu notices, the transitions are still heard while the widget is
  // disabled, so it has the right context when it is enabled again.
  widget->SetEnabled(false);
  h.bus->Notify(TransitionNotifications::TRANSITION_TO_BASE);
  EXPECT_EQ(Key<std::string>("CurrentContext"), "PlayerBase") << "heard from creation to destruction";
}

TEST_F(QuestTrackerTest, TaskControlsGoToTheTaskService) {
  MakeHud();
  engine::GameObject* item = engine::GameObject::CreateUI("TaskItem");
  // As a child of the HUD the item is destroyed along with it in TearDown.
  item->transform()->SetParent(hud->transform(), false);
  auto* itemContext = item->AddComponent<SceneModelContext>();
  // The item's context holds no card yet, so there is no id to report. The call must then leave
  // "seen" unset as well, or the item would look seen without the service knowing.
  widget->OnTaskSeen(itemContext);
  EXPECT_TRUE(taskService->seen.empty()) << "no objective id";
  EXPECT_FALSE(Read<bool>(itemContext, "seen"));
  auto card = std::make_shared<library::ValueDictionary>();
  (*card)["objectiveId"] = Value(std::string("oi_7"));
  // The id is looked up inside the "Card" entry, not directly in the item's context.
  itemContext->SetValue("Card", Value(card));
  widget->OnTaskSeen(itemContext);
  EXPECT_EQ(taskService->seen, (std::vector<std::string>{"oi_7"}));
  EXPECT_TRUE(Read<bool>(itemContext, "seen"));
  widget->OnTaskCollectClicked(itemContext);
  EXPECT_EQ(taskService->collects, 1);
  PressControl(RecommendedQuestWidget::GOTO_BUTTON);  // no record objective: nothing happens
}

// The tracker's own controls, pressed as a player presses them: the toggle folds the daily list
// out and in, collect hands the shown objective to its giver, and each daily row's collect
// control collects the tasks while its pin control changes nothing.
TEST_F(QuestTrackerTest, TheTrackersControlsRunTheirOperationsWhenPressed) {
  auto record = std::make_shared<HandTasks>();
  record->Set({{RecommendedQuestWidget::TASKS_KEY, TaskRows({Card("oi_1", "Win a battle", false)})}}, true);
  auto held = h.dataCenter->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                                                             std::shared_ptr<tasks::PlayerTaskSharedData>(record));
  MakeHud();
  Seconds(2.5F);
  const std::string fade = std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/";

  // The list is found although it is folded in, so its inactive state can be checked through the
  // same pointer before and after the presses.
  engine::GameObject* taskList = ::vyk::testing::UIProbe::Find(fade + RecommendedQuestWidget::TASK_LIST);
  ASSERT_NE(taskList, nullptr);
  EXPECT_FALSE(taskList->activeSelf()) << "the daily list starts folded in";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(fade + RecommendedQuestWidget::TOGGLE_BUTTON));
  // The press changes the key, and the frame lets the object follow it.
  h.Frame();
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks"));
  EXPECT_TRUE(taskList->activeSelf()) << "the toggle folds the daily list out";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(fade + RecommendedQuestWidget::TOGGLE_BUTTON));
  h.Frame();
  EXPECT_FALSE(Key<bool>("ShowPlayerTasks"));
  EXPECT_FALSE(taskList->activeSelf()) << "and in again";
  EXPECT_EQ(raised, (std::vector<std::string>{"reset", "opened", "reset", "opened"}));
  // The list was folded in again above. It has to be out from here on, since the rows below are
  // checked and pressed as a player sees them.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(fade + RecommendedQuestWidget::TOGGLE_BUTTON));
  h.Frame();

  Recommend(Objective("c", 3), {Objective("a", 10)});
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(fade + RecommendedQuestWidget::COLLECT_BUTTON));
  ASSERT_EQ(giver->collected.size(), 1u);
  EXPECT_EQ(giver->collected[0]->DataReference(), "a");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(fade + RecommendedQuestWidget::GOTO_BUTTON));

  // One shown row for the record's one task; the template stays hidden.
  engine::Transform* list = ::vyk::testing::UIProbe::Find(fade + RecommendedQuestWidget::TASK_LIST)->transform();
  std::vector<engine::GameObject*> shown;
  // The hidden template is a child of the list too, so only active children are counted.
  for (int i = 0; i < list->childCount(); ++i) {
    if (list->GetChild(i)->gameObject()->activeSelf()) shown.push_back(list->GetChild(i)->gameObject());
  }
  ASSERT_EQ(shown.size(), 1u);
  // The paths below rely on this name, which the copied row gets from its template "Row". It leads
  // to a single row only because the record has one card.
  ASSERT_EQ(shown[0]->name(), "Row(Clone)");
  const auto press = [&](const char* pControl) { return PressControl(std::string(RecommendedQuestWidget::TASK_LIST) + "/Row(Clone)/" + pControl); };
  ASSERT_TRUE(press(RecommendedQuestWidget::TASK_PIN_BUTTON));
  EXPECT_EQ(taskService->collects, 0) << "the pin changes nothing";
  EXPECT_TRUE(taskService->seen.empty());
  ASSERT_TRUE(press(RecommendedQuestWidget::TASK_COLLECT_BUTTON));
  EXPECT_EQ(taskService->collects, 1);
  EXPECT_TRUE(taskService->seen.empty()) << "the row's controls do not mark it seen";
  // A press on the task's row marks its task seen, and the row shows it seen.
  const std::string card = std::string(RecommendedQuestWidget::TASK_LIST) + "/Row(Clone)";
  // Looks the mark up afresh at each call, so it does not depend on the row object staying the
  // same between frames. A missing mark counts as not seen.
  const auto seenShown = [&] {
    engine::GameObject* mark = ::vyk::testing::UIProbe::Find(fade + card + "/" + RecommendedQuestWidget::TASK_SEEN_MARK + "/Mark");
    return mark != nullptr && mark->activeInHierarchy();
  };
  h.Frame();
  EXPECT_FALSE(seenShown());
  // The press goes to the row itself, not to one of its controls, and the service gets the id from
  // the row's card.
  ASSERT_TRUE(PressControl(card));
  EXPECT_EQ(taskService->seen, (std::vector<std::string>{"oi_1"}));
  h.Frame();
  EXPECT_TRUE(seenShown());

  // A drag of the list, as the pointer dispatcher delivers it to the list, keeps the list shown
  // against another tracker's opening until the drag ends.
  auto* relay = list->gameObject()->GetComponent<TaskListDragRelay>();
  ASSERT_NE(relay, nullptr);
  ASSERT_TRUE(Key<bool>("ShowPlayerTasks"));
  static_cast<engine::IBeginDragHandler*>(relay)->OnBeginDrag(engine::PointerEventData{});
  // The notice that would normally fold the list in is sent once during the drag and once after
  // it, so the drag is the only difference between the two results.
  h.bus->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  EXPECT_TRUE(Key<bool>("ShowPlayerTasks")) << "dragged";
  static_cast<engine::IEndDragHandler*>(relay)->OnEndDrag(engine::PointerEventData{});
  h.bus->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  EXPECT_FALSE(Key<bool>("ShowPlayerTasks")) << "the drag has ended";
  held.reset();
}

// Records the messages shown through the overlay.
class RecordingMessages final : public INotificationPlayer {
 public:
  // The keyed form is left empty, so a message sent that way would not be recorded; the tests
  // count raw messages only.
  void PlayNotification(const std::string&, const std::optional<std::string>&, bool) override {}
  void PlayNotificationRaw(const std::string& pBody, const std::optional<std::string>& pTitle, bool) override {
    shown.emplace_back(pBody, pTitle.value_or("<none>"));
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// A HUD made as a copy of its template folds its own daily list out: the copy's tracker writes
// into the copy's context, not the template's.
TEST_F(QuestTrackerTest, ACopiedHudsToggleFoldsOutTheCopysOwnList) {
  MakeHud();
  Seconds(2.5F);
  engine::GameObject* copy = engine::Instantiate(hud);
  ASSERT_NE(copy, nullptr);
  // The probe finds objects by path from the root's name, so the copy needs a name of its own to
  // be addressed apart from the first HUD.
  copy->SetName("CopiedHud");
  h.Frame();
  auto* copied = copy->GetComponentInChildren<RecommendedQuestWidget>(true);
  ASSERT_NE(copied, nullptr);
  // Everything after this depends on it: with a shared context one toggle would fold out both
  // lists.
  ASSERT_NE(copied->ModelContextBase.Get(), widget->ModelContextBase.Get()) << "the copy's own context";
  const std::string fade = std::string(RecommendedQuestWidget::OBJECT_NAME) + "/Fade/";
  engine::Transform* ownList = copy->transform()->Find(fade + RecommendedQuestWidget::TASK_LIST);
  engine::Transform* templateList = hud->transform()->Find(fade + RecommendedQuestWidget::TASK_LIST);
  ASSERT_NE(ownList, nullptr);
  ASSERT_NE(templateList, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press("CopiedHud/" + fade + RecommendedQuestWidget::TOGGLE_BUTTON));
  h.Frame();
  EXPECT_TRUE(ownList->gameObject()->activeSelf());
  // The second list must stay folded in. A reference still pointing at the first HUD after copying
  // would show up here as the wrong list opening.
  EXPECT_FALSE(templateList->gameObject()->activeSelf());
  // TearDown only knows the first HUD, so the copy is destroyed here.
  engine::DestroyImmediate(copy);
}

// What the tracker tells the scripts and the player beyond its keys: each daily row announces its
// task by reference when shown and when its collect control is pressed; the info control shows the
// shown objective's description as a message; the tracker itself stays silent outside a window
// that is on top.
TEST_F(QuestTrackerTest, TheRowsAnnounceTheirTasksAndTheInfoControlShowsTheObjectivesDescription) {
  auto messages = std::make_shared<RecordingMessages>();
  // Bound before MakeHud, like the services in SetUp, so that it is in place when the tracker is
  // built.
  container.BindInstance<INotificationPlayer>(messages);
  std::vector<std::string> opened;
  std::vector<std::string> events;
  h.bus->AddListener(library::NotificationKeys::ON_WIDGET_OPENED,
                     library::NotifyDelegate<std::string>([&opened](std::string pText) { opened.push_back(pText); }));
  h.bus->AddListener(library::NotificationKeys::ON_WIDGET_EVENT,
                     library::NotifyDelegate<std::string>([&events](std::string pText) { events.push_back(pText); }));
  auto record = std::make_shared<HandTasks>();
  // The row has a reference but neither a name nor cards, and one line is still shown for it. The
  // announcements therefore rest on the task reference alone.
  auto row = std::make_shared<library::ValueDictionary>();
  (*row)[RecommendedQuestWidget::TASK_REFERENCE_KEY] = Value(std::string("daily_login"));
  auto rows = Value::NewList();
  rows.AsList()->push_back(Value(row));
  record->Set({{RecommendedQuestWidget::TASKS_KEY, rows}}, true);
  auto held = h.dataCenter->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                                                             std::shared_ptr<tasks::PlayerTaskSharedData>(record));
  MakeHud();
  Seconds(2.5F);
  EXPECT_TRUE(opened.empty()) << "the folded-in list's rows are not shown";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" +
                                             RecommendedQuestWidget::TOGGLE_BUTTON));
  Seconds(1.0F);
  EXPECT_EQ(events, std::vector<std::string>{RecommendedQuestWidget::OBJECT_NAME}) << "the toggle tells the scripts";
  // Drops the toggle's own event, so that the later comparison sees nothing but what the row's
  // controls send.
  events.clear();
  // The check that follows holds for an empty list too, so the list must first be known to have
  // entries.
  ASSERT_FALSE(opened.empty());
  // The opening text is the task reference with "_ON" added, so "daily_login" gives
  // "daily_login_ON". The collect event further down uses the bare reference.
  EXPECT_TRUE(std::all_of(opened.begin(), opened.end(), [](const std::string& pText) { return pText == "daily_login_ON"; }))
      << "the row announces its task; the tracker stays silent, the stand-in HUD being no window on top";

  engine::Transform* list = widget->transform()->Find(std::string("Fade/") + RecommendedQuestWidget::TASK_LIST);
  engine::Transform* shown = nullptr;
  for (int i = 0; i < list->childCount(); ++i) {
    if (list->GetChild(i)->gameObject()->activeSelf()) shown = list->GetChild(i);
  }
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->gameObject()->name(), "Row(Clone)");
  const std::string shownRow = std::string(RecommendedQuestWidget::TASK_LIST) + "/Row(Clone)/";
  ASSERT_TRUE(PressControl(shownRow + RecommendedQuestWidget::TASK_COLLECT_BUTTON));
  // The pin is pressed after collect, and the list below still holds one event, so the pin
  // announces nothing.
  ASSERT_TRUE(PressControl(shownRow + RecommendedQuestWidget::TASK_PIN_BUTTON));
  EXPECT_EQ(events, std::vector<std::string>{"daily_login"}) << "the collect control only";

  Recommend(Objective("c", 3));
  Seconds(0.2F);
  const std::string info = std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" + RecommendedQuestWidget::INFO_BUTTON;
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(info));
  ASSERT_EQ(messages->shown.size(), 1u);
  library::ValueDictionaryPtr shownInfo;
  ASSERT_TRUE(widget->ModelContextBase->SearchWithKey("RecommendedNextActionInfo", shownInfo, false));
  // The expected text is taken from the info entry instead of being written out, so the check does
  // not depend on which texts are loaded.
  EXPECT_EQ(messages->shown[0].first, shownInfo->at("description").ToString());
  EXPECT_EQ(messages->shown[0].second, "") << "no title: the empty text";
  held.reset();
}

// What a player reads on the tracker: the recommended objective's text, progress and rewards and
// whether it waits to be collected; the achievement closest to completion by name, text and
// progress; and one daily row per task with its daily task's name, its text and completed mark.
TEST_F(QuestTrackerTest, TheTrackerShowsTheObjectiveTheAchievementAndTheDailyTasks) {
  // Maps the references used by the game data and by TaskRows to readable texts. The tests above
  // compare keys and references, while this one compares what the labels show, so the texts have
  // to be known.
  testing::UseTexts({{"OBJ_C", "Train {target} troops"}, {"PROGRESS_FORMAT", "{current}/{target}"}, {"ACH_2_NAME", "Veteran"},
                     {"GOLD_NAME", "Gold"}, {"Dailies", "Daily orders"}});
  auto achievements = std::make_shared<achievement::AchievementSharedDataInternal>();
  // The fractions are 0.5 and 0.8, so achievement 2 is chosen, the one that has a name in the game
  // data. Achievement 3 has a row but no objective filed here.
  for (const auto& [id, amount] : std::vector<std::pair<int32_t, int64_t>>{{1, 5}, {2, 8}}) {
    auto objective = Objective("ach_obj_" + std::to_string(id), amount);
    achievements->FileReference(id, objective->DataReference());
    achievements->File(objective);
  }
  auto heldAchievements =
      h.dataCenter->CreateDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY, achievements);
  auto record = std::make_shared<HandTasks>();
  record->Set({{RecommendedQuestWidget::TASKS_KEY, TaskRows({Card("oi_1", "Win a battle", true), Card("oi_2", "Gather food", false)})}},
              true);
  auto heldTasks = h.dataCenter->CreateDataContainer<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                                                                  std::shared_ptr<tasks::PlayerTaskSharedData>(record));
  MakeHud();
  Seconds(2.5F);
  EXPECT_FALSE(Shown(RecommendedQuestWidget::OBJECTIVE_PANEL)) << "no objective yet";
  Recommend(Objective("c", 3));
  // The keys change at once, but panels and labels follow over the next frames; three frames are
  // given here and after the later changes.
  Seconds(0.3F);
  const std::string objective = std::string(RecommendedQuestWidget::OBJECTIVE_PANEL) + "/";
  ASSERT_TRUE(Shown(RecommendedQuestWidget::OBJECTIVE_PANEL));
  // The target of 10 replaces {target}, and the progress label is filled in the same way: 3 and 10
  // in "{current}/{target}" give "3/10".
  EXPECT_EQ(Label(objective + RecommendedQuestWidget::OBJECTIVE_TEXT), "Train 10 troops");
  EXPECT_EQ(Label(objective + RecommendedQuestWidget::OBJECTIVE_PROGRESS), "3/10");
  const std::string reward = objective + RecommendedQuestWidget::OBJECTIVE_REWARDS + "/Reward(Clone)/";
  EXPECT_EQ(Label(reward + "Name"), "Gold");
  EXPECT_EQ(Label(reward + "Amount"), "500");
  const std::string completed = objective + RecommendedQuestWidget::COMPLETED_STATE + "/";
  // The states are child objects named "True" and "False", and the one named like the key's value
  // is shown. This is where it matters that "Completed" is a text and not a boolean.
  EXPECT_TRUE(Shown(completed + "False"));
  EXPECT_FALSE(Shown(completed + "True"));
  // Both objectives have the reference "c" and differ only in progress. The label "10/10"
  // therefore proves that the uncollected one replaced the current one at 3.
  Recommend(Objective("c", 3), {Objective("c", 10)});
  Seconds(0.3F);
  EXPECT_TRUE(Shown(completed + "True")) << "an objective waiting to be collected";
  EXPECT_EQ(Label(objective + RecommendedQuestWidget::OBJECTIVE_PROGRESS), "10/10");

  // This panel is switched the same way by "AllAchievementsComplete": the closest achievement sits
  // under "False" and the message for a finished set under "True".
  const std::string achievement = std::string(RecommendedQuestWidget::ACHIEVEMENT_PANEL) + "/False/";
  ASSERT_TRUE(Shown(achievement + RecommendedQuestWidget::ACHIEVEMENT_NAME));
  EXPECT_EQ(Label(achievement + RecommendedQuestWidget::ACHIEVEMENT_NAME), "Veteran");
  auto* bar = ::vyk::testing::UIProbe::Find(std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" + achievement +
                                            RecommendedQuestWidget::ACHIEVEMENT_PROGRESS_BAR);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->value(), 0.8F);
  // All three rows of the game data are marked complete, including achievement 3, which never had
  // an objective in the record.
  for (int32_t id : {1, 2, 3}) achievements->AddCompleted(id);
  heldAchievements->NotifyChange();
  Seconds(0.3F);
  EXPECT_TRUE(Shown(std::string(RecommendedQuestWidget::ACHIEVEMENT_PANEL) + "/True/" + RecommendedQuestWidget::ALL_ACHIEVEMENTS_COMPLETE));
  EXPECT_FALSE(Shown(achievement + RecommendedQuestWidget::ACHIEVEMENT_NAME));

  // The list starts folded in, so its rows have to be brought out before they can be read as
  // shown.
  ASSERT_TRUE(PressControl(RecommendedQuestWidget::TOGGLE_BUTTON));
  Seconds(0.3F);
  engine::GameObject* list = ::vyk::testing::UIProbe::Find(std::string("StandInHud/") + RecommendedQuestWidget::OBJECT_NAME + "/Fade/" +
                                                           RecommendedQuestWidget::TASK_LIST);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> texts;
  // Only shown children are visited, which leaves out the hidden template. Both rows have the same
  // object name, so their labels are read from the row itself and not by a path from the root.
  for (engine::GameObject* card : ::vyk::testing::UIProbe::ShownChildren(*list->transform())) {
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*card->transform(), RecommendedQuestWidget::TASK_NAME), "Daily orders");
    engine::Transform* mark = card->transform()->Find(std::string(RecommendedQuestWidget::TASK_COMPLETED_MARK) + "/Mark");
    // Joins what one row shows into a single text, so one comparison covers wording, order, number
    // of rows and mark. The completed card gives "Win a battle 1/3 done"; a missing or hidden mark
    // adds nothing.
    texts.push_back(::vyk::testing::UIProbe::LabelText(*card->transform(), RecommendedQuestWidget::TASK_TEXT) + " " +
                    ::vyk::testing::UIProbe::LabelText(*card->transform(), RecommendedQuestWidget::TASK_PROGRESS) +
                    (mark != nullptr && mark->gameObject()->activeInHierarchy() ? " done" : ""));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Win a battle 1/3 done", "Gather food 1/3"}));
}

}  // namespace
}  // namespace vyk::quillon::gametest
