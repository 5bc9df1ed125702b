#pragma once
// IScanManager: scans of a player, an alliance, a march or a map tile by named info keys
// (map/armies/ScanManager.h), the scan cost between two cells, and a wait for loaded keys.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "records/Obtainable.h"
#include "logic/actions/IScanRecordLookup.h"
#include "map/armies/ScanData.h"

namespace vyk::quillon {

class IGameData;

class IScanManager : public IScanRecordLookup {
 public:
  using ScanCallback = IScanRecordLookup::ScanCallback;
  ~IScanManager() override = default;

  // The local record of the target (made without info when there is none), asking for nothing.
  bool IsMarchScanned(int64_t pPlayerId, int64_t pArmyId) override {
    const auto record = ScanMarch(pPlayerId, pArmyId, {}, false, false, "");
    return record && record->HasInfo(SCANNED_INFO);
  }
  bool IsTileScanned(int32_t pRealmId, library::Point2D pCell) override {
    const auto record = ScanMapTile(pRealmId, pCell, {}, false, false, "");
    return record && record->HasInfo(SCANNED_INFO);
  }

  // pAuthorizeCosts tells the server the player accepts to pay; pCostsCondition names the cost
  // (the logistics reference of the distance, or the empty text).
  virtual std::shared_ptr<IScanData> ScanPlayer(int64_t pPlayerID, const std::vector<std::string>& pInfoKeys,
                                                bool pForceRefresh, bool pAuthorizeCosts,
                                                const std::string& pCostsCondition) = 0;
  virtual std::shared_ptr<IScanData> ScanAlliance(int64_t pAllianceID, const std::vector<std::string>& pInfoKeys,
                                                  bool pForceRefresh, bool pAuthorizeCosts,
                                                  const std::string& pCostsCondition) = 0;
  virtual std::shared_ptr<IScanData> ScanMarch(int64_t pPlayerID, int64_t pMarchID,
                                               const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                               bool pAuthorizeCosts, const std::string& pCostsCondition) = 0;
  std::shared_ptr<IScanData> ScanMapTile(int32_t pRealmID, library::Point2D pCoord,
                                         const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                         bool pAuthorizeCosts, const std::string& pCostsCondition) override = 0;
  // The scan cost of the logistics band between the cells (empty without a band or data).
  virtual std::vector<data::Obtainable> GetScanCosts(library::Point2D pFromCoord, library::Point2D pToCoord,
                                                     const IGameData* pGameData) = 0;
  // Calls back once, on a later or the current frame step, when every key is loaded. Never
  // times out: a key never asked for keeps it waiting.
  void WaitForScanData(std::shared_ptr<IScanData> pScanData, const std::vector<std::string>& pInfoKeys,
                       ScanCallback pCallback) override = 0;
};

}  // namespace vyk::quillon
