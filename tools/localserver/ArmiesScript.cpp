/*
 * Answers the army, rally, gear, bookmark, scan and realm requests of a local game server from
 * scripted options plus a little state that changes as requests come in. Install registers one
 * handler per request class; a handler returns a list of actions, usually a reply followed by
 * pushes that tell the client what changed. Marches, rallies, bookmarks and gear each have their
 * own state object with its own mutex, held through shared pointers that the handlers copy.
 * Marches can also be played in real time: timers call back into the journey state and move a
 * march from one leg to the next.
 */
#include "tools/localserver/ArmiesScript.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// Builds the "$type" text that names a message's class, in the form of a .NET type name: namespace
// and class, a comma, then the assembly. The login hook in Install also compares against this
// text, so replies and that check must use the same function.
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Returns a copy, or null when pRequest is no object or lacks the name. The contains test is
// needed because operator[] on a const JSON object must not be used with a missing key. Calls can
// be nested, since a null result is itself accepted as input.
Json Member(const Json& pRequest, const char* pName) {
  return pRequest.is_object() && pRequest.contains(pName) ? pRequest[pName] : Json();
}

// Gives 0 for a missing member and for one of another type, including a number with a fraction, so
// a caller can't tell these from a real 0.
int64_t Integer(const Json& pRequest, const char* pName) {
  const Json value = Member(pRequest, pName);
  return value.is_number_integer() ? value.get<int64_t>() : 0;
}

std::vector<ScriptedAction> One(Json pMessage) { return {ScriptedAction::Reply(std::move(pMessage))}; }

// MarchIntent::Gather and ArmyJourneyStatus::Gathering.
constexpr int32_t GATHER_INTENT = 3;
constexpr int32_t GATHERING_STATUS = 6;

// A held mercenary as a mercenary push reports it; pTable: its gear table as sent (slot index
// text to unique id), else the one it holds.
Json HeldRecord(const quillon::network::playerdocument::protobuf::MercenaryDTOProto& pMercenary, Json pTable = Json()) {
  // Without a table from the caller, the gear the mercenary holds is listed: a piece 77 in slot 2
  // becomes {"2": 77}. An empty object does count as a table and means that nothing is worn, so it
  // isn't replaced.
  if (!pTable.is_object()) {
    pTable = Json::object();
    for (const auto& worn : pMercenary.gear) pTable[std::to_string(worn.id)] = worn.gearUid;
  }
  Json skills = Json::object();
  for (const auto& skill : pMercenary.skills) skills[std::to_string(skill.id)] = skill.level;
  return {{"mercId", pMercenary.id},
          {"progress", {{"level", pMercenary.level}, {"xp", pMercenary.xp}}},
          {"state", pMercenary.assignment},
          {"gear", std::move(pTable)},
          {"skillLevels", std::move(skills)}};
}

}  // namespace

// The marches that are played against the clock, shared by the request handlers and the timers
// under one lock. A march goes Out, Home, Done, or it goes Out and Staying, then Home once it is
// recalled. Done entries stay in the list on purpose: MarchesNetRequest looks them up to leave a
// finished march out, and would list the scripted march again if the entry were gone.
struct ArmiesScript::JourneyState {
  // The leg a held march is on.
  enum class Leg { Out, Home, Staying, Done };
  // The march's own "remaining" value isn't kept up to date here; Now works it out from endMs when
  // a message is built. endMs has a meaning on the Out and Home legs alone.
  struct Held {
    Json march;
    Leg leg = Leg::Out;
    // When the current leg ends, in steady-clock milliseconds.
    int64_t endMs = 0;
  };
  std::mutex lock;
  bool started = false;
  std::vector<Held> held;

  // The steady clock doesn't jump when the system time is changed, so a leg keeps its length. Its
  // values can't be mixed with the epoch times used for rallies.
  static int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // The full length of a leg in milliseconds. A missing or negative total becomes 0, which also
  // keeps the upper bound of the clamps that use it from falling below their lower bound of 0.
  static int64_t Total(const Json& pMarch) {
    const Json time = Member(pMarch, "timeToArrive");
    const Json total = Member(time, "total");
    return total.is_number_integer() ? std::max<int64_t>(0, total.get<int64_t>()) : 0;
  }
  // Call with the lock held. The pointer leads into the vector and is lost when a march is added,
  // so timers keep the army's id and look it up again.
  Held* Find(int64_t pArmyId) {
    for (Held& march : held) {
      if (march.march.value("armyId", int64_t{0}) == pArmyId) return &march;
    }
    return nullptr;
  }
  // The march as the server reports it now: the time left of its leg.
  static Json Now(const Held& pHeld, int64_t pNowMs) {
    // Works on a copy, so the held march keeps its scripted values. With endMs 9000, now 4000 and
    // a total of 8000, remaining is 5000; past the end it is 0, as it is for a march that stays or
    // is done.
    Json march = pHeld.march;
    const bool travelling = pHeld.leg == Leg::Out || pHeld.leg == Leg::Home;
    march["timeToArrive"]["remaining"] = travelling ? std::clamp<int64_t>(pHeld.endMs - pNowMs, 0, Total(march)) : 0;
    return march;
  }
};

namespace {

// The slack within which a leg's timer that fires early still ends the leg.
constexpr int64_t LEG_SLACK_MS = 50;
// MarchIntent: Explore, Reinforcement, ReinforceRelicCity stay where they arrive.
bool StaysOnArrival(int32_t pIntent) { return pIntent == 1 || pIntent == 5 || pIntent == 10; }
constexpr int32_t STAYING_STATUS = 7;

Json Outgoing(Json pMarch) { return {{"$type", Tag("OutgoingArmyListNetResponse")}, {"armyData", Json::array({std::move(pMarch)})}}; }

}  // namespace

// The list stays a JSON array: it starts as one, is replaced by the scripted bookmarks if those
// are an array, and is rebuilt as an array on removal. The handlers that read or change it hold
// the lock.
struct ArmiesScript::BookmarkState {
  std::mutex lock;
  Json bookmarks = Json::array();
};

// The lock covers both the gear list and the mercenaries, because equipping changes the two
// together. The scripted flag is set in the constructor and afterwards just read.
struct ArmiesScript::GearState {
  std::mutex lock;
  Json gear;
  // Without a scripted gear list the server keeps no gear state: the gear requests are only answered.
  bool scripted = false;
  // The held mercenaries (ArmiesOptions::mercenaries).
  std::vector<quillon::network::playerdocument::protobuf::MercenaryDTOProto> mercenaries;
};

// Login, create, join, withdraw and cancel all work on this one state. Player and Find take no
// lock themselves, so the caller must hold it, and a pointer from Find is good until the list of
// rallies changes.
struct ArmiesScript::RallyState {
  std::mutex lock;
  // The player the last login was answered for; 0 until then (ownerId stands in).
  int64_t player = 0;
  // The outgoing rallies the server holds, in the order it learnt them: the scripted ones and
  // those created since.
  std::vector<Json> rallies;

  int64_t Player(const ArmiesOptions& pOptions) const { return player != 0 ? player : pOptions.ownerId; }
  Json* Find(int64_t pRallyId) {
    for (Json& rally : rallies) {
      if (rally.value("rallyId", int64_t{0}) == pRallyId) return &rally;
    }
    return nullptr;
  }
};

// The id counters are built from options, and members are initialised in the order of their
// declaration, so options must stay declared ahead of them.
ArmiesScript::ArmiesScript(ArmiesOptions pOptions)
    : options(std::make_shared<const ArmiesOptions>(std::move(pOptions))),
      nextArmyId(std::make_shared<std::atomic<int64_t>>(options->firstArmyId)),
      nextRallyId(std::make_shared<std::atomic<int64_t>>(options->firstRallyId)),
      nextBookmarkId(std::make_shared<std::atomic<int32_t>>(options->firstBookmarkId)),
      gearState(std::make_shared<GearState>()),
      rallyState(std::make_shared<RallyState>()),
      bookmarkState(std::make_shared<BookmarkState>()),
      journeyState(std::make_shared<JourneyState>()) {
  if (options->bookmarks.is_array()) bookmarkState->bookmarks = Json(options->bookmarks);
  if (options->outboundRallies.is_array()) {
    for (const Json& rally : options->outboundRallies) rallyState->rallies.push_back(rally);
  }
  gearState->gear = options->gear.is_array() ? Json(options->gear) : Json::array();
  // An empty gear array counts as no script, just like a missing one.
  gearState->scripted = !gearState->gear.empty();
  gearState->mercenaries = options->mercenaries;
  // Mercenaries are held even without scripted gear, because the skill upgrade works on them in
  // either case. If the options name none, those of the sample player document are used, when it
  // has them.
  if (gearState->mercenaries.empty()) {
    const auto sample = GameProtocol::SamplePlayerDocument();
    if (sample.mercenaries) gearState->mercenaries = sample.mercenaries->mercenaries;
  }
}

// Builds one member's march in a rally. The id serves for both the march and its single army, and
// start and completion are points in time, unlike the durations in March. Without mercenary ids
// the army has an empty list, as in the march of a newly created rally; a given id becomes a
// mercenary of level 3 without skills.
Json ArmiesScript::RallyMarch(int64_t pMarchId, int64_t pUserId, int64_t pAllianceId, int32_t pFromX, int32_t pFromY,
                              int32_t pToX, int32_t pToY, int64_t pStartMs, int64_t pCompletionMs, int64_t pPower,
                              const std::vector<int32_t>& pMercenaryIds) {
  Json mercenaries = Json::array();
  for (const int32_t id : pMercenaryIds) {
    mercenaries.push_back({{"id", id}, {"mercenary", {{"id", id}, {"level", 3}, {"skills", Json::object()}}}});
  }
  return {{"id", pMarchId},
          {"userId", pUserId},
          {"playerName", "Player " + std::to_string(pUserId)},
          {"allianceId", pAllianceId},
          {"origin", {{"coord", {{"x", pFromX}, {"y", pFromY}}}, {"playerId", pUserId}, {"allianceId", pAllianceId}}},
          {"destination", {{"coord", {{"x", pToX}, {"y", pToY}}}, {"playerId", 0}, {"allianceId", 0}}},
          {"startTime", pStartMs},
          {"completionTime", pCompletionMs},
          {"armies", Json::array({{{"id", pMarchId}, {"playerId", pUserId}, {"mercenaries", mercenaries}}})},
          {"intent", 4},
          {"state", 4},
          {"power", pPower}};
}

// Creation and departure are points in time in milliseconds. The marches are taken as a ready JSON
// array, which joining appends to and withdrawing filters.
Json ArmiesScript::Rally(int64_t pRallyId, int64_t pLeaderId, int64_t pAllianceId, int32_t pState, int64_t pCreationMs,
                         int64_t pDepartureMs, int64_t pTargetPlayerId, int32_t pTargetX, int32_t pTargetY,
                         Json pMarches) {
  return {{"rallyId", pRallyId},
          {"realmId", 1},
          {"allianceId", pAllianceId},
          {"leaderId", pLeaderId},
          {"marches", std::move(pMarches)},
          {"availableSlots", 4},
          {"creationTime", pCreationMs},
          {"departureTime", pDepartureMs},
          {"destination",
           {{"coord", {{"x", pTargetX}, {"y", pTargetY}}}, {"playerId", pTargetPlayerId}, {"allianceId", 0}}},
          {"state", pState}};
}

// Times here are durations: the whole leg and what is left of it. The status is written twice, at
// the top and as "state" in the inner "march" object, so code that changes the status of a held
// march must set both.
Json ArmiesScript::March(int64_t pArmyId, int64_t pOwnerId, int32_t pIntent, int32_t pFromX, int32_t pFromY,
                         int32_t pToX, int32_t pToY, int64_t pTotalMs, int64_t pRemainingMs, int32_t pStatus) {
  return {{"armyId", pArmyId},
          {"owner", {{"id", pOwnerId}, {"name", "Player " + std::to_string(pOwnerId)}, {"avatar", 1}, {"vipRank", 0}}},
          {"startLocation", {{"x", pFromX}, {"y", pFromY}}},
          {"endLocation", {{"x", pToX}, {"y", pToY}}},
          {"status", pStatus},
          {"timeToArrive", {{"total", pTotalMs}, {"remaining", pRemainingMs}}},
          {"intent", pIntent},
          {"march", {{"id", pArmyId}, {"intent", pIntent}, {"state", pStatus}}}};
}

Json ArmiesScript::IncomingArmies(Json pMarches) {
  return {{"$type", Tag("IncomingArmyListNetResponse")}, {"armyData", std::move(pMarches)}};
}

// The three alliance builders differ in what they carry: an addition has a list of marches, an
// update a single march, and a removal just the march's id. pInbound picks between the two message
// classes.
Json ArmiesScript::AllianceMarchesAdded(bool pInbound, int64_t pAllianceId, Json pMarches) {
  return {{"$type", Tag(pInbound ? "AllianceInboundMarchAddedNetPush" : "AllianceOutboundMarchAddedNetPush")},
          {"allianceID", pAllianceId},
          {"marches", std::move(pMarches)}};
}

Json ArmiesScript::AllianceMarchUpdated(bool pInbound, int64_t pAllianceId, Json pMarch) {
  return {{"$type", Tag(pInbound ? "AllianceInboundMarchUpdatedNetPush" : "AllianceOutboundMarchUpdatedNetPush")},
          {"allianceID", pAllianceId},
          {"march", std::move(pMarch)}};
}

Json ArmiesScript::AllianceMarchRemoved(bool pInbound, int64_t pAllianceId, int64_t pMarchId) {
  return {{"$type", Tag(pInbound ? "AllianceInboundMarchRemovedNetPush" : "AllianceOutboundMarchRemovedNetPush")},
          {"allianceID", pAllianceId},
          {"marchID", pMarchId}};
}

// Call this before Install, which copies the two pointers into the handlers; a later call doesn't
// reach handlers already installed. An empty function is stored as null and turns its part off.
void ArmiesScript::SetGathering(GatherYield pYield, Inventory pInventory) {
  gatherYield = pYield ? std::make_shared<const GatherYield>(std::move(pYield)) : nullptr;
  inventory = pInventory ? std::make_shared<const Inventory>(std::move(pInventory)) : nullptr;
}

// The handlers capture shared pointers by value, not the script itself, so they can outlive it and
// go on sharing one state. The helper lambdas come before the handlers that use them, and several
// of them expect the caller to hold a lock.
void ArmiesScript::Install(GameProtocol& pProtocol) const {
  auto o = options;
  auto counter = nextArmyId;
  auto yield = gatherYield;
  auto grant = inventory;
  // Wraps a handler with the error and stall switches of its class.
  const auto handle = [&pProtocol, o](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetHandler(pClass, [o, pClass, pHandler](const Json& pRequest) {
      // A stalled class gets no action at all, hence no reply, and this wins if the class is also
      // listed as failing. In both cases the real handler doesn't run, so the request changes no
      // state.
      if (o->stalled.count(pClass) > 0) return std::vector<ScriptedAction>{};
      if (o->failing.count(pClass) > 0) {
        return One({{"$type", Tag("ErrorNetResponse")},
                    {"errorCode", ERROR_CODE},
                    {"errorMsg", "SCRIPTED_FAILURE"},
                    {"clazz", pClass}});
      }
      return pHandler(pRequest);
    });
  };
  const auto success = [](const Json&) { return One({{"$type", Tag("SuccessNetResponse")}}); };
  // A reply, then the march events the server plays after it on its own time.
  const auto played = [](Json pReply, const std::vector<TimedPush>& pPlay) {
    std::vector<ScriptedAction> actions = One(std::move(pReply));
    for (const TimedPush& push : pPlay) {
      // A negative delay in the script is treated as 0.
      actions.push_back(ScriptedAction::PushAfter(push.message, std::chrono::milliseconds(std::max<int64_t>(0, push.afterMs))));
    }
    return actions;
  };
  const auto journeys = journeyState;
  // Ends the leg of march pArmyId when it is due: the pushes that tell it.
  const auto advance = [o, journeys](int64_t pArmyId) {
    using Leg = JourneyState::Leg;
    // This runs from a timer, long after the request that set it. The march may have been sped up,
    // called back or removed since, so it is looked up by id under the lock and judged by its
    // present state.
    std::lock_guard<std::mutex> guard(journeys->lock);
    JourneyState::Held* held = journeys->Find(pArmyId);
    const int64_t now = JourneyState::NowMs();
    std::vector<Json> pushes;
    // Old timers aren't cancelled when a leg changes, and this test makes them do nothing. For a
    // leg ending at 10000, a timer at 9960 is within the slack of 50 and ends it, while one at
    // 9900 returns no pushes. A march that stays or is done is left alone too.
    if (held == nullptr || (held->leg != Leg::Out && held->leg != Leg::Home) || held->endMs > now + LEG_SLACK_MS) return pushes;
    if (held->leg == Leg::Home) {
      // The entry is marked, not erased, so that the march stays out of later march lists.
      held->leg = Leg::Done;
      pushes.push_back({{"$type", Tag("ArmyRemovedNetResponse")}, {"removedArmies", Json::array({pArmyId})}});
      return pushes;
    }
    Json& march = held->march;
    const auto intent = static_cast<int32_t>(Integer(march, "intent"));
    if (StaysOnArrival(intent)) {
      held->leg = Leg::Staying;
      march["status"] = STAYING_STATUS;
      if (march.contains("march") && march["march"].is_object()) march["march"]["state"] = STAYING_STATUS;
    } else {
      // Home from the destination, a leg as long as the first.
      held->leg = Leg::Home;
      // The order matters: the old destination must be copied to the start before the base
      // overwrites it. A march from the base at (5, 5) to (20, 8) now runs from (20, 8) to (5, 5).
      march["startLocation"] = Member(march, "endLocation");
      march["endLocation"] = {{"x", o->baseX}, {"y", o->baseY}};
      held->endMs = now + JourneyState::Total(march);
    }
    // The message is built last, so it shows the new leg: the full time for the way home, or 0 for
    // a march that stays.
    pushes.push_back(Outgoing(JourneyState::Now(*held, now)));
    return pushes;
  };
  // The timers that end a held march's legs from now on (the first leg's end and the way home).
  const auto arrivals = [advance](const JourneyState::Held& pHeld, int64_t pNowMs, std::vector<ScriptedAction>& pActions) {
    using Leg = JourneyState::Leg;
    // A march that stays or is done has no leg to end and needs no timer.
    if (pHeld.leg != Leg::Out && pHeld.leg != Leg::Home) return;
    const int64_t id = pHeld.march.value("armyId", int64_t{0});
    const int64_t left = std::max<int64_t>(0, pHeld.endMs - pNowMs);
    // Only a function is handed over here, not a finished message. It takes the journeys' lock,
    // which the callers of arrivals already hold, so it must run later and not from within the
    // handler: a thread can't lock a std::mutex twice.
    pActions.push_back(ScriptedAction::PushMadeAfter([advance, id] { return advance(id); }, std::chrono::milliseconds(left)));
    // An outbound march that will turn back gets its second timer now, since advance returns
    // messages and can't set timers. With 3000 left of a leg of 8000, the timers are at 3000 and
    // 11000.
    if (pHeld.leg == Leg::Out && !StaysOnArrival(static_cast<int32_t>(Integer(pHeld.march, "intent")))) {
      const auto home = std::chrono::milliseconds(left + JourneyState::Total(pHeld.march));
      pActions.push_back(ScriptedAction::PushMadeAfter([advance, id] { return advance(id); }, home));
    }
  };
  handle("MarchesNetRequest", [o, played, journeys, arrivals](const Json&) {
    // Without journeys the scripted lists go out unchanged at each request, and no march is held.
    if (!o->journeys) {
      return played({{"$type", Tag("MarchesNetResponse")}, {"inbound", o->inbound}, {"outbound", o->outbound}}, o->marchesPlay);
    }
    std::lock_guard<std::mutex> guard(journeys->lock);
    const int64_t now = JourneyState::NowMs();
    // The clocks start with the first request and not at Install, so the client sees the journeys
    // from their beginning. Later requests find the marches already held and report where they are
    // by then.
    if (!journeys->started) {
      journeys->started = true;
      for (const Json& march : o->outbound) {
        // Just the entries with status 1 are taken as travelling. The others are listed as
        // scripted, and one that stays at its goal is taken over when it is recalled.
        if (!march.is_object() || Integer(march, "status") != 1) continue;
        const Json remaining = Member(Member(march, "timeToArrive"), "remaining");
        // The scripted time left is kept within the leg: 9000 of a total of 8000 counts as 8000,
        // and a missing value as 0, which makes the march due at once.
        journeys->held.push_back({march, JourneyState::Leg::Out,
                                  now + std::clamp<int64_t>(remaining.is_number_integer() ? remaining.get<int64_t>() : 0, 0,
                                                            JourneyState::Total(march))});
      }
    }
    Json outbound = Json::array();
    for (const Json& march : o->outbound) {
      const JourneyState::Held* held = march.is_object() ? journeys->Find(Integer(march, "armyId")) : nullptr;
      // The list keeps the order of the script. A march that isn't held is sent as written, a held
      // one with its current leg and time left, and a finished one is dropped.
      if (held == nullptr) {
        outbound.push_back(march);
      } else if (held->leg != JourneyState::Leg::Done) {
        outbound.push_back(JourneyState::Now(*held, now));
      }
    }
    std::vector<ScriptedAction> actions =
        played({{"$type", Tag("MarchesNetResponse")}, {"inbound", o->inbound}, {"outbound", std::move(outbound)}}, o->marchesPlay);
    // Timers are set again at each request, so a march can have several for the same leg. The due
    // test in advance keeps the extra ones from moving it on too soon.
    for (const JourneyState::Held& held : journeys->held) arrivals(held, now, actions);
    return actions;
  });
  handle("SpeedUpArmyNetRequest", [o, journeys, arrivals, grant](const Json& pRequest) {
    if (!o->journeys) return One({{"$type", Tag("SuccessNetResponse")}});
    const auto refuse = [](const char* pWhy) {
      return One({{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", pWhy}, {"clazz", "SpeedUpArmyNetRequest"}});
    };
    const int64_t itemId = Integer(pRequest, "itemId");
    // The range is checked before the cast, because a large id could otherwise wrap round to that
    // of a real item. An id out of range is refused like an unknown one.
    const auto item = itemId >= std::numeric_limits<int32_t>::min() && itemId <= std::numeric_limits<int32_t>::max()
                          ? o->marchSpeedUps.find(static_cast<int32_t>(itemId))
                          : o->marchSpeedUps.end();
    if (item == o->marchSpeedUps.end()) return refuse("NOT_A_MARCH_SPEED_UP");
    std::lock_guard<std::mutex> guard(journeys->lock);
    JourneyState::Held* held = journeys->Find(Integer(pRequest, "armyId"));
    const int64_t now = JourneyState::NowMs();
    // A leg whose time is up counts as over even if its timer hasn't fired yet, so no item is
    // spent on a march that has arrived.
    if (held == nullptr || (held->leg != JourneyState::Leg::Out && held->leg != JourneyState::Leg::Home) || held->endMs <= now) {
      return refuse("NO_MARCH_UNDER_WAY");
    }
    // The item's value is the share of the remaining time it takes away. With 8000 left, 0.25
    // leaves 6000 and 1 leaves 0; the clamp keeps the factor between 0 and 1, so the end can't
    // move further away.
    const double kept = 1.0 - std::clamp(item->second, 0.0, 1.0);
    held->endMs = now + static_cast<int64_t>(static_cast<double>(held->endMs - now) * kept);
    std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
                                        ScriptedAction::Push(Outgoing(JourneyState::Now(*held, now)))};
    // The item is used up as a holding with quantity -1, passed to the same function that hands
    // out gathered goods. This comes after the refusals, so a refused request costs nothing.
    if (grant && *grant) actions.push_back(ScriptedAction::Push((*grant)({ScriptedHolding{0, item->first, -1, 0.0F}})));
    // The new end needs new timers. Those set for the old end still fire later and are sorted out
    // by advance.
    arrivals(*held, now, actions);
    return actions;
  });
  handle("AllianceMarchesNetRequest", [o, played](const Json&) {
    return played({{"$type", Tag("AllianceMarchesNetResponse")},
                   {"allianceID", 1},
                   {"inboundMarches", o->allianceInbound},
                   {"outboundMarches", o->allianceOutbound}},
                  o->allianceMarchesPlay);
  });
  handle("PlayerSendArmyNetRequest", [o, counter, yield, grant](const Json& pRequest) {
    // The counter is atomic and shared with JoinRallyNetRequest, so armies sent out and armies
    // joining a rally don't get the same id.
    const int64_t id = counter->fetch_add(1);
    const Json destination = Member(pRequest, "destination");
    // The member is read as JSON first and its type checked, because value("x", 0) throws when "x"
    // holds something like a text. A missing or wrong coordinate becomes 0.
    const int32_t toX = destination.is_object() && destination.value("x", Json()).is_number_integer() ? destination.value("x", 0) : 0;
    const int32_t toY = destination.is_object() && destination.value("y", Json()).is_number_integer() ? destination.value("y", 0) : 0;
    const auto intent = static_cast<int32_t>(Integer(pRequest, "intent"));
    Json march = March(id, o->ownerId, intent, o->baseX, o->baseY, toX, toY, o->marchMs, o->marchMs);
    const auto outgoing = [](Json pMarch) {
      return Json{{"$type", Tag("OutgoingArmyListNetResponse")}, {"armyData", Json::array({std::move(pMarch)})}};
    };
    std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("PlayerSendArmyNetResponse")}, {"armyId", id}}),
                                        ScriptedAction::Push(outgoing(march))};
    // Other intents, and gathering with a negative gatherMs, end here: the client gets the army's
    // id and its outgoing march, without any later pushes.
    if (intent != GATHER_INTENT || o->gatherMs < 0) return actions;
    // The journey of a gathering march, on the server's own time.
    const std::optional<ScriptedHolding> carried = yield && *yield ? (*yield)(toX, toY) : std::nullopt;
    const auto out = std::chrono::milliseconds(std::max<int64_t>(0, o->marchMs));
    const auto stay = std::chrono::milliseconds(o->gatherMs);
    // Delays count from the sending. With marchMs 1000 and gatherMs 5000, the march is shown
    // gathering after 1000, heading home after 6000 and removed after 7000.
    actions.push_back(ScriptedAction::PushAfter(
        outgoing(March(id, o->ownerId, intent, o->baseX, o->baseY, toX, toY, o->gatherMs, o->gatherMs, GATHERING_STATUS)), out));
    Json back = March(id, o->ownerId, intent, toX, toY, o->baseX, o->baseY, o->marchMs, o->marchMs);
    // Without a yield the march still comes home, with an amount of 0.
    back["gatheredResources"] = {{"amount", carried ? carried->quantity : 0}, {"resourceType", carried ? carried->subType : 0}};
    actions.push_back(ScriptedAction::PushAfter(outgoing(std::move(back)), out + stay));
    actions.push_back(ScriptedAction::PushMadeAfter(
        [id, carried, grant] {
          // The removal comes first, then the inventory change if something was gathered. The
          // grant is made in this delayed function, so the goods arrive with the march and not
          // when it sets out.
          std::vector<Json> home{{{"$type", Tag("ArmyRemovedNetResponse")}, {"removedArmies", Json::array({id})}}};
          if (carried && carried->quantity > 0 && grant && *grant) home.push_back((*grant)({*carried}));
          return home;
        },
        out + stay + out));
    return actions;
  });
  // A march called back on its way out turns round where it is: it heads for the base from its
  // destination's side of the route, as far from home as it has come. The reply and the march's
  // new leg; none when pArmyId is no march on its way out. Call under the journeys' lock.
  const auto turnRound = [o, journeys, arrivals](int64_t pArmyId) -> std::optional<std::vector<ScriptedAction>> {
    const int64_t now = JourneyState::NowMs();
    JourneyState::Held* held = journeys->Find(pArmyId);
    // A march past its end has arrived, even if its timer is still to come, and can't turn round.
    // In that case nothing is changed, so callers can go on to try something else.
    if (held == nullptr || held->leg != JourneyState::Leg::Out || held->endMs <= now) return std::nullopt;
    const int64_t total = JourneyState::Total(held->march);
    // The way home takes as long as the way already gone: with 3000 left of 8000, it has travelled
    // 5000 and is home in 5000. Its total stays 8000, so it is shown partway along the reversed
    // route.
    const int64_t travelled = std::clamp<int64_t>(total - (held->endMs - now), 0, total);
    held->leg = JourneyState::Leg::Home;
    held->march["startLocation"] = Member(held->march, "endLocation");
    held->march["endLocation"] = {{"x", o->baseX}, {"y", o->baseY}};
    held->endMs = now + travelled;
    std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
                                        ScriptedAction::Push(Outgoing(JourneyState::Now(*held, now)))};
    arrivals(*held, now, actions);
    return actions;
  };
  handle("ReturnArmyNetRequest", [journeys, turnRound](const Json& pRequest) {
    {
      // This handler doesn't ask whether journeys are on: without them no march is held, both
      // lookups find nothing, and the request gets the plain answer below. The braces release the
      // lock before that answer is built.
      std::lock_guard<std::mutex> guard(journeys->lock);
      if (auto turned = turnRound(Integer(pRequest, "armyId"))) return std::move(*turned);
      // Any other called-back march's journey ends with its removal.
      if (JourneyState::Held* held = journeys->Find(Integer(pRequest, "armyId"))) held->leg = JourneyState::Leg::Done;
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("ArmyRemovedNetResponse")},
                              {"removedArmies", Json::array({Integer(pRequest, "armyId"), 99})}})};
  });
  // A march staying where it arrived (held so, or listed so from the start) sets out for home, a
  // leg as long as its way there. The reply and the march's new leg; none when pArmyId is no
  // staying march. Call under the journeys' lock.
  const auto sendHome = [o, journeys, arrivals](int64_t pArmyId) -> std::optional<std::vector<ScriptedAction>> {
    const int64_t now = JourneyState::NowMs();
    JourneyState::Held* held = journeys->Find(pArmyId);
    // Marches scripted as staying aren't held at the start, so the first recall takes them over
    // here. The pointer is fetched after push_back, which may move the whole vector.
    if (held == nullptr) {
      for (const Json& march : o->outbound) {
        if (!march.is_object() || Integer(march, "armyId") != pArmyId || Integer(march, "status") != STAYING_STATUS) continue;
        journeys->held.push_back({march, JourneyState::Leg::Staying, now});
        held = &journeys->held.back();
        break;
      }
    }
    // This also turns away a held march on another leg, such as one already heading home.
    if (held == nullptr || held->leg != JourneyState::Leg::Staying) return std::nullopt;
    Json& march = held->march;
    held->leg = JourneyState::Leg::Home;
    march["startLocation"] = Member(march, "endLocation");
    march["endLocation"] = {{"x", o->baseX}, {"y", o->baseY}};
    // The status goes back to 1, the value MarchesNetRequest takes for a travelling march, and the
    // inner state follows it.
    march["status"] = 1;
    if (march.contains("march") && march["march"].is_object()) march["march"]["state"] = 1;
    // The full total is used, unlike in turnRound, because the march starts from its destination.
    held->endMs = now + JourneyState::Total(march);
    std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
                                        ScriptedAction::Push(Outgoing(JourneyState::Now(*held, now)))};
    arrivals(*held, now, actions);
    return actions;
  };
  // With journeys, a recalled reinforcement heads for home: on its way out it turns round as a
  // called-back march does, stationed it sets out from where it stays; any other recall is only
  // answered.
  handle("ReturnReinforcementsNetRequest", [o, journeys, turnRound, sendHome](const Json& pRequest) {
    if (o->journeys) {
      std::lock_guard<std::mutex> guard(journeys->lock);
      // Both attempts run under one lock, so no timer can move the march between them. turnRound
      // changes nothing when it returns none, which leaves sendHome to judge the same state.
      if (auto turned = turnRound(Integer(pRequest, "armyId"))) return std::move(*turned);
      if (auto home = sendHome(Integer(pRequest, "armyId"))) return std::move(*home);
    }
    return One({{"$type", Tag("SuccessNetResponse")}});
  });
  // With journeys, a march returned at once is home at once: its journey ends and the removal
  // names it.
  handle("InstantReturnArmyNetRequest", [o, journeys](const Json& pRequest) {
    std::vector<ScriptedAction> actions = One({{"$type", Tag("SuccessNetResponse")}});
    if (!o->journeys) return actions;
    const int64_t id = Integer(pRequest, "marchId");
    {
      std::lock_guard<std::mutex> guard(journeys->lock);
      // Timers still set for this march will find it done and push nothing, so the client gets one
      // removal. The push below is sent even when no held march has the id.
      if (JourneyState::Held* held = journeys->Find(id)) held->leg = JourneyState::Leg::Done;
    }
    actions.push_back(ScriptedAction::Push({{"$type", Tag("ArmyRemovedNetResponse")}, {"removedArmies", Json::array({id})}}));
    return actions;
  });
  for (const char* name : {"UseMercXpItemsNetRequest", "InstantHireMercNetRequest"}) {
    handle(name, success);
  }
  handle("PerformMarchlessCombatNetRequest", [o, grant](const Json& pRequest) {
    std::vector<ScriptedAction> actions = One({{"$type", Tag("SuccessNetResponse")}});
    if (o->marchlessGeneratorType < 0 || !grant || !*grant) return actions;
    // A bounty fight uses up one of the generator that offered it: the battle's parameters
    // (a JSON text) name it under "optional"/"bounty"/"id".
    const Json params = Member(pRequest, "battleParams");
    // Parsing with exceptions turned off gives a discarded value for broken text. Member treats
    // that as no object, so a bad or missing battle text ends in the plain success reply.
    const Json battle = params.is_string() ? Json::parse(params.get<std::string>(), nullptr, false) : Json();
    const Json bounty = Member(Member(battle, "optional"), "bounty");
    const Json generator = Member(bounty, "id");
    if (!generator.is_number_integer()) return actions;
    const auto id = generator.get<int64_t>();
    // The id must fit the 32-bit field of the holding; one out of range leaves the inventory as it
    // is.
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) return actions;
    actions.push_back(ScriptedAction::Push((*grant)({ScriptedHolding{o->marchlessGeneratorType, static_cast<int32_t>(id), -1, 0.0F}})));
    return actions;
  });
  const auto gear = gearState;
  const auto unknownPiece = [](const std::string& pClass) {
    return One({{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", "UNKNOWN_GEAR"}, {"clazz", pClass}});
  };
  const auto gearList = [](const Json& pGear) { return ScriptedAction::Push({{"$type", Tag("GetUserGearNetResponse")}, {"gear", pGear}}); };
  // Call with the gear lock held. The pointer leads into the array and is good until the array
  // changes; entries that aren't objects are passed over.
  const auto findPiece = [](Json& pGear, int64_t pUid) -> Json* {
    for (Json& piece : pGear) {
      if (piece.is_object() && piece.value("uid", int64_t{-1}) == pUid) return &piece;
    }
    return nullptr;
  };
  handle("UpgradeGearNetRequest", [gear, unknownPiece, gearList, findPiece](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(gear->lock);
    if (!gear->scripted) return One({{"$type", Tag("UpgradeGearNetResponse")}});
    Json* piece = findPiece(gear->gear, Integer(pRequest, "gearUid"));
    if (piece == nullptr) return unknownPiece("UpgradeGearNetRequest");
    int64_t items = 0;
    const Json junk = Member(pRequest, "junk");
    if (junk.is_object()) {
      for (const auto& [kind, amount] : junk.items()) {
        // The kinds of junk don't matter here, just their amounts. Zero, negative and non-integer
        // amounts are left out, so a request can't lower a piece's experience.
        if (amount.is_number_integer() && amount.get<int64_t>() > 0) items += amount.get<int64_t>();
      }
    }
    int64_t xp = piece->value("xp", int64_t{0}) + 10 * items;
    int64_t level = piece->value("level", int64_t{1});
    // A level is worth 100 points, and an item gives 10. A piece at level 2 with 70 points and 5
    // items reaches 120, which makes level 3 with 20 points left.
    level += xp / 100;
    xp %= 100;
    (*piece)["xp"] = xp;
    (*piece)["level"] = level;
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("UpgradeGearNetResponse")}}), gearList(gear->gear)};
  });
  handle("GearBreakdownNetRequest", [gear, unknownPiece, gearList, findPiece](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(gear->lock);
    const Json uids = Member(pRequest, "gearUids");
    if (!gear->scripted) {
      // Without a gear list the reply is worked out from the length of the request's list alone: 3
      // ids give 6 items, and a repeated id counts again.
      const int64_t pieces = uids.is_array() ? static_cast<int64_t>(uids.size()) : 0;
      return One({{"$type", Tag("GearBreakdownNetResponse")}, {"items", {{"0", {{"500", 2 * pieces}}}}}});
    }
    std::set<int64_t> broken;
    if (uids.is_array()) {
      for (const Json& uid : uids) {
        // The ids are checked before a piece is removed, so one unknown id refuses the request and
        // leaves the list whole. The set counts a repeated id once: 7, 7 and 9 break two pieces
        // and give 4 items.
        if (!uid.is_number_integer() || findPiece(gear->gear, uid.get<int64_t>()) == nullptr) return unknownPiece("GearBreakdownNetRequest");
        broken.insert(uid.get<int64_t>());
      }
    }
    Json kept = Json::array();
    for (const Json& piece : gear->gear) {
      // Entries that aren't objects have no id to match and are kept.
      if (!piece.is_object() || broken.count(piece.value("uid", int64_t{-1})) == 0) kept.push_back(piece);
    }
    gear->gear = kept;
    const auto pieces = static_cast<int64_t>(broken.size());
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("GearBreakdownNetResponse")}, {"items", {{"0", {{"500", 2 * pieces}}}}}}),
        gearList(gear->gear)};
  });
  handle("SetMercGearNetRequest", [gear, unknownPiece, gearList, findPiece](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(gear->lock);
    if (!gear->scripted) return One({{"$type", Tag("SuccessNetResponse")}});
    const int64_t merc = Integer(pRequest, "mercId");
    const auto held = std::find_if(gear->mercenaries.begin(), gear->mercenaries.end(),
                                   [merc](const auto& pMercenary) { return pMercenary.id == merc; });
    if (held == gear->mercenaries.end()) {
      return One({{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", "UNKNOWN_MERCENARY"}, {"clazz", "SetMercGearNetRequest"}});
    }
    const Json config = Member(pRequest, "slotConfig");
    std::set<int64_t> worn;
    Json table = Json::object();
    if (config.is_object()) {
      for (const auto& [slot, uid] : config.items()) {
        // The slots are collected into worn and table first; neither the pieces nor the mercenary
        // change until the last slot has passed, so an unknown piece leaves the state as it was.
        if (!uid.is_number_integer() || findPiece(gear->gear, uid.get<int64_t>()) == nullptr) return unknownPiece("SetMercGearNetRequest");
        worn.insert(uid.get<int64_t>());
        table[slot] = uid;
      }
    }
    for (Json& piece : gear->gear) {
      if (!piece.is_object()) continue;
      const int64_t uid = piece.value("uid", int64_t{-1});
      // Pieces in the new table are assigned to this mercenary, and pieces it wore before but no
      // longer lists are set free with 0. Other pieces keep their assignee. A request without a
      // slot table therefore takes everything off.
      if (worn.count(uid) > 0) {
        piece["assignee"] = merc;
      } else if (piece.value("assignee", int64_t{0}) == merc) {
        piece["assignee"] = 0;
      }
    }
    // The server now holds the new table, which its later pushes of the mercenary report.
    held->gear.clear();
    for (const auto& [slot, uid] : table.items()) {
      // JSON keys are texts, so slot "2" is turned back into the number 2 for the held gear. An
      // index that doesn't fit 32 bits isn't stored.
      const auto index = std::strtol(slot.c_str(), nullptr, 10);
      if (index < std::numeric_limits<int32_t>::min() || index > std::numeric_limits<int32_t>::max()) continue;
      held->gear.push_back({static_cast<int32_t>(index), uid.get<int64_t>(), {}});
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}), gearList(gear->gear),
                                       ScriptedAction::Push({{"$type", Tag("MercsUpdatedNetMessage")}, {"mercs", Json::array({HeldRecord(*held, table)})}})};
  });
  handle("TransferRealmNetRequest", [o](const Json& pRequest) {
    return One({{"$type", Tag("TransferRealmNetResponse")},
                {"realmId", Integer(pRequest, "targetRealmId")},
                {"x", o->baseX},
                {"y", o->baseY},
                {"userId", o->ownerId}});
  });
  handle("StartIdleMarchNetRequest", [](const Json&) {
    return One({{"$type", Tag("GetIdleMarchStatusNetResponse")}, {"status", {{"startedAt", 1}}}});
  });
  handle("EndIdleMarchNetRequest", [o](const Json&) {
    return One({{"$type", Tag("EndIdleMarchNetResponse")}, {"rewards", o->idleMarchRewards}});
  });
  handle("GetIdleMarchStatusNetRequest", [o](const Json&) {
    return One({{"$type", Tag("GetIdleMarchStatusNetResponse")}, {"status", {{"startedAt", o->idleMarchStartedAt}}}});
  });
  handle("GetRealmListSummaryNetRequest", [o](const Json&) {
    return One({{"$type", Tag("GetRealmListSummaryNetResponse")}, {"realmSummaries", o->realms}});
  });
  const auto bookmarks = nextBookmarkId;
  // From here on, held is the bookmark state and no longer a march or a mercenary.
  const auto held = bookmarkState;
  // A reply, then the whole list the server holds.
  const auto withList = [held, push = o->pushBookmarkList](Json pReply) {
    if (!push) return std::vector<ScriptedAction>{ScriptedAction::Reply(std::move(pReply))};
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply(std::move(pReply)),
        ScriptedAction::Push({{"$type", Tag("GetBookmarksNetResponse")}, {"bookmarks", held->bookmarks}})};
  };
  // Shared by both ways to add a bookmark. They differ in the tile's id: the map entity's id as
  // text with coordinates 0 and 0, or the coordinates themselves, such as "12,7", for an empty
  // tile.
  const auto bookmark = [o, bookmarks, held, withList](const Json& pRequest, const std::string& pTile, int64_t pX, int64_t pY) {
    const Json note = Member(pRequest, "note");
    Json added = {{"bookmarkId", bookmarks->fetch_add(1)},
                  {"tileId", pTile},
                  {"ownerId", o->ownerId},
                  {"ownerName", "Player " + std::to_string(o->ownerId)},
                  {"ownerAllianceId", 0},
                  {"ownerAllianceTag", ""},
                  {"relationshipType", 2},
                  {"coordX", pX},
                  {"coordY", pY},
                  {"note", note.is_string() ? note.get<std::string>() : std::string()}};
    std::lock_guard<std::mutex> guard(held->lock);
    // The list takes a copy before the entry is moved into the reply, so the pushed list already
    // contains the new bookmark.
    held->bookmarks.push_back(added);
    return withList({{"$type", Tag("AddBookmarkNetResponse")}, {"newBookmark", std::move(added)}});
  };
  handle("AddBookmarkNetRequest", [bookmark](const Json& pRequest) {
    return bookmark(pRequest, std::to_string(Integer(pRequest, "mapEntityId")), 0, 0);
  });
  handle("AddEmptyTileBookmarkNetRequest", [bookmark](const Json& pRequest) {
    const int64_t x = Integer(pRequest, "coordX");
    const int64_t y = Integer(pRequest, "coordY");
    return bookmark(pRequest, std::to_string(x) + "," + std::to_string(y), x, y);
  });
  handle("EditBookmarkNetRequest", [held, withList](const Json& pRequest) {
    const int64_t id = Integer(pRequest, "bookmarkID");
    const Json note = Member(pRequest, "newNote");
    std::lock_guard<std::mutex> guard(held->lock);
    for (Json& entry : held->bookmarks) {
      // Without a text note, or with an unknown id, the list stays as it is; the client still gets
      // the usual reply.
      if (entry.value("bookmarkId", int64_t{-1}) == id && note.is_string()) entry["note"] = note;
    }
    return withList({{"$type", Tag("EditBookmarkNetResponse")}});
  });
  handle("RemoveBookmarkNetRequest", [held, withList](const Json& pRequest) {
    const int64_t id = Integer(pRequest, "bookmarkID");
    std::lock_guard<std::mutex> guard(held->lock);
    Json kept = Json::array();
    for (const Json& entry : held->bookmarks) {
      // Removing an unknown id rebuilds the same list and is answered in the same way.
      if (entry.value("bookmarkId", int64_t{-1}) != id) kept.push_back(entry);
    }
    held->bookmarks = std::move(kept);
    return withList({{"$type", Tag("RemoveBookmarkNetResponse")}});
  });
  handle("KickReinforcementNetRequest", [](const Json& pRequest) {
    return One({{"$type", Tag("KickReinforcementNetResponse")}, {"armyId", Integer(pRequest, "marchId")}});
  });
  // The player is who the login says: the rallies it leads, joins and leaves are that player's.
  auto rallyState = this->rallyState;
  // Wraps the login handler that is registered at this moment, so login must be installed before
  // this script; otherwise ownerId stands for the player throughout. It is set directly and not
  // through handle, so the stall and failure switches don't apply to login.
  if (auto login = pProtocol.FindHandler("AuthNetRequest")) {
    pProtocol.SetHandler("AuthNetRequest", [rallyState, login](const Json& pRequest) {
      std::vector<ScriptedAction> actions = login(pRequest);
      for (const auto& action : actions) {
        // The player is taken from the reply, not the request, and just from a login response with
        // an integer user id. After a refused login the previous player stays in place.
        if (action.message.value("$type", std::string()) != Tag("AuthNetResponse")) continue;
        const Json user = Member(action.message, "user");
        if (!user.is_object() || !user.contains("id") || !user["id"].is_number_integer()) continue;
        std::lock_guard<std::mutex> guard(rallyState->lock);
        rallyState->player = user["id"].get<int64_t>();
      }
      return actions;
    });
  }
  handle("RalliesNetRequest", [o, rallyState](const Json&) {
    std::lock_guard<std::mutex> guard(rallyState->lock);
    Json outbound = Json::array();
    for (const Json& rally : rallyState->rallies) outbound.push_back(rally);
    // Inbound rallies come straight from the options and don't change, while the outbound ones are
    // the list that create, join, withdraw and cancel work on.
    return One({{"$type", Tag("RalliesNetResponse")}, {"inbound", o->inboundRallies}, {"outbound", std::move(outbound)}});
  });
  auto rallies = nextRallyId;
  const auto now = [o] {
    // A server time set in the options stands still, which gives the same times on each run. With
    // 0, the system clock is read, in milliseconds since the epoch.
    return o->serverNowMs != 0 ? o->serverNowMs
                               : std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
  };
  handle("CreateRallyNetRequest", [o, rallies, rallyState, now](const Json& pRequest) {
    const int64_t id = rallies->fetch_add(1);
    const Json cell = Member(pRequest, "mapCoordinate");
    const int32_t x = cell.is_object() ? cell.value("x", 0) : 0;
    const int32_t y = cell.is_object() ? cell.value("y", 0) : 0;
    const int64_t start = now();
    // The request counts in seconds and the rally in milliseconds: a start at 5000 with 60 seconds
    // gives a departure at 65000.
    const int64_t departure = start + 1000 * Integer(pRequest, "rallyStartTimeInSeconds");
    std::lock_guard<std::mutex> guard(rallyState->lock);
    const int64_t leader = rallyState->Player(*o);
    // The rally opens with its leader's own march, which shares the rally's id and is complete at
    // the departure. The same rally is stored and pushed, so the two agree.
    Json march = RallyMarch(id, leader, 1, o->baseX, o->baseY, x, y, start, departure, 0);
    Json rally = Rally(id, leader, 1, 0, start, departure, 0, x, y, Json::array({march}));
    rallyState->rallies.push_back(rally);
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("RallyCreatedNetResponse")}, {"rallyId", id}}),
                                       ScriptedAction::Push({{"$type", Tag("OutgoingRallyAddedNetPush")}, {"rally", rally}})};
  });
  // A join puts the player's march into a rally the server holds and pushes the rally as it now
  // stands; a withdrawal takes the player's marches out of it again.
  handle("JoinRallyNetRequest", [o, counter, rallyState, now](const Json& pRequest) {
    const int64_t rallyId = Integer(pRequest, "rallyId");
    const int64_t armyId = counter->fetch_add(1);
    std::lock_guard<std::mutex> guard(rallyState->lock);
    const int64_t player = rallyState->Player(*o);
    // The reply is prepared before the rally is looked up, so joining a rally the server doesn't
    // hold is still answered with a new army id, but without a push.
    std::vector<ScriptedAction> actions{ScriptedAction::Reply(
        {{"$type", Tag("JoinRallyNetResponse")}, {"rallyId", rallyId}, {"armyId", armyId}, {"userId", player}})};
    if (Json* rally = rallyState->Find(rallyId)) {
      std::vector<int32_t> heroes;
      const Json units = Member(pRequest, "units");
      // At most MAX_RALLY_UNITS entries are looked at, however long the request's list is. An
      // entry without an integer heroId adds no hero but still counts towards that limit.
      for (size_t i = 0; units.is_array() && i < units.size() && i < MAX_RALLY_UNITS; ++i) {
        const Json hero = Member(units[i], "heroId");
        if (hero.is_number_integer()) heroes.push_back(hero.get<int32_t>());
      }
      const Json target = Member(Member(*rally, "destination"), "coord");
      const int32_t x = target.is_object() ? target.value("x", 0) : 0;
      const int32_t y = target.is_object() ? target.value("y", 0) : 0;
      // The joining march is timed to be complete when the rally departs, and it heads for the
      // rally's own target.
      const int64_t departure = rally->value("departureTime", int64_t{0});
      (*rally)["marches"].push_back(
          RallyMarch(armyId, player, rally->value("allianceId", int64_t{0}), o->baseX, o->baseY, x, y, now(), departure, 0, heroes));
      actions.push_back(ScriptedAction::Push({{"$type", Tag("OutgoingRalliesNetPush")}, {"rallies", Json::array({*rally})}}));
    }
    return actions;
  });
  handle("CancelRallyNetRequest", [rallyState](const Json& pRequest) {
    const int64_t rallyId = Integer(pRequest, "rallyId");
    {
      std::lock_guard<std::mutex> guard(rallyState->lock);
      // Cancelling an unknown rally erases nothing, and the client still gets the reply and the
      // removal.
      std::erase_if(rallyState->rallies, [rallyId](const Json& pRally) { return pRally.value("rallyId", int64_t{0}) == rallyId; });
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("CancelRallyNetResponse")}, {"rallyId", rallyId}}),
        ScriptedAction::Push({{"$type", Tag("OutgoingRallyRemovedNetPush")}, {"rallyID", rallyId}})};
  });
  for (const char* name : {"WithdrawRallyArmyNetRequest", "InstantWithdrawRallyArmyNetRequest"}) {
    handle(name, [o, rallyState](const Json& pRequest) {
      const int64_t rallyId = Integer(pRequest, "rallyId");
      std::vector<ScriptedAction> actions{
          ScriptedAction::Reply({{"$type", Tag("WithdrawRallyArmyNetResponse")}, {"rallyId", rallyId}})};
      std::lock_guard<std::mutex> guard(rallyState->lock);
      Json* rally = rallyState->Find(rallyId);
      if (rally == nullptr || !rally->contains("marches") || !(*rally)["marches"].is_array()) return actions;
      const int64_t player = rallyState->Player(*o);
      Json kept = Json::array();
      for (const Json& march : (*rally)["marches"]) {
        // Marches are matched by their user, not by an army id, so a player with several marches
        // in the rally takes them all out.
        if (march.value("userId", int64_t{0}) != player) kept.push_back(march);
      }
      // Equal sizes mean the player had no march in this rally; nothing has changed, so no push
      // follows the reply.
      if (kept.size() == (*rally)["marches"].size()) return actions;
      (*rally)["marches"] = std::move(kept);
      actions.push_back(ScriptedAction::Push({{"$type", Tag("OutgoingRalliesNetPush")}, {"rallies", Json::array({*rally})}}));
      return actions;
    });
  }
  handle("KickRallyMemberNetRequest", [](const Json& pRequest) {
    return One({{"$type", Tag("KickRallyMemberNetResponse")}, {"armyId", Integer(pRequest, "memberId")}});
  });
  for (const char* name : {"PlayerScanNetRequest", "AllianceScanNetRequest", "MarchScanNetRequest",
                           "MapTileScanNetRequest"}) {
    // Worked out here because name belongs to the loop, while the handler runs long after it; the
    // handler keeps its own copy of the result.
    const bool isTile = std::string_view(name) == "MapTileScanNetRequest";
    handle(name, [o, isTile](const Json& pRequest) {
      // A tile with content of its own answers from it first.
      const Json* tile = nullptr;
      if (isTile) {
        const Json coord = Member(pRequest, "coord");
        const std::string cell = std::to_string(Integer(coord, "x")) + "," + std::to_string(Integer(coord, "y"));
        // Cells are keyed as "x,y", for example "12,7", and a missing coordinate reads as 0. The
        // pointer leads into the options, which the handler keeps alive through its shared
        // pointer.
        if (o->tileScanContent.contains(cell)) tile = &o->tileScanContent[cell];
      }
      Json content = Json::object();
      const Json keys = Member(pRequest, "infoKeys");
      if (keys.is_array()) {
        for (const auto& key : keys) {
          if (!key.is_string()) continue;
          const auto& name = key.get_ref<const std::string&>();
          if (tile != nullptr && tile->contains(name)) {
            content[name] = (*tile)[name];
          } else {
            // A string key that was asked for gets an entry in the reply: from the tile, else from
            // the general scan content, else an empty object. The contains test comes first
            // because a const lookup of a missing key isn't allowed.
            content[name] = o->scanContent.contains(name) ? o->scanContent[name] : Json::object();
          }
        }
      }
      return One({{"$type", Tag("ScanNetResponse")}, {"content", content}});
    });
  }
  handle("UpgradeMercSkillNetRequest", [gear](const Json& pRequest) {
    // The skill goes one level up from the level the server holds (a skill not learned yet to
    // level 1), whatever "targetLevel" the client names; the push reports the mercenary's own
    // level, experience, assignment and gear with it: a skill change leaves everything else as
    // the server holds it.
    const int64_t merc = Integer(pRequest, "mercId");
    const int64_t skill = Integer(pRequest, "skill");
    // The gear lock also guards the mercenaries. Unlike the gear requests, this one works whether
    // or not a gear list is scripted.
    std::lock_guard<std::mutex> guard(gear->lock);
    const auto held = std::find_if(gear->mercenaries.begin(), gear->mercenaries.end(),
                                   [merc](const auto& pMercenary) { return pMercenary.id == merc; });
    if (held == gear->mercenaries.end()) {
      return One({{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", "UNKNOWN_MERCENARY"}, {"clazz", "UpgradeMercSkillNetRequest"}});
    }
    // The skill is stored as a 32-bit number, so a larger one must be refused before the cast
    // below could turn it into another skill.
    if (skill < std::numeric_limits<int32_t>::min() || skill > std::numeric_limits<int32_t>::max()) {
      return One({{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", "BAD_SKILL"}, {"clazz", "UpgradeMercSkillNetRequest"}});
    }
    const auto learned = std::find_if(held->skills.begin(), held->skills.end(),
                                      [skill](const auto& pSkill) { return pSkill.id == skill; });
    if (learned != held->skills.end()) {
      // A level at the largest 32-bit value stays there, as raising it further would overflow.
      if (learned->level < std::numeric_limits<int32_t>::max()) ++learned->level;
    } else {
      held->skills.push_back({static_cast<int32_t>(skill), 1, {}});
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("MercsUpdatedNetMessage")}, {"mercs", Json::array({HeldRecord(*held)})}})};
  });
}

}  // namespace vyk::localserver
