#pragma once
// ArmiesScript: the local server's answers to the march and mercenary requests (test
// scaffolding), installed as handlers on a GameProtocol:
//   - "MarchesNetRequest" answers the scripted inbound and outbound marches;
//     "AllianceMarchesNetRequest" the scripted alliance marches; after each of the two replies
//     the server plays its own march events on its own time (marchesPlay, allianceMarchesPlay:
//     each push that long after the reply), the marches of others setting out, changing and
//     ending as the game's server reports them (IncomingArmies and the six alliance march
//     pushes below build them);
//   - "PlayerSendArmyNetRequest" answers a PlayerSendArmyNetResponse with the next march id
//     (from firstArmyId on), then pushes an OutgoingArmyListNetResponse with that march (the
//     request's intent, from the scripted base cell to the destination, marchMs long);
//   - a gathering march (intent 3) goes through its journey on the server's own time when
//     gatherMs is 0 or more: after marchMs an OutgoingArmyListNetResponse has it gathering at the
//     destination (status 6, gatherMs long), after gatherMs more one has it on its way back from
//     the destination to the base cell (status 1, marchMs long) carrying what it gathered, and
//     after marchMs more an ArmyRemovedNetResponse names it; then, with a gathering set
//     (SetGathering), what the destination yields joins the inventory and the inventory's push
//     follows. What it carries is the yield asked for when it is sent; a cell that yields
//     nothing sends it back empty and grants nothing;
//   - with journeys, the outbound marches under way (status 1) travel on the server's own clock
//     from the first "MarchesNetRequest" on: every marches reply lists them with the time then
//     left, and each reply is followed by their arrivals as they fall due: a march that occupies
//     or reinforces (intents 1, 5, 10) is pushed staying at its destination (status 7, an
//     OutgoingArmyListNetResponse), any other one turns home (a leg as long as its first, from the
//     destination to the base cell) and an ArmyRemovedNetResponse names it once home. A
//     "SpeedUpArmyNetRequest" of a march under way with an item of marchSpeedUps takes that share
//     off its remaining time: a SuccessNetResponse, then an OutgoingArmyListNetResponse with the
//     march's new time and, with an inventory set (SetGathering), the inventory's push with the
//     item spent; its arrival follows at the new time. A speed-up of a march not under way, or
//     with another item, is answered with an ErrorNetResponse of code 500;
//   - "ReturnArmyNetRequest" answers a SuccessNetResponse and pushes an ArmyRemovedNetResponse
//     naming the march (and the unknown march 99); with journeys, a march on its way out turns
//     round where it is instead (an OutgoingArmyListNetResponse with it heading for the base, as
//     far from home as it has come) and is removed once home;
//   - with journeys, "ReturnReinforcementsNetRequest" turns a reinforcement on its way out round
//     for home the same way, and sends one staying at its destination (status 7, held so or
//     listed so in `outbound`) home from there, a leg as long as its way there (a
//     SuccessNetResponse, then an OutgoingArmyListNetResponse with it under way to the base,
//     removed once home); "InstantReturnArmyNetRequest" ends the march's journey at once: a
//     SuccessNetResponse, then an ArmyRemovedNetResponse naming it (its "marchId");
//   - "ReturnReinforcementsNetRequest" and "InstantReturnArmyNetRequest" (without journeys, or
//     for a reinforcement neither on its way out nor staying), "SpeedUpArmyNetRequest" (without
//     journeys), "UseMercXpItemsNetRequest" and "InstantHireMercNetRequest"
//     answer a SuccessNetResponse, and so does the marchless combat
//     "PerformMarchlessCombatNetRequest" (the client fights it itself); with
//     marchlessGeneratorType set and a gathering set (SetGathering), a bounty fight (its
//     battleParams' "optional"/"bounty"/"id") also uses up one of that generator: the inventory's
//     push follows the reply; "KickReinforcementNetRequest" a
//     KickReinforcementNetResponse naming the kicked march;
//   - "GetIdleMarchStatusNetRequest" answers a GetIdleMarchStatusNetResponse started at
//     idleMarchStartedAt; "StartIdleMarchNetRequest" answers one started at 1;
//     "EndIdleMarchNetRequest" an EndIdleMarchNetResponse with idleMarchRewards (Obtainables);
//   - "GetRealmListSummaryNetRequest" answers the scripted realms (RealmSummary members);
//   - "AddBookmarkNetRequest" and "AddEmptyTileBookmarkNetRequest" answer an AddBookmarkNetResponse
//     with a bookmark of the next id (from firstBookmarkId on) holding the request's note (an
//     entity bookmark at cell 0,0 with the entity id as its tile id); "EditBookmarkNetRequest"
//     and "RemoveBookmarkNetRequest" answer their empty replies; each of the four then pushes the
//     whole list the server holds (GetBookmarksNetResponse: `bookmarks` and those added, with the
//     edited note, without the removed one);
//   - "TransferRealmNetRequest" answers a
//     TransferRealmNetResponse moving ownerId's base to the requested realm at the base cell;
//   - "UpgradeGearNetRequest", "GearBreakdownNetRequest" (two of item 500 per piece) and
//     "SetMercGearNetRequest" answer their replies; with a scripted gear list (`gear`, entries
//     {"uid", "id", "assignee", "level", "xp"}) that list is the server's own state: after the
//     UpgradeGearNetResponse a GetUserGearNetResponse pushes the list with the piece's new experience (10 per junk item) and level (one per full 100); after the
//     GearBreakdownNetResponse one pushes the list without the broken-down pieces; a
//     "SetMercGearNetRequest" answers a SuccessNetResponse, then pushes the list with the new
//     assignees (a piece leaves any earlier holder) and a MercsUpdatedNetMessage of that
//     mercenary's gear table with its own level, experience, state and skills (from
//     `mercenaries`). A request naming a piece the list lacks, or a mercenary the server does
//     not hold, is answered with an ErrorNetResponse of code 500 and changes nothing;
//   - "UpgradeMercSkillNetRequest" answers a SuccessNetResponse and pushes a
//     MercsUpdatedNetMessage naming only the upgraded skill (at the request's target level);
//   - the player is who the login says: once a login handler installed before this script has
//     answered an AuthNetResponse, that reply's user id is the player of the rally requests
//     (before any login, ownerId);
//   - "RalliesNetRequest" answers the scripted inbound rallies and the outbound ones the server
//     holds (the scripted ones and those created since);
//     "CreateRallyNetRequest" answers the next rally id (from firstRallyId on) and pushes an
//     OutgoingRallyAddedNetPush of a pending rally led by the player at the request's cell;
//     "JoinRallyNetRequest" answers the next march id and, for a rally the server holds, adds
//     the player's march (its units' heroes) to it and pushes the rally in an
//     OutgoingRalliesNetPush; the withdrawals answer their reply and, when the rally held
//     marches of the player, push it without them; "CancelRallyNetRequest" forgets the rally,
//     answers and pushes an OutgoingRallyRemovedNetPush; the kick answers its reply;
//   - the four scan requests answer a ScanNetResponse holding, for each requested info key,
//     scanContent's piece of that key (an empty piece when it has none); a map tile scan of a
//     cell listed in tileScanContent ("x,y") takes the cell's piece of a key first;
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500, and every
//     class named in `stalled` is never answered.
//
// The marches are given as the JSON members of DetailedArmyData; March() builds one.
//
// Thread safety: the handlers run on the server's TCP thread; the options are fixed at
// construction, the march counter is atomic, the gear list and the rallies are guarded by locks.

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

// A push the server makes on its own time, afterMs after the reply it follows.
struct TimedPush {
  int64_t afterMs = 0;
  nlohmann::ordered_json message;
};

struct ArmiesOptions {
  nlohmann::ordered_json inbound = nlohmann::ordered_json::array();
  nlohmann::ordered_json outbound = nlohmann::ordered_json::array();
  nlohmann::ordered_json allianceInbound = nlohmann::ordered_json::array();
  nlohmann::ordered_json allianceOutbound = nlohmann::ordered_json::array();
  // Played after the reply to the player's marches request, and after the alliance's.
  std::vector<TimedPush> marchesPlay;
  std::vector<TimedPush> allianceMarchesPlay;
  int64_t firstArmyId = 7001;
  int64_t ownerId = 1;
  int32_t baseX = 10;
  int32_t baseY = 10;
  int64_t marchMs = 30000;
  // How long a gathering march gathers at its destination; below 0 a gathering march stays an
  // outgoing march until it is called back, as every other intent does.
  int64_t gatherMs = -1;
  nlohmann::ordered_json inboundRallies = nlohmann::ordered_json::array();
  nlohmann::ordered_json outboundRallies = nlohmann::ordered_json::array();
  int64_t firstRallyId = 8001;
  // The server clock the pushed rallies are stamped with (epoch ms); 0 reads the wall clock.
  int64_t serverNowMs = 0;
  nlohmann::ordered_json scanContent = nlohmann::ordered_json::object();
  // Scan content of single tiles, by "x,y": a tile scan takes a key's piece from here first.
  nlohmann::ordered_json tileScanContent = nlohmann::ordered_json::object();
  int64_t idleMarchStartedAt = 0;
  nlohmann::ordered_json idleMarchRewards = nlohmann::ordered_json::array();
  // Two realms: 1 open, 2 closed to transfers (policy 1).
  nlohmann::ordered_json realms = nlohmann::ordered_json::array(
      {{{"id", 1}, {"population", 1200}, {"age", 86400000}, {"policy", 0}},
       {{"id", 2}, {"population", 300}, {"age", 3601500}, {"policy", 1}}});
  int32_t firstBookmarkId = 501;
  // The bookmarks the server holds at the start (BookmarkServerData), which the whole-list push
  // after each bookmark change carries besides the ones added since.
  nlohmann::ordered_json bookmarks = nlohmann::ordered_json::array();
  // Whether each bookmark change is followed by the whole-list push (off for a test that counts
  // the client's changes reply by reply).
  bool pushBookmarkList = true;
  // The player's gear pieces as the gear list sends them.
  nlohmann::ordered_json gear = nlohmann::ordered_json::array();
  // The mercenaries the server holds, whose own values the pushes of a gear or skill change
  // report (a skill change of a mercenary it does not hold is an error); none given: those of the
  // sample player document.
  std::vector<quillon::network::playerdocument::protobuf::MercenaryDTOProto> mercenaries;
  // The inventory type of the marchless generators a bounty fight uses up; below 0 it uses up
  // nothing.
  int32_t marchlessGeneratorType = -1;
  // Whether the server runs the journeys of the outbound marches under way (status 1) on its own
  // clock, from the first marches reply on (see the file comment); off: every reply lists them as
  // given and nothing follows.
  bool journeys = false;
  // The march speed-up items the server takes, with journeys: item id -> the share of the
  // remaining time one item takes off (0.5: half).
  std::map<int32_t, double> marchSpeedUps;
  std::set<std::string> failing;
  std::set<std::string> stalled;
};

class ArmiesScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;
  // The most units of a join request the server reads.
  static constexpr size_t MAX_RALLY_UNITS = 64;

  explicit ArmiesScript(ArmiesOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;

  // What a gathering march brings back from a cell (none: nothing stands there to gather).
  using GatherYield = std::function<std::optional<ScriptedHolding>(int32_t pX, int32_t pY)>;
  // Adds goods to the held inventory and answers its push (EconomyScript::Grant).
  using Inventory = std::function<nlohmann::ordered_json(const std::vector<ScriptedHolding>&)>;
  // Call before Install.
  void SetGathering(GatherYield pYield, Inventory pInventory);

  // One march as the server sends it: owner, cells, status, countdown and intent.
  static nlohmann::ordered_json March(int64_t pArmyId, int64_t pOwnerId, int32_t pIntent, int32_t pFromX,
                                      int32_t pFromY, int32_t pToX, int32_t pToY, int64_t pTotalMs,
                                      int64_t pRemainingMs, int32_t pStatus = 1);
  // The pushes of marches others send: marches coming at the player (IncomingArmyListNetResponse,
  // added or replacing the held ones); marches of the alliance's members (outbound) or coming at
  // them (inbound), added, one of them changed, or one ended.
  static nlohmann::ordered_json IncomingArmies(nlohmann::ordered_json pMarches);
  static nlohmann::ordered_json AllianceMarchesAdded(bool pInbound, int64_t pAllianceId, nlohmann::ordered_json pMarches);
  static nlohmann::ordered_json AllianceMarchUpdated(bool pInbound, int64_t pAllianceId, nlohmann::ordered_json pMarch);
  static nlohmann::ordered_json AllianceMarchRemoved(bool pInbound, int64_t pAllianceId, int64_t pMarchId);
  // One march of a rally (MarchData) with one army of its owner holding the mercenaries' ids.
  static nlohmann::ordered_json RallyMarch(int64_t pMarchId, int64_t pUserId, int64_t pAllianceId, int32_t pFromX,
                                           int32_t pFromY, int32_t pToX, int32_t pToY, int64_t pStartMs,
                                           int64_t pCompletionMs, int64_t pPower,
                                           const std::vector<int32_t>& pMercenaryIds = {});
  // One rally (ServerRallyData).
  static nlohmann::ordered_json Rally(int64_t pRallyId, int64_t pLeaderId, int64_t pAllianceId, int32_t pState,
                                      int64_t pCreationMs, int64_t pDepartureMs, int64_t pTargetPlayerId,
                                      int32_t pTargetX, int32_t pTargetY,
                                      nlohmann::ordered_json pMarches = nlohmann::ordered_json::array());

 private:
  std::shared_ptr<const ArmiesOptions> options;
  std::shared_ptr<std::atomic<int64_t>> nextArmyId;
  std::shared_ptr<std::atomic<int64_t>> nextRallyId;
  std::shared_ptr<std::atomic<int32_t>> nextBookmarkId;
  struct GearState;
  std::shared_ptr<GearState> gearState;
  struct RallyState;
  std::shared_ptr<RallyState> rallyState;
  struct BookmarkState;
  std::shared_ptr<BookmarkState> bookmarkState;
  struct JourneyState;
  std::shared_ptr<JourneyState> journeyState;
  std::shared_ptr<const GatherYield> gatherYield;
  std::shared_ptr<const Inventory> inventory;
};

}  // namespace vyk::localserver
