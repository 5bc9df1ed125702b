#pragma once
// BattleReportScript: the local server's answers to "BattleReportNetRequest" (test scaffolding):
// a sample report id is answered with a BattleReportNetResponse holding that battle's fixed
// input context (armies, seed, start, leaders: what the shared combat module simulates); any
// other id with an ErrorNetResponse of code 404. Tests script stalls and other answers on the
// protocol itself.
//
//   "sample-raid": player 1001 attacks player 2002's base, one mercenary each side, seed 7 (the
//     attacker is the sample world's mercenary 5, the row "Adab4qo6m0" whose reference hashes to
//     5, and casts its skill "Firestorm"; the defenders field the ranged unit under mercenary 6,
//     the row "Wardenk8afe3" whose reference hashes to 6, as every other side of these battles);
//   "sample-defense": a computer-controlled raider (player 0) attacks player 1001, seed 11;
//   "sample-outpost": player 1001 attacks player 2002 at the map cell (12, 34), seed 5 (the
//     defender's mercenary stands in the rear).
//
// Thread safety: the handler runs on the server's TCP thread; the table is fixed.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

class BattleReportScript {
 public:
  static constexpr int32_t UNKNOWN_REPORT_CODE = 404;

  // The sample ids, in a fixed order.
  static std::vector<std::string> SampleIds();
  // The input context of a sample id; none for any other id.
  static std::optional<nlohmann::ordered_json> SampleContext(const std::string& pReportId);

  void Install(GameProtocol& pProtocol) const;
};

}  // namespace vyk::localserver
