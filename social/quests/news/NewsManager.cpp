/*
 * Remembers which news rows have been put before the player and opens a pop-up with the rest.
 * InitializeManager loads the seen ids from a blob, ShowNews builds a model context from the
 * unseen rows, marks them, saves and opens the window, and ShowAllNews lists all rows without
 * marking. The ids live twice, in seenIds for the stored order and in seenIdSet for quick lookup,
 * and the two must change together. Until initialization has set viewedNewsDataStorage, ShowNews
 * and the save callback do nothing.
 */
#include "social/quests/news/NewsManager.h"

#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "data/core/NewsGameData.h"
#include "log/Debug.h"

namespace vyk::quillon::news {

namespace {
constexpr std::string_view kFilter = "Quests";
}  // namespace

NewsManager::NewsManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                         std::shared_ptr<library::IScheduler> pRetryScheduler)
    : gameData(std::move(pGameData)), blobManager(std::move(pBlobManager)) {
  // The callback holds a plain this pointer, so it must not run once the manager is destroyed.
  saver = BlobSaver::Create(std::string(VIEWED_NEWS_BLOB_KEY), std::move(pRetryScheduler),
                            [this]() -> std::shared_ptr<library::ITask<void>> {
                              // An unreadable stored list is kept as it is for this run.
                              if (!blobManager || !viewedNewsDataStorage || storedBlobUnreadable) return nullptr;
                              // The ids are copied into the storage when the callback runs, so a
                              // save carries all those marked up to then.
                              viewedNewsDataStorage->SetData(ViewedNewsDataStorage{seenIds});
                              return blobManager->SaveDataStorage(viewedNewsDataStorage);
                            });
}

const std::vector<MethodDeclaration<NewsManager>>& NewsManager::StartupMethods() {
  static const std::vector<MethodDeclaration<NewsManager>> table = {
      {"InitializeManager", &NewsManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"PLAYER_BASE_BUILDINGS", "GAME_HUDS", "PRELOAD_UI", "UI_PLAYER_BASE_WORLD_UI",
                                    "BLOB_MANAGER_READY"}),
       std::nullopt},
      {"Reset", &NewsManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine NewsManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  using Record = CompressedStorageData<ViewedNewsDataStorage>;
  const std::string key(VIEWED_NEWS_BLOB_KEY);
  std::shared_ptr<library::ITask<std::shared_ptr<Record>>> read;
  std::string failure;
  // A read can fail by throwing here or later through its task; both leave their text in failure,
  // which decides below whether the blob counts as unreadable.
  try {
    if (blobManager) read = blobManager->GetDataStorage<Record>(key);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  while (read && !read->IsFinished()) co_await engine::WaitForNextFrame{};
  std::shared_ptr<Record> stored;
  if (read && read->Exception()) {
    failure = FailureText(read->Exception());
  } else if (read) {
    stored = read->Result();
    // A record whose data is null counts as unreadable, while a read that ends without a record is
    // no failure and simply starts an empty list.
    if (stored && !stored->Data()) failure = "its ids do not decode";
  }
  seenIds.clear();
  seenIdSet.clear();
  storedBlobUnreadable = !failure.empty();
  if (storedBlobUnreadable) {
    Debug::LogError(kFilter, fmt::format("The blob \"{}\" cannot be read ({}); every news item counts as unseen and the "
                                         "stored text is left as it is.",
                                         key, failure));
    stored = nullptr;
  }
  // A fresh record is made after a failed read too, so news can still be shown in this run;
  // storedBlobUnreadable then keeps the callback from writing it over the stored one.
  if (!stored) {
    stored = std::make_shared<Record>(key);
    stored->SetData(ViewedNewsDataStorage{});
  }
  viewedNewsDataStorage = std::move(stored);
  for (const int32_t id : viewedNewsDataStorage->Data()->ids) {
    // Repeated ids are dropped and the first order is kept: 4, 7, 4 becomes 4, 7.
    if (seenIdSet.insert(id).second) seenIds.push_back(id);
  }
  FinishInitialization();
}

// The containers are replaced, not cleared, because a window may still share the old ones.
// showNews keeps its value across a reset.
void NewsManager::Reset() {
  viewedNewsDataStorage = nullptr;
  seenIds.clear();
  seenIdSet.clear();
  storedBlobUnreadable = false;
  newsContent = std::make_shared<library::ValueList>();
  modelContext = std::make_shared<library::ValueDictionary>();
  ResetInitialization();
}

// Returns whether ids were newly marked and so need saving. With rows 1, 2, 3 and ids 1, 2 seen,
// the content gets one entry for row 3 and the result is true; with pShowAll it gets three entries
// and the result is false.
bool NewsManager::GenerateModelContext(bool pShowAll) {
  // New containers each time: an open pop-up keeps the context it was opened with.
  newsContent = std::make_shared<library::ValueList>();
  modelContext = std::make_shared<library::ValueDictionary>();
  modelContext->insert_or_assign("title", library::Value(std::string("NewsTitle")));
  modelContext->insert_or_assign("description", library::Value(std::string("NewsDescription")));
  modelContext->insert_or_assign("content", library::Value(newsContent));
  const auto table = gameData ? gameData->News() : nullptr;
  // The context already has its title, description and empty content here, so ShowAllNews can
  // still open a window without a table.
  if (!table) return false;
  bool marked = false;
  for (const data::NewsData& row : table->GetAllNews()) {
    if (!pShowAll && seenIdSet.contains(row.Id)) continue;
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("LocNameReference", library::Value(row.LocReference.value_or(std::string())));
    newsContent->push_back(library::Value(std::move(entry)));
    if (!pShowAll) {
      seenIdSet.insert(row.Id);
      seenIds.push_back(row.Id);
      marked = true;
    }
  }
  return marked;
}

void NewsManager::OpenPopup() {
  const auto windows = library::GameContainer::Resolve<IWindowUIManager>();
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<VariableContentUIData>("NewsPopup", true, "NewsPopup", modelContext));
}

void NewsManager::SetShowNews(bool pShow) {
  showNews = pShow;
  if (showNews) ShowNews();
}

void NewsManager::ShowNews() {
  if (!showNews || !viewedNewsDataStorage) return;
  // Nothing is marked while no pop-up could show it.
  const auto windows = library::GameContainer::Resolve<IWindowUIManager>();
  if (!windows || windows->CurrentGameStack() == nullptr) return;
  // Marking and saving come before the window opens, so a row is offered by this path once,
  // whether or not the player reads it.
  if (GenerateModelContext(false)) Save();
  if (newsContent->empty()) return;
  OpenPopup();
}

// Works regardless of showNews. The result is ignored because this mode marks nothing, so there is
// nothing to save.
void NewsManager::ShowAllNews() {
  GenerateModelContext(true);
  OpenPopup();
}

void NewsManager::Save() { saver->Save(); }

}  // namespace vyk::quillon::news
