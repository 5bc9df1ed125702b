// The codex window over the real window stacks and the codex service: the tree of categories,
// entries and sub-entries, selection and collapsing, and paths shown a frame later, with the
// unsound paths (a name hashing to 0, a broken parent chain) ending without selection.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/NewsGameData.h"
#include "platform/engine/Button.h"
#include "records/CSVToJSONUtil.h"
#include "records/StringUtil.h"
#include "screens/social/quests/story/CodexUI.h"
#include "screens/social/quests/story/StoryScenes.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/engine/VideoPlayer.h"
#include "social/quests/story/AnimationToAnimatorEventSender.h"
#include "social/quests/story/AshveldVideoHandler.h"
#include "social/quests/story/StoryUtil.h"
#include "social/quests/story/CodexManager.h"
#include "app/services/IScriptingManager.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using codex::CodexUI;

// Tables and lookups go through the same hash, so a test can ask for an item by the name it gave
// the row. A name that hashes to 0 throws ZeroHashError instead of giving an id, which leaves 0
// free to mean "no id" in these tests.
int32_t Id(const std::string& pName) { return CSVToJSONUtil::GetStringHash(pName); }

// Both tables start out null and are read from the fields at each call. That lets SetUp bind this
// object before any table exists and Codex() fill it later. Whatever else is asked of it is
// answered by NullGameData.
class CodexTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const CodexGameData> Codex() const override { return codex; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const CodexGameData> codex;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// A condition fails only if its text is exactly "Locked"; an empty condition passes, so rows with
// "" are unlocked. The list, upgrade and research checks pass whatever they are given.
class LockedConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return pCondition != "Locked"; }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return pCondition != "Locked"; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  SimFluidContext context;
};

// One entry of a category: its name (hashed into its id), its "BackgroundColor" (none: absent) and
// its condition.
struct Row {
  // The field order matters, as the tests fill rows by position: {"B", "1", ""} is name,
  // background, condition.
  std::string name;
  // Decides the row's level: in these tests "0" or no value makes a top-level entry, "1" and "01"
  // make a sub-entry.
  std::optional<std::string> background;
  std::string condition;
};

class CodexUITest : public GameWindowFixture {
 protected:
  // The base goes first because the container and h used below belong to the fixture. The tables
  // are bound while still empty, so a test must call Codex() before Open().
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
    container.BindInstance<IGameData>(tables);
    CodexUI::RegisterScene();
  }
  // Windows are closed and given three frames to finish while the fixture still stands; only then
  // is the base torn down.
  void TearDown() override {
    Stack()->CloseAll("TopMost");
    Settle(3);
    GameWindowFixture::TearDown();
  }
  // The codex table: categories (by name, id 0 for "") in order with their rows.
  void Codex(const std::vector<std::pair<std::string, std::vector<Row>>>& pCategories) {
    data::CodexGameDataStorage storage;
    data::DisplayPackageDataStorage packages;
    for (const auto& [category, rows] : pCategories) {
      // The empty name skips the hash and is stored under id 0, which the unsound-path test relies
      // on.
      const int32_t categoryId = category.empty() ? 0 : Id(category);
      std::vector<data::CodexEntryData> entries;
      data::DisplayPackageData categoryPackage;
      // The prefix keeps the displayed text apart from the name behind the id: "Units" is hashed,
      // "loc_Units" is displayed.
      categoryPackage.contents.try_emplace("LocNameReference", "loc_" + category);
      packages.codexPackages.try_emplace(categoryId, categoryPackage);
      for (const Row& row : rows) {
        entries.push_back({Id(row.name), row.condition});
        data::DisplayPackageData package;
        package.contents.try_emplace("LocNameReference", "loc_" + row.name);
        // Without a value the key is left out altogether, which is a different input from an empty
        // string.
        if (row.background) package.contents.try_emplace("BackgroundColor", *row.background);
        packages.codexPackages.try_emplace(Id(row.name), package);
      }
      storage.codexEntriesByCategory.try_emplace(categoryId, entries);
    }
    // The structs are encoded and read back through Create, so the tests run on tables loaded from
    // their encoded form.
    tables->codex = CodexGameData::Create(codec::EncodeTable(storage));
    tables->packages = DisplayPackageGameData::Create(codec::EncodeTable(packages));
    // Made only after both tables are set, and bound here rather than in SetUp, because the codex
    // service depends on what the test put in them.
    manager = std::make_shared<CodexManager>(tables, std::make_shared<LockedConditions>());
    container.BindInstance<ICodexManager>(manager);
  }
  // The default argument is evaluated at each call, so every window gets its own data. The check
  // is an EXPECT because ASSERT can't be used in a function that returns a value; callers
  // therefore assert on the result before using it.
  CodexUI* Open(std::shared_ptr<CodexUIData> pData = std::make_shared<CodexUIData>()) {
    Stack()->OpenWindow(std::move(pData));
    // The window isn't expected on the stack right after OpenWindow, so the loop runs until it is
    // on top or the limit of 60 is reached.
    h.RunUntil([&] { return Top<CodexUI>("TopMost") != nullptr; }, 60);
    CodexUI* window = Top<CodexUI>("TopMost");
    EXPECT_NE(window, nullptr);
    return window;
  }
  static library::ValueDictionaryPtr Node(const library::Value& pValue) { return pValue.AsDictionary(); }
  // Reads the name from the node's package. A package without texts, or a name without a value,
  // gives "".
  static std::string Name(const library::ValueDictionaryPtr& pNode) {
    const auto* texts = data::DisplayPackageData::TextsOf(pNode->at("package"));
    return texts ? texts->at("LocNameReference").value_or("") : "";
  }
  // A value that holds no list gives an empty vector, the same as an empty list.
  static std::vector<std::string> Names(const library::Value& pList) {
    std::vector<std::string> names;
    if (!pList.AsList()) return names;
    for (const auto& node : *pList.AsList()) names.push_back(Name(Node(node)));
    return names;
  }
  library::ValueListPtr Categories(CodexUI* pWindow) {
    library::Value list;
    EXPECT_TRUE(pWindow->ListContext->SearchWithKey("categories", list, false));
    return list.AsList();
  }
  // A null item or a missing key reads as false, so a false result means "not set" and doesn't
  // prove that the item exists.
  static bool Flag(UIModelContextBase* pItem, const char* pKey) {
    bool value = false;
    if (pItem != nullptr) pItem->SearchWithKey(pKey, value, false);
    return value;
  }
  // Gives 0 as long as the main display has no id, which is how the tests recognise that nothing
  // is shown.
  int32_t Shown(CodexUI* pWindow) {
    int32_t id = 0;
    pWindow->MainDisplayContext->SearchWithKey("id", id, false);
    return id;
  }

  // One object shared by the container and the manager, so both see the tables that Codex() puts
  // in.
  std::shared_ptr<CodexTables> tables = std::make_shared<CodexTables>();
  std::shared_ptr<CodexManager> manager;
};

TEST_F(CodexUITest, SubEntriesJoinTheTopLevelEntryBeforeThem) {
  // Traced in order: A opens a top-level entry, B and C join it, D opens the next, X is dropped, F
  // joins D. X is marked "0" and sits between D and F on purpose: if a locked row still counted as
  // a parent, F would end up under it. Orphan comes first in Lore to show that no parent is
  // carried over from Units.
  Codex({{"Units",
          {{"A", "0", ""}, {"B", "1", ""}, {"C", "01", ""}, {"D", std::nullopt, ""}, {"X", "0", "Locked"}, {"F", "1", ""}}},
         {"Lore", {{"Orphan", "1", ""}, {"G", "0", ""}}}});
  CodexUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto categories = Categories(window);
  ASSERT_EQ(categories->size(), 2u);
  const auto units = Node(categories->at(0));
  EXPECT_EQ(units->at("Depth").ToInt32(), 0);
  EXPECT_EQ(Names(units->at("entries")), (std::vector<std::string>{"loc_A", "loc_D"}));
  const auto a = Node(units->at("entries").AsList()->at(0));
  const auto d = Node(units->at("entries").AsList()->at(1));
  EXPECT_EQ(Names(a->at("entries")), (std::vector<std::string>{"loc_B", "loc_C"}));
  EXPECT_EQ(Names(d->at("entries")), (std::vector<std::string>{"loc_F"})) << "the locked X is left out; F joins D";
  for (const auto& top : {a, d}) {
    EXPECT_EQ(top->at("Depth").ToInt32(), 1);
    EXPECT_EQ(top->at("ParentID").ToInt32(), Id("Units"));
  }
  // A sub-entry's parent is the entry, not the category, so the chain runs from B to A to Units
  // with depths 2, 1 and 0.
  for (const auto& sub : *a->at("entries").AsList()) {
    EXPECT_EQ(Node(sub)->at("Depth").ToInt32(), 2);
    EXPECT_EQ(Node(sub)->at("ParentID").ToInt32(), Id("A"));
  }
  // A sub-entry before any top-level entry of its category has no parent: it stays top-level.
  const auto lore = Node(categories->at(1));
  EXPECT_EQ(Names(lore->at("entries")), (std::vector<std::string>{"loc_Orphan", "loc_G"}));
  const auto orphan = Node(lore->at("entries").AsList()->at(0));
  EXPECT_EQ(orphan->at("Depth").ToInt32(), 1);
  EXPECT_EQ(orphan->at("ParentID").ToInt32(), Id("Lore"));
  // Every node has its item.
  for (const char* name : {"Units", "A", "B", "C", "D", "F", "Lore", "Orphan", "G"}) {
    EXPECT_NE(window->ItemOf(Id(name)), nullptr) << name;
  }
  EXPECT_EQ(window->ItemOf(Id("X")), nullptr);
}

TEST_F(CodexUITest, SelectingAnEntryCollapsesTheOtherCategoriesAndShowsItsKeys) {
  Codex({{"Units", {{"A", "0", ""}, {"B", "1", ""}}}, {"Lore", {{"G", "0", ""}}}, {"Maps", {{"M", "0", ""}}}});
  CodexUI* window = Open();
  ASSERT_NE(window, nullptr);
  // All three start expanded, so that the collapse of Lore and Maps below is a real change and not
  // their initial state.
  for (const char* category : {"Units", "Lore", "Maps"}) window->ItemOf(Id(category))->SetValue("ExpandChildren", library::Value(true));
  h.Frames(1);  // the expanded categories show their entries once the views had the change
  UIModelContextBase* b = window->ItemOf(Id("B"));
  // Goes through the item's own button, so the wiring from click to selection is covered too; A is
  // selected further down by a direct call.
  ASSERT_TRUE(b->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(Flag(b, "selected"));
  EXPECT_FALSE(Flag(b, "ExpandChildren")) << "B has no entries";
  EXPECT_EQ(window->SelectedContext(), b);
  EXPECT_EQ(Shown(window), Id("B"));
  // What the player reads: the items' names, the mark on the selected one, its name in the pane.
  h.Frames(1);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*b->transform(), "Name"), "loc_B");
  EXPECT_TRUE(b->transform()->Find("SelectedMark")->gameObject()->activeSelf());
  EXPECT_FALSE(window->ItemOf(Id("A"))->transform()->Find("SelectedMark")->gameObject()->activeSelf());
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "MainDisplay/Title"), "loc_B");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->ItemOf(Id("Units"))->transform(), "Name"), "loc_Units");
  EXPECT_TRUE(Flag(window->ItemOf(Id("Units")), "ExpandChildren")) << "the category holding B stays as it was";
  EXPECT_FALSE(Flag(window->ItemOf(Id("Lore")), "ExpandChildren"));
  EXPECT_FALSE(Flag(window->ItemOf(Id("Maps")), "ExpandChildren"));
  // The open category shows its open mark, the collapsed ones none.
  const auto opened = [&](const char* pName) {
    return window->ItemOf(Id(pName))->transform()->Find("ExpandedMark")->gameObject()->activeSelf();
  };
  EXPECT_TRUE(opened("Units"));
  EXPECT_FALSE(opened("Lore"));
  EXPECT_FALSE(opened("Maps"));
  EXPECT_FALSE(opened("B")) << "B has no entries to open";

  UIModelContextBase* a = window->ItemOf(Id("A"));
  // Moving from B to A must clear B's flag, and, unlike B, A has a child to show, so it expands as
  // well.
  window->OnEntrySelected(a);
  EXPECT_FALSE(Flag(b, "selected")) << "one selection at a time";
  EXPECT_TRUE(Flag(a, "selected"));
  EXPECT_TRUE(Flag(a, "ExpandChildren")) << "A has entries";
  EXPECT_EQ(Shown(window), Id("A"));
  h.Frames(1);
  EXPECT_TRUE(opened("A")) << "the player opened A";
}

TEST_F(CodexUITest, APathIsShownAFrameLaterFromItsCategoryDown) {
  Codex({{"Units", {{"A", "0", ""}, {"B", "1", ""}}}, {"Lore", {{"G", "0", ""}}}});
  // The path names only the category and the sub-entry. A, which lies between them, is left out
  // and must be found and expanded through B's parent.
  CodexUI* window = Open(std::make_shared<CodexUIData>(std::vector<std::string>{"Units", "B"}));
  ASSERT_NE(window, nullptr);
  h.Frames(2);
  EXPECT_TRUE(Flag(window->ItemOf(Id("Units")), "ExpandChildren"));
  EXPECT_TRUE(Flag(window->ItemOf(Id("A")), "ExpandChildren"));
  EXPECT_TRUE(Flag(window->ItemOf(Id("B")), "selected"));
  EXPECT_EQ(Shown(window), Id("B"));

  // With an empty entry name the category itself.
  window->SetCurrentlyViewed("Lore", "");
  // Read without running a frame: the request is only stored, so the earlier selection still
  // shows.
  EXPECT_EQ(Shown(window), Id("B")) << "not before the next frame";
  h.Frames(2);
  EXPECT_TRUE(Flag(window->ItemOf(Id("Lore")), "selected"));
  EXPECT_TRUE(Flag(window->ItemOf(Id("Lore")), "ExpandChildren"));
  EXPECT_EQ(Shown(window), Id("Lore"));
  EXPECT_FALSE(Flag(window->ItemOf(Id("B")), "selected"));

  // The "Codex" action finds the open window by casting the layer's top window.
  EXPECT_EQ(dynamic_cast<quillon::CodexUI*>(Stack()->GetTopWindow("TopMost")), static_cast<quillon::CodexUI*>(window));
}

TEST_F(CodexUITest, UnsoundPathsEndWithoutSelection) {
  // A category stored under id 0 is never registered: its entry's parent chain is broken.
  Codex({{"Units", {{"A", "0", ""}}}, {"", {{"Stray", "0", ""}}}});
  // Guards the premise of the first case: if this name hashed to a normal id, that case would
  // merely repeat the unknown-name one.
  ASSERT_THROW(CSVToJSONUtil::GetStringHash("a1NNTO"), ZeroHashError) << "a name the game's hash maps to 0";
  CodexUI* window = Open();
  ASSERT_NE(window, nullptr);
  struct Case {
    std::string category;
    std::string entry;
  };
  // In order: a name that can't be hashed, an entry whose parent id 0 leads to no item, a name
  // that is in no table, and no names at all. The same window takes them one after another, so
  // each case also starts from what the last one left.
  for (const Case& c : {Case{"Units", "a1NNTO"}, Case{"", "Stray"}, Case{"Units", "Unknown"}, Case{"", ""}}) {
    window->SetCurrentlyViewed(c.category, c.entry);
    // One frame more than the sound paths are given, so a selection that came late would still be
    // caught.
    h.Frames(3);
    EXPECT_EQ(window->SelectedContext(), nullptr) << c.category << "/" << c.entry;
    EXPECT_EQ(Shown(window), 0) << c.category << "/" << c.entry;
  }
  window->SetCurrentlyViewed("Units", "A");
  h.Frames(2);
  EXPECT_EQ(Shown(window), Id("A")) << "the window goes on working";
}

// The codex's guide button asks the scripts to run the garage's completed guided steps again: the
// global script event "retrigger_completed_tutorial" with the tutorial's name.
class RecordingScripts final : public IScriptingManager {
 public:
  // The name is recorded only when it is the sole argument. Any other count is stored as
  // "<arguments>", which makes the comparison with the tutorial's name fail.
  void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) override {
    sent.emplace_back(pEventName, pArguments.size() == 1 ? pArguments[0].ToString() : std::string("<arguments>"));
  }
  std::vector<std::pair<std::string, std::string>> sent;
};

TEST_F(CodexUITest, TheGuideButtonRunsACompletedTutorialAgain) {
  auto scripts = std::make_shared<RecordingScripts>();
  // Bound before the window is opened, so the recorder is in place by the time the button is
  // pressed.
  container.BindInstance<IScriptingManager>(scripts);
  Codex({{"Units", {{"A", "0", ""}}}});
  CodexUI* window = Open();
  ASSERT_NE(window, nullptr);
  const std::string button = std::string(CodexUI::SCENE_NAME) + "/" + CodexUI::REPLAY_TUTORIAL_BUTTON;
  h.Frames(3);  // the window is shown
  // Tells a window that isn't showing apart from a button that doesn't react.
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(button));
  // Exactly one event: a press that sent it twice would run the tutorial twice.
  ASSERT_EQ(scripts->sent.size(), 1u);
  EXPECT_EQ(scripts->sent[0].first, "retrigger_completed_tutorial");
  EXPECT_EQ(scripts->sent[0].second, CodexUI::REPLAY_TUTORIAL_NAME);
}

// The story pieces the client stores with its story scenes: the sample story plays through the
// scripts' story loader (a copy of the template, its relay sending the clip's events to the copy's
// own animator) and finishes on its move into "Finish"; the video handler's template gives a fresh
// handler over its own player, which completes its task at the clip's end and removes the object.
TEST_F(CodexUITest, TheStoredStoryAndVideoHandlerPlayAsCopiesOfTheirOwn) {
  StoryScenes::Register();  // as the client's window services register the story pieces
  engine::GameObject* stored = engine::Resources::LoadTemplate(StoryScenes::SAMPLE_STORY);
  ASSERT_NE(stored, nullptr);
  // Registering again must leave the stored template alone; the pointer comparison below would
  // fail if a new one replaced it.
  StoryScenes::Register();
  EXPECT_EQ(engine::Resources::LoadTemplate(StoryScenes::SAMPLE_STORY), stored) << "stored once";

  auto loading = StoryUtil::LoadStory(StoryScenes::SAMPLE_STORY_NAME, *h.taskRunner, h.mainLoop);
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return loading->IsFinished(); }, 10));
  // A task that failed is finished too, so the exception is checked before the result is read.
  ASSERT_FALSE(loading->Exception());
  StoryHandler* story = loading->Result().Get();
  ASSERT_NE(story, nullptr);
  ASSERT_NE(story->gameObject(), stored);
  ASSERT_EQ(story->animator->gameObject(), story->gameObject()) << "the copy's own animator";
  auto* relay = story->gameObject()->GetComponentInChildren<AnimationToAnimatorEventSender>(true);
  ASSERT_NE(relay, nullptr);
  EXPECT_NE(relay->gameObject()->GetComponent<engine::Animation>(), nullptr) << "beside the clip whose events it relays";
  // The trigger goes in at the relay and must come out at the copy's animator alone. A relay still
  // pointing at the template would leave the copy's list empty and fill the template's.
  relay->SetTrigger("Wave");
  EXPECT_EQ(story->animator->triggers(), std::vector<std::string>{"Wave"});
  EXPECT_TRUE(stored->GetComponent<engine::Animator>()->triggers().empty()) << "the template's animator is untouched";
  story->StartStory();
  // Ten frames for each second of the story plus three to spare; a story of 2 seconds would get 23
  // frames.
  h.Frames(static_cast<int>(StoryScenes::SAMPLE_STORY_SECONDS * 10) + 3);
  EXPECT_TRUE(story->IsStoryFinished());
  StoryUtil::UnloadStory(StoryScenes::SAMPLE_STORY_NAME, story);

  engine::GameObject* video = engine::Instantiate(engine::Resources::LoadTemplate(StoryScenes::VIDEO_HANDLER));
  ASSERT_NE(video, nullptr);
  video->SetActive(true);
  auto* handler = video->GetComponent<AshveldVideoHandler>();
  auto* player = video->GetComponent<engine::VideoPlayer>();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(player, nullptr);
  // This task has no work of its own: it finishes only when the handler completes it, so
  // IsFinished below shows that the handler reacted.
  auto task = h.taskRunner->CreateDummyTask<void>();
  // The handler needs its task before the clip can end, so this comes before Play and ReachEnd.
  handler->Initialize(task);
  player->Play();
  // Jumps to the clip's end, so the test doesn't have to run frames for its length.
  player->ReachEnd();
  EXPECT_TRUE(task->IsFinished());
  EXPECT_FALSE(task->Exception());
  // The raw pointer can't tell whether its object still exists. The Ref, taken before the frames
  // in which the object is removed, reads null once it is gone.
  const engine::Ref<engine::GameObject> held(video);
  h.Frames(3);
  EXPECT_EQ(held.Get(), nullptr) << "torn down after the clip's end";
}

}  // namespace
}  // namespace vyk::quillon::gametest
