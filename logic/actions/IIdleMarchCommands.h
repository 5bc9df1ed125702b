#pragma once
// IIdleMarchCommands: the idle march commands the server actions send. The idle march service
// implements it; every task fails on an error reply, a connection failure and a time-out.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IIdleMarchCommands {
 public:
  virtual ~IIdleMarchCommands() = default;
  // Records the chosen reward (when it changed) and starts the idle march; fails when the
  // choice cannot be saved (then nothing is sent).
  virtual std::shared_ptr<library::ITask<void>> SetIdleMarchRewardId(const std::string& pReference) = 0;
  virtual std::shared_ptr<library::ITask<void>> EndIdleMarch() = 0;
};

}  // namespace vyk::quillon
