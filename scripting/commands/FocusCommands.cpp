// The focus, input, effect and template commands of the game library: the input blocker with its
// cut-out and forwarded controls, pressing and filling controls, scrolling, the player's input
// switch, effect assets on tagged objects and the generic content window's templates.

#include "app/runtime/FrameRoutines.h"
#include "app/services/ScriptingTag.h"
#include "data/core/GameUtil.h"
#include "log/Debug.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Toggle.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/commands/AshveldCommandLibrary.h"
#include "scripting/commands/GameCommandSupport.h"
#include "ui/game/IVariableContentManager.h"
#include "ui/game/widgets/InfiniteItemPanel.h"
#include "ui/game/widgets/InfiniteItemPanelUtil.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/widgets/IUIAppliedEffectsManager.h"
#include "ui/windows/widgets/UIAssetImage.h"

namespace vyk::quillon {

namespace commands {
namespace {

using lua::LuaRef;
using library::Value;
using library::ValueDictionary;

// Lets scripts steer the player's attention and act on the interface. The focus commands that take
// a table copy it into a dictionary, fill in defaults, start a block on the shared input blocker
// and then add forwarded controls and a cut-out; UI.EndFocus ends that state. Other commands find
// controls by tag or walk the windows shown on the current game stack, and invoke their events
// directly. Effects can be delayed and timed through the main loop, whose routines look up their
// targets again or hold Refs. The template commands open, update and close content windows.
constexpr const char* INPUT_REASON = "LUA-Script driven";
constexpr float DEFAULT_PADDING = 4.0f;

// Null both for a null object and for one whose transform is not a RectTransform, such as a plain
// scene object.
engine::RectTransform* RectOf(engine::GameObject* pObject) {
  return pObject != nullptr ? dynamic_cast<engine::RectTransform*>(pObject->transform()) : nullptr;
}

// The selectable controls under the tag that are active and enabled.
std::vector<engine::Selectable*> LiveSelectables(const std::string& pTag) {
  std::vector<engine::Selectable*> controls;
  // The result of TryGet can be ignored because a tag without controls simply leaves the list
  // empty, which callers handle as "nothing to forward".
  ScriptingTag::TryGet(pTag, controls);
  std::erase_if(controls, [](engine::Selectable* pControl) { return !pControl->isActiveAndEnabled(); });
  return controls;
}

// The three keys the blocker's views read, true unless the script set them.
void AddDefaults(ValueDictionary& pTable) {
  // Only absent keys are filled, so a showArrows of false from the script stays false. The
  // dictionary is changed in place, which is why the commands call this before StartBlock passes
  // it to the blocker.
  for (const char* key : {"blockMiddle", "showArrows", "showEffects"}) {
    if (!pTable.contains(key)) pTable.insert_or_assign(key, Value(true));
  }
}

// The focus table, or none after logging why it is not one.
library::ValueDictionaryPtr FocusTable(const LuaRef& pValue, const std::string& pNoTable) {
  // The caller supplies the whole message so that the log names the command; a null result means
  // the error is already logged and the caller just returns.
  library::ValueDictionaryPtr table = TableArgument(pValue);
  if (!table) Debug::LogError(LOG_FILTER, pNoTable);
  return table;
}

// The context's input blocker, else the one bound now (logging once when there is none).
std::shared_ptr<IInputBlockerManager> InputBlocker(GameContext& pContext, std::string_view pCommand) {
  // The context's own blocker wins; the service lookup is only the fallback and can still give
  // null, so callers must check.
  if (pContext.InputBlockerManager) return pContext.InputBlockerManager;
  return FindService<IInputBlockerManager>(pContext, "input blocker", pCommand);
}

class FocusCommand : public CommandBaseSynchronous<LuaRef> {
 protected:
  std::shared_ptr<IInputBlockerManager> Blocker() { return InputBlocker(*gameContext, GetCommandName()); }
  // A fresh block with the table as the blocker's context.
  void StartBlock(IInputBlockerManager& pBlocker, const ValueDictionary& pTable) {
    // Forwards and cut-outs are added after this call, so that they apply to the block just
    // started and not to an earlier one.
    pBlocker.StartBlocking();
    pBlocker.SetModelContext(pTable, true);
  }
};

// Blocks input with no cut-out and no forwarded control, so the script has to call UI.EndFocus or
// start another focus to let the player go on.
class CommandFocusBlockInput final : public FocusCommand {
 public:
  std::string GetCommandName() const override { return "UI.FocusBlockInput"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = FocusTable(pTable, "CommandFocusBlockInput called without a Table - needs a Table of data");
    // Fetched before either result is tested, so a missing table and a missing blocker are both
    // reported in one call.
    auto blocker = Blocker();
    if (!table || !blocker) return {};
    AddDefaults(*table);
    StartBlock(*blocker, *table);
    blocker->NoFocus();
    return {};
  }
};

class CommandCustomFocusBlockInput final : public FocusCommand {
 public:
  std::string GetCommandName() const override { return "UI.CustomFocusBlockInput"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = FocusTable(pTable, "CommandCustomFocusBlockInput called without a Table - needs a Table of data");
    if (!table) return {};
    // Only targetCanvas is required. The target control, the scroll area and the four paddings are
    // optional.
    if (!table->contains("targetCanvas")) {
      Debug::LogError(LOG_FILTER, "CommandCustomFocusBlockInput is missing targetCanvas data!");
      return {};
    }
    auto blocker = Blocker();
    if (!blocker) return {};
    AddDefaults(*table);
    const std::optional<std::string> target = TextAt(*table, "target");
    const std::optional<std::string> canvas = TextAt(*table, "targetCanvas");
    // Each side defaults to 0 on its own, unlike the single padding of UI.FocusButton. The order
    // right, top, left, bottom is the one SetFocus is given below; as all four are floats, the
    // compiler would not notice a swap.
    const float right = NumberAt(*table, "padRight").value_or(0);
    const float top = NumberAt(*table, "padTop").value_or(0);
    const float left = NumberAt(*table, "padLeft").value_or(0);
    const float bottom = NumberAt(*table, "padBottom").value_or(0);
    // Without a target nothing is looked up and no button is forwarded, which leaves a pure
    // cut-out.
    const std::vector<engine::Selectable*> controls = target ? LiveSelectables(*target) : std::vector<engine::Selectable*>{};
    StartBlock(*blocker, *table);
    for (engine::Selectable* control : controls) blocker->AddButtonForward(control, 1);
    // The value is turned into display text before it is used as a tag. Only the first scroll area
    // with that tag is forwarded, and an unmatched tag is skipped without a log entry.
    if (auto scroll = table->find("scrollRect"); scroll != table->end()) {
      std::vector<engine::ScrollRect*> areas;
      if (ScriptingTag::TryGet(scroll->second.ToDisplayString(), areas)) blocker->AddScrollRectForward(areas.front());
    }
    // The earlier contains test proves only that the key is there; TextAt can still give nothing,
    // hence this second check.
    if (canvas) {
      std::vector<ScriptingTag*> tagged;
      if (ScriptingTag::TryGet(*canvas, tagged)) blocker->SetFocus(RectOf(tagged.front()->gameObject()), right, top, left, bottom);
    }
    return {};
  }
};

// Forwards the tagged controls and cuts the blocker open around them. The one tag serves both
// purposes, whereas UI.FocusSceneObject takes separate tags for the cut-out and the buttons.
class CommandFocusButton final : public FocusCommand {
 public:
  std::string GetCommandName() const override { return "UI.FocusButton"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = FocusTable(pTable, "CommandFocusButton called without a Table - needs a Table of data");
    if (!table) return {};
    if (!table->contains("target")) {
      Debug::LogError(LOG_FILTER, "CommandFocusButton is missing target data!");
      return {};
    }
    auto blocker = Blocker();
    if (!blocker) return {};
    const std::string target = TextAt(*table, "target").value_or("");
    // One number pads all four sides: a padding of 10 gives 10 on each, and no padding gives
    // DEFAULT_PADDING, which is 4.
    const float padding = NumberAt(*table, "padding").value_or(DEFAULT_PADDING);
    AddDefaults(*table);
    const std::vector<engine::Selectable*> controls = LiveSelectables(target);
    StartBlock(*blocker, *table);
    // Every live control is forwarded, and SetFocus is called for each in turn, so with several
    // controls the last one in the list makes the final call.
    for (engine::Selectable* control : controls) {
      blocker->AddButtonForward(control, 1);
      blocker->SetFocus(RectOf(control->gameObject()), padding, padding, padding, padding);
    }
    // Runs even when no live control was found. Its counterpart is UnfocusOnButtonFutures, which
    // UI.EndFocus calls.
    ScriptingUtil::FocusOnButtonFutures(target, padding, true, blocker);
    return {};
  }
};

// Cuts the blocker open around a tagged object that need not be a control. Controls are forwarded
// only if buttonTarget names them, and they may lie elsewhere.
class CommandFocusSceneObject final : public FocusCommand {
 public:
  std::string GetCommandName() const override { return "UI.FocusSceneObject"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = FocusTable(pTable, "FocusSceneObject called without a Table - needs a Table of data");
    if (!table) return {};
    if (!table->contains("target")) {
      Debug::LogError(LOG_FILTER, "FocusSceneObject is missing target data!");
      return {};
    }
    auto blocker = Blocker();
    if (!blocker) return {};
    const std::string target = TextAt(*table, "target").value_or("");
    const std::optional<std::string> buttonTarget = TextAt(*table, "buttonTarget");
    const float padding = NumberAt(*table, "padding").value_or(DEFAULT_PADDING);
    AddDefaults(*table);
    std::vector<ScriptingTag*> tagged;
    // The outcome is judged by the empty check after the block has started, so the return value is
    // not needed.
    ScriptingTag::TryGet(target, tagged);
    StartBlock(*blocker, *table);
    if (tagged.empty()) {
      // Without an object there is no cut-out: a block now would cover the whole screen for good.
      Debug::LogError(LOG_FILTER, "FocusSceneObject found no object tagged [" + target + "]: the screen is not blocked.");
      // StartBlock has already run at this point, so leaving without this call would keep the
      // player locked out.
      blocker->EndBlocking();
      return {};
    }
    // The first object with the tag defines the cut-out; further ones are ignored.
    blocker->SetFocus(RectOf(tagged.front()->gameObject()), padding, padding, padding, padding);
    // An empty text counts like a missing key, so a script can pass "" to forward no button.
    if (buttonTarget && !buttonTarget->empty()) {
      for (engine::Selectable* control : LiveSelectables(*buttonTarget)) blocker->AddButtonForward(control, 1);
      // Called with a padding of 0 and false, where UI.FocusButton passes its own padding and
      // true; here the cut-out already comes from the scene object.
      ScriptingUtil::FocusOnButtonFutures(*buttonTarget, 0, false, blocker);
    }
    return {};
  }
};

// Has no table and calls no StartBlocking: it only sets the cut-out and the forwards on the
// blocker. A script that wants the rest of the screen blocked starts a block first.
class CommandFocusScrollArea final : public CommandBaseSynchronous<std::string, float> {
 public:
  std::string GetCommandName() const override { return "UI.FocusScrollArea"; }
  LuaRef Execute(std::string pTag, float pPadding) override {
    std::vector<engine::ScrollRect*> areas;
    // Checked before the blocker is fetched, so an unmatched tag leaves the current focus as it
    // was.
    if (!ScriptingTag::TryGet(pTag, areas)) return {};
    auto blocker = InputBlocker(*gameContext, GetCommandName());
    if (!blocker) return {};
    blocker->SetFocus(RectOf(areas.front()->gameObject()), pPadding, pPadding, pPadding, pPadding);
    // The cut-out follows the first area alone, but scrolling is forwarded to each area with the
    // tag.
    for (engine::ScrollRect* area : areas) blocker->AddScrollRectForward(area);
    return {};
  }
};

class CommandEndFocus final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.EndFocus"; }
  LuaRef Execute() override {
    auto blocker = InputBlocker(*gameContext, GetCommandName());
    if (blocker) blocker->EndBlocking();
    // Outside the blocker check on purpose of order: the button futures are dropped even when
    // there is no blocker to end.
    ScriptingUtil::UnfocusOnButtonFutures();
    return {};
  }
};

// The top window of every non-empty layer of the current game stack, bottom layer first.
std::vector<IWindowUI*> ShownWindows(GameContext& pContext) {
  std::vector<IWindowUI*> shown;
  // Without a current game stack the list stays empty, and the commands built on it do nothing.
  if (WindowUIStack* stack = CurrentGameStack(pContext)) WindowUIStackHelper::GetShownList(shown, stack->GetStackLayers());
  // Dropping windows without a scene object here is what lets callers use sceneObject() without a
  // null check.
  std::erase_if(shown, [](IWindowUI* pWindow) { return pWindow == nullptr || pWindow->sceneObject() == nullptr; });
  return shown;
}

class CommandForceAllUIInputs final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.ForceAllUIInputs"; }
  LuaRef Execute(std::string pText) override {
    for (IWindowUI* window : ShownWindows(*gameContext)) {
      // The fields are collected as Refs before any is filled, because a listener of onEndEdit may
      // close or rebuild part of the window and destroy fields still waiting.
      std::vector<engine::Ref<engine::InputField>> fields;
      for (engine::InputField* field : window->sceneObject()->GetComponentsInChildren<engine::InputField>()) {
        fields.emplace_back(field);
      }
      for (const auto& ref : fields) {
        engine::InputField* field = ref.Get();
        // Tested just before use, not while collecting, so a field destroyed or switched off by an
        // earlier listener is skipped.
        if (field == nullptr || !field->isActiveAndEnabled()) continue;
        field->SetText(pText);
        // The event is raised by hand after the text is set, so listeners act as if the player had
        // finished typing.
        field->onEndEdit.Invoke(pText);
      }
    }
    return {};
  }
};

// Shared body of Input.Enable and Input.Disable. The direction is a template argument, so each
// subclass adds only its name and both go through the same controllers and event system.
template <bool Enable>
class CommandInputSwitch : public CommandBaseSynchronous<> {
 public:
  LuaRef Execute() override {
    for (const auto& gestures : {gameContext->MainBaseGestureController, gameContext->MapGestureController}) {
      // Either controller can be absent, for instance when only one of the two scenes is in use;
      // the other is still switched.
      if (!gestures) continue;
      if constexpr (Enable) {
        // Enable and Disable pass the same reason text. Keep them equal, so that a script's enable
        // refers to the same reason as its disable.
        gestures->Enable(INPUT_REASON);
      } else {
        gestures->Disable(INPUT_REASON);
      }
    }
    // Gestures and interface events are separate paths for input, so both are switched.
    if (WindowUIManager* windows = gameContext->WindowManager()) {
      if (engine::InputEventSystem* events = windows->UIEventSystem()) events->SetEnabled(Enable);
    }
    // The text names the requested direction; it does not tell whether a controller or event
    // system was there to switch.
    return commandExecutor->ScriptInstance()->Make(Enable ? "Enabled!" : "Disabled!");
  }
};

class CommandInputEnable final : public CommandInputSwitch<true> {
 public:
  std::string GetCommandName() const override { return "Input.Enable"; }
};

class CommandInputDisable final : public CommandInputSwitch<false> {
 public:
  std::string GetCommandName() const override { return "Input.Disable"; }
};

// Puts an effect on the controls under a tag, at once or after a delay, and can take it off again
// by itself. The keys effect and target are required, delay and duration optional.
class CommandApplyEffect final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.ApplyEffect"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = TableArgument(pTable);
    if (!table) {
      Debug::LogError(LOG_FILTER, "CommandApplyEffect called without a Table - needs a Table of data");
      return {};
    }
    const std::optional<std::string> effect = TextAt(*table, "effect");
    const std::optional<std::string> target = TextAt(*table, "target");
    if (!effect) {
      Debug::LogError(LOG_FILTER, "CommandApplyEffect without an effect key");
      return {};
    }
    if (!target) {
      Debug::LogError(LOG_FILTER, "CommandApplyEffect without a target");
      return {};
    }
    auto effects = FindService<IUIAppliedEffectsManager>(*gameContext, "applied-effects manager", GetCommandName());
    if (!effects) return {};
    // Stays empty without a duration key, and the effect then lasts until something removes it.
    std::optional<float> duration;
    if (auto found = table->find("duration"); found != table->end()) duration = SecondsOf(found->second);
    // Without a delay the effect is applied during this call. With a delay the main loop is needed
    // to wait for it. The duration counts from the moment of applying: delay 2 and duration 3
    // remove the effect about 5 seconds after the command.
    auto found = table->find("delay");
    if (found == table->end()) {
      ApplyTheEffect(*target, *effect, table, duration, effects, gameContext->MainLoopUtility);
    } else if (gameContext->MainLoopUtility) {
      const float delay = SecondsOf(found->second);
      // The command has returned by the time this runs, so the texts are copied and the table,
      // service and loop are kept alive by shared pointers. ApplyTheEffect is static, so the
      // routine does not need the command object either.
      gameContext->MainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterTime(
          delay, [target = *target, effect = *effect, table, duration, effects, loop = gameContext->MainLoopUtility] {
            ApplyTheEffect(target, effect, table, duration, effects, loop);
          }));
    }
    return {};
  }

  // The tag is looked up when the effect is due.
  static void ApplyTheEffect(const std::string& pTarget, const std::string& pEffect, const library::ValueDictionaryPtr& pTable,
                             std::optional<float> pDuration, const std::shared_ptr<IUIAppliedEffectsManager>& pEffects,
                             const std::shared_ptr<library::IMainLoopUtility>& pLoop) {
    // After a delay the tag may match other controls than when the script ran, or none, which is
    // logged as a warning. Unlike LiveSelectables, this lookup is not filtered for active
    // controls.
    std::vector<engine::Selectable*> controls;
    if (!ScriptingTag::TryGet(pTarget, controls)) {
      Debug::LogWarning(LOG_FILTER, "CommandApplyEffect's target [" + pTarget + "] not found");
      return;
    }
    for (engine::Selectable* control : controls) {
      engine::GameObject* object = control->gameObject();
      pEffects->ApplyEffect(object, pEffect, pTable.get());
      // Each control gets its own removal routine, so one that disappears early does not affect
      // the others.
      if (pDuration && pLoop) {
        // The control may be destroyed while the effect lasts, so the routine keeps a Ref and
        // skips the removal if the object is gone.
        engine::Ref<engine::GameObject> kept(object);
        pLoop->StartRoutine(library::FrameRoutines::DelayAfterTime(*pDuration, [kept, pEffect, pEffects] {
          if (engine::GameObject* live = kept.Get()) pEffects->RemoveEffect(live, pEffect);
        }));
      }
    }
  }
};

// Clears the effects of the first control under the tag. It reads only the target key; an effect
// key in the table makes no difference.
class CommandRemoveEffect final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.RemoveEffect"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = TableArgument(pTable);
    if (!table) {
      Debug::LogError(LOG_FILTER, "CommandRemoveEffect called without a Table - needs a Table of data");
      return {};
    }
    const std::optional<std::string> target = TextAt(*table, "target");
    if (!target) {
      Debug::LogError(LOG_FILTER, "CommandRemoveEffect without a target");
      return {};
    }
    std::vector<engine::Selectable*> controls;
    if (!ScriptingTag::TryGet(*target, controls)) {
      Debug::LogError(LOG_FILTER, "CommandRemoveEffect's target button not found");
      return {};
    }
    // Looked up last, so a bad table or tag is reported without asking for the service.
    if (auto effects = FindService<IUIAppliedEffectsManager>(*gameContext, "applied-effects manager", GetCommandName())) {
      effects->RemoveEffects(controls.front()->gameObject());
    }
    return {};
  }
};

class CommandRemoveAllEffects final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.RemoveAllEffects"; }
  LuaRef Execute() override {
    if (auto effects = FindService<IUIAppliedEffectsManager>(*gameContext, "applied-effects manager", GetCommandName())) {
      effects->RemoveAllEffects();
    }
    return {};
  }
};

// Presses the first button under the tag, and tries toggles only when there is no button. The
// event is invoked directly, without testing whether the control is active or interactable.
class CommandPressButtonWithTag final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.PressButtonWithTag"; }
  LuaRef Execute(std::string pTag) override {
    std::vector<engine::Button*> buttons;
    if (ScriptingTag::TryGet(pTag, buttons)) {
      buttons.front()->onClick.Invoke();
      return {};
    }
    std::vector<engine::Toggle*> toggles;
    // Listeners are told true whatever the toggle showed before; the call raises the event and
    // does not set the toggle itself.
    if (ScriptingTag::TryGet(pTag, toggles)) toggles.front()->onValueChanged.Invoke(true);
    return {};
  }
};

// Picks a random window first and a random button within it, so the odds are even per window, not
// per button. With windows of 1 and 9 usable buttons, the lone button is pressed half the time and
// each of the nine once in 18.
class CommandPressRandomButton final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "UI.PressRandomButton"; }
  LuaRef Execute() override {
    const std::vector<IWindowUI*> windows = ShownWindows(*gameContext);
    const size_t n = windows.size();
    // Needed before the draw: with no windows, n - 1 would wrap around to a huge upper bound.
    if (n == 0) return {};
    const size_t a = std::uniform_int_distribution<size_t>(0, n - 1)(Generator());
    for (size_t i = 0; i < n; ++i) {
      // Starting at a and wrapping visits each window once: with n = 3 and a = 2 the order is 2,
      // 0, 1. Later windows are reached only if the earlier ones had nothing to press.
      std::vector<engine::Button*> buttons = windows[(a + i) % n]->sceneObject()->GetComponentsInChildren<engine::Button>();
      // Inactive buttons are removed before the draw, so they neither take up a chance nor hide
      // that a window has no usable button.
      std::erase_if(buttons, [](engine::Button* pButton) { return !pButton->isActiveAndEnabled(); });
      const size_t m = buttons.size();
      if (m == 0) continue;
      const size_t b = std::uniform_int_distribution<size_t>(0, m - 1)(Generator());
      for (size_t j = 0; j < m; ++j) {
        // The same wrap-around within the window: with m = 4 and b = 3 the order is 3, 0, 1, 2, so
        // one button that cannot be pressed does not end the search.
        engine::Button* button = buttons[(b + j) % m];
        // Any interactable button counts: a scene wires its click through persistent listeners.
        if (button->interactable()) {
          button->onClick.Invoke();
          // Must return right after the click: a listener may close windows, and the raw pointers
          // in both lists could then dangle.
          return {};
        }
      }
    }
    return {};
  }
};

// Resolves the scroll view, viewport and item tags in that order and stops at the first that
// matches nothing, logging which one it was. Nothing is scrolled unless all three are found.
class CommandScrollTo final : public CommandBaseSynchronous<std::string, std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "UI.ScrollTo"; }
  LuaRef Execute(std::string pScrollViewTag, std::string pViewportTag, std::string pItemTag) override {
    std::vector<engine::ScrollRect*> areas;
    if (!ScriptingTag::TryGet(pScrollViewTag, areas)) {
      Debug::LogError(LOG_FILTER, "Command ScrollTo has a bad 'scrollViewTag', none found: " + pScrollViewTag);
      return {};
    }
    std::vector<ScriptingTag*> viewports;
    if (!ScriptingTag::TryGet(pViewportTag, viewports)) {
      Debug::LogError(LOG_FILTER, "Command ScrollTo has a bad 'viewPortTag', none found: " + pViewportTag);
      return {};
    }
    std::vector<ScriptingTag*> items;
    if (!ScriptingTag::TryGet(pItemTag, items)) {
      Debug::LogError(LOG_FILTER, "Command ScrollTo has a bad 'scrolltoTag', none found: " + pItemTag);
      return {};
    }
    // With several matches, the first of each tag is used.
    GameUtil::SetVerticalPositionOfScrollItemInView(0.5f, areas.front(), RectOf(viewports.front()->gameObject()),
                                                    RectOf(items.front()->gameObject()), 0.5f);
    return {};
  }
};

// Scrolls the first endless list tagged with the panel tag so that its first entry whose value at
// the "/"-separated data path is the reference text sits in the middle of the list.
class CommandInfiniteScrollTo final : public CommandBaseSynchronous<std::string, std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "UI.InfiniteScrollTo"; }
  LuaRef Execute(std::string pPanelTag, std::string pDataPath, std::string pReference) override {
    std::vector<InfiniteItemPanel*> panels;
    if (!ScriptingTag::TryGet(pPanelTag, panels) || panels.empty()) {
      Debug::LogError(LOG_FILTER, "Command ScrollTo has a bad 'panelTag', none found: " + pPanelTag);
      return {};
    }
    // The match function is built from the path and the reference text. pReference is this call's
    // own copy and is not used again, so it can be moved.
    panels.front()->ScrollToDataMatch(
        InfiniteItemPanelUtil::ConstructExistsByPathAndReferenceFunc(pDataPath, std::move(pReference)), 0.5f, 0.5f);
    return {};
  }
};

class CommandScriptingTagOnScreen final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "UI.TagOnScreen"; }
  LuaRef Execute(std::string pTag) override {
    std::vector<ScriptingTag*> tagged;
    ScriptingTag::TryGet(pTag, tagged);
    // Stays false when the tag matches nothing. One visible object is enough for true, and the ||
    // then skips the test for the rest.
    bool onScreen = false;
    // On screen: all four corners inside the root canvas of the tagged object's canvas.
    for (ScriptingTag* tag : tagged) onScreen = onScreen || UIUtilityExtension::IsRectTransformOnScreen(RectOf(tag->gameObject()));
    return commandExecutor->ScriptInstance()->Make(onScreen);
  }
};

// The work is done in AshveldCommandLibrary::PushTemplate, which takes the context as an argument
// and so can also be called without a command.
class CommandPushTemplate final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.PushTemplate"; }
  LuaRef Execute(LuaRef pTable) override {
    AshveldCommandLibrary::PushTemplate(*gameContext, pTable);
    return {};
  }
};

class CommandUpdateTemplate final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.UpdateTemplate"; }
  LuaRef Execute(LuaRef pTable) override {
    auto table = TableArgument(pTable);
    if (!table) {
      Debug::LogError(LOG_FILTER, "CommandUpdateTemplate called without a Table - needs a Table of data");
      return {};
    }
    const std::optional<std::string> target = TextAt(*table, "target");
    if (!target) {
      Debug::LogError(LOG_FILTER, "CommandUpdateTemplate is missing target data!");
      return {};
    }
    if (auto contents = FindService<IVariableContentManager>(*gameContext, "variable content manager", GetCommandName())) {
      // The whole table is passed as the new context, including the target key itself.
      contents->UpdateContentContext(*target, *table, false);
    }
    return {};
  }
};

class CommandPopTemplate final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "UI.PopTemplate"; }
  LuaRef Execute(LuaRef pName) override {
    // An argument that is not a string, such as nil, becomes an empty name, which PopTemplate
    // takes as "any template". The IsString test also guards the dereference of the optional.
    AshveldCommandLibrary::PopTemplate(*gameContext, pName.IsString() ? *pName.AsString() : std::string());
    return {};
  }
};

}  // namespace

// The only way from this source file into the factories: the command classes are local to it, so a
// new command needs its own Offer line.
void AddFocusCommands(CommandFactories& pFactories) {
  Offer<CommandPushTemplate>(pFactories);
  Offer<CommandUpdateTemplate>(pFactories);
  Offer<CommandPopTemplate>(pFactories);
  Offer<CommandScrollTo>(pFactories);
  Offer<CommandInfiniteScrollTo>(pFactories);
  Offer<CommandInputEnable>(pFactories);
  Offer<CommandInputDisable>(pFactories);
  Offer<CommandFocusBlockInput>(pFactories);
  Offer<CommandCustomFocusBlockInput>(pFactories);
  Offer<CommandFocusButton>(pFactories);
  Offer<CommandEndFocus>(pFactories);
  Offer<CommandPressButtonWithTag>(pFactories);
  Offer<CommandFocusScrollArea>(pFactories);
  Offer<CommandFocusSceneObject>(pFactories);
  Offer<CommandApplyEffect>(pFactories);
  Offer<CommandRemoveEffect>(pFactories);
  Offer<CommandRemoveAllEffects>(pFactories);
  Offer<CommandForceAllUIInputs>(pFactories);
  Offer<CommandPressRandomButton>(pFactories);
  Offer<CommandScriptingTagOnScreen>(pFactories);
}

}  // namespace commands

void AshveldCommandLibrary::PushTemplate(GameContext& pContext, const lua::LuaRef& pTemplate) {
  auto table = commands::TableArgument(pTemplate);
  if (!table) {
    Debug::LogError(commands::LOG_FILTER, "CommandPushTemplate called without a Table - needs a Table of data");
    return;
  }
  // The key must be present; a value that TextAt cannot read as text is then taken as an empty
  // reference.
  if (!table->contains("target")) {
    Debug::LogError(commands::LOG_FILTER, "CommandPushTemplate is missing target data!");
    return;
  }
  const std::string reference = commands::TextAt(*table, "target").value_or("");
  // A script that names no layer gets its window on the "Tutorial" layer.
  const std::string layer = commands::TextAt(*table, "layer").value_or("Tutorial");
  if (WindowUIStack* stack = commands::CurrentGameStack(pContext)) {
    // The window data receives the shared pointer to the table, so the script's values live on
    // after this call. Without a game stack nothing is opened.
    stack->OpenWindow(std::make_shared<VariableContentUIData>(layer, true, reference, table));
  }
}

void AshveldCommandLibrary::PopTemplate(GameContext& pContext, const std::string& pTemplateName) {
  WindowUIStack* stack = commands::CurrentGameStack(pContext);
  if (stack == nullptr) return;
  // The search covers windows with the scene name of the content window. The cast makes sure the
  // data really is of that type before its reference is compared, and an empty name accepts any of
  // them: "intro" matches only a window opened with the target "intro".
  IWindowUI* window = WindowUIStackHelper::FindWindow(VariableContentUIData::SCENE_NAME, stack->GetStackLayers(),
                                                      [&pTemplateName](const WindowUIData& pData) {
                                                        const auto* content = dynamic_cast<const VariableContentUIData*>(&pData);
                                                        return content != nullptr &&
                                                               (pTemplateName.empty() || content->contentReference == pTemplateName);
                                                      });
  // No match is not an error, so a script can pop a template that is already closed.
  if (window != nullptr) stack->CloseWindow(window);
}

}  // namespace vyk::quillon
