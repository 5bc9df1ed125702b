#pragma once
// Developer scene components that exercise the client's SQLite stores in test scenes:
//
//   - FeedEventStorageTest: when it starts, reads the global feed group's events with ids 0 to
//     100 from "feed_database.db" (player 0) and writes each, in id order, to the engine's log.
//   - FeedEventRangeStorageTest: when it starts, makes "feed_ranges.db" with its range table when
//     missing, and writes the global group's empty ranges between 35 and 80 ("[a -> b]") to the
//     engine's log.
//   - AsyncDatabaseCacheDebugger: a panel (drawn in every GUI pass) with "Start", the thread and
//     entry counts, and a text area. A run deletes "db_name.db", makes an expiring cache of texts
//     there on a task runner of that many threads, writes entries 0 .. n-1 ("Data entry <i>")
//     without waiting, then reads them back in order, one per frame, putting "Retrieved text: ..."
//     at the top of the text area; a read that finds nothing yet is asked again. A failed read puts
//     "Error: ..." on top and ends the run. A thread count below 1, a negative entry count or a
//     field that is not a whole number is refused ("Invalid thread count or DB entry values.").
//     Reads wait frame by frame on their task; the frame never blocks. With no main-loop utility
//     in the scene, the debugger makes one on a GUI heartbeat of its own object.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::debug {

class FeedEventStorageTest final : public engine::Cloneable<FeedEventStorageTest> {
 public:
  static constexpr const char* DATABASE = "feed_database.db";

 protected:
  void Start() override;
};

class FeedEventRangeStorageTest final : public engine::Cloneable<FeedEventRangeStorageTest> {
 public:
  static constexpr const char* DATABASE = "feed_ranges.db";

 protected:
  void Start() override;
};

class AsyncDatabaseCacheDebugger final : public engine::Cloneable<AsyncDatabaseCacheDebugger> {
 public:
  static constexpr const char* DATABASE = "db_name.db";
  static constexpr const char* INVALID = "Invalid thread count or DB entry values.";

  std::string threadCountText = "1";
  std::string dbEntriesText = "30";

  // A copy keeps the two fields and none of a run: it starts idle with an empty text area.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  // False (and logged) for counts it refuses.
  bool StartTest();
  bool IsRunningTest() const { return isRunningTest; }
  const std::string& TextArea() const { return textArea; }

 protected:
  void Start() override;
  void OnGUI() override;

 private:
  engine::Routine PerformTest(int pThreadCount, int pDbEntries);

  std::string textArea;
  bool isRunningTest = false;
  bool ownsMainLoop = false;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
