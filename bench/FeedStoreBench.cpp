// The feed store against the plainest code doing the same work: one sqlite3 connection, the
// store's own statements prepared once, the same serializer for the blobs.
//   StoreEvents/100             FeedEventStorage::StoreEvents of 100 events
//   PlainStoreEvents/100        the same rows through a bare prepared INSERT loop
//   RetrieveEventsInIdRange/100 FeedEventStorage::RetrieveEventsInIdRange of 100 events
//   PlainRetrieve/100           the same SELECT stepped and decoded by hand
// Target: the store within 1.5x of the plain loop.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "player/DatabaseUtil.h"
#include "social/feed/FeedEventStorage.h"
#include "social/feed/FeedItemContents.h"

namespace {

using namespace vyk::quillon;
using namespace vyk::quillon::feed;

// The same group is stamped on every event and used in the queries. A different group in either
// place would leave the read benchmarks with nothing to find.
const FeedGroup GROUP = FeedGroup::AllianceChat(4242);
// Larger than 32 bits can hold, so it has to be bound as a 64-bit value.
constexpr int64_t PLAYER = 5'000'000'001;

// The process id in the name keeps runs at the same time apart. A file left by an earlier run is
// removed first, so the tables are created in an empty database.
std::string FreshDatabase(const char* pName) {
  const auto path = std::filesystem::temp_directory_path() / (std::string(pName) + "-" + std::to_string(::getpid()) + ".dat");
  std::filesystem::remove(path);
  DatabaseUtil::CreateDatabase(path.string(), FeedDatabaseCreationStatements());
  return path.string();
}

// Ids run from 1 to pCount and the times lie one millisecond apart: event 100 is stamped
// 1,700,000,000,100. The read benchmarks rely on these ids when they ask for the range from 0 to
// pCount.
std::vector<std::shared_ptr<FeedEvent>> Events(int64_t pCount) {
  std::vector<std::shared_ptr<FeedEvent>> events;
  for (int64_t id = 1; id <= pCount; ++id) {
    auto body = std::make_shared<GenericChatFeedContent>(
        "A line of alliance chat number " + std::to_string(id),
        std::make_shared<GenericPlayerData>(1001, "Leader", 3, 2, std::make_shared<GenericAllianceData>(4242, "A", "T")));
    body->Category = 300;
    body->RawData = {{"category", 300}, {"message", body->Message}, {"player", {{"id", 1001}, {"name", "Leader"}}}};
    auto event = std::make_shared<FeedEvent>();
    const auto time = FromEpochMilliseconds(1'700'000'000'000 + id);
    event->SetContent(id, time, GROUP, FeedEventCategory::AllianceChatMessage, 1001, 0, body, ToTicks(time));
    events.push_back(event);
  }
  return events;
}

// SQLite numbers its parameters from 1. A list of six values fills parameters 1 to 6, and the
// caller binds the later ones itself.
void Bind(sqlite3_stmt* pStatement, const std::vector<int64_t>& pValues) {
  int index = 1;
  for (int64_t value : pValues) sqlite3_bind_int64(pStatement, index++, value);
}

void StoreEventsBench(benchmark::State& pState) {
  const auto path = FreshDatabase("feedbench-store");
  FeedEventStorage storage(path);
  storage.SetPlayerId(PLAYER);
  const auto events = Events(pState.range(0));
  // Each iteration stores the same events with the same ids again, so only the first one meets an
  // empty table.
  for (auto _ : pState) benchmark::DoNotOptimize(storage.StoreEvents(events));
  std::filesystem::remove(path);
}
BENCHMARK(StoreEventsBench)->Name("StoreEvents")->Arg(100)->Unit(benchmark::kMillisecond);

void PlainStoreEvents(benchmark::State& pState) {
  const auto path = FreshDatabase("feedbench-plain-store");
  const auto events = Events(pState.range(0));
  FeedEventSerializer serializer;
  // Opening, preparing and closing are inside the timed part, but happen once per batch and not
  // once per row.
  for (auto _ : pState) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, FeedEventStorage::INSERT, -1, &insert, nullptr);
    for (const auto& event : events) {
      int64_t pos = 0, length = 0;
      // Writes into the serializer's own buffer, which the next event overwrites. Length tells how
      // many bytes from the start of Buffer() make up the blob.
      serializer.SerializeInBuffer(*event, pos, length);
      // A statement that has been stepped refuses new bindings until it is reset. A reset keeps
      // the old values, so they are cleared separately.
      sqlite3_reset(insert);
      sqlite3_clear_bindings(insert);
      Bind(insert, {PLAYER, event->Id, 300, 4, GROUP.SubCategory, 0});
      // SQLITE_TRANSIENT makes SQLite take its own copy, so reusing the serializer's buffer can't
      // change a bound blob.
      sqlite3_bind_blob64(insert, 7, serializer.Buffer(), static_cast<sqlite3_uint64>(length), SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 8, ToFileTime(event->Timestamp));
      sqlite3_step(insert);
    }
    // Must come before the close: sqlite3_close refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
  std::filesystem::remove(path);
}
BENCHMARK(PlainStoreEvents)->Arg(100)->Unit(benchmark::kMillisecond);

void RetrieveBench(benchmark::State& pState) {
  const auto path = FreshDatabase("feedbench-read");
  FeedEventStorage storage(path);
  storage.SetPlayerId(PLAYER);
  // Fills the table before the timed loop, so only reading is measured.
  storage.StoreEvents(Events(pState.range(0)));
  for (auto _ : pState) {
    std::vector<std::shared_ptr<FeedEvent>> read;
    storage.RetrieveEventsInIdRange(0, pState.range(0), GROUP, read);
    benchmark::DoNotOptimize(read.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(RetrieveBench)->Name("RetrieveEventsInIdRange")->Arg(100)->Unit(benchmark::kMicrosecond);

void PlainRetrieve(benchmark::State& pState) {
  const auto path = FreshDatabase("feedbench-plain-read");
  {
    // The inner scope ends the storage object before the loop starts, so it exists only to fill
    // the table.
    FeedEventStorage storage(path);
    storage.SetPlayerId(PLAYER);
    storage.StoreEvents(Events(pState.range(0)));
  }
  FeedEventSerializer serializer;
  for (auto _ : pState) {
    std::vector<std::shared_ptr<FeedEvent>> read;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, FeedEventStorage::RETRIEVE_EVENT_BY_ID_RANGE, -1, &select, nullptr);
    // Parameters 1 to 3 are the player and the two ends of the id range. The next three select the
    // group, with the same values that PlainStoreEvents binds for its parameters 4 to 6.
    Bind(select, {PLAYER, 0, pState.range(0)});
    sqlite3_bind_int(select, 4, 4);
    sqlite3_bind_int64(select, 5, GROUP.SubCategory);
    sqlite3_bind_int(select, 6, 0);
    // Anything other than a row ends the loop, the normal end and an error alike.
    while (sqlite3_step(select) == SQLITE_ROW) {
      // The pointer is valid only until the next step, so the bytes are copied out at once. They
      // go into the serializer's buffer because DeserializeFromBuffer reads from there, starting
      // at 0.
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
      const int length = sqlite3_column_bytes(select, 0);
      std::copy(data, data + length, serializer.Buffer());
      read.push_back(serializer.DeserializeFromBuffer(0, length));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(read.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(PlainRetrieve)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
