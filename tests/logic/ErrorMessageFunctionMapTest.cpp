/*
 * Checks how a server error becomes a prompt, a disconnect or nothing, depending on the action
 * name given to the table's Call. The fixture supplies texts and a window manager that records
 * what is opened, so the tests read prompts back from that record and press their buttons by hand.
 * The table remembers the last error code between calls: a repeat of that code opens no second
 * prompt until a prompt closes or fails to open. The disconnect actions run on a live loopback
 * connection in a test of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "logic/actions/ErrorMessageFunctionMap.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

// The three Loc values are text keys that the fixture's SetUp fills in. The tests pass the action
// name to Call themselves, so the "Function" entry does not choose the action here.
const DisplayPackageEntries PACKAGE{{"Function", "OpenErrorPrompt"},
                                    {"LocNameReference", "ERR_TITLE"},
                                    {"LocDescriptionReference", "ERR_BODY"},
                                    {"LocButtonReference", "ERR_OK"}};

// The message is itself a text key: "SERVER_BUSY" must be translated before it replaces {error} in
// the prompt's body.
ErrorResponse Error(int32_t pCode, std::string pMessage = "SERVER_BUSY") {
  return ErrorResponse{pCode, std::move(pMessage), "BuildNetRequest"};
}

class ErrorMessageFunctionMapTest : public testing::BindingFixture {
 protected:
  // The base fixture has to be set up before the texts are loaded. The window manager is handed to
  // the table directly and not through a container.
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"ERR_TITLE", "Something went wrong"},
              {"ERR_BODY", "The server says: {error}."},
              {"ERR_OK", "OK"},
              {"SERVER_BUSY", "busy right now"}});
    table->windowUIManager = windows;
  }
  // Returns a fresh list each time, so a test must call it again after an action to see new
  // prompts. The configs are shared, so calling a callback on one acts on the real prompt.
  std::vector<std::shared_ptr<PromptConfig>> Prompts() const { return windows->stack.Prompts(); }

  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  std::shared_ptr<ErrorMessageFunctionMap> table = std::make_shared<ErrorMessageFunctionMap>();
};

TEST_F(ErrorMessageFunctionMapTest, ThePromptShowsThePackagesTextsWithTheTranslatedMessage) {
  EXPECT_EQ(table->GetFunctionNames(), (std::vector<std::string>{"OpenErrorPrompt", "OpenPromptBeforeDisconnect",
                                                                 "ForceDisconnect", "PrintLog", "PrintLogWarning",
                                                                 "PrintLogError", "Nothing"}));
  table->Call("OpenErrorPrompt", Error(7), PACKAGE);
  ASSERT_EQ(Prompts().size(), 1U);
  EXPECT_EQ(windows->stack.commands[0].scene, "PromptUI");
  const auto prompt = Prompts()[0];
  EXPECT_EQ(prompt->promptType, PromptType::Normal);
  EXPECT_EQ(prompt->title, "Something went wrong");
  EXPECT_EQ(prompt->content, "The server says: busy right now.");
  EXPECT_FALSE(prompt->showCloseButton);
  ASSERT_EQ(prompt->buttons.size(), 1U);
  EXPECT_EQ(prompt->buttons[0].type, PromptButtonType::Positive);
  EXPECT_EQ(prompt->buttons[0].text, "OK");
  EXPECT_FALSE(static_cast<bool>(prompt->buttons[0].action)) << "the button only closes the prompt";

  // Names must match exactly: other case, added parentheses and an empty name find no action. Code
  // 8 differs from the 7 shown before, so the unchanged count comes from the names and not from
  // the repeat rule.
  for (const char* name : {"openErrorPrompt", "OpenErrorPrompt()", "Unknown", "", "Nothing", "PrintLog"}) {
    table->Call(name, Error(8), PACKAGE);
  }
  EXPECT_EQ(Prompts().size(), 1U);
}

// The basic configuration: the package's two texts as they are, the given close button and
// callback, no buttons; it opens nothing.
TEST_F(ErrorMessageFunctionMapTest, TheBasicPromptDataCarriesThePackagesTextsAndTheGivenCloseSettings) {
  int closed = 0;
  // No error is passed in, so {error} stays in the content unreplaced.
  const auto basic = ErrorMessageFunctionMap::BasicPromptData(PACKAGE, true, [&] { ++closed; });
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic->promptType, PromptType::Normal);
  EXPECT_EQ(basic->title, "Something went wrong");
  EXPECT_EQ(basic->content, "The server says: {error}.");
  EXPECT_TRUE(basic->showCloseButton);
  EXPECT_TRUE(basic->buttons.empty());
  ASSERT_TRUE(static_cast<bool>(basic->closeCallback));
  basic->closeCallback();
  EXPECT_EQ(closed, 1);
  // An empty package and a null callback are accepted: a configuration still comes back, with its
  // close callback left empty.
  const auto bare = ErrorMessageFunctionMap::BasicPromptData({}, false, nullptr);
  EXPECT_FALSE(bare->showCloseButton);
  EXPECT_FALSE(static_cast<bool>(bare->closeCallback));
  EXPECT_TRUE(Prompts().empty());
}

struct CodeCase {
  std::vector<int32_t> codes;
  // After the error at this index, close the first prompt shown; -1: none.
  int closeAfter;
  std::vector<int32_t> shown;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const CodeCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.codes); }

class ErrorCodeSequences : public ErrorMessageFunctionMapTest, public ::testing::WithParamInterface<CodeCase> {};

// A code counts as shown when the number of prompts grew during its call. This separates a
// suppressed repeat from a prompt that opened.
TEST_P(ErrorCodeSequences, OnlyTheLastCodeIsRememberedUntilAPromptCloses) {
  std::vector<int32_t> shown;
  for (size_t i = 0; i < GetParam().codes.size(); ++i) {
    const size_t before = Prompts().size();
    table->Call("OpenErrorPrompt", Error(GetParam().codes[i]), PACKAGE);
    if (Prompts().size() > before) shown.push_back(GetParam().codes[i]);
    // Closing goes through the prompt's callback, which is what makes the table forget its code.
    if (static_cast<int>(i) == GetParam().closeAfter) Prompts().front()->closeCallback();
  }
  EXPECT_EQ(shown, GetParam().shown);
}

// In {2, 1, 2} the second 2 shows because 1 has replaced it as the last code. In {1, 2, 2} with a
// close after index 1, the closed prompt belongs to code 1, yet the remembered 2 is forgotten and
// shows again. Code -1 is suppressed on repeat like other codes, although -1 is also what
// LastErrorCode answers after a code is forgotten.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorCodeSequences,
                         ::testing::Values(CodeCase{{5, 5}, -1, {5}}, CodeCase{{5, 5, 5}, 0, {5, 5}},
                                           CodeCase{{1, 2, 2}, -1, {1, 2}}, CodeCase{{2, 1, 2}, -1, {2, 1, 2}},
                                           CodeCase{{1, 2, 2}, 1, {1, 2, 2}}, CodeCase{{-1, -1}, -1, {-1}}));

TEST_F(ErrorMessageFunctionMapTest, APromptThatCannotOpenIsLoggedAndForgetsItsCode) {
  testing::ErrorCapture errors;
  // Without a current stack the prompt cannot open. If code 9 stayed remembered, the next error 9
  // would be held back although the player never saw the first.
  windows->current = nullptr;
  table->Call("OpenErrorPrompt", Error(9), PACKAGE);
  EXPECT_EQ(table->LastErrorCode(), -1);
  // (The prompt's text may also log that this test has no colour table.)
  const auto logged = std::count_if(errors.errors.begin(), errors.errors.end(),
                                    [](const std::string& pError) { return pError.find("Error 9") != std::string::npos; });
  EXPECT_EQ(logged, 1);
  windows->current = &windows->stack;
  table->Call("OpenErrorPrompt", Error(9), PACKAGE);
  EXPECT_EQ(Prompts().size(), 1U) << "the next error with that code shows its prompt";
}

// On a real loopback connection (the harness brings its own engine).
TEST(ErrorMessageDisconnects, OnTheButtonOrAtOnceAndNotWhenAlreadyClosed) {
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  harness.Connect();
  auto windows = std::make_shared<testing::StackWindowManager>();
  auto table = std::make_shared<ErrorMessageFunctionMap>();
  table->windowUIManager = windows;
  // The disconnect actions work on this connection, which is set by hand like the window manager.
  table->serverConnection = harness.connection;
  const auto Prompts = [&] { return windows->stack.Prompts(); };

  table->Call("OpenPromptBeforeDisconnect", Error(3), PACKAGE);
  ASSERT_EQ(Prompts().size(), 1U);
  EXPECT_TRUE(harness.connection->IsConnected()) << "only the button disconnects";
  // Unlike the button of OpenErrorPrompt, which has no action, this one carries the disconnect.
  ASSERT_TRUE(static_cast<bool>(Prompts()[0]->buttons[0].action));
  Prompts()[0]->buttons[0].action();
  EXPECT_FALSE(harness.connection->IsConnected());
  Prompts()[0]->buttons[0].action();  // closed already: nothing

  harness.Connect();
  table->Call("ForceDisconnect", Error(3), PACKAGE);  // the remembered code does not hold it back
  EXPECT_FALSE(harness.connection->IsConnected());
  EXPECT_EQ(Prompts().size(), 1U) << "no prompt";
  // The connection is already closed by the call above, so this checks that a second forced
  // disconnect is harmless.
  EXPECT_NO_THROW(table->Call("ForceDisconnect", Error(4), PACKAGE));
  // Lets go of the connection while the harness that made it still exists.
  table->serverConnection = nullptr;
}

}  // namespace
}  // namespace vyk::quillon
