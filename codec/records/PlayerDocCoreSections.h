#pragma once
// The first sections of the player document: profile (root field 2), location
// (3), technologies (4) and boosts (5), with their element records.
// `BoostDataDTOProto` is also carried by the armies of the army section.
//
// Plain records filled by the document codec: numbers 0, texts and nested
// records absent, lists empty when new; unknown fields kept in `Extensions`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"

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

}  // namespace vyk::quillon::network::playerdocument::protobuf
