#pragma once
// IBoostManager: the boost service as features see it: a fresh copy of the player's boosts
// (the boosts information popup, the inventory after a timed boost item was used) and the
// published boost record.

#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/DataContainer.h"
#include "data/core/BoostSharedData.h"
#include "logic/actions/IBoostList.h"

namespace vyk::quillon::boosts {

class IBoostManager : public IBoostList {
 public:
  // GetUpdatedBoosts ends with the player's boosts of a fresh reply, after the record took them
  // in; it fails on an error reply or when the request fails.
  virtual const std::shared_ptr<library::DataContainer<BoostSharedData>>& SharedData() const = 0;
};

}  // namespace vyk::quillon::boosts
