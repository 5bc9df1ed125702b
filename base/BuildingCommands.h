#pragma once
// BuildingCommands: the player base service's building commands as the named actions send them
// (IBuildingCommands): the regular and the instant upgrade of a building and the free finish of its
// construction. The buildings are read from the published base record (PlayerBaseSharedData of
// the data centre); the replies are applied by the base service that keeps that record.
//
// Main thread only.

#include <memory>
#include <utility>

#include "app/runtime/ITaskRunner.h"
#include "core/IDataCenter.h"
#include "logic/actions/IBuildingCommands.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {

class IPlayerBaseBuilding;

class BuildingCommands final : public IBuildingCommands {
 public:
  BuildingCommands(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                   std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<library::ITaskRunner> pTaskRunner)
      : serverConnection(std::move(pServerConnection)),
        dataCenter(std::move(pDataCenter)),
        taskRunner(std::move(pTaskRunner)) {}

  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pUniqueId, bool pInstant) override;
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pBuildingId) override;

 private:
  std::shared_ptr<IPlayerBaseBuilding> FindBuilding(int64_t pUniqueId) const;
  std::shared_ptr<network::ResponseTask> Finished(std::exception_ptr pError) const;

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::ITaskRunner> taskRunner;
};

}  // namespace vyk::quillon
