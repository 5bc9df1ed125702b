#pragma once
// IStartupControl: what the session start-up steps ask of the start-up manager: halting the
// start-up until a task ends, and restarting it.
//
// Guarantees an implementation keeps:
//   - HaltGameStartupForGameUpdate: the start-up stops at the end of the step in progress,
//     pOnStartupHalted is called once to get the task to wait for, and the start-up runs
//     again from the beginning once that task has finished, whatever its outcome.
//   - HandleServerDisconnection(id) and RestartGame(): the start-up runs again from the
//     beginning (the session's reset callbacks first). Ids used: 10000 (lost server
//     connection), -1000 (game data update).
//   - None of the three runs the restart inside the call: a caller may be deep inside a
//     connection event or a step of the start-up itself.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IStartupControl {
 public:
  using HaltTaskSource = std::function<std::shared_ptr<library::ITask<void>>()>;

  static constexpr int32_t LOST_SERVER_CONNECTION = 10000;
  static constexpr int32_t GAME_DATA_UPDATE = -1000;

  virtual ~IStartupControl() = default;
  virtual void HaltGameStartupForGameUpdate(HaltTaskSource pOnStartupHalted) = 0;
  virtual void HandleServerDisconnection(int32_t pErrorId) = 0;
  virtual void RestartGame() = 0;
};

}  // namespace vyk::quillon
