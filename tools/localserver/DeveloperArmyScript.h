#pragma once
// DeveloperArmyScript: the local server's answers to the developer army requests (test
// scaffolding for the developer battle panel): a table of test armies by id, made, changed and
// deleted by "DebugCreateArmyRequest", "DebugSetArmyPlatoonsRequest", "DebugSetArmyHeroRequest"
// and "DebugDeleteArmyRequest", and fought with "DebugBattleRequest". An army id the table lacks
// (or a request without one) is answered with an ErrorNetResponse of code 404 "UNKNOWN_ARMY".
// "DebugSetArmyCommanderRequest" sets a user's commander type, kept by user id and echoed back
// in a DebugSetArmyCommanderResponse; one without an integer userId and a 32-bit commanderType
// is answered with an ErrorNetResponse of code 400 "BAD_REQUEST".
//
// "StartBattleRequest" (the connection screens' "Client Ready for Battle") is answered with a
// fixed battle log: unit 1 of team 0 against unit 2 of team 1 on a 2 x 2 grid, acquire, shot,
// hit, destroy, and team 0 winning at tick 30; each event names its class in "$type". The
// client reads it but, as it derives from no reply, hands it to no listener.
//
// Army ids count from 1 in creation order; a hero set on an army gets the hero id army id * 100.
// A battle's report names the attacker's user as owner and attacker; the side with more troops
// wins (the attacker on a tie).
//
// Thread safety: the handlers run on the server's TCP thread; the table is guarded by a lock.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

class DeveloperArmyScript {
 public:
  static constexpr int32_t UNKNOWN_ARMY_CODE = 404;
  static constexpr int32_t BAD_REQUEST_CODE = 400;

  struct Army {
    int64_t userId = 0;
    int32_t heroType = 0;
    int64_t heroId = 0;
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
  };

  void Install(GameProtocol& pProtocol);
  // A copy of the army under the id; none when the table lacks it.
  std::optional<Army> Find(int64_t pArmyId) const;
  // The commander type last set for the user; none when none was.
  std::optional<int32_t> Commander(int64_t pUserId) const;
  // The battle log that answers "StartBattleRequest" (the body, "$type" included).
  static nlohmann::ordered_json BattleLog();

 private:
  struct Table {
    std::mutex lock;
    std::map<int64_t, Army> armies;
    std::map<int64_t, int32_t> commanders;
    int64_t nextId = 1;
    int64_t battles = 0;
  };
  std::shared_ptr<Table> table = std::make_shared<Table>();
};

}  // namespace vyk::localserver
