#pragma once
// BookmarkManager: two separate sets of map bookmarks.
//
//   1. Server bookmarks: the four BookmarkNotifications become plain sends of their requests;
//      the replies are mirrored into BookmarkSharedData (published under "BookmarkSharedData"
//      from construction). An edit or removal takes its id and note from the reply's matched
//      request; a reply naming no entry changes nothing and still announces the record.
//   2. The search tracker's save record (blob "WarTrackerBlob"): three search filters and the
//      tracker's own bookmarks, at most one per cell. LoadFromBlob installs the stored record (the
//      default one when nothing is stored; a category missing from the stored form gets its
//      default entry); a failed read keeps what was loaded and does not call back.
//
// Saves: one write in flight at a time; a save asked for meanwhile writes the record as it is
// when the write ends. A failed write is retried with the latest record after 1 s, doubling up
// to 60 s, while a main-loop utility is known (without one the failure is logged).
//
// Start-up job "VYK.Quillon.BookmarkManager::InitializeManager" (RegularManager, level 5)
// registers the reply listeners; a reset unregisters them and empties the server list without
// announcing it; the loaded save record stays. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IBlobManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/JsonSettings.h"
#include "core/Point2D.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/ScansMessages.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

enum class RelationshipType : int32_t { None = 0, Another = 1, Self = 2, Alliance = 3 };

struct BookmarkNotifications {
  static constexpr const char* PREFIX = "BookmarkNotifications.";
  // Map entity id, note.
  static const library::NotificationKey<int64_t, std::string> CREATE_BOOKMARK;
  // Cell, note.
  static const library::NotificationKey<library::Point2D, std::string> CREATE_EMPTY_TILE_BOOKMARK;
  // Bookmark id, new note.
  static const library::NotificationKey<int32_t, std::string> EDIT_BOOKMARK;
  // Bookmark id.
  static const library::NotificationKey<int32_t> DELETE_BOOKMARK;
};

// One server bookmark; the first seven members read through to the kept server record.
class BookmarkData {
 public:
  explicit BookmarkData(network::servermessages::BookmarkServerData pServerData)
      : serverData(std::move(pServerData)),
        Coords{serverData.coordX, serverData.coordY},
        Note(serverData.note) {}

  int32_t BookmarkId() const { return serverData.bookmarkId; }
  const std::string& TileId() const { return serverData.tileId; }
  int64_t OwnerId() const { return serverData.ownerId; }
  const std::string& OwnerName() const { return serverData.ownerName; }
  int64_t OwnerAllianceId() const { return serverData.ownerAllianceId; }
  const std::string& OwnerAllianceTag() const { return serverData.ownerAllianceTag; }
  quillon::RelationshipType RelationshipType() const {
    return static_cast<quillon::RelationshipType>(serverData.relationshipType);
  }
  const network::servermessages::BookmarkServerData& ServerData() const { return serverData; }
  void SetNote(std::string pNote) { Note = std::move(pNote); }

 private:
  network::servermessages::BookmarkServerData serverData;

 public:
  library::Point2D Coords;
  std::string Note;
};

class BookmarkSharedData {
 public:
  static constexpr const char* KEY = "BookmarkSharedData";
  virtual ~BookmarkSharedData() = default;
  // A copy of the entries, in order.
  virtual std::vector<BookmarkData> GetBookmarkList() const = 0;
};
VYK_TYPE_NAME(BookmarkSharedData, "VYK.Quillon.BookmarkSharedData")

class BookmarkSharedDataInternal final : public BookmarkSharedData {
 public:
  std::vector<BookmarkData> GetBookmarkList() const override { return bookmarkList; }
  void AddBookmark(const network::servermessages::BookmarkServerData& pData) { bookmarkList.emplace_back(pData); }
  void EditBookmark(int32_t pId, const std::string& pNote);
  void RemoveBoomark(int32_t pId);
  void Clear() { bookmarkList.clear(); }

 private:
  std::vector<BookmarkData> bookmarkList;
};

class BookmarkManager final : public BaseGameManager, public di::IDisposable {
 public:
  static constexpr const char* BlobKey = "WarTrackerBlob";
  static constexpr const char* RAIDER_SEARCH_KEY = "RaiderSearch";
  static constexpr const char* RESOURCE_SEARCH_KEY = "ResourceSearch";
  static constexpr const char* PLAYER_SEARCH_KEY = "PlayerSearch";
  static const std::vector<std::string>& SearchFilterContexts();
  static constexpr float FIRST_RETRY_SECONDS = 1.0F;
  static constexpr float LAST_RETRY_SECONDS = 60.0F;

  struct SearchFilterData {
    int32_t searchLevel = 1;
    bool filterOn = false;
    bool operator==(const SearchFilterData&) const = default;
  };
  struct BookmarkData {
    std::string title;
    library::Point2D location;
    int32_t level = 1;
    int32_t type = 0;
  };
  struct SearchTrackerSaveData {
    SearchTrackerSaveData();
    std::map<std::string, SearchFilterData> searchFilters;
    std::vector<BookmarkData> bookmarks;
  };

  BookmarkManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                  std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IBlobManager> pBlobManager,
                  std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                  std::shared_ptr<library::IMainLoopUtility> pMainLoop = nullptr);
  ~BookmarkManager() override;

  static const std::vector<MethodDeclaration<BookmarkManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  // The search tracker's save record.
  void LoadFromBlob(std::function<void()> pDone);
  void SaveToBlob();
  bool AddBookmark(library::Point2D pCell, const std::string& pTitle);
  bool DeleteBookmark(library::Point2D pCell);
  bool HasBookmark(library::Point2D pCell) const;
  // The loaded record (null until the first load has finished); the tracker changes its filters
  // in place and calls SaveToBlob.
  SearchTrackerSaveData* SearchTrackerData() { return searchTrackerSaveData ? &*searchTrackerSaveData : nullptr; }

  const BookmarkSharedDataInternal& SharedData() const { return *sharedData; }
  const std::shared_ptr<library::DataContainer<BookmarkSharedData>>& Container() const { return sharedDataContainer; }
  bool SaveInFlight() const { return saving; }

 private:
  void Listen(bool pOn);
  void RegisterServerListeners() { Listen(true); }
  void UnregisterServerListeners() { Listen(false); }
  void ListenToNotifications(bool pOn);
  void OnCreateBookmark(int64_t pEntityId, std::string pNote);
  void OnCreateEmptyTileBookmark(library::Point2D pCell, std::string pNote);
  void OnEditBookmark(int32_t pId, std::string pNote);
  void OnDeleteBookmark(int32_t pId);
  void OnGetBookmarksNetResponse(const std::shared_ptr<network::servermessages::GetBookmarksNetResponse>& pMessage);
  void OnAddBookmarkNetResponse(const std::shared_ptr<network::servermessages::AddBookmarkNetResponse>& pMessage);
  void OnEditBookmarkNetResponse(const std::shared_ptr<network::servermessages::EditBookmarkNetResponse>& pMessage);
  void OnRemoveBookmarkNetResponse(const std::shared_ptr<network::servermessages::RemoveBookmarkNetResponse>& pMessage);
  void Announce();
  void Write();
  void OnWritten(bool pSucceeded);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::optional<SearchTrackerSaveData> searchTrackerSaveData;
  std::shared_ptr<BookmarkSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<BookmarkSharedData>> sharedDataContainer;
  bool listening = false;
  bool notificationsOn = false;
  bool saving = false;
  bool saveAgain = false;
  float retryDelay = FIRST_RETRY_SECONDS;
  engine::Coroutine retry;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(BookmarkManager, "VYK.Quillon.BookmarkManager")

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const BookmarkManager::SearchFilterData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
              BookmarkManager::SearchFilterData& pValue);
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const BookmarkManager::BookmarkData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BookmarkManager::BookmarkData& pValue);
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const BookmarkManager::SearchTrackerSaveData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
              BookmarkManager::SearchTrackerSaveData& pValue);

}  // namespace vyk::quillon
