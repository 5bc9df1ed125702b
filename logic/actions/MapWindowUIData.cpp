#include "logic/actions/MapWindowUIData.h"

#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "data/core/LogisticsGameData.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/ScanArmyData.h"

namespace vyk::quillon {

NewDeploymentUIData& NewDeploymentUIData::SetReinforce(int32_t pRealmId, library::Point2D pDestination,
                                                       const IGameData* pGameData, library::IDataCenter* pDataCenter,
                                                       IScanRecordLookup* pScanManager) {
  DeployReason = DeployReason::Reinforce;
  RealmId = pRealmId;
  Destination = pDestination;
  DeploymentDoesHaveMarchTime = true;
  if (pScanManager == nullptr) return *this;
  const std::vector<std::string> keys{IScanRecordLookup::SCANNED_INFO, "BasicInfo"};
  std::string condition;
  if (pGameData != nullptr && pDataCenter != nullptr && pGameData->Logistics()) {
    std::optional<library::Point2D> start;
    if (auto map = pDataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) start = map->GetPlayerBaseCell();
    condition = pGameData->Logistics()->GetLogisticsReferenceBetween(start.value_or(library::Point2D()), pDestination,
                                                                     *pDataCenter);
  }
  auto record = pScanManager->ScanMapTile(pRealmId, pDestination, keys, true, false, condition);
  if (!record) return *this;
  pScanManager->WaitForScanData(record, keys, [scan = reinforcementScan](const std::shared_ptr<IScanData>& pData) {
    int32_t count = 0;
    if (pData) {
      const std::string info = IScanRecordLookup::SCANNED_INFO;
      count += static_cast<int32_t>(pData->GetData<std::vector<data::ScanAssignedMercenaryData>>(info, "Defenders").size());
      for (const auto& army : pData->GetData<std::vector<data::ScanArmyData>>(info, "Reinforcements")) {
        count += static_cast<int32_t>(army.Mercenaries.size());
      }
    }
    scan->MercsCurrentlyReinforcing = count;
    scan->DidScanForReinforcements = true;
  });
  return *this;
}

}  // namespace vyk::quillon
