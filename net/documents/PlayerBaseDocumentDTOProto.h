#pragma once
// PlayerBaseDocumentDTOProto: the root of the player document (binary message
// type 2), the server-owned state of the local player, with the profile,
// location, technology and boost sections.
//
// A decoded root holds only the sections its body carried; every other
// section stays absent. A new root has no sections and 0 in userId and
// version. Sections whose records this client does not model yet (mercenaries
// 6, alliance 7, achievements 14, one-time rewards 15, army 17, objectives 21,
// gift bars 22, tasks 23, leader boards 24) arrive in the root's `Extensions`
// like any unknown field and are written back unchanged.
//
// Decoded on the connection's receiving thread; afterwards read on the main
// thread, where the player document service swaps whole sections.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/documents/ExtensionStore.h"
#include "net/documents/PlayerDocEconomySections.h"
#include "net/documents/PlayerDocInventorySectionDTOProto.h"

namespace vyk::quillon::network::playerdocument::protobuf {

struct PlayerDocProfileSectionDTOProto {
  std::optional<std::string> name;
  int32_t avatar = 0;
  int32_t vipRank = 0;
  int32_t level = 0;
  int32_t language = 0;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocProfileSectionDTOProto&) const = default;
};

struct PlayerDocLocationSectionDTOProto {
  int32_t realmId = 0;
  int32_t x = 0;
  int32_t y = 0;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocLocationSectionDTOProto&) const = default;
};

// One technology; while completionTime lies ahead it counts one level lower.
struct TechInstanceDTOProto {
  int32_t techId = 0;
  int32_t levelWhenDone = 0;
  int64_t completionTime = 0;  // server-clock Unix milliseconds
  int64_t timerId = 0;         // optional: 0 when none, and then not written
  ExtensionStore Extensions;
  bool operator==(const TechInstanceDTOProto&) const = default;
};

struct PlayerDocTechSectionDTOProto {
  std::vector<TechInstanceDTOProto> techList;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocTechSectionDTOProto&) const = default;
};

// One boost (id, additive amount, percentage).
struct BoostDataDTOProto {
  int64_t id = 0;
  int64_t additive = 0;
  float percent = 0.0F;
  ExtensionStore Extensions;
  bool operator==(const BoostDataDTOProto&) const = default;
};

// A boost that an item gives for a time.
struct TemporaryBoostDataDTOProto {
  int32_t itemId = 0;
  int64_t startTime = 0;
  int64_t endTime = 0;
  std::optional<BoostDataDTOProto> boostData;
  ExtensionStore Extensions;
  bool operator==(const TemporaryBoostDataDTOProto&) const = default;
};

struct PlayerDocBoostsSectionDTOProto {
  std::vector<BoostDataDTOProto> playerBoosts;
  std::vector<BoostDataDTOProto> allianceBoosts;
  std::vector<TemporaryBoostDataDTOProto> temporaryBoosts;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocBoostsSectionDTOProto&) const = default;
};

// The root. Members are listed in field-number order; `version` is field 50.
struct PlayerBaseDocumentDTOProto {
  int64_t userId = 0;                                                       // 1
  std::optional<PlayerDocProfileSectionDTOProto> profile;                   // 2 "profile"
  std::optional<PlayerDocLocationSectionDTOProto> location;                 // 3 "location"
  std::optional<PlayerDocTechSectionDTOProto> tech;                         // 4 "tech"
  std::optional<PlayerDocBoostsSectionDTOProto> boosts;                     // 5 "boosts"
  std::optional<PlayerDocInventorySectionDTOProto> inventory;               // 9 "inventory"
  std::optional<PlayerDocGiftCoolDownSectionDTOProto> giftCoolDowns;        // 10 "giftcooldowns"
  std::optional<PlayerStoreSectionDTOProto> stores;                         // 11 "stores"
  std::optional<PlayerDocPayoutsSectionDTOProto> payouts;                   // 12 "payouts"
  std::optional<PlayerDocManufacturingSectionDTOProto> manufacturing;       // 13 "manufacturing"
  std::optional<PlayerDocBuildingsSectionDTOProto> buildings;               // 18 "buildings"
  std::optional<PlayerDocPowerSectionDTOProto> power;                       // 19 "power"
  std::optional<PlayerDocInventorySectionDTOProto> assignedInventory;       // 28, optional
  int32_t version = 0;                                                      // 50
  ExtensionStore Extensions;
  bool operator==(const PlayerBaseDocumentDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
