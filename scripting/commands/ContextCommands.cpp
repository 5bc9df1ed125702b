// The context, map, battle replay and cinematics commands of the game library. The context
// switches complete only by the transition's notification; the replay commands act on the replay
// present at the time; a preset combat is run by the shared logic and shown as a replay context.
#include "app/runtime/FrameRoutines.h"
#include "app/services/ScriptingTag.h"
#include "app/flow/TransitionNotifications.h"
#include "assets/input/CinematicsUtil.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/GameUtil.h"
#include "log/Debug.h"
#include "platform/engine/Camera.h"
#include "scripting/GameScriptHostTypes.h"
#include "scripting/commands/GameCommandSupport.h"
#include "scripting/commands/IBattleContextLauncher.h"
#include "scripting/commands/IBattleReplayControls.h"
#include "scripting/commands/IMapEntitySelection.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "scripting/shared/SharedLogicRecords.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::commands {

namespace {

using lua::LuaRef;

// Seconds between making a team visible and asking for a new camera weighting. Only showing a team
// waits; hiding one asks at once.
constexpr float SHOW_TEAM_CAMERA_DELAY_SECONDS = 3.0f;

// No value stands for two cases: there is no context manager, or it reports no current context.
// The callers treat both as not being on their target.
std::optional<std::string> CurrentContextName(GameContext& pContext) {
  return pContext.ContextManager ? pContext.ContextManager->GetCurrentContextName() : std::nullopt;
}

// One body serves both switches. Target is the context name that counts as arrived, Transition
// picks the command names, the notification and the window data, and WaitForAContext makes the
// command hold until some context exists before it compares.
template <const char* Target, TransitionContext Transition, bool WaitForAContext>
class CommandContextGoTo final : public CommandBaseAsynchronous<> {
 public:
  std::string GetCommandName() const override {
    return Transition == TransitionContext::PlayerBase ? "Context.GoToBase" : "Context.GoToMap";
  }
  std::string_view GetCommandClassName() const override {
    return Transition == TransitionContext::PlayerBase ? "CommandContextGoToBase" : "CommandContextGoToMap";
  }
  engine::Routine Execute() override { return Switch(); }

 private:
  // Adding and removing the listener both take their key from here, so the two cannot drift apart.
  static const library::NotificationKey<>& Done() {
    return Transition == TransitionContext::PlayerBase ? TransitionNotifications::TRANSITION_TO_BASE
                                                       : TransitionNotifications::TRANSITION_TO_MAP;
  }

  engine::Routine Switch() {
    // The flag is shared with the listener, which keeps its own reference. A copy of the listener
    // that outlives this routine therefore still writes to valid memory.
    auto arrived = std::make_shared<bool>(false);
    const library::NotifyDelegate<> listener([arrived] { *arrived = true; });
    // The center is held for the whole call, so the listener is removed from the same center it
    // was added to, even if the context's field changes in between.
    std::shared_ptr<library::INotificationCenter> center = gameContext->NotificationCenter;
    // Listening starts before the context is read and before the window is opened. A transition
    // that finishes quickly would otherwise be missed, and the last loop would never end.
    if (center) center->AddListener(Done(), listener);
    // The listener belongs to this call alone, also when the call is stopped.
    struct Unlisten {
      std::shared_ptr<library::INotificationCenter> center;
      library::NotifyDelegate<> listener;
      // Runs on both ways out of the routine and also when its suspended frame is destroyed, which
      // a plain call after the loop would not cover.
      ~Unlisten() {
        if (center) center->RemoveListener(Done(), listener);
      }
    } unlisten{center, listener};
    std::optional<std::string> current;
    // The base switch lets one frame end before its first look, even when a context is already
    // there, and then looks again each frame until a name appears. The map switch looks once, at
    // once; no name then simply counts as not being on the map.
    if constexpr (WaitForAContext) {
      co_await engine::WaitForEndOfFrame{};
      current = CurrentContextName(*gameContext);
      while (!current) {
        co_await engine::WaitForEndOfFrame{};
        current = CurrentContextName(*gameContext);
      }
    } else {
      current = CurrentContextName(*gameContext);
    }
    // Already there: no window is opened, so this call sets off no transition to wait for. It ends
    // after one frame instead of entering the loop below.
    if (current && *current == Target) {
      co_await engine::WaitForNextFrame{};
      co_return;
    }
    // Opening this window is the only step by which the command asks for the switch. From here on
    // it only watches the flag.
    if (WindowUIManager* windows = gameContext->WindowManager()) {
      if (WindowUIStack* system = windows->SystemStack()) system->OpenWindow(std::make_shared<TransitionUIData>(Transition));
    }
    while (!*arrived) co_await engine::WaitForEndOfFrame{};
  }
};
// Named arrays are needed because a string literal cannot be a template argument. Their addresses
// also serve as identities, which CommandIsContext uses to pick its name.
constexpr char BASE_CONTEXT[] = "MainBaseContext";
constexpr char MAP_CONTEXT[] = "MapContext";
using CommandContextGoToBase = CommandContextGoTo<BASE_CONTEXT, TransitionContext::PlayerBase, true>;
using CommandContextGoToMap = CommandContextGoTo<MAP_CONTEXT, TransitionContext::Map, false>;

// Unlike the two switches this one does not wait: the script goes on as soon as the pop has been
// asked for.
class CommandContextPop final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "Context.Pop"; }
  LuaRef Execute() override {
    GameUtil::PopContext();
    return {};
  }
};

template <const char* Target>
class CommandIsContext final : public CommandBaseSynchronous<> {
 public:
  // This compares addresses, not text, which works because Target is the very array named in the
  // alias. The test in Execute compares text, since its left side is a std::string.
  std::string GetCommandName() const override { return Target == BASE_CONTEXT ? "Context.IsOnBase" : "Context.IsOnMap"; }
  LuaRef Execute() override {
    const std::optional<std::string> current = CurrentContextName(*gameContext);
    return commandExecutor->ScriptInstance()->Make(current && *current == Target);
  }
};
using CommandIsContextBase = CommandIsContext<BASE_CONTEXT>;
using CommandIsContextMap = CommandIsContext<MAP_CONTEXT>;

class CommandGetPlayerBasePosition final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "Map.GetMyBasePosition"; }
  LuaRef Execute() override {
    // The cell (-1, -1) means no known base. It is kept when there is no data center, no shared
    // record, or a record without a base cell, so the script gets a point in all of these cases
    // and never nil.
    library::Point2D cell(-1, -1);
    if (gameContext->DataCenter) {
      if (auto record = gameContext->DataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) {
        cell = record->GetPlayerBaseCell().value_or(cell);
      }
    }
    return GameScriptHostTypes::Make(*commandExecutor->ScriptInstance(), cell);
  }
};

class CommandSelectMapEntity final : public CommandBaseSynchronous<int32_t, int32_t> {
 public:
  std::string GetCommandName() const override { return "Map.SelectEntityAtLocation"; }
  // The two numbers are the x and y of the cell, in that order. The result is nil whether or not
  // the service was found.
  LuaRef Execute(int32_t param0, int32_t param1) override {
    if (auto map = FindService<IMapEntitySelection>(*gameContext, "map entity selection", GetCommandName())) {
      map->FocusEntityAtLocation(library::Point2D(param0, param1));
    }
    return {};
  }
};

class ReplayCommand : public CommandBaseSynchronous<int32_t> {
 protected:
  // Joins two cases into null: the service is missing, or it has no replay now. The team commands
  // then need a single test and answer false.
  std::shared_ptr<IBattleReplayControls> Replay() {
    auto controls = FindService<IBattleReplayControls>(*gameContext, "battle replay controls", GetCommandName());
    return controls && controls->HasReplay() ? controls : nullptr;
  }
  LuaRef Answer(bool pValue) { return commandExecutor->ScriptInstance()->Make(pValue); }
};

class CommandBattleReplayHideTeam final : public ReplayCommand {
 public:
  std::string GetCommandName() const override { return "BattleReplay.HideTeam"; }
  LuaRef Execute(int32_t pTeamId) override {
    auto replay = Replay();
    if (!replay) return Answer(false);
    // The visibility is set before the weighting is asked for. True means that a replay was
    // present; the command does not check that the team id exists in it.
    replay->SetTeamVisible(pTeamId, false);
    replay->ModifyCameraTargetWeighting();
    return Answer(true);
  }
};

class CommandBattleReplayShowTeam final : public ReplayCommand {
 public:
  std::string GetCommandName() const override { return "BattleReplay.ShowTeam"; }
  LuaRef Execute(int32_t pTeamId) override {
    auto replay = Replay();
    if (!replay) return Answer(false);
    replay->SetTeamVisible(pTeamId, true);
    if (gameContext->MainLoopUtility) {
      // On the replay present when the delay ends; none then: nothing.
      gameContext->MainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterTime(SHOW_TEAM_CAMERA_DELAY_SECONDS, [replay] {
        if (replay->HasReplay()) replay->ModifyCameraTargetWeighting();
      }));
    }
    return Answer(true);
  }
};

class CommandEnableBattleReplayTaunts final : public CommandBaseSynchronous<bool> {
 public:
  std::string GetCommandName() const override { return "BattleReplay.EnableTaunts"; }
  LuaRef Execute(bool pEnable) override {
    auto controls = FindService<IBattleReplayControls>(*gameContext, "battle replay controls", GetCommandName());
    // False means either that the service is missing or that it refused; the script cannot tell
    // which. Presence of a replay is not tested here but left to the service.
    return commandExecutor->ScriptInstance()->Make(controls != nullptr && controls->SetTauntsEnabled(pEnable));
  }
};

class CommandPauseBattleReplayExecution final : public CommandBaseSynchronous<bool> {
 public:
  std::string GetCommandName() const override { return "BattleReplay.PauseExecution"; }
  LuaRef Execute(bool pPause) override {
    auto controls = FindService<IBattleReplayControls>(*gameContext, "battle replay controls", GetCommandName());
    return commandExecutor->ScriptInstance()->Make(controls != nullptr && controls->PauseExecution(pPause));
  }
};

class CommandCinematicsViewCamera final : public CommandBaseSynchronous<std::string, float> {
 public:
  std::string GetCommandName() const override { return "Cinematics.ViewCamera"; }
  LuaRef Execute(std::string scriptingTagId, float pTime) override {
    std::vector<engine::VirtualCamera*> cameras;
    // When several cameras carry the tag, the first one is used. Reading the front element relies
    // on TryGet returning true only with a filled list.
    if (ScriptingTag::TryGet(scriptingTagId, cameras)) CinematicsUtil::GoToCamera(cameras.front(), pTime);
    return {};
  }
};

class CommandCinematicsResetCamera final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "Cinematics.ResetCamera"; }
  LuaRef Execute() override {
    CinematicsUtil::ResetCamera();
    return {};
  }
};

class CommandRunPresetCombat final : public CommandBaseSynchronous<std::string, std::string, double, std::string> {
 public:
  std::string GetCommandName() const override { return "System.PresetCombat"; }
  // The script gets nil on every path, so success shows only by the replay appearing. The combat
  // is run before the launcher is looked up and has taken place even when no replay can be shown.
  LuaRef Execute(std::string attackerRef, std::string defenderRef, double randomSeed, std::string scenarioName) override {
    auto shared = FindService<ISharedScriptingManager>(*gameContext, "shared scripting manager", GetCommandName());
    if (!shared) return {};
    std::shared_ptr<SimCombatReport> report = shared->RunPresetCombat(attackerRef, defenderRef, randomSeed);
    if (!report) {
      // The report stored before belongs to another combat: nothing is replayed.
      Debug::LogError(LOG_FILTER, "The preset combat of \"" + attackerRef + "\" against \"" + defenderRef +
                                      "\" failed: no replay is shown.");
      return {};
    }
    auto launcher = FindService<IBattleContextLauncher>(*gameContext, "battle context launcher", GetCommandName());
    if (!launcher) return {};
    // The report is handed over here and must not be used afterwards. If the launcher makes no
    // context, nothing is pushed.
    if (auto context = launcher->MakeReplayContext(std::move(report), scenarioName)) GameUtil::PushContext(std::move(context));
    return {};
  }
};

}  // namespace

// The command classes are local to this source, so a new one reaches scripts only by a line here.
// The names are all distinct, so none of these entries replaces another.
void AddContextCommands(CommandFactories& pFactories) {
  Offer<CommandIsContextMap>(pFactories);
  Offer<CommandIsContextBase>(pFactories);
  Offer<CommandContextGoToMap>(pFactories);
  Offer<CommandContextGoToBase>(pFactories);
  Offer<CommandContextPop>(pFactories);
  Offer<CommandGetPlayerBasePosition>(pFactories);
  Offer<CommandSelectMapEntity>(pFactories);
  Offer<CommandCinematicsViewCamera>(pFactories);
  Offer<CommandCinematicsResetCamera>(pFactories);
  Offer<CommandRunPresetCombat>(pFactories);
  Offer<CommandPauseBattleReplayExecution>(pFactories);
  Offer<CommandEnableBattleReplayTaunts>(pFactories);
  Offer<CommandBattleReplayHideTeam>(pFactories);
  Offer<CommandBattleReplayShowTeam>(pFactories);
}

}  // namespace vyk::quillon::commands
