/*
 * Answers the scripts' questions about the local player by looking up published records at each
 * call and turning them into plain values. The getters share the Record lookup, which gives null
 * when there is no data centre, no such key or a container of another type, so one pointer test
 * leads to the neutral answer. Mercenaries and the player level also draw on the game data. The
 * VIP rank takes another path: it is asked of the profile service, may arrive after the call has
 * returned, and is kept in ownProfile, the one member whose contents these const methods change.
 */
#include "client/installer/SharedPlayerState.h"

#include <algorithm>
#include <unordered_map>

#include "combat/missions/IStaticMissionManager.h"
#include "core/UserSharedData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IdleMarchSharedData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/TechSharedData.h"
#include "heroes/GearSharedDataInternal.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "player/PlayerDocumentSharedData.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/quests/objectives/RecommendedManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"

namespace vyk::quillon {

// T must be the type the container was published with: DataContainer of a derived type is
// unrelated to DataContainer of its base, so the cast would give null. That is why GetGear and
// GetSquadsSave look up the base record first and cast the record itself afterwards.
template <class T>
std::shared_ptr<T> SharedPlayerState::Record(const char* pKey) const {
  if (!dataCenter) return nullptr;
  auto stored = std::dynamic_pointer_cast<library::DataContainer<T>>(dataCenter->FindContainer(pKey));
  return stored ? stored->Data() : nullptr;
}

int32_t SharedPlayerState::GetAvatarId() const {
  auto user = Record<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Avatar() : 0;
}

std::string SharedPlayerState::GetName() const {
  auto user = Record<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Name() : std::string();
}

int64_t SharedPlayerState::GetPlayerId() const {
  auto user = Record<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

std::optional<int32_t> SharedPlayerState::GetResearchedTechLevel(int32_t pTechId) const {
  auto techs = Record<TechSharedData>(TechSharedData::KEY);
  auto tech = techs ? techs->GetUserTech(pTechId) : nullptr;
  // No entry gives nullopt, which callers can tell apart from an entry whose Level is 0.
  if (!tech) return std::nullopt;
  return tech->Level;
}

std::vector<std::pair<int32_t, int32_t>> SharedPlayerState::GetAllTechResearch() const {
  std::vector<std::pair<int32_t, int32_t>> out;
  auto techs = Record<TechSharedData>(TechSharedData::KEY);
  if (!techs) return out;
  for (const auto& tech : techs->GetUserTechList()) {
    if (tech) out.emplace_back(tech->TechId, tech->Level);
  }
  return out;
}

int64_t SharedPlayerState::GetObtainableAmount(int32_t pType, int32_t pSubType) const {
  auto inventory = Record<InventorySharedData>(InventorySharedData::KEY);
  return inventory ? inventory->GetObtainableQuantity(pType, pSubType) : 0;
}

std::vector<data::Obtainable> SharedPlayerState::GetObtainablesForType(int32_t pType) const {
  std::vector<data::Obtainable> out;
  if (auto inventory = Record<InventorySharedData>(InventorySharedData::KEY)) inventory->GetObtainablesForType(pType, out);
  return out;
}

std::map<int32_t, int64_t> SharedPlayerState::GetAssignedObtainablesForType(int32_t pType) const {
  std::unordered_map<int32_t, int64_t> assigned;
  if (auto inventory = Record<InventorySharedData>(InventorySharedData::KEY)) {
    inventory->GetAssignedObtainablesForType(pType, assigned);
  }
  // The record fills an unordered map; copying it into a std::map gives callers ascending keys,
  // whatever the hash order was.
  return std::map<int32_t, int64_t>(assigned.begin(), assigned.end());
}

std::vector<data::Boost> SharedPlayerState::GetAllAppliedBoosts() const {
  std::vector<data::Boost> out;
  if (auto boosts = Record<BoostSharedData>(BoostSharedData::KEY)) boosts->GetAllAppliedBoosts(out);
  return out;
}

double SharedPlayerState::GetBoostedNumber(const std::vector<int32_t>& pBoostIds, double pBase) const {
  // The boost record's own rule, as every other reader of boosts uses it.
  const data::BoostableFloat number(static_cast<float>(pBase), pBoostIds, "Player");
  auto boosts = Record<BoostSharedData>(BoostSharedData::KEY);
  // The base is narrowed to float before either branch, so large values lose digits even with no
  // boost record: 16777217 becomes 16777216.
  return boosts ? boosts->GetBoostedNumber(number) : number.Value;
}

std::vector<std::pair<int32_t, int32_t>> SharedPlayerState::GetAllBuildings() const {
  std::vector<std::pair<int32_t, int32_t>> out;
  auto base = Record<PlayerBaseSharedData>(PlayerBaseSharedData::KEY);
  if (!base) return out;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  base->GetAllBuildings(buildings);
  for (const auto& building : buildings) {
    // Buildings are not merged by type: two of type 3 at levels 5 and 7 give (3, 5) and (3, 7).
    if (building) out.emplace_back(building->BuildingType(), building->BuildingLevel());
  }
  return out;
}

std::vector<SimMercenary> SharedPlayerState::GetMercenaries() const {
  std::vector<SimMercenary> out;
  auto roster = Record<MercenarySharedData>(MercenarySharedData::KEY);
  const auto definitions = gameData ? gameData->Mercenaries() : nullptr;
  // A null gameData leaves definitions null too, so this return also covers the uses of *gameData
  // in the loop.
  if (!roster || !definitions) return out;
  auto gear = Record<GearSharedData>(GearSharedData::KEY);
  std::vector<std::shared_ptr<const IPlayerMercenary>> held;
  roster->GetOwnedMercenaries(held);
  // Both calls receive the same vector, so the loop sees owned and defensive mercenaries together
  // only as long as this one appends to it.
  roster->GetDefensiveMercenaries(held);
  for (const auto& mercenary : held) {
    if (!mercenary) continue;
    const data::MercenaryData* definition = definitions->GetMercenaryFromId(mercenary->MercenaryId());
    if (definition == nullptr) continue;
    SimMercenary simulated(*definition, mercenary->Level(), *gameData, mercenary.get(), false);
    // Gear is optional here: without its record the mercenary is still listed, just with nothing
    // equipped by this step.
    if (gear) simulated.EquipAllGear(*mercenary, *gameData, *gear);
    out.push_back(std::move(simulated));
  }
  return out;
}

std::vector<std::shared_ptr<const IGearData>> SharedPlayerState::GetGear() const {
  auto record = Record<GearSharedData>(GearSharedData::KEY);
  // The raw pointer borrows from record, which has to stay in scope while it is used. A record of
  // another implementation gives an empty list.
  const auto* gear = dynamic_cast<const gear::GearSharedDataInternal*>(record.get());
  return gear != nullptr ? gear->GetGears() : std::vector<std::shared_ptr<const IGearData>>{};
}

std::optional<std::vector<ISharedPlayerState::SquadSave>> SharedPlayerState::GetSquadsSave() const {
  auto record = Record<MercenarySharedData>(MercenarySharedData::KEY);
  const auto* roster = dynamic_cast<const mercenary::MercenarySharedDataInternal*>(record.get());
  // The conditional yields a temporary, which the const reference keeps alive until the method
  // returns.
  const auto& saved = roster != nullptr ? roster->GetCurrentSquadsData() : nullptr;
  // Nothing saved gives nullopt; saved data without squads gives an empty list.
  if (!saved) return std::nullopt;
  static constexpr const char* POSITION_NAMES[] = {"Front", "Middle", "Rear", "Any"};
  std::vector<SquadSave> squads;
  for (const auto& squad : saved->SquadsData) {
    if (!squad) continue;
    SquadSave out;
    out.id = squad->ID;
    out.memberIds = squad->MemberIDs;
    for (const auto& [position, members] : squad->PositionsWithMercs) {
      const auto index = static_cast<int32_t>(position);
      // The bound 4 must match the length of POSITION_NAMES. Position 2 gives "Rear", while a
      // number outside the table is written as text, so 7 gives "7".
      out.positions.emplace_back(index >= 0 && index < 4 ? POSITION_NAMES[index] : std::to_string(index), members);
    }
    out.icon = squad->Icon;
    out.power = squad->Power;
    out.capacity = squad->Capacity;
    squads.push_back(std::move(out));
  }
  return squads;
}

int32_t SharedPlayerState::GetPlayerLevel() const {
  // The player's level is the boosted player variable; the held profile's level stands in only
  // while the game variables do not define it.
  const auto variables = gameData ? gameData->GameVariables() : nullptr;
  if (variables && dataCenter &&
      variables->Storage().PlayerVariableByName.contains(std::string(PlayerVariableUtil::PLAYER_LEVEL))) {
    // The cast drops any fraction, so 12.9 would count as level 12.
    return static_cast<int32_t>(PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *gameData, *dataCenter));
  }
  auto documents = Record<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY);
  auto document = documents ? documents->GetPlayerDocument() : nullptr;
  return document && document->profile ? document->profile->level : 0;
}

int32_t SharedPlayerState::GetVipLevel() const {
  const int64_t me = GetPlayerId();
  const auto service = profiles ? profiles() : nullptr;
  if (me == 0 || !service) return 0;
  // The struct is overwritten in place, so a callback still waiting for the former user finds it
  // and sees the new id. If user 5's answer arrives after a switch to user 9, held->player is 9
  // and me is 5, and the rank stays untouched.
  if (ownProfile->player != me) *ownProfile = OwnProfile{me, 0, {}};
  const auto out = ownProfile->asked.lock();
  // The task is held weakly: one that was dropped no longer locks, and the call goes on to ask
  // again instead of waiting forever.
  if (out && !out->IsFinished()) return ownProfile->vipRank;
  // A recent profile completes the task at once; otherwise the answer comes in a later frame.
  auto task = service->GetPlayerProfile(me, false);
  if (!task) return ownProfile->vipRank;
  // Capturing a weak reference to the record instead of this lets the callback outlive the object:
  // the lock then fails and nothing is written.
  const auto take = [record = std::weak_ptr<OwnProfile>(ownProfile), me](const std::optional<PlayerProfileData>& pProfile) {
    auto held = record.lock();
    if (held && held->player == me && pProfile && pProfile->UserId == me) held->vipRank = pProfile->VipRank;
  };
  if (task->IsFinished()) {
    // A finished task is taken here, so this same call returns the new rank; after an exception
    // the previous rank stands.
    if (task->Exception() == nullptr) take(task->Result());
    return ownProfile->vipRank;
  }
  ownProfile->asked = task;
  // The answer is written on the main thread, the one that reads vipRank, so the struct needs no
  // lock.
  task->ThenRunInMainThread(take);
  return ownProfile->vipRank;
}

bool SharedPlayerState::IsStaticMissionComplete(const std::string& pMissionName) const {
  auto missions = Record<StaticMissionSharedData>(StaticMissionSharedData::KEY);
  return missions && !pMissionName.empty() && missions->IsCompleted(pMissionName);
}

std::string SharedPlayerState::GetCurrentRecommendedNextAction() const {
  auto record = Record<recommended::RecommendedSharedData>(recommended::RecommendedSharedData::KEY);
  const data::RecommendedNextAction* action = record ? record->GetNextAction() : nullptr;
  // The text is copied out while record still keeps the action alive.
  return action != nullptr ? action->Reference.value_or(std::string()) : std::string();
}

int32_t SharedPlayerState::GetNumberOfPlayerTasks(const std::string& pObjectiveReference) const {
  auto record = Record<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY);
  return record ? record->NumberOfCurrentObjective(pObjectiveReference) : 0;
}

int32_t SharedPlayerState::GetAllianceRank() const {
  auto alliance = Record<AllianceSharedData>(AllianceSharedData::KEY);
  // Only a negative id counts as having no alliance; id 0 goes on to GetMyRank.
  if (!alliance || !dataCenter || alliance->MyAllianceId() < 0) return 0;
  return static_cast<int32_t>(alliance->GetMyRank(*dataCenter));
}

std::optional<ISharedPlayerState::IdleMarchChoice> SharedPlayerState::GetIdleMarchChoice() const {
  auto march = Record<IdleMarchSharedData>(IdleMarchSharedData::KEY);
  auto package = march ? march->GetCurrentIdleDisplay() : nullptr;
  if (!package) return std::nullopt;
  IdleMarchChoice idle;
  idle.choice = package->Get("ObtainableReference");
  // Without a reference there is no choice to report, even if the march is being performed.
  if (idle.choice.empty()) return std::nullopt;
  idle.isIdle = march->IsPerformingIdleMarch();
  return idle;
}

}  // namespace vyk::quillon
