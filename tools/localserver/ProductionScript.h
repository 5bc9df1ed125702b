#pragma once
// ProductionScript: the local server's answers to the boost and manufacturing requests (test
// scaffolding), installed as handlers on a GameProtocol:
//   - "GetBoostsNetRequest" answers the scripted player boosts and timed boosts; a timed boost
//     is given as its length and how long it still runs, and is sent with start and end times
//     on the server's clock (now - (length - remaining), now + remaining);
//   - "StartManufacturingForBuildingNetRequest" answers a SuccessNetResponse and then pushes a
//     ManufacturingsUpdatedNetResponse with the queue "building_slot_<building id>" of the
//     scripted obtainable times the amount, running amount x seconds per piece;
//   - "StartInstantManufacturingForBuildingNetRequest" and
//     "SpeedUpManufacturingsWithPremiumNetRequest" answer a SuccessNetResponse;
//     "SpeedUpManufacturingWithItemsNetRequest" the queue's scripted new remaining time;
//     "FinishManufacturingsNetRequest" a ManufacturingsFinishedNetResponse;
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500 instead;
//   - GrantTimedBoost(item, boost, length): a timed boost begun now (an item's use); the answer
//     is the BoostsUpdatedNetResponse push of the boost and of every timed boost still running,
//     which later boost replies list too;
//   - SetOnTrained(make): the pushes that follow the units an order made (its obtainable, the
//     amount multiplied in), pushed at once after an instant order and when a timed order's time
//     is over.
//
// Thread safety: the handlers run on the server's TCP thread; the options are fixed at
// construction, the granted boosts and the hook are under one lock.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct ScriptedBoost {
  int32_t id = 0;
  int64_t additive = 0;
  float percent = 0.0F;
};

struct ScriptedTimedBoost {
  int32_t itemId = 0;
  ScriptedBoost boost;
  int64_t lengthMs = 0;
  int64_t remainingMs = 0;
};

struct ProductionOptions {
  std::vector<ScriptedBoost> boosts;
  std::vector<ScriptedTimedBoost> timedBoosts;
  // What one piece of every building's merchandise is ({"type","subType","amount"}).
  nlohmann::ordered_json pieceObtainable = {{"type", 3}, {"subType", 1}, {"amount", 1}};
  int64_t secondsPerPiece = 2;
  int64_t speedUpRemainingMs = 0;
  std::set<std::string> failing;
  // The server's clock in epoch milliseconds (the real clock when absent).
  std::function<int64_t()> nowMs;
};

class ProductionScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;

  using TrainedHook = std::function<std::vector<nlohmann::ordered_json>(const nlohmann::ordered_json& pMade)>;

  explicit ProductionScript(ProductionOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;
  nlohmann::ordered_json GrantTimedBoost(int32_t pItemId, const ScriptedBoost& pBoost, int64_t pLengthMs) const;
  // GrantTimedBoost for another script's hook: it does not keep this script alive (a hook of this
  // script may hold that script), and grants nothing (an empty push) once the script is gone.
  using Granter = std::function<nlohmann::ordered_json(int32_t pItemId, const ScriptedBoost& pBoost, int64_t pLengthMs)>;
  Granter TimedBoostGranter() const;
  void SetOnTrained(TrainedHook pMake) const;

 private:
  struct GrantedBoost {
    int32_t itemId = 0;
    ScriptedBoost boost;
    int64_t startMs = 0;
    int64_t endMs = 0;
  };
  struct State {
    std::mutex lock;
    std::vector<GrantedBoost> granted;
    TrainedHook onTrained;
    // When the first boost reply went out: the scripted timed boosts run from then.
    std::optional<int64_t> anchorMs;
  };
  static std::vector<nlohmann::ordered_json> Trained(State& pState, const nlohmann::ordered_json& pMade);
  static nlohmann::ordered_json Grant(const ProductionOptions& pOptions, State& pState, int32_t pItemId,
                                      const ScriptedBoost& pBoost, int64_t pLengthMs);
  std::shared_ptr<const ProductionOptions> options;
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace vyk::localserver
