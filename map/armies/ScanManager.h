#pragma once
// ScanManager: the one way the client asks the server for scans of a player, an alliance, a
// march or a map tile, by named info keys. A scan call returns at once the live record of its
// subject (never null), sending one request for every given key that the record does not hold
// yet (a forced refresh drops the given keys first); the record fills in when the answer
// arrives.
//
//   - Keys are cached 300 s of real time from loading. An expiry sweep runs at the start of a
//     scan call, at most once per 0.1 s, and removes expired keys and records left empty.
//   - A failed request leaves its keys loaded and denied. An error reply (the server's word)
//     stays denied for the lifetime; a time-out or a lost connection reads as expired at once
//     and is asked for again by the next scan of the subject.
//   - The cost flag goes to the server exactly as the caller passes it.
//   - WaitForScanData calls back once, on a frame-stepped routine of the main-loop utility,
//     when all the given keys are loaded.
//
// Start-up job "VYK.Quillon.ScanManager::InitializeManager" (RegularManager, level 5) loads
// nothing; a reset empties the store. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "map/armies/IScanManager.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"

namespace vyk::library {
class IMainLoopUtility;
}

namespace vyk::quillon {

// Published under KEY; it carries nothing and is never announced.
class ScanSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.ScanSharedData";
  virtual ~ScanSharedData() = default;
};

class ScanSharedDataInternal final : public ScanSharedData {
 public:
  static constexpr float ScanStaleResolution = 0.1F;
  static constexpr float ScanLifeTime = 300.0F;
  static constexpr const char* DIVIDER = ":";

  explicit ScanSharedDataInternal(library::ITime& pTime) : time(&pTime) {}

  const std::string& CreateScanPlayerKey(int64_t pPlayerId);
  const std::string& CreateScanAllianceKey(int64_t pAllianceId);
  const std::string& CreateScanMarchKey(int64_t pPlayerId, int64_t pMarchId);
  const std::string& CreateScanMapTileKey(int32_t pRealmId, int32_t pX, int32_t pY);

  // Sweeps first (at most once per ScanStaleResolution), then the record of the key, if any.
  std::shared_ptr<ScanData> GetScanDataFromKey(const std::string& pKey);
  std::shared_ptr<ScanData> CreateScan(const std::string& pKey, library::ValueDictionary pRequestInfo);
  void CheckForStaleScans();
  void RemoveAllExpiredScan();
  void Clear() { scanDataMap.clear(); }
  size_t Count() const { return scanDataMap.size(); }

 private:
  std::map<std::string, std::shared_ptr<ScanData>> scanDataMap;
  float lastStaleCheck = 0;
  std::vector<std::string> keysToRemove;
  std::string keyBuilder;
  library::ITime* time;
};

class ScanManager final : public BaseGameManager, public IScanManager, public di::IDisposable {
 public:
  ScanManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
              std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<library::IMainLoopUtility> pMainLoop,
              library::ITime& pTime = library::Time::Default());

  static const std::vector<MethodDeclaration<ScanManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override {}

  std::shared_ptr<IScanData> ScanPlayer(int64_t pPlayerID, const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                        bool pAuthorizeCosts, const std::string& pCostsCondition) override;
  std::shared_ptr<IScanData> ScanAlliance(int64_t pAllianceID, const std::vector<std::string>& pInfoKeys,
                                          bool pForceRefresh, bool pAuthorizeCosts,
                                          const std::string& pCostsCondition) override;
  std::shared_ptr<IScanData> ScanMarch(int64_t pPlayerID, int64_t pMarchID, const std::vector<std::string>& pInfoKeys,
                                       bool pForceRefresh, bool pAuthorizeCosts,
                                       const std::string& pCostsCondition) override;
  std::shared_ptr<IScanData> ScanMapTile(int32_t pRealmID, library::Point2D pCoord,
                                         const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                         bool pAuthorizeCosts, const std::string& pCostsCondition) override;
  std::vector<data::Obtainable> GetScanCosts(library::Point2D pFromCoord, library::Point2D pToCoord,
                                             const IGameData* pGameData) override;
  void WaitForScanData(std::shared_ptr<IScanData> pScanData, const std::vector<std::string>& pInfoKeys,
                       ScanCallback pCallback) override;

  const std::shared_ptr<library::DataContainer<ScanSharedData>>& SharedData() const { return container; }
  const ScanSharedDataInternal& Store() const { return *store; }

 private:
  using MakeRequest = std::function<std::shared_ptr<network::servermessages::BaseMessage>(std::vector<std::string>)>;
  std::shared_ptr<IScanData> Scan(const std::string& pKey, library::ValueDictionary pRequestInfo,
                                  const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                  const MakeRequest& pMakeRequest);
  std::shared_ptr<ScanData::ScanTask> ConstructScanTask(std::shared_ptr<network::servermessages::BaseMessage> pRequest,
                                                        std::vector<std::string> pInfoKeys);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  library::ITime* time;
  std::shared_ptr<ScanSharedDataInternal> store;
  std::shared_ptr<library::DataContainer<ScanSharedData>> container;
};
VYK_TYPE_NAME(ScanManager, "VYK.Quillon.ScanManager")

}  // namespace vyk::quillon
