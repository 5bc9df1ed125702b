// The battle replay's named pools (growth under the soft cap, requests, returns, low-memory purge,
// reset) and the commander models (a fresh copy per load, an answer for every load, one release
// per load).
#include "assets/loaders/BattleAssetManager.h"
#include "assets/loaders/CommanderAssetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "data/core/CommanderGameData.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/app/NullGameData.h"
#include "app/startup/InitializationUtil.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// A component that can be copied along with its object. It serves as the type for typed requests,
// and its presence on a copy tells which template the copy was made from.
class Marker final : public engine::Cloneable<Marker> {};

// Gives each test an initialized pool manager on an engine of its own. The engine is the first
// member, so it is destroyed last, after the manager and the main loop that work with its objects.
class BattleAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heartbeat = GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    battle = std::make_shared<BattleAssetManager>(mainLoop);
    // Called directly instead of through the startup jobs. It makes the root object that idle pool
    // objects are placed under.
    battle->InitializeSystem();
  }
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<BattleAssetManager> battle;
};

TEST_F(BattleAssetManagerTest, DeclaresItsJobAndReset) {
  const StartupDeclarations declarations = battle->GetStartupDeclarations();
  ASSERT_EQ(declarations.Methods.size(), 2u);
  // The declarations are read by position, so the job has to stay first and the reset second.
  const DeclaredMethod& job = declarations.Methods[0];
  ASSERT_TRUE(job.Initializing.has_value());
  EXPECT_EQ(InitializationUtil::DefaultJobName(declarations.TypeFullName, job.MethodName),
            ".BattleAssetManager::InitializeSystem");
  // Compared as a number, so a change to the values of the flags shows here even when their names
  // stay the same.
  EXPECT_EQ(static_cast<int32_t>(job.Initializing->Flags()), 19);
  EXPECT_EQ(job.Initializing->LoadingLevel(), 5);
  EXPECT_TRUE(job.Initializing->Dependencies().empty());
  const DeclaredMethod& reset = declarations.Methods[1];
  ASSERT_TRUE(reset.Resetting.has_value());
  EXPECT_EQ(reset.MethodName, "ResetSystem");
  EXPECT_EQ(reset.Resetting->Flags(), ResettingFlags::AnyReset);
  EXPECT_EQ(reset.Resetting->Priority(), 0);
}

TEST_F(BattleAssetManagerTest, LoadGrowsUnderTheSoftCapWithCopiesNamedAfterTheResource) {
  ASSERT_TRUE(battle->IsInitialized());
  ASSERT_NE(battle->Root(), nullptr);
  EXPECT_EQ(battle->Root()->gameObject()->name(), BattleAssetManager::ROOT_NAME);
  auto* explosion = GameObject::Create("ExplosionTemplate");
  auto* other = GameObject::Create("OtherTemplate");
  // The marker is on the second template only. If the pool ever switched templates, a copy would
  // carry it and the check below would fail.
  other->AddComponent<Marker>();

  // The soft cap is tested before a load grows the pool, not while it grows. The idle count goes
  // 0, 5, 10: at 5 the pool is below 8 and gets the full five more, which takes it past the cap,
  // and at 10 the third load adds nothing.
  battle->Load("fx_explosion", explosion, 5);
  EXPECT_EQ(battle->IdleCount("fx_explosion"), 5);
  battle->Load("fx_explosion", other, 5);  // 5 idle, below 8: grows, still with the first template
  EXPECT_EQ(battle->IdleCount("fx_explosion"), 10);
  battle->Load("fx_explosion", explosion, 5);  // 10 idle: at the cap, nothing made
  EXPECT_EQ(battle->IdleCount("fx_explosion"), 10);
  // A null template makes no copies, and asking for the idle count of such a name gives 0.
  battle->Load("fx_none", nullptr, 5);
  EXPECT_EQ(battle->IdleCount("fx_none"), 0);

  GameObject* taken = nullptr;
  ASSERT_TRUE(battle->TryRequestResource("fx_explosion", taken));
  // The copy carries the resource's name and not "ExplosionTemplate", and it is handed out
  // switched on.
  EXPECT_EQ(taken->name(), "fx_explosion");
  EXPECT_TRUE(taken->activeSelf());
  EXPECT_EQ(taken->GetComponent<Marker>(), nullptr) << "copies of the first template";
  EXPECT_EQ(battle->IdleCount("fx_explosion"), 9);
}

TEST_F(BattleAssetManagerTest, PlainRequestsNeedAnIdleObject_TypedOnesMakeOne_ReturnsMakeThePool) {
  auto* tile = GameObject::Create("Tile");
  tile->AddComponent<Marker>();
  // A count of 0 records the template without making a copy, so the pool exists but has nothing
  // idle.
  battle->Load("tile", tile, 0);
  GameObject* object = nullptr;
  EXPECT_FALSE(battle->TryRequestResource("tile", object)) << "no idle object";
  EXPECT_EQ(object, nullptr);
  Marker* marker = nullptr;
  ASSERT_TRUE(battle->TryRequestResource("tile", marker)) << "the typed request makes one";
  // A name without a pool has no template to copy, so even the typed request fails. It also
  // overwrites the pointer left from the request before with null.
  EXPECT_FALSE(battle->TryRequestResource("never", marker));
  EXPECT_EQ(marker, nullptr);

  // A name never loaded: the returned object becomes its pool's template and idles.
  auto* unit = GameObject::Create("Unit");
  battle->ReturnResource("unit", unit);
  // The second return of the same object and the return of null are both ignored. Counting the
  // object twice would let two callers be given it at once.
  battle->ReturnResource("unit", unit);
  battle->ReturnResource("unit", nullptr);
  EXPECT_EQ(battle->IdleCount("unit"), 1) << "returned once";
  EXPECT_FALSE(unit->activeSelf());
  EXPECT_EQ(unit->transform()->parent(), battle->Root());
  // The request hands out the returned object itself and not a copy of it, although it also serves
  // as the pool's template.
  ASSERT_TRUE(battle->TryRequestResource("unit", object));
  EXPECT_EQ(object, unit);
}

TEST_F(BattleAssetManagerTest, LowMemoryDestroysIdleObjectsOnly_AndAResetMakesANewRoot) {
  auto* shell = GameObject::Create("Shell");
  battle->Load("shell", shell, 3);
  GameObject* borrowed = nullptr;
  ASSERT_TRUE(battle->TryRequestResource("shell", borrowed));
  // The handle gives null once its object is destroyed. The raw pointer could not tell, and
  // reading through it after a destruction would be undefined.
  engine::Ref<GameObject> keep(borrowed);
  engine.RaiseLowMemory();
  engine.Step(0.1f);
  EXPECT_EQ(battle->IdleCount("shell"), 0);
  EXPECT_NE(keep.Get(), nullptr) << "a borrowed object stays the caller's";

  // Taken before the reset, because Root() no longer leads to the old object afterwards.
  engine::Ref<engine::Transform> oldRoot(battle->Root());
  battle->ResetSystem();
  engine.Step(0.1f);
  EXPECT_FALSE(battle->IsInitialized());
  EXPECT_EQ(oldRoot.Get(), nullptr);
  engine.RaiseLowMemory();  // no longer listened to: nothing happens
  battle->InitializeSystem();
  ASSERT_NE(battle->Root(), nullptr);
  // The same name is loaded again after the reset. The return below shows that its pool parks
  // objects under the new root and not under the destroyed one.
  battle->Load("shell", shell, 2);
  ASSERT_TRUE(battle->TryRequestResource("shell", borrowed));
  battle->ReturnResource("shell", borrowed);
  EXPECT_EQ(borrowed->transform()->parent(), battle->Root()) << "the pools place their objects under the new root";
}

// A replay returns its tiles while the battlefield they sit under is being destroyed: the engine
// frees them with it although they idle in the pool. Requests and purges never touch them again.
TEST_F(BattleAssetManagerTest, IdleObjectsDestroyedByOthersAreNeverTouchedAgain) {
  auto* tile = GameObject::Create("Tile");
  tile->AddComponent<Marker>();
  battle->Load("tile", tile, 2);
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  // Both copies are taken, so the pool starts with nothing idle and the test decides what goes
  // back.
  ASSERT_TRUE(battle->TryRequestResource("tile", first));
  ASSERT_TRUE(battle->TryRequestResource("tile", second));
  // Both sit under a battlefield that goes; one is returned while its destruction is pending.
  auto* field = GameObject::Create("Battlefield");
  first->transform()->SetParent(field->transform(), false);
  second->transform()->SetParent(field->transform(), false);
  // Destroy takes effect in a later step, while DestroyImmediate frees at once. The first tile can
  // therefore still be returned here as a living object.
  engine::Destroy(field);
  battle->ReturnResource("tile", first);
  engine::DestroyImmediate(second);  // destroyed by others before it is returned...
  engine.Step(0.1f);                 // ...and the pending destruction frees the returned one
  // A request passes over the freed object and makes a fresh one from the template.
  Marker* marker = nullptr;
  // The pool still lists the freed tile. Handing it out would give the caller a dangling pointer.
  ASSERT_TRUE(battle->TryRequestResource("tile", marker));
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  battle->ReturnResource("tile", marker->gameObject());
  // A purge and a reset destroy what still lives and step over what does not.
  engine::Ref<GameObject> idle(marker->gameObject());
  // The template goes into its own pool and is then destroyed by hand. The pool now holds one dead
  // entry beside the living copy, and its template is gone as well.
  battle->ReturnResource("tile", tile);
  engine::DestroyImmediate(tile);
  // Called directly, without the low-memory event. The living copy is destroyed, which the handle
  // shows after the step, and the count drops to 0 with the dead entry gone too.
  battle->Purge();
  engine.Step(0.1f);
  EXPECT_EQ(idle.Get(), nullptr);
  EXPECT_EQ(battle->IdleCount("tile"), 0);
  battle->ResetSystem();
  engine.Step(0.1f);
}

// --- commander models ----------------------------------------------------------------------------

// An asset manager whose loads the test answers by hand.
class HandAnsweredAssets final : public IAshveldAssetManager {
 public:
  // The runner is needed to make the tasks that LoadEngineAsset gives out. The other loads return
  // no task.
  explicit HandAnsweredAssets(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  StartupDeclarations GetStartupDeclarations() override { return {}; }
  std::shared_ptr<library::ITask<BundleAssets>> LoadBundle(const std::string&) override { return nullptr; }
  void UnloadBundle(const std::string&) override {}
  std::shared_ptr<library::ITask<std::shared_ptr<engine::TextAsset>>> LoadTextAsset(const std::string&) override {
    return nullptr;
  }
  // Each call adds one name and one unfinished task, so loads and pending match by index. Asking
  // for the same name twice gives two separate tasks.
  std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> LoadEngineAsset(const std::string& pName) override {
    loads.push_back(pName);
    pending.push_back(runner->CreateDummyTask<std::shared_ptr<engine::Asset>>());
    return pending.back();
  }
  void UnloadAsset(const std::string& pName) override { unloads.push_back(pName); }
  bool IsReadyToLoad() const override { return true; }

  std::shared_ptr<library::ITaskRunner> runner;
  std::vector<std::string> loads, unloads;
  std::vector<std::shared_ptr<library::IDummyTask<std::shared_ptr<engine::Asset>>>> pending;
};

data::CommanderAppearanceData Appearance(int32_t pId, const std::string& pModel) {
  data::CommanderAppearanceData row;
  row.ID = pId;
  row.ModelName = pModel;
  return row;
}

// Covers the three cases the tests need: appearance 3 has a model, appearance 4 has an empty model
// name, and an id such as 99 has no row.
class CommanderTable final : public testing::NullGameData {
 public:
  CommanderTable() {
    data::CommanderGameDataStorage storage;
    storage.commanderAppearanceData = std::vector<data::CommanderAppearanceData>{
        Appearance(3, "commander_03"), Appearance(4, "")};
    table = std::make_shared<const CommanderGameData>(std::move(storage));
  }
  std::shared_ptr<const CommanderGameData> Commander() const override { return table; }
  std::shared_ptr<const CommanderGameData> table;
};

// Members are built in the order they are declared, and each one takes the one before: the loop
// feeds the runner, the runner feeds the assets, and the commanders use the assets. Reordering
// them would pass on pointers that are not yet set.
class CommanderAssetManagerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  std::shared_ptr<library::testing::FakeMainLoop> mainLoop = std::make_shared<library::testing::FakeMainLoop>();
  std::shared_ptr<library::TaskRunner> runner = std::make_shared<library::TaskRunner>(mainLoop);
  std::shared_ptr<HandAnsweredAssets> assets = std::make_shared<HandAnsweredAssets>(runner);
  CommanderAssetManager commanders{std::make_shared<CommanderTable>(), assets};
};

TEST_F(CommanderAssetManagerTest, EachLoadGetsAFreshActiveCopyWithItsAppearance) {
  auto model = std::make_shared<engine::TemplateAsset>("commander_03", "");
  std::vector<std::pair<GameObject*, int32_t>> answers;
  commanders.LoadCommander(3, [&](GameObject* pCopy, int32_t pId) { answers.emplace_back(pCopy, pId); });
  commanders.LoadCommander(3, [&](GameObject* pCopy, int32_t pId) { answers.emplace_back(pCopy, pId); });
  EXPECT_EQ(assets->loads, (std::vector<std::string>{"commander_03", "commander_03"}));
  // Both tasks are completed with the same model. The faked main loop is then pumped so that the
  // callbacks are delivered.
  for (auto& task : assets->pending) task->Set(model);
  mainLoop->Pump();
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_NE(answers[0].first, nullptr);
  EXPECT_NE(answers[0].first, answers[1].first) << "a copy per load";
  EXPECT_NE(answers[0].first, model->Root());
  EXPECT_TRUE(answers[0].first->activeSelf());
  EXPECT_EQ(answers[0].second, 3);
  // Unloading by id looks up the model name in the table, so both forms release the same name. Two
  // loads are matched by two releases.
  commanders.UnloadCommander(3);
  commanders.UnloadCommander("commander_03");
  EXPECT_EQ(assets->unloads, (std::vector<std::string>{"commander_03", "commander_03"}));
}

TEST_F(CommanderAssetManagerTest, LoadsThatCannotGiveAModelAnswerNone) {
  std::vector<std::string> answers;
  const auto record = [&](const std::string& pCase) {
    // The case name is captured by value because the callback runs long after record has returned.
    // The list is captured by reference so that all callbacks write to the same one.
    return [&answers, pCase](GameObject* pCopy) { answers.push_back(pCase + (pCopy ? ":copy" : ":none")); };
  };
  commanders.LoadCommander("failed", record("failed"));
  commanders.LoadCommander("text", record("text"));
  commanders.LoadCommander("", record("empty"));  // no load is made, the answer comes at once
  EXPECT_EQ(answers, (std::vector<std::string>{"empty:none"}));
  // Two different failures end in the same null answer: a load that throws, and one that succeeds
  // with an asset that is not a model. The empty name made no task, so index 0 is "failed" and
  // index 1 is "text".
  assets->pending[0]->SetException(std::make_exception_ptr(std::runtime_error("no bundle")));
  assets->pending[1]->Set(std::make_shared<engine::TextAsset>("text", "not a model"));
  mainLoop->Pump();
  EXPECT_EQ(answers, (std::vector<std::string>{"empty:none", "failed:none", "text:none"}));

  int32_t answeredId = 0;
  // A non-null placeholder that is never dereferenced. It makes the null check below prove that
  // the callback ran and wrote null.
  GameObject* copy = reinterpret_cast<GameObject*>(1);
  commanders.LoadCommander(4, [&](GameObject* pCopy, int32_t pId) { copy = pCopy, answeredId = pId; });
  // Adds to the id instead of replacing it, so the sum 103 comes out only when both callbacks have
  // run.
  commanders.LoadCommander(99, [&](GameObject*, int32_t pId) { answeredId += pId; });
  EXPECT_EQ(copy, nullptr) << "an appearance without a model answers none";
  EXPECT_EQ(answeredId, 4 + 99);
  EXPECT_EQ(assets->loads.size(), 2u) << "and makes no load";
  // No load was made for these two ids, so nothing may be released. A stray release would take
  // away a reference that belongs to someone else.
  commanders.UnloadCommander(4);
  commanders.UnloadCommander(99);
  EXPECT_TRUE(assets->unloads.empty());
}

}  // namespace
}  // namespace vyk::quillon
