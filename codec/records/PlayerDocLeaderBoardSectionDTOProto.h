#pragma once
// The leaderboards section of the player document (root field 24, section
// "leaderboards") with its two entry records, and
// `PlayerDocVersionSectionDTOProto`, a version record that the codec's type
// table registers beside them although no document contains it (the root's
// own `version` is a plain number).
//
// Plain records filled by the document codec: numbers 0, texts absent, lists
// empty when new, except `gamedata`, which starts as "" (an optional text:
// absent on the wire reads as "", and "" is not written). Unknown fields are
// kept in `Extensions`. A `score` always travels as a fixed64 double; one that
// arrives as fixed32 is read in single precision and widened.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// The player's entry on one leaderboard.
struct PlayerDocLeaderBoardDTOProto {
  std::optional<std::string> leaderBoardId;
  int64_t rank = 0;
  double score = 0.0;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocLeaderBoardDTOProto&) const = default;
};

// The player's entry on one leaderboard of a realm.
struct PlayerDocRealmLeaderBoardDTOProto {
  std::optional<std::string> leaderBoardId;
  int64_t rank = 0;
  double score = 0.0;
  int32_t realmId = 0;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocRealmLeaderBoardDTOProto&) const = default;
};

struct PlayerDocLeaderBoardSectionDTOProto {
  std::vector<PlayerDocLeaderBoardDTOProto> leaderBoards;
  std::vector<PlayerDocRealmLeaderBoardDTOProto> realmLeaderboards;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocLeaderBoardSectionDTOProto&) const = default;
};

// Reached only through the codec's keyed dispatch.
struct PlayerDocVersionSectionDTOProto {
  std::string gamedata;  // optional, "" when absent
  ExtensionStore Extensions;
  bool operator==(const PlayerDocVersionSectionDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
