#include "heroes/GearSharedDataInternal.h"

namespace vyk::quillon::gear {

namespace {

// The integer under the key, when it is one (a whole number) and fits T, read as every message
// field is.
template <class T>
std::optional<T> Integer(const library::OrderedMap<std::string, network::Json>& pEntry, const char* pKey) {
  const auto* value = pEntry.TryGet(std::string(pKey));
  if (value == nullptr) return std::nullopt;
  T number{};
  try {
    network::JsonTraits<T>::Read(*value, number);
  } catch (const network::JsonContractError&) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

std::shared_ptr<GearInstanceData> GearInstanceData::FromDocument(const network::playerdocument::protobuf::GearDTOProto& pGear) {
  return std::make_shared<GearInstanceData>(pGear.uid, pGear.id, pGear.xp, pGear.assignee, pGear.level);
}

std::shared_ptr<GearInstanceData> GearInstanceData::FromServer(const library::OrderedMap<std::string, network::Json>& pEntry) {
  const auto uid = Integer<int64_t>(pEntry, "uid");
  const auto id = Integer<int32_t>(pEntry, "id");
  const auto level = Integer<int32_t>(pEntry, "level");
  const auto xp = Integer<int64_t>(pEntry, "xp");
  if (!uid || !id || !level || !xp) return nullptr;
  int32_t owner = 0;
  if (pEntry.contains(std::string("assignee"))) {
    const auto assignee = Integer<int32_t>(pEntry, "assignee");
    if (!assignee) return nullptr;
    owner = *assignee;
  }
  return std::make_shared<GearInstanceData>(*uid, *id, *xp, owner, *level);
}

std::shared_ptr<const IGearData> GearSharedDataInternal::GetGear(int64_t pUniqueId) const {
  const auto* found = ownedGears.TryGet(pUniqueId);
  return found != nullptr ? *found : nullptr;
}

bool GearSharedDataInternal::GetInstancesOfGear(int32_t pDataId, std::vector<int64_t>& pInstancesUIDs) const {
  bool found = false;
  for (const auto& [uniqueId, piece] : ownedGears) {
    if (!piece || piece->GearId() != pDataId) continue;
    pInstancesUIDs.push_back(uniqueId);
    found = true;
  }
  return found;
}

std::vector<std::shared_ptr<const IGearData>> GearSharedDataInternal::GetGears() const {
  std::vector<std::shared_ptr<const IGearData>> pieces;
  pieces.reserve(ownedGears.size());
  for (const auto& [uniqueId, piece] : ownedGears) pieces.push_back(piece);
  return pieces;
}

void GearSharedDataInternal::ReplaceGears(const std::vector<std::shared_ptr<GearInstanceData>>& pGears) {
  ownedGears.clear();
  for (const auto& piece : pGears) {
    if (piece) ownedGears.insert_or_assign(piece->UniqueId(), piece);
  }
}

}  // namespace vyk::quillon::gear
