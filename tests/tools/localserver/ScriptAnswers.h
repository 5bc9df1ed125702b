// What a test of the local server's scripts asks of the protocol: the actions its handler of a
// request class answers with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver::testing {

// The actions the handler of pClass answers pRequest with; none, and a test failure, when no
// handler takes that class.
inline std::vector<ScriptedAction> Answer(GameProtocol& pProtocol, const std::string& pClass,
                                          const nlohmann::ordered_json& pRequest = nlohmann::ordered_json::object()) {
  const auto handler = pProtocol.FindHandler(pClass);
  if (!handler) {
    ADD_FAILURE() << "no handler for " << pClass;
    return {};
  }
  return handler(pRequest);
}

}  // namespace vyk::localserver::testing
