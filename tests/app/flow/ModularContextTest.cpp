/*
 * Drives a context through start, activation, deactivation and finish, with a fake loader and a
 * fake bridge that write their calls into one shared journal. Tests compare that journal with a
 * list of strings, which checks the order of calls across all participants. A load ends only when
 * a test fires the callback kept by the loader, so its end can be placed before or after Finish(),
 * repeated, or put after the context's destruction. One test runs contexts on the real context
 * manager and therefore steps an engine.
 */
#include "app/flow/ModularContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/GameContextManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {
namespace {

struct Journal {
  std::vector<std::string> lines;
};

struct FakeLoader : IGameContextLoader {
  explicit FakeLoader(Journal& pJournal) : journal(pJournal) {}
  // Keeps the callback instead of calling it, so the load stays pending until a test calls
  // onLoaded().
  void Load(std::function<void()> pOnCompleted) override {
    journal.lines.push_back("load");
    onLoaded = std::move(pOnCompleted);
  }
  void Unload(std::function<void()> pOnCompleted) override {
    // Records whether a callback came along, because a plain "unload" shows that the context does
    // not wait for the unload to end.
    journal.lines.push_back(pOnCompleted ? "unload+callback" : "unload");
  }
  Journal& journal;
  std::function<void()> onLoaded;
};

struct FakeBridge : IGameContextDataBridge {
  explicit FakeBridge(Journal& pJournal) : journal(pJournal) {}
  void Start() override { journal.lines.push_back("bridge start"); }
  void Stop() override { journal.lines.push_back("bridge stop"); }
  Journal& journal;
};

class ModularContextTest : public ::testing::Test {
 protected:
  // Builds a callback that writes, for example, "started Battle"; the name is read from the
  // context passed in, so the entry also shows which context reported.
  IGameContext::DoneCallback Report(std::string pWhat) {
    return [this, pWhat](IGameContext& pContext) { journal.lines.push_back(pWhat + " " + pContext.GetName()); };
  }
  // Must stay above the loader and the bridge: both hold a reference to it from their construction
  // on.
  Journal journal;
  std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>(journal);
  std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>(journal);
};

TEST_F(ModularContextTest, StartIsReportedWhenTheLoaderCallsBackAfterTheBridgeStarts) {
  ModularContext context("Battle", loader, bridge);
  context.Start(Report("started"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"load"}));
  loader->onLoaded();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"load", "bridge start", "started Battle"}));
}

TEST_F(ModularContextTest, WithoutALoaderTheStartIsNeverReported) {
  ModularContext context("Battle", nullptr, bridge);
  context.Start(Report("started"));
  // Without a loader even the bridge stays still on Start(), yet Finish() below stops it and
  // reports as usual.
  EXPECT_TRUE(journal.lines.empty());
  context.Finish(Report("finished"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"bridge stop", "finished Battle"}));
}

TEST_F(ModularContextTest, OnTheContextStackAPushWithoutLoaderNeverCompletes) {
  engine::Engine engine;
  auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<EngineHeartbeat>();
  GameContextManager manager(heartbeat);
  int pushed = 0;
  manager.PushContext(std::make_shared<ModularContext>("Battle", nullptr, bridge),
                      [&](const std::shared_ptr<IGameContext>&) { ++pushed; });
  for (int frame = 0; frame < 10; ++frame) engine.Step(1.0f / 30);
  EXPECT_EQ(pushed, 0);
  EXPECT_NE(manager.GetCurrentContextName(), "Battle");

  // The same push with a loader completes once the loader calls back.
  auto withLoader = std::make_shared<ModularContext>("Map", loader, bridge);
  // The first manager is still waiting for its push. Both pushes raise the same counter, so a
  // final count of 1 also shows that the first never completed.
  GameContextManager other(heartbeat);
  other.PushContext(withLoader, [&](const std::shared_ptr<IGameContext>&) { ++pushed; });
  for (int frame = 0; frame < 5; ++frame) engine.Step(1.0f / 30);
  // The manager needs frames before it starts the context, and only then does the loader hold a
  // callback. Calling an empty std::function would throw.
  ASSERT_TRUE(static_cast<bool>(loader->onLoaded));
  loader->onLoaded();
  for (int frame = 0; frame < 5; ++frame) engine.Step(1.0f / 30);
  EXPECT_EQ(pushed, 1);
  EXPECT_EQ(other.GetCurrentContextName(), "Map");
  other.Dispose();
  manager.Dispose();
}

TEST_F(ModularContextTest, FinishIsReportedAtOnceWhileTheUnloadIsPending) {
  ModularContext context("Battle", loader, bridge);
  context.Start(Report("started"));
  loader->onLoaded();
  journal.lines.clear();
  context.Finish(Report("finished"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"bridge stop", "unload", "finished Battle"}));
}

TEST_F(ModularContextTest, ActivateAndDeactivateDriveTheBridge) {
  struct Case {
    std::shared_ptr<IGameContextDataBridge> bridge;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {bridge, {"bridge start", "activated Map", "bridge stop", "deactivated Map"}},
      {nullptr, {"activated Map", "deactivated Map"}},
  };
  for (const Case& c : cases) {
    journal.lines.clear();
    // Activation needs neither a loader nor an earlier Start(). With a null bridge both reports
    // still come, only without the bridge's entries.
    ModularContext context("Map", nullptr, c.bridge);
    context.Activate(Report("activated"));
    context.Deactivate(Report("deactivated"));
    EXPECT_EQ(journal.lines, c.expected);
  }
}

TEST_F(ModularContextTest, ALoadEndingAfterFinishDoesNotRestartTheBridge) {
  ModularContext context("Battle", loader, bridge);
  context.Start(Report("started"));
  context.Finish(Report("finished"));
  journal.lines.clear();
  // The load ends too late: the bridge must not start again after its stop, and "started" must not
  // follow "finished".
  loader->onLoaded();
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(ModularContextTest, ASecondCallBackOfOneLoadIsIgnored) {
  ModularContext context("Battle", loader, bridge);
  context.Start(Report("started"));
  loader->onLoaded();
  loader->onLoaded();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"load", "bridge start", "started Battle"}));
}

TEST_F(ModularContextTest, ALoadOutlivingItsContextCallsNothing) {
  auto context = std::make_unique<ModularContext>("Battle", loader, bridge);
  context->Start(Report("started"));
  // The fixture keeps the loader alive, and with it a callback made by a context that is now gone.
  // Calling it must do nothing. The journal also shows that destroying a context neither unloads
  // it nor stops its bridge.
  context.reset();
  loader->onLoaded();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"load"}));
}

}  // namespace
}  // namespace vyk::library
