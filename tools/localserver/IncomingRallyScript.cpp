/*
 * Plays one timed rally against the target on top of whatever answers the rallies request. The
 * first request that gets a rallies response starts the play; each such request then receives the
 * rally as it stands at that moment, plus delayed pushes for the steps still ahead. RallyAt
 * derives the rally from elapsed time alone, so the list and the pushes agree.
 */
#include "tools/localserver/IncomingRallyScript.h"

#include <mutex>
#include <optional>

#include "tools/localserver/ArmiesScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

int64_t EpochMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The moment the play began, shared by every copy of the script, so all requests are measured
// against the same beginning.
struct IncomingRallyScript::Play {
  std::mutex lock;
  std::optional<Clock::time_point> begun;
  int64_t begunMs = 0;

  // How long ago the play began (now, when it begins with this call) and the server clock at the
  // rally's start.
  std::pair<std::chrono::milliseconds, int64_t> Begin(const IncomingRallyOptions& pOptions) {
    std::lock_guard guard(lock);
    const auto now = pOptions.steadyNow ? pOptions.steadyNow() : Clock::now();
    // Both clocks are read once, together. Elapsed time then follows the steady clock, while the
    // epoch value only dates the rally: begun at 1000000 with a start of 5000 ms, the rally starts
    // at 1005000.
    if (!begun) {
      begun = now;
      begunMs = pOptions.epochNowMs ? pOptions.epochNowMs() : EpochMs();
    }
    return {std::chrono::duration_cast<std::chrono::milliseconds>(now - *begun), begunMs + pOptions.start.count()};
  }
};

IncomingRallyScript::IncomingRallyScript(IncomingRallyOptions pOptions)
    : options(std::make_shared<const IncomingRallyOptions>(std::move(pOptions))), play(std::make_shared<Play>()) {}

Json IncomingRallyScript::RallyAt(std::chrono::milliseconds pElapsed, int64_t pStartMs) const {
  const IncomingRallyOptions& o = *options;
  // The end is exclusive. With a start of 5000 ms and a gathering of 60000 ms the rally exists
  // from 5000 to 64999 and is null from 65000 on, the moment of the removal push.
  if (pElapsed < o.start || pElapsed >= o.start + o.gathering) return nullptr;
  const int64_t departure = pStartMs + o.gathering.count();
  // All marches share the rally's departure; they differ in who sends them, from where, and when
  // they set off.
  const auto march = [&](int64_t pId, int64_t pUserId, const std::string& pName, std::pair<int32_t, int32_t> pFrom,
                         int64_t pSetOff, const std::vector<int32_t>& pMercenaries) {
    Json made = ArmiesScript::RallyMarch(pId, pUserId, o.leaderAllianceId, pFrom.first, pFrom.second, o.targetCell.first,
                                         o.targetCell.second, pSetOff, departure, 0, pMercenaries);
    made["playerName"] = pName;
    made["destination"]["playerId"] = o.targetId;
    made["destination"]["allianceId"] = o.targetAllianceId;
    return made;
  };
  Json marches = Json::array({march(o.rallyId + 1, o.leaderId, o.leaderName, o.leaderCell, pStartMs, o.leaderMercenaries)});
  // The join is counted from the rally's start, not the play's. One that would fall at or after
  // the departure never happens.
  if (o.join < o.gathering && pElapsed >= o.start + o.join) {
    marches.push_back(march(o.rallyId + 2, o.joinerId, o.joinerName, o.joinerCell, pStartMs + o.join.count(), o.joinerMercenaries));
  }
  Json rally = ArmiesScript::Rally(o.rallyId, o.leaderId, o.leaderAllianceId, 0, pStartMs, departure, o.targetId,
                                   o.targetCell.first, o.targetCell.second, std::move(marches));
  rally["realmId"] = o.realmId;
  rally["destination"]["allianceId"] = o.targetAllianceId;
  return rally;
}

void IncomingRallyScript::Install(GameProtocol& pProtocol) const {
  // Must come before SetHandler, which replaces this handler. Looking it up inside the new handler
  // would also call back into the protocol.
  const GameProtocol::Handler previous = pProtocol.FindHandler("RalliesNetRequest");
  const IncomingRallyScript self = *this;
  pProtocol.SetHandler("RalliesNetRequest", [self, previous](const Json& pRequest) {
    std::vector<ScriptedAction> actions =
        previous ? previous(pRequest)
                 : std::vector<ScriptedAction>{ScriptedAction::Reply(
                       {{"$type", Tag("RalliesNetResponse")}, {"inbound", Json::array()}, {"outbound", Json::array()}})};
    ScriptedAction* reply = nullptr;
    for (auto& action : actions) {
      if (action.kind == ScriptedAction::Kind::Reply && action.message.value("$type", std::string()) == Tag("RalliesNetResponse")) {
        reply = &action;
      }
    }
    // Another kind of answer, such as an error, passes through unchanged and does not begin the
    // play.
    if (reply == nullptr) return actions;
    const IncomingRallyOptions& o = *self.options;
    const auto [elapsed, startMs] = self.play->Begin(o);
    // The reply is completed before any push is added, because push_back may move the actions and
    // leave the reply pointer dangling.
    if (Json rally = self.RallyAt(elapsed, startMs); !rally.is_null()) {
      Json& inbound = reply->message["inbound"];
      if (!inbound.is_array()) inbound = Json::array();
      inbound.push_back(std::move(rally));
    }
    // The play still ahead, each step once its moment has come.
    const auto ahead = [&](std::chrono::milliseconds pAt, Json pPush) {
      // A step due exactly now is skipped, since the reply already shows it. At 2000 ms elapsed, a
      // step at 5000 is pushed after 3000.
      if (pAt > elapsed) actions.push_back(ScriptedAction::PushAfter(std::move(pPush), pAt - elapsed));
    };
    ahead(o.start, {{"$type", Tag("IncomingRallyAddedNetPush")}, {"rally", self.RallyAt(o.start, startMs)}});
    if (o.join < o.gathering) {
      // At this exact moment RallyAt already includes the joiner, so the push carries both
      // marches.
      ahead(o.start + o.join,
            {{"$type", Tag("IncomingRalliesNetPush")}, {"rallies", Json::array({self.RallyAt(o.start + o.join, startMs)})}});
    }
    ahead(o.start + o.gathering, {{"$type", Tag("IncomingRallyRemovedNetPush")}, {"rallyID", o.rallyId}});
    return actions;
  });
}

}  // namespace vyk::localserver
