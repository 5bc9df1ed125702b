#pragma once
// The economy sections of the player document besides the inventory: gift
// cool-downs, stores, payouts, manufacturing, buildings and power, with their
// element records.
//
// Plain records filled by the document codec: numbers 0, texts and nested
// records absent, lists empty when new; unknown fields kept in `Extensions`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"
#include "codec/records/PlayerDocInventorySectionDTOProto.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// One running gift cool-down.
struct GiftCooldownDTOProto {
  std::optional<std::string> key;  // gift id, also the id of its probability tree
  int64_t cooldown = 0;            // end, server-clock Unix milliseconds
  ExtensionStore Extensions;
  bool operator==(const GiftCooldownDTOProto&) const = default;
};

struct PlayerDocGiftCoolDownSectionDTOProto {
  std::vector<GiftCooldownDTOProto> coolDowns;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocGiftCoolDownSectionDTOProto&) const = default;
};

// One entry of a store's changing stock.
struct StoreDynamicInventoryDTOProto {
  int32_t key = 0;
  std::optional<std::string> inventoryId;
  int64_t timesPurchased = 0;
  ExtensionStore Extensions;
  bool operator==(const StoreDynamicInventoryDTOProto&) const = default;
};

// One store.
struct StoreDataDTOProto {
  int32_t key = 0;
  int32_t dynamicIndex = 0;
  std::vector<StoreDynamicInventoryDTOProto> dynamicInventory;
  int64_t createdTime = 0;
  ExtensionStore Extensions;
  bool operator==(const StoreDataDTOProto&) const = default;
};

struct PlayerStoreSectionDTOProto {
  std::vector<StoreDataDTOProto> stores;
  ExtensionStore Extensions;
  bool operator==(const PlayerStoreSectionDTOProto&) const = default;
};

struct PlayerDocPayoutsSectionDTOProto {
  std::vector<std::string> payouts;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocPayoutsSectionDTOProto&) const = default;
};

// One manufacturing run.
struct ManufacturingDataDTOProto {
  std::optional<std::string> manufacturingId;
  int64_t totalTimeInMs = 0;
  int64_t remainingTimeInMs = 0;
  int64_t startTime = 0;  // server-clock Unix milliseconds
  std::optional<InventoryItemDTOProto> manufacturingObtainable;
  std::vector<InventoryItemDTOProto> premiumCost;
  ExtensionStore Extensions;
  bool operator==(const ManufacturingDataDTOProto&) const = default;
};

struct PlayerDocManufacturingSectionDTOProto {
  std::vector<ManufacturingDataDTOProto> manufacturingQueues;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocManufacturingSectionDTOProto&) const = default;
};

// One building of the player base.
struct BuildingInstanceDTOProto {
  int32_t buildingType = 0;
  int32_t currentLevel = 0;
  int32_t slot = 0;
  int64_t lastCollectTimestamp = 0;
  int64_t upgradeCompletionTime = 0;  // optional: 0 when no upgrade runs
  int64_t destroyCompletionTime = 0;  // optional: 0 when no demolition runs
  ExtensionStore Extensions;
  bool operator==(const BuildingInstanceDTOProto&) const = default;
};

struct PlayerDocBuildingsSectionDTOProto {
  std::vector<BuildingInstanceDTOProto> buildings;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocBuildingsSectionDTOProto&) const = default;
};

struct PlayerDocPowerSectionDTOProto {
  int64_t totalPower = 0;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocPowerSectionDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
