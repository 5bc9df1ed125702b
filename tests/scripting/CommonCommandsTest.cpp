/*
 * Runs the common script commands from short Lua chunks and checks what they do to engine objects,
 * preferences, events and processes. A test builds its scene first, then Start runs a chunk under
 * a script name, and Global and Number read that script's globals back by the same name. The
 * chunks here have their results ready when Start returns, so the checks follow without running
 * frames. Scene objects are reached through the ids that Tagged attaches, not through their engine
 * names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/DebugPause.h"
#include "platform/engine/MessageReceiver.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "tests/scripting/ScriptingFixture.h"

namespace vyk::quillon::testing {
namespace {

using CommonCommands = ScriptingFixture;

// The parent is set before the tag is added, so the tag is created with its place in the tree
// already known. With pComposite left true, an object below another tagged one answers to the
// joined path: "Label" under "Btn" is "Btn/Label".
engine::GameObject* Tagged(const std::string& pId, engine::GameObject* pParent = nullptr, bool pComposite = true) {
  engine::GameObject* object = engine::GameObject::Create(pId);
  if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
  object->AddComponent<ScriptingTag>(pId, pComposite);
  return object;
}

TEST_F(CommonCommands, TheLibraryMakesTheCommandsInOrderAndFreshPerCall) {
  CommonCommandLibrary library;
  const auto first = library.CreateCommandInstances();
  const auto second = library.CreateCommandInstances();
  // Fatal on a mismatch, because the loop below indexes the list by position and would run past
  // the end of a shorter one.
  ASSERT_EQ(first.size(), 38u);
  const std::vector<std::string> expected = {
      "Debug.Log", "Debug.LogError", "Debug.Break", "Debug.StartWatch", "Debug.EndWatch", "System.RegisterForEvent",
      "System.UnregisterForEvent", "System.WaitForTime", "System.WaitForButtonPress", "System.RunScript",
      "System.StopScript", "System.StopProcess", "System.StopAllProcess", "System.SendEvent", "System.SendGlobalEvent",
      "System.SetObjectActive", "System.SetChildrenObjectsState", "System.SetDirectChildrenObjectsState",
      "System.SetObjectShownOrHidden", "System.SetCameraActive", "System.TrySendMessageToObject",
      "System.SavePersistentValue", "System.ClearPersistentValue", "System.GetPersistentValue",
      "System.IsScriptRunning", "System.WaitForScriptCompletion", "System.WaitForCondition", "System.WaitForEvent",
      "System.EnableScriptEventLogging", "UI.SimulateButtonInput", "System.WaitForFrameRate",
      "System.EnableScriptDebugLogging", "System.GetAllScriptingTagIds", "System.IsScriptingTagExistent",
      "System.IsScriptingTagActive", "UI.GetTextFromLabel", "UI.CommandPressSelectable", "GetFixedTime"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(first[i]->GetCommandName(), expected[i]) << i;
    // Both lists are still alive here, so an address cannot have been reused and different
    // pointers do mean different instances.
    EXPECT_NE(first[i].get(), second[i].get());
  }
}

// A saved string keeps its quotes, so abc reads back as five characters. Reading a cleared key
// gives an empty string, not nil.
TEST_F(CommonCommands, PersistentValuesKeepTheLuaTextForm) {
  Start("P", R"(
    System.SavePersistentValue("s", "abc")
    System.SavePersistentValue("b", true)
    System.SavePersistentValue("n", 5)
    System.SavePersistentValue("f", 2.5)
    System.SavePersistentValue("z", nil)
    System.SavePersistentValue("t", {})
    s = System.GetPersistentValue("s")
    System.ClearPersistentValue("s")
    cleared = System.GetPersistentValue("s")
  )");
  EXPECT_EQ(Global("P", "s").AsString(), std::string("\"abc\""));
  EXPECT_EQ(Global("P", "cleared").AsString(), std::string(""));
  struct Case {
    const char* key;
    const char* stored;
  };
  // Reads the store directly, under the script's key with "SCRIPTING-" in front, to see the raw
  // text. Saving nil or a table does not remove the key: it stores "nil" or "(Table)".
  for (const Case& c : {Case{"b", "true"}, Case{"n", "5"}, Case{"f", "2.5"}, Case{"z", "nil"}, Case{"t", "(Table)"}}) {
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string("SCRIPTING-") + c.key), c.stored) << c.key;
  }
  // Reading alone could not tell a deleted key from one holding an empty text, so the key itself
  // is checked.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SCRIPTING-s"));
}

TEST_F(CommonCommands, StopwatchesStartOnceAndEndOnce) {
  Start("W", R"(
    Debug.StartWatch("w")
    Debug.StartWatch("w")
    first = Debug.EndWatch("w")
    second = Debug.EndWatch("w")
    unknown = Debug.EndWatch("never")
  )");
  // The measured time may be exactly 0, hence the inclusive bound; a result that is no number
  // becomes -1 and fails.
  EXPECT_GE(Number("W", "first").value_or(-1), 0.0);
  // Ending a watch removes it, so a second end gives the same nil as a name that was never
  // started.
  EXPECT_TRUE(Global("W", "second").IsNil());
  EXPECT_TRUE(Global("W", "unknown").IsNil());
}

TEST_F(CommonCommands, ObjectStateCommandsActOnExactlyTheId) {
  engine::GameObject* panel = Tagged("Panel");
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(engine::GameObject::Create("child"));
    children.back()->transform()->SetParent(panel->transform(), false);
  }
  engine::GameObject* grandchild = engine::GameObject::Create("grandchild");
  grandchild->transform()->SetParent(children[0]->transform(), false);
  // Close has two roles: it is a direct child of Panel, and its own id is "Panel/Close". That
  // separates acting on the children of an id from matching the id itself.
  engine::GameObject* close = Tagged("Close", panel);
  engine::GameObject* closeChild = engine::GameObject::Create("closeChild");
  closeChild->transform()->SetParent(close->transform(), false);

  Start("S", "System.SetObjectActive('Panel', false)");
  // activeSelf reads an object's own flag and ignores its parents. That is why the panel, which
  // the command leaves alone, stays true, and why the grandchild below can still be true under an
  // inactive child.
  EXPECT_TRUE(panel->activeSelf());
  for (auto* child : children) EXPECT_FALSE(child->activeSelf());
  EXPECT_TRUE(grandchild->activeSelf());  // direct children only
  EXPECT_TRUE(closeChild->activeSelf());   // "Panel/Close" is not exactly "Panel"
  EXPECT_FALSE(close->activeSelf());       // but Close itself is a direct child of Panel

  // The grandchild was never switched off, so its check after this call only shows that it stayed
  // on. The following call with false is the one that tells a whole-subtree command from a
  // direct-children one.
  Start("S", "System.SetChildrenObjectsState('Panel', true)");
  for (auto* child : children) EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(grandchild->activeSelf());
  Start("S", "System.SetChildrenObjectsState('Panel', false)");
  EXPECT_FALSE(grandchild->activeSelf());  // the whole subtree, also below inactive objects
}

TEST_F(CommonCommands, ShownOrHiddenCameraAndMessages) {
  engine::GameObject* box = Tagged("Box");
  engine::GameObject* cam = Tagged("Cam");
  auto* camera = cam->AddComponent<engine::Camera>();
  int received = 0;
  auto* receiver = box->AddComponent<engine::MessageReceiver>();
  receiver->Register("Refresh", [&] { ++received; });
  // The counter is reached through a static function and may already hold requests from earlier
  // tests, so only the difference is compared.
  const int pauses = engine::DebugPause::RequestCount();
  // Debug.Break comes last on purpose of order: its count rises only if the message "Unknown",
  // which has no handler, did not end the script.
  Start("S", R"(
    System.SetObjectShownOrHidden("Box", true)
    System.SetCameraActive("Cam", false)
    System.TrySendMessageToObject("Box", "Refresh")
    System.TrySendMessageToObject("Box", "Unknown")
    Debug.Break()
  )");
  // The test adds no CanvasGroup, so the command must have created it. The check is fatal because
  // the next line dereferences the result.
  ASSERT_NE(box->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_EQ(box->GetComponent<engine::CanvasGroup>()->alpha(), 100.0f);
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(received, 1);
  EXPECT_EQ(engine::DebugPause::RequestCount(), pauses + 1);
  Start("S", "System.SetObjectShownOrHidden('Box', false)");
  // The second call has to reuse the group made by the first; adding one per call would give 2
  // here.
  EXPECT_EQ(box->GetComponents<engine::CanvasGroup>().size(), 1u);
  EXPECT_EQ(box->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(CommonCommands, PressesAndTagQueries) {
  engine::GameObject* first = Tagged("Btn");
  auto* dead = first->AddComponent<engine::Button>();
  dead->SetInteractable(false);
  engine::GameObject* second = Tagged("Btn");
  auto* live = second->AddComponent<engine::Button>();
  int deadClicks = 0;
  int liveClicks = 0;
  dead->onClick.AddListener([&] { ++deadClicks; });
  live->onClick.AddListener([&] { ++liveClicks; });
  // The text sits on a child while the script asks for "Btn", so the lookup has to search below
  // the tagged object.
  engine::GameObject* label = Tagged("Label", first);
  label->AddComponent<engine::Text>()->SetText("Hello");

  Start("S", R"(
    UI.CommandPressSelectable("Btn", false)
    simulated = UI.SimulateButtonInput("Btn")
    none = UI.SimulateButtonInput("Nothing")
    ids = System.GetAllScriptingTagIds()
    exists = System.IsScriptingTagExistent("Btn/Label")
    prefix = System.IsScriptingTagExistent("Bt")
    text = UI.GetTextFromLabel("Btn")
    missing = UI.GetTextFromLabel("Nothing")
    active = System.IsScriptingTagActive("Btn")
  )");
  // The first button is not interactable: the press goes to the second. The simulation presses
  // the first instance that has a button, whatever its state.
  EXPECT_EQ(liveClicks, 1);
  EXPECT_EQ(deadClicks, 1);
  EXPECT_TRUE(Global("S", "simulated").AsBoolean());
  EXPECT_FALSE(Global("S", "none").AsBoolean());
  const lua::LuaRef ids = Global("S", "ids");
  // Three objects are tagged but two share "Btn", so the list holds each id once. Lua lists start
  // at 1, hence the indexes below.
  ASSERT_EQ(ids.Length(), 2);
  EXPECT_EQ(ids.RawGet(1.0).AsString(), std::string("Btn"));
  EXPECT_EQ(ids.RawGet(2.0).AsString(), std::string("Btn/Label"));
  EXPECT_TRUE(Global("S", "exists").AsBoolean());
  // "Bt" is only the beginning of an existing id; ids are compared whole.
  EXPECT_FALSE(Global("S", "prefix").AsBoolean());
  EXPECT_EQ(Global("S", "text").AsString(), std::string("Hello"));
  EXPECT_TRUE(Global("S", "missing").IsNil());
  EXPECT_TRUE(Global("S", "active").AsBoolean());
}

TEST_F(CommonCommands, PressSelectableRaisesAToggleWithoutChangingIt) {
  engine::GameObject* object = Tagged("T");
  auto* toggle = object->AddComponent<engine::Toggle>();
  std::vector<bool> raised;
  toggle->onValueChanged.AddListener([&](bool pValue) { raised.push_back(pValue); });
  Start("S", "UI.CommandPressSelectable('T', true)");
  // The listener gets the value passed by the script, exactly once, while isOn stays false: the
  // event is raised without going through the toggle's state.
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(CommonCommands, RunScriptStartsOnlyWhatIsNotRunning) {
  // An empty text is enough: a process stays running after its body has ended, so the second
  // RunScript returns false until StopScript removes it.
  scripts->texts["X"] = "";
  Start("S", R"(
    a = System.RunScript("X")
    b = System.RunScript("X")
    running = System.IsScriptRunning("X")
    System.StopScript("X")
    stopped = System.IsScriptRunning("X")
    c = System.RunScript("X")
  )");
  EXPECT_TRUE(Global("S", "a").AsBoolean());
  EXPECT_FALSE(Global("S", "b").AsBoolean());
  EXPECT_TRUE(Global("S", "running").AsBoolean());
  EXPECT_FALSE(Global("S", "stopped").AsBoolean());
  EXPECT_TRUE(Global("S", "c").AsBoolean());
}

TEST_F(CommonCommands, SendEventReachesTheTargetOnlyAndStopAllStopsTheCaller) {
  // A and B listen to the same event name, so only the target given by C can explain why just one
  // of them hears it.
  Start("A", "System.RegisterForEvent('hi', function() heard = true end)");
  Start("B", "System.RegisterForEvent('hi', function() heard = true end)");
  Start("C", "System.SendEvent('hi', 'B')");
  // Must come before D sends the global event, which sets the same variable in A.
  EXPECT_TRUE(Global("A", "heard").IsNil());
  EXPECT_TRUE(Global("B", "heard").AsBoolean());
  Start("D", "System.SendGlobalEvent('hi')");
  EXPECT_TRUE(Global("A", "heard").AsBoolean());
  Start("E", "System.StopAllProcess()");
  // E issued the command itself, so an empty list means that the caller was stopped along with the
  // others.
  EXPECT_TRUE(manager->GetProcessInstanceIds().empty());
}

TEST_F(CommonCommands, GetFixedTimeReadsTheFixedStepClock) {
  // Has to be set before Start, since the script reads the clock while it runs. 12.5 is exact in
  // both float and double, so plain equality works.
  fixedTime = 12.5f;
  Start("S", "t = GetFixedTime()");
  EXPECT_EQ(Number("S", "t"), 12.5);
}

}  // namespace
}  // namespace vyk::quillon::testing
