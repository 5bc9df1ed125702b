/*
 * Runs the frame-stepped side of asynchronous commands. RunCommandInternal draws an id, has
 * StartNestedRoutine hand the wrapped body to the main loop and returns a tail call that yields
 * the caller under that id. ExecuteRoutine then steps the body and at the end asks the executor to
 * resume the same id. runningRoutines holds the handle of each started body until it ends, and
 * Reset stops bodies through these handles.
 */
#include "scripting/commands/CommandBase.h"

#include <fmt/format.h>

namespace vyk::quillon {

engine::Routine CommandBaseAsynchronousCore::WaitOneFrame() { co_await engine::WaitForNextFrame{}; }

std::string CommandBaseAsynchronousCore::GetNextRoutineId() {
  ++asyncCommandTicket;
  return fmt::format("_routine_{1}_{0}", GetCommandClassName(), asyncCommandTicket);
}

lua::LuaTailCall CommandBaseAsynchronousCore::RunCommandInternal(engine::Routine pBody) {
  const std::string id = GetNextRoutineId();
  if (!StartNestedRoutine(ExecuteRoutine(std::move(pBody), id), id)) return {};
  return lua::LuaTailCall{commandExecutor->FuncYield(), id};
}

bool CommandBaseAsynchronousCore::StartNestedRoutine(engine::Routine pWrapper, const std::string& pRoutineId) {
  if (runningRoutines.count(pRoutineId) != 0) return false;
  if (!gameContext || !gameContext->MainLoopUtility) return false;
  // Keep the slot before the first step runs: the wrapper's first step only waits a frame.
  runningRoutines[pRoutineId] = engine::Coroutine();
  engine::Coroutine handle = gameContext->MainLoopUtility->StartRoutine(std::move(pWrapper));
  if (!handle) {
    runningRoutines.erase(pRoutineId);
    return false;
  }
  runningRoutines[pRoutineId] = handle;
  return true;
}

engine::Routine CommandBaseAsynchronousCore::ExecuteRoutine(engine::Routine pBody, std::string pRoutineId) {
  lua::LuaRef result;
  // The calling Lua routine parks inside the command call; the body starts at the next frame.
  co_await engine::WaitForNextFrame{};
  while (pBody.Step()) {
    // A yielded Lua value ends the call at once: the body is not stepped again, so code after that
    // yield does not run.
    if (const auto* value = pBody.CurrentAs<lua::LuaRef>()) {
      result = *value;
      break;
    }
    if (pBody.CurrentAs<AbandonAsyncCall>() != nullptr) {
      runningRoutines.erase(pRoutineId);
      co_return;
    }
    const std::any instruction = pBody.Current();
    if (instruction.has_value()) {
      co_yield instruction;
    } else {
      co_await engine::WaitForNextFrame{};
    }
  }
  // The slot goes before the script resumes: if the resumed code leads to a Reset, that would
  // otherwise try to stop this very routine while it is running.
  runningRoutines.erase(pRoutineId);
  commandExecutor->ResumeRoutineAfterAsyncCommand(pRoutineId, result);
}

void CommandBaseAsynchronousCore::Reset() {
  if (gameContext && gameContext->MainLoopUtility) {
    for (auto& [id, handle] : runningRoutines) {
      if (handle) gameContext->MainLoopUtility->StopRoutine(handle);
    }
  }
  runningRoutines.clear();
}

}  // namespace vyk::quillon
