#pragma once
// IScriptingManager: the least the application frame needs of the scripting bridge: raising a
// global script event, which every script process receives, and starting a script process.
//
// StartScriptProcess starts the script at a path with the given parameters (one script global
// per entry, null for none); the return callback, when not empty, receives the script's
// return value when the process ends. A manager that runs no script processes keeps the
// default, which starts nothing and logs an error naming the script, so a request that
// cannot run is never silent.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Delegate.h"
#include "core/Value.h"
#include "diag/Debug.h"

namespace vyk::quillon {

class IScriptingManager {
 public:
  using ReturnCallback = library::Delegate<void(const library::Value&)>;

  virtual ~IScriptingManager() = default;
  virtual void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) = 0;
  virtual void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                                  const ReturnCallback& pOnScriptReturnCallback) {
    (void)pParameters;
    (void)pOnScriptReturnCallback;
    Debug::LogError(DebugFilterConsts::UTILITY, "This scripting manager starts no script processes; not started: " + pScriptPath);
  }
};

}  // namespace vyk::quillon
