#pragma once
// IScanRecordLookup: the scan service as the named actions and the windows they open reach it.
//   - IsMarchScanned / IsTileScanned: whether the local scan record of a march or a map tile
//     already holds the scanned info ("ScannedInfo"). Asking finds the record or creates one
//     without info, and sends nothing.
//   - ScanMapTile: the tile's record, asking the server for the info keys it does not hold yet
//     (all of them when forced); pAuthorizeCosts tells the server the player accepts to pay,
//     pCostsCondition names the cost (the logistics reference of the distance, or the empty text).
//   - WaitForScanData: calls back once, on a later or the current frame step, when every key is
//     loaded; it never times out.
// The scan service implements it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "data/core/IScanData.h"

namespace vyk::quillon {

class IScanRecordLookup {
 public:
  using ScanCallback = std::function<void(const std::shared_ptr<IScanData>&)>;
  static constexpr const char* SCANNED_INFO = "ScannedInfo";
  virtual ~IScanRecordLookup() = default;
  virtual bool IsMarchScanned(int64_t pPlayerId, int64_t pArmyId) = 0;
  virtual bool IsTileScanned(int32_t pRealmId, library::Point2D pCell) = 0;
  virtual std::shared_ptr<IScanData> ScanMapTile(int32_t pRealmID, library::Point2D pCoord,
                                                 const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                                 bool pAuthorizeCosts, const std::string& pCostsCondition) = 0;
  virtual void WaitForScanData(std::shared_ptr<IScanData> pScanData, const std::vector<std::string>& pInfoKeys,
                               ScanCallback pCallback) = 0;
};

}  // namespace vyk::quillon
