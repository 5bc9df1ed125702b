/*
 * Plays the feed server from a local database, with no network traffic. PopulateDatabase stores a
 * generated history, and a head per feed group marks how far into that history the client may see.
 * Requests passed to QueueMessageSending are answered from events up to the head and queued as
 * received messages, while SimulateServerFeedPush moves a head on and delivers the event it
 * reaches. Heads and the event count live in PlayerPrefs, apart from the events, and so outlast
 * the object. Without heads, from PopulateDatabase or an earlier run, page requests get no answer.
 */
#include "diag/testing/MockFeedServerConnection.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/services/GenericPlayerData.h"
#include "net/messages/FeedMessages.h"
#include "net/messages/GenericAllianceData.h"
#include "player/DatabaseUtil.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/GenericFeedItemEvent.h"

namespace vyk::quillon::debug {

namespace sm = network::servermessages;
using feed::FeedEvent;
using feed::FeedGroup;
using feed::FeedGroupCategory;
using feed::GenericFeedItemEvent;
using engine::PlayerPrefs;

namespace {

// A resource's non-empty lines, without line-end characters.
std::vector<std::string> ResourceLines(const char* pName) {
  // For example, "a\r\n\nb" gives "a" and "b": the carriage return is cut off, the blank line is
  // skipped, and the last line needs no line end. A missing resource gives an empty list and a
  // warning, not a failure.
  std::vector<std::string> lines;
  const auto asset = engine::Resources::Load(pName);
  if (!asset) {
    engine::EngineLog::DeviceDebugLogWarning(fmt::format("The mock feed's resource '{}' is missing.", pName));
    return lines;
  }
  std::string_view text = asset->text();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    // Must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be cut off and
    // the loop would not end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Returns a reference, either into pLines or to the static empty string, so the list must outlive
// its use. The size is passed as the upper bound, which relies on Range excluding it: three lines
// need an index from 0 to 2.
const std::string& Pick(const std::vector<std::string>& pLines) {
  static const std::string empty;
  if (pLines.empty()) return empty;
  return pLines[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pLines.size())))];
}

// A group without filtering is written with a null, which GroupFromJson reads back as no
// filtering.
nlohmann::json GroupJson(const FeedGroup& pGroup) {
  return {{"category", static_cast<int32_t>(pGroup.Category)},
          {"subCategory", pGroup.SubCategory},
          {"filtering", pGroup.Filtering ? nlohmann::json(*pGroup.Filtering) : nlohmann::json(nullptr)}};
}

// The group of a saved head; nothing for an entry of the wrong shape.
std::optional<FeedGroup> GroupFromJson(const nlohmann::json& pJson) {
  if (!pJson.is_object()) return std::nullopt;
  auto category = pJson.find("category");
  auto subCategory = pJson.find("subCategory");
  if (category == pJson.end() || !category->is_number_integer() || subCategory == pJson.end() ||
      !subCategory->is_number_integer()) {
    return std::nullopt;
  }
  // Read as 64 bits and checked before the cast, because narrowing first could turn a bad value
  // into a valid-looking one: 4294967296 cut to 32 bits is 0.
  const int64_t value = category->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  // Filtering is optional: when it is absent, null or not a string, the group is still accepted,
  // only without it.
  std::optional<std::string> filtering;
  auto filter = pJson.find("filtering");
  if (filter != pJson.end() && filter->is_string()) filtering = filter->get<std::string>();
  return FeedGroup(static_cast<FeedGroupCategory>(value), subCategory->get<int64_t>(), std::move(filtering));
}

int64_t NowUnixMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The feed item of an event made by the mock; none for any other kind of event.
const sm::FeedItem* ItemOf(const std::shared_ptr<FeedEvent>& pEvent) {
  // A null event also ends up as a null result, since dynamic_cast passes null through. The
  // returned pointer refers into the event and is valid only while the event lives.
  const auto* itemEvent = dynamic_cast<const GenericFeedItemEvent*>(pEvent.get());
  return itemEvent ? &itemEvent->Item : nullptr;
}

}  // namespace

// ---- MockFeedRandomizer ----

const std::array<int64_t, MockFeedRandomizer::FRIEND_COUNT> MockFeedRandomizer::friendId = {
    900001, 900002, 900003, 900004, 900005, 900006};
// Runs parallel to friendId: index 2 is "Chiara" with 900003. An entry added, removed or moved in
// one array needs the same change in the other.
const std::array<const char*, MockFeedRandomizer::FRIEND_COUNT> MockFeedRandomizer::friendName = {
    "Alma", "Bruno", "Chiara", "Dario", "Elin", "Farid"};

// Has to run before the random texts are asked for; until then, or when a resource is missing,
// messages and names come out empty.
void MockFeedRandomizer::LoadFiles() {
  namesArray = ResourceLines(NAMES_FILE);
  msgsArray = ResourceLines(MESSAGES_FILE);
}

std::string MockFeedRandomizer::GetRandomChatMessage() const { return Pick(msgsArray); }

std::string MockFeedRandomizer::GetRandomName() const {
  std::string name = Pick(namesArray);
  // The cast to unsigned char is required because toupper is undefined for negative values other
  // than EOF, which bytes above 127 become where char is signed. Only the first byte is changed.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// One index reads both arrays, so a name always comes with its own id.
MockFeedRandomizer::FriendData MockFeedRandomizer::GetRandomFriend() const {
  const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(FRIEND_COUNT)));
  return {friendName[index], friendId[index]};
}

// ---- MockFeedEvent ----

MockFeedEvent::MockFeedEvent(int32_t pId, feed::FeedGroup pGroup, feed::FeedEventCategory pEventType) {
  // The clock is read once, so the event's time and its tick value describe the same millisecond.
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  FeedEvent::SetContent(pId, now, std::move(pGroup), pEventType, feed::ToTicks(now));
}

// ---- MockFeedServerConnection ----

MockFeedServerConnection::MockFeedServerConnection(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                   const std::string& pDbFileName,
                                                   std::shared_ptr<network::IMonotonicClock> pClock)
    : QuillonBaseServerConnection(std::move(pMainLoopUtility), MAX_CACHED_REQUEST_LIFE, std::move(pClock)),
      dbFilePath(DatabaseUtil::GetDatabasePath(pDbFileName)),
      storage(dbFilePath) {
  // The mock stands for the server's whole history: the client cache's bound does not apply to it.
  storage.SetMaxEventsPerCategory(0);
  LoadLatestFeedIds();
  // The table is created only for a new file; an existing database keeps the events of earlier
  // runs.
  if (!DatabaseUtil::DatabaseExists(dbFilePath)) {
    DatabaseUtil::CreateDatabase(dbFilePath, std::vector<std::string>{feed::FeedEventStorage::CREATE_TABLE});
  }
}

// Generates the whole history in memory, stores it in one call and then sets the heads. When
// storing fails it returns false before the saved count or the heads are touched.
bool MockFeedServerConnection::PopulateDatabase() {
  randomizer.LoadFiles();
  const int64_t now = NowUnixMilliseconds();
  std::vector<std::shared_ptr<FeedEvent>> events;
  events.reserve(EVENT_COUNT);
  // Ids start at 1 because a head of 0 means that nothing is visible in a group. One sequence runs
  // through all groups, so the ids within a single group have gaps.
  for (int32_t i = 1; i <= EVENT_COUNT; ++i) {
    // One draw picks the group. With evenly spread values about 20% go to global, 20% to realm,
    // 40% to alliance and 20% to friend chats: 0.1 is global, 0.3 realm, 0.5 alliance and 0.9 a
    // friend chat.
    const float r = engine::Random::value();
    std::string channel, message, name;
    int32_t category = 0;
    // The public sender stays for global, realm and alliance events; a friend chat replaces it
    // with the friend's id.
    int64_t sender = PUBLIC_SENDER, playerId = 0;
    FeedGroup group;
    if (r < 0.8F) {
      message = randomizer.GetRandomChatMessage();
      name = randomizer.GetRandomName();
      playerId = engine::Random::Range(100000, 200000);
      if (r < 0.2F) {
        channel = "/feed/global";
        category = 200;
        group = FeedGroup::Global();
      } else if (r < 0.4F) {
        channel = "/feed/realm/0";
        category = 200;
        group = FeedGroup::Realm(0);
      } else {
        channel = std::string("/feed/alliance/") + "0";
        category = 300;
        group = FeedGroup::Alliance(0);
      }
    } else {
      const auto friendData = randomizer.GetRandomFriend();
      message = randomizer.GetRandomChatMessage();
      name = friendData.Name;
      playerId = friendData.Id;
      sender = friendData.Id;
      channel = "/feed/player/0/chat/" + std::to_string(friendData.Id);
      category = 400;
      // Keyed by the friend's id, the same key that InitializeLatestFeedIds uses for its heads;
      // with another key these events would have no head and never be served.
      group = FeedGroup::PlayerChat(friendData.Id);
    }
    auto alliance = std::make_shared<GenericAllianceData>(1, "Crooks", "CRK");
    auto player = std::make_shared<GenericPlayerData>(playerId, std::move(name), 1, 1, std::move(alliance));
    auto content = std::make_shared<feed::GenericChatFeedContent>(std::move(message), std::move(player));
    content->Category = category;
    // RawData is made an object before WriteMembers fills it. The category is set afterwards, so
    // that key holds the number chosen above whatever WriteMembers put there.
    content->RawData = nlohmann::json::object();
    content->WriteMembers(content->RawData);
    content->RawData["category"] = category;
    // Events lie one minute (60000 ms) apart around the pivot: id TIME_PIVOT gets the current
    // time, an id 5 lower is 300000 ms in the past, and an id 5 higher is as far in the future.
    sm::FeedItem item(i, now + (i - TIME_PIVOT) * 60000, std::move(channel), category, sender, RECIPIENT,
                      std::move(content));
    events.push_back(std::make_shared<GenericFeedItemEvent>(std::move(item), std::move(group)));
  }
  if (!storage.StoreEvents(events)) {
    engine::EngineLog::DeviceDebugLogError("The mock feed could not store its generated events.");
    return false;
  }
  PlayerPrefs::SetInt(PLAYER_PREF_EVENT_COUNT, static_cast<int32_t>(events.size()));
  PlayerPrefs::Save();
  // Heads start around the pivot, not at the end, which leaves the later events to be released by
  // SimulateServerFeedPush or SetLatestFeedId.
  InitializeLatestFeedIds(TIME_PIVOT);
  return true;
}

// An absolute path is used as it stands; any other name is resolved in the same way as in the
// constructor. When no such database exists, the saved event count is left alone too.
void MockFeedServerConnection::DeleteDatabase(const std::string& pDbName) {
  const std::string path =
      std::filesystem::path(pDbName).is_absolute() ? pDbName : DatabaseUtil::GetDatabasePath(pDbName);
  if (!DatabaseUtil::DatabaseExists(path)) return;
  DatabaseUtil::DeleteDatabase(path);
  PlayerPrefs::DeleteKey(PLAYER_PREF_EVENT_COUNT);
  PlayerPrefs::Save();
}

// Reads the count saved by the last successful PopulateDatabase, without opening the database; 0
// when none is saved.
int32_t MockFeedServerConnection::GetEventCount() { return PlayerPrefs::GetInt(PLAYER_PREF_EVENT_COUNT, 0); }

// Null means either that no heads exist at all or that this group has none. The pointer refers
// into the list and must not be kept once allIndexes is replaced.
MockFeedServerConnection::FeedGroupIndex* MockFeedServerConnection::FindEntry(const FeedGroup& pGroup) {
  if (!allIndexes) return nullptr;
  auto it = std::find_if(allIndexes->begin(), allIndexes->end(),
                         [&](const FeedGroupIndex& pEntry) { return pEntry.group == pGroup; });
  return it == allIndexes->end() ? nullptr : &*it;
}

const MockFeedServerConnection::FeedGroupIndex* MockFeedServerConnection::FindEntry(const FeedGroup& pGroup) const {
  // The const_cast only shares the search: the other overload changes nothing, and the result is
  // const again here.
  return const_cast<MockFeedServerConnection*>(this)->FindEntry(pGroup);
}

// Callers tell two cases apart: -1 for a group without an entry, which gets no page at all, and 0
// for a known group with nothing visible yet, which gets an answer.
int64_t MockFeedServerConnection::GetLatestFeedId(const FeedGroup& pFeedGroup) const {
  const FeedGroupIndex* entry = FindEntry(pFeedGroup);
  return entry ? entry->index : -1;
}

// Moves a head forward only, and not past the group's highest stored id: with head 40 and highest
// id 90, 40 and 91 are refused and 60 is accepted. The id need not belong to an event of the
// group, since the head only serves as an upper limit. No message is sent to the client.
bool MockFeedServerConnection::SetLatestFeedId(int64_t pNextId, const FeedGroup& pGroup) {
  const int64_t head = GetLatestFeedId(pGroup);
  if (head < 0 || pNextId <= head) return false;
  if (pNextId > storage.GetMaxFeedId(pGroup)) return false;
  if (FeedGroupIndex* entry = FindEntry(pGroup)) entry->index = pNextId;
  SaveLatestFeedIds();
  return true;
}

void MockFeedServerConnection::SimulateServerFeedPush(const FeedGroup& pFeedGroup) {
  const int64_t head = GetLatestFeedId(pFeedGroup);
  if (head <= 0) return;
  int64_t next = storage.GetGreaterRecordedFeedId(head, 1, pFeedGroup);
  // Folds a failed look-up into the same value as no result, so the single test below covers both.
  if (next == FeedEvent::ERROR_EVENT_ID) next = -1;
  if (FeedGroupIndex* entry = FindEntry(pFeedGroup)) entry->index = next;
  SaveLatestFeedIds();
  if (next < 0) return;
  const auto event = storage.RetrieveEvent(next, pFeedGroup);
  const sm::FeedItem* item = ItemOf(event);
  if (!item) return;
  // The item is copied because the original belongs to the event, which is released when this
  // method returns.
  auto push = std::make_shared<sm::FeedItemNetResponse>(std::make_shared<sm::FeedItem>(*item));
  // A push answers no request, so it gets -1 where QueueMessageSending would copy the request's
  // Id.
  push->Id = -1;
  EnqueueReceivedMessage(std::move(push));
}

// Ids are shared between groups, so each group needs its own look-up from the pivot. Notifications
// are listed although PopulateDatabase makes none: with a head of 0 their page requests get an
// empty answer instead of none.
void MockFeedServerConnection::InitializeLatestFeedIds(int64_t pPivot) {
  std::vector<FeedGroup> groups = {FeedGroup::Global(), FeedGroup::Realm(0), FeedGroup::Alliance(0),
                                   FeedGroup::PlayerNotification()};
  for (int64_t id : MockFeedRandomizer::FriendIds()) groups.push_back(FeedGroup::PlayerChat(id));
  std::vector<FeedGroupIndex> heads;
  for (auto& group : groups) {
    int64_t head = storage.GetGreaterRecordedFeedId(pPivot, 0, group);
    if (head < 0) head = 0;  // none stored, or the look-up failed
    heads.push_back({std::move(group), head});
  }
  allIndexes = std::move(heads);
  SaveLatestFeedIds();
}

// Entries are collected in a separate list and adopted only when every one of them reads; a single
// bad entry rejects the whole text and leaves allIndexes unset.
void MockFeedServerConnection::LoadLatestFeedIds() {
  const std::string text = PlayerPrefs::GetString(PLAYER_PREF_LATEST_FEED_ID_FOR_GROUPS);
  if (text.empty()) return;
  // With exceptions turned off, malformed text gives a discarded value, which fails the array test
  // below.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  std::vector<FeedGroupIndex> heads;
  bool valid = json.is_array();
  if (valid) {
    for (const auto& entry : json) {
      // The key is checked first because operator[] on a const JSON object must not be used with a
      // missing key.
      auto group = entry.is_object() && entry.contains("group") ? GroupFromJson(entry["group"]) : std::nullopt;
      auto index = entry.is_object() ? entry.find("index") : entry.end();
      if (!group || index == entry.end() || !index->is_number_integer()) {
        valid = false;
        break;
      }
      heads.push_back({std::move(*group), index->get<int64_t>()});
    }
  }
  if (!valid) {
    engine::EngineLog::DeviceDebugLogWarning("The mock feed's saved heads do not read; it starts without heads.");
    return;
  }
  allIndexes = std::move(heads);
}

// Rewrites the complete list after each change, as an array of objects with "group" and "index",
// the two keys LoadLatestFeedIds requires. Without heads it writes an empty array.
void MockFeedServerConnection::SaveLatestFeedIds() const {
  nlohmann::json list = nlohmann::json::array();
  if (allIndexes) {
    for (const auto& entry : *allIndexes) list.push_back({{"group", GroupJson(entry.group)}, {"index", entry.index}});
  }
  PlayerPrefs::SetString(PLAYER_PREF_LATEST_FEED_ID_FOR_GROUPS, list.dump(2));
  PlayerPrefs::Save();
}

// Takes the place of sending: the answer is built at once and put in the queue of received
// messages. Messages other than feed page and last-chat requests are dropped without an answer.
void MockFeedServerConnection::QueueMessageSending(const std::shared_ptr<sm::BaseMessage>& pMessage) {
  if (!pMessage) return;
  std::shared_ptr<sm::BaseMessage> answer;
  if (dynamic_cast<const sm::GeneralFeedGetItemsNetRequest*>(pMessage.get()) != nullptr) {
    answer = AnswerPage(*pMessage);
  } else if (dynamic_cast<const sm::PlayerFeedGetLastChatItemsNetRequest*>(pMessage.get()) != nullptr) {
    answer = AnswerLastChat();
  }
  if (!answer) return;
  // The answer carries the request's Id, which ties it to the request it belongs to.
  answer->Id = pMessage->Id;
  EnqueueReceivedMessage(std::move(answer));
}

std::shared_ptr<sm::BaseMessage> MockFeedServerConnection::AnswerPage(const sm::BaseMessage& pRequest) {
  // The static_cast relies on QueueMessageSending having checked the type; a new caller must do
  // the same.
  const auto& page = static_cast<const sm::GeneralFeedGetItemsNetRequest&>(pRequest);
  // Stays invalid for a page request of none of the kinds below; InitializeLatestFeedIds makes no
  // head for that group. Realm and alliance requests map to id 0, the only one PopulateDatabase
  // fills.
  FeedGroup group = FeedGroup::Invalid();
  if (dynamic_cast<const sm::GlobalFeedGetItemsNetRequest*>(&pRequest)) {
    group = FeedGroup::Global();
  } else if (dynamic_cast<const sm::RealmFeedGetItemsNetRequest*>(&pRequest)) {
    group = FeedGroup::Realm(0);
  } else if (dynamic_cast<const sm::AllianceFeedGetItemsNetRequest*>(&pRequest)) {
    group = FeedGroup::Alliance(0);
  } else if (dynamic_cast<const sm::PlayerFeedGetNotificationItemsNetRequest*>(&pRequest)) {
    group = FeedGroup::PlayerNotification();
  } else if (const auto* chat = dynamic_cast<const sm::PlayerFeedGetChatItemsNetRequest*>(&pRequest)) {
    group = FeedGroup::PlayerChat(chat->Conversari);
  }
  const int64_t head = GetLatestFeedId(group);
  if (head < 0) return nullptr;
  std::vector<std::shared_ptr<FeedEvent>> events;
  // Clipping to the head hides events not yet released: a request up to id 100 with the head at 70
  // reads no further than 70.
  storage.RetrieveEventsInIdRange(page.StartId, std::min(page.EndId, head), group, events);
  std::vector<sm::FeedItem> items;
  int64_t walked = 0;
  // Walks back from the newest event so that the limit drops the oldest ones; the reverse below
  // restores ascending order. Events 3, 5, 8 and 9 with a limit of 2 are collected as 9, 8 and
  // returned as 8, 9. An event without an item still counts towards the limit.
  for (auto it = events.rbegin(); it != events.rend() && walked < page.Limit; ++it, ++walked) {
    if (const sm::FeedItem* item = ItemOf(*it)) items.push_back(*item);
  }
  std::reverse(items.begin(), items.end());
  // The response type has to match the kind of request, and a page without items is still answered
  // with an empty list.
  switch (group.Category) {
    case FeedGroupCategory::Global: return std::make_shared<sm::GlobalFeedGetItemsNetResponse>(std::move(items));
    case FeedGroupCategory::Realm: return std::make_shared<sm::RealmFeedGetItemsNetResponse>(std::move(items));
    case FeedGroupCategory::Alliance: return std::make_shared<sm::AllianceFeedGetItemsNetResponse>(std::move(items));
    case FeedGroupCategory::PlayerChat:
      return std::make_shared<sm::PlayerFeedGetChatItemsNetResponse>(std::move(items));
    case FeedGroupCategory::PlayerNotification:
      return std::make_shared<sm::PlayerFeedGetNotificationItemsNetResponse>(std::move(items));
    default: return nullptr;
  }
}

// Gives at most one item per friend, the newest one up to that friend's head. Friends with no
// head, a head of 0 or no events are left out, and the answer is sent even when it holds no items.
std::shared_ptr<sm::BaseMessage> MockFeedServerConnection::AnswerLastChat() {
  std::vector<sm::FeedItem> items;
  for (int64_t friendId : MockFeedRandomizer::FriendIds()) {
    const FeedGroup group = FeedGroup::PlayerChat(friendId);
    const int64_t head = GetLatestFeedId(group);
    if (head <= 0) continue;
    std::vector<std::shared_ptr<FeedEvent>> events;
    storage.RetrieveEventsInIdRange(0, head, group, events);
    if (events.empty()) continue;
    // Relies on the range being returned in ascending order, as AnswerPage does, so the last
    // element is the newest.
    if (const sm::FeedItem* item = ItemOf(events.back())) items.push_back(*item);
  }
  return std::make_shared<sm::PlayerFeedGetLastChatItemsNetResponse>(std::move(items));
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
