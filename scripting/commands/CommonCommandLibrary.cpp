/*
 * Implements the common set of Lua-callable commands: logging, stopwatches, process and event
 * control, tagged scene objects, stored values, simulated presses and waits. Synchronous commands
 * work inside Execute and answer through the interpreter of their own process; waiting commands
 * return a coroutine that is stepped over later frames. Process control goes through the manager
 * in the shared GameContext, scene access through ScriptingTag lookups. A call may stop the very
 * process that made it, so the interpreter is fetched before such a call where a result follows
 * it. CreateCommonCommands builds the objects, which need Setup before a script can reach them.
 */
#include "scripting/commands/CommonCommandLibrary.h"

#include <chrono>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <unordered_map>

#include "app/devtools/AutomatedAutoPlay.h"
#include "app/services/ScriptingTag.h"
#include "core/SaturatingCast.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/DebugPause.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageReceiver.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "scripting/ScriptingManager.h"
#include "scripting/ScriptingUtil.h"

namespace vyk::quillon {

namespace {

using lua::LuaRef;

// One generator for the whole program, seeded on the first call and shared by the random choice in
// CommandPressSelectable and the tracker ids of CommandWaitForEvent. Access is not locked, which
// the main-thread rule of the commands allows.
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// --- developer aids -----------------------------------------------------------------------------

class CommandDebugLog final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "Debug.Log"; }
  LuaRef Execute(std::string pText) override {
    ScriptingManager::Log(pText);
    return {};
  }
};

class CommandDebugLogError final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "Debug.LogError"; }
  LuaRef Execute(std::string) override { return {}; }
};

class CommandDebugBreak final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "Debug.Break"; }
  LuaRef Execute() override {
    engine::DebugPause::Break();
    return {};
  }
};

// The stopwatches are shared by every process and never cleared.
class CommandDebugStopWatch : public CommandBaseSynchronous<std::string> {
 protected:
  using Clock = std::chrono::steady_clock;
  static std::unordered_map<std::string, Clock::time_point>& stopWatchInstances() {
    static std::unordered_map<std::string, Clock::time_point> instances;
    return instances;
  }
};

class CommandDebugStartStopWatch final : public CommandDebugStopWatch {
 public:
  std::string GetCommandName() const override { return "Debug.StartWatch"; }
  LuaRef Execute(std::string pId) override {
    // try_emplace leaves an existing entry alone, so starting a watch that already runs keeps its
    // first start time. Debug.EndWatch has to remove the entry before the same id can measure
    // anew.
    stopWatchInstances().try_emplace(pId, Clock::now());
    return {};
  }
};

class CommandDebugEndStopWatch final : public CommandDebugStopWatch {
 public:
  std::string GetCommandName() const override { return "Debug.EndWatch"; }
  LuaRef Execute(std::string pId) override {
    auto found = stopWatchInstances().find(pId);
    if (found == stopWatchInstances().end()) return {};
    // Whole milliseconds, cut down: 1.9996 s gives 1999. The steady clock keeps the result
    // independent of changes to the system time. An id that was not started, or was already ended,
    // has returned nil above.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - found->second).count();
    stopWatchInstances().erase(found);
    return commandExecutor->ScriptInstance()->Make(static_cast<double>(elapsed));
  }
};

// --- processes and events -----------------------------------------------------------------------

class CommandRegisterForEvent final : public CommandBaseSynchronous<std::string, LuaRef> {
 public:
  std::string GetCommandName() const override { return "System.RegisterForEvent"; }
  LuaRef Execute(std::string pEventName, LuaRef pCallback) override {
    commandExecutor->RegisterCallback(pEventName, pCallback);
    return {};
  }
};

class CommandUnregisterForEvent final : public CommandBaseSynchronous<std::string, LuaRef> {
 public:
  std::string GetCommandName() const override { return "System.UnregisterForEvent"; }
  LuaRef Execute(std::string pEventName, LuaRef pCallback) override {
    commandExecutor->UnregisterCallback(pEventName, pCallback);
    return {};
  }
};

// Gives a borrowed pointer, or null when the context or its manager is absent. Callers test for
// null and then do nothing, answer false or, in CommandWaitForScriptCompletion, end the wait.
IScriptingManager* Manager(const std::shared_ptr<GameContext>& pContext) {
  return pContext ? pContext->ScriptingManager.get() : nullptr;
}

class CommandRunScript final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.RunScript"; }
  LuaRef Execute(std::string pScriptName) override {
    IScriptingManager* manager = Manager(gameContext);
    // False means that nothing was started, because there is no manager or a process of that name
    // exists already. A script can thus not start a second copy of a running one through this
    // command.
    if (manager == nullptr || manager->IsProcessExistent(pScriptName)) return commandExecutor->ScriptInstance()->Make(false);
    // Kept before the start: the new process may stop this one.
    auto interpreter = commandExecutor->ScriptInstance();
    manager->StartScriptProcess(pScriptName, nullptr, IScriptingManager::ReturnCallback());
    // Make is skipped on an interpreter that was closed during the start, and the result is then
    // an empty reference. True tells that the start was requested; how far the new script got is
    // not looked at.
    return interpreter->IsClosed() ? LuaRef() : interpreter->Make(true);
  }
};

class CommandStopScript final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.StopScript"; }
  LuaRef Execute(std::string pScriptName) override {
    if (IScriptingManager* manager = Manager(gameContext)) manager->StopScriptProcess(pScriptName);
    return {};
  }
};

class CommandStopProcess final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "System.StopProcess"; }
  LuaRef Execute() override {
    // The id is copied into a local first, because stopping this process may tear down the
    // executor it comes from. Nothing of this command is touched after the stop call; keep it that
    // way.
    const std::string id = commandExecutor->ID();
    if (IScriptingManager* manager = Manager(gameContext)) manager->StopScriptProcess(id);
    return {};
  }
};

class CommandStopAllProcess final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "System.StopAllProcess"; }
  LuaRef Execute() override {
    if (IScriptingManager* manager = Manager(gameContext)) manager->StopAllScriptProcesses();
    return {};
  }
};

class CommandSendEvent final : public CommandBaseSynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "System.SendEvent"; }
  LuaRef Execute(std::string pEventName, std::string pScriptName) override {
    if (IScriptingManager* manager = Manager(gameContext)) manager->SendTargetEvent(pEventName, pScriptName, {});
    return {};
  }
};

class CommandSendGlobalEvent final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.SendGlobalEvent"; }
  LuaRef Execute(std::string pEventName) override {
    if (IScriptingManager* manager = Manager(gameContext)) manager->SendGlobalEvent(pEventName, {});
    return {};
  }
};

class CommandIsScriptRunning final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.IsScriptRunning"; }
  LuaRef Execute(std::string pScriptName) override {
    IScriptingManager* manager = Manager(gameContext);
    return commandExecutor->ScriptInstance()->Make(manager != nullptr && manager->IsProcessExistent(pScriptName));
  }
};

class CommandEnableScriptEventLogging final : public CommandBaseSynchronous<bool> {
 public:
  std::string GetCommandName() const override { return "System.EnableScriptEventLogging"; }
  LuaRef Execute(bool pAllow) override {
    // A static switch of ScriptingManager, so one script sets it for every process, not just for
    // its own. CommandEnableScriptDebugLogging works the same way on its own switch.
    ScriptingManager::EnableEventLogging = pAllow;
    return {};
  }
};

class CommandEnableScriptDebugLogging final : public CommandBaseSynchronous<bool> {
 public:
  std::string GetCommandName() const override { return "System.EnableScriptDebugLogging"; }
  LuaRef Execute(bool pAllow) override {
    ScriptingManager::EnableDebugLogging = pAllow;
    return {};
  }
};

// --- tagged scene objects -----------------------------------------------------------------------

void SetChildrenActive(engine::GameObject* pObject, bool pActive, bool pWholeSubtree) {
  // Walks with an explicit stack instead of recursion; pObject is the root and is not switched
  // itself. The last child comes first: with children A and B, and C below B, the whole subtree is
  // switched in the order B, C, A, and the direct children alone in the order B, A.
  engine::Transform* transform = pObject->transform();
  std::vector<engine::Transform*> stack;
  for (int i = 0; i < transform->childCount(); ++i) stack.push_back(transform->GetChild(i));
  while (!stack.empty()) {
    engine::Transform* child = stack.back();
    stack.pop_back();
    child->gameObject()->SetActive(pActive);
    if (pWholeSubtree) {
      for (int i = 0; i < child->childCount(); ++i) stack.push_back(child->GetChild(i));
    }
  }
}

// The depth is fixed at compile time, and the derived classes add just the Lua name. A tag may sit
// on several objects; the walk is done for the children of each instance that the lookup hands
// over.
template <bool WholeSubtree>
class CommandChildrenState : public CommandBaseSynchronous<std::string, bool> {
 public:
  LuaRef Execute(std::string pTagId, bool pActive) override {
    ScriptingTag::RunActionOnInstances(
        pTagId, [&](ScriptingTag* pTag) { SetChildrenActive(pTag->gameObject(), pActive, WholeSubtree); }, true);
    return {};
  }
};

// Switches the direct children of the tagged objects, exactly as
// CommandSetDirectChildrenObjectsState does. Two Lua names lead to the same code, so a change to
// CommandChildrenState<false> reaches both.
class CommandSetObjectActive final : public CommandChildrenState<false> {
 public:
  std::string GetCommandName() const override { return "System.SetObjectActive"; }
};

class CommandSetChildrenObjectsState final : public CommandChildrenState<true> {
 public:
  std::string GetCommandName() const override { return "System.SetChildrenObjectsState"; }
};

class CommandSetDirectChildrenObjectsState final : public CommandChildrenState<false> {
 public:
  std::string GetCommandName() const override { return "System.SetDirectChildrenObjectsState"; }
};

class CommandSetObjectShownOrHidden final : public CommandBaseSynchronous<std::string, bool> {
 public:
  std::string GetCommandName() const override { return "System.SetObjectShownOrHidden"; }
  LuaRef Execute(std::string pTagId, bool pActive) override {
    ScriptingTag::RunActionOnInstances(
        pTagId,
        [&](ScriptingTag* pTag) {
          // Hiding works through the alpha of a CanvasGroup and leaves the active state of the
          // object alone, so its components go on running. The group is added on first use and
          // found again by later calls, so repeated calls do not pile up groups.
          engine::GameObject* object = pTag->gameObject();
          auto* group = object->GetComponent<engine::CanvasGroup>();
          if (group == nullptr) group = object->AddComponent<engine::CanvasGroup>();
          group->SetAlpha(pActive ? 100.0f : 0.0f);
        },
        true);
    return {};
  }
};

class CommandSetCameraActive final : public CommandBaseSynchronous<std::string, bool> {
 public:
  std::string GetCommandName() const override { return "System.SetCameraActive"; }
  LuaRef Execute(std::string pTagId, bool pActive) override {
    // Switches the Camera component, not the object that carries it, so other components on that
    // object are unaffected.
    ScriptingTag::RunActionOnInstances<engine::Camera>(
        pTagId, [&](engine::Camera* pCamera) { pCamera->SetEnabled(pActive); }, true);
    return {};
  }
};

class CommandTrySendMessageToObject final : public CommandBaseSynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "System.TrySendMessageToObject"; }
  LuaRef Execute(std::string pTagId, std::string pFunctionName) override {
    ScriptingTag::RunActionOnInstances(
        pTagId, [&](ScriptingTag* pTag) { engine::SendMessageToObject(pTag->gameObject(), pFunctionName); });
    return {};
  }
};

// --- persistent values --------------------------------------------------------------------------

std::string PersistentKey(const std::string& pKey) {
  // The prefix keeps script keys apart from other entries in PlayerPrefs. Saving, clearing and
  // reading must all build their key here; a changed prefix would leave values that players have
  // already stored out of reach.
  return std::string(CommonCommandLibrary::COMMAND_LIBRARY_PERSISTENT_KEY) + pKey;
}

class CommandSavePersistentValue final : public CommandBaseSynchronous<std::string, LuaRef> {
 public:
  std::string GetCommandName() const override { return "System.SavePersistentValue"; }
  LuaRef Execute(std::string pKey, LuaRef pValue) override {
    // A string is stored between double quotes, so that the string 12 and the number 12 differ in
    // the store; the three characters abc become five. Quotes inside the string are not escaped.
    // AsString is dereferenced only after IsString has confirmed the type.
    const std::string text = pValue.IsString() ? "\"" + *pValue.AsString() + "\"" : pValue.ToDisplayText();
    engine::PlayerPrefs::SetString(PersistentKey(pKey), text);
    return {};
  }
};

class CommandClearPersistentValue final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.ClearPersistentValue"; }
  LuaRef Execute(std::string pKey) override {
    engine::PlayerPrefs::DeleteKey(PersistentKey(pKey));
    return {};
  }
};

class CommandGetPersistentValue final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.GetPersistentValue"; }
  LuaRef Execute(std::string pKey) override {
    // The script receives the stored text as it stands: a saved number or boolean comes back as a
    // string, and a saved string still has its surrounding quotes. The second argument to
    // GetString is the answer for a key that was not saved.
    return commandExecutor->ScriptInstance()->Make(engine::PlayerPrefs::GetString(PersistentKey(pKey), ""));
  }
};

// --- tag queries and presses --------------------------------------------------------------------

class CommandGetAllScriptingTagIds final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "System.GetAllScriptingTagIds"; }
  LuaRef Execute() override {
    LuaRef table = commandExecutor->ScriptInstance()->NewTable();
    // Several objects can share one tag id, so the set lets each id through once. The index grows
    // only for a new id, which keeps the Lua array free of gaps and starting at 1: tags a, b, a
    // give a at 1 and b at 2.
    std::set<std::string> seen;
    double index = 0;
    for (ScriptingTag* tag : ScriptingTag::GetAllTags()) {
      if (seen.insert(tag->ScriptingTagId()).second) table.RawSet(++index, tag->ScriptingTagId());
    }
    return table;
  }
};

class CommandIsScriptingTagExistent final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.IsScriptingTagExistent"; }
  LuaRef Execute(std::string pTagId) override {
    std::vector<ScriptingTag*> instances;
    return commandExecutor->ScriptInstance()->Make(ScriptingTag::TryGet(pTagId, instances));
  }
};

class CommandIsScriptingTagActive final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.IsScriptingTagActive"; }
  LuaRef Execute(std::string pTagId) override {
    std::vector<ScriptingTag*> instances;
    ScriptingTag::TryGet(pTagId, instances);
    bool active = false;
    // One active instance is enough, and the scan stops there. With no instances the loop does not
    // run and the answer stays false, which is why the result of TryGet needs no check. A tag can
    // therefore exist and still be reported as not active.
    for (auto it = instances.rbegin(); it != instances.rend() && !active; ++it) active = (*it)->isActiveAndEnabled();
    return commandExecutor->ScriptInstance()->Make(active);
  }
};

class CommandGetTextFromLabel final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.GetTextFromLabel"; }
  LuaRef Execute(std::string pTagId) override {
    std::vector<engine::Text*> labels;
    // front() below needs at least one label, so this relies on TryGet returning true only with a
    // filled list. Without a label the script gets nil; with several, the text of the first one.
    if (!ScriptingTag::TryGet(pTagId, labels)) return {};
    return commandExecutor->ScriptInstance()->Make(labels.front()->text());
  }
};

class CommandSimulateButtonInput final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.SimulateButtonInput"; }
  LuaRef Execute(std::string pTagId) override {
    // Kept before the press: a listener may stop this process.
    auto interpreter = commandExecutor->ScriptInstance();
    // Set from inside the callback, as this is how the command learns that a tagged button was
    // found. Unlike UI.CommandPressSelectable, it does not ask whether the button is interactable.
    bool pressed = false;
    ScriptingTag::RunActionOnFirstInstance<engine::Button>(pTagId, [&](engine::Button* pButton) {
      pressed = true;
      pButton->onClick.Invoke();
    });
    return interpreter->IsClosed() ? LuaRef() : interpreter->Make(pressed);
  }
};

class CommandPressSelectable final : public CommandBaseSynchronous<std::string, bool> {
 public:
  std::string GetCommandName() const override { return "UI.CommandPressSelectable"; }
  LuaRef Execute(std::string pTagId, bool pRandomized) override {
    std::vector<engine::Selectable*> controls;
    if (!ScriptingTag::TryGet(pTagId, controls)) return {};
    // The return above guarantees n is at least 1; with 0, the upper bound n - 1 would wrap around
    // to a huge index.
    const size_t n = controls.size();
    size_t start = 0;
    if (pRandomized) start = std::uniform_int_distribution<size_t>(0, n - 1)(Generator());
    // Visits each control at most once, wrapping past the end: with n = 3 and start = 2 the order
    // is 2, 0, 1. It returns right after the first press, so the raw pointers in the list are not
    // used again once listeners have run and possibly destroyed controls.
    for (size_t i = 0; i < n; ++i) {
      engine::GameObject* object = controls[(start + i) % n]->gameObject();
      if (auto* button = object->GetComponent<engine::Button>(); button != nullptr && button->interactable()) {
        button->onClick.Invoke();
        return {};
      }
      if (auto* toggle = object->GetComponent<engine::Toggle>()) {
        // Listeners are told the opposite of the current state, as if the toggle had been clicked.
        // The event is raised directly; isOn is not written here.
        toggle->onValueChanged.Invoke(!toggle->isOn());
        return {};
      }
    }
    return {};
  }
};

class CommandGetFixedTime final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "GetFixedTime"; }
  LuaRef Execute() override {
    // FixedTime is a callable that may be unset, so it is tested before the call, and the context
    // before that. The script gets 0 when there is no clock to read.
    const float time = gameContext && gameContext->FixedTime ? gameContext->FixedTime() : 0.0f;
    return commandExecutor->ScriptInstance()->Make(time);
  }
};

// --- waiting commands ---------------------------------------------------------------------------

class CommandWaitForTime final : public CommandBaseAsynchronous<float> {
 public:
  std::string GetCommandName() const override { return "System.WaitForTime"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForTime"; }
  engine::Routine Execute(float pTime) override { return Wait(pTime); }

 private:
  // The parameter is taken by value and so lives in the coroutine frame, as the body first runs
  // after the Lua call has returned. The seconds count from that first step, one frame after the
  // call.
  static engine::Routine Wait(float pTime) { co_await engine::WaitForSeconds{pTime}; }
};

// Waits for a press on a control with the tag, whether it exists now or is tagged later. Listeners
// set a flag that the body polls once a frame. When a positive timeout runs out, the body raises
// the press events itself, so a script goes on as if the user had pressed. The script is not told
// which of the two happened.
class CommandWaitForButtonPress final : public CommandBaseAsynchronous<std::string, float> {
 public:
  std::string GetCommandName() const override { return "System.WaitForButtonPress"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForButtonPress"; }
  engine::Routine Execute(std::string pTagId, float pTimeOut) override { return Wait(std::move(pTagId), pTimeOut); }

 private:
  engine::Routine Wait(std::string pTagId, float pTimeOut) {
    // The press the script waits for is the next one the automated play tool may record.
    AutomatedAutoPlay::QueueCommandLibrary(pTagId);
    std::vector<engine::Selectable*> registeredSelectables;
    registeredSelectables.reserve(4);
    // Shared with the callbacks instead of being a plain local, so that a callback copy that
    // outlives this body still writes to valid memory.
    auto buttonPressed = std::make_shared<bool>(false);
    FutureTagsListener::Callback buttonPressedCallback = [buttonPressed](bool) { *buttonPressed = true; };
    std::vector<engine::Selectable*> found;
    auto listener = std::make_shared<FutureTagsListener>();
    if (ScriptingTag::TryGet(pTagId, found)) {
      registeredSelectables = found;
      for (auto it = registeredSelectables.rbegin(); it != registeredSelectables.rend(); ++it) {
        engine::GameObject* object = (*it)->gameObject();
        if (auto* button = object->GetComponent<engine::Button>(); button != nullptr && button->interactable()) {
          listener->Listen(button, buttonPressedCallback);
        } else if (auto* toggle = object->GetComponent<engine::Toggle>()) {
          listener->Listen(toggle, buttonPressedCallback);
        }
      }
    }
    auto future = ScriptingUtil::RegisterActionForFutureScriptingTags(pTagId, registeredSelectables, buttonPressedCallback);
    // A stopped wait takes its listeners with it: they are removed when this body is destroyed.
    struct Cleanup {
      // Declared after the listener, the future registration and the list it points to, so it is
      // destroyed before them. On a normal end the removal below has already been done and is
      // repeated here, so both calls must tolerate a second run.
      std::shared_ptr<FutureTagsListener> own, future;
      std::vector<engine::Selectable*>* selectables;
      ~Cleanup() {
        if (own) own->ForgetAll();
        ScriptingUtil::UnRegisterActionForFutureScriptingTags(future, *selectables);
      }
    } cleanup{listener, future, &registeredSelectables};

    // A timeout of 0 or less leaves the limit at the largest float, so the wait goes on until a
    // press. Otherwise the limit is absolute: at time 12 a timeout of 5 gives 17, and the first
    // frame at 17 or later counts as timed out.
    float targetTimeOut = std::numeric_limits<float>::max();
    if (pTimeOut > 0) targetTimeOut = gameContext->FixedTime() + pTimeOut;
    while (!*buttonPressed) {
      if (gameContext->FixedTime() < targetTimeOut) {
        co_await engine::WaitForNextFrame{};
        continue;
      }
      // The tag is looked up again, because controls may have come or gone since the wait began.
      // The results are held as Ref and tested before use, since pressing one control can destroy
      // another that is still to come in the loop.
      std::vector<engine::Selectable*> controls;
      ScriptingTag::TryGet(pTagId, controls);
      std::vector<engine::Ref<engine::Selectable>> live(controls.begin(), controls.end());
      for (auto it = live.rbegin(); it != live.rend(); ++it) {
        engine::Selectable* control = it->Get();
        if (control == nullptr || !control->gameObject()->activeInHierarchy()) continue;
        // Every live control in an active hierarchy is pressed here, not just the first. Buttons
        // are not asked whether they are interactable, and toggles are told true whatever their
        // state.
        if (auto* button = control->gameObject()->GetComponent<engine::Button>()) {
          button->onClick.Invoke();
        } else if (auto* toggle = control->gameObject()->GetComponent<engine::Toggle>()) {
          toggle->onValueChanged.Invoke(true);
        }
      }
      break;
    }
    // The listeners are removed before the last frame wait, so presses during that frame are no
    // longer counted and the script resumes without them.
    listener->ForgetAll();
    ScriptingUtil::UnRegisterActionForFutureScriptingTags(future, registeredSelectables);
    co_await engine::WaitForNextFrame{};
  }
};

// Ends as soon as no process of that name exists, tested before the first wait, so a name that is
// not running ends the body on its first step. It follows the name and not one particular run: a
// process stopped and started again between two checks keeps the wait going.
class CommandWaitForScriptCompletion final : public CommandBaseAsynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.WaitForScriptCompletion"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForScriptCompletion"; }
  engine::Routine Execute(std::string pScriptName) override { return Wait(std::move(pScriptName)); }

 private:
  engine::Routine Wait(std::string pScriptName) {
    while (true) {
      IScriptingManager* manager = Manager(gameContext);
      if (manager == nullptr || !manager->IsProcessExistent(pScriptName)) co_return;
      co_await engine::WaitForNextFrame{};
    }
  }
};

// True only for the boolean true and numbers other than 0.
bool ReadsTrue(const LuaRef& pValue) {
  if (pValue.IsBoolean()) return pValue.AsBoolean();
  if (auto number = pValue.AsNumber()) return *number != 0;
  return false;
}

class CommandWaitForCondition final : public CommandBaseAsynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "System.WaitForCondition"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForCondition"; }
  engine::Routine Execute(LuaRef pFunction) override { return Wait(std::move(pFunction)); }

 private:
  // Binds a condition function into one that tells whether it gave exactly one value reading
  // true: several values, or none, read false.
  static constexpr const char* ONE_TRUE_VALUE_SOURCE = R"lua(
    local condition = ...
    local function one(...)
      if select("#", ...) ~= 1 then return false end
      local value = ...
      return value == true or (type(value) == "number" and value ~= 0)
    end
    return function() return one(condition()) end
  )lua";

  // Accepts a plain value or a function. A value that reads true ends the wait on the first step.
  // Any other plain value cannot change here, so the body goes on waiting until Reset stops it. A
  // function is called again each frame until it gives one true value.
  engine::Routine Wait(LuaRef pFunction) {
    LuaRef reading;
    while (true) {
      if (ReadsTrue(pFunction)) co_return;
      if (pFunction.IsFunction()) {
        LuaRef result;
        bool failed = false;
        try {
          // The wrapper is compiled and bound on the first pass and reused on later frames. The
          // chunk receives pFunction as its argument and returns the closure kept in reading. An
          // error while building it counts as a failed condition too.
          if (reading.IsNil()) {
            const auto& interpreter = commandExecutor->ScriptInstance();
            reading = interpreter->Call(interpreter->Load("=WaitForCondition", ONE_TRUE_VALUE_SOURCE), pFunction);
          }
          result = commandExecutor->CallFunction(reading);
        } catch (const lua::LuaScriptError&) {
          // Only a flag is set here, because C++ does not allow co_yield or co_await inside a
          // catch handler.
          failed = true;
        }
        // A script error ends the wait without resuming the script, which stays parked.
        if (failed) co_yield AbandonAsyncCall{};
        // Not reached after a failure: ExecuteRoutine drops the body on AbandonAsyncCall and does
        // not step it again.
        if (ReadsTrue(result)) co_return;
      }
      co_await engine::WaitForNextFrame{};
    }
  }
};

class CommandWaitForEvent final : public CommandBaseAsynchronous<std::string, float> {
 public:
  std::string GetCommandName() const override { return "System.WaitForEvent"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForEvent"; }
  engine::Routine Execute(std::string pEventName, float pTimeout) override { return Wait(std::move(pEventName), pTimeout); }

  void OnEvent(const std::string& pEventName) override {
    // Each event is noted for every wait under way, whatever name it waits for; Wait does the
    // comparing. The ids are gathered first and the entries filled afterwards. An empty optional
    // means that no event has come yet, and the set makes repeated events harmless.
    auxiliarList.clear();
    for (const auto& [id, seen] : raisedEventsTracker) auxiliarList.push_back(id);
    for (int32_t id : auxiliarList) {
      auto& seen = raisedEventsTracker[id];
      if (!seen) seen.emplace();
      seen->insert(pEventName);
    }
  }

  int32_t TrackEvents() {
    std::uniform_int_distribution<int32_t> draw(std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max() - 1);
    int32_t id = draw(Generator());
    // At most ten draws are made, the one above included, to find an id that no other wait is
    // using.
    for (int attempt = 1; attempt < 10 && raisedEventsTracker.count(id) != 0; ++attempt) id = draw(Generator());
    raisedEventsTracker[id] = std::nullopt;
    return id;
  }

  void Reset() override {
    // The base class stops the bodies first, then the map is emptied as a whole. A Cleanup that
    // erases an id already gone from the map has no effect, so the two do not collide.
    CommandBaseAsynchronous::Reset();
    raisedEventsTracker.clear();
  }

 private:
  engine::Routine Wait(std::string pEventName, float pTimeout) {
    const int32_t trackerId = TrackEvents();
    struct Cleanup {
      // A plain pointer to the command, used when the body is destroyed; the command object must
      // therefore outlive its bodies.
      CommandWaitForEvent* self;
      int32_t id;
      ~Cleanup() { self->raisedEventsTracker.erase(id); }
    } cleanup{this, trackerId};
    // The limit is in clock ticks: a timeout of 2.5 adds 25,000,000. With 0 or a negative timeout
    // the limit has passed at the first check, so the wait ends after one frame, whereas
    // System.WaitForButtonPress takes such a value as no limit.
    const int64_t deadline = gameContext->UtcNowTicks() + library::SaturatingCast<int64_t>(pTimeout * 10000000.0f);
    bool processing = true;
    while (processing) {
      // Clearing the flag does not leave the loop at once: the frame wait at the bottom still
      // runs, so the script resumes one frame after the event or the timeout was noticed. It gets
      // no result that tells the two apart.
      if (gameContext->UtcNowTicks() >= deadline) processing = false;
      auto tracker = raisedEventsTracker.find(trackerId);
      if (tracker != raisedEventsTracker.end() && tracker->second && tracker->second->count(pEventName) != 0) {
        processing = false;
      }
      co_await engine::WaitForNextFrame{};
    }
  }

  std::unordered_map<int32_t, std::optional<std::set<std::string>>> raisedEventsTracker;
  std::vector<int32_t> auxiliarList;
};

class CommandWaitForFramerate final : public CommandBaseAsynchronous<float> {
 public:
  std::string GetCommandName() const override { return "System.WaitForFrameRate"; }
  std::string_view GetCommandClassName() const override { return "CommandWaitForFramerate"; }
  engine::Routine Execute(float pTargetFps) override { return Wait(pTargetFps); }

 private:
  engine::Routine Wait(float pTargetFps) {
    // Frames are counted in windows of this length, one after another, and the rate is known only
    // when a window closes. A positive target thus takes at least one full window, while a target
    // of 0 or less ends at once.
    constexpr int64_t WINDOW_TICKS = 3 * 10000000LL;
    float frameRate = 0;
    while (pTargetFps > frameRate) {
      int32_t frameCount = 0;
      const int64_t windowEnd = gameContext->UtcNowTicks() + WINDOW_TICKS;
      while (gameContext->UtcNowTicks() <= windowEnd) {
        ++frameCount;
        co_await engine::WaitForEndOfFrame{};
      }
      // An integer division that drops the remainder: 179 frames give 59 and miss a target of 60,
      // while 180 give exactly 60 and end the wait. The count restarts with the next window.
      frameRate = static_cast<float>(frameCount / 3);
    }
  }
};

template <class T>
void Add(std::vector<std::unique_ptr<CommandBase>>& pList) {
  pList.push_back(std::make_unique<T>());
}

}  // namespace

// Makes new objects on every call, so tickets, running bodies and event trackers are not shared
// between processes. A new command class must be added here to become part of the set.
std::vector<std::unique_ptr<CommandBase>> CommonCommandLibrary::CreateCommonCommands() {
  std::vector<std::unique_ptr<CommandBase>> commands;
  // Matches the number of Add calls below. It merely saves reallocations, so a wrong number would
  // do no harm.
  commands.reserve(38);
  Add<CommandDebugLog>(commands);
  Add<CommandDebugLogError>(commands);
  Add<CommandDebugBreak>(commands);
  Add<CommandDebugStartStopWatch>(commands);
  Add<CommandDebugEndStopWatch>(commands);
  Add<CommandRegisterForEvent>(commands);
  Add<CommandUnregisterForEvent>(commands);
  Add<CommandWaitForTime>(commands);
  Add<CommandWaitForButtonPress>(commands);
  Add<CommandRunScript>(commands);
  Add<CommandStopScript>(commands);
  Add<CommandStopProcess>(commands);
  Add<CommandStopAllProcess>(commands);
  Add<CommandSendEvent>(commands);
  Add<CommandSendGlobalEvent>(commands);
  Add<CommandSetObjectActive>(commands);
  Add<CommandSetChildrenObjectsState>(commands);
  Add<CommandSetDirectChildrenObjectsState>(commands);
  Add<CommandSetObjectShownOrHidden>(commands);
  Add<CommandSetCameraActive>(commands);
  Add<CommandTrySendMessageToObject>(commands);
  Add<CommandSavePersistentValue>(commands);
  Add<CommandClearPersistentValue>(commands);
  Add<CommandGetPersistentValue>(commands);
  Add<CommandIsScriptRunning>(commands);
  Add<CommandWaitForScriptCompletion>(commands);
  Add<CommandWaitForCondition>(commands);
  Add<CommandWaitForEvent>(commands);
  Add<CommandEnableScriptEventLogging>(commands);
  Add<CommandSimulateButtonInput>(commands);
  Add<CommandWaitForFramerate>(commands);
  Add<CommandEnableScriptDebugLogging>(commands);
  Add<CommandGetAllScriptingTagIds>(commands);
  Add<CommandIsScriptingTagExistent>(commands);
  Add<CommandIsScriptingTagActive>(commands);
  Add<CommandGetTextFromLabel>(commands);
  Add<CommandPressSelectable>(commands);
  Add<CommandGetFixedTime>(commands);
  return commands;
}

std::vector<std::unique_ptr<CommandBase>> CommonCommandLibrary::CreateCommandInstances() { return CreateCommonCommands(); }

}  // namespace vyk::quillon
