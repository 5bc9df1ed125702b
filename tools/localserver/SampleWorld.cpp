#include "tools/localserver/SampleWorld.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codec/documents/PlayerDocumentBuilders.h"
#include "records/StringUtil.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BaseScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperArmyScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/IdleMarchScript.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/ZoneScript.h"

namespace vyk::localserver {

class SampleWorldScripts {
 public:
  explicit SampleWorldScripts(MapWorldScript::MapViewData pWorld) : map(std::move(pWorld)) {}
  MapWorldScript map;
};

namespace {

// The sample alliance's member whose id is above 32 bits ("Wide Id"), the player's private chat
// partner.
constexpr int64_t SAMPLE_WIDE_MEMBER_ID = 5000000001;

// What the sample world's server makes of an item's use and of trained units:
//   - a use of the peace shield "Item_Shield_8h" begins its timed boost (the item table's
//     "ShieldBoost", 100 % for 8 h), pushed as the player's boosts updated;
//   - the order that brings the units trained to 5 completes the achievement "Ach_Trainer" (its
//     objective "TrainUnits" asks for 5), pushed as completed, and the gift bar "SpringBar" counts
//     that objective's 25 points, pushed as its new total; the next documents list the
//     achievement complete.
void InstallSampleItemBoostsAndTraining(GameProtocol& pProtocol, const ProductionScript& pProduction,
                                        const EconomyScript& pEconomy) {
  using quillon::StringUtil;
  constexpr int64_t SHIELD_MS = 8LL * 3600 * 1000;
  constexpr int64_t TRAINING_TARGET = 5;
  constexpr int64_t TRAINING_POINTS = 25;
  const int32_t shield = StringUtil::GetStringHash("Item_Shield_8h");
  const ScriptedBoost shieldBoost{StringUtil::GetStringHash("ShieldBoost"), 0, 1.0F};
  pEconomy.SetOnItemUsed([grant = pProduction.TimedBoostGranter(), shield, shieldBoost](int32_t pItemId, int64_t) {
    std::vector<nlohmann::ordered_json> pushes;
    if (pItemId != shield) return pushes;
    if (auto push = grant(pItemId, shieldBoost, SHIELD_MS); !push.is_null()) pushes.push_back(std::move(push));
    return pushes;
  });
  auto trained = std::make_shared<std::atomic<int64_t>>(0);
  pProduction.SetOnTrained([trained, pEconomy](const nlohmann::ordered_json& pMade) {
    const int64_t amount = pMade.is_object() ? pMade.value("amount", int64_t{0}) : 0;
    const int64_t before = trained->fetch_add(std::max<int64_t>(amount, 0));
    std::vector<nlohmann::ordered_json> pushes;
    if (before >= TRAINING_TARGET || before + amount < TRAINING_TARGET) return pushes;
    pushes.push_back(QuestScript::AchievementsCompletedPush({GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS}));
    if (auto points = pEconomy.AddGiftbarPoints("SpringBar", TRAINING_POINTS)) pushes.push_back(std::move(*points));
    return pushes;
  });
  pProtocol.AddDocumentPatch([trained](quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
    if (!pDocument.achievements || trained->load() < TRAINING_TARGET) return;
    auto& progress = pDocument.achievements->inProgress;
    progress.erase(std::remove(progress.begin(), progress.end(), GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS), progress.end());
    auto& complete = pDocument.achievements->complete;
    if (std::find(complete.begin(), complete.end(), GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS) == complete.end()) {
      complete.push_back(GameProtocol::SAMPLE_ACHIEVEMENT_IN_PROGRESS);
    }
  });
}

bool AnswersAnError(const std::vector<ScriptedAction>& pActions) {
  return !pActions.empty() && pActions.front().message.is_object() &&
         pActions.front().message.value("$type", std::string()).rfind("VYK.Quillon.Network.ServerMessages.ErrorNetResponse,", 0) == 0;
}

// What the world map shows of the moves the other scripts answer, installed over their handlers:
//   - a use of the random move item moves the base on the server's own account
//     (MapWorldScript::RandomTeleport), after the use's answer;
//   - a march returned at once leaves the map (its marching entity is deleted) and its cost,
//     SAMPLE_INSTANT_RETURN_GEMS gems, leaves the inventory (whose push follows).
// An error answer is left as it is. The handlers act only while the world's scripts live.
void InstallSampleMoves(GameProtocol& pProtocol, const std::shared_ptr<SampleWorldScripts>& pScripts,
                        const EconomyScript& pEconomy) {
  using quillon::StringUtil;
  const std::weak_ptr<SampleWorldScripts> scripts = pScripts;
  if (auto use = pProtocol.FindHandler("ConsumeItemsNetRequest")) {
    const std::string item = std::to_string(StringUtil::GetStringHash(SAMPLE_RANDOM_TELEPORT_ITEM));
    pProtocol.SetHandler("ConsumeItemsNetRequest", [use, scripts, item](const nlohmann::ordered_json& pRequest) {
      std::vector<ScriptedAction> actions = use(pRequest);
      const auto world = scripts.lock();
      const bool moves = pRequest.is_object() && pRequest.contains("consumeItems") && pRequest["consumeItems"].is_object() &&
                         pRequest["consumeItems"].contains(item);
      if (world && moves && !AnswersAnError(actions)) {
        for (auto& action : world->map.RandomTeleport()) actions.push_back(std::move(action));
      }
      return actions;
    });
  }
  if (auto instant = pProtocol.FindHandler("InstantReturnArmyNetRequest")) {
    const ScriptedHolding cost{StringUtil::GetStringHash("Currency"), StringUtil::GetStringHash("Gems"), -SAMPLE_INSTANT_RETURN_GEMS, 0.0F};
    pProtocol.SetHandler("InstantReturnArmyNetRequest", [instant, scripts, pEconomy, cost](const nlohmann::ordered_json& pRequest) {
      std::vector<ScriptedAction> actions = instant(pRequest);
      const auto world = scripts.lock();
      if (!world || AnswersAnError(actions)) return actions;
      const nlohmann::ordered_json march = pRequest.is_object() ? pRequest.value("marchId", nlohmann::ordered_json()) : nlohmann::ordered_json();
      if (march.is_number_integer()) {
        for (auto& action : world->map.RemoveMarch(march.get<int64_t>())) actions.push_back(std::move(action));
      }
      actions.push_back(ScriptedAction::Push(pEconomy.Grant({cost})));
      return actions;
    });
  }
}

}  // namespace

std::shared_ptr<SampleWorldScripts> InstallSampleWorld(GameProtocol& pProtocol, const SampleWorldOptions& pOptions) {
  // Whoever logs in plays the sample world's player: the map's base, the alliance's member
  // record, the feeds and the leaderboards all name SAMPLE_PLAYER_ID, so the login answers it
  // (the scripts below take the local player from the login).
  if (auto login = pProtocol.FindHandler("AuthNetRequest")) {
    pProtocol.SetHandler("AuthNetRequest", [login](const nlohmann::ordered_json& pRequest) {
      std::vector<ScriptedAction> actions = login(pRequest);
      for (auto& action : actions) {
        auto& message = action.message;
        if (!message.is_object() || !message.contains("user") || !message["user"].is_object()) continue;
        if (message.value("$type", std::string()).rfind("VYK.Quillon.Network.ServerMessages.AuthNetResponse,", 0) != 0) continue;
        message["user"]["id"] = SAMPLE_PLAYER_ID;
      }
      return actions;
    });
  }
  // The player state: key-value store, profiles, push subscriptions, leaderboards.
  // The owners of the scripted marches below (77 and the local player 1) have profiles too.
  vyk::localserver::PlayerStateOptions playerStateOptions;
  // The allied member 1003, whose reinforcement is on its way to the player's base, has one as well.
  playerStateOptions.profileIds = {77, 1, SAMPLE_ALLY_ID};
  // The enemy 77 leads the sample rally; it wears the scout's appearance (2), one the sample's
  // commander table holds, so its head shot shows wherever it leads or owns a march.
  playerStateOptions.profileExtras[SAMPLE_ENEMY_ID] = {{"avatar", 2}};
  // So has the member "Wide Id" (an id above 32 bits), the player's private chat partner.
  playerStateOptions.profileIds.push_back(SAMPLE_WIDE_MEMBER_ID);
  // So has every participant of the sample leaderboards below (positions 1 to 40 are players
  // 1001 to 1040), whose rows show their names.
  for (int64_t id = 1002; id <= 1040; ++id) {
    if (id != SAMPLE_ALLY_ID) playerStateOptions.profileIds.push_back(id);
  }
  // So have the four neighbours of the world map (players 5000 to 5003, "Neighbour 1" to
  // "Neighbour 4"), whose profiles their bases' menus open.
  for (int64_t id = 5000; id <= 5003; ++id) {
    playerStateOptions.profileIds.push_back(id);
    playerStateOptions.profileExtras[id] = {{"name", "Neighbour " + std::to_string(id - 4999)}};
  }
  // The local player's own profile shows its base's cell and its alliance (the alliance below).
  {
    const vyk::localserver::SocialOptions defaults;
    // Its appearance is the one the login names (the general's, 1), a sample commander appearance.
    playerStateOptions.localProfile = {{"coord", {{"x", SAMPLE_BASE_CELL.first}, {"y", SAMPLE_BASE_CELL.second}}}, {"avatar", 1}};
    // The allied member 1003 shows its base's cell and the same alliance.
    playerStateOptions.profileExtras[SAMPLE_ALLY_ID] = {{"name", SAMPLE_ALLY_NAME},
                                                        {"coord", {{"x", SAMPLE_ALLY_CELL.first}, {"y", SAMPLE_ALLY_CELL.second}}}};
    playerStateOptions.profileExtras[SAMPLE_WIDE_MEMBER_ID] = {{"name", "Wide Id"}};
    if (pOptions.allianceId != 0) {
      const nlohmann::ordered_json alliance = {
          {"id", pOptions.allianceId}, {"name", defaults.name}, {"tag", defaults.tag}, {"bannerId", 3}, {"colorId", 4}};
      playerStateOptions.localProfile["alliance"] = alliance;
      playerStateOptions.profileExtras[SAMPLE_ALLY_ID]["alliance"] = alliance;
      playerStateOptions.profileExtras[SAMPLE_WIDE_MEMBER_ID]["alliance"] = alliance;
    }
  }
  // The sample world's calendar leaderboards are open, one instance each: "SpringRace", whose
  // spring event has ended, and "SeasonRace", whose season runs (the events list shows it, with
  // its details and its standings, every board being the default one below).
  playerStateOptions.openLeaderboards = {"SpringRace-1", "SeasonRace-1"};
  // The player has the building-upgrade device notifications switched on.
  playerStateOptions.subscribedNotifications = {"-1944430017"};
  // The player has played before: the server keeps the blob index "blob" (ServerBlobManager),
  // which lists no blobs yet, so the client's first read of it finds it.
  playerStateOptions.presetKvs = {{"blob", R"({"versionByKey":{}})"}};
  vyk::localserver::PlayerStateScript playerState(playerStateOptions);
  playerState.Install(pProtocol);
  // Boosts and manufacturing: two boosts, a timed boost that ends 20 s into the run and one that
  // runs for an hour (the sample world's "HarvestRush" and "SupplyLine", whose display packages
  // describe them); a started order is pushed back as its queue.
  vyk::localserver::ProductionOptions production;
  const int32_t harvestRush = vyk::quillon::StringUtil::GetStringHash("HarvestRush");
  const int32_t supplyLine = vyk::quillon::StringUtil::GetStringHash("SupplyLine");
  production.boosts = {{1, 0, 0.1F}, {harvestRush, 0, 0.25F}, {supplyLine, 5, 0.0F}};
  production.timedBoosts = {{9001, {harvestRush, 0, 0.25F}, 60000, 20000}, {9002, {supplyLine, 5, 0.0F}, 3600000, 3600000}};
  production.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  const vyk::localserver::ProductionScript productionScript(production);
  productionScript.Install(pProtocol);
  // The base's building commands: upgrades and the free finish of a construction.
  vyk::localserver::BaseOptions base;
  // The sample document's headquarters (slot 0, level 5) and farm (slot 14, level 2 once the
  // upgrade it runs at the start has ended).
  base.known = {{0, {-1110236352, 5}}, {14, {1963910821, 2}}};
  base.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  vyk::localserver::BaseScript(base).Install(pProtocol);
  // The base's rubble zones (tools/localserver/ZoneScript.h): the sample's zone 1 is cleared,
  // zone 2 is not; an unlock runs 20 s.
  vyk::localserver::ZoneOptions zones;
  zones.unlocked = {{1, 0}};
  zones.unlockMs = 20000;
  zones.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  vyk::localserver::ZoneScript(zones).Install(pProtocol);
  // The sample base's timers run from the moment the client fetches its document.
  pProtocol.SetRebaseBuildingTimers(true);
  // The served player document holds, beside the sample's stackables: two of the marchless
  // generator "Camp" (type 6), so the bounty missions are built at start-up; vehicles of two
  // roles (type 7: 4000 assault "Raider", 1000 strike "Striker"); 300 damaged "Raider" (type 9);
  // junk to feed the gear (type 5: 12 "ScrapMetal", 3 "OldGear"); 6 intel (type 3) of the
  // mercenary "Brute", whom the player does not hold; 800 recon "Harvester" (type 7) for the
  // recon mercenary below; two of the item "Item_Speedup_5m" and two of the march speed-up
  // (type 0), one of each move item; the player's gems; the two squad emblems (type 12)
  // "Emblem_Wolf" and "Emblem_Bear"; 900 metal and 600 oil (resources 2 and 3, beside the
  // document's own food and energy, resources 0 and 1), which the HUD's resource bar shows, and
  // 300 coins (resource 4).
  using vyk::quillon::StringUtil;
  pProtocol.SetServedStackables({codec::builders::Item(6, StringUtil::GetStringHash("Camp"), 2),
                                 codec::builders::Item(7, StringUtil::GetStringHash("Raider"), 4000),
                                 codec::builders::Item(7, StringUtil::GetStringHash("Striker"), 1000),
                                 codec::builders::Item(9, StringUtil::GetStringHash("Raider"), 300),
                                 codec::builders::Item(5, StringUtil::GetStringHash("ScrapMetal"), 12),
                                 codec::builders::Item(5, StringUtil::GetStringHash("OldGear"), 3),
                                 codec::builders::Item(3, StringUtil::GetStringHash("Brute"), 6),
                                 codec::builders::Item(7, StringUtil::GetStringHash("Harvester"), 800),
                                 codec::builders::Item(0, StringUtil::GetStringHash("Item_Speedup_5m"), 2),
                                 codec::builders::Item(0, StringUtil::GetStringHash(SAMPLE_MARCH_SPEED_UP), 2),
                                 codec::builders::Item(0, StringUtil::GetStringHash(SAMPLE_TELEPORT_ITEM), 1),
                                 codec::builders::Item(0, StringUtil::GetStringHash(SAMPLE_RANDOM_TELEPORT_ITEM), 1),
                                 codec::builders::Item(StringUtil::GetStringHash("Currency"), StringUtil::GetStringHash("Gems"), SAMPLE_GEMS),
                                 codec::builders::Item(12, StringUtil::GetStringHash("Emblem_Wolf"), 1),
                                 codec::builders::Item(12, StringUtil::GetStringHash("Emblem_Bear"), 1),
                                 codec::builders::Item(1, 2, 900), codec::builders::Item(1, 3, 600),
                                 codec::builders::Item(1, 4, 300)});
  // The sample document's two gear pieces are the sample world's "Cannon" (the piece 70001 that
  // mercenary 101 wears, level 2) and "Plating" (70002, level 1, whose level condition the sample
  // base does not meet); the cannon and the junk "ScrapMetal" complete a property combination
  // together.
  pProtocol.SetServedGearIds({{7, StringUtil::GetStringHash("Cannon")}, {8, StringUtil::GetStringHash("Plating")}});
  // The player also holds the base's turret, the sample world's mercenary "Bastion" (level 1),
  // and, beside the sample document's mercenaries (ids the world's tables do not know), three idle
  // level 1 mercenaries of the mercenary table the player can send together in one squad: the
  // "Scout" (a recon vehicle), the "Ranger" (assault) and the "Gunner" (strike).
  std::vector<quillon::network::playerdocument::protobuf::MercenaryDTOProto> servedMercenaries;
  {
    quillon::network::playerdocument::protobuf::MercenaryDTOProto turret;
    turret.id = StringUtil::GetStringHash("Bastion");
    turret.level = 1;
    turret.unlockedGearSlots = {0};
    quillon::network::playerdocument::protobuf::MercenaryDTOProto scout;
    scout.id = StringUtil::GetStringHash("Scout");
    scout.level = 1;
    // Its first skill, the "Barrage", learnt: its effects fall in the world's two combat categories.
    quillon::network::playerdocument::protobuf::MercenarySkillDTOProto barrage;
    barrage.id = StringUtil::GetStringHash("Barrage");
    barrage.level = 1;
    scout.skills = {barrage};
    quillon::network::playerdocument::protobuf::MercenaryDTOProto ranger;
    ranger.id = StringUtil::GetStringHash("Ranger");
    ranger.level = 1;
    quillon::network::playerdocument::protobuf::MercenaryDTOProto gunner;
    gunner.id = StringUtil::GetStringHash("Gunner");
    gunner.level = 1;
    servedMercenaries = {turret, scout, ranger, gunner};
    pProtocol.SetServedMercenaries(servedMercenaries);
  }
  // Inventory, research and gifts: a held inventory with food that grows, research that runs
  // 3 s on the server's answer, gifts with a minute's cooldown.
  vyk::localserver::EconomyOptions economy;
  // Two of the sample's marchless generator "Camp" (type 6): two bounty missions.
  // Food (resource 0) as the served player document holds it (15000), growing, and the gathered
  // loads of the world map's food fields add to it; 300 coins (resource 4) as the served document
  // holds them, fewer than the farm's upgrade asks.
  economy.inventory = {{1, 0, 15000, 3600.0F}, {1, 4, 300, 0.0F}, {0, 11, 5, 0.0F},
                       {6, StringUtil::GetStringHash("Camp"), 2, 0.0F},
                       {5, StringUtil::GetStringHash("ScrapMetal"), 12, 0.0F},
                       {5, StringUtil::GetStringHash("OldGear"), 3, 0.0F},
                       {3, StringUtil::GetStringHash("Brute"), 6, 0.0F},
                       {7, StringUtil::GetStringHash("Harvester"), 800, 0.0F},
                       // Energy, metal and oil (resources 1, 2 and 3) as the served document holds
                       // them, which the HUD's resource bar shows beside food and gold.
                       {1, 1, 8000, 0.0F}, {1, 2, 900, 0.0F}, {1, 3, 600, 0.0F},
                       // The served document's gold, which the item store's prices take.
                       {1, vyk::localserver::GameProtocol::SAMPLE_GOLD_ID, vyk::localserver::GameProtocol::SAMPLE_GOLD, 0.0F},
                       {0, StringUtil::GetStringHash("Item_Speedup_5m"), 2, 0.0F},
                       {0, StringUtil::GetStringHash(SAMPLE_MARCH_SPEED_UP), 2, 0.0F},
                       {0, StringUtil::GetStringHash(SAMPLE_TELEPORT_ITEM), 1, 0.0F},
                       {0, StringUtil::GetStringHash(SAMPLE_RANDOM_TELEPORT_ITEM), 1, 0.0F},
                       {StringUtil::GetStringHash("Currency"), StringUtil::GetStringHash("Gems"), SAMPLE_GEMS, 0.0F},
                       {12, StringUtil::GetStringHash("Emblem_Wolf"), 1, 0.0F},
                       {12, StringUtil::GetStringHash("Emblem_Bear"), 1, 0.0F},
                       // The served document's 300 damaged "Raider" (type 9), so the repair window
                       // has a row to repair or queue.
                       {9, StringUtil::GetStringHash("Raider"), 300, 0.0F}};
  economy.itemGives[11] = {1, 0, 100, 0.0F};
  // The stores: the item store offers the sample's goods 5 and 11, the sample's store
  // "black_market" (id 31) one offer in each of its two random slots; a draw wins 250 food; the
  // gift bar "SpringBar" runs with 10 points.
  economy.storeItems = {{1, {5, 11}}};
  economy.itemPrices = {{5, 20}, {11, 50}};
  // The gold prices of the sample's store table (Stores/StoreItems.tsv), by the items' ids.
  for (const auto& [reference, price] : std::vector<std::pair<const char*, int64_t>>{
           {"Item_Shield_8h", 500}, {"Item_Speedup_5m", 20}, {SAMPLE_MARCH_SPEED_UP, 30}, {"Item_Food_1k", 40},
           {"Item_Rename", 200}, {"Item_Reavatar", 300}}) {
    economy.itemPrices[StringUtil::GetStringHash(reference)] = price;
  }
  // The item store takes gold ("Gold", resource 5).
  economy.goldId = vyk::localserver::GameProtocol::SAMPLE_GOLD_ID;
  economy.storeOffers = {{31, "bm_slots", 0, 0}, {31, "bm_slots", 1, 0}};
  economy.gachaItems = std::map<int32_t, std::map<int32_t, int64_t>>{{1, {{0, 250}}}};
  // The recruit window's two draws win intel (type 3) of the sample's Scout and Brute; the sample's own draws keep
  // their 250 food; any other draw name is refused.
  economy.gachaRewardsByKey = {{"silverMerc", {{3, {{vyk::quillon::StringUtil::GetStringHash("Scout"), 5}}}}},
                               {"goldMerc", {{3, {{vyk::quillon::StringUtil::GetStringHash("Brute"), 20}}}}},
                               {"LuckyDraw", {{1, {{0, 250}}}}},
                               {"PlainDraw", {{1, {{0, 250}}}}}};
  economy.giftbars = {{"SpringBar", 1, 1, 10}};
  economy.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  const vyk::localserver::EconomyScript economyScript(economy);
  economyScript.Install(pProtocol);
  InstallSampleItemBoostsAndTraining(pProtocol, productionScript, economyScript);
  // Marches and mercenaries: an incoming attack of player 77 (no member of the player's
  // alliance), a reinforcement of the allied member 1003 coming from its base to the player's (an
  // hour away), and three marches of the player's own (one gathering, one a scout, which the
  // client does not record), with a fourth when the options ask for it (a reinforcement staying at
  // the allied member's base); a sent army is answered with its id and pushed back as an outgoing
  // march.
  vyk::localserver::ArmiesOptions armies;
  // The server holds the mercenaries the served document lists: the sample document's and the two
  // served above, whose own values its gear and skill pushes report.
  if (const auto sample = vyk::localserver::GameProtocol::SamplePlayerDocument(); sample.mercenaries) {
    armies.mercenaries = sample.mercenaries->mercenaries;
  }
  armies.mercenaries.insert(armies.mercenaries.end(), servedMercenaries.begin(), servedMercenaries.end());
  armies.inbound = {vyk::localserver::ArmiesScript::March(9001, 77, 2, 30, 30, 10, 10, 120000, 90000),
                    vyk::localserver::ArmiesScript::March(SAMPLE_ALLY_MARCH_ID, SAMPLE_ALLY_ID, 5, SAMPLE_ALLY_CELL.first,
                                                          SAMPLE_ALLY_CELL.second, SAMPLE_BASE_CELL.first,
                                                          SAMPLE_BASE_CELL.second, 3'700'000, 3'600'000)};
  armies.outbound = {vyk::localserver::ArmiesScript::March(SAMPLE_MARCH_ID, 1, 1, 10, 10, 14, 18, SAMPLE_MARCH_TOTAL_MS,
                                                           SAMPLE_MARCH_REMAINING_MS),
                     vyk::localserver::ArmiesScript::March(9003, 1, 3, 10, 10, 5, 12, 60000, 0, 6),
                     vyk::localserver::ArmiesScript::March(9004, 1, 7, 10, 10, 30, 30, 60000, 45000)};
  if (pOptions.ownReinforcementAtTheAlly) {
    armies.outbound.push_back(vyk::localserver::ArmiesScript::March(SAMPLE_OWN_REINFORCEMENT_ID, 1, 5, SAMPLE_BASE_CELL.first,
                                                                    SAMPLE_BASE_CELL.second, SAMPLE_ALLY_CELL.first,
                                                                    SAMPLE_ALLY_CELL.second, 3'600'000, 0, 7));
  }
  // A rally of the player's alliance gathering against player 77, led by the allied member 1003
  // from its base (the player has no march in it), and a basic scan piece.
  {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    armies.outboundRallies = {vyk::localserver::ArmiesScript::Rally(
        SAMPLE_RALLY_ID, SAMPLE_ALLY_ID, pOptions.allianceId, 0, now - 60000, now + 240000, 77, 30, 30,
        {vyk::localserver::ArmiesScript::RallyMarch(9100, SAMPLE_ALLY_ID, pOptions.allianceId, SAMPLE_ALLY_CELL.first, SAMPLE_ALLY_CELL.second,
                                                    30, 30, now - 60000, now + 240000, 5200, {3, 5})})};
    armies.scanContent = {{"BasicInfo", {{"OwnerId", 77}, {"OwnerName", "Player 77"}, {"TileType", "PlayerBase"}}}};
    // The sample realm's relic cities' tiles name the gift and player boost lists their relic city
    // records carry (GameProtocol::SampleRelicCities).
    armies.tileScanContent["30,30"] = {
        {"BasicInfo",
         {{"TileType", "RelicCity"},
          {"RelicCityRewards", {{"GiftsReference", "relic_gifts_1"}, {"PlayerBoostsReference", "relic_player_boosts_1"}}}}}};
    // The player's own base's tile names the player and the player's alliance (a rally aimed at
    // the base scans it for its target).
    {
      nlohmann::ordered_json basic = {{"OwnerId", SAMPLE_PLAYER_ID}, {"OwnerName", "Leader"}, {"TileType", "PlayerBase"}};
      if (pOptions.allianceId != 0) basic["OwnerAllianceID"] = pOptions.allianceId;
      armies.tileScanContent[std::to_string(SAMPLE_BASE_CELL.first) + "," + std::to_string(SAMPLE_BASE_CELL.second)] = {
          {"BasicInfo", std::move(basic)}};
    }
    armies.tileScanContent["4,5"] = {
        {"BasicInfo", {{"TileType", "RelicCity"},
                       {"RelicCityRewards", {{"GiftsReference", "RuinsGift"}, {"PlayerBoostsReference", "RuinsHeld"}}}}}};
  }
  // The player's marches under way travel on the server's clock from the first marches reply: the
  // march on (14, 18) stays there once it arrives, the scout comes home. The march speed-up item
  // takes half of a march's remaining time off.
  armies.journeys = true;
  armies.marchSpeedUps[StringUtil::GetStringHash(SAMPLE_MARCH_SPEED_UP)] = SAMPLE_MARCH_SPEED_UP_SHARE;
  // The player's base stands where the world map has it (MapWorldScript below). A gathering
  // march is out 3 s, gathers 2 s and is back 3 s later with up to 1200 of the resource of the
  // world map's field it was sent to, which then joins the held inventory.
  armies.baseX = 10;
  armies.baseY = 12;
  // A bounty fight uses up one of its marchless generator (type 6), so the fought mission leaves
  // the player's list.
  armies.marchlessGeneratorType = 6;
  armies.marchMs = 3000;
  armies.gatherMs = 2000;
  // The player's one saved bookmark, the allied member's base, which the whole-list push after a
  // bookmark change carries.
  armies.bookmarks = nlohmann::ordered_json::array({{{"bookmarkId", SAMPLE_BOOKMARK_ID},
                                                     {"tileId", std::to_string(SAMPLE_ALLY_BASE_ENTITY)},
                                                     {"ownerId", SAMPLE_PLAYER_ID},
                                                     {"ownerName", "Player " + std::to_string(SAMPLE_PLAYER_ID)},
                                                     {"ownerAllianceId", 0},
                                                     {"ownerAllianceTag", ""},
                                                     {"relationshipType", 2},
                                                     {"coordX", SAMPLE_ALLY_CELL.first},
                                                     {"coordY", SAMPLE_ALLY_CELL.second},
                                                     {"note", SAMPLE_BOOKMARK_NOTE}}});
  // The played marches (SAMPLE_ALLY_RAID_ID and the others), as the game's server reports them:
  // the alliance's to its members, the one coming at the player to the player.
  if (pOptions.marchPlay) {
    using vyk::localserver::ArmiesScript;
    const int64_t start = pOptions.marchPlay->start.count();
    const int64_t leg = pOptions.marchPlay->leg.count();
    const int64_t alliance = pOptions.allianceId;
    const auto named = [](nlohmann::ordered_json pMarch, const std::string& pName) {
      pMarch["owner"]["name"] = pName;
      return pMarch;
    };
    const int32_t allyX = SAMPLE_ALLY_CELL.first;
    const int32_t allyY = SAMPLE_ALLY_CELL.second;
    const int32_t campX = SAMPLE_CAMP_CELL.first;
    const int32_t campY = SAMPLE_CAMP_CELL.second;
    const int32_t enemyX = SAMPLE_ENEMY_CELL.first;
    const int32_t enemyY = SAMPLE_ENEMY_CELL.second;
    // The allied member's attack on the raider camp (intent 2), out one leg and back one leg.
    const auto raid = [&](bool pBack, int64_t pRemaining) {
      return named(pBack ? ArmiesScript::March(SAMPLE_ALLY_RAID_ID, SAMPLE_ALLY_ID, 2, campX, campY, allyX, allyY, leg, pRemaining)
                         : ArmiesScript::March(SAMPLE_ALLY_RAID_ID, SAMPLE_ALLY_ID, 2, allyX, allyY, campX, campY, leg, pRemaining),
                   SAMPLE_ALLY_NAME);
    };
    // The enemy's attack on the member's base, two legs long.
    const auto onTheMember = [&](int64_t pRemaining) {
      return ArmiesScript::March(SAMPLE_ENEMY_RAID_ID, SAMPLE_ENEMY_ID, 2, enemyX, enemyY, allyX, allyY, 2 * leg, pRemaining);
    };
    armies.allianceMarchesPlay = {
        {start, ArmiesScript::AllianceMarchesAdded(false, alliance, nlohmann::ordered_json::array({raid(false, leg)}))},
        {start, ArmiesScript::AllianceMarchesAdded(true, alliance, nlohmann::ordered_json::array({onTheMember(2 * leg)}))},
        {start + leg, ArmiesScript::AllianceMarchUpdated(false, alliance, raid(true, leg))},
        {start + leg, ArmiesScript::AllianceMarchUpdated(true, alliance, onTheMember(leg / 2))},
        {start + leg + leg / 2, ArmiesScript::AllianceMarchRemoved(true, alliance, SAMPLE_ENEMY_RAID_ID)},
        {start + 2 * leg, ArmiesScript::AllianceMarchRemoved(false, alliance, SAMPLE_ALLY_RAID_ID)}};
    // The enemy's attack on the player (the scripted incoming march above), sped up to its last
    // sixth.
    armies.marchesPlay = {
        {start, ArmiesScript::IncomingArmies(nlohmann::ordered_json::array(
                    {ArmiesScript::March(SAMPLE_ENEMY_ATTACK_ID, SAMPLE_ENEMY_ID, 2, enemyX, enemyY, 10, 10, 120000, 20000)}))}};
  }
  armies.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  vyk::localserver::ArmiesScript armiesScript(armies);
  // The world map's entities (installed below, with the allied member's base added).
  auto world = vyk::localserver::MapWorldScript::SampleWorld(SAMPLE_PLAYER_ID);
  armiesScript.SetGathering(
      [fields = world.ResourceBuildings](int32_t pX, int32_t pY) -> std::optional<vyk::localserver::ScriptedHolding> {
        constexpr int64_t LOAD = 1200;
        constexpr int32_t RESOURCE_TYPE = 1;
        for (const auto& field : fields) {
          if (field.Basic && field.Basic->CellX == pX && field.Basic->CellY == pY) {
            return vyk::localserver::ScriptedHolding{RESOURCE_TYPE, field.ResourceType,
                                                     std::min<int64_t>(LOAD, field.ResourceQuantityAtLootStart), 0.0F};
          }
        }
        return std::nullopt;
      },
      [economyScript](const std::vector<vyk::localserver::ScriptedHolding>& pGoods) { return economyScript.Grant(pGoods); });
  armiesScript.Install(pProtocol);
  // The enemy's rally on the player's base, when asked for: player 77 leads it from where its attack
  // comes from, the neighbour 5001 ("Neighbour 2" of the world map) joins it from its base.
  if (pOptions.enemyRally) {
    vyk::localserver::IncomingRallyOptions rally = *pOptions.enemyRally;
    rally.rallyId = SAMPLE_ENEMY_RALLY_ID;
    rally.realmId = 1;
    rally.leaderId = SAMPLE_ENEMY_ID;
    rally.leaderName = "Player " + std::to_string(SAMPLE_ENEMY_ID);
    rally.leaderAllianceId = 0;
    rally.leaderCell = {30, 30};
    rally.joinerId = SAMPLE_ENEMY_JOINER_ID;
    rally.joinerName = "Neighbour 2";
    rally.joinerCell = {22, 19};
    rally.targetId = SAMPLE_PLAYER_ID;
    rally.targetAllianceId = pOptions.allianceId;
    rally.targetCell = SAMPLE_BASE_CELL;
    vyk::localserver::IncomingRallyScript(rally).Install(pProtocol);
  }
  // Quests: one-time rewards, tasks and achievement claims, the sample objective's pushes. The
  // player's one task is an instance of the sample tables' daily task row, completed in an
  // earlier session and not claimed yet (1000 food); the served documents show the tasks as
  // the claims leave them.
  vyk::localserver::QuestOptions quests;
  quests.inProgressTasks = nlohmann::ordered_json::array({{{"taskReference", "DailyTasks"},
                                                           {"objectiveInstance", "oi_daily_1"},
                                                           {"rewards", {{"inventoryByType", {{"1", {{"0", 1000}}}}}}},
                                                           {"completed", true}}});
  quests.serveTasksInDocument = true;
  quests.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  vyk::localserver::QuestScript(quests).Install(pProtocol);
  // Leaderboards: every board is one of 40 with the local player (1001) at position 8; the kill
  // board of the player profiles holds the player at position 3.
  vyk::localserver::LeaderboardOptions leaderboards;
  leaderboards.defaultBoard = vyk::localserver::LeaderboardScript::SampleBoard(40, SAMPLE_PLAYER_ID, 8);
  leaderboards.boards[vyk::localserver::LeaderboardScript::KILL_BOARD] =
      vyk::localserver::LeaderboardScript::SampleBoard(25, SAMPLE_PLAYER_ID, 3);
  leaderboards.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  vyk::localserver::LeaderboardScript(leaderboards).Install(pProtocol);
  // Alliance and feed: an alliance of three (one member id above 32 bits; the member 1003 has its
  // base on the map beside the player's) with two researches, a few lines per feed, one private
  // conversation, two open donation requests; chat posts are pushed back.
  vyk::localserver::SocialOptions social;
  social.allianceId = pOptions.allianceId;
  // The player's realm is the sample map's (realm 1): the realm chat's lines travel on its channel.
  social.realmId = 1;
  social.members = {{SAMPLE_PLAYER_ID, "Leader", 5, 5000.5},
                    {5000000001, "Wide Id", 2, 120.5},
                    {SAMPLE_ALLY_ID, SAMPLE_ALLY_NAME, 1, 80.0, SAMPLE_ALLY_CELL.first, SAMPLE_ALLY_CELL.second}};
  // The alliance holds the realm's fort (relic city 2 of realm 1), so its gift can be collected.
  social.ownedRelicCities = {{2, 1}};
  social.researchLevels = {{1, 2}, {2, 0}};
  // The order the alliance set for the sample game data's two researches: "AllianceFarming"
  // first, then "AllianceMining".
  social.researchOrder = {{0, StringUtil::GetStringHash("AllianceFarming")}, {1, StringUtil::GetStringHash("AllianceMining")}};
  for (int64_t id = 1; id <= 3; ++id) {
    social.feeds["AllianceChat"].push_back({id, 1'700'000'000'000 + id * 60'000, 300, 1001, 0,
                                           {{"message", "Line " + std::to_string(id)},
                                            {"player", {{"id", 1001}, {"name", "Leader"}}}}});
    social.feeds["Alliance"].push_back({id, 1'700'000'000'000 + id * 60'000, 303, 1001, 0,
                                       {{"player", {{"id", 1001}, {"name", "Leader"}}}}});
    social.feeds["PlayerNotification"].push_back({id, 1'700'000'000'000 + id * 60'000, 411, 0, 0,
                                                 {{"units", {{{"unitType", StringUtil::GetStringHash("Harvester")}, {"quantity", 5}}}}}});
  }
  // Events the feed tells in words: the player's gathering (its name, its alliance's tag, the
  // cell and the loot) and an ally's open donation request (the first of the requests below).
  social.feeds["PlayerNotification"].push_back(
      {5, 1'700'000'100'000, 410, 0, 1001,
       {{"player", {{"id", 1001}, {"name", "Leader"}, {"alliance", {{"id", social.allianceId}, {"name", social.name}, {"tag", social.tag}}}}},
        {"coord", {{"realm", 1}, {"x", 12}, {"y", 34}}},
        {"obtainables", {{"1", {{"0", 5000}}}}}}});
  // A repair and a demolition of the player's base, each told on a row of its own kind.
  social.feeds["PlayerNotification"].push_back({6, 1'700'000'105'000, 413, 0, 1001,
                                                 {{"units", {{{"unitType", StringUtil::GetStringHash("Harvester")}, {"quantity", 2}}}}}});
  social.feeds["PlayerNotification"].push_back({9, 1'700'000'110'000, 419, 0, 1001, {{"buildingType", StringUtil::GetStringHash("Farm")}}});
  // A finished upgrade and a cleared zone of the player's base, on the rows of their kinds.
  social.feeds["PlayerNotification"].push_back(
      {10, 1'700'000'115'000, 416, 0, 1001, {{"buildingType", StringUtil::GetStringHash("Farm")}, {"level", 2}}});
  social.feeds["PlayerNotification"].push_back({11, 1'700'000'118'000, 417, 0, 1001, {{"zoneId", 2}}});
  // The player's mercenary "Scout" rescued at a cell: its row's hero control opens the Scout's
  // hero window.
  social.feeds["PlayerNotification"].push_back(
      {12, 1'700'000'119'000, 409, 0, 1001,
       {{"mercenaryId", StringUtil::GetStringHash("Scout")}, {"coord", {{"realm", 1}, {"x", 40}, {"y", 41}}}}});
  social.feeds["Alliance"].push_back({5, 1'700'000'300'000, 312, SAMPLE_ALLY_ID, 0,
                                     {{"player", {{"id", SAMPLE_ALLY_ID}, {"name", SAMPLE_ALLY_NAME}}},
                                      {"requestId", 1},
                                      {"createdTime", 1'700'000'000'001},
                                      {"obtainables", {{"1", {{"0", 5000}}}}}}});
  social.feeds["PlayerChat/1003"].push_back({7, 1'700'000'000'000, 400, 1003, 1001,
                                            {{"message", "Hello"}, {"player", {{"id", 1003}, {"name", "Third"}}},
                                             {"target", {{"id", 1001}, {"name", "Leader"}}}}});
  // Two open donation requests of other members (food, resource type 0); the tag "TKN" is held.
  social.donationRequests = {{1003, 1, 0, 1'700'000'000'001, 3'600'000, {{1, {{0, 5000}}}}},
                             {5000000001, 1, 1, 1'700'000'000'002, 7'200'000, {{1, {{0, 9000}}}}}};
  social.takenTags = {"TKN"};
  // The realm's other alliances, which the search lists after the player's own, five to a page:
  // three pages in all.
  social.otherAlliances = {{4301, {"NRD", "Northern Reach"}}, {4302, {"IRN", "Iron Tide"}},
                           {4303, {"DSK", "Dusk Riders"}},    {4304, {"EMB", "Ember Hold"}},
                           {4305, {"GLS", "Glass Coast"}},    {4306, {"OKB", "Oak Banner"}},
                           {4307, {"RVN", "Raven Watch"}},    {4308, {"STM", "Storm Gate"}},
                           {4309, {"SLT", "Salt Road"}},      {4310, {"BRK", "Broken Spire"}},
                           {4311, {"AMB", "Amber Vale"}},     {4312, {"FRS", "Frost Line"}},
                           {4313, {"CPR", "Copper Sun"}}};
  // Every alliance the search finds names its leader.
  social.otherAllianceLeaders = {{4301, "Halvard"}, {4302, "Brenna"}, {4303, "Corvin"}, {4304, "Dagny"}, {4305, "Eldric"},
                                 {4306, "Mirela"},  {4307, "Rusk"},   {4308, "Sabine"}, {4309, "Tarvo"}, {4310, "Ulla"},
                                 {4311, "Osk"},     {4312, "Vesna"},  {4313, "Wendel"}};
  social.searchPageSize = 5;
  // A second conversation partner, and one battle report of the sample raid pushed into the
  // personal feed a few seconds after the alliance is first read (the overlay announces it).
  social.feeds["PlayerChat/5000000001"].push_back({8, 1'700'000'060'000, 400, 5000000001, 1001,
                                                  {{"message", "Meet at R:1 X:12 Y:34"},
                                                   {"player", {{"id", 5000000001}, {"name", "Wide Id"}}},
                                                   {"target", {{"id", 1001}, {"name", "Leader"}}}}});
  {
    vyk::localserver::ScriptedFeedItem report{20, 1'700'000'120'000, 401, 0, 1001,
                                              {{"attacker", {{"id", 1001}, {"name", "Leader"}, {"avatar", 1}}},
                                               {"defender", {{"id", 2002}, {"name", "Player 2002"}, {"avatar", 2}}},
                                               {"battleId", "sample-raid"},
                                               {"victor", 1001},
                                               {"victors", {1001}}}};
    social.feeds["PlayerNotification"].push_back(report);
    social.pushAfterMyAlliance.push_back(
        {{"$type", "VYK.Quillon.Network.ServerMessages.FeedItemNetResponse, VYK.Quillon.ServerMessages"},
         {"item", vyk::localserver::SocialScript::ItemJson(report, "PlayerNotification", social.allianceId, social.realmId)}});
    social.pushAfterMyAllianceDelay = std::chrono::seconds(8);
  }
  // A battle report shared in the alliance's feed: the raider's attack on the player's base.
  social.feeds["Alliance"].push_back({4, 1'700'000'240'000, 321, 0, 0,
                                     {{"attacker", {{"id", 0}, {"name", "Raiders"}}},
                                      {"defender", {{"id", 1001}, {"name", "Leader"}, {"avatar", 1}}},
                                      {"battleId", "sample-defense"},
                                      {"victor", 1001},
                                      {"victors", {1001}}}});
  // The player can leave the alliance and join it again; member "Third" answers the player's
  // first alliance post with a line that carries rich-text mark-up.
  social.trackMembership = true;
  social.alliancePostAnswers.push_back({0, 0, 300, SAMPLE_ALLY_ID, 0,
                                        {{"message", std::string(SAMPLE_ALLIANCE_ANSWER)},
                                         {"player", {{"id", SAMPLE_ALLY_ID}, {"name", SAMPLE_ALLY_NAME}}}}});
  social.failing.insert(pOptions.failing.begin(), pOptions.failing.end());
  vyk::localserver::SocialScript(social).Install(pProtocol);
  // Battle reports: fixed input contexts for the sample report ids, an error for any other id.
  vyk::localserver::BattleReportScript().Install(pProtocol);
  // The idle march: none out at the start; one sent out comes home with 50 gold.
  vyk::localserver::IdleMarchOptions idleMarch;
  idleMarch.rewards = nlohmann::ordered_json::array(
      {vyk::localserver::IdleMarchScript::Reward(1, vyk::localserver::GameProtocol::SAMPLE_GOLD_ID,
                                                 vyk::localserver::SAMPLE_IDLE_MARCH_GOLD)});
  vyk::localserver::IdleMarchScript(std::move(idleMarch)).Install(pProtocol);
  // Developer test armies: made, changed, deleted and fought by the developer battle panel.
  vyk::localserver::DeveloperArmyScript developerArmies;
  developerArmies.Install(pProtocol);
  // Developer grants of the game scripts: resources and items.
  // The grants join the held inventory, which is pushed after each.
  vyk::localserver::DeveloperGrantsScript grants;
  grants.SetInventory([economyScript](const std::vector<vyk::localserver::ScriptedHolding>& pGoods) {
    return economyScript.Grant(pGoods);
  });
  grants.Install(pProtocol);
  // The world map: the sample world's entities by area, the player's base at (10, 12), teleports;
  // the base of the allied member 1003 stands where its member record places it, under the
  // alliance's tag (when the player starts in the alliance).
  {
    namespace rec = quillon::network::servermessages::protobuf;
    rec::MapBaseEntityData ally;
    ally.Basic = rec::GeneralEntityData{SAMPLE_ALLY_BASE_ENTITY, SAMPLE_ALLY_CELL.first, SAMPLE_ALLY_CELL.second, {}};
    ally.PlayerId = SAMPLE_ALLY_ID;
    ally.PlayerName = SAMPLE_ALLY_NAME;
    ally.BaseLevel = 4;
    if (social.allianceId != 0) ally.Alliance = rec::AllianceDisplayData{social.allianceId, social.name, social.tag, 3, 4, {}};
    world.BaseBuildings.push_back(ally);
    // The player's march 9002 (above) is on the map where its journey has it, two thirds of the
    // way from (10, 10) to (14, 18); it is a march, so no army of that id stands still.
    std::erase_if(world.StationaryArmies, [](const rec::StationaryArmyEntityData& pArmy) { return pArmy.ArmyId == SAMPLE_MARCH_ID; });
    rec::MarchingArmyEntityData march;
    march.Basic = rec::GeneralEntityData{SAMPLE_MARCH_ENTITY, SAMPLE_MARCH_CELL.first, SAMPLE_MARCH_CELL.second, {}};
    march.ArmyId = SAMPLE_MARCH_ID;
    march.Intent = 1;
    march.PlayerId = 1001;
    march.PlayerName = "Leader";
    march.DestinationX = 14;
    march.DestinationY = 18;
    march.RemainingTime = SAMPLE_MARCH_REMAINING_MS;
    march.FractionTowardsDestination = 2.0F / 3.0F;
    world.MarchingArmies.push_back(march);
  }
  auto scripts = std::make_shared<SampleWorldScripts>(std::move(world));
  scripts->map.SetUser(SAMPLE_PLAYER_ID, SAMPLE_BASE_CELL);
  scripts->map.randomTeleportCell = SAMPLE_RANDOM_TELEPORT_CELL;
  scripts->map.Install(pProtocol);
  InstallSampleMoves(pProtocol, scripts, economyScript);
  return scripts;
}

}  // namespace vyk::localserver
