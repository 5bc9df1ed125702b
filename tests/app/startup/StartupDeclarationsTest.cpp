// Start-up declarations: the flag-to-dependency rules, default job names, the reset lists, and
// the client's whole declared table run through the registration rules and the checker.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/services/AshveldScheduler.h"
#include "app/startup/DeclaredStartupJobs.h"
#include "app/startup/DependencyChecker.h"
#include "app/startup/DependencyLoader.h"
#include "app/startup/InitializationUtil.h"
#include "app/startup/ResourceManagerDeclarations.h"
#include "tests/app/FakeMainLoop.h"

namespace vyk::quillon {

using Names = std::vector<std::string>;

// Fixture classes with declaration tables: one in a namespace, one outside any.
class SampleManager : public IDeclaresStartupMethods {
 public:
  // The table is built once and shared by all instances, so its rows hold member pointers, which
  // DeclarationsOf binds to one object. The four rows give the tests a plain job, a routine job, a
  // reset for both lists and a late reset for the game list.
  static const std::vector<MethodDeclaration<SampleManager>>& StartupMethods() {
    static const std::vector<MethodDeclaration<SampleManager>> table = {
        {"InitializeManager", &SampleManager::InitializeManager,
         InitializingMethodAttribute(InitializingFlag::RegularManager, 2, {"PLAYER_DOCUMENT_FETCH"}), std::nullopt},
        {"LoadRoutine", &SampleManager::LoadRoutine, InitializingMethodAttribute("SAMPLE_LOADED", Names{}),
         ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},  // a routine is never a reset entry
        {"ResetManager", &SampleManager::ResetManager, std::nullopt,
         ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
        {"ResetLate", &SampleManager::ResetLate, std::nullopt,
         ResettingMethodAttribute(ResettingFlags::GameReset, std::numeric_limits<int32_t>::max())},
    };
    return table;
  }
  // DeclarationsOf works from the class it is called with, so each class with a table of its own
  // repeats this override.
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeManager() { calls.push_back("init"); }
  // A coroutine: calling it does not have to run the body at once, and "load" is recorded when the
  // loader first advances it at an update.
  engine::Routine LoadRoutine() {
    calls.push_back("load");
    co_return;
  }
  void ResetManager() { calls.push_back("reset"); }
  void ResetLate() { calls.push_back("late"); }
  std::vector<std::string> calls;
};
VYK_TYPE_NAME(SampleManager, "VYK.Quillon.Sample.SampleManager")

// A derived class: its default job names come from its own class.
class DerivedSampleManager : public SampleManager {
 public:
  // Hides the base table instead of extending it: one row is declared, so neither the routine nor
  // the resets of SampleManager are registered for this class. The base member pointer converts to
  // one of the derived class.
  static const std::vector<MethodDeclaration<DerivedSampleManager>>& StartupMethods() {
    static const std::vector<MethodDeclaration<DerivedSampleManager>> table = {
        {"InitializeManager", &SampleManager::InitializeManager,
         InitializingMethodAttribute(InitializingFlag::ForceIgnoreLiveUpdate, {}), std::nullopt},
    };
    return table;
  }
  // Needed even though it reads like the base version: inherited, it would deliver SampleManager's
  // table under SampleManager's name, and its jobs would clash with those of a SampleManager in
  // the same loader.
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
};
VYK_TYPE_NAME(DerivedSampleManager, "VYK.Quillon.DerivedSampleManager")

}  // namespace vyk::quillon

class GlobalSystem : public vyk::quillon::IDeclaresStartupMethods {
 public:
  // A class outside any namespace shows the leading dot of such default names: this row becomes
  // ".GlobalSystem::InitializeSystem".
  static const std::vector<vyk::quillon::MethodDeclaration<GlobalSystem>>& StartupMethods() {
    static const std::vector<vyk::quillon::MethodDeclaration<GlobalSystem>> table = {
        {"InitializeSystem", &GlobalSystem::InitializeSystem,
         vyk::quillon::InitializingMethodAttribute(vyk::quillon::InitializingFlag::RegularManager, 5), std::nullopt},
    };
    return table;
  }
  vyk::quillon::StartupDeclarations GetStartupDeclarations() override { return vyk::quillon::DeclarationsOf(*this); }
  void InitializeSystem() {}
};
VYK_TYPE_NAME(GlobalSystem, "GlobalSystem")

namespace vyk::quillon {
namespace {

TEST(InitializationUtilTest, FlagsAddTheirDependenciesInFixedOrderBeforeTheDeclaredOnes) {
  struct Case {
    InitializingFlag flags;
    Names declared;
    Names expected;
  };
  const std::string ARTIFICIAL = "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY";
  // Flag dependencies come first, in the fixed order game data, live update, app and maintenance,
  // then the artificial one, which ForceIgnoreLiveUpdate leaves out. Declared names follow, and a
  // repeated name keeps its first place: Nothing with A, A and the artificial name gives the
  // artificial name, then A.
  const std::vector<Case> cases = {
      {InitializingFlag::Nothing, {}, {ARTIFICIAL}},
      {InitializingFlag::ForceIgnoreLiveUpdate, {}, {}},
      {InitializingFlag::ForceIgnoreLiveUpdate, {"A", "B"}, {"A", "B"}},
      {InitializingFlag::DependOnData, {"X"}, {"GAME_DATA_LOADED", ARTIFICIAL, "X"}},
      {InitializingFlag::DependOnUpdate, {}, {"LIVE_GAME_UP_TO_DATE", ARTIFICIAL}},
      {InitializingFlag::BlockLoadingScreen, {}, {ARTIFICIAL}},
      {InitializingFlag::WaitForAppUpdateAndMaintenance, {}, {"APP_AND_MAINTENANCE_UP_TO_DATE", ARTIFICIAL}},
      {InitializingFlag::RegularManager,
       {"PLAYER_DOCUMENT_FETCH"},
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE", ARTIFICIAL,
        "PLAYER_DOCUMENT_FETCH"}},
      // A declared dependency repeating a flag's one appears once, at the flag's place.
      {InitializingFlag::BlockingManager,
       {"GAME_DATA_LOADED"},
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE", ARTIFICIAL}},
      {InitializingFlag::Nothing, {"A", "A", ARTIFICIAL}, {ARTIFICIAL, "A"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitializationUtil::RetrieveDependencies(InitializingMethodAttribute(c.flags, c.declared)), c.expected)
        << static_cast<int>(c.flags);
  }
}

TEST(InitializationUtilTest, ConstructorsLeaveWhatTheyDoNotTakeAtItsDefault) {
  const InitializingMethodAttribute a("N", InitializingFlag::BlockingManager, 3, {"D"});
  EXPECT_EQ(a.JobName(), "N");
  EXPECT_EQ(a.Flags(), InitializingFlag::BlockingManager);
  EXPECT_EQ(a.LoadingLevel(), 3);
  // The number is taken as the loading level, since an int does not convert to the flag type.
  const InitializingMethodAttribute b("N", 4, {});
  EXPECT_EQ(b.Flags(), InitializingFlag::Nothing);
  EXPECT_EQ(b.LoadingLevel(), 4);
  const InitializingMethodAttribute c(InitializingFlag::DependOnData, {"D"});
  EXPECT_FALSE(c.JobName().has_value());
  EXPECT_EQ(c.LoadingLevel(), 0);
  const InitializingMethodAttribute d("N", InitializingFlag::DependOnUpdate, {});
  EXPECT_EQ(d.LoadingLevel(), 0);
}

TEST(InitializationUtilTest, DefaultJobNamesComeFromTheObjectsOwnClass) {
  SampleManager sample;
  DerivedSampleManager derived;
  GlobalSystem global;
  DependencyLoader loader(2147483647);
  PriorityCallbackList game, session;
  std::vector<InitializingMethodData> registered;
  // The three objects share one loader, so their default names must differ. Entries are appended
  // in call order and then table order, which the indexes below rely on: 0 is the sample's first
  // job and 3 is the global one.
  InitializationUtil::SetupInstanceMethods(sample.GetStartupDeclarations(), loader, game, session, registered);
  InitializationUtil::SetupInstanceMethods(derived.GetStartupDeclarations(), loader, game, session, registered);
  InitializationUtil::SetupInstanceMethods(global.GetStartupDeclarations(), loader, game, session, registered);
  Names names;
  for (const auto& entry : registered) names.push_back(entry.Job->Name());
  EXPECT_EQ(names, (Names{"VYK.Quillon.Sample.SampleManager::InitializeManager", "SAMPLE_LOADED",
                          "VYK.Quillon.DerivedSampleManager::InitializeManager", ".GlobalSystem::InitializeSystem"}));
  EXPECT_EQ(registered[0].Job->LoadingLevel(), 2);
  EXPECT_EQ(registered[0].Flags, InitializingFlag::RegularManager);
  EXPECT_EQ(registered[3].Job->LoadingLevel(), 5);
}

TEST(InitializationUtilTest, BodiesRunTheirMethodsAndResetEntriesFollowTheirFlags) {
  SampleManager sample;
  DependencyLoader loader(2147483647);
  PriorityCallbackList game, session;
  std::vector<InitializingMethodData> registered;
  InitializationUtil::SetupInstanceMethods(sample.GetStartupDeclarations(), loader, game, session, registered);
  // The routine method is not a reset entry; ResetManager (flags 3) is in both lists;
  // ResetLate (flag 2) in the game list only.
  ASSERT_EQ(session.Count(), 1u);
  ASSERT_EQ(game.Count(), 2u);
  EXPECT_EQ(session.Entries()[0].second, game.Entries()[0].second);
  EXPECT_EQ(game.Entries()[1].first, std::numeric_limits<int32_t>::max());
  // The session list adds "reset"; the game list adds "reset" and then "late", whose priority
  // number is the largest.
  session.Invoke();
  game.Invoke();
  EXPECT_EQ(sample.calls, (Names{"reset", "reset", "late"}));

  sample.calls.clear();
  // InitializeManager waits for five names: this one, the three from its flags and
  // PLAYER_DOCUMENT_FETCH. They are registered after the job that needs them, which works because
  // dependencies are given by name.
  loader.RegisterSynchJob("LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", nullptr, {});
  for (const char* name : {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE",
                           "PLAYER_DOCUMENT_FETCH"}) {
    loader.RegisterSynchJob(name, nullptr, {});
  }
  loader.StartAll();
  EXPECT_EQ(sample.calls, (Names{"init"}));  // the routine's body runs at the first update
  loader.Update();
  EXPECT_EQ(sample.calls, (Names{"init", "load"}));
  EXPECT_EQ(loader.State(), DependencyLoaderState::Finished);
}

TEST(InitializationUtilTest, ARefusedJobStillRegistersTheObjectsResets) {
  SampleManager sample;
  DependencyLoader loader(2147483647);
  PriorityCallbackList game, session;
  std::vector<InitializingMethodData> registered;
  InitializationUtil::SetupInstanceMethods(sample.GetStartupDeclarations(), loader, game, session, registered);
  // Registering the same object twice: its jobs are refused, its resets added again.
  InitializationUtil::SetupInstanceMethods(sample.GetStartupDeclarations(), loader, game, session, registered);
  // Two and not four: the second pass offers names that the loader already holds.
  EXPECT_EQ(registered.size(), 2u);
  EXPECT_EQ(loader.JobCount(), 2);
  // Each pass adds one entry to the session list and two to the game list, so two passes give 2
  // and 4. The lists do not filter out equal actions.
  EXPECT_EQ(session.Count(), 2u);
  EXPECT_EQ(game.Count(), 4u);
  // A running graph refuses every job.
  DependencyLoader running(2147483647);
  running.StartAll();
  std::vector<InitializingMethodData> none;
  PriorityCallbackList g2, s2;
  InitializationUtil::SetupInstanceMethods(sample.GetStartupDeclarations(), running, g2, s2, none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(s2.Count(), 1u);
}

TEST(PriorityCallbackListTest, AscendingPriorityEqualOnesInOrderOfAdding) {
  PriorityCallbackList list;
  std::vector<std::string> order;
  // The name is captured by value, because the stored action runs after this call has returned.
  auto add = [&](int32_t pPriority, std::string pName) {
    list.AddCalback(pPriority, PriorityCallbackList::Action([&order, pName] { order.push_back(pName); }));
  };
  // Added first although it must run last, so a list that kept the order of adding would fail. The
  // three entries at 0 are added with 1 and -5 between them, to show that they still keep their
  // own order.
  add(std::numeric_limits<int32_t>::max(), "last");
  add(0, "a");
  add(1, "one");
  add(0, "b");
  add(-5, "first");
  add(0, "c");
  list.Invoke();
  EXPECT_EQ(order, (Names{"first", "a", "b", "c", "one", "last"}));
}

TEST(PriorityCallbackListTest, RemoveDropsEveryEqualActionAndInvokeSeesLateAdditions) {
  SampleManager sample;
  PriorityCallbackList list;
  // An action made from an object and a method equals another made from the same pair, so the
  // separately built one passed to RemoveCalback matches the entries at priorities 0 and 2 alike.
  const auto reset = PriorityCallbackList::Action::From(&sample, &SampleManager::ResetManager);
  list.AddCalback(0, reset);
  list.AddCalback(2, PriorityCallbackList::Action::From(&sample, &SampleManager::ResetManager));
  list.AddCalback(1, PriorityCallbackList::Action::From(&sample, &SampleManager::ResetLate));
  list.RemoveCalback(PriorityCallbackList::Action::From(&sample, &SampleManager::ResetManager));
  ASSERT_EQ(list.Count(), 1u);
  // Adds an entry while Invoke is running. At priority 9 it comes after the entry being run, so
  // the same Invoke reaches it: "late" at 1, then "reset" at 9. An Invoke that walked a copy made
  // at the start would miss it.
  list.AddCalback(0, PriorityCallbackList::Action([&] { list.AddCalback(9, reset); }));
  list.Invoke();
  EXPECT_EQ(sample.calls, (Names{"late", "reset"}));
}

TEST(ExistingDeclarationsTest, SchedulerAndResourcePoolsDeclareTheirEntries) {
  auto loop = std::make_shared<library::testing::FakeMainLoop>();
  AshveldScheduler scheduler(loop);
  library::ResourceManager pools(*loop);
  ResourceManagerDeclarations poolDeclarations(pools);
  DependencyLoader loader(2147483647);
  PriorityCallbackList game, session;
  std::vector<InitializingMethodData> registered;
  InitializationUtil::SetupInstanceMethods(poolDeclarations.GetStartupDeclarations(), loader, game, session, registered);
  InitializationUtil::SetupInstanceMethods(scheduler.GetStartupDeclarations(), loader, game, session, registered);
  // Two objects but one job: the scheduler declares no initialising method and contributes a reset
  // alone.
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].Job->Name(), library::ResourceManager::JOB_NAME);
  EXPECT_EQ(registered[0].Job->LoadingLevel(), 5);
  EXPECT_EQ(registered[0].Flags, InitializingFlag::RegularManager);
  ASSERT_EQ(session.Count(), 2u);
  ASSERT_EQ(game.Count(), 2u);
  EXPECT_EQ(session.Entries()[0].first, 0);
  EXPECT_EQ(session.Entries()[1].first, std::numeric_limits<int32_t>::max());  // the scheduler runs last
  EXPECT_EQ(scheduler.GetManagerFullName(), "VYK.Quillon.AshveldScheduler");
}

// --- the client's declared table -----------------------------------------------------------------

class DeclaredTableTest : public ::testing::Test {
 protected:
  // Registers every row of the normal start as the start-up manager would, plus the jobs
  // registered in code.
  void SetUp() override {
    // Turns each row back into what its class would declare and sends it through
    // SetupInitializingMethods, so the table meets the same naming and flag rules as real objects.
    // The direct jobs further down bypass those rules and go straight to the loader.
    for (const DeclaredStartupJob& row : DeclaredStartupJobs::Jobs()) {
      if (!row.RegisteredInNormalStart) continue;
      Names declared(row.DeclaredDependencies.begin(), row.DeclaredDependencies.end());
      const auto flags = static_cast<InitializingFlag>(row.Flags);
      const InitializingMethodAttribute declaration =
          row.HasDeclaredName ? InitializingMethodAttribute(std::string(row.JobName), flags, row.LoadingLevel, declared)
                              : InitializingMethodAttribute(flags, row.LoadingLevel, declared);
      StartupDeclarations owner;
      if (!row.HasDeclaredName) {
        // The default name is "<full class name>::<method>", or ".<class>::..." outside a namespace.
        std::string_view full = row.JobName.substr(0, row.JobName.find("::"));
        // The dot marks a class without a namespace and is not part of the class name:
        // ".ResourceManager::InitializeSystem" is cut to ".ResourceManager", then to
        // "ResourceManager". Registration puts the dot back.
        if (full.starts_with('.')) full.remove_prefix(1);
        owner.TypeFullName = std::string(full);
      }
      DeclaredMethod method;
      method.MethodName = std::string(row.Method);
      // One of the two bodies is set, which decides whether the loader gets a routine or a plain
      // job. The bodies do nothing, as the tests look at names, dependencies and completion.
      if (row.IsRoutine) {
        method.Routine = RoutineMethodBody([] { return engine::Routine(); });
      } else {
        method.Plain = PlainMethodBody([] {});
      }
      const size_t before = registered.size();
      InitializationUtil::SetupInitializingMethods(owner, loader, declaration, method, registered);
      // A refused job adds nothing to the list, so a duplicate name in the table shows up here
      // with its row. As a fatal failure in SetUp it also keeps the test body from running on a
      // partial graph.
      ASSERT_EQ(registered.size(), before + 1) << row.JobName;
      EXPECT_EQ(registered.back().Job->Name(), row.JobName);
    }
    // Collected once the rows are registered, because a direct job that waits for the blocking
    // jobs needs the complete list.
    Names blocking;
    for (const auto& entry : registered) {
      if (HasFlag(entry.Flags, InitializingFlag::BlockLoadingScreen)) blocking.push_back(entry.Job->Name());
    }
    for (const DirectStartupJob& job : DeclaredStartupJobs::DirectJobs()) {
      // The collected list takes the place of the job's own dependencies instead of adding to
      // them.
      Names deps = job.DependsOnBlockingJobs ? blocking : Names(job.Dependencies.begin(), job.Dependencies.end());
      if (job.IsRoutine) {
        ASSERT_NE(loader.RegisterJob(std::string(job.JobName), [] { return engine::Routine(); }, job.LoadingLevel, deps),
                  nullptr);
      } else {
        ASSERT_NE(loader.RegisterSynchJob(std::string(job.JobName), nullptr, job.LoadingLevel, deps), nullptr);
      }
    }
  }

  DependencyLoader loader{2147483647};
  std::vector<InitializingMethodData> registered;
};

TEST_F(DeclaredTableTest, TheTableHoldsEveryDeclaration) {
  EXPECT_EQ(DeclaredStartupJobs::Jobs().size(), 87u);
  EXPECT_EQ(DeclaredStartupJobs::ResetCallbacks().size(), 77u);
  EXPECT_EQ(registered.size(), 85u);  // without the unbound file blob store and the developer BootWindow
  // The 85 registered rows and 3 direct jobs make 88.
  EXPECT_EQ(loader.JobCount(), 88);
}

TEST_F(DeclaredTableTest, EffectiveDependenciesFollowTheFlagRules) {
  struct Case {
    const char* job;
    Names expected;
  };
  // TECH_READY shows the full pattern: three flag dependencies, the artificial one, then its
  // declared PLAYER_DOCUMENT_FETCH. ASHVELD_ASSET_MANAGER waits for nothing, so it can start at
  // once.
  const std::vector<Case> cases = {
      {"TECH_READY",
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE",
        "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "PLAYER_DOCUMENT_FETCH"}},
      {"CALENDAR_MANAGER_READY",
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE",
        "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "SERVER_TIME_MANAGER_READY"}},
      {"ASHVELD_ASSET_MANAGER", {}},
      {"LOGIN_DONE", {"CONNECTION_ESTABLISHED", "ASHVELD_ASSET_MANAGER", "VYK_SDK_INITIALIZED"}},
      {"SERVER_TIME_MANAGER_READY", {"LIVE_GAME_UP_TO_DATE", "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "LOGIN_DONE"}},
      {"VYK.Quillon.ErrorResponseManager::InitializeManager",
       {"LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "UI_SYSTEM", "ASHVELD_ASSET_MANAGER"}},
      {"MAP_MANAGER_SETUP",
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE",
        "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "MAP_SCENE"}},
      {".ResourceManager::InitializeSystem",
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE",
        "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY"}},
      {"BLOB_MANAGER_READY",
       {"GAME_DATA_LOADED", "LIVE_GAME_UP_TO_DATE", "APP_AND_MAINTENANCE_UP_TO_DATE",
        "LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "LOGIN_DONE", "PLAYER_DOCUMENT_FETCH"}},
  };
  for (const Case& c : cases) {
    auto job = loader.GetJobData(c.job);
    ASSERT_NE(job, nullptr) << c.job;
    EXPECT_EQ(job->Dependencies(), c.expected) << c.job;
  }
}

TEST_F(DeclaredTableTest, FormsAGraphWithoutCyclesWhoseDependenciesAllNameJobs) {
  DependencyChecker checker(loader.Jobs());
  EXPECT_TRUE(checker.Verify());
  EXPECT_TRUE(checker.Errors().empty());
}

TEST_F(DeclaredTableTest, RunsToTheEndWithTheLiveUpdateWaitEitherWay) {
  for (bool waitForLiveUpdate : {false, true}) {
    // Needed for the second round, as the loader is then in the finished state. The registered
    // jobs stay; their progress is undone.
    loader.Reset();
    if (waitForLiveUpdate) {
      // Jobs that do not ignore live updates depend on the artificial job, so this single edge
      // makes them wait for the live update or frees them from it. It is changed while the loader
      // is not running.
      loader.AddDependencyToJob("LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "LIVE_GAME_UP_TO_DATE");
    } else {
      loader.RemoveDependencyFromJob("LIVE_UPDATE_ARTIFICIAL_DEPENDENCY", "LIVE_GAME_UP_TO_DATE");
    }
    ASSERT_TRUE(loader.StartAll());
    // At most 100 updates, so a graph that cannot finish ends in a failed comparison instead of an
    // endless loop.
    for (int frame = 0; frame < 100 && loader.State() != DependencyLoaderState::Finished; ++frame) loader.Update();
    EXPECT_EQ(loader.State(), DependencyLoaderState::Finished) << waitForLiveUpdate;
    EXPECT_EQ(loader.JobsFailedCount(), 0);
  }
}

TEST_F(DeclaredTableTest, BootWindowWaitsOnlyOnTheDeveloperStart) {
  const auto rows = DeclaredStartupJobs::Jobs();
  const auto boot = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.JobName == "BootWindow"; });
  ASSERT_NE(boot, rows.end());
  EXPECT_EQ(boot->DeclaredDependencies, (std::vector<std::string_view>{"AltStart"}));
  // The normal start has no job called AltStart, so BootWindow registered there would wait for a
  // job that does not exist.
  EXPECT_EQ(loader.GetJobData("AltStart"), nullptr);
}

TEST(DeclaredResetTableTest, PrioritiesAndFlagsOfTheResetDeclarations) {
  int session = 0, game = 0;
  std::set<std::string> names;
  for (const auto& row : DeclaredStartupJobs::ResetCallbacks()) {
    // Bit 1 selects the session list and bit 2 the game list, and a row with both is counted
    // twice. With 77 rows, totals of 70 and 76 mean 69 rows in both, one for the session alone and
    // seven for the game alone.
    if (row.Flags & 1) ++session;
    if (row.Flags & 2) ++game;
    // The insertion reports false for a repeated name, so each class and method pair may appear
    // once in the table.
    EXPECT_TRUE(names.insert(std::string(row.ClassName) + "::" + std::string(row.Method)).second);
  }
  EXPECT_EQ(session, 70);  // 68 shared, the session-only UI reset and the scheduler
  EXPECT_EQ(game, 76);
  const auto rows = DeclaredStartupJobs::ResetCallbacks();
  const auto scheduler =
      std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.ClassName == "AshveldScheduler"; });
  ASSERT_NE(scheduler, rows.end());
  // The table repeats values that the class itself defines; comparing them keeps the two from
  // drifting apart.
  EXPECT_EQ(scheduler->Flags, AshveldScheduler::RESET_FLAGS);
  EXPECT_EQ(scheduler->Priority, AshveldScheduler::RESET_PRIORITY);
  const auto pools = std::find_if(rows.begin(), rows.end(),
                                  [](const auto& r) { return r.ClassName == "ResourceManager"; });
  ASSERT_NE(pools, rows.end());
  EXPECT_EQ(pools->Flags, library::ResourceManager::RESET_FLAGS);
  EXPECT_EQ(pools->Priority, library::ResourceManager::RESET_PRIORITY);
}

}  // namespace
}  // namespace vyk::quillon
