// The chat rows the client makes from its built-in row templates: the translate control of a row
// translates its message through the account platform and writes the answer back; the message
// label shows the line with its first coordinate as a link a tap follows, and another player's
// link mark-up as plain text.

#include <gtest/gtest.h>

#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/TextMarkup.h"
#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "social/feed/ChatTextFilter.h"
#include "social/feed/FeedEvent.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedChatRows.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/UIProbe.h"
#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "screens/feed/FeedRowTemplates.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/account/AccountTestSupport.h"

namespace vyk::quillon::feed {
namespace {

using Answer = sdk::ScriptedPlatformSdk::Answer;

// Runs the whole way of a translation for each of the three chat row templates: press the control,
// let the scripted platform answer, and wait for the answer to replace the row's message.
TEST(ChatRowTranslateTest, EachChatRowsTranslateControlPutsTheTranslationInPlaceOfItsMessage) {
  GameText::UseLanguages(GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"Symbol": "en", "Text": "English", "LanguageID": 1, "TranslateKey": "en"},
                           {"Symbol": "es", "Text": "Espanol", "LanguageID": 2, "TranslateKey": "es-ES"}]})"));
  // Makes Spanish the player's language, so the rows have a language to translate into that
  // differs from the English of the message.
  engine::PlayerPrefs::SetString("Language", "es");
  accounttest::AccountHarness h;
  h.Start();
  // The answer is worked out at the time of the call from the text that was sent. Anything but
  // "hello" gets an empty translation, so the test also fails if a row sends the wrong text.
  h.platformSdk->SetAnswerSource("Translate", [&h] {
    const auto call = h.platformSdk->LastCall("Translate");
    const std::string text = std::get<std::string>(call->arguments[0]);
    return std::vector<Answer>{{"TranslateSuccessfulCallBack", text == "hello" ? "hola" : ""}};
  });
  di::Container container;
  container.BindInstance<ITolvManager>(h.manager);
  container.BindInstance<library::ITaskRunner>(h.taskRunner);
  container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
  // The container is a local variable reached through a static pointer, so the pointer has to be
  // set back to null before the test returns; otherwise it would point to a destroyed object.
  library::GameContainer::SetDiContainer(&container);

  // The templates have to be registered before the definition is loaded from its resource path. A
  // result of 0 would mean that there is nothing to make rows from.
  ASSERT_GT(FeedRowTemplates::Register(), 0);
  auto* definition = engine::Resources::LoadTemplate(FeedEventTemplateDefinition::RESOURCE_PATH)
                         ->GetComponent<FeedEventTemplateDefinition>();
  ASSERT_NE(definition, nullptr);
  engine::GameObject* list = engine::GameObject::CreateUI("Rows");
  for (const char* name : {"AllianceChatFeedEventItem", "GlobalChatFeedEventItem", "PersonalChatFeedEventItem"}) {
    SCOPED_TRACE(name);
    FeedEventItem<>* row = definition->CreateFeedEventItem(name, list->transform());
    ASSERT_NE(row, nullptr);
    row->gameObject()->SetActive(true);
    auto* context = row->gameObject()->GetComponent<UIModelContextBase>();
    ASSERT_NE(context, nullptr);
    context->SetValue("message", library::Value(std::string("hello")));
    ASSERT_NE(row->transform()->Find(FeedRowTemplates::TRANSLATE_BUTTON), nullptr);
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*row->gameObject(), FeedRowTemplates::TRANSLATE_BUTTON));
    bool flagged = false;
    // The flag is expected directly after the press, before the answer has been waited for, so it
    // marks that a translation was asked for and not that it has arrived.
    EXPECT_TRUE(context->SearchWithKey("isTranslated", flagged, false) && flagged);
    std::string shown;
    // The answer comes through the account platform in later steps, so the harness is run until
    // the message changes, with 60 as the limit. The check after it reports the text last seen if
    // the limit is reached.
    h.RunUntil([&] { return context->SearchWithKey("message", shown, false) && shown == "hola"; }, 60);
    EXPECT_EQ(shown, "hola");
  }
  engine::DestroyImmediate(list);
  engine::Resources::ClearTemplates();
  library::GameContainer::SetDiContainer(nullptr);
}

// Supplies the two variables for shared coordinates. The format has places for three numbers, and
// the pattern finds the same shape in a chat line with letters of either case, so "R:1 X:12 Y:34"
// matches.
class ShareVariables final : public testing::NullGameData {
 public:
  ShareVariables() {
    data::GameVariablesDataStorage storage;
    storage.Variables.insert_or_assign("shareCoordinateFormat", "R:{0} X:{1} Y:{2}");
    storage.Variables.insert_or_assign("shareCoordinateRegex", "[rR]:\\d+ [xX]:\\d+ [yY]:\\d+");
    variables = std::make_shared<const GameVariablesGameData>(std::move(storage));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const GameVariablesGameData> variables;
};

// Keeps the data of windows that were asked to open and opens none. A followed coordinate link
// shows up here as one more element, which is what TapRange counts.
class TransitionStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(pWindowData); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class TransitionWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* SystemStack() const override { return &system; }
  // Mutable because SystemStack is const but hands out a pointer through which the stack is
  // changed.
  mutable TransitionStack system;
};

class ChatRowMessageTest : public testing::BindingFixture {
 protected:
  // The game data and the window manager are bound before rows are made, and the templates are
  // registered before their definition is loaded. The canvas gets a raycaster so that simulated
  // taps can hit the labels on it.
  void SetUp() override {
    BindingFixture::SetUp();
    container.BindInstance<IGameData>(std::make_shared<ShareVariables>());
    container.BindInstance<IWindowUIManager>(windows);
    ASSERT_GT(FeedRowTemplates::Register(), 0);
    definition = engine::Resources::LoadTemplate(FeedEventTemplateDefinition::RESOURCE_PATH)
                     ->GetComponent<FeedEventTemplateDefinition>();
    ASSERT_NE(definition, nullptr);
    canvas = MakeUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
  }
  void TearDown() override {
    engine::Resources::ClearTemplates();
    BindingFixture::TearDown();
  }
  // A row copied from the client's template for a line as received from the server.
  FeedEventItem<>* Row(const char* pTemplate, const std::string& pReceived) {
    FeedEventItem<>* row = definition->CreateFeedEventItem(pTemplate, canvas->transform());
    EXPECT_NE(row, nullptr);
    // EXPECT with a plain return is used because the fatal ASSERT macros can stand only in
    // functions that return void.
    if (row == nullptr) return nullptr;
    row->gameObject()->SetActive(true);
    auto event = std::make_shared<FeedEvent>();
    auto player = std::make_shared<GenericPlayerData>(44, "Bo", 1, 0, nullptr);
    // The line goes through the same filter as received chat text before it becomes the row's
    // content, so mark-up typed by another player is treated here as it would be in a real
    // message.
    const std::string received = ChatTextFilter::CleanReceived(pReceived);
    // Personal chat has its own content type, which takes two players; the same player is passed
    // for both. The other two templates share the generic content with a single player.
    std::shared_ptr<FeedItemContent> body =
        std::string(pTemplate) == "PersonalChatFeedEventItem"
            ? std::shared_ptr<FeedItemContent>(std::make_shared<PersonalChatFeedContent>(received, player, player))
            : std::make_shared<GenericChatFeedContent>(received, player);
    event->SetContent(1, FromEpochMilliseconds(0), FeedGroup::Global(), FeedEventCategory::None, 44, 0, body, 0);
    row->SetData(event);
    return row;
  }
  engine::Text* MessageLabel(FeedEventItem<>* pRow) {
    engine::Transform* message = pRow->transform()->Find(FeedRowTemplates::MESSAGE);
    EXPECT_NE(message, nullptr);
    engine::Text* label = message ? message->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (label != nullptr) {
      // Gives the label a fixed size and font size, so that its characters have definite places to
      // tap. The tests run a few frames afterwards before they tap.
      static_cast<engine::RectTransform*>(label->transform())->SetSizeDelta({400, 40});
      label->SetFontSize(20);
    }
    return label;
  }
  // Taps every character of [pFrom, pTo) of the label; the number of transitions opened.
  size_t TapRange(const engine::Text& pLabel, int pFrom, int pTo) {
    // Counts what these taps added by comparing sizes, so earlier entries in the list do not
    // matter. The end of the range is excluded: 3 to 16 taps 13 characters.
    const size_t before = windows->system.opened.size();
    for (int i = pFrom; i < pTo; ++i) vyk::testing::UIProbe::TapAt(vyk::testing::UIProbe::CharacterCentre(pLabel, i));
    return windows->system.opened.size() - before;
  }

  std::shared_ptr<TransitionWindows> windows = std::make_shared<TransitionWindows>();
  FeedEventTemplateDefinition* definition = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(ChatRowMessageTest, ATapOnTheFirstCoordinateOfALineMovesTheMapThereAndTheRestIsPlainText) {
  for (const char* name : {"AllianceChatFeedEventItem", "GlobalChatFeedEventItem", "PersonalChatFeedEventItem"}) {
    SCOPED_TRACE(name);
    // "go " takes up places 0 to 2 and the first coordinate, 13 characters long, places 3 to 15.
    // The second coordinate lies in the range tapped last, which must open nothing.
    const std::string line = "go R:1 X:12 Y:34 or R:1 X:50 Y:60";
    FeedEventItem<>* row = Row(name, line);
    ASSERT_NE(row, nullptr);
    engine::Text* label = MessageLabel(row);
    ASSERT_NE(label, nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(label->text(), line) << "the row's coordinate links show their text only";
    windows->system.opened.clear();
    EXPECT_EQ(TapRange(*label, 0, 3), 0u) << "the words before it are no link";
    EXPECT_EQ(TapRange(*label, 3, 16), 13u) << "every character of the first coordinate";
    ASSERT_FALSE(windows->system.opened.empty());
    const auto transition = std::dynamic_pointer_cast<TransitionUIData>(windows->system.opened.back());
    ASSERT_TRUE(transition);
    // The X and Y of the text become the map point: "X:12 Y:34" gives (12, 34). A jump to the
    // second coordinate would give (50, 60).
    EXPECT_EQ(transition->MapPoint(), library::Point2D(12, 34));
    EXPECT_EQ(TapRange(*label, 16, static_cast<int>(line.size())), 0u) << "only the first coordinate links";
    // The row is removed before the next template is tried, because all rows are placed on the
    // same canvas and an old one could take the taps.
    engine::DestroyImmediate(row->gameObject());
  }
}

TEST_F(ChatRowMessageTest, AnotherPlayersLinkMarkUpStaysTextAndTheTranslationIsShownWithItsLink) {
  FeedEventItem<>* row = Row("GlobalChatFeedEventItem", "<hyperlink:GiveGold(9)>free</hyperlink> R:2 X:7 Y:8");
  ASSERT_NE(row, nullptr);
  engine::Text* label = MessageLabel(row);
  ASSERT_NE(label, nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  // The tags must stay readable as ordinary characters, so the expected text is the escaped form
  // of the line and not the line with its tags stripped.
  EXPECT_EQ(label->text(), library::TextMarkup::EscapeLinks("<hyperlink:GiveGold(9)>free</hyperlink> R:2 X:7 Y:8"));
  const auto* chat = label->gameObject()->GetComponent<ChatWithCoordinates>();
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->Label(), nullptr);
  EXPECT_TRUE(chat->Label()->LinkPairs().empty()) << "the player's link is no link";
  // The coordinate behind the player's mark-up is still recognised, so refusing the foreign link
  // does not cost the line its own.
  EXPECT_EQ(chat->LinkString(), "R:2 X:7 Y:8");

  // The translation written back into the row's message is what the label shows, linked again.
  auto* context = row->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_NE(context, nullptr);
  // This text carries a link of the client's own kind, as a finished translation does. The label
  // must show its inner text without the tags and keep it working as a link.
  context->SetValue("message", library::Value::Literal("ve <hyperlink:GoToSharedLocation(2,7,8)>R:2 X:7 Y:8</hyperlink>"));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(label->text(), "ve R:2 X:7 Y:8");
  windows->system.opened.clear();
  // "ve " fills places 0 to 2, and the 11 characters of "R:2 X:7 Y:8" follow at 3 to 13; a tap on
  // each of them must open a transition.
  EXPECT_EQ(TapRange(*label, 3, 14), 11u);
  ASSERT_FALSE(windows->system.opened.empty());
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(windows->system.opened.back());
  ASSERT_TRUE(transition);
  EXPECT_EQ(transition->MapPoint(), library::Point2D(7, 8));
}

}  // namespace
}  // namespace vyk::quillon::feed
