/*
 * Exercises UI events and the widgets that raise them. The event tests pin down which listeners
 * hear a delivery when the list changes or a listener throws; the widget tests then drive buttons
 * and input fields through calls such as Click and Type and watch the same events from outside.
 * Several listeners destroy or rewrite the widget that is calling them, so delivery must survive
 * its sender. Copies made with Instantiate are checked to carry settings but no listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine::testing {
namespace {

using ::testing::ElementsAre;

TEST(UIEventTest, DeliveryFollowsAdditionAndRemovalRules) {
  UIEvent<int> event;
  std::vector<std::string> calls;
  UIEvent<int>::ListenerId second = 0;
  UIEvent<int>::ListenerId late = 0;
  // The listener captures second and late by reference because both ids are assigned after it is
  // built. Zero can mean "not added yet" since it is also what AddListener answers for an ignored
  // function.
  const auto first = event.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.RemoveListener(second);  // removed during delivery: not called in it
    // A listener added during a delivery waits for the next one, so "late 1" never appears. The
    // zero check keeps the second Invoke from adding another copy, which would make the later
    // listenerCount 2 instead of 1.
    if (late == 0) late = event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  EXPECT_EQ(event.AddListener({}), 0u);  // an empty function is ignored
  event.Invoke(1);
  EXPECT_THAT(calls, ElementsAre("first 1"));
  event.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("first 1", "first 2", "late 2"));
  EXPECT_TRUE(event.RemoveListener(first));
  EXPECT_FALSE(event.RemoveListener(first));
  EXPECT_EQ(event.listenerCount(), 1);
  event.RemoveAllListeners();
  event.Invoke(3);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(UIEventTest, ListenerExceptionReachesTheCaller) {
  UIEvent<> event;
  int after = 0;
  event.AddListener([] { throw std::runtime_error("listener failed"); });
  event.AddListener([&] { ++after; });
  // The exception leaves Invoke at once, so listeners after the throwing one are skipped in that
  // delivery.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

using WidgetTest = EngineTest;

// Click reports whether the press happened. Each of the three blocks (not interactable, disabled
// component, inactive object) is tried alone, with the earlier one lifted first, so a refusal can
// have only one cause.
TEST_F(WidgetTest, ButtonClicksOnlyWhenItCanBePressed) {
  auto* object = GameObject::CreateUI("Ok");
  auto* button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  EXPECT_FALSE(button->Click());
  button->SetInteractable(true);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  button->SetEnabled(true);
  object->SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicks, 1);
  // The object is still inactive here, which shows that the conditions belong to Click and not to
  // the event.
  button->onClick.Invoke();  // code may still raise the event itself
  EXPECT_EQ(clicks, 2);
}

// The first listener destroys the object that owns the button and its event. The listeners must
// therefore stay alive until the delivery ends, and Click must still answer true without relying
// on the destroyed button.
TEST_F(WidgetTest, ButtonDestroyedByItsOwnListenerFinishesTheDelivery) {
  auto* object = GameObject::CreateUI("Close");
  auto* button = object->AddComponent<Button>();
  int later = 0;
  button->onClick.AddListener([&] { DestroyImmediate(object); });
  button->onClick.AddListener([&] { ++later; });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(later, 1);
  // Both pointers dangle by now, so the object's absence is checked by name.
  EXPECT_EQ(GameObject::Find("Close"), nullptr);
}

TEST_F(WidgetTest, CopiesKeepSettingsButNotRunTimeListeners) {
  auto* object = GameObject::CreateUI("Form");
  auto* button = object->AddComponent<Button>();
  button->SetInteractable(false);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* field = object->AddComponent<InputField>();
  field->SetTextWithoutNotify("draft");
  // Nothing raises these events here; the listeners exist only to be counted on the copy and the
  // original.
  field->onValueChanged.AddListener([&](const std::string&) { ++clicks; });
  object->AddComponent<Text>()->SetText("Name");
  object->AddComponent<Image>()->SetSprite("frame");
  object->AddComponent<VerticalLayoutGroup>()->spacing = 4;
  object->AddComponent<GridLayoutGroup>()->cellSize = {32, 16};
  object->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  GameObject* copy = Instantiate(object);
  EXPECT_FALSE(copy->GetComponent<Button>()->interactable());
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0);
  EXPECT_EQ(copy->GetComponent<InputField>()->onValueChanged.listenerCount(), 0);
  EXPECT_EQ(copy->GetComponent<InputField>()->text(), "draft");
  EXPECT_EQ(copy->GetComponent<Text>()->text(), "Name");
  EXPECT_EQ(copy->GetComponent<Image>()->sprite(), "frame");
  EXPECT_EQ(copy->GetComponent<VerticalLayoutGroup>()->spacing, 4);
  EXPECT_EQ(copy->GetComponent<GridLayoutGroup>()->cellSize, Vector2(32, 16));
  EXPECT_EQ(copy->GetComponent<ContentSizeFitter>()->verticalFit, ContentSizeFitter::FitMode::PreferredSize);
  // Every kind of layout is found as a layout group.
  EXPECT_EQ(copy->GetComponents<LayoutGroup>().size(), 2u);
  // Copying must not move the listener away from the original.
  EXPECT_EQ(button->onClick.listenerCount(), 1);
}

TEST_F(WidgetTest, TypingAnnouncesEachCharacter) {
  auto* field = GameObject::CreateUI("Name")->AddComponent<InputField>();
  std::vector<std::string> seen;
  field->onValueChanged.AddListener([&](const std::string& v) { seen.push_back(v); });
  EXPECT_TRUE(field->Type("hé!"));
  // One event comes per character, not per byte: é takes two bytes in UTF-8, yet no half-typed
  // text is ever announced.
  EXPECT_THAT(seen, ElementsAre("h", "hé", "hé!"));
  EXPECT_TRUE(field->Backspace());
  EXPECT_TRUE(field->Backspace());  // removes the two-byte é whole
  EXPECT_EQ(field->text(), "h");
  field->SetText("h");  // unchanged: no event
  field->SetTextWithoutNotify("quiet");
  // Three typed characters and two Backspace calls make 5 events; the unchanged SetText and the
  // quiet setter add none.
  EXPECT_EQ(seen.size(), 5u);
  field->SetText("loud");
  EXPECT_EQ(seen.back(), "loud");

  field->SetCharacterLimit(5);
  // Clearing first gives Type the whole limit to fill: of the seven characters in "abcdefg" the
  // first five are kept and the rest are dropped.
  field->SetText("");
  field->Type("abcdefg");
  EXPECT_EQ(field->text(), "abcde");

  field->SetInteractable(false);
  EXPECT_FALSE(field->Type("x"));
  field->SetInteractable(true);
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(field->Type("x"));
  EXPECT_FALSE(field->Backspace());
  EXPECT_EQ(field->text(), "abcde");
}

TEST_F(WidgetTest, ListenerMayRewriteOrDestroyTheFieldWhileTyping) {
  auto* field = GameObject::CreateUI("Chat")->AddComponent<InputField>();
  // A sanitiser that rewrites what was typed: each later character lands on the rewritten text.
  field->onValueChanged.AddListener([&](const std::string& v) {
    // The quiet setter keeps the rewrite from raising the same event again from within the
    // listener.
    if (v.find('x') != std::string::npos) field->SetTextWithoutNotify("");
  });
  // The text runs "a", "ab", "abx", is emptied by the listener, then grows to "c" and "cd". Type
  // must therefore read the field's current text for each character instead of a copy taken at the
  // start.
  field->Type("abxcd");
  EXPECT_EQ(field->text(), "cd");

  auto* doomed = GameObject::CreateUI("Doomed")->AddComponent<InputField>();
  int calls = 0;
  doomed->onValueChanged.AddListener([&](const std::string&) {
    ++calls;
    DestroyImmediate(doomed->gameObject());
  });
  // The field is gone after "a", so Type has to notice and stop: one call, not three. The answer
  // is still true because a character was typed.
  EXPECT_TRUE(doomed->Type("abc"));
  EXPECT_EQ(calls, 1);
}

TEST_F(WidgetTest, RenderersHaveExactKindsAndTheirObjectsTag) {
  auto* object = GameObject::Create("Tank");
  object->SetTag("Player");
  Renderer* mesh = object->AddComponent<MeshRenderer>();
  Renderer* line = object->AddComponent<LineRenderer>();
  mesh->SetSharedMaterial("Steel");
  EXPECT_EQ(mesh->tag(), "Player");
  EXPECT_TRUE(line->CompareTag("Player"));
  // Dereferencing the base pointer gives typeid the dynamic type, so this fails for a class merely
  // derived from MeshRenderer.
  EXPECT_TRUE(typeid(*mesh) == typeid(MeshRenderer));
  EXPECT_TRUE(typeid(*line) == typeid(LineRenderer));
  EXPECT_EQ(object->GetComponents<Renderer>().size(), 2u);
  GameObject* copy = Instantiate(object);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), "Steel");
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->tag(), "Player");
}

}  // namespace
}  // namespace vyk::engine::testing
