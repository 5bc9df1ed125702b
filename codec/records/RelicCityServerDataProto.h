#pragma once
// RelicCityServerDataProto and its records: the binary relic-city document
// (binary message type 3), the server's state of the relic cities a request
// named.
//
// Plain records filled by the document codec; constructor values are numbers
// 0, texts and nested records absent, lists empty. Unknown fields are kept in
// `Extensions` and written back after the known ones.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::servermessages::protobuf {

// The identity of a relic city: two ids name the same city when both members
// are equal (operator== compares the kept unknown fields too; use SameCity).
struct RelicCityIdProto {
  int32_t referenceId = 0;
  int32_t realmId = 0;
  ExtensionStore Extensions;
  bool operator==(const RelicCityIdProto&) const = default;
  bool SameCity(const RelicCityIdProto& other) const {
    return referenceId == other.referenceId && realmId == other.realmId;
  }
};

// A cell of the world map.
struct CoordProto {
  int32_t x = 0;
  int32_t y = 0;
  ExtensionStore Extensions;
  bool operator==(const CoordProto&) const = default;
};

// Names of a relic city's rewards in the relic-city game data.
struct RelicCityRewardProto {
  std::optional<std::string> allianceBoostsReference;
  std::optional<std::string> playerBoostsReference;
  std::optional<std::string> giftsReference;  // absent or empty: no gifts
  ExtensionStore Extensions;
  bool operator==(const RelicCityRewardProto&) const = default;
};

// One raider unit at a relic city.
struct RaiderProto {
  int32_t mercId = 0;
  int32_t troopType = 0;
  ExtensionStore Extensions;
  bool operator==(const RaiderProto&) const = default;
};

// The server's state of one relic city.
struct RelicCityServerCityDataProto {
  std::optional<RelicCityIdProto> id;
  std::optional<CoordProto> location;
  int32_t allianceId = 0;
  int64_t protectedTimestamp = 0;  // server-clock Unix milliseconds
  std::optional<RelicCityRewardProto> rewards;
  std::vector<RaiderProto> raiders;
  ExtensionStore Extensions;
  bool operator==(const RelicCityServerCityDataProto&) const = default;
};

// The root of the relic-city document.
struct RelicCityServerDataProto {
  std::vector<RelicCityServerCityDataProto> cities;
  ExtensionStore Extensions;
  bool operator==(const RelicCityServerDataProto&) const = default;
};

}  // namespace vyk::quillon::network::servermessages::protobuf
