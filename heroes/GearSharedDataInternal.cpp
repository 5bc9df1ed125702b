/*
 * Builds gear pieces from document records or server entries and keeps them in three maps that
 * have to agree: the pieces by unique id, the assignee by unique id, and the unique ids by gear
 * table id. A list of pieces goes through UpdateGears, which filters it against the gear table and
 * writes the maps; the queries then answer from whichever map holds the answer directly. Game data
 * is looked up at the time of the call, so a record without it stores no piece and names no owner.
 */
#include "heroes/GearSharedDataInternal.h"

#include <algorithm>

#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"

namespace vyk::quillon::gear {

namespace {

// The integer under the key, when it is one (a whole number) and fits T, read as every message
// field is.
template <class T>
std::optional<T> Integer(const library::OrderedMap<std::string, network::Json>& pEntry, const char* pKey) {
  const auto* value = pEntry.TryGet(std::string(pKey));
  if (value == nullptr) return std::nullopt;
  T number{};
  // The reader reports an unfitting value by throwing. One bad field must cost only its own entry
  // of a server list, so that error ends here as nullopt; other exceptions pass through.
  try {
    network::JsonTraits<T>::Read(*value, number);
  } catch (const network::JsonContractError&) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

// The leading :: in the parameter names the document's own type, which shares its name with the
// class of this namespace.
std::shared_ptr<GearInstanceData> GearInstanceData::FromDocument(const ::vyk::quillon::GearInstanceData& pPiece) {
  return std::make_shared<GearInstanceData>(pPiece.UniqueId, pPiece.GearId, pPiece.Experience, pPiece.OwnerId,
                                            pPiece.Level);
}

std::shared_ptr<GearInstanceData> GearInstanceData::FromServer(const library::OrderedMap<std::string, network::Json>& pEntry) {
  const auto uid = Integer<int64_t>(pEntry, UID_KEY);
  const auto id = Integer<int32_t>(pEntry, TYPE_KEY);
  const auto level = Integer<int32_t>(pEntry, LEVEL_KEY);
  const auto xp = Integer<int64_t>(pEntry, EXP_KEY);
  if (!uid || !id || !level || !xp) return nullptr;
  int32_t owner = EMPTY_OWNER_ID;
  // Integer answers nullopt for a missing key and for a bad value alike, so presence is tested
  // first: no assignee key leaves the piece unworn, while an unreadable assignee rejects the whole
  // entry.
  if (pEntry.contains(std::string(OWNER_KEY))) {
    const auto assignee = Integer<int32_t>(pEntry, OWNER_KEY);
    if (!assignee) return nullptr;
    owner = *assignee;
  }
  return std::make_shared<GearInstanceData>(*uid, *id, *xp, owner, *level);
}

std::shared_ptr<const IGearData> GearSharedDataInternal::GetGear(int64_t pUniqueId) const {
  const auto* found = ownedGears.TryGet(pUniqueId);
  return found != nullptr ? *found : nullptr;
}

// A gear id can stay in the map with an empty list once RemoveGears has taken its last piece, so
// finding the key is not enough.
bool GearSharedDataInternal::HasInstanceOfGear(int32_t pDataId) const {
  const auto found = gearDataIDsToInstanceUIDsMap.find(pDataId);
  return found != gearDataIDsToInstanceUIDsMap.end() && !found->second.empty();
}

// Appends to the caller's list without emptying it; when the answer is false the list is
// untouched.
bool GearSharedDataInternal::GetInstancesOfGear(int32_t pDataId, std::vector<int64_t>& pInstancesUIDs) const {
  if (!HasInstanceOfGear(pDataId)) return false;
  const auto& ids = gearDataIDsToInstanceUIDsMap.at(pDataId);
  pInstancesUIDs.insert(pInstancesUIDs.end(), ids.begin(), ids.end());
  return true;
}

void GearSharedDataInternal::GetGears(std::vector<std::shared_ptr<const IGearData>>& pGearList,
                                      const std::function<bool(const IGearData&)>& pGearFilter) const {
  for (const auto& [uniqueId, piece] : ownedGears) {
    if (piece && (!pGearFilter || pGearFilter(*piece))) pGearList.push_back(piece);
  }
}

std::vector<std::shared_ptr<const IGearData>> GearSharedDataInternal::GetGears() const {
  std::vector<std::shared_ptr<const IGearData>> pieces;
  pieces.reserve(ownedGears.size());
  GetGears(pieces);
  return pieces;
}

const data::MercenaryData* GearSharedDataInternal::GetOwnerOfGear(int64_t pUniqueId) const {
  const auto found = gearUIDsToOwnerMercsMap.find(pUniqueId);
  if (found == gearUIDsToOwnerMercsMap.end() || found->second == GearInstanceData::EMPTY_OWNER_ID) return nullptr;
  const auto table = gameData ? gameData->Mercenaries() : nullptr;
  return table ? table->GetMercenaryFromId(found->second) : nullptr;
}

bool GearSharedDataInternal::IsGearEquipped(int64_t pUniqueId) const {
  const auto found = gearUIDsToOwnerMercsMap.find(pUniqueId);
  return found != gearUIDsToOwnerMercsMap.end() && found->second != GearInstanceData::EMPTY_OWNER_ID;
}

void GearSharedDataInternal::UpdateGears(const std::vector<std::shared_ptr<GearInstanceData>>& pGears, bool pClear) {
  if (pClear) Clear();
  const auto table = gameData ? gameData->Gear() : nullptr;
  for (const auto& piece : pGears) {
    if (!piece || !table || !table->GetGearFromId(piece->GearId())) continue;
    const int64_t uniqueId = piece->UniqueId();
    ownedGears.insert_or_assign(uniqueId, piece);
    if (piece->OwnerId() != GearInstanceData::EMPTY_OWNER_ID) {
      gearUIDsToOwnerMercsMap.insert_or_assign(uniqueId, static_cast<int32_t>(piece->OwnerId()));
    }
    auto& ids = gearDataIDsToInstanceUIDsMap[piece->GearId()];
    // A unique id can be stored again, so it is listed once: uid 7 given twice with gear id 3
    // leaves the list {7}, not {7, 7}.
    if (std::find(ids.begin(), ids.end(), uniqueId) == ids.end()) ids.push_back(uniqueId);
  }
}

void GearSharedDataInternal::RemoveGears(const std::vector<int64_t>& pUniqueIds) {
  for (int64_t id : pUniqueIds) {
    // The piece's gear id tells which list to trim, so it is looked up before the piece is erased.
    // An unknown id, or one repeated in the list, finds nothing and is passed over.
    const auto piece = GetGear(id);
    if (!piece) continue;
    // The other two maps follow, so no query names a piece the record no longer holds.
    auto& ids = gearDataIDsToInstanceUIDsMap[piece->GearId()];
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    gearUIDsToOwnerMercsMap.erase(id);
    ownedGears.erase(id);
  }
}

void GearSharedDataInternal::Clear() {
  for (auto& [gearId, ids] : gearDataIDsToInstanceUIDsMap) ids.clear();
  ownedGears.clear();
  gearUIDsToOwnerMercsMap.clear();
  gearDataIDsToInstanceUIDsMap.clear();
}

}  // namespace vyk::quillon::gear
