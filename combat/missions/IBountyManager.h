#pragma once
// IBountyManager: the bounty missions as the deployment window and the mission window reach them:
// the published record of the generated missions, marking a fought mission for removal, and
// fighting one.
//
// Main thread only.

#include <memory>

#include "app/runtime/ITask.h"
#include "combat/missions/BountySharedData.h"
#include "core/DataContainer.h"
#include "data/core/SimMercenary.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::quillon {

class IBountyManager {
 public:
  virtual ~IBountyManager() = default;
  // The data container of "VYK.Quillon.BountySharedData".
  virtual std::shared_ptr<library::DataContainer<BountySharedData>> SharedData() const = 0;
  // Notes the mission's seed under its generator: the entry goes at the next drop of that
  // generator's held amount.
  virtual void MarkForRemoval(const MarchlessSim::Mission& pMission) = 0;
  // Fights the mission with the player's army: the server performs the combat, and with
  // pLocalSimulation the same combat runs here; the task gives that local report (none without
  // pLocalSimulation) once the server has answered, and fails with the request's failure, an
  // error reply, or a local combat that gave no report.
  virtual std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy& pPlayerArmy,
                                                                                      const MarchlessSim::Mission& pMission,
                                                                                      bool pLocalSimulation) = 0;
};

}  // namespace vyk::quillon
