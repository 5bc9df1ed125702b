#pragma once
// GearSharedDataInternal: the published gear record (GearSharedData) as the gear service keeps
// it: the player's gear pieces by unique id, in the order they were stored. A gear list always
// replaces the whole record (ReplaceGears); the service decides when listeners are told.
//
// GearInstanceData is one piece, made from the player document's gear record or from one entry
// of a server gear list ("uid", "id", "level", "xp" and, when present, "assignee"). An entry whose
// values are not integers in range is no piece (FromServer answers null).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/PlayerDocInventorySectionDTOProto.h"
#include "core/OrderedMap.h"
#include "data/core/PlayerHoldings.h"
#include "net/JsonContract.h"

namespace vyk::quillon::gear {

class GearInstanceData final : public IGearData {
 public:
  GearInstanceData(int64_t pUniqueId, int32_t pGearId, int64_t pExperience, int32_t pOwnerId, int32_t pLevel)
      : uniqueId(pUniqueId), gearId(pGearId), experience(pExperience), ownerId(pOwnerId), level(pLevel) {}

  static std::shared_ptr<GearInstanceData> FromDocument(const network::playerdocument::protobuf::GearDTOProto& pGear);
  static std::shared_ptr<GearInstanceData> FromServer(const library::OrderedMap<std::string, network::Json>& pEntry);

  int32_t GearId() const override { return gearId; }
  int64_t UniqueId() const override { return uniqueId; }
  int32_t Level() const override { return level; }
  int64_t OwnerId() const override { return ownerId; }
  int64_t Experience() const override { return experience; }

 private:
  int64_t uniqueId;
  int32_t gearId;
  int64_t experience;
  int32_t ownerId;
  int32_t level;
};

class GearSharedDataInternal final : public GearSharedData {
 public:
  std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const override;
  bool GetInstancesOfGear(int32_t pDataId, std::vector<int64_t>& pInstancesUIDs) const override;
  // Drops every piece, then stores the given ones (a later piece of the same unique id wins).
  void ReplaceGears(const std::vector<std::shared_ptr<GearInstanceData>>& pGears);
  size_t Count() const { return ownedGears.size(); }
  // Every piece, in the order the pieces were stored.
  std::vector<std::shared_ptr<const IGearData>> GetGears() const;

 private:
  library::OrderedMap<int64_t, std::shared_ptr<GearInstanceData>> ownedGears;
};

}  // namespace vyk::quillon::gear
