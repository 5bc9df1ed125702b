#pragma once
// ObtainableSetDTOProto: a bundle of obtainables (amounts, gear pieces and
// mercenaries), carried by the rewards of a running task and by every army of
// a march.
//
// Plain records filled by the document codec: numbers 0, lists empty when
// new; unknown fields kept in `Extensions`. The task service reads only the
// `stackables` of a set; nothing reads `gear` or `mercenary`.

#include <cstdint>
#include <vector>

#include "codec/records/ExtensionStore.h"
#include "codec/records/PlayerDocInventorySectionDTOProto.h"
#include "codec/records/PlayerDocMercenarySectionDTOProto.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// One gear piece of a set.
struct ObtainableGearDTOProto {
  int32_t subType = 0;
  int64_t uid = 0;  // optional: 0 when absent, and then not written
  int32_t level = 0;
  int64_t xp = 0;
  ExtensionStore Extensions;
  bool operator==(const ObtainableGearDTOProto&) const = default;
};

// One mercenary of a set.
struct ObtainableMercenaryDTOProto {
  int32_t subType = 0;
  std::vector<MercenarySkillDTOProto> skills;
  int32_t level = 0;
  int64_t xp = 0;
  ExtensionStore Extensions;
  bool operator==(const ObtainableMercenaryDTOProto&) const = default;
};

struct ObtainableSetDTOProto {
  std::vector<InventoryItemDTOProto> stackables;
  std::vector<ObtainableGearDTOProto> gear;
  std::vector<ObtainableMercenaryDTOProto> mercenary;
  ExtensionStore Extensions;
  bool operator==(const ObtainableSetDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
