// A text of a fixed id reaches the notification message component on its object.

#include "social/notifications/UINotificationMessage.h"

#include <gtest/gtest.h>

#include "data/text/GameText.h"
#include "data/text/StaticGameText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

TEST(UINotificationMessageTest, StaticGameTextFillsTheMessageWithTheFormattedText) {
  engine::Engine engine;
  testing::UseTexts({{"LOC_SAVED", "progress saved"}});
  auto* object = engine::GameObject::Create("Message");
  auto* message = object->AddComponent<UINotificationMessage>();
  message->text = "scene text";
  // The object is switched off so that the text component can be given its id, case and format
  // before it becomes active.
  object->SetActive(false);
  auto* text = object->AddComponent<StaticGameText>();
  text->TextID = "LOC_SAVED";
  text->CaseFormating = StaticGameText::CaseFormat::Upper;
  text->StringFormating = "({0})";
  object->SetActive(true);
  // Activation replaces the scene text: progress saved is put in upper case and set into ({0}),
  // giving (PROGRESS SAVED).
  EXPECT_EQ(message->text, "(PROGRESS SAVED)");
  GameText::Clear();
}

}  // namespace
}  // namespace vyk::quillon
