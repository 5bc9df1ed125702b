/*
 * Keeps a player's blobs in step between the memory cache, the device's preferences and the
 * server's key-value store, with a version per key deciding which copy is newer. InitializeManager
 * reads the server index, takes current local copies through LoadLocalCopies, measures them, and
 * downloads everything if something is outdated or missing. Saves enter through
 * InternalDataStoring and meet in StoreOnMainThread, which updates the cache and indexes before it
 * sends the text. The server index travels separately: SaveMaster arms a delay, and SendMaster
 * sends what masterData holds by then.
 */
#include "player/ServerBlobManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/runtime/FrameRoutines.h"
#include "core/JsonHelpers.h"
#include "core/UserSharedData.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/AccountMessages.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {

using namespace network::servermessages;
using engine::PlayerPrefs;

namespace {
constexpr const char* LOG_FILTER = "Blob";
constexpr int32_t KEY_NOT_FOUND = 23000;
constexpr int32_t KEY_NOT_FOUND_OTHER = 23001;

const library::ISerializationHelper& Json() { return library::JsonHelpers::DefaultSerializationHelper(); }

// The bytes one string preference takes in the preferences file: its key and text as JSON writes
// them (quotes, backslashes and control characters escaped), and the entry's layout around them.
constexpr uint64_t PREFERENCE_ENTRY_LAYOUT_BYTES = 64;
// For the preference `BLOB-a` with the text `{"a":1}`, the key takes 8 bytes with its quotes, the
// text 11 (7 characters, 2 escapes, 2 quotes), and the layout 64: 83 in all.
uint64_t StoredSize(const std::string& pPreference, const std::string& pText) {
  const auto escaped = [](const std::string& pString) {
    // The replace handler substitutes invalid UTF-8 instead of throwing, so measuring a damaged
    // text cannot make a save fail.
    return static_cast<uint64_t>(
        nlohmann::json(pString).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size());
  };
  return escaped(pPreference) + escaped(pText) + PREFERENCE_ENTRY_LAYOUT_BYTES;
}

// The bytes a key's entry takes in the local index as the preferences file holds it: the index
// is a JSON text stored as a string, so the key is escaped twice; the rest is the version (at
// most 20 digits), the colon and the comma, escaped once.
constexpr uint64_t INDEX_ENTRY_LAYOUT_BYTES = 24;
// The key `a` becomes `"a"` (3 bytes) after the first pass and `"\"a\""` (7 bytes) after the
// second, so its entry counts as 7 + 24 = 31 bytes.
uint64_t IndexEntrySize(const std::string& pKey) {
  const std::string once = nlohmann::json(pKey).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return static_cast<uint64_t>(nlohmann::json(once).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size()) +
         INDEX_ENTRY_LAYOUT_BYTES;
}
// Whether a stored text is a blob record (not empty, not JSON null, not malformed).
bool IsStoredRecord(const std::string& pText) {
  if (pText.empty()) return false;
  try {
    return BlobManager::ReadVersion(pText).has_value();
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

// These names are the stored format of the local index, so ReadJson has to use the same ones or
// indexes already on devices lose their content.
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const ServerBlobManager::LocalData& pValue) {
  pContext.WriteMember(pOut, "userId", pValue.userId);
  pContext.WriteMember(pOut, "versionByKey", pValue.versionByKey);
}
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, ServerBlobManager::LocalData& pValue) {
  pContext.ReadMember(pIn, "userId", pValue.userId);
  pContext.ReadMember(pIn, "versionByKey", pValue.versionByKey);
}
// No user id is written here: the server's store is per player, while the preferences are shared
// by whoever signs in on the device.
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const ServerBlobManager::MasterData& pValue) {
  pContext.WriteMember(pOut, "versionByKey", pValue.versionByKey);
}
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, ServerBlobManager::MasterData& pValue) {
  pContext.ReadMember(pIn, "versionByKey", pValue.versionByKey);
}

ServerBlobManager::LocalData ServerBlobManager::ReadLocalData(const std::string& pText) {
  return Json().DeserializeJson<LocalData>(pText);
}

ServerBlobManager::MasterData ServerBlobManager::ReadMasterData(const std::string& pText) {
  return Json().DeserializeJson<MasterData>(pText);
}

ServerBlobManager::ServerBlobManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                     std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                     std::shared_ptr<library::IDataCenter> pDataCenter,
                                     std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility)
    : BlobManager(std::move(pTaskRunner), false),
      serverConnection(std::move(pServerConnection)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      dataCenter(std::move(pDataCenter)) {}

ServerBlobManager::~ServerBlobManager() {
  // Called here because the base destructor runs only after this class's members and overrides are
  // gone.
  CloseToPoolWork();
  *alive = false;
}

// InitializeManager carries only an initializing attribute and ResetManager only a resetting one;
// nullopt fills the other slot.
const std::vector<MethodDeclaration<ServerBlobManager>>& ServerBlobManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ServerBlobManager>> table = {
      {"InitializeManager", &ServerBlobManager::InitializeManager,
       InitializingMethodAttribute("BLOB_MANAGER_READY", InitializingFlag::BlockingManager, 0,
                                   {"LOGIN_DONE", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &ServerBlobManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Needs the connection as well as the data, so a dropped connection makes this false while
// IsDataReady stays true.
bool ServerBlobManager::IsReady() { return serverConnection && serverConnection->IsConnected() && _isDataLoaded; }

// localData and the measured sizes stay as they are, because the next InitializeManager replaces
// them. The preferences are not touched, so the same user's copies can be used again without a
// download.
void ServerBlobManager::ResetManager() {
  ClearCache();
  masterData = MasterData{};
  ResetInitialization();
  _isDataLoaded = false;
  // The pending index save would send the emptied index before the next start-up has read the
  // server's: a reset cancels it.
  saveBatchQueued = false;
  ++saveBatchGeneration;
}

// Sends a waiting index now, since the delayed callback does nothing once the manager is gone.
void ServerBlobManager::Dispose() {
  if (saveBatchQueued) SendMaster();
}

// The order matters: the server index must be known before local copies are compared with it, and
// those must be measured before a download adds to them, as UpdateCache checks the budget against
// the measured total.
engine::Routine ServerBlobManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  // The user record comes from the user service once the game login is through.
  std::shared_ptr<IUserInfo> user;
  while (true) {
    auto record = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    user = record ? record->CurrentUserInfo() : nullptr;
    if (user) break;
    co_await engine::WaitForNextFrame{};
  }
  playerId = user->Id();
  // A reset leaves the former session's index in memory, so it is emptied here in case no stored
  // one replaces it.
  localData = LocalData{};
  const std::string localText = PlayerPrefs::HasKey(LOCAL_BLOB_KEY) ? PlayerPrefs::GetString(LOCAL_BLOB_KEY) : std::string();

  auto indexTask = serverConnection->SendMessageTask(std::make_shared<PlayerKvsGetNetRequest>(MASTER_BLOB_KEY), false);
  while (!indexTask->IsFinished()) co_await engine::WaitForNextFrame{};
  // A request that got no reply fails the job.
  const auto indexReply = indexTask->Result();
  bool corrupt = false;
  // A reply of another type, such as the error for a missing key, fails the cast and leaves
  // masterData untouched, as does an empty value.
  if (auto index = std::dynamic_pointer_cast<PlayerKvsGetNetResponse>(indexReply); index && !index->Value.empty()) {
    try {
      masterData = ReadMasterData(index->Value);
    } catch (const std::exception& error) {
      Debug::LogError(LOG_FILTER, fmt::format("The server's blob index cannot be read ({}): every blob is downloaded.",
                                              error.what()));
      // Kept apart from needUpdateFromMaster because LoadLocalCopies works that flag out anew and
      // has to know that the empty index means unreadable, not that the server has no blobs.
      corrupt = true;
    }
  }
  // This is the answer for a device without a local index: a new player with an empty server index
  // needs no download. With a local index, LoadLocalCopies replaces it.
  bool needUpdateFromMaster = corrupt || !masterData.versionByKey.empty();
  if (!localText.empty()) LoadLocalCopies(localText, corrupt, needUpdateFromMaster);
  MeasureLocalCopies();

  if (needUpdateFromMaster) {
    // Shared with the callbacks rather than kept as a plain local, because they may run after this
    // routine has been destroyed.
    auto processed = std::make_shared<bool>(false);
    auto weak = std::weak_ptr<bool>(alive);
    serverConnection->SendMessageTask(std::make_shared<PlayerKvsGetAllNetRequest>(), false)
        ->ThenRunInMainThread([this, weak, processed](const std::shared_ptr<BaseResponseMessage>& pReply) {
          *processed = true;
          // The flag is set before this call, so a reply that makes ProcessAllKvs throw cannot
          // leave the start-up loop waiting.
          if (!weak.expired()) ProcessAllKvs(pReply);
        })
        ->RecoverInMainThreadWith([processed](std::exception_ptr pError) {
          *processed = true;
          try {
            std::rethrow_exception(pError);
          } catch (const std::exception& error) {
            Debug::LogWarning(LOG_FILTER, fmt::format("The blobs could not be downloaded: {}", error.what()));
          } catch (...) {
          }
        });
    while (!*processed) co_await engine::WaitForNextFrame{};
  }
  // Reached after a failed download too: that is logged and start-up goes on with the local copies
  // it has.
  _isDataLoaded = true;
  FinishInitialization();
}

// Decides whether a download is needed and fills the cache from the local copies that are current.
// The flag is an output: the value passed in is overwritten on the normal path.
void ServerBlobManager::LoadLocalCopies(const std::string& pLocalText, bool pMasterCorrupt, bool& pNeedUpdateFromMaster) {
  try {
    localData = ReadLocalData(pLocalText);
  } catch (const std::exception& error) {
    Debug::LogError(LOG_FILTER, fmt::format("The local blob index cannot be read ({}): every blob is downloaded.",
                                            error.what()));
    localData = LocalData{};
    localData.userId = playerId;
    pNeedUpdateFromMaster = true;
    return;
  }
  // Fewer keys here than on the server means some have no local copy: 3 local against 5 on the
  // server asks for a download.
  pNeedUpdateFromMaster = pMasterCorrupt || localData.versionByKey.size() < masterData.versionByKey.size();
  try {
    // Has to come before the user check: the deletion below only looks behind the prefix, so
    // another user's copies still under bare keys would be left on the device.
    MoveBareLocalCopies();
    if (localData.userId != playerId) {
      for (const auto& [key, version] : localData.versionByKey) PlayerPrefs::DeleteKey(LocalCopyKey(key));
      localData.userId = playerId;
      // Only the index in memory is cleared. Until SaveLocalIndex runs, the stored one still names
      // the former user, so a start interrupted here takes this branch again.
      localData.versionByKey.clear();
      pNeedUpdateFromMaster = true;
      return;
    }
    for (const auto& [key, localVersion] : localData.versionByKey) {
      auto master = masterData.versionByKey.find(key);
      // With version 3 here and 5 on the server the copy is skipped and a download requested. With
      // 5 here and 3 on the server the copy is used and the server index is raised to 5 below.
      if (master != masterData.versionByKey.end() && master->second > localVersion) {
        pNeedUpdateFromMaster = true;
        continue;
      }
      const std::string copyKey = LocalCopyKey(key);
      const std::string copy = PlayerPrefs::HasKey(copyKey) ? PlayerPrefs::GetString(copyKey) : std::string();
      if (!IsStoredRecord(copy)) {
        // Taking it would hide the server's copy and let the next save overwrite that with a
        // fresh value: the server's copy is downloaded instead when its index lists the key. An
        // unreadable text stays where it is until a readable copy replaces it.
        const bool onServer = master != masterData.versionByKey.end();
        if (onServer) pNeedUpdateFromMaster = true;
        if (onServer || !copy.empty()) {
          Debug::LogError(LOG_FILTER, fmt::format("The local copy of the blob '{}' is {}: {}.", key,
                                                  copy.empty() ? "missing" : "not a blob record",
                                                  onServer ? "the server's copy is downloaded" : "it is not used"));
        }
        continue;
      }
      // The base version is called on purpose: the text is already in the preferences, and the
      // override could reach ForgetLocalCopy, which erases from the map this loop is walking.
      BlobManager::UpdateCache(key, copy);
      masterData.versionByKey[key] = localVersion;
      // Calling this per key still sends one index, as SaveMaster ignores calls while a save is
      // queued.
      SaveMaster();
    }
  } catch (const std::exception& error) {
    Debug::LogError(LOG_FILTER, fmt::format("The local blob copies could not all be loaded: {}", error.what()));
  }
}

void ServerBlobManager::MoveBareLocalCopies() {
  for (const auto& [key, version] : localData.versionByKey) {
    const std::string copyKey = LocalCopyKey(key);
    // A copy already behind the prefix wins, and the bare preference is then left alone.
    if (PlayerPrefs::HasKey(copyKey) || !PlayerPrefs::HasKey(key)) continue;
    const std::string text = PlayerPrefs::GetString(key);
    std::shared_ptr<Storage> record;
    try {
      record = Json().DeserializeJson<std::shared_ptr<Storage>>(text);
    } catch (const std::exception&) {
    }
    // A text that failed to parse leaves record null and is treated like a foreign value. The key
    // inside the record must match too, since a client setting could share the blob's name.
    if (!record || record->_key != key) continue;
    // Written before the old one is deleted, so an interruption between the two leaves the text
    // under both names rather than under neither.
    PlayerPrefs::SetString(copyKey, text);
    PlayerPrefs::DeleteKey(key);
  }
}

void ServerBlobManager::ProcessAllKvs(const std::shared_ptr<BaseResponseMessage>& pReply) {
  auto reply = network::MessageUtil::ValidateResponse<PlayerKvsGetAllNetResponse>(pReply);
  if (!reply->Kvs) return;
  // The local index is written once for the whole download, not once per key.
  bool changed = false;
  indexWriteDeferred = true;
  for (const auto& [key, text] : *reply->Kvs) {
    // The server index lives in the same store as the blobs and would otherwise be cached as one
    // of them.
    if (key == MASTER_BLOB_KEY) continue;
    try {
      auto record = Json().DeserializeJson<std::shared_ptr<Storage>>(text);
      // UpdateCache stands on the left of the `||` so that it still runs once changed is true; the
      // other way round, the first stored blob would stop the later ones from being taken in.
      if (ShouldUpdateCacheWith(key, record.get())) changed = UpdateCache(key, text) || changed;
    } catch (const std::exception& error) {
      Debug::LogError(LOG_FILTER, fmt::format("The downloaded blob '{}' cannot be read: {}", key, error.what()));
    }
  }
  indexWriteDeferred = false;
  if (changed) SaveLocalIndex();
}

void ServerBlobManager::SaveLocalIndex() { PlayerPrefs::SetString(LOCAL_BLOB_KEY, Json().SerializeJson(localData)); }

// Rebuilds the sizes from nothing. A listed key whose copy is missing still counts its index
// entry, which takes room in the file by itself.
void ServerBlobManager::MeasureLocalCopies() {
  localCopyBytes.clear();
  localCopyTotal = 0;
  for (const auto& [key, version] : localData.versionByKey) {
    const std::string copyKey = LocalCopyKey(key);
    const uint64_t size =
        IndexEntrySize(key) + (PlayerPrefs::HasKey(copyKey) ? StoredSize(copyKey, PlayerPrefs::GetString(copyKey)) : 0);
    localCopyBytes[key] = size;
    localCopyTotal += size;
  }
}

void ServerBlobManager::ForgetLocalCopy(const std::string& pKey) {
  PlayerPrefs::DeleteKey(LocalCopyKey(pKey));
  if (const auto held = localCopyBytes.find(pKey); held != localCopyBytes.end()) {
    // The total is unsigned, so the subtraction is capped: it can reach 0 but not wrap round to a
    // huge number that would block later copies.
    localCopyTotal -= std::min(localCopyTotal, held->second);
    localCopyBytes.erase(held);
  }
  localData.versionByKey.erase(pKey);
  localData.userId = playerId;
  if (!indexWriteDeferred) SaveLocalIndex();
}

// True means that the memory cache took the text, even if no local copy was kept; ProcessAllKvs
// relies on this to write the index after a key was dropped from it.
bool ServerBlobManager::UpdateCache(const std::string& pKey, const std::string& pText) {
  if (!BlobManager::UpdateCache(pKey, pText)) return false;
  const std::string copyKey = LocalCopyKey(pKey);
  // The copy and its entry in the local index, which grows with the keys it lists.
  const uint64_t size = StoredSize(copyKey, pText) + IndexEntrySize(pKey);
  const auto held = localCopyBytes.find(pKey);
  // The key's own earlier copy is left out because the new one replaces it. With a total of
  // 8,000,000 bytes, 300,000 of them this key's, the others take 7,700,000, so up to 688,608 of
  // the 8,388,608 remain for the new copy.
  const uint64_t others = localCopyTotal - std::min(localCopyTotal, held == localCopyBytes.end() ? 0 : held->second);
  // The first test guards the second: the total measured at start-up may already be past the
  // budget, and the unsigned subtraction would then wrap and let the copy through.
  if (others > LOCAL_COPY_BUDGET_BYTES || size > LOCAL_COPY_BUDGET_BYTES - others) {
    // The preferences hold the device's identity and settings too: past the budget they would
    // become a file the next start refuses. The blob lives on in memory and on the server.
    Debug::LogError(LOG_FILTER, fmt::format("The blob '{}' is not kept on this device: its copy would take {} bytes and "
                                            "the other copies take {}, past the {} the local copies may take; it "
                                            "stays on the server",
                                            pKey, size, others, LOCAL_COPY_BUDGET_BYTES));
    ForgetLocalCopy(pKey);
    return true;
  }
  // Stored ahead of the index, so an interruption leaves the index naming an older version than
  // the text, not a newer one.
  PlayerPrefs::SetString(copyKey, pText);
  localCopyBytes[pKey] = size;
  localCopyTotal = others + size;
  const auto version = ReadVersion(pText);
  // A text without a version is listed as 0, so a server entry above 0 makes the next start
  // download it.
  localData.versionByKey[pKey] = version.value_or(0);
  // On a device's first start the id is still 0; left that way, the next start would take these
  // copies for another user's and delete them.
  localData.userId = playerId;
  if (!indexWriteDeferred) SaveLocalIndex();
  return true;
}

void ServerBlobManager::UpdateCache(const std::string& pKey, const IStorage&, const std::string& pText) {
  // The version is the text's: the record object may already carry a later save's version.
  Storage written(pKey);
  written.SetVersion(ReadVersion(pText).value_or(0));
  if (!ShouldUpdateCacheWith(pKey, &written)) return;
  UpdateCache(pKey, pText);
  // Recorded even if the budget kept the copy off the device. The server index then lists a key
  // that the local one lacks, which is how LoadLocalCopies can tell that a download is needed.
  masterData.versionByKey[pKey] = written.Version();
  SaveMaster();
}

// Changes at 0, 2 and 4 seconds go out together at 5 seconds; one at 6 seconds arms a new delay.
void ServerBlobManager::SaveMaster() {
  if (saveBatchQueued) return;
  saveBatchQueued = true;
  auto weak = std::weak_ptr<bool>(alive);
  const uint64_t generation = saveBatchGeneration;
  mainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterTime(
      MASTER_SAVE_DELAY_SECONDS,
      [this, weak, generation] {
        // The queued flag alone is not enough. After a save at 0 s, a reset at 2 s and a save at 3
        // s, the first callback finds the flag set at 5 s, but its generation is out of date, so
        // only the second sends, at 8 s.
        if (!weak.expired() && saveBatchQueued && generation == saveBatchGeneration) SendMaster();
      },
      false));
}

void ServerBlobManager::SendMaster() {
  serverConnection->SendMessage(std::make_shared<PlayerKvsSetNetRequest>(MASTER_BLOB_KEY, Json().SerializeJson(masterData)));
  // Lets the next change arm a new delay, and makes a callback still pending after Dispose do
  // nothing.
  saveBatchQueued = false;
}

// Returns a task at once and completes it later from the main thread: with an error if the manager
// is gone or the cache update throws, otherwise with the outcome of the server request.
std::shared_ptr<library::ITask<void>> ServerBlobManager::StoreOnMainThread(const std::string& pKey,
                                                                           std::shared_ptr<IStorage> pRecord,
                                                                           std::string pText) {
  auto result = TaskRunner()->CreateDummyTask();
  auto weak = std::weak_ptr<bool>(alive);
  mainLoopUtility->RunOnMainThread([this, weak, pKey, pRecord, pText, result] {
    // Tested before any member is touched, because the manager may have been destroyed while this
    // call was waiting for the main thread.
    if (weak.expired()) {
      result->Done(std::make_exception_ptr(std::runtime_error("The blob store is gone.")));
      return;
    }
    try {
      UpdateCache(pKey, *pRecord, pText);
    } catch (...) {
      result->Done(std::current_exception());
      return;
    }
    // The callbacks below hold only the result task, not the manager, so the save can still be
    // reported after the manager is gone.
    serverConnection->SendMessageTask(std::make_shared<PlayerKvsSetNetRequest>(pKey, pText), false)
        ->ThenRunInMainThread([result](const std::shared_ptr<BaseResponseMessage>& pReply) {
          network::MessageUtil::ValidateResponse<SuccessNetResponse>(pReply);
          result->Done();
        })
        ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  });
  return result;
}

std::shared_ptr<library::ITask<void>> ServerBlobManager::InternalDataStoring(std::shared_ptr<IStorage> pRecord,
                                                                             const std::string& pText) {
  // Copied out first: in a single call the record might be moved from before its key was read.
  const std::string key = pRecord->Key();
  return StoreOnMainThread(key, std::move(pRecord), pText);
}

std::shared_ptr<library::ITask<void>> ServerBlobManager::InternalDataStoring(const std::string& pKey, const std::string& pText) {
  std::shared_ptr<IStorage> record;
  try {
    // Parsed before anything is stored, so a malformed text reaches neither the cache nor the
    // server. The caller gets the error through the returned task, not as an exception.
    record = Json().DeserializeJson<std::shared_ptr<Storage>>(pText);
  } catch (...) {
    auto failed = TaskRunner()->CreateDummyTask();
    failed->Done(std::current_exception());
    return failed;
  }
  // A JSON null parses to no record, but StoreOnMainThread dereferences the one it is given.
  if (!record) record = std::make_shared<Storage>(pKey);
  return StoreOnMainThread(pKey, std::move(record), pText);
}

std::shared_ptr<library::ITask<std::string>> ServerBlobManager::InternalDataRetrieval(const std::string& pKey) {
  auto result = TaskRunner()->CreateDummyTask<std::string>();
  mainLoopUtility->RunOnMainThread([this, pKey, result] {
    serverConnection->SendMessageTask(std::make_shared<PlayerKvsGetNetRequest>(pKey), false)
        ->ThenRunInMainThread([result](const std::shared_ptr<BaseResponseMessage>& pReply) {
          // A key the server does not know is a normal answer and gives an empty text. Other
          // replies go through ValidateResponse.
          if (auto error = std::dynamic_pointer_cast<ErrorNetResponse>(pReply);
              error && (error->ErrorCode == KEY_NOT_FOUND || error->ErrorCode == KEY_NOT_FOUND_OTHER)) {
            result->Set(std::string());
            return;
          }
          result->Set(network::MessageUtil::ValidateResponse<PlayerKvsGetNetResponse>(pReply)->Value);
        })
        ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->SetException(pError); });
  });
  return result;
}

}  // namespace vyk::quillon
