#pragma once
// ITechManager: the research commands the named actions send. Each returns the task of its
// request, which fails on an error reply, on a connection failure and for an unknown id (then
// nothing is sent).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class ITechManager {
 public:
  virtual ~ITechManager() = default;
  virtual std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t pTechID) = 0;
  virtual std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t pTechID) = 0;
  // True while a research runs.
  virtual bool IsTechQueueBusy() const = 0;
  // The free finish of a running research (the speed-up request without items); the server
  // checks the free-finish window.
  virtual void FinishTechForFree(int32_t /*pTechID*/) {}
};

}  // namespace vyk::quillon
