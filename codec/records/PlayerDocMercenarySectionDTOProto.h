#pragma once
// The mercenary section of the player document (root field 6, section
// "mercenaries") and its element records: the mercenaries the player owns and
// the intel bookmarks.
//
// `MercenaryDTOProto` is also carried by the army section (inside an assigned
// mercenary), `MercenarySkillDTOProto` by the obtainable mercenary of a reward
// set, and `CoordDTOProto` by the march coordinates.
//
// Plain records filled by the document codec: numbers 0, bools false, nested
// records absent, lists empty when new; unknown fields kept in `Extensions`.
// The roster reads every mercenary member except `unlockedGearSlots`; nothing
// reads `intel`.

#include <cstdint>
#include <optional>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// One skill level of a mercenary.
struct MercenarySkillDTOProto {
  int32_t id = 0;  // skill id in the skills table
  int32_t level = 0;
  ExtensionStore Extensions;
  bool operator==(const MercenarySkillDTOProto&) const = default;
};

// One worn gear piece: the slot index and the uid of a GearDTOProto.
struct MercenaryGearRefDTOProto {
  int32_t id = 0;  // gear slot index
  int64_t gearUid = 0;
  ExtensionStore Extensions;
  bool operator==(const MercenaryGearRefDTOProto&) const = default;
};

// One mercenary of the player.
struct MercenaryDTOProto {
  int32_t id = 0;  // mercenary id in the mercenaries table
  int32_t level = 0;
  std::vector<MercenarySkillDTOProto> skills;
  std::vector<MercenaryGearRefDTOProto> gear;
  int64_t xp = 0;
  std::vector<int32_t> unlockedGearSlots;  // read packed or unpacked, written unpacked
  int32_t assignment = 0;                  // a MercenaryStatus value; Idle 0 is still written
  ExtensionStore Extensions;
  bool operator==(const MercenaryDTOProto&) const = default;
};

// A pair of cell coordinates.
struct CoordDTOProto {
  int32_t x = 0;
  int32_t y = 0;
  ExtensionStore Extensions;
  bool operator==(const CoordDTOProto&) const = default;
};

// One intel bookmark.
struct IntelBookmarkDTOProto {
  int32_t mercenaryId = 0;
  std::optional<CoordDTOProto> coord;  // required, but not written while absent
  bool inProgress = false;
  ExtensionStore Extensions;
  bool operator==(const IntelBookmarkDTOProto&) const = default;
};

struct PlayerDocMercenarySectionDTOProto {
  std::vector<MercenaryDTOProto> mercenaries;
  std::vector<IntelBookmarkDTOProto> intel;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocMercenarySectionDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
