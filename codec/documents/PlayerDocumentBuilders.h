#pragma once
// Short constructors of the small player document records, for code that writes documents by
// hand (the sample document the local server sends, test fixtures written out in code).

#include <cstdint>

#include "codec/documents/DocumentDescriptors.h"

namespace vyk::codec::builders {

namespace pd = ::vyk::quillon::network::playerdocument::protobuf;

inline pd::InventoryItemDTOProto Item(int32_t mainType, int32_t subType, int64_t quantity) {
  pd::InventoryItemDTOProto item;
  item.mainType = mainType;
  item.subType = subType;
  item.quantity = quantity;
  return item;
}

inline pd::GearDTOProto Gear(int32_t id, int64_t uid, int32_t level, int64_t xp, int32_t assignee = 0) {
  pd::GearDTOProto gear;
  gear.id = id;
  gear.uid = uid;
  gear.level = level;
  gear.xp = xp;
  gear.assignee = assignee;
  return gear;
}

inline pd::BoostDataDTOProto Boost(int64_t id, int64_t additive, float percent) {
  pd::BoostDataDTOProto boost;
  boost.id = id;
  boost.additive = additive;
  boost.percent = percent;
  return boost;
}

inline pd::MercenarySkillDTOProto Skill(int32_t id, int32_t level) {
  pd::MercenarySkillDTOProto skill;
  skill.id = id;
  skill.level = level;
  return skill;
}

inline pd::CoordDTOProto Coord(int32_t x, int32_t y) {
  pd::CoordDTOProto coord;
  coord.x = x;
  coord.y = y;
  return coord;
}

}  // namespace vyk::codec::builders
