#pragma once
// MercenaryPartyLimits: the most members a party of the mercenary table may have, in one member
// row (its Count) and in all its rows together. A party is an enemy army a mission builds member
// by member; the player's largest army is 10 squads of 5 mercenaries, and a party of design data
// stays far below MAX_PARTY_MEMBERS. The import tool refuses a party row past it and the client
// refuses a table holding one, naming the party, its member row and the field.

#include <cstdint>

namespace vyk::quillon::data {

struct MercenaryPartyLimits {
  static constexpr int32_t MAX_PARTY_MEMBERS = 1000;
};

}  // namespace vyk::quillon::data
