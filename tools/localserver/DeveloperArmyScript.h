#pragma once
// DeveloperArmyScript: the local server's answers to the developer army requests (test
// scaffolding for the developer battle panel): a table of test armies by id, made, changed and
// deleted by "DebugCreateArmyRequest", "DebugSetArmyPlatoonsRequest", "DebugSetArmyHeroRequest"
// and "DebugDeleteArmyRequest", and fought with "DebugBattleRequest". An army id the table lacks
// (or a request without one) is answered with an ErrorNetResponse of code 404 "UNKNOWN_ARMY".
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

  struct Army {
    int64_t userId = 0;
    int32_t heroType = 0;
    int64_t heroId = 0;
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
  };

  void Install(GameProtocol& pProtocol);
  // A copy of the army under the id; none when the table lacks it.
  std::optional<Army> Find(int64_t pArmyId) const;

 private:
  struct Table {
    std::mutex lock;
    std::map<int64_t, Army> armies;
    int64_t nextId = 1;
    int64_t battles = 0;
  };
  std::shared_ptr<Table> table = std::make_shared<Table>();
};

}  // namespace vyk::localserver
