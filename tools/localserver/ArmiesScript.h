#pragma once
// ArmiesScript: the local server's answers to the march and mercenary requests (test
// scaffolding), installed as handlers on a GameProtocol:
//   - "MarchesNetRequest" answers the scripted inbound and outbound marches;
//     "AllianceMarchesNetRequest" the scripted alliance marches;
//   - "PlayerSendArmyNetRequest" answers a PlayerSendArmyNetResponse with the next march id
//     (from firstArmyId on), then pushes an OutgoingArmyListNetResponse with that march (the
//     request's intent, from the scripted base cell to the destination, marchMs long);
//   - "ReturnArmyNetRequest" answers a SuccessNetResponse and pushes an ArmyRemovedNetResponse
//     naming the march (and the unknown march 99);
//   - "ReturnReinforcementsNetRequest", "InstantReturnArmyNetRequest",
//     "SpeedUpArmyNetRequest", "UseMercXpItemsNetRequest", "InstantHireMercNetRequest" and
//     "SetMercGearNetRequest" answer a SuccessNetResponse; "KickReinforcementNetRequest" a
//     KickReinforcementNetResponse naming the kicked march;
//   - "UpgradeMercSkillNetRequest" answers a SuccessNetResponse and pushes a
//     MercsUpdatedNetMessage naming only the upgraded skill (at the request's target level);
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500, and every
//     class named in `stalled` is never answered.
//
// The marches are given as the JSON members of DetailedArmyData; March() builds one.
//
// Thread safety: the handlers run on the server's TCP thread; the options are fixed at
// construction, the march counter is atomic.

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct ArmiesOptions {
  nlohmann::ordered_json inbound = nlohmann::ordered_json::array();
  nlohmann::ordered_json outbound = nlohmann::ordered_json::array();
  nlohmann::ordered_json allianceInbound = nlohmann::ordered_json::array();
  nlohmann::ordered_json allianceOutbound = nlohmann::ordered_json::array();
  int64_t firstArmyId = 7001;
  int64_t ownerId = 1;
  int32_t baseX = 10;
  int32_t baseY = 10;
  int64_t marchMs = 30000;
  // The level and experience the skill push reports.
  int32_t mercenaryLevel = 5;
  int64_t mercenaryXp = 1200;
  std::set<std::string> failing;
  std::set<std::string> stalled;
};

class ArmiesScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;

  explicit ArmiesScript(ArmiesOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;

  // One march as the server sends it: owner, cells, status, countdown and intent.
  static nlohmann::ordered_json March(int64_t pArmyId, int64_t pOwnerId, int32_t pIntent, int32_t pFromX,
                                      int32_t pFromY, int32_t pToX, int32_t pToY, int64_t pTotalMs,
                                      int64_t pRemainingMs, int32_t pStatus = 1);

 private:
  std::shared_ptr<const ArmiesOptions> options;
  std::shared_ptr<std::atomic<int64_t>> nextArmyId;
};

}  // namespace vyk::localserver
