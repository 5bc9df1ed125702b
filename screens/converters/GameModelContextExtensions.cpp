// The converters of ModelContextExtensions that read the base, research, quest and march
// records (layers above the binding core).
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/GenericPlayerData.h"
#include "app/services/IGameData.h"
#include "codec/records/RelicCityServerDataProto.h"
#include "core/MapPlayerSharedData.h"
#include "core/IDataCenter.h"
#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "records/BuildingDataStorage.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/NewMercenaryData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "log/Debug.h"
#include "economy/gifts/GiftingSharedData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "map/armies/ArmyData.h"
#include "map/armies/RallyData.h"
#include "net/messages/GenericAllianceData.h"
#include "net/startup/IServerTimeManager.h"
#include "player/ICalendarManager.h"
#include "player/IUserProfileManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/quests/objectives/IObjective.h"
#include "social/quests/objectives/SimObjective.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ConverterSupport.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueList;

namespace {
// Flattens game records into dictionaries of named values, nested for players, armies, mercenaries
// and gifts. A converter settles its data sources through UIModelContextBase, derives the verdicts
// that many keys depend on, such as who is an ally or whether a technology is locked, and writes
// the keys from them. The helpers give neutral answers (0, false, null, an empty dictionary) when
// a source is missing, so a partial result is normal and readers must expect absent keys. Numbers
// and texts are taken at call time, but some values keep their source object alive through shared
// pointers, and the march's owner entry is still written to after its converter returned.
constexpr std::string_view kFilter = "UI";

using converter_support::Contents;
using converter_support::NewDictionary;
using converter_support::NoPackage;
using converter_support::Put;
using converter_support::PutText;

// The total comes first, the remaining time second, both in seconds. The remaining time is passed
// on unclamped, so a deadline that has passed arrives here as a negative number.
Value Countdown(float pTotal, float pRemaining) {
  return Value::Record(std::make_shared<const library::ElapsedTime>(pTotal, pRemaining));
}

// A text entry of a package, or null when the package lacks it.
Value EntryOrNull(const data::DisplayPackageData& pPackage, std::string_view pKey) {
  std::string text;
  // The null depends on the result of TryGet alone, not on whether the text found is empty.
  return pPackage.TryGet(pKey, text) ? Value(std::move(text)) : Value();
}

// The clock that building upgrade and research completion times are compared with. Relic cities
// use the server's epoch time in milliseconds instead, so values of the two must not be mixed.
float Now() { return library::Time::Default().RealTime(); }

// Null when there is no container or it has no such service; callers test the result. The caller
// holds the returned pointer for as long as it uses the service.
template <class T>
std::shared_ptr<T> Resolve() {
  auto* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

// Walks from the data center to the user record to the user info and gives 0 as soon as one of
// them is missing. Zero therefore means "local user unknown" to the comparisons in the converters.
int64_t LocalUserId(library::IDataCenter* pDataCenter) {
  if (pDataCenter == nullptr) return 0;
  const auto user = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

// Missing data counts as "not an ally". The march converter tests for the local player's own id
// separately and does not rely on this answer for it.
bool IsAlly(library::IDataCenter* pDataCenter, int64_t pPlayerId) {
  if (pDataCenter == nullptr) return false;
  const auto alliance = pDataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  return alliance && alliance->IsUserAnAlly(pPlayerId);
}

// Shared by the three objective overloads. The texts and the go-to flag come from the display
// package of the row's parent reference, while the numbers come from the objective itself, so an
// objective without a row still shows its progress.
ValueDictionaryPtr ObjectiveEntry(const objectives::IObjective& pObjective, const IGameData& pGameData) {
  const auto packages = pGameData.DisplayPackages();
  const data::Objective* row = pObjective.Data();
  // Without a row or a parent reference the package lookup still runs, with an empty name.
  const std::string parent = row != nullptr ? row->ParentReference.value_or(std::string()) : std::string();
  const data::DisplayPackageData& package = packages ? packages->GetFromObjectiveName(parent) : NoPackage();
  auto result = NewDictionary();
  // A copy of the row: a simulated objective holds its row itself and may go before the display.
  Put(*result, UIModelContextBase::CONTEXT_ID,
      row != nullptr ? Value::Record(std::make_shared<const data::Objective>(*row)) : Value());
  Put(*result, ModelContextExtensions::OBJECTIVE_DESCRIPTION_KEY, pObjective.GetLocalizedString(&pGameData));
  // The format text is checked before use: a package without one gives an empty progress string,
  // and the substitution is not called at all.
  const std::string progressFormat = package.Get("LocProgressFormatReference");
  Put(*result, ModelContextExtensions::OBJECTIVE_PROGRESS_STRING_KEY,
      progressFormat.empty() ? std::string() : pObjective.SubstituteCurrentAndTargetProgressIntoString(progressFormat, &pGameData));
  Put(*result, ModelContextExtensions::OBJECTIVE_PROGRESS_KEY, pObjective.GetProgress());
  Put(*result, ModelContextExtensions::OBJECTIVE_TARGET_AMOUNT_KEY, pObjective.ScaledTarget());
  Put(*result, ModelContextExtensions::OBJECTIVE_CURRENT_AMOUNT_KEY, pObjective.CurrentProgress());
  Put(*result, ModelContextExtensions::OBJECTIVE_COMPLETED_KEY, pObjective.IsComplete());
  Put(*result, ModelContextExtensions::OBJECTIVE_REFERENCE_KEY, pObjective.DataReference());
  Put(*result, ModelContextExtensions::OBJECTIVE_SHOWGOTO_KEY, EntryOrNull(package, "ShowGoto"));
  return result;
}

// Floors before the cast because a cast alone cuts towards zero: (-0.5, 3.9) becomes cell (-1, 3),
// while plain casts would give (0, 3) and make the cells around zero twice as wide.
std::string CellText(float pX, float pY) {
  return library::Point2D(static_cast<int32_t>(std::floor(pX)), static_cast<int32_t>(std::floor(pY))).ToString();
}

// The names are part of what screens compare with, so renaming one changes the display's
// behaviour. The switch has no default, which lets a compiler warn when a status is added to the
// enum without a name here.
std::string_view JourneyStatusName(army::ArmyJourneyStatus pStatus) {
  switch (pStatus) {
    case army::ArmyJourneyStatus::Pending: return "Pending";
    case army::ArmyJourneyStatus::InProgress: return "InProgress";
    case army::ArmyJourneyStatus::ArrivedAndHandled: return "ArrivedAndHandled";
    case army::ArmyJourneyStatus::Completed: return "Completed";
    case army::ArmyJourneyStatus::PendingRallyStart: return "PendingRallyStart";
    case army::ArmyJourneyStatus::InRally: return "InRally";
    case army::ArmyJourneyStatus::Gathering: return "Gathering";
    case army::ArmyJourneyStatus::Staying: return "Staying";
  }
  // Reached for a value outside the listed cases; "JourneyStatus" is then an empty text.
  return {};
}

// Describes the player a march is heading for. No alliance and an alliance with an empty tag are
// treated alike: "Tag" is empty and "FullName" is the plain name, without decoration for a missing
// tag.
ValueDictionaryPtr TargetEntry(const GenericPlayerData& pTarget) {
  const std::string tag = pTarget.Alliance ? pTarget.Alliance->Tag : std::string();
  auto entry = NewDictionary();
  PutText(*entry, "Name", pTarget.Name);
  PutText(*entry, "Tag", tag);
  PutText(*entry, "FullName", tag.empty() ? pTarget.Name : ModelContextExtensions::TaggedName(tag, pTarget.Name));
  return entry;
}
// The pieces of a rally's display: its alliances, players and armies, read with the rally
// being converted.
struct RallyEntries {
  // Both references are borrowed, so this object must not outlive the converter call that creates
  // it. The entries it returns do not refer back to it.
  const IRallyData& rally;
  const IGameData& gameData;

  // A missing alliance gives an empty dictionary rather than null. The ally flag is passed in
  // because the side is decided once per rally and not looked up again for its parts.
  ValueDictionaryPtr Alliance(const std::shared_ptr<IRallyAllianceData>& pAlliance, bool pIsAlly) const {
    auto entry = NewDictionary();
    if (!pAlliance) return entry;
    Put(*entry, "ID", pAlliance->Id());
    PutText(*entry, "Name", pAlliance->Name());
    PutText(*entry, "Tag", pAlliance->Tag());
    Put(*entry, "IsAlly", pIsAlly);
    return entry;
  }

  // The sign of the id splits two kinds of player. Positive ids take icon and image from the
  // commander tables by avatar; zero and negative ids take their icon from a display package and
  // get no "Image" key.
  ValueDictionaryPtr Player(const std::shared_ptr<IRallyPlayerData>& pPlayer, bool pIncludeAlliance,
                            bool pIsAlly) const {
    auto entry = NewDictionary();
    if (!pPlayer) return entry;
    const int64_t id = pPlayer->Id();
    Put(*entry, "ID", id);
    Put(*entry, "MapLocation", pPlayer->MapLocation().ToString());
    if (id > 0) {
      const auto commanders = gameData.Commander();
      const data::CommanderAppearanceData* appearance =
          commanders ? commanders->GetAppearanceForCommander(pPlayer->Avatar()) : nullptr;
      // With a commander table but no appearance row, "Icon" is still asked for while "Image"
      // becomes an empty text.
      Put(*entry, "Icon", commanders ? commanders->GetHeadShotIconNameForCommander(pPlayer->Avatar()) : std::string());
      Put(*entry, "Image", appearance != nullptr ? appearance->ImageName.value_or(std::string()) : std::string());
    } else {
      // Computer-controlled players: the package named by the id, the default one for 0.
      const int64_t packageId = id == 0 ? ModelContextExtensions::DEFAULT_NPC_ID : id;
      const auto packages = gameData.DisplayPackages();
      Put(*entry, "Icon",
          EntryOrNull(packages ? packages->GetFromName(std::to_string(packageId)) : NoPackage(), "Headshot"));
    }
    Put(*entry, "VipRank", pPlayer->VipRank());
    PutText(*entry, "Name", pPlayer->Name());
    Put(*entry, "IsAlly", pIsAlly);
    const std::shared_ptr<IRallyPlayerData>& leader = rally.Leader();
    Put(*entry, "IsLeader", pIsAlly ? (leader && id == leader->Id()) : id == rally.TargetID());
    const auto& alliance = pPlayer->Alliance();
    // One flag governs both the "Alliance" entry and the tag inside "FullName", so they cannot
    // disagree. An alliance whose data has not been retrieved yet counts as none, which keeps its
    // unfilled name and tag off the screen.
    const bool withAlliance = pIncludeAlliance && alliance && alliance->IsRetrieved();
    if (withAlliance) Put(*entry, "Alliance", Value(Alliance(alliance, pIsAlly)));
    PutText(*entry, "FullName", withAlliance ? ModelContextExtensions::TaggedName(alliance->Tag(), pPlayer->Name()) : pPlayer->Name());
    return entry;
  }

  // "Mercs" is written when pIncludeMercs is set, as an empty list if the army has none, and is
  // left out otherwise. An absent key thus means "not asked for", not "no mercenaries". "Owner" is
  // absent for an army without an owner.
  ValueDictionaryPtr Army(const IRallyDetailedArmyData& pArmy, bool pIncludeMercs, bool pIsAlly) const {
    auto entry = NewDictionary();
    Put(*entry, "ID", pArmy.ArmyId());
    Put(*entry, "ArriveTime", Value::Record(std::make_shared<const library::ElapsedTime>(pArmy.ArriveTime())));
    // Handed over as a boxed value, whereas a player's "MapLocation" is a text.
    Put(*entry, "StartLocation", Value::Box(pArmy.Origin()));
    Put(*entry, "Power", pArmy.Power());
    if (const auto& owner = pArmy.Owner()) Put(*entry, "Owner", Value(Player(owner, true, pIsAlly)));
    if (pIncludeMercs) {
      const auto packages = gameData.DisplayPackages();
      auto mercs = std::make_shared<ValueList>();
      for (const auto& mercenary : pArmy.MercArmies()) {
        if (!mercenary) continue;
        auto merc = NewDictionary();
        Put(*merc, "ID", mercenary->MercId());
        Put(*merc, "Level", mercenary->Level());
        Put(*merc, "Gear", Value::Record(mercenary->GearBySlot()));
        // The skill map is shared with its mercenary record; null when the record has none.
        const auto& skills = mercenary->Skills();
        // The aliasing shared pointer points at the map but counts as an owner of the mercenary.
        // No copy is made, and the mercenary stays alive as long as the displayed value does.
        Put(*merc, "Skills",
            skills ? Value::Record(std::shared_ptr<const std::map<int32_t, int32_t>>(mercenary, &*skills)) : Value());
        Put(*merc, UIModelContextBase::DISPLAY_PACKAGE_KEY,
            Contents(packages ? packages->GetFromMercenaryId(mercenary->MercId()) : NoPackage()));
        mercs->push_back(Value(merc));
      }
      Put(*entry, "Mercs", Value(mercs));
    }
    return entry;
  }

  // Null armies are skipped, so the list can be shorter than the source and positions in it need
  // not match.
  library::ValueListPtr Armies(const IRallyData::Armies& pArmies, bool pIncludeMercs, bool pIsAlly) const {
    auto list = std::make_shared<ValueList>();
    for (const auto& army : pArmies) {
      if (army) list->push_back(Value(Army(*army, pIncludeMercs, pIsAlly)));
    }
    return list;
  }
};
}  // namespace

// ---- rally ----

ValueDictionaryPtr ModelContextExtensions::ToModelContext(const IRallyData& pRallyData, bool pDoFetchMercs,
                                                          const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  // This can still be null, which is why the helpers and the boost lookup below test it. The game
  // data is a reference and is used without such a test.
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  const RallyEntries entries{pRallyData, gameData};
  const auto& leader = pRallyData.Leader();
  const int64_t leaderId = leader ? leader->Id() : 0;
  // The one decision about sides for the whole rally. The leader, owner alliance and owner armies
  // take this flag and the target side takes its opposite: for an ally's rally the owners show as
  // allies and the targets do not, for a hostile rally it is the other way round.
  const bool friendly = IsAlly(dataCenter, leaderId);
  const int64_t localId = LocalUserId(dataCenter);

  auto result = NewDictionary();
  Put(*result, "ID", pRallyData.RallyId());
  Put(*result, "LeaderID", leaderId);
  Put(*result, "StartTime", Value::Record(std::make_shared<const library::ElapsedTime>(pRallyData.StartTime())));
  // A pending rally has no march countdown yet: the key is then null.
  const auto& attackTime = pRallyData.AttackTime();
  Put(*result, "AttackTime",
      attackTime ? Value::Record(std::make_shared<const library::ElapsedTime>(*attackTime)) : Value());
  Put(*result, "RallyMercCount", pRallyData.rallyMercCount());
  Put(*result, "EnemyMercCount", pRallyData.enemyMercCount());
  const auto& coord = pRallyData.TargetCoord().Coord;
  Put(*result, "TargetCoord", library::Point2D(coord.x, coord.y).ToString());
  Put(*result, "RallyPower", pRallyData.power());
  const auto alliances = gameData.Alliance();
  // Stays 0 without alliance data, which makes the rally not joinable instead of open without a
  // limit.
  int64_t maxMercenaries = 0;
  if (alliances) {
    const data::AllianceVariable variable = alliances->GetVariable(data::AllianceVariable::MAX_MERCS_PER_RALLY_VARNAME);
    const auto boosts = dataCenter != nullptr ? dataCenter->GetData<BoostSharedData>(BoostSharedData::KEY) : nullptr;
    // The limit is boosted when the boost data is there; otherwise the unboosted table value is
    // used, or 0 if the variable holds no number.
    maxMercenaries = boosts ? boosts->GetBoostedNumber(std::shared_ptr<const data::BoostableLong>(variable.BoostableLong))
                            : (variable.BoostableLong ? variable.BoostableLong->Value : 0);
  }
  // Strictly below the limit: with a limit of 5, a rally of 4 mercenaries can be joined and one of
  // 5 cannot. The count is widened so that both sides have the same signed type.
  Put(*result, "IsJoinable", static_cast<int64_t>(pRallyData.rallyMercCount()) < maxMercenaries);
  Put(*result, "IsFriendly", friendly);
  // The leader's and the local user's id both fall back to 0. Without the friendly test, a rally
  // with no leader and an unknown local user would match as 0 == 0.
  Put(*result, "IsLeader", friendly && localId == leaderId);
  Put(*result, "Leader", Value(entries.Player(leader, true, friendly)));
  if (const auto& attacking = pRallyData.AttackingAlliance()) {
    Put(*result, "OwnerAlliance", Value(entries.Alliance(attacking, friendly)));
  }
  const auto& targetPlayer = pRallyData.TargetPlayer();
  // A target player takes precedence; the raider is used when there is none. Both share one entry
  // layout, so the code below needs no second branch.
  const auto& enemyLeader = targetPlayer ? targetPlayer : pRallyData.TargetRaider();
  Put(*result, "HasEnemyLeader", enemyLeader != nullptr);
  if (enemyLeader) {
    auto target = entries.Player(enemyLeader, true, !friendly);
    // Compares the pointers, not the ids: the flag tells which of the two sources the entry was
    // taken from.
    Put(*target, "IsRaider", enemyLeader == pRallyData.TargetRaider());
    Put(*result, "Target", Value(target));
  } else {
    // Written in this branch alone and never as false, so its presence is the signal.
    // "HasEnemyLeader" is written in both cases.
    Put(*result, "HasNoTarget", true);
  }
  Put(*result, "OwnerArmies", Value(entries.Armies(pRallyData.RallyArmies(), pDoFetchMercs, friendly)));
  Put(*result, "TargetArmies", Value(entries.Armies(pRallyData.EnemyArmies(), pDoFetchMercs, !friendly)));
  return result;
}

// ---- building ----

ValueDictionaryPtr ModelContextExtensions::ToModelContext(const std::shared_ptr<const IPlayerBaseBuilding>& pBuilding,
                                                          const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  // A null building yields an empty dictionary, so callers can bind the result without a null
  // test.
  auto result = NewDictionary();
  if (!pBuilding) return result;
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  const IPlayerBaseBuilding& building = *pBuilding;
  const bool upgrading = building.IsBeingUpgraded();
  const auto buildings = gameData.Building();
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(building.BuildingType()) : nullptr;
  // A missing row is logged but does not stop the conversion: level, unique id and the building
  // itself are still written, with an empty package and a null context id.
  if (row == nullptr) {
    Debug::LogError(kFilter, fmt::format("No building row has the type {}.", building.BuildingType()));
  }
  const auto packages = gameData.DisplayPackages();
  const data::DisplayPackageData& package =
      packages && row != nullptr ? packages->GetFromBuildingId(row->Type) : NoPackage();
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, Contents(package));
  Put(*result, "Level", building.BuildingLevel());
  Put(*result, "UniqueID", building.UniqueId());
  // The pointer to the row shares ownership of the whole building table, so the row stays valid as
  // long as the display holds it, without copying it.
  Put(*result, UIModelContextBase::CONTEXT_ID,
      row != nullptr ? Value::Record(std::shared_ptr<const data::BuildingData>(buildings, row)) : Value());
  Put(*result, UIModelContextBase::CONTEXT_INSTANCE_ID, Value::Record(pBuilding));
  // An idle building ends here. "Status", "IsFreeFinishable" and the timer keys exist for
  // upgrading buildings only, so their absence is what tells the two apart.
  if (!upgrading) return result;

  const float remaining = building.UpgradeTimestamp() - Now();
  const bool freeFinishable = GameUtil::IsBuildingFinishableForFree(remaining, &gameData, dataCenter);
  Put(*result, "IsFreeFinishable", freeFinishable);
  // The waiting time makes sense only while the upgrade is not yet free to finish, so the key is
  // left out once it is.
  if (!freeFinishable) Put(*result, "FreeFinishableIn", GameUtil::GetTimeUntilFreeConstruction(remaining, &gameData, dataCenter));
  Put(*result, "Status", std::string("Upgrading"));
  // An upgrade's duration is stored with the level it leads to: a building at level 4 reads the
  // requirement of level 5.
  const data::BuildingLevelData* next = row != nullptr ? row->GetLevelData(building.BuildingLevel() + 1) : nullptr;
  if (next == nullptr || !next->RequirementToUpgrade) {
    Debug::LogError(kFilter, fmt::format("The building type {} has no upgrade data for level {}.", building.BuildingType(),
                                         building.BuildingLevel() + 1));
    // The status and free-finish keys are already written at this point; without a duration only
    // "ElapsedTime" is missing.
    return result;
  }
  const auto total = static_cast<float>(next->RequirementToUpgrade->Duration);
  // With a duration of 600, a timestamp of 1000 and a clock at 850, the countdown gets 600 in
  // total and 150 remaining. At zero or below the key is there but null, so no finished timer is
  // displayed.
  Put(*result, "ElapsedTime", remaining > 0 ? Countdown(total, remaining) : Value());
  return result;
}

// ---- research ----

ValueDictionaryPtr ModelContextExtensions::ToModelContext(const UserTechInfo& pTech, const IGameData* pGameData,
                                                          library::IDataCenter* pDataCenter,
                                                          IConditionEvaluator* pConditionEvaluator) {
  auto result = NewDictionary();
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  // Declared outside the branch because pConditionEvaluator is a raw pointer taken from it. Inside
  // the branch, the hold on the service would end before the evaluations below.
  std::shared_ptr<IConditionEvaluator> heldEvaluator;
  if (pConditionEvaluator == nullptr) {
    heldEvaluator = Resolve<IConditionEvaluator>();
    pConditionEvaluator = heldEvaluator.get();
  }
  const auto techs = gameData.Tech();
  const data::TechData* tech = techs ? techs->GetTech(pTech.TechId) : nullptr;
  // Nearly all keys depend on the row, so an unknown technology gives an empty dictionary.
  if (tech == nullptr) {
    Debug::LogError(kFilter, fmt::format("No technology row has the id {}.", pTech.TechId));
    return result;
  }
  const int32_t level = pTech.Level;
  const int32_t maxLevel = techs->GetMaxLevel(pTech.TechId);
  const int32_t nextLevel = level + 1;
  // Null once the current level is the last one in the table. The blocks that read it below are
  // guarded, so a finished technology has no cost, time or next-level description keys.
  const data::TechLevelData* next = techs->GetTechLevel(pTech.TechId, nextLevel);
  const float completion = pTech.CompletionTime;
  const float now = Now();

  const auto shared = dataCenter != nullptr ? dataCenter->GetData<TechSharedData>(TechSharedData::KEY) : nullptr;
  // Without the shared research data the requirements count as not met, which ends in "Locked".
  const bool requirementsMet = shared && shared->AreRequirementsMet(tech->UnlockTechConditions);
  // The lock is judged by level 1, whatever level has been reached: it asks whether the technology
  // can be entered at all. The question about the next level is asked separately below. A missing
  // evaluator also means locked.
  const bool firstLevelPasses =
      requirementsMet && pConditionEvaluator != nullptr && pConditionEvaluator->EvaluateResearch(pTech.TechId, 1, nullptr);
  const bool locked = !firstLevelPasses;
  const bool nextAvailable =
      !locked && pConditionEvaluator != nullptr && pConditionEvaluator->EvaluateResearch(pTech.TechId, nextLevel, nullptr);

  // Present whenever a next level exists, even with no research running; "ResearchProgressState"
  // tells whether one is.
  if (next != nullptr) {
    Put(*result, "ResearchTimeRemaining", Countdown(static_cast<float>(next->DurationCost), completion - now));
  }
  Put(*result, "TechID", pTech.TechId);
  Put(*result, "TechLevel", level);
  Put(*result, "TechNextLevel", nextLevel);
  Put(*result, "TechMaxLevel", maxLevel);
  Put(*result, "TechLevelOfMaxLevel", GameText::FormatGet(GameTextID::DIVIDE_SYMBOL, level, maxLevel));
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, Contents(tech->DisplayPackage ? *tech->DisplayPackage : NoPackage()));
  if (next != nullptr) {
    Put(*result, "techDescription", techs->GetTechLocalizedDescription(pTech.TechId, nextLevel, &gameData));
  }
  // Level 0 has no current effect to describe, so the key is absent. "techDescription" above
  // describes the next level, not this one.
  if (level != 0) Put(*result, "currentTechDescription", techs->GetTechLocalizedDescription(pTech.TechId, level, &gameData));
  if (next != nullptr) {
    Put(*result, "TechRequiredTime", GameText::GetTimeStringFrom(next->DurationCost));
    Put(*result, "TechPremiumCost", GameText::GetAmountStringOf(next->InstantPremiumCost));
    // The number the instant research reads first; its text is "TechPremiumCost".
    Put(*result, "Cost", static_cast<int64_t>(next->InstantPremiumCost));
  } else {
    Debug::LogError(kFilter, fmt::format("The technology {} has no level {}: its costs and timer are left out.",
                                         pTech.TechId, nextLevel));
  }
  const auto packages = gameData.DisplayPackages();
  const auto globalTypes = gameData.GlobalTypeGameData();
  // Gold is looked up by type name; without the type table the icon lookup goes on with id 0.
  const int32_t goldId = globalTypes ? globalTypes->GetResourceIdFromTypeName("Gold") : 0;
  Put(*result, "TechPremiunCostIcon", packages ? EntryOrNull(packages->GetFromObtainable(1, goldId), "Icon") : Value());
  Put(*result, "TechBonus", std::string());
  std::string state;
  // The order matters: the lock is tested first and hides the level, so a technology at level 3
  // whose requirements are no longer met shows "Locked". If not locked, with a maximum of 10,
  // level 0 gives "Unlocked", 4 gives "Progress" and 10 gives "Mastered".
  if (locked) {
    state = "Locked";
  } else if (level == 0) {
    state = "Unlocked";
  } else if (level < maxLevel) {
    state = "Progress";
  } else {
    state = "Mastered";
  }
  Put(*result, "TechState", state);
  std::string progress;
  // A completion time above 0 marks running research and takes precedence over availability. With
  // a completion at 1200 and a clock at 1150, 50 seconds are left, and the free-finish rule
  // decides between the two running states.
  if (completion > 0) {
    progress = GameUtil::IsResearchFinishableForFree(completion - now, &gameData, dataCenter) ? "ResearchFinishFree"
                                                                                               : "ResearchInProgress";
  } else {
    progress = nextAvailable ? "ResearchAvailable" : "ResearchLocked";
  }
  Put(*result, "ResearchProgressState", progress);
  return result;
}

// ---- objectives ----

ValueDictionaryPtr ModelContextExtensions::ToModelContext(const objectives::IObjective* pObjective,
                                                          const IGameData* pGameData) {
  if (pObjective == nullptr) return NewDictionary();
  return ObjectiveEntry(*pObjective, UIModelContextBase::SharedGameDataOr(pGameData));
}

// Adds the objective itself to the common entry, as a shared pointer, so the display keeps it
// alive and can hand it back to code that needs the object and not its texts.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(const std::shared_ptr<objectives::SimObjective>& pObjective,
                                                          const IGameData* pGameData) {
  if (!pObjective) return NewDictionary();
  auto result = ObjectiveEntry(*pObjective, UIModelContextBase::SharedGameDataOr(pGameData));
  Put(*result, "SimObjective", Value::Record(pObjective));
  return result;
}

// A null objective becomes an empty dictionary, so the list keeps the length and positions of the
// input. The entries are built by ObjectiveEntry directly and so have no "SimObjective" key,
// unlike those of the single-objective overload.
library::ValueListPtr ModelContextExtensions::ToModelContext(
    const std::vector<std::shared_ptr<objectives::SimObjective>>& pObjectives, const IGameData* pGameData) {
  auto result = std::make_shared<ValueList>();
  result->reserve(pObjectives.size());
  for (const auto& objective : pObjectives) {
    result->push_back(Value(objective ? ObjectiveEntry(*objective, UIModelContextBase::SharedGameDataOr(pGameData))
                                      : NewDictionary()));
  }
  return result;
}

// ---- march ----

ValueDictionaryPtr ModelContextExtensions::ToModelContext(const army::IArmyData& pMarchData, const IGameData* pGameData,
                                                          library::IDataCenter* pDataCenter) {
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  // The owner entry is shared: the profile request below writes into it when it completes.
  auto ownerEntry = NewDictionary();
  auto result = NewDictionary();
  const std::shared_ptr<GenericPlayerData>& owner = pMarchData.Owner();
  // Allegiance, intent and the owner entry all rest on the owner's id, so a march without an owner
  // yields an empty dictionary.
  if (!owner) {
    Debug::LogError(kFilter, fmt::format("The march {} has no owner.", pMarchData.ArmyId()));
    return result;
  }
  const int64_t localId = LocalUserId(dataCenter);
  const bool own = owner->Id == localId;
  // The local player's own marches count as friendly without asking the alliance, so they stay
  // friendly for a player who is in none.
  const bool friendly = own || IsAlly(dataCenter, owner->Id);

  Put(*result, "ID", pMarchData.ArmyId());
  Put(*result, "IsValid", pMarchData.DataStatus() == army::ArmyDataStatus::Valid);
  const army::ArmyJourneyStatus status = pMarchData.JourneyStatus();
  Put(*result, "JourneyStatus", std::string(JourneyStatusName(status)));
  // A staying army is not shown as returning, even if the march reports that it is.
  Put(*result, "IsReturning", pMarchData.IsReturning() && status != army::ArmyJourneyStatus::Staying);
  Put(*result, "LocalPlayerIsOwner", own);
  Put(*result, "Allegiance", std::string(own ? "Self" : (friendly ? "Ally" : "Enemy")));

  // The intent by the exact class: a class derived from these counts as neither.
  const auto& type = typeid(pMarchData);
  // The reference is of the base type, but typeid on a polymorphic object gives the class of the
  // actual object. Since the classes match exactly, the casts to them below cannot throw.
  if (type == typeid(army::AttackPlayerArmyData)) {
    const auto& attack = dynamic_cast<const army::AttackPlayerArmyData&>(pMarchData);
    const std::shared_ptr<GenericPlayerData>& target = attack.Target();
    const bool targetLocal = target && target->Id == localId;
    std::string intent;
    // The first pair is for marches that involve the local player, the second for the rest. An
    // enemy marching on the local player gives "InboundAttack"; an ally attacking a third player
    // gives "AllyOutboundAttack" and a hostile player doing so "AllyInboundAttack".
    if (own || targetLocal) {
      intent = friendly ? "OutboundAttack" : "InboundAttack";
    } else {
      intent = friendly ? "AllyOutboundAttack" : "AllyInboundAttack";
    }
    Put(*result, "MarchIntent", intent);
    if (target) {
      Put(*result, "Target", Value(TargetEntry(*target)));
    } else {
      Debug::LogError(kFilter, fmt::format("The attack march {} has no target.", pMarchData.ArmyId()));
    }
  } else if (type == typeid(army::ReinforcementArmyData)) {
    const auto& reinforcement = dynamic_cast<const army::ReinforcementArmyData&>(pMarchData);
    const std::shared_ptr<GenericPlayerData>& target = reinforcement.Target();
    // Ownership is tested before the target, and the target before friendliness. An ally's
    // reinforcement sent to the local player is therefore "InboundReinforcement", not
    // "AllyReinforcement". A march that fits none of the three gets no "MarchIntent" key.
    if (target) {
      Put(*result, "Target", Value(TargetEntry(*target)));
      const bool targetLocal = target->Id == localId;
      if (own) {
        Put(*result, "MarchIntent", std::string("OutboundReinforcement"));
      } else if (targetLocal) {
        Put(*result, "MarchIntent", std::string("InboundReinforcement"));
      } else if (friendly) {
        Put(*result, "MarchIntent", std::string("AllyReinforcement"));
      }
    } else if (own) {
      Put(*result, "MarchIntent", std::string("OutboundReinforcement"));
    } else if (friendly) {
      Put(*result, "MarchIntent", std::string("AllyReinforcement"));
    }
  } else {
    Put(*result, "MarchIntent", std::string("Default"));
  }

  Put(*result, "StartLocation", pMarchData.FromLocation().ToString());
  Put(*result, "EndLocation", pMarchData.ToLocation().ToString());
  const army::MapVector current = pMarchData.CurrentLocation();
  // The current position has fractions while the army is between two cells, so it is floored to
  // the cell it is in; start and end are printed as they are.
  Put(*result, "CurrentLocation", CellText(current.x, current.y));
  const library::ElapsedTime& elapsed = pMarchData.ElapsedTime();
  // A copy, because the reference belongs to the march, which is only borrowed for this call.
  Put(*result, "ElapsedTime", Value::Record(std::make_shared<const library::ElapsedTime>(elapsed)));
  Put(*result, "MarchIsFinished", elapsed.IsFinished());

  Put(*ownerEntry, "ID", owner->Id);
  PutText(*ownerEntry, "Name", owner->Name);
  // "AllianceID", "AllianceTag" and "FullName" exist only for an owner with an alliance; readers
  // must be ready to fall back to "Name".
  if (owner->Alliance) {
    Put(*ownerEntry, "AllianceID", owner->Alliance->Id);
    PutText(*ownerEntry, "AllianceTag", owner->Alliance->Tag);
    PutText(*ownerEntry, "FullName", TaggedName(owner->Alliance->Tag, owner->Name));
  }
  if (const auto profiles = Resolve<IUserProfileManager>()) {
    const auto commanders = gameData.Commander();
    // The entry is held by the continuation itself: it stays valid however long the answer takes.
    profiles->GetPlayerProfile(owner->Id, false)
        ->ThenRunInMainThread([ownerEntry, commanders](const std::optional<PlayerProfileData>& pProfile) {
          // A failed request still writes both keys, using avatar 0 and VIP rank 0.
          const int32_t avatar = pProfile ? pProfile->Avatar : 0;
          Put(*ownerEntry, "Avatar", commanders ? commanders->GetHeadShotIconNameForCommander(avatar) : std::string());
          Put(*ownerEntry, "VipRank", pProfile ? pProfile->VipRank : 0);
        });
  } else {
    Debug::LogWarning(kFilter, "No profile service is bound: the march owner gets no avatar or VIP rank.");
  }
  // Stores the same dictionary the continuation holds. Putting a copy here would cut the display
  // off from the avatar and rank that arrive later.
  Put(*result, "Owner", Value(ownerEntry));
  Put(*result, "IsFriendly", friendly);

  auto mercs = std::make_shared<ValueList>();
  const auto mercenaryTable = gameData.Mercenaries();
  // Common to both mercenary lists; the player's mercenary is null for the deprecated one. An id
  // without a row is logged and skipped.
  const auto addMercenary = [&](int32_t pId, int32_t pLevel, const IPlayerMercenary* pPlayerMercenary) {
    const data::MercenaryData* row = mercenaryTable ? mercenaryTable->GetMercenaryFromId(pId) : nullptr;
    if (row == nullptr) {
      Debug::LogError(kFilter, fmt::format("No mercenary row has the id {}.", pId));
      return;
    }
    // A failure costs one mercenary and not the whole march. The entry is appended after its
    // conversion has succeeded, so a throw leaves the list as it was.
    try {
      SimMercenary simulated(*row, pLevel, gameData, pPlayerMercenary, false);
      mercs->push_back(Value(ToModelContext(simulated, &gameData, dataCenter, nullptr, false)));
    } catch (const std::exception& failure) {
      Debug::LogError(kFilter, fmt::format("The mercenary {} of a march cannot be simulated: {}", pId, failure.what()));
    }
  };
  // The deprecated list is read only if the current one is missing altogether. A current list that
  // exists but is empty counts as the answer and gives no mercenaries.
  if (const auto& list = pMarchData.MercenaryData()) {
    for (const auto& mercenary : *list) {
      if (mercenary) addMercenary(mercenary->MercId, mercenary->Level(), mercenary.get());
    }
  } else if (const auto& deprecated = pMarchData.DeprecatedMercenaryData()) {
    for (const auto& mercenary : *deprecated) {
      if (mercenary.MercenaryData) addMercenary(mercenary.MercenaryData->HeroId, mercenary.Level, nullptr);
    }
  }
  Put(*result, "Mercs", Value(mercs));
  // The leader is the first mercenary that could be converted: if the first of three is skipped,
  // the second takes its place. The key is absent for an empty list.
  if (!mercs->empty()) Put(*result, "MercLeader", mercs->front());
  return result;
}

// ---- relic city ----

ValueDictionaryPtr ModelContextExtensions::ToModelContext(
    const network::servermessages::protobuf::RelicCityServerCityDataProto& pRelicCityServerData,
    const IGameData* pGameData, library::IDataCenter* pDataCenter, ICalendarManager* pCalendarManager,
    const servertime::IServerTimeManager& pServerTimeManager, bool pIsOwnedByAlliance, bool pShowLocation) {
  const auto& city = pRelicCityServerData;
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  const int32_t referenceId = city.id ? city.id->referenceId : 0;
  const int32_t realmId = city.id ? city.id->realmId : 0;
  const library::Point2D cell = city.location ? library::Point2D(city.location->x, city.location->y) : library::Point2D();
  const auto relicCities = gameData.RelicCity();
  // Two steps lead to the row: the city id finds its map placement, and the placement names the
  // city row. If either fails the row is null; the conversion then goes on with an empty package
  // and a safe period of 0.
  const data::RelicCityMapData* placement = relicCities ? relicCities->GetCityMapData(referenceId) : nullptr;
  const data::RelicCityData* row = placement != nullptr ? relicCities->GetCityByGdRef(placement->RelicCityGdId) : nullptr;
  if (row == nullptr) Debug::LogError(kFilter, fmt::format("No relic city row for the city {}.", referenceId));
  const auto packages = gameData.DisplayPackages();
  auto result = NewDictionary();

  const int64_t now = pServerTimeManager.GetCurrentServerEpochTime();
  Put(*result, "display", Contents(packages && row != nullptr ? packages->GetFromRelicCityId(row->Id) : NoPackage()));
  const float total = row != nullptr ? static_cast<float>(static_cast<double>(row->SafePeriodMilliseconds) * 0.001) : 0.0F;
  // The timestamps are subtracted as integers before the scaling to seconds. Epoch milliseconds
  // are too large for a float to hold exactly, but their difference is small: an end 90000 ms
  // ahead gives 90 seconds. The result is negative once the protection is over.
  const float remaining = static_cast<float>(static_cast<double>(city.protectedTimestamp - now) * 0.001);
  Put(*result, "safeTime", Countdown(total, remaining));
  // Strictly above zero, so a protection that ends at this very millisecond no longer counts.
  Put(*result, "isProtected",
      static_cast<double>(city.protectedTimestamp - pServerTimeManager.GetCurrentServerEpochTime()) / 1000.0 > 0.0);
  // Hides the coordinates only; "distance" below is written either way.
  if (pShowLocation) {
    auto location = NewDictionary();
    Put(*location, "x", cell.x);
    Put(*location, "y", cell.y);
    Put(*result, "Location", Value(location));
  }
  const auto mapPlayer = dataCenter != nullptr ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  // Without map data or a known base cell, the distance is measured from a default-constructed
  // point.
  const library::Point2D base = mapPlayer ? mapPlayer->GetPlayerBaseCell().value_or(library::Point2D()) : library::Point2D();
  // The coordinates are widened before subtracting, so far-apart cells cannot overflow an integer.
  // A city at (103, 204) and a base at (100, 200) differ by 3 and 4, which gives a distance of 5.
  const double dx = static_cast<double>(cell.x) - static_cast<double>(base.x);
  const double dy = static_cast<double>(cell.y) - static_cast<double>(base.y);
  Put(*result, "distance", GameText::GetAmountStringOf(std::sqrt(dx * dx + dy * dy)));
  Put(*result, "allianceOwned", pIsOwnedByAlliance);
  // Without a calendar manager "IsActive" and "Calendar" are both absent, which differs from a
  // calendar without a current interval: there "Calendar" is present and null.
  if (pCalendarManager != nullptr) {
    const auto calendars = gameData.Calendar();
    const data::CalendarData* calendar =
        calendars && row != nullptr ? calendars->GetFromReference(row->Calendar.value_or(std::string())) : nullptr;
    const CalendarUtility& utility = pCalendarManager->CalendarUtility();
    Put(*result, "IsActive", utility.IsActive(calendar));
    const auto interval = utility.GetCurrentCalendarIntervalElapsedTime(calendar);
    Put(*result, "Calendar",
        interval ? Value::Record(std::make_shared<const library::ElapsedTime>(*interval)) : Value());
  }

  // The list is written in all cases and is empty when the city has no rewards, no gifts reference
  // or no matching gift record.
  auto gifts = std::make_shared<ValueList>();
  const std::string giftsReference =
      city.rewards ? city.rewards->giftsReference.value_or(std::string()) : std::string();
  // The tests run left to right: an empty reference is not looked up, and the table is used only
  // when it exists.
  const data::RelicCityGiftData* giftRecord =
      !giftsReference.empty() && relicCities ? relicCities->GetGiftsByName(giftsReference) : nullptr;
  if (giftRecord != nullptr && giftRecord->cooldownByGiftTree) {
    const auto gifting =
        dataCenter != nullptr ? dataCenter->GetData<GiftingSharedData>(GiftingSharedData::KEY) : nullptr;
    for (const auto& [tree, cooldown] : *giftRecord->cooldownByGiftTree) {
      auto gift = NewDictionary();
      Put(*gift, "Tree", tree);
      Put(*gift, "cooldown", GameText::GetTimeAmountStringFrom(cooldown));
      Put(*gift, "allianceOwned", pIsOwnedByAlliance);
      Put(*gift, "display", Contents(packages ? packages->GetFromName(tree) : NoPackage()));
      // The collecting state and the city and realm ids are given only to the owning alliance;
      // others see the tree, its full cooldown and its package.
      if (pIsOwnedByAlliance) {
        // A missing cooldown record means none is running, so the gift is ready and has no timer.
        const auto running = gifting ? gifting->GetGiftingCooldownForRelicCity(referenceId, realmId, tree) : nullptr;
        if (running) {
          const float left = running->RemainingTime().Remaining();
          // With a cooldown of 3600 and 900 seconds left, the gift is not ready and the countdown
          // gets 3600 and 900. An expired record makes the gift ready but still writes the timer.
          Put(*gift, "readyToCollect", left <= 0.0F);
          Put(*gift, "elapsedCooldown", Countdown(static_cast<float>(cooldown), left));
        } else {
          Put(*gift, "readyToCollect", true);
        }
        Put(*gift, "cityId", referenceId);
        Put(*gift, "realmId", realmId);
      }
      gifts->push_back(Value(gift));
    }
  }
  Put(*result, "gifts", Value(gifts));
  const std::string boostsReference =
      city.rewards ? city.rewards->playerBoostsReference.value_or(std::string()) : std::string();
  // Without a table or a reference the list of boosts is empty; it is still converted, so the
  // "boosts" key exists for any city.
  const std::vector<data::Boost> boosts =
      relicCities && !boostsReference.empty() ? relicCities->GetBoostsByName(boostsReference) : std::vector<data::Boost>{};
  Put(*result, "boosts", Value(ToModelContext(boosts, &gameData)));
  return result;
}

}  // namespace vyk::quillon
