#pragma once
// GearSharedDataInternal: the published gear record (GearSharedData) as the gear service keeps
// it: the player's gear pieces by unique id, in the order they were stored, the assignee of each
// worn piece and the unique ids of the pieces of each gear table id.
//
// Updating from a list of pieces (UpdateGears): with clearing the record is emptied first; then
// each piece in list order is stored under its unique id (a later piece of that id replaces an
// earlier one), unless its gear id has no row in the gear table, in which case it is skipped
// entirely (no gear table: every piece is skipped). The service decides when listeners are told.
//
// GearInstanceData is one piece, made from a piece of the player document (as the document
// converters give it) or from one entry of a server gear list ("uid", "id", "level", "xp" and, when present, "assignee"). An entry whose
// values are not integers in range is no piece (FromServer answers null).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "codec/records/PlayerDocInventorySectionDTOProto.h"
#include "core/OrderedMap.h"
#include "data/core/PlayerHoldings.h"
#include "net/JsonContract.h"
#include "player/GearInstanceData.h"

namespace vyk::quillon::gear {

class GearInstanceData final : public IGearData {
 public:
  static constexpr const char* UID_KEY = "uid";
  static constexpr const char* TYPE_KEY = "id";
  static constexpr const char* OWNER_KEY = "assignee";
  static constexpr const char* LEVEL_KEY = "level";
  static constexpr const char* EXP_KEY = "xp";
  static constexpr int32_t EMPTY_OWNER_ID = 0;

  GearInstanceData() = default;
  GearInstanceData(int64_t pUniqueId, int32_t pGearId, int64_t pExperience, int32_t pOwnerId, int32_t pLevel)
      : uniqueId(pUniqueId), gearId(pGearId), experience(pExperience), ownerId(pOwnerId), level(pLevel) {}

  static std::shared_ptr<GearInstanceData> FromDocument(const ::vyk::quillon::GearInstanceData& pPiece);
  static std::shared_ptr<GearInstanceData> FromServer(const library::OrderedMap<std::string, network::Json>& pEntry);

  int32_t GearId() const override { return gearId; }
  int64_t UniqueId() const override { return uniqueId; }
  int32_t Level() const override { return level; }
  int64_t OwnerId() const override { return ownerId; }
  int64_t Experience() const override { return experience; }

 private:
  int64_t uniqueId = 0;
  int32_t gearId = 0;
  int64_t experience = 0;
  int32_t ownerId = EMPTY_OWNER_ID;
  int32_t level = 0;
};

class GearSharedDataInternal final : public GearSharedData {
 public:
  explicit GearSharedDataInternal(std::shared_ptr<IGameData> pGameData = nullptr) : gameData(std::move(pGameData)) {}

  std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const override;
  bool HasGear(int64_t pUniqueId) const override { return ownedGears.contains(pUniqueId); }
  bool HasInstanceOfGear(int32_t pDataId) const override;
  bool GetInstancesOfGear(int32_t pDataId, std::vector<int64_t>& pInstancesUIDs) const override;
  void GetGears(std::vector<std::shared_ptr<const IGearData>>& pGearList,
                const std::function<bool(const IGearData&)>& pGearFilter = nullptr) const override;
  const data::MercenaryData* GetOwnerOfGear(int64_t pUniqueId) const override;
  bool IsGearEquipped(int64_t pUniqueId) const override;

  void UpdateGears(const std::vector<std::shared_ptr<GearInstanceData>>& pGears, bool pClear);
  // The same as UpdateGears with clearing.
  void ReplaceGears(const std::vector<std::shared_ptr<GearInstanceData>>& pGears) { UpdateGears(pGears, true); }
  // Drops the pieces (and their assignee and gear-id entries).
  void RemoveGears(const std::vector<int64_t>& pUniqueIds);
  void Clear();
  void SetGameData(std::shared_ptr<IGameData> pGameData) { gameData = std::move(pGameData); }

  size_t Count() const { return ownedGears.size(); }
  // Every piece, in the order the pieces were stored.
  std::vector<std::shared_ptr<const IGearData>> GetGears() const;

 private:
  library::OrderedMap<int64_t, std::shared_ptr<GearInstanceData>> ownedGears;
  std::map<int64_t, int32_t> gearUIDsToOwnerMercsMap;
  std::map<int32_t, std::vector<int64_t>> gearDataIDsToInstanceUIDsMap;
  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon::gear
