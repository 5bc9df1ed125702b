#pragma once
// MockFeedServerConnection: a stand-in game-server connection for working on the event feed
// without a server. A feature sends to it exactly as to the real connection; instead of a socket
// it answers the feed's page requests and its last-chat request from a local SQLite file of
// generated chat events, and it can publish one stored event at a time as a server push.
//
// Every group has a head, the highest event id published in it: requests see only events up to
// the head, and a push publishes the next stored event after it.
//
//   - PopulateDatabase stores 6000 generated chat events (ids 1..6000; event 3000 is "now", lower
//     ids lie in the past by one minute each, higher ones in the future), records the count in
//     the preference "__feed_mock_event_count__" and sets every known group's head to its first
//     stored id at or above 3000 (0 for none).
//   - Heads are kept in the preference "__feed_mock_latest_feed_id_for_groups__" (a JSON array of
//     {"group": {...}, "index": n}); they are read once, at construction, and rewritten on every
//     change. Text that does not read as that array counts as no heads.
//   - Answers go through the connection base's received queue, so they reach the caller on the
//     main thread like replies (same id) or, for a push, like a server push (id -1). A request
//     of a kind the mock does not answer, or for a group whose head is negative, stays pending
//     until the base's request life (12 s) runs out.
//   - Before any heads exist (no saved list, no population) every group counts as a group
//     without an entry: its head reads -1, its requests go unanswered, nothing is pushed.
//   - Deleting the database keeps the heads; the table is made only when a mock is constructed
//     while the file is missing.
//
// MockFeedRandomizer: names and chat lines from two built-in text resources (one entry per line;
// empty lines are skipped), and six fixed friends. With a file missing or empty its choice is
// the empty text.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/QuillonBaseServerConnection.h"
#include "social/feed/FeedEvent.h"
#include "social/feed/FeedEventStorage.h"
#include "social/feed/FeedGroup.h"

namespace vyk::quillon::debug {

class MockFeedRandomizer {
 public:
  // Built-in resources (engine::Resources names, without extension).
  static constexpr const char* NAMES_FILE = "Debug/Testing/names";
  static constexpr const char* MESSAGES_FILE = "Debug/Testing/sms_corpus";
  static constexpr size_t FRIEND_COUNT = 6;

  struct FriendData {
    std::string Name;
    int64_t Id = 0;
  };

  void LoadFiles();
  // A uniformly chosen line of the message file.
  std::string GetRandomChatMessage() const;
  // A uniformly chosen line of the names file, its first letter upper-cased.
  std::string GetRandomName() const;
  FriendData GetRandomFriend() const;
  static const std::array<int64_t, FRIEND_COUNT>& FriendIds() { return friendId; }
  static const std::array<const char*, FRIEND_COUNT>& FriendNames() { return friendName; }

  const std::vector<std::string>& Names() const { return namesArray; }
  const std::vector<std::string>& Messages() const { return msgsArray; }

 private:
  static const std::array<int64_t, FRIEND_COUNT> friendId;
  static const std::array<const char*, FRIEND_COUNT> friendName;

  std::vector<std::string> namesArray;
  std::vector<std::string> msgsArray;
};

// A plain feed event for tests: no sender, recipient or body; stamped with the moment it is made.
class MockFeedEvent : public feed::FeedEvent {
 public:
  MockFeedEvent(int32_t pId, feed::FeedGroup pGroup, feed::FeedEventCategory pEventType);
};

class MockFeedServerConnection final : public network::QuillonBaseServerConnection {
 public:
  static constexpr const char* DEFAULT_DB_NAME = "mock_connection.db";
  static constexpr const char* PLAYER_PREF_EVENT_COUNT = "__feed_mock_event_count__";
  static constexpr const char* PLAYER_PREF_LATEST_FEED_ID_FOR_GROUPS = "__feed_mock_latest_feed_id_for_groups__";
  static constexpr int32_t EVENT_COUNT = 6000;
  static constexpr int64_t TIME_PIVOT = 3000;
  static constexpr int64_t RECIPIENT = 54321;
  static constexpr int64_t PUBLIC_SENDER = 12345;

  struct FeedGroupIndex {
    feed::FeedGroup group;
    int64_t index = 0;
  };

  MockFeedServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                           const std::string& pDbFileName = DEFAULT_DB_NAME,
                           std::shared_ptr<network::IMonotonicClock> pClock = network::IMonotonicClock::Steady());

  // False when the events could not be stored (the heads and the count are then left alone).
  bool PopulateDatabase();
  void DeleteDatabase() { DeleteDatabase(dbFilePath); }
  // The name in the persistent data folder (a full path unchanged).
  static void DeleteDatabase(const std::string& pDbName);
  static int32_t GetEventCount();
  int64_t GetLatestFeedId(const feed::FeedGroup& pFeedGroup) const;
  bool SetLatestFeedId(int64_t pNextId, const feed::FeedGroup& pGroup);
  void SimulateServerFeedPush(const feed::FeedGroup& pFeedGroup);

  const std::string& DatabaseFilePath() const { return dbFilePath; }
  const std::optional<std::vector<FeedGroupIndex>>& Heads() const { return allIndexes; }
  feed::FeedEventStorage& Storage() { return storage; }
  MockFeedRandomizer& Randomizer() { return randomizer; }

 protected:
  void QueueMessageSending(const std::shared_ptr<network::servermessages::BaseMessage>& pMessage) override;

 private:
  FeedGroupIndex* FindEntry(const feed::FeedGroup& pGroup);
  const FeedGroupIndex* FindEntry(const feed::FeedGroup& pGroup) const;
  void InitializeLatestFeedIds(int64_t pPivot);
  void LoadLatestFeedIds();
  void SaveLatestFeedIds() const;
  std::shared_ptr<network::servermessages::BaseMessage> AnswerPage(
      const network::servermessages::BaseMessage& pRequest);
  std::shared_ptr<network::servermessages::BaseMessage> AnswerLastChat();

  std::string dbFilePath;
  feed::FeedEventStorage storage;
  MockFeedRandomizer randomizer;
  std::optional<std::vector<FeedGroupIndex>> allIndexes;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
