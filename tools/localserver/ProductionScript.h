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
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500 instead.
//
// Thread safety: the handlers run on the server's TCP thread; the options are fixed at
// construction.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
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

  explicit ProductionScript(ProductionOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;

 private:
  std::shared_ptr<const ProductionOptions> options;
};

}  // namespace vyk::localserver
