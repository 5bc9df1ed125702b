/*
 * Drives a context stack through its operations by hand and checks what is called, and when. The
 * fixture subscribes to the manager's four events and gives its contexts the same log, so the
 * order between a context's own step and the manager's event shows up in one list. Requests do
 * nothing visible at once: a test makes one, fires late updates on the stub heartbeat, then
 * compares log, count, callbacks and idle state. Three late updates are enough for each operation
 * used here, unless a context holds its start back.
 */
#include "app/flow/GameContextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flow/BasicContext.h"

namespace vyk::library {
namespace {

// Late update is the one phase that reaches the manager here; subscriptions to the other phases
// are dropped. Nothing moves until a test invokes `late`, which makes the number of steps exact.
class StubHeartbeat : public IHeartbeat {
 public:
  void SubscribeOnUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnUpdate(const UpdateDelegate&) override {}
  void SubscribeOnLateUpdate(const UpdateDelegate& p) override { late.Subscribe(p); }
  void UnsubscribeOnLateUpdate(const UpdateDelegate& p) override { late.Unsubscribe(p); }
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}
  LightweightAction<> late;
};

// A context that records its transitions; with `deferStart` its start completes only
// when the test calls CompleteStart.
class LoggingContext : public BasicContext {
 public:
  // The log is held by reference, so it has to outlive the context's use. The name is part of each
  // entry, as in "Base.Start".
  LoggingContext(std::string pName, std::vector<std::string>& pLog) : BasicContext(pName), log(pLog) {}
  void CompleteStart() { OnStartDone(); }
  // Has to be set before the manager calls OnStart, because it is read only there.
  bool deferStart = false;

 protected:
  void OnStart() override {
    log.push_back(GetName() + ".Start");
    if (!deferStart) OnStartDone();
  }
  void OnFinish() override {
    log.push_back(GetName() + ".Finish");
    OnFinishDone();
  }
  void OnActivate() override {
    log.push_back(GetName() + ".Activate");
    OnActivateDone();
  }
  void OnDeactivate() override {
    log.push_back(GetName() + ".Deactivate");
    OnDeactivateDone();
  }

 private:
  std::vector<std::string>& log;
};

// Adds nothing but a distinct type, for a type check that a plain LoggingContext must fail.
class OtherContext : public LoggingContext {
 public:
  using LoggingContext::LoggingContext;
};

// The members are public because the case lambdas below reach them through a plain
// GameContextManagerTest reference, which protected access would not allow, even from a derived
// test.
class GameContextManagerTest : public ::testing::Test {
 public:
  GameContextManagerTest() {
    // Builds one delegate per event. Keeping the bare pointer is fine because each argument is a
    // string literal.
    auto record = [this](const char* pEvent) {
      return IGameContextManager::ContextEventDelegate(
          [this, pEvent](const std::string& pName) { log.push_back(std::string(pEvent) + ":" + pName); });
    };
    manager.SubscribeOnContextStarted(record("started"));
    manager.SubscribeOnContextFinished(record("finished"));
    manager.SubscribeOnContextActivated(record("activated"));
    manager.SubscribeOnContextDeactivated(record("deactivated"));
  }
  std::shared_ptr<LoggingContext> Make(const std::string& pName) {
    return std::make_shared<LoggingContext>(pName, log);
  }
  void LateUpdates(int pCount) {
    for (int i = 0; i < pCount; ++i) heartbeat.late.Invoke();
  }
  // Pushes and lets it commit.
  void Seed(const std::string& pName) {
    manager.PushContext(Make(pName));
    // Three late updates commit the push, also on top of an earlier seed. Clearing the log
    // afterwards leaves just the entries of the operation under test.
    LateUpdates(3);
    log.clear();
  }

  StubHeartbeat heartbeat;
  // Takes the address of `heartbeat`, so it has to be declared after it; it is then also destroyed
  // before it.
  GameContextManager manager{&heartbeat};
  std::vector<std::string> log;
  std::vector<std::string> callbacks;
  IGameContextManager::OperationCallback Callback() {
    return [this](const std::shared_ptr<IGameContext>& pContext) {
      // A missing context is recorded as "null", so a callback without one fails a comparison
      // instead of crashing.
      callbacks.push_back(pContext ? pContext->GetName() : "null");
    };
  }
};

TEST_F(GameContextManagerTest, PushOntoAnEmptyStackTakesThreeLateUpdates) {
  // With an empty stack the null type counts as a match; once "Base" is current the same question
  // gives false.
  EXPECT_TRUE(manager.IsCurrentContextOfType(nullptr));
  manager.PushContext(Make("Base"), Callback());
  LateUpdates(2);
  EXPECT_EQ(manager.ContextCount(), 0);  // not on the stack before the commit
  EXPECT_TRUE(callbacks.empty());
  LateUpdates(1);
  EXPECT_EQ(manager.ContextCount(), 1);
  EXPECT_EQ(callbacks, (std::vector<std::string>{"Base"}));
  EXPECT_EQ(log, (std::vector<std::string>{"Base.Start", "started:Base"}));
  EXPECT_TRUE(manager.IsCurrentContextOfType<LoggingContext>());
  EXPECT_FALSE(manager.IsCurrentContextOfType<OtherContext>());
  EXPECT_FALSE(manager.IsCurrentContextOfType(nullptr));
  EXPECT_EQ(manager.GetCurrentContextName(), "Base");
}

TEST_F(GameContextManagerTest, OperationsCallTheContextsInTheDocumentedOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> seed;
    // Takes the fixture as an argument because the cases are built before the fixture they run on.
    std::function<void(GameContextManagerTest&)> request;
    std::vector<std::string> log;
    int count;
    std::vector<std::string> callbacks;
  };
  // The callback gets the context the operation was about: the new one for push and replace, the
  // removed one for pop. In "pop uncovers", Battle finishes, Base is activated and stays as the
  // single context, and the callback reports "Battle". Replace finishes the old top without
  // deactivating it first.
  const std::vector<Case> cases = {
      {"push onto a context", {"Base"},
       [](GameContextManagerTest& t) { t.manager.PushContext(t.Make("Map"), t.Callback()); },
       {"Base.Deactivate", "deactivated:Base", "Map.Start", "started:Map"}, 2, {"Map"}},
      {"replace on an empty stack", {},
       [](GameContextManagerTest& t) { t.manager.ReplaceContext(t.Make("Map"), t.Callback()); },
       {"Map.Start", "started:Map"}, 1, {"Map"}},
      {"replace the top", {"Base"},
       [](GameContextManagerTest& t) { t.manager.ReplaceContext(t.Make("Map"), t.Callback()); },
       {"Base.Finish", "finished:Base", "Map.Start", "started:Map"}, 1, {"Map"}},
      {"pop the last", {"Base"}, [](GameContextManagerTest& t) { t.manager.PopContext(t.Callback()); },
       {"Base.Finish", "finished:Base"}, 0, {"Base"}},
      {"pop uncovers", {"Base", "Battle"}, [](GameContextManagerTest& t) { t.manager.PopContext(t.Callback()); },
       {"Battle.Finish", "finished:Battle", "Base.Activate", "activated:Base"}, 1, {"Battle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per case, built by hand.
    struct Local : GameContextManagerTest {
      // The test base class leaves TestBody pure virtual, so a fixture made by hand needs a body
      // to be instantiated.
      void TestBody() override {}
    } t;
    for (const auto& name : c.seed) t.Seed(name);
    c.request(t);
    t.LateUpdates(3);
    EXPECT_EQ(t.log, c.log);
    EXPECT_EQ(t.manager.ContextCount(), c.count);
    EXPECT_EQ(t.callbacks, c.callbacks);
    EXPECT_TRUE(t.manager.IsIdle());
  }
}

// Even a pop with nothing to remove occupies the manager until the next late update. It ends
// without running its callback, and the manager then takes new requests.
TEST_F(GameContextManagerTest, PopOnAnEmptyStackIsIdleAfterOneLateUpdate) {
  manager.PopContext(Callback());
  EXPECT_FALSE(manager.IsIdle());
  LateUpdates(1);
  EXPECT_TRUE(manager.IsIdle());
  EXPECT_TRUE(callbacks.empty());
  manager.PushContext(Make("Base"));
  EXPECT_FALSE(manager.IsIdle());  // accepted
}

// The second push is dropped, not queued: its callback does not run and "Map" is still absent
// after three late updates.
TEST_F(GameContextManagerTest, ASecondRequestInTheSameFrameIsIgnored) {
  manager.PushContext(Make("Base"), Callback());
  manager.PushContext(Make("Map"), Callback());
  LateUpdates(3);
  EXPECT_EQ(callbacks, (std::vector<std::string>{"Base"}));
  EXPECT_EQ(manager.ContextCount(), 1);
}

TEST_F(GameContextManagerTest, ForcePopAllFinishesTopFirstAndIsIdleAtOnce) {
  Seed("A");
  Seed("B");
  Seed("C");
  manager.PopContext(Callback());  // abandoned
  // Works within the call, without a late update. The pop requested just before is given up, so C
  // is finished once and the callback stays silent in the updates that follow.
  manager.ForcePopAll();
  EXPECT_TRUE(manager.IsIdle());
  EXPECT_EQ(manager.ContextCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"C.Finish", "finished:C", "B.Finish", "finished:B", "A.Finish",
                                           "finished:A"}));
  LateUpdates(3);
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(GameContextManagerTest, ALateDoneCallbackOfAnAbandonedOperationIsIgnored) {
  auto slow = Make("Slow");
  slow->deferStart = true;
  manager.PushContext(slow, Callback());
  LateUpdates(2);  // Start called, waiting for its done callback
  manager.ForcePopAll();
  auto next = Make("Next");
  next->deferStart = true;
  manager.PushContext(next, Callback());
  // Brings the second push to the same waiting point as the first. If the late completion of
  // "Slow" were taken for that of "Next", the following two updates would commit "Next" and run
  // its callback.
  LateUpdates(2);
  slow->CompleteStart();  // late: must not move the new push along
  LateUpdates(2);
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(manager.ContextCount(), 0);
  next->CompleteStart();
  LateUpdates(1);
  EXPECT_EQ(callbacks, (std::vector<std::string>{"Next"}));
}

TEST_F(GameContextManagerTest, DisposeLeavesTheLateUpdate) {
  manager.Dispose();
  EXPECT_EQ(heartbeat.late.Count(), 0);
}

TEST(GameContextManagerInstanceTest, CreateInjectDestroy) {
  StubHeartbeat heartbeat;
  // Clears an instance that may have been left behind, so that Create starts from none.
  GameContextManager::Destroy();
  GameContextManager::Create(&heartbeat);
  auto first = GameContextManager::Instance();
  ASSERT_NE(first, nullptr);
  // With an instance in place, neither Create nor Inject replaces it. The zero count at the end
  // also covers the manager that was passed to Inject.
  GameContextManager::Create(&heartbeat);
  GameContextManager::Inject(std::make_shared<GameContextManager>(&heartbeat));
  EXPECT_EQ(GameContextManager::Instance(), first);
  GameContextManager::Destroy();
  EXPECT_FALSE(GameContextManager::HasInstance());
  EXPECT_EQ(heartbeat.late.Count(), 0);
}

}  // namespace
}  // namespace vyk::library
