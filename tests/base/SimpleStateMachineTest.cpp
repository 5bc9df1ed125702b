// The layout editor's string-keyed state machine: switching order, ignored switches, nested
// switches from a handler, and the table's errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/editor/SimpleStateMachine.h"

namespace vyk::quillon {
namespace {

// Switches a SimpleStateMachine between three states that write each enter and exit into one
// shared journal, so a test can compare the whole call order as text. The fixture registers the
// states before each test, and none is current until the first SetState. A state can also ask the
// machine for another switch while it is being entered, which is how nesting is exercised.
struct Journal {
  std::vector<std::string> lines;
};

class NamedState : public SimpleState {
 public:
  NamedState(std::string pName, Journal& pJournal) : name(std::move(pName)), journal(pJournal) {}
  void OnEnter(SimpleState* pPrevious) override {
    journal.lines.push_back("enter " + name + " from " + NameOf(pPrevious));
    // Runs after the journal line above, so this state's own enter is logged before the exit that
    // the nested switch causes.
    if (!forwardOnEnter.empty()) stateMachine->SetState(forwardOnEnter);
  }
  void OnExit(SimpleState* pNext) override { journal.lines.push_back("exit " + name + " to " + NameOf(pNext)); }
  static std::string NameOf(SimpleState* pState) {
    // A null pState is allowed: the cast gives null for it, so the first switch logs "from none".
    auto* named = dynamic_cast<NamedState*>(pState);
    return named != nullptr ? named->name : "none";
  }
  std::string name;
  Journal& journal;
  std::string forwardOnEnter;
};

class SimpleStateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.AddState("Default", &browse);
    machine.AddState("Create", &create);
    machine.AddState("Edit", &edit);
  }
  // Declared before the states because each of them keeps a reference to it.
  Journal journal;
  NamedState browse{"Default", journal};
  NamedState create{"Create", journal};
  NamedState edit{"Edit", journal};
  SimpleStateMachine<NamedState> machine;
};

TEST_F(SimpleStateMachineTest, TheOldStateExitsBeforeTheNewOneEnters) {
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_EQ(browse.StateMachine(), &machine) << "adding a state sets it up with the machine";
  EXPECT_EQ(machine.SetState("Default"), &browse);
  EXPECT_EQ(machine.SetState("Edit"), &edit);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Default from none", "exit Default to Edit", "enter Edit from Default"}));
}

TEST_F(SimpleStateMachineTest, UnknownOrCurrentIdsChangeNothing) {
  machine.SetState("Create");
  journal.lines.clear();
  // The current id, the same letters in another case, the empty id and an unregistered id each
  // answer the current state.
  struct Case {
    const char* id;
  } cases[] = {{"Create"}, {"create"}, {""}, {"Missing"}};
  for (const auto& c : cases) {
    EXPECT_EQ(machine.SetState(c.id), &create) << c.id;
  }
  EXPECT_TRUE(journal.lines.empty()) << "no state ran";
}

TEST_F(SimpleStateMachineTest, ASwitchFromInsideOnEnterRunsItsOwnExitAndEnter) {
  create.forwardOnEnter = "Edit";
  machine.SetState("Default");
  EXPECT_EQ(machine.SetState("Create"), &create) << "the outer call answers the state it entered";
  EXPECT_EQ(machine.CurrentState(), &edit);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"enter Default from none", "exit Default to Create", "enter Create from Default",
                                                     "exit Create to Edit", "enter Edit from Create"}));
}

TEST_F(SimpleStateMachineTest, ADuplicateIdIsAnError_AndClearingKeepsTheCurrentState) {
  NamedState other{"Other", journal};
  EXPECT_THROW(machine.AddState("Edit", &other), std::invalid_argument);
  EXPECT_EQ(other.StateMachine(), nullptr) << "the refused state is not set up";
  EXPECT_EQ(machine.SetState("Edit"), &edit) << "the first state stays";
  machine.ClearStates();
  EXPECT_EQ(machine.CurrentState(), &edit);
  EXPECT_EQ(machine.SetState("Default"), &edit) << "a cleared table knows no id";
  // The cleared table accepts an id it held before, so this add does not throw as a duplicate.
  machine.AddState("Default", &browse);
  EXPECT_EQ(machine.SetState("Default"), &browse);
}

}  // namespace
}  // namespace vyk::quillon
