#pragma once
// NewsManager: the game's news items (the news table of the game data) in the news pop-up, and
// the per-player list of the items already seen, so that the ordinary pop-up (ShowNews) shows
// each item once. The pop-up is the generic content window on the layer "NewsPopup" with the
// content "NewsPopup", gestures blocked, and the content context
//   "title"        the text id "NewsTitle"
//   "description"  the text id "NewsDescription"
//   "content"      one dictionary per item, in table order: {"LocNameReference": its text id}
//
// The seen ids live in the blob "NewsBlob" (a CompressedStorageData of the ViewedNewsDataStorage:
// the Base64 of the ids' Protocol Buffers bytes), in the order they were seen.
//
//   InitializeManager  start-up job "VYK.Quillon.News.NewsManager::InitializeManager" (a routine,
//                      regular manager, level 5, after the player base, the HUDs, the preloaded UI,
//                      the base's world UI and the blob store): reads the blob; a key without text
//                      starts an empty list
//   Reset              (any reset) forgets the loaded ids; showNews keeps its value
//
// Guarantees:
//   - The pop-up opens on the current game stack of the window manager that the service container
//     holds at that moment (the window system comes up after the service); without one nothing
//     opens, and ShowNews then marks nothing.
//   - ShowNews before the start-up job has loaded the seen ids (or after a reset) does nothing: it
//     cannot tell seen from unseen, and marking would write over the stored list. ShowAllNews
//     works at any time.
//   - Seen ids only grow; each new id is appended once. A ShowNews that shows something saves
//     once; one that shows nothing saves nothing.
//   - Saves go through one BlobSaver: one write in flight, the latest list next, failed writes
//     retried with a back-off on the scheduler's real time.
//   - A stored blob that cannot be read (text that is no storage record, no Base64, or bytes that
//     do not decode) is logged as an error naming the key and its reason, and is never written
//     over in that run: the items count as unseen, those shown are remembered in memory only, so
//     the run shows each once and the stored text stays for a later run to read.
//   - The context is built afresh on each call, so a pop-up already open keeps the list it was
//     given.
//
// Main thread only.

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/runtime/IScheduler.h"
#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "core/Value.h"
#include "records/ViewedNewsDataStorage.h"
#include "logic/actions/INewsManager.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/CompressedStorageData.h"
#include "social/quests/BlobSaver.h"

namespace vyk::quillon {

class IBlobManager;
class IGameData;

namespace news {

using ViewedNewsDataStorage = data::NewsManager::ViewedNewsDataStorage;

class NewsManager final : public BaseGameManager, public INewsManager, public di::IDisposable {
 public:
  static constexpr std::string_view VIEWED_NEWS_BLOB_KEY = "NewsBlob";

  NewsManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
              std::shared_ptr<library::IScheduler> pRetryScheduler = nullptr);

  static const std::vector<MethodDeclaration<NewsManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void Reset();

  void SetShowNews(bool pShow) override;
  void ShowNews() override;
  void ShowAllNews() override;
  void Dispose() override {}

  bool ShowsNews() const { return showNews; }
  // The seen ids in the order they were seen; empty before the start-up job.
  const std::vector<int32_t>& SeenIds() const { return seenIds; }
  // Whether the stored blob could not be read this run (it is then never written over).
  bool StoredBlobUnreadable() const { return storedBlobUnreadable; }
  // The content context of the pop-up last built; empty before the first.
  const library::ValueDictionaryPtr& ModelContext() const { return modelContext; }

 private:
  // Builds the pop-up's context; without pShowAll skips seen items and marks the others seen.
  // Answers whether any id was marked.
  bool GenerateModelContext(bool pShowAll);
  void OpenPopup();
  void Save();

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<CompressedStorageData<ViewedNewsDataStorage>> viewedNewsDataStorage;
  std::vector<int32_t> seenIds;
  std::unordered_set<int32_t> seenIdSet;
  bool storedBlobUnreadable = false;
  bool showNews = true;
  std::shared_ptr<BlobSaver> saver;
  library::ValueListPtr newsContent = std::make_shared<library::ValueList>();
  library::ValueDictionaryPtr modelContext = std::make_shared<library::ValueDictionary>();
};
VYK_TYPE_NAME(NewsManager, "VYK.Quillon.News.NewsManager")

}  // namespace news
}  // namespace vyk::quillon
