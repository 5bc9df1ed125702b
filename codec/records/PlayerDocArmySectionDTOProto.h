#pragma once
// The army section of the player document (root field 17, section "army"):
// the player's marches and rallies as the server keeps them, and the idle
// march. Also `SkillDTOProto`, which the codec's type table registers beside
// the army records although no document record contains it.
//
// Plain records filled by the document codec: numbers 0, nested records
// absent, lists empty when new, except `MarchDTOProto::playerName`, which
// starts as "" (an optional text: absent on the wire reads as "", and "" is
// not written). Unknown fields are kept in `Extensions`.
//
// The client reads none of these records: the marches it shows reach it
// through other server messages. The same `MarchDTOProto` rules apply in
// every list and inside a rally.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"
#include "codec/records/ObtainableSetDTOProto.h"
#include "codec/records/PlayerDocCoreSections.h"
#include "codec/records/PlayerDocInventorySectionDTOProto.h"
#include "codec/records/PlayerDocMercenarySectionDTOProto.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// One mercenary placed in an army, with the troops it leads.
struct AssignedMercenaryDTOProto {
  int32_t id = 0;
  int64_t troopCount = 0;
  int32_t troopType = 0;
  int64_t casualties = 0;
  std::optional<MercenaryDTOProto> mercenary;
  int32_t slot = 0;
  std::vector<GearDTOProto> gear;
  ExtensionStore Extensions;
  bool operator==(const AssignedMercenaryDTOProto&) const = default;
};

// One army within a march.
struct MarchArmyDTOProto {
  int64_t playerId = 0;
  std::vector<AssignedMercenaryDTOProto> mercenaries;
  std::optional<ObtainableSetDTOProto> obtainables;
  std::vector<BoostDataDTOProto> boosts;
  int64_t id = 0;  // optional: 0 when absent, and then not written
  ExtensionStore Extensions;
  bool operator==(const MarchArmyDTOProto&) const = default;
};

// One end of a march, or the target of a rally.
struct MarchCoordDTOProto {
  std::optional<CoordDTOProto> coord;  // required, but not written while absent
  int64_t playerId = 0;                // optional
  int64_t allianceId = 0;              // optional
  ExtensionStore Extensions;
  bool operator==(const MarchCoordDTOProto&) const = default;
};

// One march.
struct MarchDTOProto {
  int64_t id = 0;
  int64_t pairId = 0;
  int64_t userId = 0;      // optional
  std::string playerName;  // optional, "" when absent
  int64_t allianceId = 0;  // optional
  int32_t realmId = 0;
  std::optional<MarchCoordDTOProto> origin;
  std::optional<MarchCoordDTOProto> destination;
  int64_t startTime = 0;
  int64_t completionTime = 0;
  std::vector<MarchArmyDTOProto> armies;
  int32_t intent = 0;
  int32_t state = 0;
  int64_t rallyId = 0;  // optional
  ExtensionStore Extensions;
  bool operator==(const MarchDTOProto&) const = default;
};

// One rally coming at the player.
struct RallyDTOProto {
  int64_t rallyId = 0;
  int32_t realmId = 0;
  int64_t allianceId = 0;
  int64_t leaderId = 0;
  std::vector<MarchDTOProto> marches;
  int32_t availableSlots = 0;
  int64_t creationTime = 0;
  int64_t departureTime = 0;
  std::optional<MarchCoordDTOProto> destination;
  int32_t state = 0;
  ExtensionStore Extensions;
  bool operator==(const RallyDTOProto&) const = default;
};

// The player's idle march.
struct IdleMarchDTOProto {
  int64_t startedAt = 0;
  ExtensionStore Extensions;
  bool operator==(const IdleMarchDTOProto&) const = default;
};

struct PlayerDocArmySectionDTOProto {
  int32_t armyCounter = 0;
  std::vector<MarchDTOProto> activeMarches;
  std::vector<MarchDTOProto> completedMarches;
  std::vector<MarchDTOProto> reinforcements;
  std::vector<MarchDTOProto> inboundMarches;
  std::vector<MarchDTOProto> rallyPendingMarches;
  std::vector<MarchDTOProto> joinedRallyMarches;
  std::vector<RallyDTOProto> incomingRallies;
  std::optional<IdleMarchDTOProto> idleMarch;  // optional: absent when none
  ExtensionStore Extensions;
  bool operator==(const PlayerDocArmySectionDTOProto&) const = default;
};

// A skill and its level; reached only through the codec's keyed dispatch.
struct SkillDTOProto {
  int32_t id = 0;
  int32_t level = 0;
  ExtensionStore Extensions;
  bool operator==(const SkillDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
