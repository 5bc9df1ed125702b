/*
 * Keeps a short list of chat lines, latest entered first, for the realm, alliance and personal
 * channels, and turns a stored line into display text on request. Initialization empties the
 * channels, requests a page for the shown realm and alliance, and starts a routine that fills
 * personal lines from the feed's partner list a frame later. Pages and live events meet in
 * OnFeedEvent, which shifts the lines and raises OnMiniChatChanged. The ids of the shown realm and
 * alliance decide whether a late page still counts, and the listening flag pairs registration with
 * removal.
 */
#include "social/feed/MiniChatManager.h"

#include <algorithm>
#include <vector>

#include "core/MapPlayerSharedData.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "log/Debug.h"
#include "player/UserManager.h"

namespace vyk::quillon::feed {

namespace {

using C = FeedEventCategory;
constexpr const char* LOG_FILTER = "MiniChat";
constexpr C CHANNELS[] = {C::RealmChatMessage, C::AllianceChatMessage, C::PersonalChatMessage};

using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;

// A player's text placed inside the game's mark-up: shown as it reads, never live.
std::string Shown(const std::string& pText) { return library::TextMarkup::EscapeTags(pText); }

// An alliance object alone is not enough: partners without an alliance arrive here with one whose
// id is -1, and they must count as having none.
bool HasAlliance(const PlayerPtr& pPlayer) { return pPlayer && pPlayer->Alliance && pPlayer->Alliance->Id > 0; }

}  // namespace

MiniChatManager::MiniChatManager(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                 std::shared_ptr<library::IDataCenter> pDataCenter,
                                 std::shared_ptr<IGameData> pGameData, std::shared_ptr<FeedManager> pFeedManager,
                                 std::shared_ptr<UserManager> pUserManager,
                                 std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : notificationCenter(std::move(pNotificationCenter)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      feedManager(std::move(pFeedManager)),
      userManager(std::move(pUserManager)),
      monoUtil(std::move(pMainLoop)) {
  // The three keys exist from construction on, so lookups work before initialization; a category
  // without a key is ignored by the methods that search the map.
  for (const C category : CHANNELS) miniChatDictionary[static_cast<int32_t>(category)] = Channel{};
}

// The flag falls first, so a page reply that still holds a reference to it finds false and leaves
// the members alone.
MiniChatManager::~MiniChatManager() {
  *alive = false;
  StopListening();
}

const std::vector<MethodDeclaration<MiniChatManager>>& MiniChatManager::StartupMethods() {
  // The first fill reads pages and partners from the feed manager, hence the wait for its ready
  // signal.
  static const std::vector<MethodDeclaration<MiniChatManager>> table = {
      {"InitializeManager", &MiniChatManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"FEED_MANAGER_READY"}), std::nullopt},
      {"ResetManager", &MiniChatManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void MiniChatManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  InitMiniChatContents();
  // Guards against a second registration, which would enter every received message twice.
  if (!listening) {
    if (dataCenter) {
      dataCenter->RegisterOnDataChanged<AllianceSharedData>(
          AllianceSharedData::KEY, AllianceCallback::From(this, &MiniChatManager::OnAllianceDataChanged));
    }
    if (feedManager) {
      feedManager->SubscribeFeedEventReceived(FeedManager::ReceivedDelegate::From(this, &MiniChatManager::OnFeedEvent));
    }
    listening = true;
  }
  FinishInitialization();
}

void MiniChatManager::StopListening() {
  // Comes before the flag check because the routine is started apart from the listeners; it uses
  // this object's members and must not resume after destruction.
  if (monoUtil && friendsRoutine) monoUtil->StopRoutine(friendsRoutine);
  friendsRoutine = {};
  if (!listening) return;
  listening = false;
  try {
    if (dataCenter) {
      dataCenter->UnregisterOnDataChanged<AllianceSharedData>(
          AllianceSharedData::KEY, AllianceCallback::From(this, &MiniChatManager::OnAllianceDataChanged));
    }
  } catch (const std::exception&) {
    // The data centre was disposed first at teardown: nothing left to unregister from.
  }
  // Stands outside the try block, so the feed subscription is removed even when the data centre
  // has thrown.
  if (feedManager) {
    feedManager->UnsubscribeFeedEventReceived(FeedManager::ReceivedDelegate::From(this, &MiniChatManager::OnFeedEvent));
  }
}

// The stored lines stay until the next InitMiniChatContents empties them.
void MiniChatManager::ResetManager() {
  StopListening();
  ResetInitialization();
}

void MiniChatManager::Dispose() { StopListening(); }

// A record is returned only when it holds the player's own alliance, so callers may use
// MyAllianceInfo without another check.
std::shared_ptr<AllianceSharedData> MiniChatManager::AllianceRecord() const {
  if (!dataCenter || !dataCenter->FindContainer(AllianceSharedData::KEY)) return nullptr;
  auto record = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  return record && record->MyAllianceInfo() ? record : nullptr;
}

std::optional<int64_t> MiniChatManager::LocalPlayerId() const {
  if (!dataCenter || !dataCenter->FindContainer(UserSharedData::KEY)) return std::nullopt;
  auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  if (!user || !user->CurrentUserInfo()) return std::nullopt;
  return user->CurrentUserInfo()->Id();
}

// Asked when a line is read, not when it is stored, so blocking or unblocking a player takes
// effect on lines already held. Without a user manager nobody counts as blocked.
bool MiniChatManager::IsBlocked(int64_t pPlayerId) const { return userManager && userManager->IsPlayerBlocked(pPlayerId); }

void MiniChatManager::RequestLatest(const FeedGroup& pGroup, bool pAllianceChat) {
  if (!feedManager) return;
  // The id is remembered with the request and compared on reply. If alliance 7 was asked for and
  // the player is in 9 when the page comes, 7 differs from 9 and the page is ignored.
  const int64_t shown = pGroup.SubCategory;
  std::weak_ptr<bool> life = alive;
  feedManager->GetLatestFeeds(pGroup, LINES_PER_CHANNEL, [this, life, shown, pAllianceChat](Events pEvents) {
    const auto living = life.lock();
    // Must precede any use of a member, since the reply can come after this object is gone.
    if (!living || !*living) return;
    // A page of a realm or an alliance no longer shown is dropped.
    if (shown != (pAllianceChat ? allianceID : realmShown)) return;
    OnLastestFeedEvents(pEvents);
  });
}

void MiniChatManager::InitMiniChatContents() {
  for (const C category : CHANNELS) miniChatDictionary[static_cast<int32_t>(category)] = Channel{};
  // Set ahead of the request because the reply is compared with it, even one delivered during the
  // call.
  realmShown = MapPlayerSharedData::CurrentRealmOf(dataCenter.get());
  RequestLatest(FeedGroup::Realm(realmShown), false);
  if (const auto record = AllianceRecord()) {
    allianceID = record->MyAllianceInfo()->AllianceId;
    RequestLatest(FeedGroup::AllianceChat(allianceID), true);
  } else {
    allianceID = -1;
  }
  if (monoUtil) {
    // Stops an earlier routine first; two running together would enter the same partners twice.
    if (friendsRoutine) monoUtil->StopRoutine(friendsRoutine);
    friendsRoutine = monoUtil->StartRoutine(InitLatestFriendsMessages());
  }
}

engine::Routine MiniChatManager::InitLatestFriendsMessages() {
  co_await engine::WaitForNextFrame{};
  if (!feedManager || !feedManager->SharedDataContainer()) co_return;
  const auto record = feedManager->SharedDataContainer()->Data();
  if (!record) co_return;
  std::vector<FeedFriend> friends = record->GetFriends();
  std::stable_sort(friends.begin(), friends.end(), [](const FeedFriend& a, const FeedFriend& b) {
    return a.LastFeedTimestamp < b.LastFeedTimestamp;
  });
  const size_t count = std::min<size_t>(2, friends.size());
  for (size_t i = 0; i < count; ++i) {
    const FeedFriend& partner = friends[i];
    // Built for partners without an alliance too, with id -1 and an empty tag; HasAlliance then
    // turns it down.
    auto alliance = std::make_shared<GenericAllianceData>(partner.allianceID, std::string(), partner.AllianceTag);
    auto player = std::make_shared<GenericPlayerData>(partner.PlayerId, partner.Name, partner.AppearanceID,
                                                      partner.VIPLevel, std::move(alliance));
    // The line is a plain GenericChatFeedContent, so GetChatMessageFromCategory formats it as an
    // ordinary line and not as a personal message with a direction.
    ShuffleFeedEntriesUp(C::PersonalChatMessage, std::make_shared<GenericChatFeedContent>(partner.LastMessage, player));
  }
  if (count > 0) OnMiniChatChanged.Invoke();
}

void MiniChatManager::ShuffleFeedEntriesUp(FeedEventCategory pCategory, Line pContent) {
  auto found = miniChatDictionary.find(static_cast<int32_t>(pCategory));
  if (found == miniChatDictionary.end()) return;
  Channel& lines = found->second;
  // Source and target overlap with the target one place further on, so the move has to run from
  // the back. In a channel of three holding a, b, c, entering d leaves d, a, b, and c drops out.
  std::move_backward(lines.begin(), lines.end() - 1, lines.end());
  lines[0] = std::move(pContent);
}

void MiniChatManager::ClearCategory(FeedEventCategory pCategory) {
  auto found = miniChatDictionary.find(static_cast<int32_t>(pCategory));
  if (found != miniChatDictionary.end()) found->second = Channel{};
}

void MiniChatManager::OnFeedEvent(const std::shared_ptr<FeedEvent>& pEvent) {
  if (!pEvent) return;
  auto chat = std::dynamic_pointer_cast<GenericChatFeedContent>(pEvent->Body);
  switch (pEvent->Category) {
    case C::PersonalChatMessage:
      if (chat) {
        // A personal message is shown in all three channels. They share one object, which is also
        // the event's body, so the mark is visible to everyone holding that event.
        chat->IsFromAnotherFeed = true;
        ShuffleFeedEntriesUp(C::AllianceChatMessage, chat);
        ShuffleFeedEntriesUp(C::RealmChatMessage, chat);
        ShuffleFeedEntriesUp(C::PersonalChatMessage, chat);
      }
      break;
    case C::RealmChatMessage:
    case C::AllianceChatMessage:
      if (chat) ShuffleFeedEntriesUp(pEvent->Category, chat);
      break;
    default:
      // Events outside the three chat categories leave here without a change notification.
      return;
  }
  OnMiniChatChanged.Invoke();
}

void MiniChatManager::OnLastestFeedEvents(const Events& pEvents) {
  if (!pEvents) return;
  // Each event enters at index 0, so the last of the page ends on top: a, b, c is stored as c, b,
  // a. Listeners are notified per event, not once per page.
  for (const auto& event : *pEvents) OnFeedEvent(event);
}

void MiniChatManager::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pRecord) {
  const bool exists = pRecord && pRecord->MyAllianceInfo();
  // Only a different id refills the channel; a change of other alliance data under the same id
  // keeps the lines.
  if (exists && pRecord->MyAllianceInfo()->AllianceId != allianceID) {
    allianceID = pRecord->MyAllianceInfo()->AllianceId;
    // Cleared before the request, as clearing afterwards could wipe a page that was delivered at
    // once. Personal messages shown in this channel go with it.
    ClearCategory(C::AllianceChatMessage);
    RequestLatest(FeedGroup::AllianceChat(allianceID), true);
    OnMiniChatChanged.Invoke();
  } else if (!exists && allianceID != -1) {
    // With -1 set, a reply still under way for the former alliance no longer matches and is
    // dropped.
    allianceID = -1;
    ClearCategory(C::AllianceChatMessage);
    OnMiniChatChanged.Invoke();
  }
}

const MiniChatManager::Channel* MiniChatManager::Lines(FeedEventCategory pCategory) const {
  auto found = miniChatDictionary.find(static_cast<int32_t>(pCategory));
  return found == miniChatDictionary.end() ? nullptr : &found->second;
}

std::string MiniChatManager::GetChatMessageFromCategory(FeedEventCategory pCategory, int32_t pIndex,
                                                        const std::string& pFormat,
                                                        const std::string& pCrossFeedMessageFormat,
                                                        const std::string& pCrossFeedMessageFormatFromMe) {
  const Channel* lines = Lines(pCategory);
  // A negative index must stop here, since the cast to size_t below would make it huge. One past
  // the end skips the loop and also gives an empty text.
  if (lines == nullptr || pIndex < 0) return {};
  // Blocked authors are skipped; the walk ends at the channel's end.
  for (int32_t index = pIndex; index < LINES_PER_CHANNEL; ++index) {
    const Line& line = (*lines)[static_cast<size_t>(index)];
    // Lines enter at the front and move back without gaps, so the first empty slot means that the
    // rest are empty too.
    if (!line) return {};
    const PlayerPtr& author = line->Player;
    if (author && IsBlocked(author->Id)) continue;
    // Only the inserted values are escaped; mark-up in the format strings themselves stays live.
    const std::string name = author ? Shown(author->Name) : std::string();
    const std::string message = Shown(line->Message);
    const std::string tag = HasAlliance(author) ? Shown(author->Alliance->Tag) : std::string();
    // Some formats are passed in by the caller, so one that cannot be applied costs an empty line
    // and a log entry, not an exception.
    try {
      if (const auto* personal = dynamic_cast<const PersonalChatFeedContent*>(line.get())) {
        const auto me = LocalPlayerId();
        // While the local player's id is unknown, a personal message is treated as received.
        const bool fromMe = author && me && author->Id == *me;
        if (fromMe) {
          const std::string addressee = personal->Target ? Shown(personal->Target->Name) : std::string();
          // The author's alliance picks the format, here the local player's own: with a tag the
          // built-in format is used, without one the caller's. The name shown is the addressee's.
          return HasAlliance(author) ? library::StringFormat::Format(FROM_ME_ALLIANCE_FORMAT, tag, addressee, message)
                                     : library::StringFormat::Format(pCrossFeedMessageFormatFromMe, addressee, message);
        }
        return HasAlliance(author) ? library::StringFormat::Format(TO_ME_ALLIANCE_FORMAT, tag, name, message)
                                   : library::StringFormat::Format(pCrossFeedMessageFormat, name, message);
      }
      return HasAlliance(author) ? library::StringFormat::Format(ALLIANCE_FORMAT, tag, name, message)
                                 : library::StringFormat::Format(pFormat, name, message);
    } catch (const library::FormatException& e) {
      Debug::LogError(LOG_FILTER, std::string("A mini chat line format cannot be applied: ") + e.what());
      return {};
    }
  }
  return {};
}

}  // namespace vyk::quillon::feed
