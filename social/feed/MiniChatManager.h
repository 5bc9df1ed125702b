#pragma once
// MiniChatManager: the lines of the HUD mini chat. It keeps the ten newest lines of each of its
// three channels (realm chat 200, alliance chat 300, private chat 400; index 0 the newest),
// filled at start-up from the feed service's newest pages and then from every feed event the
// service reports, and answers the display text of one line.
//
//   - InitMiniChatContents empties the three channels and asks the feed service for the newest
//     10 events of the current realm and, with an alliance, of the alliance chat; one frame
//     later the last messages of up to two private conversations join the private channel. A
//     page of a realm or an alliance no longer shown (a transfer or an alliance change came
//     first) is dropped.
//   - A private message also shows among the realm and alliance lines (marked as coming from
//     another feed). Lines of blocked authors are skipped when read.
//   - Display texts put the players' names, tags and messages inside the game's own colour
//     mark-up; their own mark-up is escaped (TextMarkup::EscapeTags), so none of it is live.
//
// Start-up job "VYK.Quillon.MiniChatManager::InitializeManager" (flags 19, level 5, after
// "FEED_MANAGER_READY"); reset on both reset kinds (listeners removed, channels kept).
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/startup/BaseGameManager.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/LightweightAction.h"
#include "map/model/IMiniChatContents.h"
#include "platform/di/IDisposable.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/FeedEventCategory.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/FeedManager.h"

namespace vyk::quillon {
class IGameData;
class UserManager;
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

class IMiniChatManager : public IMiniChatContents {
 public:
  using ChangedDelegate = library::LightweightAction<>::SimpleDelegate;
  // Raised when lines changed.
  virtual void SubscribeOnMiniChatChanged(const ChangedDelegate& pListener) = 0;
  virtual void UnsubscribeOnMiniChatChanged(const ChangedDelegate& pListener) = 0;
  // The display text of the line at pIndex of the channel (skipping blocked authors); "" when
  // there is none. pFormat: "{0}" name, "{1}" message; the two private formats likewise, with
  // the addressee's name for one's own messages.
  virtual std::string GetChatMessageFromCategory(FeedEventCategory pCategory, int32_t pIndex,
                                                 const std::string& pFormat,
                                                 const std::string& pCrossFeedMessageFormat,
                                                 const std::string& pCrossFeedMessageFormatFromMe) = 0;
};

class MiniChatManager final : public BaseGameManager, public IMiniChatManager, public di::IDisposable {
 public:
  static constexpr int32_t LINES_PER_CHANNEL = 10;
  static constexpr const char* ALLIANCE_FORMAT = "[{0}][{1}]: {2}";
  static constexpr const char* FROM_ME_ALLIANCE_FORMAT = "<color=\"#00FF00\"> >>>>>[{0}][{1}]: {2} </color>";
  static constexpr const char* TO_ME_ALLIANCE_FORMAT = "<color=\"#FFFF00\"> <<<<<[{0}][{1}]: {2} </color>";
  using Line = std::shared_ptr<GenericChatFeedContent>;
  using Channel = std::array<Line, LINES_PER_CHANNEL>;

  MiniChatManager(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                  std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                  std::shared_ptr<FeedManager> pFeedManager, std::shared_ptr<UserManager> pUserManager,
                  std::shared_ptr<library::IMainLoopUtility> pMainLoop);
  ~MiniChatManager() override;
  MiniChatManager(const MiniChatManager&) = delete;
  MiniChatManager& operator=(const MiniChatManager&) = delete;

  static const std::vector<MethodDeclaration<MiniChatManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  void InitMiniChatContents() override;
  void SubscribeOnMiniChatChanged(const ChangedDelegate& pListener) override { OnMiniChatChanged.Subscribe(pListener); }
  void UnsubscribeOnMiniChatChanged(const ChangedDelegate& pListener) override {
    OnMiniChatChanged.Unsubscribe(pListener);
  }
  std::string GetChatMessageFromCategory(FeedEventCategory pCategory, int32_t pIndex, const std::string& pFormat,
                                         const std::string& pCrossFeedMessageFormat,
                                         const std::string& pCrossFeedMessageFormatFromMe) override;

  // The channel's lines (index 0 the newest); null for a category that is no channel.
  const Channel* Lines(FeedEventCategory pCategory) const;
  int64_t AllianceID() const { return allianceID; }

 private:
  using Events = std::shared_ptr<const FeedEventList>;
  void RequestLatest(const FeedGroup& pGroup, bool pAllianceChat);
  void OnLastestFeedEvents(const Events& pEvents);
  void OnFeedEvent(const std::shared_ptr<FeedEvent>& pEvent);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pRecord);
  engine::Routine InitLatestFriendsMessages();
  void ShuffleFeedEntriesUp(FeedEventCategory pCategory, Line pContent);
  void ClearCategory(FeedEventCategory pCategory);
  void StopListening();
  std::shared_ptr<AllianceSharedData> AllianceRecord() const;
  std::optional<int64_t> LocalPlayerId() const;
  bool IsBlocked(int64_t pPlayerId) const;

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<FeedManager> feedManager;
  std::shared_ptr<UserManager> userManager;
  std::shared_ptr<library::IMainLoopUtility> monoUtil;
  std::unordered_map<int32_t, Channel> miniChatDictionary;
  library::LightweightAction<> OnMiniChatChanged;
  int64_t allianceID = -1;
  // The realm whose chat fills the realm channel.
  int64_t realmShown = 0;
  bool listening = false;
  engine::Coroutine friendsRoutine;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(MiniChatManager, "VYK.Quillon.MiniChatManager")

}  // namespace vyk::quillon::feed
