#include "app/runtime/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vyk::library {
namespace {

enum class Id { A, B, C, Unknown };

struct Log {
  std::vector<std::string> entries;
};

class RecordingState : public IState {
 public:
  RecordingState(std::string pName, Log& pLog) : name(std::move(pName)), log(pLog) {}
  void OnEnter() override {
    log.entries.push_back(name + ".enter");
    if (onEnter) onEnter();
  }
  void OnProcess() override { log.entries.push_back(name + ".process"); }
  void OnExit() override {
    log.entries.push_back(name + ".exit");
    if (onExit) onExit();
  }
  void Dispose() override { log.entries.push_back(name + ".dispose"); }
  std::function<void()> onEnter, onExit;

 private:
  std::string name;
  Log& log;
};

struct Fixture {
  Fixture() {
    machine.AddState(Id::A, &a);
    machine.AddState(Id::B, &b);
    machine.AddState(Id::C, &c);
  }
  void Events() {
    auto record = [this](const char* pEvent) {
      return StateMachine<Id>::StateChangeEventCallback([this, pEvent](IState* pState) {
        log.entries.push_back(std::string(pEvent) + "(" + (pState == &a ? "A" : pState == &b ? "B" : "C") + ")");
      });
    };
    machine.SubscribeLeavingState(record("leaving"));
    machine.SubscribeStateLeft(record("left"));
    machine.SubscribeEnteringState(record("entering"));
    machine.SubscribeStateEntered(record("entered"));
  }
  Log log;
  RecordingState a{"A", log}, b{"B", log}, c{"C", log};
  StateMachine<Id> machine;
};

class StateMachineTest : public ::testing::Test, public Fixture {};

TEST_F(StateMachineTest, AFreshMachineDoesNothing) {
  StateMachine<Id> fresh;
  EXPECT_TRUE(fresh.IsChangingState());
  EXPECT_EQ(fresh.CurrentState(), nullptr);
  fresh.UpdateMachine();
  EXPECT_EQ(fresh.GetState(Id::A), nullptr);
}

TEST_F(StateMachineTest, TheUpdateThatChangesProcessesNothing) {
  machine.StartMachine(Id::A);
  EXPECT_TRUE(log.entries.empty());
  machine.UpdateMachine();
  EXPECT_FALSE(machine.IsChangingState());
  machine.UpdateMachine();
  EXPECT_EQ(log.entries, (std::vector<std::string>{"A.enter", "A.process"}));
  EXPECT_EQ(machine.CurrentState(), &a);
}

TEST_F(StateMachineTest, ChangesFollowTheDocumentedOrder) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> request;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"A to B", [](Fixture& t) { t.machine.ChangeToState(Id::B); },
       {"leaving(A)", "A.exit", "left(A)", "entering(B)", "B.enter", "entered(B)"}},
      {"last request wins", [](Fixture& t) { t.machine.ChangeToState(Id::B); t.machine.ChangeToState(Id::C); },
       {"leaving(A)", "A.exit", "left(A)", "entering(C)", "C.enter", "entered(C)"}},
      {"unregistered is ignored", [](Fixture& t) { t.machine.ChangeToState(Id::Unknown); }, {"A.process"}},
      {"same state re-enters", [](Fixture& t) { t.machine.ChangeToState(Id::A); },
       {"leaving(A)", "A.exit", "left(A)", "entering(A)", "A.enter", "entered(A)"}},
      {"request while leaving replaces the target",
       [](Fixture& t) {
         t.a.onExit = [&t] { t.machine.ChangeToState(Id::C); };
         t.machine.ChangeToState(Id::B);
       },
       {"leaving(A)", "A.exit", "left(A)", "entering(C)", "C.enter", "entered(C)"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Fixture fixture;
    fixture.machine.StartMachine(Id::A);
    fixture.machine.UpdateMachine();
    fixture.Events();
    fixture.log.entries.clear();
    test.request(fixture);
    fixture.machine.UpdateMachine();
    EXPECT_EQ(fixture.log.entries, test.expected);
  }
}

TEST_F(StateMachineTest, ARequestWhileEnteringWaitsForTheNextUpdate) {
  machine.StartMachine(Id::A);
  machine.UpdateMachine();
  b.onEnter = [this] { machine.ChangeToState(Id::C); };
  machine.ChangeToState(Id::B);
  machine.UpdateMachine();
  EXPECT_EQ(machine.CurrentState(), &b);
  EXPECT_TRUE(machine.IsChangingState());
  log.entries.clear();
  machine.UpdateMachine();
  EXPECT_EQ(log.entries, (std::vector<std::string>{"B.exit", "C.enter"}));
}

TEST_F(StateMachineTest, DisposeDisposesEveryStateWithoutExit) {
  machine.AddState(Id::Unknown, &a);  // registered twice: disposed twice
  machine.StartMachine(Id::A);
  machine.UpdateMachine();
  log.entries.clear();
  machine.Dispose();
  EXPECT_EQ(log.entries, (std::vector<std::string>{"A.dispose", "B.dispose", "C.dispose", "A.dispose"}));
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_TRUE(machine.IsChangingState());
  machine.StartMachine(Id::B);  // can start again
  machine.UpdateMachine();
  EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineTest, AFailureWhileLeavingRepeatsTheLeavePhase) {
  machine.StartMachine(Id::A);
  machine.UpdateMachine();
  bool fail = true;
  a.onExit = [&] {
    if (fail) throw std::runtime_error("exit failed");
  };
  machine.ChangeToState(Id::B);
  EXPECT_THROW(machine.UpdateMachine(), std::runtime_error);
  EXPECT_EQ(machine.CurrentState(), &a);
  fail = false;
  machine.UpdateMachine();
  EXPECT_EQ(machine.CurrentState(), &b);
}

TEST_F(StateMachineTest, LeakListingNamesTheEvents) {
  EXPECT_EQ(machine.GetAllDelegatesListText(), "");
  Events();
  const std::string text = machine.GetAllDelegatesListText();
  EXPECT_NE(text.find("Delegate List for StateMachine.EnteringState\n"), std::string::npos);
  EXPECT_NE(text.find("Delegate List for StateMachine.StateLeft\n"), std::string::npos);
}

}  // namespace
}  // namespace vyk::library
