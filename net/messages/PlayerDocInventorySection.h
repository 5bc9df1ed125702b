#pragma once
// The JSON form of the player document's inventory section and its records.
//
//   PlayerDocInventorySection  "stackables" (held amounts: type -> sub type -> quantity),
//                              "gear" (the gear pieces, as DocumentGearData),
//                              "production" (growth of the held amounts) and
//                              "energyLastRechargeMap" (energy id -> server epoch milliseconds).
//   InventoryProduction        "productionByType": type -> sub type -> ProductionDocData.
//   ProductionDocData          "hourlyProductionRate" (per hour), "snapShotTime" (server epoch
//                              milliseconds of the amount the rate grows from), "boostIds".
//
// The client receives the document as its binary record; this form is what the inventory service
// also reads (InventoryManager::UpdateFromPlayerDocument). JSON follows the wire codec
// (net/JsonContract.h): members in declaration order, first letter lower-cased; a missing or null
// map or record reads as absent, a missing list as empty. Readers take absent as empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "net/JsonContract.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "net/messages/TasksMessages.h"
#include "net/messages/VocabularyJson.h"

namespace vyk::quillon::network::servermessages {

struct ProductionDocData final {
  using JsonRoot = ProductionDocData;

  double hourlyProductionRate = 0.0;
  int64_t snapShotTime = 0;
  std::vector<int64_t> boostIds;  // ids of the boosts behind the rate; nothing reads them

  static const ClassDescriptor<ProductionDocData>& JsonDescriptor();
};
VYK_TYPE_NAME(ProductionDocData, "VYK.Quillon.Network.ServerMessages.ProductionDocData")

struct InventoryProduction final {
  using JsonRoot = InventoryProduction;
  using ProductionTable = library::OrderedMap<int32_t, library::OrderedMap<int32_t, ProductionDocData>>;

  std::optional<ProductionTable> productionByType{std::in_place};

  // The production of (type, sub type), or null.
  const ProductionDocData* Find(int32_t pType, int32_t pSubType) const;

  static const ClassDescriptor<InventoryProduction>& JsonDescriptor();
};
VYK_TYPE_NAME(InventoryProduction, "VYK.Quillon.Network.ServerMessages.InventoryProduction")

struct PlayerDocInventorySection final {
  using JsonRoot = PlayerDocInventorySection;

  std::shared_ptr<ServerInventoryByType> stackables;
  std::vector<DocumentGearData> gear;
  std::shared_ptr<InventoryProduction> production;
  std::optional<library::OrderedMap<int32_t, int64_t>> energyLastRechargeMap{std::in_place};

  static const ClassDescriptor<PlayerDocInventorySection>& JsonDescriptor();
};
VYK_TYPE_NAME(PlayerDocInventorySection, "VYK.Quillon.Network.ServerMessages.PlayerDocInventorySection")

}  // namespace vyk::quillon::network::servermessages
