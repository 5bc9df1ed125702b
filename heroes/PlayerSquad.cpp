/*
 * Keeps a squad's member list and its three rows in step, and converts both to and from the stored
 * JSON form. The member list decides who belongs; the rows only say where each member stands.
 * Adding, moving and swapping all end in SetMercPosition, which takes a member out of its old row
 * before putting it in the new one. Adding and removing tell the roster when one is passed, while
 * moves within the squad do not. Look-ups of the mercenaries themselves go through the roster
 * handed in, since a squad stores ids only.
 */
#include "heroes/PlayerSquad.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "log/Debug.h"
#include "heroes/MercenarySharedDataInternal.h"

namespace vyk::quillon::mercenary {

namespace {

// Indexed by the numeric value of the position and used as the JSON keys of the rows, so changing
// the order or a name makes saved rows unreadable or puts them in the wrong place.
constexpr const char* ROW_NAMES[] = {"Front", "Middle", "Rear"};

// Removes every occurrence and does nothing when the id is absent, so callers need not check
// first.
void Erase(std::vector<int32_t>& pList, int32_t pId) { pList.erase(std::remove(pList.begin(), pList.end(), pId), pList.end()); }

}  // namespace

// All three rows exist from the start, even when empty. Their order also settles ties wherever the
// first empty or least populated row is looked for.
SquadRows EmptySquadRows() {
  return {{HeroArmyPosition::Front, {}}, {HeroArmyPosition::Middle, {}}, {HeroArmyPosition::Rear, {}}};
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const SquadServerData& pValue) {
  pContext.WriteMember(pOut, "ID", pValue.ID);
  pContext.WriteMember(pOut, "MemberIDs", pValue.MemberIDs);
  nlohmann::ordered_json rows = nlohmann::ordered_json::object();
  for (const auto& [position, members] : pValue.PositionsWithMercs) {
    const auto index = static_cast<size_t>(position);
    // Guards the name table: a position outside 0 to 2 is left out, and a negative one is caught
    // too because it turns into a huge size_t.
    if (index < std::size(ROW_NAMES)) rows[ROW_NAMES[index]] = members;
  }
  pOut[pContext.MemberName("PositionsWithMercs")] = std::move(rows);
  pContext.WriteMember(pOut, "Icon", pValue.Icon);
  pContext.WriteMember(pOut, "Power", pValue.Power);
  pContext.WriteMember(pOut, "Capacity", pValue.Capacity);
}

// A stored squad is outside data: keep at most five members, each once, each in exactly one row
// (the first row that names it; a member no row names goes to the least populated row), and no
// row names anyone who is not a member. The squad code relies on this.
static void NormaliseStoredMembers(SquadServerData& pValue) {
  // Example: members {7, 7, 8} with Front {7} and Middle {7, 9} become members {7, 8} and Front
  // {7}. The second 7 and the stranger 9 leave Middle, and 8, which no row named, goes to Middle
  // as the first of the two empty rows.
  std::vector<int32_t> members;
  for (const int32_t member : pValue.MemberIDs) {
    if (members.size() < static_cast<size_t>(PlayerSquad::MAX_MEMBER_AMOUNT) &&
        std::find(members.begin(), members.end(), member) == members.end()) {
      members.push_back(member);
    }
  }
  // Shared by all rows, so an id kept in an earlier row is dropped from the later ones.
  std::vector<int32_t> placed;
  for (auto& [position, row] : pValue.PositionsWithMercs) {
    std::vector<int32_t> kept;
    for (const int32_t member : row) {
      if (std::find(members.begin(), members.end(), member) != members.end() &&
          std::find(placed.begin(), placed.end(), member) == placed.end()) {
        kept.push_back(member);
        placed.push_back(member);
      }
    }
    row = std::move(kept);
  }
  for (const int32_t member : members) {
    if (std::find(placed.begin(), placed.end(), member) != placed.end()) continue;
    // Relies on the rows having been filled in by ReadJson, as an empty container would have no
    // first row to point at. The strict comparison keeps the earlier row on a tie, and the sizes
    // are read afresh for each member, so several unplaced members spread out.
    auto least = pValue.PositionsWithMercs.begin();
    for (auto it = pValue.PositionsWithMercs.begin(); it != pValue.PositionsWithMercs.end(); ++it) {
      if (it->second.size() < least->second.size()) least = it;
    }
    least->second.push_back(member);
  }
  // The sizes differ exactly when a duplicate or surplus member was dropped. Repairs to the rows
  // alone are not logged.
  if (members.size() != pValue.MemberIDs.size()) {
    Debug::LogWarning("Mercenary", fmt::format("Stored squad {}: {} member entries kept of {}.", pValue.ID,
                                               members.size(), pValue.MemberIDs.size()));
  }
  pValue.MemberIDs = std::move(members);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, SquadServerData& pValue) {
  pContext.ReadMember(pIn, "ID", pValue.ID);
  pContext.ReadMember(pIn, "MemberIDs", pValue.MemberIDs);
  std::optional<std::map<std::string, std::vector<int32_t>>> rows;
  pContext.ReadMember(pIn, "PositionsWithMercs", rows);
  // Starting from the empty rows means a row missing from the JSON stays empty and an unknown row
  // name is ignored.
  pValue.PositionsWithMercs = EmptySquadRows();
  if (rows) {
    for (auto& [position, members] : pValue.PositionsWithMercs) {
      const auto found = rows->find(ROW_NAMES[static_cast<size_t>(position)]);
      if (found != rows->end()) members = found->second;
    }
  }
  pContext.ReadMember(pIn, "Icon", pValue.Icon);
  pContext.ReadMember(pIn, "Power", pValue.Power);
  pContext.ReadMember(pIn, "Capacity", pValue.Capacity);
  // Must come last, because it needs both the members and the rows. When the record has no rows at
  // all, this is what places the members.
  NormaliseStoredMembers(pValue);
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const PlayerSquadsDataContainer& pValue) {
  pContext.WriteMember(pOut, "SquadsData", pValue.SquadsData);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
              PlayerSquadsDataContainer& pValue) {
  pContext.ReadMember(pIn, "SquadsData", pValue.SquadsData);
}

bool PlayerSquad::HasMember(int32_t pMercID) const {
  const auto& members = squadData->MemberMercIDs();
  return std::find(members.begin(), members.end(), pMercID) != members.end();
}

// A mercenary without a definition, or a call without game data, counts as preference 0 and so
// gets the first position. A defined preference outside 0 to 2 gives Any, which leaves the choice
// to SetMercPosition.
HeroArmyPosition PlayerSquad::PreferredPositionOf(int32_t pMercID, const IGameData* pGameData) {
  const auto table = pGameData != nullptr ? pGameData->Mercenaries() : nullptr;
  const data::MercenaryData* definition = table ? table->GetMercenaryFromId(pMercID) : nullptr;
  const int32_t preferred = definition != nullptr ? definition->PreferredPosition : 0;
  return preferred >= 0 && preferred <= 2 ? static_cast<HeroArmyPosition>(preferred) : HeroArmyPosition::Any;
}

bool PlayerSquad::TryAddMemberAtPreferredPosition(int32_t pMercIDToAdd, MercenarySharedDataInternal* pRoster,
                                                  const IGameData* pGameData) {
  return TryAddMemberAtPosition(pMercIDToAdd, PreferredPositionOf(pMercIDToAdd, pGameData), pRoster, pGameData);
}

bool PlayerSquad::TryAddMemberAtPosition(int32_t pMercID, HeroArmyPosition pPosition,
                                         MercenarySharedDataInternal* pRoster, const IGameData* pGameData) {
  if (!CanAddMember(pMercID)) return false;
  // The member must be listed before it is placed, since SetMercPosition ignores anyone who is not
  // a member.
  squadData->MemberMercIDs().push_back(pMercID);
  // Any means the preferred row here; only when the preference is itself Any does the least
  // populated row decide.
  if (pPosition == HeroArmyPosition::Any) {
    SetMercPositionToPrefered(pMercID, pGameData);
  } else {
    SetMercPosition(pMercID, pPosition);
  }
  // Told last, so the roster sees the squad with the member already listed and placed. A null
  // roster skips the notice, which suits a squad that is not held by one.
  if (pRoster != nullptr) pRoster->NotifySquadMembershipChanged(id, pMercID, true);
  return true;
}

bool PlayerSquad::TryRemoveMember(int32_t pMercIDToRemove, MercenarySharedDataInternal* pRoster) {
  if (IsEmpty() || !HasMember(pMercIDToRemove)) return false;
  // Rows and member list are both cleaned before the roster hears of it, so no row names someone
  // who has left.
  for (auto& [position, members] : squadData->SquadPositionsWithMercID()) Erase(members, pMercIDToRemove);
  Erase(squadData->MemberMercIDs(), pMercIDToRemove);
  if (pRoster != nullptr) pRoster->NotifySquadMembershipChanged(id, pMercIDToRemove, false);
  return true;
}

void PlayerSquad::DisbandSquad() {
  squadData->SetIcon(0);
  // The old data object is emptied before it is replaced, so anyone still sharing it sees an empty
  // squad too. The squad keeps its id.
  squadData->MemberMercIDs().clear();
  for (auto& [position, members] : squadData->SquadPositionsWithMercID()) members.clear();
  squadData = std::make_shared<PlayerSquadData>();
}

void PlayerSquad::SetMercsDefaultPositions(const IGameData* pGameData) {
  const auto members = squadData->MemberMercIDs();
  // Members are moved one by one in list order. One whose preference is Any goes to the row that
  // is least populated at that moment, so the order can affect the result.
  for (const int32_t member : members) SetMercPositionToPrefered(member, pGameData);
}

void PlayerSquad::SetMercPosition(int32_t pMercID, HeroArmyPosition pPosition) {
  if (!HasMember(pMercID)) return;
  auto& rows = squadData->SquadPositionsWithMercID();
  // Taken out before the least populated row is looked for, so the member does not count against
  // its own row. With Front {1, 2}, Middle {3} and Rear {4}, placing 4 at Any finds Rear empty and
  // keeps it there; counted first, Middle and Rear would tie at one and 4 would move to Middle.
  for (auto& [position, members] : rows) Erase(members, pMercID);
  if (pPosition == HeroArmyPosition::Any) pPosition = GetLeastPopulatedPosition();
  for (auto& [position, members] : rows) {
    if (position == pPosition) {
      // The member joins at the back, even when it was already in this row.
      members.push_back(pMercID);
      return;
    }
  }
}

HeroArmyPosition PlayerSquad::GetMercCurrentPosition(int32_t pMercID) const {
  if (!HasMember(pMercID)) {
    throw std::out_of_range(
        "Could not fetch this mercenary's position in this squad because the merc is not a part of this squad");
  }
  for (const auto& [position, members] : squadData->SquadPositionsWithMercID()) {
    if (std::find(members.begin(), members.end(), pMercID) != members.end()) return position;
  }
  // Reached only when a listed member stands in no row, which breaks the rule that each member has
  // exactly one.
  throw std::out_of_range("Could not fetch this mercenary's position in this squad");
}

void PlayerSquad::SetRandomUnoccupiedPositionForMerc(int32_t pMercID) {
  // The position is chosen before the move, so the member's present row counts as occupied. With
  // no empty row the result is Any, and the member goes to the least populated row.
  if (HasMember(pMercID)) SetMercPosition(pMercID, GetRandomUnoccupiedPosition());
}

void PlayerSquad::SetMercPositionToPrefered(int32_t pMercID, const IGameData* pGameData) {
  if (HasMember(pMercID)) SetMercPosition(pMercID, PreferredPositionOf(pMercID, pGameData));
}

void PlayerSquad::SwitchMercPlaces(int32_t pMercOneID, int32_t pMercTwoID) {
  if (!HasMember(pMercOneID) || !HasMember(pMercTwoID)) return;
  // Remembered before the first move, which would otherwise lose it. The two swap rows, not places
  // within them: Front {1, 2} and Rear {3} with 1 and 3 switched become Front {2, 3} and Rear {1}.
  const HeroArmyPosition first = GetMercCurrentPosition(pMercOneID);
  SetMercPosition(pMercOneID, GetMercCurrentPosition(pMercTwoID));
  SetMercPosition(pMercTwoID, first);
}

// Draws nothing at random: the first empty row in row order is returned, or Any when each row
// holds someone.
HeroArmyPosition PlayerSquad::GetRandomUnoccupiedPosition() const {
  for (const auto& [position, members] : squadData->SquadPositionsWithMercID()) {
    if (members.empty()) return position;
  }
  return HeroArmyPosition::Any;
}

HeroArmyPosition PlayerSquad::GetLeastPopulatedPosition() const {
  // A row must hold fewer than the maximum to be chosen. While the squad has at most five members
  // over three rows, one such row exists, so Any is not returned. Ties go to the earlier row.
  size_t minimum = MAX_MEMBER_AMOUNT;
  HeroArmyPosition result = HeroArmyPosition::Any;
  for (const auto& [position, members] : squadData->SquadPositionsWithMercID()) {
    if (members.size() < minimum) {
      minimum = members.size();
      result = position;
    }
  }
  return result;
}

// Takes a snapshot: later changes to the squad do not reach the record.
std::shared_ptr<SquadServerData> PlayerSquad::ToServerData() const {
  auto record = std::make_shared<SquadServerData>();
  record->ID = id;
  record->MemberIDs = squadData->MemberMercIDs();
  record->PositionsWithMercs = squadData->SquadPositionsWithMercID();
  record->Icon = squadData->Icon();
  record->Power = squadData->PotentialPower();
  record->Capacity = squadData->PotentialCapacity();
  return record;
}

void PlayerSquad::GetAllSquadMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                                         const ISquadRoster& pMercenaryManager) const {
  for (const int32_t member : squadData->MemberMercIDs()) {
    // Members the roster does not hold are skipped, so the output can gain fewer entries than the
    // squad has members. Earlier contents of the output stay.
    if (auto mercenary = pMercenaryManager.GetMercenaryInstance(member)) pOutput.push_back(std::move(mercenary));
  }
}

namespace {
// Every status other than these two counts as available.
bool IsAvailable(const IPlayerMercenary& pMercenary) {
  return pMercenary.Status() != MercenaryStatus::Marching && pMercenary.Status() != MercenaryStatus::Defending;
}
}  // namespace

void PlayerSquad::GetAvailableMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                                          const ISquadRoster& pMercenaryManager) const {
  for (const int32_t member : squadData->MemberMercIDs()) {
    auto mercenary = pMercenaryManager.GetMercenaryInstance(member);
    if (mercenary && IsAvailable(*mercenary)) pOutput.push_back(std::move(mercenary));
  }
}

void PlayerSquad::GetAvailableMercenariesWithIDMap(MercenariesByID& pOutput,
                                                   const ISquadRoster& pMercenaryManager) const {
  for (const int32_t member : squadData->MemberMercIDs()) {
    auto mercenary = pMercenaryManager.GetMercenaryInstance(member);
    if (mercenary && IsAvailable(*mercenary)) pOutput[member] = std::move(mercenary);
  }
}

void PlayerSquad::GetAllSquadMercenariesMappedByID(MercenariesByID& pOutput,
                                                   const ISquadRoster& pMercenaryManager) const {
  // Unlike the available map above, a member the roster does not hold still gets an entry, with a
  // null pointer, so callers must check the values.
  for (const int32_t member : squadData->MemberMercIDs()) pOutput[member] = pMercenaryManager.GetMercenaryInstance(member);
}

std::shared_ptr<const IPlayerMercenary> PlayerSquad::GetSquadMemberByID(int32_t pMercID,
                                                                       const ISquadRoster& pMercenaryManager) const {
  // Null can mean either that the mercenary is not in this squad or that the roster does not hold
  // it.
  return HasMember(pMercID) ? pMercenaryManager.GetMercenaryInstance(pMercID) : nullptr;
}

bool PlayerSquad::TryAddMemberAtPreferredPosition(const IPlayerMercenary& pMercToAdd,
                                                  MercenarySharedDataInternal* pRoster, const IGameData* pGameData) {
  return TryAddMemberAtPreferredPosition(pMercToAdd.MercenaryId(), pRoster, pGameData);
}

bool PlayerSquad::TryAddMemberAtPosition(const IPlayerMercenary& pMerc, HeroArmyPosition pPosition,
                                         MercenarySharedDataInternal* pRoster, const IGameData* pGameData) {
  return TryAddMemberAtPosition(pMerc.MercenaryId(), pPosition, pRoster, pGameData);
}

bool PlayerSquad::TryAddMemberAtRandomPosition(const IPlayerMercenary& pMerc, MercenarySharedDataInternal* pRoster,
                                               const IGameData* pGameData) {
  // When no row is empty this passes Any, which sends the newcomer to its preferred row, not to
  // the least populated one as SetRandomUnoccupiedPositionForMerc does.
  return TryAddMemberAtPosition(pMerc.MercenaryId(), GetRandomUnoccupiedPosition(), pRoster, pGameData);
}

bool PlayerSquad::TryRemoveMember(const IPlayerMercenary& pMercToRemove, MercenarySharedDataInternal* pRoster) {
  return TryRemoveMember(pMercToRemove.MercenaryId(), pRoster);
}

std::optional<std::string> PlayerSquad::GetSquadIconName(const IGameData* pGameData) const {
  const auto globalTypes = pGameData ? pGameData->GlobalTypeGameData() : nullptr;
  const auto packages = pGameData ? pGameData->DisplayPackages() : nullptr;
  if (!globalTypes || !packages) return std::nullopt;
  int32_t type = 0;
  // The type look-up can throw; catching it here turns an unknown type into a squad without an
  // icon name, so the caller only has to handle an empty result.
  try {
    type = globalTypes->GetIdFromTypeName("SquadRepresentation");
  } catch (const std::exception& error) {
    Debug::LogWarning("Mercenary", fmt::format("Squad {}: no emblem type: {}", id, error.what()));
    return std::nullopt;
  }
  auto name = packages->GetFromObtainable(type, GetSquadIcon())["Icon"];
  if (!name) Debug::LogWarning("Mercenary", fmt::format("Squad {}: emblem {} has no icon.", id, GetSquadIcon()));
  return name;
}

}  // namespace vyk::quillon::mercenary
