#pragma once
// ChatUI: the full-screen chat window (ChatUIData, scene "ChatUI", layer "HUD"). Three chat tabs,
// each with its own chat feed list and input: Global (the world channel with the player's realm
// channel), Alliance (the alliance's filtered event channel "AllianceFilter" with its chat) and
// Private (one conversation, chosen from the list of partners); and the System state (the
// personal notifications, marked read only).
//
//   - Posts go through the feed service, which sanitises them. The global post needs the
//     privilege "GlobalChat" at level 1 (its prompt otherwise, the text kept); the alliance post
//     an alliance; a private message to oneself is not sent; the input empties on a send.
//   - The tab's groups are the ones the feed service counts as viewed (no marks set for them);
//     the tear-down views none. The Global and Alliance tabs turn the HUD's mini chat.
//   - The partner list is sorted oldest message first, without blocked partners; "HasFriends"
//     is true when the list is empty (the scenes read it that way).
//   - Leaving the alliance on the Alliance tab moves to the Global tab; joining one while the
//     window is open starts the alliance list again.
//   - Partner names, tags and last messages are other players' texts: shown as text only.
//   - Inputs lose every emoji as they are typed.
//   - The Private tab, pressed while no conversation is open, opens the partner with the newest
//     message (SelectTopPrivateItem, once per window).
//   - Only the open channel's area shows: "Channels" holds "BroadcastChat" and "PrivateChat"
//     (the partner list with each partner's head shot, name, last message and its time, the open
//     conversation's partner or the note that there is none, its list, input and send button),
//     chosen by "ChatType"; "BroadcastChat"
//     holds "Global", "Alliance" (the header, list, input, send and profile buttons),
//     "NoAlliance" (create, join and search) and "Personal", chosen by "ChannelState".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "platform/engine/Toggle.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/FeedSharedData.h"
#include "social/feed/chat/ChatFeed.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceManager;
class IBattleReportManager;
class ILevelConditionEvaluator;
class UserManager;
namespace feed {
class FeedManager;
class IFeedEventTemplateCreator;
class IUnreadFeeds;
}  // namespace feed

class ChatUI final : public engine::Cloneable<ChatUI, AshveldUI<ChatUIData>> {
 public:
  using ChatUIDataType = ChatUIData::ChatUIDataType;
  static constexpr const char* SCENE_NAME = ChatUIData::SCENE_NAME;
  static constexpr const char* ALLIANCE_FILTER = "AllianceFilter";
  static constexpr float DELAYED_STARTUP_SECONDS = 0.5F;
  // Under each entry of the partner list: opens that partner's profile.
  static constexpr const char* PARTNER_PROFILE_BUTTON = "ProfileButton";
  // In the private area: the open conversation's partner ("PlayerHeader") and the note shown
  // while there is no partner to choose ("HasFriends").
  static constexpr const char* CONVERSATION_HEADER = "ConversationHeader";
  static constexpr const char* NO_PARTNERS = "NoPartners";
  // The object holding the channels' areas (see above).
  static constexpr const char* CHANNELS = "Channels";
  // The tab last switched to in any chat window.
  static inline ChatUIDataType currentSelectedChat = ChatUIDataType::None;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  // Scene references.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<engine::GameObject> FeedAreaStateObject;
  std::vector<engine::Ref<engine::Toggle>> toggleButtons;
  engine::Ref<UIArray> PrivateChatChannelsList;
  engine::Ref<feed::ChatFeed> GlobalFeed;
  engine::Ref<feed::ChatFeed> AllianceFeedChatOnly;
  engine::Ref<feed::ChatFeed> PrivateFeed;
  engine::Ref<engine::InputField> GlobalChatInput;
  engine::Ref<engine::InputField> AllianceChatInput;
  engine::Ref<engine::InputField> PrivateChatInput;
  engine::Ref<UIModelContextBase> AllianceHeaderModel;
  engine::Ref<AllianceCompositeBannerWidget> AllianceHeaderBanner;
  engine::Ref<engine::GameObject> SnapToBottomButton;

  void Setup(ChatUIData& pData) override;
  void TearDown() override;
  void DelayedStartup() override;
  void Update() override;

  void SetToGlobal();
  void SetToAlliance();
  void SetToSystem();
  void SetToPrivate();
  void SetToPrivate(int64_t pPlayerId, const std::string& pPlayerName);

  void SetAlliance(const std::shared_ptr<AllianceSharedData>& pData, bool pInitFeed);
  void OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void UpdateAllianceState();

  void OnFeedDataChanged(const std::shared_ptr<feed::FeedSharedData>& pData);
  void MapFeedFriendsData(UIModelContextBase* pItem, const feed::FeedFriend& pData, const feed::IUnreadFeeds* pUnreadData);
  void SelectTopPrivateItem();
  void OnPrivateChannelItemClicked(UIModelContextBase* pContext);

  void OnGlobalChatSend();
  void OnAllianceChatSend();
  void OnPrivateChatSend();
  void SanitizeLatestChar(engine::InputField* pInput);
  void ClickedSnapToBottomButton();
  void OnGotoPlayerProfile(int64_t pPlayerId);
  void OnGotoPlayerProfile(UIModelContextBase* pContext);
  void OnCreateAlliance();
  void OnJoinAlliance();
  void OnAllianceSearchClicked();
  void OnAllianceProfileClicked();
  void OnAllianceJoinOrCreateClicked();

  feed::ChatFeed* CurrentFeedOpen() const { return currentFeedOpen.Get(); }
  int64_t CurrentAllianceId() const { return currentAllianceId; }
  int64_t CurrentPrivateChatId() const { return currentPrivateChatId; }

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void Unregister();
  void InitFeed(feed::ChatFeed* pFeed, const std::vector<feed::FeedGroup>& pGroups);
  void SetCurrentlyViewing(const std::vector<feed::FeedGroup>& pGroups);
  void SetToggle(size_t pIndex);
  void SetContext(const std::string& pKey, const std::string& pValue);
  void RaiseChatType(ChatUIDataType pType);
  std::shared_ptr<AllianceSharedData> AllianceRecord() const;
  std::string TextOf(const engine::Ref<engine::InputField>& pInput) const;
  void Clear(const engine::Ref<engine::InputField>& pInput);
  void OpenOnStack(std::shared_ptr<WindowUIData> pData);

  std::shared_ptr<feed::FeedManager> feedManager;
  std::shared_ptr<feed::IFeedEventTemplateCreator> feedEventTemplateCreator;
  std::shared_ptr<IBattleReportManager> battleReportManager;
  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<UserManager> userManager;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;

  engine::Ref<feed::ChatFeed> currentFeedOpen;
  int64_t currentAllianceId = -1;
  int64_t currentPrivateChatId = -1;
  engine::Ref<engine::GameObject> lastPrivateItemSelected;
  std::shared_ptr<feed::FeedSharedData> mySharedData;
  bool allianceListening = false;
  bool feedListening = false;
};

}  // namespace vyk::quillon
