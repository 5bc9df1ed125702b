#pragma once
// IBlobManager: the least the application frame reads of the per-player save store: the text
// saved under a key, as a task (an empty text when nothing is saved).
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IBlobManager {
 public:
  virtual ~IBlobManager() = default;
  virtual std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) = 0;
};

}  // namespace vyk::quillon
