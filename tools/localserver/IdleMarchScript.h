#pragma once
// IdleMarchScript: the local server's answers to the idle march requests (test scaffolding),
// installed as handlers on a GameProtocol (in place of any earlier handlers of these classes).
// The server holds whether a march is out and since when:
//   - "GetIdleMarchStatusNetRequest" answers a GetIdleMarchStatusNetResponse with "status"
//     {"startedAt": the start, server epoch ms; 0 while none is out};
//   - "StartIdleMarchNetRequest" sends a march out at the server's time now (a march already out
//     keeps its start) and answers the status;
//   - "EndIdleMarchNetRequest" brings the march home and answers an EndIdleMarchNetResponse whose
//     "Rewards" are `rewards` (Obtainable members "Type", "SubType", "Amount"); with no march out
//     the answer holds no rewards;
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500 and
//     changes nothing.
//
// Thread safety: the handlers run on the server's TCP thread; the state is atomic and may be
// read from any thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

// The gold (resource GameProtocol::SAMPLE_GOLD_ID) the sample world's idle march brings home.
inline constexpr int64_t SAMPLE_IDLE_MARCH_GOLD = 50;

struct IdleMarchOptions {
  // The start of a march out when the server starts (server epoch ms; 0: none).
  int64_t startedAt = 0;
  nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
  std::set<std::string> failing;
};

class IdleMarchScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;

  explicit IdleMarchScript(IdleMarchOptions pOptions = {});

  void Install(GameProtocol& pProtocol) const;

  // The start of the march out (server epoch ms), 0 while none is.
  int64_t StartedAt() const { return state->startedAt.load(); }

  // The obtainable a reward list holds, in the members the client reads.
  static nlohmann::ordered_json Reward(int32_t pType, int32_t pSubType, int64_t pAmount);

 private:
  struct State {
    std::atomic<int64_t> startedAt{0};
  };
  std::shared_ptr<const IdleMarchOptions> options;
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace vyk::localserver
