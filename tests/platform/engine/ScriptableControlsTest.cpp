// The scene parts the script commands drive: selectables, toggles, canvas groups, cameras,
// named messages and the debug pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/DebugPause.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageReceiver.h"
#include "platform/engine/Toggle.h"

namespace vyk::engine {
namespace {

TEST(ScriptableControls, ButtonsAndTogglesAreSelectables) {
  Engine engine;
  GameObject* object = GameObject::Create("controls");
  auto* button = object->AddComponent<Button>();
  auto* toggle = object->AddComponent<Toggle>();
  // The lookup goes by base class, so one query finds both the button and the toggle.
  EXPECT_EQ(object->GetComponents<Selectable>().size(), 2u);
  button->SetInteractable(false);
  // A click on a button that is not interactable is refused, and the return value says so.
  EXPECT_FALSE(button->Click());
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool pOn) { changes.push_back(pOn); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);  // no change: no event
  toggle->SetIsOn(false);
  // Three calls give two events, because the repeated true is dropped.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // A copy keeps the state but none of the listeners.
  GameObject* copy = Instantiate(object);
  EXPECT_FALSE(copy->GetComponent<Button>()->interactable());
  EXPECT_EQ(copy->GetComponent<Toggle>()->onValueChanged.listenerCount(), 0);
}

// One message goes to the matching handlers of all receivers on the object, in the order the
// components were added, and the result tells whether it was handled.
TEST(ScriptableControls, MessagesReachOnlyRegisteredHandlers) {
  Engine engine;
  GameObject* object = GameObject::Create("receiver");
  std::vector<std::string> calls;
  auto* first = object->AddComponent<MessageReceiver>();
  first->Register("Open", [&] { calls.push_back("first"); });
  auto* second = object->AddComponent<MessageReceiver>();
  second->Register("Open", [&] { calls.push_back("second"); });
  EXPECT_TRUE(SendMessageToObject(object, "Open"));
  // The message name is only looked up among registered handlers, so an unregistered name gives
  // false, as does a null object on the next line.
  EXPECT_FALSE(SendMessageToObject(object, "Destroy"));
  EXPECT_FALSE(SendMessageToObject(nullptr, "Open"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(ScriptableControls, CanvasGroupCameraAndDebugPause) {
  Engine engine;
  GameObject* object = GameObject::Create("view");
  auto* group = object->AddComponent<CanvasGroup>();
  EXPECT_EQ(group->alpha(), 1.0f);
  group->SetAlpha(0.0f);
  EXPECT_EQ(group->alpha(), 0.0f);
  auto* camera = object->AddComponent<Camera>();
  camera->SetEnabled(false);
  // The object itself is still active; disabling the component alone is enough to make this false.
  EXPECT_FALSE(camera->isActiveAndEnabled());
  // The counter is static and may already hold requests from earlier tests in the process, so only
  // the difference is checked.
  const int before = DebugPause::RequestCount();
  DebugPause::Break();
  EXPECT_EQ(DebugPause::RequestCount(), before + 1);
}

}  // namespace
}  // namespace vyk::engine
