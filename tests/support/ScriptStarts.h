#pragma once
// A scripting manager for window tests that records each script process started, with its
// parameters, and ignores events.

#include <string>
#include <vector>

#include "app/services/IScriptingManager.h"
#include "core/Value.h"

namespace vyk::quillon::testing {

class ScriptStarts final : public IScriptingManager {
 public:
  void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                          const ReturnCallback&) override {
    paths.push_back(pScriptPath);
    parameters.push_back(pParameters);
  }
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}

  std::vector<std::string> paths;
  std::vector<library::ValueDictionaryPtr> parameters;
};

}  // namespace vyk::quillon::testing
