#pragma once
// IncomingRallyScript: an enemy's rally on the player's base, played by the local server on its
// own time (test scaffolding). Install it after ArmiesScript: it takes over "RalliesNetRequest" and
// passes the request on to the handler installed before it.
//
// The play starts with the first RalliesNetResponse the server answers (an error or a stalled
// request starts nothing); from then on it runs on the server's clock, whoever asks:
//   - `start` later the enemy (`leaderId`, from its cell `leaderCell`) starts a rally on the base of
//     `targetId` (at `targetCell`), pushed as an IncomingRallyAddedNetPush: rally `rallyId`,
//     pending, its gathering ending `gathering` after its start, the enemy's march its one member;
//   - `join` after the start a second enemy (`joinerId`, from `joinerCell`) joins it: the rally as
//     it now stands, with both marches, is pushed in an IncomingRalliesNetPush (no join push when
//     `join` is not shorter than `gathering`);
//   - when the gathering ends the enemy calls the rally off: an IncomingRallyRemovedNetPush names
//     it (the stand-in plays no attack).
// While the rally stands every RalliesNetResponse lists it among its inbound rallies as it stands
// then. Every RalliesNetResponse also carries the pushes of the play still ahead, so a client that
// asks again, or asks on a new connection, sees the rest of the play; a client that asked twice on
// one connection gets each push twice, which changes nothing it keeps (the same rally stored again,
// an unknown rally removed).
//
// Thread safety: the handler runs on the server's TCP thread; the start of the play is guarded by
// a lock.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct IncomingRallyOptions {
  int64_t rallyId = 8100;
  int64_t realmId = 1;
  // The enemy who starts the rally, and its alliance (0: none).
  int64_t leaderId = 77;
  std::string leaderName = "Player 77";
  int64_t leaderAllianceId = 0;
  std::pair<int32_t, int32_t> leaderCell{30, 30};
  // The second enemy, who joins it.
  int64_t joinerId = 5001;
  std::string joinerName = "Neighbour 2";
  std::pair<int32_t, int32_t> joinerCell{22, 19};
  // The player whose base the rally is aimed at, and that player's alliance (0: none).
  int64_t targetId = 1001;
  int64_t targetAllianceId = 0;
  std::pair<int32_t, int32_t> targetCell{10, 12};
  // The mercenaries of each march (ids), as the rally's member lists count them.
  std::vector<int32_t> leaderMercenaries{3, 5};
  std::vector<int32_t> joinerMercenaries{7};
  std::chrono::milliseconds start{20000};
  std::chrono::milliseconds join{30000};
  std::chrono::milliseconds gathering{120000};
  // The server's clocks (unset: the process's own): the steady clock the play is timed on, and the
  // wall clock (epoch ms) its rally is stamped with.
  std::function<std::chrono::steady_clock::time_point()> steadyNow;
  std::function<int64_t()> epochNowMs;
};

class IncomingRallyScript {
 public:
  explicit IncomingRallyScript(IncomingRallyOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;

  // The rally (ServerRallyData) as it stands pElapsed after the play began: none (null) before it
  // is started and from the end of its gathering on. pStartMs: the server clock (epoch ms) at its
  // start.
  nlohmann::ordered_json RallyAt(std::chrono::milliseconds pElapsed, int64_t pStartMs) const;

 private:
  struct Play;
  std::shared_ptr<const IncomingRallyOptions> options;
  std::shared_ptr<Play> play;
};

}  // namespace vyk::localserver
