#pragma once
// ServerBlobManager: the blob store the game binds as IBlobManager. Each blob text lives in the
// server's per-player key-value store (the master copy), in a local preference named by its key
// behind the prefix LOCAL_COPY_PREFIX (so no key the server names reaches the client's own
// preferences) and in the memory cache. Two version indexes decide which copy is current: the
// server index under the key "blob" ({"versionByKey": {...}}) and the local index in the
// preference "LocalBlob" ({"userId": n, "versionByKey": {...}}).
//
// Start-up (job BLOB_MANAGER_READY: routine, BlockingManager, level 0, after LOGIN_DONE and
// PLAYER_DOCUMENT_FETCH), stepped once per frame on the main thread:
//   - waits until the user record names a current user, and takes its id;
//   - reads the server index; a missing index (23000/23001) is an empty one;
//   - local copies of another user are deleted and everything is downloaded; a local copy at
//     least as new as the server index entry is used without download; a server index with
//     more keys, or a newer entry, downloads every key ("PlayerKvsGetAllNetRequest"), and a
//     downloaded text replaces only a cached copy of a lower version;
//   - a corrupt server index or "LocalBlob" is logged and read as absent (everything is
//     downloaded); the index request failing without a reply fails the job;
//   - a local copy the local index lists but that is missing or no blob record is not used;
//     when the server index lists the key, every key is downloaded, so the server's copy is
//     read (and a later save never overwrites it from a value that was never loaded). Both
//     cases are logged, except a missing copy of a key the server does not know;
//   - a local copy that an older client kept under the bare key (listed in "LocalBlob", holding
//     that key's record) moves behind the prefix once; a bare preference holding anything else
//     is the client's own and stays as it is.
//
// Saves: the local copy, the local index and the server index follow a record newer than the
// cached text at once; the record always goes to the server ("PlayerKvsSetNetRequest"), and the
// save's task follows that request. The server index goes out 5 s of game time after the first
// change of a batch, as it is then.
//
// Local copies have a budget: together with their entries in the local index they take at most
// LOCAL_COPY_BUDGET_BYTES of the preferences file (measured as they are written there, escapes
// included), so the preferences
// that hold the device's identity and settings always stay a file the next start reads. A blob
// whose copy would pass the budget is not kept on the device: an error is logged, an older copy
// of it is deleted and its key leaves the local index (so the next start downloads it); the memory
// cache, the server index and the server's copy take it as usual.
//
// A reset (every kind, priority 0) clears the memory cache and the server index held in memory
// (so one account's entries never reach the next) and returns to not loaded.
//
// Main thread only, except the decoding of the base class.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "net/IQuillonServerConnection.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/BlobManager.h"

namespace vyk::quillon {

class ServerBlobManager final : public BlobManager, public di::IDisposable {
 public:
  static constexpr const char* MASTER_BLOB_KEY = "blob";
  static constexpr const char* LOCAL_BLOB_KEY = "LocalBlob";
  static constexpr const char* LOCAL_COPY_PREFIX = "BLOB-";
  static constexpr float MASTER_SAVE_DELAY_SECONDS = 5.0f;
  // Half the largest preferences file a start reads: the rest is the client's own settings.
  static constexpr uint64_t LOCAL_COPY_BUDGET_BYTES = 8u * 1024u * 1024u;

  struct LocalData {
    int64_t userId = 0;
    std::map<std::string, int64_t> versionByKey;
  };
  struct MasterData {
    std::map<std::string, int64_t> versionByKey;
  };

  ServerBlobManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                    std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::IDataCenter> pDataCenter,
                    std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility);
  ~ServerBlobManager() override;

  static const std::vector<MethodDeclaration<ServerBlobManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override;

  bool IsReady() override;
  bool IsDataReady() override { return _isDataLoaded; }

  // The two indexes read from their texts; malformed text throws.
  static LocalData ReadLocalData(const std::string& pText);
  static MasterData ReadMasterData(const std::string& pText);

  // The preference that holds a blob's local copy.
  static std::string LocalCopyKey(const std::string& pKey) { return LOCAL_COPY_PREFIX + pKey; }

  const LocalData& Local() const { return localData; }
  const MasterData& Master() const { return masterData; }
  bool SaveBatchQueued() const { return saveBatchQueued; }

 protected:
  bool UpdateCache(const std::string& pKey, const std::string& pText) override;
  std::shared_ptr<library::ITask<std::string>> InternalDataRetrieval(const std::string& pKey) override;
  std::shared_ptr<library::ITask<void>> InternalDataStoring(const std::string& pKey, const std::string& pText) override;
  std::shared_ptr<library::ITask<void>> InternalDataStoring(std::shared_ptr<IStorage> pRecord,
                                                            const std::string& pText) override;

 private:
  void UpdateCache(const std::string& pKey, const IStorage& pRecord, const std::string& pText);
  void SaveMaster();
  void SendMaster();
  void ProcessAllKvs(const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply);
  std::shared_ptr<library::ITask<void>> StoreOnMainThread(const std::string& pKey, std::shared_ptr<IStorage> pRecord,
                                                          std::string pText);
  void LoadLocalCopies(const std::string& pLocalText, bool pMasterCorrupt, bool& pNeedUpdateFromMaster);
  void MoveBareLocalCopies();
  // Measures the local copies the local index lists (after the start-up has read them).
  void MeasureLocalCopies();
  // Deletes a blob's local copy and its local index entry.
  void ForgetLocalCopy(const std::string& pKey);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::IDataCenter> dataCenter;
  int64_t playerId = 0;
  LocalData localData;
  // While a whole download is taken in, the local index is written once at its end.
  bool indexWriteDeferred = false;
  void SaveLocalIndex();
  MasterData masterData;
  // What each local copy takes in the preferences file, and their total.
  std::map<std::string, uint64_t> localCopyBytes;
  uint64_t localCopyTotal = 0;
  bool _isDataLoaded = false;
  bool saveBatchQueued = false;
  // Raised by each reset, so a delayed index save armed before it never fires after it.
  uint64_t saveBatchGeneration = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(ServerBlobManager, "VYK.Quillon.ServerBlobManager")

// The JSON forms of the two indexes.
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const ServerBlobManager::LocalData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, ServerBlobManager::LocalData& pValue);
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const ServerBlobManager::MasterData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, ServerBlobManager::MasterData& pValue);

}  // namespace vyk::quillon
