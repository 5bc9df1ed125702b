#pragma once
// ModelContextExtensions: the display dictionaries of game objects that windows and list items
// hand to their model contexts: a new ordinal string -> Value dictionary per call, owned by the
// caller, whose keys are the names the window templates bind to.
//
// Conventions:
//   - Keys are written in a fixed order; the stored kind of each key is fixed (int is 32-bit,
//     long 64-bit; "level" and "Level" are two keys). "Display", "Context" and
//     "ContextInstance" carry the object's display package contents, its game data row and
//     the player's own instance of it.
//   - Display package contents are the packages' read-only contents views (they share the
//     package's texts, data::DisplayPackageData::ContentsView; "Display/Icon" paths read
//     through them); a package the table lacks is the empty one, so display keys are always
//     present.
//   - A null game data or data centre is the shared one (UIModelContextBase::SharedGameDataOr).
//   - Misses the tables should never produce (a skill, effect, action, modifier, gear or
//     mercenary row the tables lack) leave the keys that depend on them out and are logged;
//     nothing throws for them.
//
// The converters:
//   - army position: "Value" (its number), "LocNameReference" (its text id; "" outside 0..3);
//   - simulated mercenary: the packages, troops, levels, references, positions, "Skills",
//     "Gear" (slots holding gear; the gear's experience is refreshed in place from the
//     player's gear record), "GraphData" (ICombatCategoryRatios; empty when unbound) and, with
//     expanded skills, "TotalPower";
//   - skill at a level: locked (level < 1) or unlocked keys, both descriptions, "Categories",
//     with expanded info "Effects" (each with its "Display", "VFX" and applied effects, one
//     level deep);
//   - skill effect: "Reference", events, "Actions" ("Name(Reference)" when it has one),
//     "Modifiers";
//   - gear piece (simulated or the server's record): row, instance, packages, ids, equipped
//     and level states ("Level" long), experience below the maximum, "OwnerDisplay", "Skills",
//     "Properties".
//   - boost: "description" (the package's description text with "{Boost:Additive}" and
//     "{Boost:Percentage}" filled from this boost: BoostWildcards is emptied and refilled per
//     call) and "display"; a timed boost adds "elapsedTime" (its countdown);
//   - obtainables: each one's members, "Display" and "Context";
//   - player summary: "ID", "Name" (tagged "[tag] name" when the player has an alliance, also
//     with an empty tag), "FullName" (the bare name), "Avatar", "VipRank" and, when asked and
//     present, "Alliance".
//
// Main thread only (BoostWildcards is shared by every boost conversion).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "core/Value.h"
#include "records/BoostableNumber.h"
#include "records/Enumerations.h"

namespace vyk::library {
class IDataCenter;
}  // namespace vyk::library

namespace vyk::quillon {

namespace data {
struct EffectData;
struct MercenaryData;
struct Obtainable;
}  // namespace data
class GenericPlayerData;
class ICalendarManager;
class IConditionEvaluator;
class IPlayerBaseBuilding;
class IRallyData;
class TimedBoost;
struct UserTechInfo;
namespace army {
class IArmyData;
}  // namespace army
namespace servertime {
class IServerTimeManager;
}  // namespace servertime
namespace network {
namespace servermessages::protobuf {
struct RelicCityServerCityDataProto;
}  // namespace servermessages::protobuf
}  // namespace network
namespace objectives {
class IObjective;
class SimObjective;
}  // namespace objectives
class IArmyPowerCalculator;
class IGameData;
class IGearData;
struct SimMercenary;
struct SimMercenaryGear;

struct ModelContextExtensions {
  static constexpr int32_t DEFAULT_NPC_ID = -100;
  static constexpr std::string_view OBJECTIVE_DESCRIPTION_KEY = "description";
  static constexpr std::string_view OBJECTIVE_PROGRESS_STRING_KEY = "progressString";
  static constexpr std::string_view OBJECTIVE_PROGRESS_KEY = "progress";
  static constexpr std::string_view OBJECTIVE_COMPLETED_KEY = "completed";
  static constexpr std::string_view OBJECTIVE_TARGET_AMOUNT_KEY = "targetAmount";
  static constexpr std::string_view OBJECTIVE_CURRENT_AMOUNT_KEY = "currentAmount";
  static constexpr std::string_view OBJECTIVE_REFERENCE_KEY = "objectiveRef";
  static constexpr std::string_view OBJECTIVE_SHOWGOTO_KEY = "ShowGoto";

  static library::ValueDictionaryPtr ToModelContext(HeroArmyPosition pPosition);
  // The mercenary's gear may be changed in place (its experience refreshed).
  static library::ValueDictionaryPtr ToModelContext(SimMercenary& pMercenary, const IGameData* pGameData,
                                                    library::IDataCenter* pDataCenter,
                                                    IArmyPowerCalculator* pSharedScriptingManager, bool pExpandedSkills);
  static library::ValueDictionaryPtr SkillToModelContext(int32_t pSkillId, int32_t pLevel, const IGameData* pGameData,
                                                         bool pExpandedInfo);
  static library::ValueDictionaryPtr ToModelContext(const data::EffectData& pEffect, const IGameData* pGameData);
  static library::ValueDictionaryPtr ToModelContext(const SimMercenaryGear& pGear, const data::MercenaryData* pOwner,
                                                    const IGameData* pGameData, library::IDataCenter* pDataCenter);
  // The server's record as a simulated piece; without an owner given, the mercenary row of the
  // record's owner id (none for 0 or a row the table lacks).
  static library::ValueDictionaryPtr ToModelContext(const IGearData& pGear, const data::MercenaryData* pOwner,
                                                    const IGameData* pGameData, library::IDataCenter* pDataCenter);

  static library::ValueDictionaryPtr ToModelContext(const data::Boost& pBoost, const IGameData* pGameData);
  static library::ValueDictionaryPtr ToModelContext(const TimedBoost& pTimedBoost, const IGameData* pGameData);
  static library::ValueListPtr ToModelContext(const std::vector<TimedBoost>& pTimedBoosts, const IGameData* pGameData);
  static library::ValueListPtr ToModelContext(const std::vector<data::Boost>& pBoosts, const IGameData* pGameData);
  // Null elements give empty dictionaries.
  static library::ValueListPtr ToModelContext(const std::vector<std::shared_ptr<data::Obtainable>>& pObtainables);
  // An absent player gives the empty dictionary. The data centre is not read.
  static library::ValueDictionaryPtr ToModelContext(const std::shared_ptr<const GenericPlayerData>& pPlayerData,
                                                    bool pDoIncludeAlliance, const IGameData* pGameData,
                                                    library::IDataCenter* pDataCenter);

  // ---- converters of the base, research, quest and march records ----
  // These read records of the layers above the binding; they are defined by the screens
  // library (screens/converters), which callers above those layers link.
  //
  //   - building: "Display", "Level", "UniqueID", "Context", "ContextInstance" and, while it is
  //     being upgraded, "IsFreeFinishable", "FreeFinishableIn" (not free yet), "Status" and
  //     "ElapsedTime" (null once the end has passed); a type without a row or a level without
  //     upgrade data leaves the keys that need them out (logged);
  //   - research: the next level's timer, costs ("Cost" is the 64-bit gold cost, the number the
  //     instant research reads; "TechPremiumCost" its text), texts and states; at or above the
  //     maximum level there is no next level: its keys are left out (logged);
  //   - objectives: row, texts, progress, amounts, completion, reference, "ShowGoto" (a
  //     simulated one adds "SimObjective");
  //   - march: identity, status, allegiance and intent, locations, countdown, owner entry and
  //     mercenaries. The owner entry is shared with the profile request the converter starts:
  //     when the owner's profile arrives (main thread) "Avatar" and "VipRank" are added to it.
  static library::ValueDictionaryPtr ToModelContext(const std::shared_ptr<const IPlayerBaseBuilding>& pBuilding,
                                                    const IGameData* pGameData, library::IDataCenter* pDataCenter);
  static library::ValueDictionaryPtr ToModelContext(const UserTechInfo& pTech, const IGameData* pGameData,
                                                    library::IDataCenter* pDataCenter,
                                                    IConditionEvaluator* pConditionEvaluator);
  static library::ValueDictionaryPtr ToModelContext(const objectives::IObjective* pObjective, const IGameData* pGameData);
  static library::ValueDictionaryPtr ToModelContext(const std::shared_ptr<objectives::SimObjective>& pObjective,
                                                    const IGameData* pGameData);
  static library::ValueListPtr ToModelContext(const std::vector<std::shared_ptr<objectives::SimObjective>>& pObjectives,
                                              const IGameData* pGameData);
  static library::ValueDictionaryPtr ToModelContext(const army::IArmyData& pMarchData, const IGameData* pGameData,
                                                    library::IDataCenter* pDataCenter);
  //   - rally: identity, countdowns (the attack countdown null while the rally is pending),
  //     counts, target cell, power, whether it can be joined
  //     (fewer mercenaries than the boosted alliance variable "MaxMercenariesPerRally"),
  //     allegiance, the leader's and target's player entries, the attacking alliance, and the
  //     armies on both sides (with their mercenaries when asked);
  static library::ValueDictionaryPtr ToModelContext(const IRallyData& pRallyData, bool pDoFetchMercs,
                                                    const IGameData* pGameData, library::IDataCenter* pDataCenter);
  //   - relic city: its package, protection countdown and state, location (when asked),
  //     distance from the player's base, ownership, calendar state (with a calendar manager),
  //     gifts (with the alliance's cooldowns when it owns the city) and boosts. A city whose
  //     placement or row the tables lack gets the empty package and no calendar or protection
  //     length (logged).
  static library::ValueDictionaryPtr ToModelContext(
      const network::servermessages::protobuf::RelicCityServerCityDataProto& pRelicCityServerData,
      const IGameData* pGameData, library::IDataCenter* pDataCenter, ICalendarManager* pCalendarManager,
      const servertime::IServerTimeManager& pServerTimeManager, bool pIsOwnedByAlliance, bool pShowLocation);

  // The tagged name of a player: "[tag] name".
  static std::string TaggedName(std::string_view pTag, std::string_view pName);

  // The wildcards of the last boost converted.
  static const library::OrderedMap<std::string, std::string>& BoostWildcards() { return boostWildcards; }

 private:
  static inline library::OrderedMap<std::string, std::string> boostWildcards;
};

}  // namespace vyk::quillon
