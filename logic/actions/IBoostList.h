#pragma once
// IBoostList: a fresh copy of the player's boosts, as the boost information pop-up asks for it.
// The boost service implements it: the task ends with the boosts of a fresh reply and fails on an
// error reply or when the request fails.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "data/core/BoostSharedData.h"

namespace vyk::quillon {

class IBoostList {
 public:
  virtual ~IBoostList() = default;
  virtual std::shared_ptr<library::ITask<std::vector<data::Boost>>> GetUpdatedBoosts() = 0;
};

}  // namespace vyk::quillon
