/*
 * Indexes a decoded mercenary table by id and answers look-ups, level queries and sort comparisons
 * from it. The constructor takes over the records, and Initialize refuses a table with an
 * oversized party before it fills a hash map for look-ups and a vector for enumeration in file
 * order. Both hold plain pointers into root.mercenaries, so that list must not change while the
 * index is in use. Level queries go from the mercenary to its ProgressionId and from there to that
 * progression's rows.
 */
#include "data/core/MercenariesGameData.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "data/core/GameDataJson.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/TableIndex.h"
#include "records/MercenaryPartyLimits.h"

namespace vyk::quillon {

namespace {
// Compares instead of subtracting, so extreme values cannot overflow. The larger value goes first:
// Descending(5, 3) is -1, Descending(3, 5) is 1.
int32_t Descending(int64_t pX, int64_t pY) { return pY < pX ? -1 : (pX < pY ? 1 : 0); }
}  // namespace

// The records must be in root before Initialize runs, because the index stores the addresses of
// root's own rows.
MercenariesGameData::MercenariesGameData(data::MercenariesData pRoot) : root(std::move(pRoot)) { Initialize(); }

std::shared_ptr<const MercenariesGameData> MercenariesGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const MercenariesGameData>(DecodeTableFile<data::MercenariesData>(pBinaryData));
}

std::shared_ptr<const MercenariesGameData> MercenariesGameData::CreateFromJson(const std::string& pJsonData) {
  return std::make_shared<const MercenariesGameData>(GameDataJson::Read<data::MercenariesData>(pJsonData));
}

namespace {
// A party builds its members one by one at a mission's set-up: a table whose party has more than
// a party may have is refused whole, naming the party, the member row and the field.
void CheckPartySizes(const data::MercenariesData& pRoot) {
  constexpr int32_t maxMembers = data::MercenaryPartyLimits::MAX_PARTY_MEMBERS;
  for (const auto& [name, party] : pRoot.partyData) {
    // A party stored without a value has no members to count.
    if (!party) continue;
    int32_t members = 0;
    for (size_t row = 0; row < party->members.size(); ++row) {
      const int32_t count = party->members[row].Count;
      // A negative Count adds nothing, so it cannot lower the total and make room for later rows.
      const int32_t added = std::max(0, count);
      // Comparing with the room left avoids a sum that could overflow. With a limit of 10 and 8
      // members so far, a Count of 3 exceeds the 2 left and is refused as making 11. A Count above
      // the limit by itself is tested first, and the message then leaves out the total.
      if (count > maxMembers || added > maxMembers - members) {
        throw GameDataLoadError(std::string(MercenariesGameData::TABLE_NAME) + ": party [" + name + "] member row " +
                                std::to_string(row + 1) + ": Count " + std::to_string(count) +
                                (count > maxMembers ? "" : " makes " + std::to_string(members + added) + " members") +
                                ", more than the " + std::to_string(maxMembers) + " a party may have");
      }
      members += added;
    }
  }
}
}  // namespace

void MercenariesGameData::Initialize() {
  // Checked before anything is cleared, so a refused table leaves the index as it was.
  CheckPartySizes(root);
  mercenariesByID.clear();
  indexOrder.clear();
  // Bound by reference, since the address of a loop copy would dangle after each pass.
  for (const auto& mercenary : root.mercenaries) {
    if (mercenary.Id == 0) continue;
    // try_emplace keeps the row already there and reports whether it inserted, so a repeated id
    // enters neither container: ids 7, 0, 7, 3 give the order 7, 3.
    if (mercenariesByID.try_emplace(mercenary.Id, &mercenary).second) indexOrder.push_back(&mercenary);
  }
}

// The second argument has no effect; a miss is null either way.
const data::MercenaryData* MercenariesGameData::GetMercenaryFromId(int32_t pId, bool /*error*/) const {
  auto found = mercenariesByID.find(pId);
  return found == mercenariesByID.end() ? nullptr : found->second;
}

const data::MercenaryData& MercenariesGameData::RequireMercenary(int32_t pId) const {
  return *RequireEntry(mercenariesByID, pId, TABLE_NAME);
}

std::vector<const data::MercenaryData*> MercenariesGameData::GetMercenaries(const Filter& pFilter) const {
  std::vector<const data::MercenaryData*> found;
  for (const data::MercenaryData* mercenary : indexOrder) {
    // An empty filter, the default, takes every indexed row; it has to be tested first because
    // calling an empty std::function throws.
    if (!pFilter || pFilter(mercenary->Id, *mercenary)) found.push_back(mercenary);
  }
  return found;
}

std::vector<std::string> MercenariesGameData::GetAllTribeIDs() const {
  std::vector<std::string> tribes;
  std::unordered_set<std::string> seen;
  for (const data::MercenaryData* mercenary : indexOrder) {
    if (!mercenary->DisplayPackage) continue;
    const std::string tribe = mercenary->DisplayPackage->Get("Tribe");
    // The set only detects repeats; the vector keeps the tribes in order of first appearance.
    if (!tribe.empty() && seen.insert(tribe).second) tribes.push_back(tribe);
  }
  return tribes;
}

const MercenariesGameData::LevelRows* MercenariesGameData::GetLevelDataFromProgessionId(int32_t pId) const {
  return FindRow(root.levelDataByProgressionId, pId);
}

const data::MercenaryLevelData* MercenariesGameData::GetLevelDataFromProgessionId(int32_t pId, int32_t pLevel) const {
  const LevelRows* levels = GetLevelDataFromProgessionId(pId);
  if (levels == nullptr) return nullptr;
  return FindRow(*levels, pLevel);
}

bool MercenariesGameData::GetLevelDataForMercenary(int32_t pMercID, int32_t pLevel,
                                                   const data::MercenaryLevelData*& pLevelData) const {
  // Cleared before the look-up that may throw, so the caller never keeps a row from an earlier
  // query.
  pLevelData = nullptr;
  pLevelData = GetLevelDataFromProgessionId(RequireMercenary(pMercID).ProgressionId, pLevel);
  return pLevelData != nullptr;
}

int64_t MercenariesGameData::GetMaxUnitCapacityForMercenary(int32_t pMercID, int32_t pLevel) const {
  return GetTroopLimitForLevel(pMercID, pLevel);
}

int64_t MercenariesGameData::GetMinUnitCapacityForMercenary(int32_t, int32_t, const GameVariablesGameData*) const {
  return 1;
}

// A result of 0 can mean a missing level as well as a row whose limit is 0.
int64_t MercenariesGameData::GetTroopLimitForLevel(int32_t pMercId, int32_t pLevel) const {
  const data::MercenaryLevelData* level = nullptr;
  return GetLevelDataForMercenary(pMercId, pLevel, level) ? level->troopLimit : 0;
}

// The row count serves as the highest level, which relies on levels numbered from 1 without gaps:
// rows 1 to 30 give 30.
int32_t MercenariesGameData::GetMaxLevelFromProgression(int32_t pProgressionId) const {
  return static_cast<int32_t>(RequireEntry(root.levelDataByProgressionId, pProgressionId, TABLE_NAME).size());
}

int32_t MercenariesGameData::GetMaxLevelFromMerc(const data::MercenaryData& pMerc) const {
  return GetMaxLevelFromProgression(pMerc.ProgressionId);
}

int32_t MercenariesGameData::GetMaxLevelFromMerc(int32_t pMercId) const {
  return GetMaxLevelFromMerc(RequireMercenary(pMercId));
}

const data::MercenaryPartyData* MercenariesGameData::GetParty(std::string_view pPartyName) const {
  return FindRow(root.partyData, pPartyName);
}

int32_t MercenariesGameData::RaritySort(const data::MercenaryData& x, const data::MercenaryData& y) {
  // Ids break a tie in rarity: with equal rarity, id 12 goes before id 10.
  if (const int32_t byRarity = Descending(x.Rarity, y.Rarity); byRarity != 0) return byRarity;
  return Descending(x.Id, y.Id);
}

int32_t MercenariesGameData::RaritySort(const IPlayerMercenary& x, const IPlayerMercenary& y) const {
  const data::MercenaryData* first = GetMercenaryFromId(x.MercenaryId());
  const data::MercenaryData* second = GetMercenaryFromId(y.MercenaryId());
  // Has to come before the single tests below, which take for granted that the other definition is
  // missing.
  if (first != nullptr && second != nullptr) return RaritySort(*first, *second);
  if (first != nullptr) return -1;
  if (second != nullptr) return 1;
  return Descending(x.MercenaryId(), y.MercenaryId());
}

int32_t MercenariesGameData::LevelSort(const IPlayerMercenary& x, const IPlayerMercenary& y) {
  if (const int32_t byLevel = Descending(x.Level(), y.Level()); byLevel != 0) return byLevel;
  return Descending(x.MercenaryId(), y.MercenaryId());
}

}  // namespace vyk::quillon
