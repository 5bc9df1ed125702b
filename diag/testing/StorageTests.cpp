/*
 * Runs the feed and cache databases from scene components and shows the results in the device log
 * or a debug panel. The two feed tests do all their work inside Start. The cache debugger spreads
 * a run over frames: the panel parses its fields, starts a coroutine, and that coroutine queues
 * writes and then polls reads. A keeper object in the coroutine holds the cache and its tasks
 * together, so a run that stops early cannot drop the cache under a working thread.
 */
#include "diag/testing/StorageTests.h"

#if defined(VYK_DEBUG)

#include <charconv>
#include <chrono>
#include <thread>
#include <exception>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "player/AsyncDatabaseCache.h"
#include "player/DatabaseUtil.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "social/feed/FeedEventStorage.h"
#include "social/feed/FeedGroup.h"

namespace vyk::quillon::debug {

using engine::GUI;
using feed::FeedEvent;
using feed::FeedEventRangeStorage;
using feed::FeedEventStorage;
using feed::FeedGroup;
using feed::FeedRange;

namespace {
// A whole 32-bit number, or none.
std::optional<int> ParseCount(const std::string& pText) {
  int value = 0;
  const char* begin = pText.data();
  const char* end = begin + pText.size();
  const auto [rest, error] = std::from_chars(begin, end, value);
  // The parse must use up the whole text: "30" gives 30, while "30x" stops at the x and an empty
  // field has no digits, so both give none. "3000000000" does not fit an int and is refused
  // through the error code.
  if (error != std::errc() || rest != end || begin == end) return std::nullopt;
  return value;
}

// Throws the failure again to learn its type. The nested handler has to come first: an exception
// made by std::throw_with_nested also matches its own base, and the std::exception handler would
// then lose the inner cause. pInner is written only when that cause is a std::exception.
std::string MessageOf(const std::exception_ptr& pFailure, std::string* pInner) {
  try {
    std::rethrow_exception(pFailure);
  } catch (const std::nested_exception& nested) {
    try {
      nested.rethrow_nested();
    } catch (const std::exception& inner) {
      if (pInner != nullptr) *pInner = inner.what();
    } catch (...) {
    }
    // The nested part and the message part are sibling bases of one object, hence the dynamic_cast
    // across.
    if (const auto* outer = dynamic_cast<const std::exception*>(&nested)) return outer->what();
    return "unknown failure";
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown failure";
  }
}
using TextCache = AsyncLongKeyedDatabaseCache<std::string>;

// Keeps the cache alive until every task it started has finished: the tasks' bodies use it. A
// run cut short (its object deactivated or destroyed) hands the cache to the main loop, which
// drops it once the tasks are done.
struct CacheKeeper {
  std::shared_ptr<TextCache> cache;
  std::vector<std::shared_ptr<library::ITask<void>>> tasks;

  bool AllFinished() const {
    for (const auto& task : tasks) {
      if (task && !task->IsFinished()) return false;
    }
    return true;
  }
  // Takes both arguments by value, so the routine's own frame owns them after the keeper that
  // started it is gone.
  static engine::Routine DropWhenDone(std::shared_ptr<TextCache> pCache, std::vector<std::shared_ptr<library::ITask<void>>> pTasks) {
    CacheKeeper keeper{std::move(pCache), std::move(pTasks)};
    while (!keeper.AllFinished()) co_await engine::WaitForNextFrame{};
    keeper.tasks.clear();
  }
  ~CacheKeeper() {
    // With all tasks finished, as at the end of a full run, the cache is simply released here.
    if (!cache || AllFinished()) return;
    if (library::MainLoopUtility::HasInstance()) {
      library::MainLoopUtility::Instance()->StartRoutine(DropWhenDone(std::move(cache), std::move(tasks)));
      return;
    }
    // No main loop left: wait for the workers (a developer tool's last moments).
    while (!AllFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};
}  // namespace

void FeedEventStorageTest::Start() {
  FeedEventStorage storage(DatabaseUtil::GetDatabasePath(DATABASE));
  storage.SetPlayerId(0);
  std::vector<std::shared_ptr<FeedEvent>> events;
  storage.RetrieveEventsInIdRange(0, 100, FeedGroup::Global(), events);
  for (const auto& event : events) {
    if (event) {
      engine::EngineLog::DeviceDebugLog("FeedEvent " + std::to_string(event->Id) + " " + event->Group.ToString());
    }
  }
}

void FeedEventRangeStorageTest::Start() {
  const std::string path = DatabaseUtil::GetDatabasePath(DATABASE);
  // An existing file is kept with its ranges, so the logged gaps depend on what it already holds.
  if (!DatabaseUtil::DatabaseExists(path)) {
    DatabaseUtil::CreateDatabase(path, std::vector<std::string>{FeedEventRangeStorage::CREATE_TABLE});
  }
  FeedEventRangeStorage storage(path);
  storage.SetPlayerId(0);
  std::vector<FeedRange> ranges;
  storage.GetEmptyRanges(FeedGroup::Global(), 35, 80, ranges);
  for (const FeedRange& range : ranges) engine::EngineLog::DeviceDebugLog(range.ToString());
}

// A run belongs to the source's coroutine. A copied running flag would leave the copy's panel
// disabled, with no run of its own to clear it.
void AsyncDatabaseCacheDebugger::RemapCopiedParts(const engine::CloneRemap&) {
  textArea.clear();
  isRunningTest = false;
  ownsMainLoop = false;
}

void AsyncDatabaseCacheDebugger::Start() {
  if (!library::MainLoopUtility::HasInstance()) {
    auto* heartbeat = gameObject()->AddComponent<library::EngineGuiHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, this, 1000);
    ownsMainLoop = true;
  }
  textArea.clear();
}

// Checks both fields before anything starts, so a refusal leaves the text area and the running
// flag untouched. The default fields give PerformTest(1, 30).
bool AsyncDatabaseCacheDebugger::StartTest() {
  const auto threads = ParseCount(threadCountText);
  const auto entries = ParseCount(dbEntriesText);
  // A runner without threads would never answer a read: refused like negative counts.
  if (!threads || !entries || *threads < 1 || *entries < 0) {
    engine::EngineLog::DeviceDebugLog(INVALID);
    return false;
  }
  StartCoroutine(PerformTest(*threads, *entries));
  return true;
}

engine::Routine AsyncDatabaseCacheDebugger::PerformTest(int pThreadCount, int pDbEntries) {
  isRunningTest = true;
  textArea.clear();
  co_await engine::WaitForNextFrame{};
  auto runner = std::make_shared<library::TaskRunner>(library::MainLoopUtility::Instance(), pThreadCount);
  const std::string path = DatabaseUtil::GetDatabasePath(DATABASE);
  // Starts from no file, so that texts of an earlier run cannot answer this run's reads.
  DatabaseUtil::DeleteDatabase(path);
  {
    CacheKeeper keeper{std::make_shared<TextCache>(path, runner, 2147483647), {}};
    for (int i = 0; i < pDbEntries; ++i) keeper.tasks.push_back(keeper.cache->Put(i, "Data entry " + std::to_string(i)));
    for (int i = 0; i < pDbEntries;) {
      auto read = keeper.cache->TryGet(i, std::string());
      // Reads are kept beside the writes: a run cut short while waiting must still hold the cache
      // for the read in progress.
      keeper.tasks.push_back(read);
      while (!read->IsFinished()) co_await engine::WaitForNextFrame{};
      if (const std::exception_ptr failure = read->Exception()) {
        std::string inner;
        const std::string message = MessageOf(failure, &inner);
        // Each insert goes to the top, so the inner line is put in first and ends up below the
        // "Error:" line.
        if (!inner.empty()) textArea.insert(0, "Inner Error: " + inner + "\n");
        textArea.insert(0, "Error: " + message + "\n");
        // Leaves only the read loop; the writes still pending are waited for below.
        break;
      }
      const std::string text = read->Result();
      if (text.empty()) continue;  // the write has not landed yet: ask again
      textArea.insert(0, "Retrieved text: " + text + "\n");
      // Moves on only after a text arrived, so a retry asks for the same entry.
      ++i;
      co_await engine::WaitForNextFrame{};
    }
    while (!keeper.AllFinished()) co_await engine::WaitForNextFrame{};
  }
  // Cleared after the keeper's block has closed, so the panel opens again only once this run's
  // cache has been let go.
  isRunningTest = false;
}

void AsyncDatabaseCacheDebugger::OnGUI() {
  const bool enabled = GUI::enabled();
  // Disabling the controls is what keeps the panel from starting a second run during the first.
  GUI::SetEnabled(!isRunningTest);
  GUI::BeginHorizontal();
  if (GUI::Button("Start", 0)) StartTest();
  GUI::Space(20);
  GUI::Label("Threads:");
  threadCountText = GUI::TextField(threadCountText, 50);
  GUI::Label("DB Entries:");
  dbEntriesText = GUI::TextField(dbEntriesText, 50);
  GUI::EndHorizontal();
  // Restored before the text area, which therefore follows the caller's state and not the run's.
  GUI::SetEnabled(enabled);
  GUI::TextArea(textArea, 300, 400);
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
