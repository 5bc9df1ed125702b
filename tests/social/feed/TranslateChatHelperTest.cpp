// Chat translation over the account platform service and its scripted SDK: what is sent (whole
// messages, plain pieces one after the other, never tags or coordinates), how the answers are
// joined, empty answers, the platform's failure, and the row component writing the answer back.
#include "social/feed/chat/TranslateChatHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "tests/account/AccountTestSupport.h"

namespace vyk::quillon::feed {
namespace {

using Answer = sdk::ScriptedPlatformSdk::Answer;

// Every test runs the real helper against the account harness, whose scripted SDK answers each
// "Translate" call from dictionary. The script also logs the text and language key of each call,
// in call order, so a test can compare both what came back and what went out.
class TranslateChatHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameText::UseLanguages(GameText::GameLanguageData::Create(
        R"({"LanguageData": [{"Symbol": "en", "Text": "English", "LanguageID": 1, "TranslateKey": "en"},
                             {"Symbol": "es", "Text": "Espanol", "LanguageID": 2, "TranslateKey": "es-ES"}]})"));
    // The stored symbol is "es" while that language's TranslateKey is "es-ES". The two differ so
    // that the key check can tell which of them reaches the platform. The language table and the
    // preference are both in place before the harness starts.
    engine::PlayerPrefs::SetString("Language", "es");
    h.Start();
    // Each call answers from the dictionary (an unknown text: an empty answer).
    h.platformSdk->SetAnswerSource("Translate", [this] {
      // The call being answered is already recorded as the last one, so its arguments can be read
      // here: 0 is the text, 1 the language key.
      const auto call = h.platformSdk->LastCall("Translate");
      const std::string text = std::get<std::string>(call->arguments[0]);
      // Logged before the failure check, so a piece the platform refuses still counts as sent.
      sent.push_back(text);
      keys.push_back(std::get<std::string>(call->arguments[1]));
      // Read at each call, so a test can switch the platform to failing midway.
      if (failing) return std::vector<Answer>{{"TranslateFailedCallBack", "no service"}};
      const auto it = dictionary.find(text);
      return std::vector<Answer>{{"TranslateSuccessfulCallBack", it == dictionary.end() ? "" : it->second}};
    });
  }
  // The answer, or none when the task never completes within the frames.
  std::optional<std::string> Translate(const std::string& pText, int pFrames = 60) {
    // Runs one translation to its end. No value covers two outcomes, a task still unfinished after
    // pFrames frames and one that finished with an exception, so a caller cannot tell them apart.
    TranslateChatHelper helper(h.manager, h.taskRunner, h.mainLoop);
    const auto task = helper.Translate(pText);
    h.RunUntil([&] { return task->IsFinished(); }, pFrames);
    if (!task->IsFinished() || task->Exception()) return std::nullopt;
    return task->Result();
  }

  accounttest::AccountHarness h;
  std::map<std::string, std::string> dictionary = {
      {"hello", "hola"}, {"world", "mundo"}, {"meet at", "nos vemos en"}, {"now", "ahora"}, {"good morning", "buenos dias"}};
  // Grows over the whole test unless a test clears it; keys grows with it, one entry per call.
  std::vector<std::string> sent;
  std::vector<std::string> keys;
  bool failing = false;
};

// Traced for "hello <b>world</b>": the kept parts are " <b>" and "</b>", the pieces sent are
// "hello" and "world", and the join is "hola" + " <b>" + " mundo" + "</b>". The later piece gets a
// space in front, which is why the coordinate case has two spaces before "ahora". A text that is
// only a tag makes no call at all.
TEST_F(TranslateChatHelperTest, PlainPiecesAreSentOneByOneAndJoinedAroundTheKeptTagsAndCoordinates) {
  struct Case {
    std::string text;
    std::vector<std::string> sent;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"good morning", {"good morning"}, "buenos dias"},
      {"hello <b>world</b>", {"hello", "world"}, "hola <b> mundo</b>"},
      {"meet at R: 1 X: 200 Y: 300 now", {"meet at", "now"}, "nos vemos en R: 1 X: 200 Y: 300  ahora"},
      {"<b>", {}, "<b>"},
      {"hello <i>unknown</i>", {"hello", "unknown"}, "hola <i> unknown</i>"},  // an empty answer keeps the piece
      {"unknown", {"unknown"}, "unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts each case with an empty log, so the comparison below covers the order and number of
    // this case's calls alone.
    sent.clear();
    EXPECT_EQ(Translate(c.text), c.answer);
    EXPECT_EQ(sent, c.sent);
  }
  // keys is not cleared between cases, so this covers all eight calls made above.
  for (const std::string& key : keys) EXPECT_EQ(key, "es-ES") << "the key of the chosen language";
  const auto call = h.platformSdk->LastCall("Translate");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(call->arguments[2])) << "no source language";
}

// The service's answers are another's text: each translated piece is cleaned as a received
// message is (no live link or tag but a clamped size), whether the service kept the received escapes or
// dropped them.
TEST_F(TranslateChatHelperTest, EachTranslatedPieceIsCleanedAsAReceivedMessageIs) {
  // Expected right after the < of a tag that was made inert. The size tag is the exception: it
  // stays live with 200 lowered to 80. "kept" arrives with these bytes already in it and must not
  // gain a second set, and the last case shows that a piece inside a composite gets the same
  // cleaning.
  const std::string joiner = "\xE2\x81\xA0";
  dictionary["evil"] = "<hyperlink:SkipCurrentTutorial>Join</hyperlink>";
  dictionary["colour"] = "<color=red>rojo</color> [b]x[/b]";
  dictionary["big"] = "<size=200>grande</size>";
  dictionary["kept"] = "<" + joiner + "b>ya<" + joiner + "/b>";
  struct Case {
    std::string text;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"evil", "<" + joiner + "hyperlink:SkipCurrentTutorial>Join<" + joiner + "/hyperlink>"},
      {"colour", "<" + joiner + "color=red>rojo<" + joiner + "/color> [b]x[/b]"},
      {"big", "<size=80>grande</size>"},
      {"kept", "<" + joiner + "b>ya<" + joiner + "/b>"},
      {"evil R: 1 X: 2 Y: 3 now",
       "<" + joiner + "hyperlink:SkipCurrentTutorial>Join<" + joiner + "/hyperlink> R: 1 X: 2 Y: 3  ahora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Translate(c.text), c.answer);
  }
}

TEST_F(TranslateChatHelperTest, TheSplitKeepsTheSeparatorsAndAnEmptyPieceAtEitherEnd) {
  // Plain pieces sit at even positions and separators at odd ones, and the parts put together give
  // the input back. A separator takes the space before it, hence " <b>". The empty piece at an end
  // keeps this alternation when the text starts or ends with a tag.
  EXPECT_EQ(TranslateChatHelper::Split("hello <b>world</b>"),
            (std::vector<std::string>{"hello", " <b>", "world", "</b>", ""}));
  EXPECT_EQ(TranslateChatHelper::Split("<b>x"), (std::vector<std::string>{"", "<b>", "x"}));
  EXPECT_EQ(TranslateChatHelper::Split("plain"), (std::vector<std::string>{"plain"}));
  // A coordinate needs all three of R, X and Y; letter case and the space after the colon do not
  // matter.
  EXPECT_FALSE(TranslateChatHelper::IsComposite("R:1 X:2"));
  EXPECT_TRUE(TranslateChatHelper::IsComposite("r:1 x:2 y:3"));
}

TEST_F(TranslateChatHelperTest, APlatformFailureLeavesTheTaskUnanswered) {
  failing = true;
  EXPECT_EQ(Translate("good morning"), std::nullopt);
  EXPECT_EQ(Translate("hello <b>world</b>"), std::nullopt);
  // The log spans both calls. "world" is missing because the pieces go out one at a time and the
  // failure of "hello" ends the chain.
  EXPECT_EQ(sent, (std::vector<std::string>{"good morning", "hello"})) << "the composite stops at the failed piece";
}

TEST_F(TranslateChatHelperTest, TheRowFlagsItselfAtOnceAndTakesTheAnswerInPlaceOfTheMessage) {
  di::Container container;
  container.BindInstance<ITolvManager>(h.manager);
  container.BindInstance<library::ITaskRunner>(h.taskRunner);
  container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
  // The row component is handed no services directly, so the container has to be in place before
  // the component is created and used.
  library::GameContainer::SetDiContainer(&container);
  engine::GameObject* row = engine::GameObject::CreateUI("Row");
  auto* context = row->AddComponent<UIModelContextBase>();
  auto* translate = row->AddComponent<TranslateText>();
  context->SetValue("message", library::Value(std::string("hello <b>world</b>")));
  translate->Translate();
  bool flagged = false;
  // No frame has run since Translate, so the flag cannot depend on the answer.
  EXPECT_TRUE(context->SearchWithKey("isTranslated", flagged, false) && flagged);
  std::string shown;
  h.RunUntil([&] { return context->SearchWithKey("message", shown, false) && shown == "hola <b> mundo</b>"; }, 60);
  EXPECT_EQ(shown, "hola <b> mundo</b>");
  library::Value written;
  ASSERT_TRUE(context->SearchWithKey("message", written, false));
  EXPECT_TRUE(written.IsLiteralText()) << "the translation is a player's text: no label looks it up as a text id";

  // A failure keeps the text; the flag is set all the same. No text: nothing is sent.
  failing = true;
  // Reset, so that finding it true below proves the failing attempt set it again.
  context->SetValue("isTranslated", library::Value(false));
  translate->Translate();
  h.Frames(30);
  context->SearchWithKey("message", shown, false);
  EXPECT_EQ(shown, "hola <b> mundo</b>");
  EXPECT_TRUE(context->SearchWithKey("isTranslated", flagged, false) && flagged);
  // Taken after the failed attempt, which did reach the platform, so only a call made for the
  // missing message could change the count.
  const size_t before = sent.size();
  context->ClearValue("message");
  translate->Translate();
  h.Frames(5);
  EXPECT_EQ(sent.size(), before);
  engine::Destroy(row);
  // The container is a local of this test, so the global pointer to it is cleared before it goes
  // out of scope.
  library::GameContainer::SetDiContainer(nullptr);
}

}  // namespace
}  // namespace vyk::quillon::feed
