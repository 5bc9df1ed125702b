#pragma once
// IScriptProcessor: the host side of one script process (one interpreter running one script):
// its id, events, globals and chunks. The scripting bridge implements it; what runs chunks with
// Lua callbacks is the bridge's own (ICommandExecutor).
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"

namespace vyk::quillon {

class IScriptProcessor {
 public:
  virtual ~IScriptProcessor() = default;
  // The process id: the script path it was started with.
  virtual const std::string& ID() const = 0;
  virtual void SendEvent(const std::string& pEventName, const std::vector<library::Value>& pParameters) = 0;
  virtual void Reset() = 0;
  // Compiles the text as a chunk of that name (a syntax error goes to the caller).
  virtual void LoadScript(const std::string& pName, const std::string& pScriptText) = 0;
  virtual bool HasScript(const std::string& pName) const = 0;
  virtual int32_t GetRunningInstancesCount(const std::string& pName) const = 0;
  virtual void SetVariable(const std::string& pName, const library::Value& pValue) = 0;
  virtual void SetVariables(const library::ValueDictionary& pVariables) = 0;
};

}  // namespace vyk::quillon
