#pragma once
// The inventory section of the player document and its element records.
// `InventoryItemDTOProto` (one amount) and `GearDTOProto` (one gear piece) are
// also carried by other sections.
//
// Plain records filled by the document codec: numbers 0, nested records
// absent, lists empty when new; unknown fields kept in `Extensions`.

#include <cstdint>
#include <optional>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// One amount of an obtainable (type, sub type, quantity).
struct InventoryItemDTOProto {
  int32_t mainType = 0;  // an Obtainable type
  int32_t subType = 0;
  int64_t quantity = 0;
  ExtensionStore Extensions;
  bool operator==(const InventoryItemDTOProto&) const = default;
};

// One gear piece of the player.
struct GearDTOProto {
  int32_t id = 0;
  int64_t uid = 0;
  int32_t level = 0;
  int64_t xp = 0;
  int32_t assignee = 0;  // optional: 0 is nobody, and then not written
  ExtensionStore Extensions;
  bool operator==(const GearDTOProto&) const = default;
};

// The list of held amounts.
struct StackedInventoryDTOProto {
  std::vector<InventoryItemDTOProto> items;
  ExtensionStore Extensions;
  bool operator==(const StackedInventoryDTOProto&) const = default;
};

// The growth of one held amount: hourlyProductionRate per hour from snapshotTime.
struct ProductionDataDTOProto {
  int32_t mainType = 0;
  int32_t subType = 0;
  double hourlyProductionRate = 0.0;  // travels as fixed64
  int64_t snapshotTime = 0;           // server-clock Unix milliseconds
  std::vector<int64_t> boostIds;      // read packed or unpacked, written unpacked
  ExtensionStore Extensions;
  bool operator==(const ProductionDataDTOProto&) const = default;
};

// The last recharge of one energy.
struct EnergyChargeDTOProto {
  int32_t id = 0;
  int64_t time = 0;  // server-clock Unix milliseconds
  ExtensionStore Extensions;
  bool operator==(const EnergyChargeDTOProto&) const = default;
};

// What the player holds.
struct PlayerDocInventorySectionDTOProto {
  std::optional<StackedInventoryDTOProto> stackables;
  std::vector<GearDTOProto> gear;
  std::vector<ProductionDataDTOProto> production;
  std::vector<EnergyChargeDTOProto> energyLastRechargeMap;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocInventorySectionDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
