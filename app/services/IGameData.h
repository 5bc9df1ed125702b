#pragma once
// IGameData: the least the application frame needs of the game data: the look-ups of one
// condition set, one technology and one objective set by their reference. The game data
// subsystem implements it over its loaded tables and binds it in the service container.
//
// Guarantees expected of an implementation:
//   - Each look-up answers null for an empty or unknown reference, and while the tables are
//     not loaded; it never throws for a reference it does not know.
//   - A record handed out is shared with the tables and never changed afterwards, so callers
//     may keep it (a go-to request carries it to the navigation script).
//
// Main thread only.

#include <memory>
#include <string>

#include "data/ConditionDataStorage.h"
#include "data/ObjectiveGameDataStorage.h"
#include "data/TechDataStorage.h"

namespace vyk::quillon {

class IGameData {
 public:
  virtual ~IGameData() = default;
  // The condition set of a reference.
  virtual std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const = 0;
  // The technology of a reference.
  virtual std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const = 0;
  // The objective set of a name.
  virtual std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const = 0;
};

}  // namespace vyk::quillon
