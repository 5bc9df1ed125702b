// The chat rows the client makes from its built-in row templates: the translate control of a row
// translates its message through the account platform and writes the answer back.

#include <gtest/gtest.h>

#include <string>

#include "app/runtime/GameContainer.h"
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

TEST(ChatRowTranslateTest, EachChatRowsTranslateControlPutsTheTranslationInPlaceOfItsMessage) {
  GameText::UseLanguages(GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"Symbol": "en", "Text": "English", "LanguageID": 1, "TranslateKey": "en"},
                           {"Symbol": "es", "Text": "Espanol", "LanguageID": 2, "TranslateKey": "es-ES"}]})"));
  engine::PlayerPrefs::SetString("Language", "es");
  accounttest::AccountHarness h;
  h.Start();
  h.platformSdk->SetAnswerSource("Translate", [&h] {
    const auto call = h.platformSdk->LastCall("Translate");
    const std::string text = std::get<std::string>(call->arguments[0]);
    return std::vector<Answer>{{"TranslateSuccessfulCallBack", text == "hello" ? "hola" : ""}};
  });
  di::Container container;
  container.BindInstance<ITolvManager>(h.manager);
  container.BindInstance<library::ITaskRunner>(h.taskRunner);
  container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
  library::GameContainer::SetDiContainer(&container);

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
    engine::Transform* control = row->transform()->Find(FeedRowTemplates::TRANSLATE_BUTTON);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->gameObject()->GetComponent<engine::Button>()->Click());
    bool flagged = false;
    EXPECT_TRUE(context->SearchWithKey("isTranslated", flagged, false) && flagged);
    std::string shown;
    h.RunUntil([&] { return context->SearchWithKey("message", shown, false) && shown == "hola"; }, 60);
    EXPECT_EQ(shown, "hola");
  }
  engine::DestroyImmediate(list);
  engine::Resources::ClearTemplates();
  library::GameContainer::SetDiContainer(nullptr);
}

}  // namespace
}  // namespace vyk::quillon::feed
