#pragma once
// IScriptingManager: the script process manager as the rest of the client sees it: starting and
// stopping script processes (one interpreter each, its id the script path it was started with),
// setting their globals and sending them script events. The scripting bridge implements it.
//
// StartScriptProcess starts the script at a path with the given parameters (one script global
// per entry, null for none); the return callback, when not empty, receives the script's return
// value (as a tagged value) when the script's main routine ends. Starting a path that is live
// restarts it.
//
// Every operation has a neutral default, so a client without script processes (and the test
// fakes of the layers below) need override only what they use; the default start logs an error
// naming the script, so a request that cannot run is never silent.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Delegate.h"
#include "core/Value.h"
#include "log/Debug.h"

namespace vyk::quillon {

class IScriptProcessor;

class IScriptingManager {
 public:
  using ReturnCallback = library::Delegate<void(const library::Value&)>;
  using ProcessStartedListener = library::Delegate<void(const std::string& pId, IScriptProcessor* pProcessor)>;

  virtual ~IScriptingManager() = default;
  virtual void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                                  const ReturnCallback& pOnScriptReturnCallback) {
    (void)pParameters;
    (void)pOnScriptReturnCallback;
    Debug::LogError(DebugFilterConsts::UTILITY, "This scripting manager starts no script processes; not started: " + pScriptPath);
  }
  virtual void StopScriptProcess(const std::string& pId) { (void)pId; }
  virtual void StopAllScriptProcesses() {}
  virtual bool IsProcessExistent(const std::string& pId) const {
    (void)pId;
    return false;
  }
  // Sets a global integer in the one process with that id.
  virtual void SetVariable(const std::string& pName, int32_t pValue, const std::string& pScriptId) {
    (void)pName;
    (void)pValue;
    (void)pScriptId;
  }
  // Sets a global integer in every process.
  virtual void SetVariable(const std::string& pName, int32_t pValue) {
    (void)pName;
    (void)pValue;
  }
  virtual void SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) = 0;
  virtual void SendTargetEvent(const std::string& pEventName, const std::string& pScriptId,
                               const std::vector<library::Value>& pArguments) {
    (void)pEventName;
    (void)pScriptId;
    (void)pArguments;
  }
  virtual void SubscribeOnProcessStarted(const ProcessStartedListener& pListener) { (void)pListener; }
  virtual void UnsubscribeOnProcessStarted(const ProcessStartedListener& pListener) { (void)pListener; }
  virtual std::vector<std::string> GetProcessInstanceIds() const { return {}; }
};

}  // namespace vyk::quillon
