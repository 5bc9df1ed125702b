/*
 * Carries two flows that share no data. A bookmark notification becomes a server request, and only
 * the reply changes the shared list, after which Announce tells the container. The search
 * tracker's record is loaded by LoadFromBlob, changed in memory and stored through SaveToBlob,
 * Write and OnWritten, with saving and saveAgain keeping those writes one at a time. Until a load
 * has finished there is no record, so the tracker's add, delete and save calls do nothing.
 * Callbacks that finish later hold a copy of the alive flag and test it before they touch the
 * manager.
 */
#include "map/armies/BookmarkManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/FrameRoutines.h"
#include "log/Debug.h"
#include "map/armies/MessageListening.h"

namespace vyk::quillon {

using namespace network::servermessages;

// The payload types of each key match the parameters of the handler bound to it in
// ListenToNotifications, so a key and its handler have to change together.
const library::NotificationKey<int64_t, std::string> BookmarkNotifications::CREATE_BOOKMARK{
    "BookmarkNotifications.CREATE_BOOKMARK"};
const library::NotificationKey<library::Point2D, std::string> BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK{
    "BookmarkNotifications.CREATE_EMPTY_TILE_BOOKMARK"};
const library::NotificationKey<int32_t, std::string> BookmarkNotifications::EDIT_BOOKMARK{
    "BookmarkNotifications.EDIT_BOOKMARK"};
const library::NotificationKey<int32_t> BookmarkNotifications::DELETE_BOOKMARK{"BookmarkNotifications.DELETE_BOOKMARK"};

namespace {
constexpr std::string_view LOG_FILTER = "Bookmarks";
}

// --- the published record ---

void BookmarkSharedDataInternal::EditBookmark(int32_t pId, const std::string& pNote) {
  // Changes the first entry with this id and only its Note; the note inside ServerData() keeps the
  // text the server first sent.
  const auto found = std::find_if(bookmarkList.begin(), bookmarkList.end(),
                                  [pId](const quillon::BookmarkData& pEntry) { return pEntry.BookmarkId() == pId; });
  if (found != bookmarkList.end()) found->SetNote(pNote);
}

void BookmarkSharedDataInternal::RemoveBoomark(int32_t pId) {
  // Erases the first match only and keeps the order of the rest. AddBookmark does not look for
  // repeated ids, so a second entry with the same id would stay.
  const auto found = std::find_if(bookmarkList.begin(), bookmarkList.end(),
                                  [pId](const quillon::BookmarkData& pEntry) { return pEntry.BookmarkId() == pId; });
  if (found != bookmarkList.end()) bookmarkList.erase(found);
}

// --- the save record and its JSON form ---

const std::vector<std::string>& BookmarkManager::SearchFilterContexts() {
  // Built on the first call and then shared. The order here is also the order in which the
  // categories are written to JSON.
  static const std::vector<std::string> names = {RAIDER_SEARCH_KEY, RESOURCE_SEARCH_KEY, PLAYER_SEARCH_KEY};
  return names;
}

BookmarkManager::SearchTrackerSaveData::SearchTrackerSaveData() {
  // A new record starts with each category at search level 1 and its filter off.
  for (const std::string& name : SearchFilterContexts()) searchFilters.try_emplace(name);
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const BookmarkManager::SearchFilterData& pValue) {
  pContext.WriteMember(pOut, "searchLevel", pValue.searchLevel);
  pContext.WriteMember(pOut, "filterOn", pValue.filterOn);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
              BookmarkManager::SearchFilterData& pValue) {
  pContext.ReadMember(pIn, "searchLevel", pValue.searchLevel);
  pContext.ReadMember(pIn, "filterOn", pValue.filterOn);
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const BookmarkManager::BookmarkData& pValue) {
  pContext.WriteMember(pOut, "title", pValue.title);
  // The cell is stored as a nested object: cell (3, 7) gives x 3 and y 7 under "location".
  // ReadJson below expects the same shape.
  pContext.WriteMember(pOut, "location", nlohmann::ordered_json{{"x", pValue.location.x}, {"y", pValue.location.y}});
  pContext.WriteMember(pOut, "level", pValue.level);
  pContext.WriteMember(pOut, "type", pValue.type);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BookmarkManager::BookmarkData& pValue) {
  pContext.ReadMember(pIn, "title", pValue.title);
  nlohmann::ordered_json location;
  pContext.ReadMember(pIn, "location", location);
  // If the stored location is not an object, the entry keeps the location it already had.
  if (location.is_object()) {
    int32_t x = 0;
    int32_t y = 0;
    pContext.ReadMember(location, "x", x);
    pContext.ReadMember(location, "y", y);
    pValue.location = library::Point2D{x, y};
  }
  pContext.ReadMember(pIn, "level", pValue.level);
  pContext.ReadMember(pIn, "type", pValue.type);
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
               const BookmarkManager::SearchTrackerSaveData& pValue) {
  // The categories in their fixed order, then any other the record holds.
  nlohmann::ordered_json filters = nlohmann::ordered_json::object();
  // ordered_json keeps insertion order, so this pass decides the output order. Walking the
  // std::map alone would sort by name and put PlayerSearch first instead of RaiderSearch.
  for (const std::string& name : BookmarkManager::SearchFilterContexts()) {
    const auto found = pValue.searchFilters.find(name);
    if (found == pValue.searchFilters.end()) continue;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    WriteJson(pContext, entry, found->second);
    filters[name] = std::move(entry);
  }
  for (const auto& [name, filter] : pValue.searchFilters) {
    // Names written by the first pass are skipped, so just the additional ones are appended,
    // sorted by name.
    if (filters.contains(name)) continue;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    WriteJson(pContext, entry, filter);
    filters[name] = std::move(entry);
  }
  pContext.WriteMember(pOut, "searchFilters", filters);
  pContext.WriteMember(pOut, "bookmarks", pValue.bookmarks);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
              BookmarkManager::SearchTrackerSaveData& pValue) {
  // The stored filters are read before the defaults are filled in; try_emplace adds only absent
  // names, so a stored value wins over a default.
  pContext.ReadMember(pIn, "searchFilters", pValue.searchFilters);
  // A category the stored form lacks gets its default entry.
  for (const std::string& name : BookmarkManager::SearchFilterContexts()) pValue.searchFilters.try_emplace(name);
  pContext.ReadMember(pIn, "bookmarks", pValue.bookmarks);
}

// --- the service ---

BookmarkManager::BookmarkManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                 std::shared_ptr<library::IDataCenter> pDataCenter,
                                 std::shared_ptr<IBlobManager> pBlobManager,
                                 std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                 std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      notificationCenter(std::move(pNotificationCenter)),
      blobManager(std::move(pBlobManager)),
      mainLoop(std::move(pMainLoop)),
      sharedData(std::make_shared<BookmarkSharedDataInternal>()) {
  // Without a data centre the container stays null and Announce does nothing, but sharedData is
  // still kept up to date.
  if (dataCenter) {
    sharedDataContainer = dataCenter->CreateDataContainer<BookmarkSharedData>(BookmarkSharedData::KEY, sharedData);
  }
  // Notifications are heard from construction until Dispose, and a reset does not end that. The
  // reply listeners are separate and wait for InitializeManager.
  ListenToNotifications(true);
}

// The flag is cleared before anything else is torn down. Pending callbacks share ownership of it,
// so they can still read it once the manager is gone, and then return without using this.
BookmarkManager::~BookmarkManager() {
  *alive = false;
  Dispose();
}

const std::vector<MethodDeclaration<BookmarkManager>>& BookmarkManager::StartupMethods() {
  static const std::vector<MethodDeclaration<BookmarkManager>> table = {
      {"InitializeManager", &BookmarkManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5), std::nullopt},
      {"ResetManager", &BookmarkManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void BookmarkManager::InitializeManager() {
  // When preparation is refused, no listeners are registered and the initialization is not marked
  // finished.
  if (!PrepareForInitialization(false, false)) return;
  RegisterServerListeners();
  FinishInitialization();
}

void BookmarkManager::ResetManager() {
  // Listeners go first, so no reply can refill the list once it is cleared. This also sets
  // listening back to false, which lets a later InitializeManager register again.
  UnregisterServerListeners();
  sharedData->Clear();
  ResetInitialization();
}

void BookmarkManager::Dispose() {
  ListenToNotifications(false);
  UnregisterServerListeners();
  // Stops a retry that is still waiting out its pause, so it does not start another write after
  // disposal.
  if (mainLoop && retry) mainLoop->StopRoutine(retry);
}

void BookmarkManager::ListenToNotifications(bool pOn) {
  // The flag makes repeated calls harmless: the destructor calls Dispose even if it has already
  // run, and the second pass returns here.
  if (!notificationCenter || notificationsOn == pOn) return;
  notificationsOn = pOn;
  auto& center = *notificationCenter;
  // The delegates are built anew on each call from the same object and method, so the removal
  // below names the same pairs that were added.
  const auto create = library::NotifyDelegate<int64_t, std::string>::From(this, &BookmarkManager::OnCreateBookmark);
  const auto empty =
      library::NotifyDelegate<library::Point2D, std::string>::From(this, &BookmarkManager::OnCreateEmptyTileBookmark);
  const auto edit = library::NotifyDelegate<int32_t, std::string>::From(this, &BookmarkManager::OnEditBookmark);
  const auto remove = library::NotifyDelegate<int32_t>::From(this, &BookmarkManager::OnDeleteBookmark);
  if (pOn) {
    center.AddListener(BookmarkNotifications::CREATE_BOOKMARK, create);
    center.AddListener(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK, empty);
    center.AddListener(BookmarkNotifications::EDIT_BOOKMARK, edit);
    center.AddListener(BookmarkNotifications::DELETE_BOOKMARK, remove);
  } else {
    center.RemoveListener(BookmarkNotifications::CREATE_BOOKMARK, create);
    center.RemoveListener(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK, empty);
    center.RemoveListener(BookmarkNotifications::EDIT_BOOKMARK, edit);
    center.RemoveListener(BookmarkNotifications::DELETE_BOOKMARK, remove);
  }
}

void BookmarkManager::Listen(bool pOn) {
  // Same guard as for notifications. For example, a Dispose after ResetManager finds listening
  // already false and removes nothing twice.
  if (!serverConnection || listening == pOn) return;
  listening = pOn;
  auto& connection = *serverConnection;
  army::ListenTo<GetBookmarksNetResponse>(connection, pOn, this, &BookmarkManager::OnGetBookmarksNetResponse);
  army::ListenTo<AddBookmarkNetResponse>(connection, pOn, this, &BookmarkManager::OnAddBookmarkNetResponse);
  army::ListenTo<EditBookmarkNetResponse>(connection, pOn, this, &BookmarkManager::OnEditBookmarkNetResponse);
  army::ListenTo<RemoveBookmarkNetResponse>(connection, pOn, this, &BookmarkManager::OnRemoveBookmarkNetResponse);
}

void BookmarkManager::OnCreateBookmark(int64_t pEntityId, std::string pNote) {
  // With no connection the request is dropped silently. The shared list is not touched here; the
  // entry appears when the reply brings it.
  if (serverConnection) serverConnection->SendMessage(std::make_shared<AddBookmarkNetRequest>(pEntityId, std::move(pNote)));
}

void BookmarkManager::OnCreateEmptyTileBookmark(library::Point2D pCell, std::string pNote) {
  if (serverConnection) {
    serverConnection->SendMessage(std::make_shared<AddEmptyTileBookmarkNetRequest>(pCell.x, pCell.y, std::move(pNote)));
  }
}

void BookmarkManager::OnEditBookmark(int32_t pId, std::string pNote) {
  // The id and note travel in the request object, from which OnEditBookmarkNetResponse takes them
  // back once the reply arrives.
  if (serverConnection) serverConnection->SendMessage(std::make_shared<EditBookmarkNetRequest>(pId, std::move(pNote)));
}

void BookmarkManager::OnDeleteBookmark(int32_t pId) {
  if (serverConnection) serverConnection->SendMessage(std::make_shared<RemoveBookmarkNetRequest>(pId));
}

void BookmarkManager::Announce() {
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void BookmarkManager::OnGetBookmarksNetResponse(const std::shared_ptr<GetBookmarksNetResponse>& pMessage) {
  // The reply replaces the whole list, so a reply without bookmarks leaves it empty. Announcing
  // once after the loop keeps listeners from being told of a half-filled list.
  sharedData->Clear();
  if (pMessage->bookmarks) {
    for (const auto& bookmark : *pMessage->bookmarks) sharedData->AddBookmark(bookmark);
  }
  Announce();
}

void BookmarkManager::OnAddBookmarkNetResponse(const std::shared_ptr<AddBookmarkNetResponse>& pMessage) {
  // The new entry goes to the end of the list; a reply without one still announces.
  if (pMessage->newBookmark) sharedData->AddBookmark(*pMessage->newBookmark);
  Announce();
}

void BookmarkManager::OnEditBookmarkNetResponse(const std::shared_ptr<EditBookmarkNetResponse>& pMessage) {
  // The cast gives null when the reply has no request or one of another type, and then no entry is
  // changed.
  if (const auto request = std::dynamic_pointer_cast<EditBookmarkNetRequest>(pMessage->Request)) {
    sharedData->EditBookmark(request->bookmarkID, request->newNote);
  }
  Announce();
}

void BookmarkManager::OnRemoveBookmarkNetResponse(const std::shared_ptr<RemoveBookmarkNetResponse>& pMessage) {
  // The removed id likewise comes from the request, not from the reply itself.
  if (const auto request = std::dynamic_pointer_cast<RemoveBookmarkNetRequest>(pMessage->Request)) {
    sharedData->RemoveBoomark(request->bookmarkID);
  }
  Announce();
}

// --- the search tracker's record ---

void BookmarkManager::LoadFromBlob(std::function<void()> pDone) {
  // Without a blob manager the call returns at once and pDone is never run.
  if (!blobManager) return;
  auto read = blobManager->GetData<SearchTrackerSaveData>(BlobKey);
  read->ThenRunInMainThread([this, alive = alive, pDone](const SearchTrackerSaveData& pRecord) {
    if (!*alive) return;
    // The record is replaced as a whole, so changes made in memory but not yet saved are lost. It
    // is installed before pDone runs, so pDone can already use SearchTrackerData().
    searchTrackerSaveData = pRecord;
    if (pDone) pDone();
  })->RecoverInMainThreadWith([](std::exception_ptr) {
    Debug::LogWarning(LOG_FILTER, "The search tracker's saved record could not be read; the loaded one stays.");
  });
}

void BookmarkManager::SaveToBlob() {
  if (!blobManager || !searchTrackerSaveData) return;
  // Calls made during a write only set a flag, so three saves in that time lead to one further
  // write, not three.
  if (saving) {
    saveAgain = true;
    return;
  }
  Write();
}

// Needs a loaded record and a blob manager. SaveToBlob checks both, and saveAgain is set only
// after those checks.
void BookmarkManager::Write() {
  saving = true;
  // This write takes the record as it is now, so earlier requests are covered by it; only a save
  // asked for from here on needs another.
  saveAgain = false;
  std::shared_ptr<library::ITask<void>> written;
  try {
    written = blobManager->SaveData(BlobKey, *searchTrackerSaveData);
  } catch (const std::exception& pError) {
    Debug::LogError(LOG_FILTER, fmt::format("The search tracker's record could not be saved: {}", pError.what()));
    // If saving stayed true here, each later SaveToBlob would only set saveAgain and no write
    // would start.
    saving = false;
    return;
  }
  written->ThenRunInMainThread([this, alive = alive] {
    if (*alive) OnWritten(true);
  })->RecoverInMainThreadWith([this, alive = alive](std::exception_ptr) {
    if (*alive) OnWritten(false);
  });
}

void BookmarkManager::OnWritten(bool pSucceeded) {
  saving = false;
  if (pSucceeded) {
    // A success resets the pause, so the next failure starts again at 1 second instead of where
    // the last series ended.
    retryDelay = FIRST_RETRY_SECONDS;
    if (saveAgain) Write();
    return;
  }
  if (!mainLoop) {
    Debug::LogError(LOG_FILTER, "The search tracker's record could not be saved.");
    // With no way to wait, a save asked for during the failed write is tried at once; otherwise
    // the record stays unsaved until the next SaveToBlob.
    if (saveAgain) Write();
    return;
  }
  // The latest record is written again after a growing pause; saves asked for meanwhile join it.
  saving = true;
  // saving stays true through the pause, so SaveToBlob cannot start a write beside the waiting
  // retry. The current delay is copied before it is doubled, which gives pauses of 1, 2, 4, 8, 16,
  // 32 and then 60 seconds, as 64 is cut to the limit.
  const float delay = retryDelay;
  retryDelay = std::min(retryDelay * 2.0F, LAST_RETRY_SECONDS);
  // The handle is kept so that Dispose can stop the routine.
  retry = mainLoop->StartRoutine(library::FrameRoutines::DelayAfterTime(
      delay,
      [this, alive = alive] {
        if (*alive && searchTrackerSaveData) Write();
      },
      true));
}

bool BookmarkManager::AddBookmark(library::Point2D pCell, const std::string& pTitle) {
  // The check for a record is needed besides HasBookmark, which also returns false when nothing is
  // loaded and would let the push_back reach an empty optional.
  if (!searchTrackerSaveData || HasBookmark(pCell)) return false;
  searchTrackerSaveData->bookmarks.push_back(BookmarkData{pTitle, pCell, 1, 0});
  // The write finishes later, so true means that the entry is in the memory record, not that it
  // has been stored.
  SaveToBlob();
  return true;
}

bool BookmarkManager::DeleteBookmark(library::Point2D pCell) {
  if (!searchTrackerSaveData) return false;
  auto& bookmarks = searchTrackerSaveData->bookmarks;
  const auto found = std::find_if(bookmarks.begin(), bookmarks.end(), [pCell](const BookmarkData& pEntry) {
    return pEntry.location.x == pCell.x && pEntry.location.y == pCell.y;
  });
  // An unknown cell returns before SaveToBlob, so no write is spent on an unchanged record.
  if (found == bookmarks.end()) return false;
  bookmarks.erase(found);
  SaveToBlob();
  return true;
}

// Looks only at the tracker's own bookmarks; a server bookmark on the same cell does not count.
bool BookmarkManager::HasBookmark(library::Point2D pCell) const {
  if (!searchTrackerSaveData) return false;
  return std::any_of(searchTrackerSaveData->bookmarks.begin(), searchTrackerSaveData->bookmarks.end(),
                     [pCell](const BookmarkData& pEntry) {
                       return pEntry.location.x == pCell.x && pEntry.location.y == pCell.y;
                     });
}

}  // namespace vyk::quillon
