#pragma once
// IScriptingManager: the least the application frame needs of the scripting bridge: raising a
// global script event, which every script process receives.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Value.h"

namespace vyk::quillon {

class IScriptingManager {
 public:
  virtual ~IScriptingManager() = default;
  virtual void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) = 0;
};

}  // namespace vyk::quillon
