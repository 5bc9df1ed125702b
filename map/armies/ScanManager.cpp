/*
 * Sends scans of players, alliances, marches and map tiles and keeps their records in a store that
 * is also published through the data center. Each public scan method builds a key, the request
 * info and a request factory, and Scan does the rest: it finds or creates the record and requests
 * only the info keys that are not there yet. The record is returned at once, usually before its
 * data has arrived; WaitForScanData polls it and calls back when it is loaded. Stale records are
 * removed during lookups, not by a timer.
 */
#include "map/armies/ScanManager.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "core/IMainLoopUtility.h"
#include "data/core/LogisticsGameData.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/ServerErrorException.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/messages/ScansMessages.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Scan";
}  // namespace

// --- the store ---

const std::string& ScanSharedDataInternal::CreateScanPlayerKey(int64_t pPlayerId) {
  // The four key methods share this buffer and return a reference to it, so the next key built
  // overwrites the previous one. Copy the result to keep it. Player 42 gives "Player42"; the
  // prefix keeps it apart from alliance 42.
  keyBuilder.clear();
  keyBuilder.append("Player").append(std::to_string(pPlayerId));
  return keyBuilder;
}

const std::string& ScanSharedDataInternal::CreateScanAllianceKey(int64_t pAllianceId) {
  keyBuilder.clear();
  keyBuilder.append("Alliance").append(std::to_string(pAllianceId));
  return keyBuilder;
}

const std::string& ScanSharedDataInternal::CreateScanMarchKey(int64_t pPlayerId, int64_t pMarchId) {
  keyBuilder.clear();
  // The divider keeps ids from running together: without it, player 1 with march 23 and player 12
  // with march 3 would both give "March123".
  keyBuilder.append("March").append(std::to_string(pPlayerId)).append(DIVIDER).append(std::to_string(pMarchId));
  return keyBuilder;
}

const std::string& ScanSharedDataInternal::CreateScanMapTileKey(int32_t pRealmId, int32_t pX, int32_t pY) {
  keyBuilder.clear();
  keyBuilder.append("MapTile").append(std::to_string(pRealmId)).append(DIVIDER).append(std::to_string(pX));
  keyBuilder.append(DIVIDER).append(std::to_string(pY));
  return keyBuilder;
}

std::shared_ptr<ScanData> ScanSharedDataInternal::GetScanDataFromKey(const std::string& pKey) {
  // Sweeps before the lookup, so a record whose keys have all expired is not handed out when a
  // sweep is due. Between sweeps, a record found here can still hold expired keys.
  CheckForStaleScans();
  const auto it = scanDataMap.find(pKey);
  return it == scanDataMap.end() ? nullptr : it->second;
}

std::shared_ptr<ScanData> ScanSharedDataInternal::CreateScan(const std::string& pKey,
                                                             library::ValueDictionary pRequestInfo) {
  auto record = std::make_shared<ScanData>(std::move(pRequestInfo), *time);
  // Replaces any record under the same key; whoever holds the earlier one keeps it alive, but it
  // no longer receives new scans.
  scanDataMap[pKey] = record;
  return record;
}

void ScanSharedDataInternal::CheckForStaleScans() {
  const float now = time->RealTime();
  // Limits how often the whole store is walked. If the resolution were 5 s and the last sweep ran
  // at 100 s, lookups before 105 s would skip it.
  if (now < lastStaleCheck + ScanStaleResolution) return;
  lastStaleCheck = now;
  RemoveAllExpiredScan();
}

void ScanSharedDataInternal::RemoveAllExpiredScan() {
  keysToRemove.clear();
  for (const auto& [key, record] : scanDataMap) {
    // Each record drops its own expired keys first and is removed only if none are left. A pending
    // key therefore keeps its record, while a record created without info keys goes at the next
    // sweep.
    if (record->RemoveExpiredInfoTasks() == 0) keysToRemove.push_back(key);
  }
  for (const auto& key : keysToRemove) scanDataMap.erase(key);
  keysToRemove.clear();
}

// --- the service ---

ScanManager::ScanManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                         std::shared_ptr<library::IDataCenter> pDataCenter,
                         std::shared_ptr<library::IMainLoopUtility> pMainLoop, library::ITime& pTime)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      mainLoop(std::move(pMainLoop)),
      time(&pTime),
      store(std::make_shared<ScanSharedDataInternal>(pTime)) {
  // Publishes the same object the service writes to, so readers see changes without a copy.
  // Without a data center the service still works, only unpublished.
  if (dataCenter) {
    container = dataCenter->CreateDataContainer<ScanSharedData>(ScanSharedData::KEY,
                                                                std::shared_ptr<ScanSharedData>(store));
  }
}

const std::vector<MethodDeclaration<ScanManager>>& ScanManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ScanManager>> table = {
      {"InitializeManager", &ScanManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {}), std::nullopt},
      {"ResetManager", &ScanManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ScanManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  Debug::Log(LOG_FILTER, fmt::format("Scans: {} recorded.", store->Count()));
  FinishInitialization();
}

void ScanManager::ResetManager() {
  // Records already handed out stay alive with their holders. A reply arriving after the reset
  // completes its old task and does not bring the record back into the store.
  store->Clear();
  ResetInitialization();
}

std::shared_ptr<ScanData::ScanTask> ScanManager::ConstructScanTask(std::shared_ptr<BaseMessage> pRequest,
                                                                   std::vector<std::string> pInfoKeys) {
  // The handlers capture the clock instead of the manager, so they can run after the manager is
  // gone, but the clock has to outlive them.
  library::ITime* clock = time;
  return serverConnection->SendMessageTask(std::move(pRequest), false)
      ->ThenRunInMainThread([clock](const std::shared_ptr<BaseResponseMessage>& pReply) -> ScanData::Answer {
        const auto reply = network::MessageUtil::ValidateResponse<ScanNetResponse>(pReply);
        auto answer = std::make_shared<ServerScanData>();
        // Without content the keys still become loaded, but with no piece, so they have no values
        // and do not read as denied.
        if (reply->Content) answer->Contents = *reply->Content;
        // The lifetime counts from the arrival of the answer, not from the sending of the request.
        answer->ScanTimeStamp = clock->RealTime();
        return answer;
      })
      ->RecoverInMainThreadWith([clock, keys = std::move(pInfoKeys)](std::exception_ptr pError) -> ScanData::Answer {
        auto denied = std::make_shared<ServerScanData>();
        // Indexing creates an empty piece for each requested key, which is what HasInfoBeenDenied
        // looks for.
        for (const auto& key : keys) denied->Contents[key];
        denied->ScanTimeStamp = clock->RealTime();
        // Only an answer of the server says something about the subject; a request that got
        // none (time-out, lost or no connection) is asked again by the next scan.
        try {
          std::rethrow_exception(pError);
        } catch (const ServerErrorException&) {
          denied->Transient = false;
        } catch (...) {
          denied->Transient = true;
        }
        return denied;
      });
}

// Shared path of the four scan methods. pMakeRequest is called at most once, with just the keys
// that need fetching, and always before this method returns.
std::shared_ptr<IScanData> ScanManager::Scan(const std::string& pKey, library::ValueDictionary pRequestInfo,
                                             const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                             const MakeRequest& pMakeRequest) {
  const std::string key = pKey;  // the store's key builder is reused by the next scan
  auto record = store->GetScanDataFromKey(key);
  if (!record) {
    // Request info is stored only when the record is created; for an existing record the passed
    // values are dropped.
    pRequestInfo.insert_or_assign("Hash", library::Value(key));
    record = store->CreateScan(key, std::move(pRequestInfo));
  }
  // With no info keys this is a plain lookup that creates the record if needed and sends nothing.
  if (pInfoKeys.empty()) return record;
  std::vector<std::string> wanted;
  for (const auto& info : pInfoKeys) {
    // A forced refresh clears pending keys too. The earlier request still runs, but the record no
    // longer refers to its task.
    if (pForceRefresh || record->HasTransientDenial(info)) record->ClearScanInfo(info);
    // Stored and pending keys are skipped, and a key listed twice is requested once: with
    // "BasicInfo" loaded, asking for "BasicInfo", "ScannedInfo", "ScannedInfo" sends only one
    // "ScannedInfo".
    if (!record->HasInfo(info) && std::find(wanted.begin(), wanted.end(), info) == wanted.end()) {
      wanted.push_back(info);
    }
  }
  if (wanted.empty() || !serverConnection) return record;
  // One request serves all wanted keys, so they share a task and become loaded together.
  auto task = ConstructScanTask(pMakeRequest(wanted), wanted);
  for (const auto& info : wanted) record->UpdateInfoTask(info, task, ScanSharedDataInternal::ScanLifeTime);
  return record;
}

std::shared_ptr<IScanData> ScanManager::ScanPlayer(int64_t pPlayerID, const std::vector<std::string>& pInfoKeys,
                                                   bool pForceRefresh, bool pAuthorizeCosts,
                                                   const std::string& pCostsCondition) {
  library::ValueDictionary info;
  info.insert_or_assign("Type", library::Value(std::string("Player")));
  info.insert_or_assign("PlayerID", library::Value(pPlayerID));
  // The cost arguments go into the request but not into the key. A later call with other cost
  // settings finds the same record and sends nothing for keys it already has.
  return Scan(store->CreateScanPlayerKey(pPlayerID), std::move(info), pInfoKeys, pForceRefresh,
              [&](std::vector<std::string> pKeys) {
                return std::make_shared<PlayerScanNetRequest>(pPlayerID, std::move(pKeys), pAuthorizeCosts,
                                                              pCostsCondition);
              });
}

std::shared_ptr<IScanData> ScanManager::ScanAlliance(int64_t pAllianceID, const std::vector<std::string>& pInfoKeys,
                                                     bool pForceRefresh, bool pAuthorizeCosts,
                                                     const std::string& pCostsCondition) {
  library::ValueDictionary info;
  info.insert_or_assign("Type", library::Value(std::string("Alliance")));
  info.insert_or_assign("AllianceID", library::Value(pAllianceID));
  return Scan(store->CreateScanAllianceKey(pAllianceID), std::move(info), pInfoKeys, pForceRefresh,
              [&](std::vector<std::string> pKeys) {
                return std::make_shared<AllianceScanNetRequest>(pAllianceID, std::move(pKeys), pAuthorizeCosts,
                                                                pCostsCondition);
              });
}

std::shared_ptr<IScanData> ScanManager::ScanMarch(int64_t pPlayerID, int64_t pMarchID,
                                                  const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                                  bool pAuthorizeCosts, const std::string& pCostsCondition) {
  library::ValueDictionary info;
  info.insert_or_assign("Type", library::Value(std::string("March")));
  info.insert_or_assign("PlayerID", library::Value(pPlayerID));
  info.insert_or_assign("MarchID", library::Value(pMarchID));
  // A march is identified by player and march id together, so both go into the key.
  return Scan(store->CreateScanMarchKey(pPlayerID, pMarchID), std::move(info), pInfoKeys, pForceRefresh,
              [&](std::vector<std::string> pKeys) {
                return std::make_shared<MarchScanNetRequest>(pPlayerID, pMarchID, std::move(pKeys), pAuthorizeCosts,
                                                             pCostsCondition);
              });
}

std::shared_ptr<IScanData> ScanManager::ScanMapTile(int32_t pRealmID, library::Point2D pCoord,
                                                    const std::vector<std::string>& pInfoKeys, bool pForceRefresh,
                                                    bool pAuthorizeCosts, const std::string& pCostsCondition) {
  library::ValueDictionary info;
  info.insert_or_assign("Type", library::Value(std::string("MapTile")));
  info.insert_or_assign("RealmID", library::Value(pRealmID));
  info.insert_or_assign("Coord", library::Value::Box(pCoord));
  // The realm is part of the key because the same coordinates can occur in several realms.
  return Scan(store->CreateScanMapTileKey(pRealmID, pCoord.x, pCoord.y), std::move(info), pInfoKeys, pForceRefresh,
              [&](std::vector<std::string> pKeys) {
                return std::make_shared<MapTileScanNetRequest>(static_cast<int64_t>(pRealmID), pCoord.x, pCoord.y,
                                                               std::move(pKeys), pAuthorizeCosts, pCostsCondition);
              });
}

// Works out the price locally and sends nothing. The two coordinates give a logistics reference,
// which then selects the cost entry.
std::vector<data::Obtainable> ScanManager::GetScanCosts(library::Point2D pFromCoord, library::Point2D pToCoord,
                                                        const IGameData* pGameData) {
  std::vector<data::Obtainable> costs;
  const auto logistics = pGameData ? pGameData->Logistics() : nullptr;
  // An empty list can mean that the tables were not available, so it does not prove that the scan
  // is free.
  if (!logistics || !dataCenter) return costs;
  const std::string reference = logistics->GetLogisticsReferenceBetween(pFromCoord, pToCoord, *dataCenter);
  logistics->GetScanCost(reference, costs);
  return costs;
}

namespace {

// The parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the first wait.
engine::Routine WaitForScanDataRoutine(std::shared_ptr<IScanData> pScanData, std::vector<std::string> pInfoKeys,
                                       IScanManager::ScanCallback pCallback) {
  while (true) {
    // Starts afresh each frame, since a forced scan may clear a key that was loaded a frame
    // earlier. The callback runs only when all keys are loaded in the same pass.
    bool loaded = true;
    for (const auto& key : pInfoKeys) {
      if (!pScanData || !pScanData->HasInfoLoaded(key)) {
        loaded = false;
        break;
      }
    }
    // Loaded includes denied answers, so the callback has to check for those itself. It runs once
    // and the routine ends.
    if (loaded && pScanData && pCallback) {
      pCallback(pScanData);
      co_return;
    }
    co_await engine::WaitForNextFrame{};
    // Reached with everything loaded only when there is no record or no callback, so there is
    // nobody to notify and the routine just ends.
    if (loaded) co_return;
  }
}

}  // namespace

void ScanManager::WaitForScanData(std::shared_ptr<IScanData> pScanData, const std::vector<std::string>& pInfoKeys,
                                  ScanCallback pCallback) {
  // Without a main loop nothing can poll, so the callback is never called.
  if (!mainLoop) return;
  mainLoop->StartRoutine(WaitForScanDataRoutine(std::move(pScanData), pInfoKeys, std::move(pCallback)));
}

}  // namespace vyk::quillon
