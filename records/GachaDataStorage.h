#pragma once
// The gacha table ("Gacha.bytes"): the random draws by name, each with the
// reference of its reward tree, a modifier, the reference of a tree of
// guaranteed rewards and the costs of one draw.
//
// `costs` is an array whose elements may be absent: an absent element is
// passed over when writing (no field), so it never comes back from a file.
//
// Fresh state: the storage holds an empty map; a draw an empty `costs`
// array, modifier `None` and 0, and absent texts.

#include <optional>
#include <vector>

#include "records/Enumerations.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct Gacha {
  Text Reference;
  Text RewardTree;
  GachaModifierType modifierType = GachaModifierType::None;
  float modifierValue = 0.0F;
  Text guaranteedRewardTree;
  std::vector<std::optional<Obtainable>> costs;  // the cost of one draw
};

struct GachaDataStorage {
  Map<std::string, std::optional<Gacha>> gachaByName;
};

}  // namespace vyk::quillon::data
