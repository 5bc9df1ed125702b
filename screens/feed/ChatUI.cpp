/*
 * Builds and runs the chat window: a template assembled in code, then a window that binds to its
 * parts by name and switches between the global, alliance, private and personal channels. Setup
 * drops old listeners, binds the parts, resets the ids and picks the first tab; DelayedStartup
 * later fills the broadcast lists and registers for data changes. The tab methods write state
 * names into the model context, which the template's state views turn into visible areas, and
 * record the open tab and list for the rest of the class. An alliance id or private partner id of
 * -1 means none, and the data listeners and entry clicks keep both ids, the header and the partner
 * list current.
 */
#include "screens/feed/ChatUI.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGamePrompts.h"
#include "binding/context/SceneModelContext.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "combat/reports/IBattleReportManager.h"
#include "core/MapPlayerSharedData.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/PrivilegeGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/SceneManager.h"
#include "player/UserManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/feed/FeedListScene.h"
#include "screens/feed/MiniChatBar.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/ChatTextFilter.h"
#include "social/feed/FeedManager.h"
#include "social/feed/UnreadFeeds.h"
#include "social/feed/chat/ChatWithCoordinates.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"

namespace vyk::quillon {

using namespace alliancescene;
using feed::FeedGroup;
using library::Value;

namespace {

// The key under which OnGlobalChatSend asks the privilege data for the condition on posting to
// global chat.
constexpr const char* GLOBAL_CHAT_PRIVILEGE = "GlobalChat";

// The device's short time of day ("HH:mm").
std::string ShortTime(feed::FeedTime pTime) {
  // The feed time is cut to whole seconds before it becomes a time_t. If the local time can't be
  // worked out the result is an empty string, so the entry shows no time; otherwise both parts are
  // padded to two digits, so five past nine gives "09:05".
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(pTime));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};
  return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

// A chat input with its text and placeholder labels.
void BuildInput(engine::GameObject* pRoot, const char* pName) {
  engine::GameObject* field = Child(pRoot, pName);
  auto* input = field->AddComponent<engine::InputField>();
  Label(field, "Text");
  // The placeholder is kept on the field because SetToPrivate rewrites it with the partner's name.
  input->placeholder = Label(field, "Placeholder");
}

// A label under pParent showing pKey of the model context around it.
void BoundLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::Text* label = Label(pParent, pName);
  auto* view = label->gameObject()->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = label;
}

// A picture under pParent showing the image pKey of the model context around it names.
void BoundImage(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* picture = Child(pParent, pName);
  picture->AddComponent<engine::RawImage>();
  auto* view = picture->AddComponent<UIModelImageView>();
  view->Key = pKey;
  view->ImageComponent = picture->AddComponent<UIIndirectImage>();
}

// A mark under pParent shown while pKey of the model context around it is true.
void BoundMark(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  // The view sits on the holder and switches only the child "Mark", so hiding the mark doesn't
  // switch off the object that carries the view.
  view->Target = Child(holder, "Mark");
}

}  // namespace

// Builds the object tree that BindParts later searches. The child names are the contract between
// the two: a part renamed here must be renamed there as well, and in SetAlliance or
// MapFeedFriendsData where the name is also a model key.
void ChatUI::BuildTemplate(engine::GameObject* pRoot) {
  // A screen canvas: the window and its lines keep their screen places wherever the window stack
  // puts the window.
  ScreenCanvasCamera::AddTo(pRoot);
  // Taps reach the window's images: the hit areas of the coordinate links in the chat lines.
  pRoot->AddComponent<engine::GraphicRaycaster>();
  pRoot->AddComponent<ChatUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  Child(pRoot, "FeedAreaStateObject");
  engine::GameObject* tabs = Child(pRoot, "Tabs");
  // One group holds the three tabs, so turning one on turns the others off. Their order here is
  // also the index order used by SetToggle and by the actions in BindParts.
  auto* group = tabs->AddComponent<engine::ToggleGroup>();
  for (const char* name : {"GlobalToggle", "AllianceToggle", "PrivateToggle"}) {
    Child(tabs, name)->AddComponent<engine::Toggle>()->SetGroup(group);
  }
  // The channels' areas, each with its list, input and controls: "ChatType" shows the broadcast
  // channels or the private conversations, and among the broadcast ones "ChannelState" shows the
  // open one (Global, the alliance's, the offer to join or make one while the player has none, or
  // the personal notifications).
  engine::GameObject* channels = Child(pRoot, CHANNELS);
  engine::GameObject* broadcast = Child(channels, "BroadcastChat");
  engine::GameObject* privateChat = Child(channels, "PrivateChat");
  auto* chatTypes = channels->AddComponent<StatefulObject>();
  // The entry names are the exact values the SetTo methods write under "ChatType". A name changed
  // on one side only would leave the area unable to follow its tab.
  chatTypes->stateEntries = {{"BroadcastChat", broadcast}, {"PrivateChat", privateChat}};
  chatTypes->defaultStateName = "BroadcastChat";
  auto* chatTypeView = channels->AddComponent<UIModelStateView>();
  chatTypeView->Key = "ChatType";
  chatTypeView->StateComponent = chatTypes;
  auto* channelStates = broadcast->AddComponent<StatefulObject>();
  // Each state name is used twice, as the name of the child area and as the "ChannelState" value
  // that shows it. The areas needed further on are then found again by these names.
  for (const char* state : {"Global", "Alliance", "NoAlliance", "Personal"}) channelStates->stateEntries.push_back({state, Child(broadcast, state)});
  channelStates->defaultStateName = "Global";
  auto* channelView = broadcast->AddComponent<UIModelStateView>();
  channelView->Key = "ChannelState";
  channelView->StateComponent = channelStates;
  engine::GameObject* global = broadcast->transform()->Find("Global")->gameObject();
  engine::GameObject* alliance = broadcast->transform()->Find("Alliance")->gameObject();
  engine::GameObject* noAlliance = broadcast->transform()->Find("NoAlliance")->gameObject();

  engine::GameObject* partners = Child(privateChat, "PrivateChatChannelsList");
  engine::GameObject* item = Child(partners, "PartnerItem");
  // The entry is a pattern for the partner list, so it stays inactive itself. Its own model
  // context lets each entry hold its own partner's values under the same keys.
  item->SetActive(false);
  item->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(item);
  // The partner's profile, from the partner's entry.
  buttonwiring::AddButton(Child(item, PARTNER_PROFILE_BUTTON));
  // The entry names the partner (with the alliance tag), shows the last message and its time,
  // and marks the conversation open here and one with unread messages.
  BoundImage(item, "PlayerIcon", "PlayerIcon");
  BoundLabel(item, "PlayerHeader", "PlayerHeader");
  BoundLabel(item, "Message", "Message");
  BoundLabel(item, "MessageTime", "MessageTime");
  BoundMark(item, "Selected", "IsSelected");
  BoundMark(item, "Unread", "HasUnread");
  partners->AddComponent<UIArray>();
  // The open conversation's partner, and the note that there is no conversation yet ("HasFriends"
  // is true while the partner list is empty).
  BoundLabel(privateChat, CONVERSATION_HEADER, "PlayerHeader");
  BoundMark(privateChat, NO_PARTNERS, "HasFriends");
  feedscene::BuildChatFeedList(global, "GlobalFeed");
  feedscene::BuildChatFeedList(alliance, "AllianceFeedChatOnly");
  feedscene::BuildChatFeedList(privateChat, "PrivateFeed");
  BuildInput(global, "GlobalChatInput");
  BuildInput(alliance, "AllianceChatInput");
  BuildInput(privateChat, "PrivateChatInput");
  engine::GameObject* header = Child(alliance, "AllianceHeader");
  // The header gets a context of its own, which SetAlliance fills. Its labels look their keys up
  // there, apart from the window's own keys such as "ChatType".
  header->AddComponent<SceneModelContext>();
  Child(header, "AllianceHeaderBanner")->AddComponent<AllianceCompositeBannerWidget>();
  for (const char* key : {"AllianceName", "AllianceTag", "AllianceLanguageName", "AllianceLanguageSymbol", "Power",
                          "LeaderName", "MemberCount"}) {
    // The label's object name and its model key are the same word, so a new header value needs an
    // entry in this list and a SetValue in SetAlliance.
    BoundLabel(header, key, key);
  }
  BoundImage(header, "AllianceLanguage", "AllianceLanguage");
  buttonwiring::AddButton(Child(pRoot, "SnapToBottomButton"));
  buttonwiring::AddButton(Child(global, "GlobalSendButton"));
  buttonwiring::AddButton(Child(alliance, "AllianceSendButton"));
  buttonwiring::AddButton(Child(alliance, "AllianceProfileButton"));
  buttonwiring::AddButton(Child(privateChat, "PrivateSendButton"));
  for (const char* name : {"CreateAllianceButton", "JoinAllianceButton", "AllianceSearchButton"}) {
    buttonwiring::AddButton(Child(noAlliance, name));
  }
  for (const char* name : {"AllianceJoinOrCreateButton", "SystemTabButton"}) buttonwiring::AddButton(Child(pRoot, name));
}

void ChatUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

// Services are looked up with TryResolve and may be absent. The code below therefore tests the
// feed, user and alliance managers before it calls them; without a container none of them is set.
void ChatUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  feedManager = container->TryResolve<feed::FeedManager>();
  feedEventTemplateCreator = container->TryResolve<feed::IFeedEventTemplateCreator>();
  battleReportManager = container->TryResolve<IBattleReportManager>();
  allianceManager = container->TryResolve<AllianceManager>();
  userManager = container->TryResolve<UserManager>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
}

// Finds the template's parts again and wires the buttons, tabs and inputs. It runs on each Setup,
// so it clears the toggle list and removes old listeners from tabs and inputs before adding new
// ones; otherwise one change would be handled several times.
void ChatUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  Context = gameObject()->GetComponent<UIModelContextBase>();
  FeedAreaStateObject = PartObject(root, "FeedAreaStateObject");
  toggleButtons.clear();
  for (const char* name : {"GlobalToggle", "AllianceToggle", "PrivateToggle"}) {
    // A slot is added even when a toggle isn't found, so the indexes stay 0 for Global, 1 for
    // Alliance and 2 for Private.
    toggleButtons.emplace_back(Part<engine::Toggle>(root, name));
  }
  PrivateChatChannelsList = Part<UIArray>(root, "PrivateChatChannelsList");
  GlobalFeed = Part<feed::ChatFeed>(root, "GlobalFeed");
  AllianceFeedChatOnly = Part<feed::ChatFeed>(root, "AllianceFeedChatOnly");
  PrivateFeed = Part<feed::ChatFeed>(root, "PrivateFeed");
  GlobalChatInput = Part<engine::InputField>(root, "GlobalChatInput");
  AllianceChatInput = Part<engine::InputField>(root, "AllianceChatInput");
  PrivateChatInput = Part<engine::InputField>(root, "PrivateChatInput");
  AllianceHeaderModel = Part<UIModelContextBase>(root, "AllianceHeader");
  AllianceHeaderBanner = Part<AllianceCompositeBannerWidget>(root, "AllianceHeaderBanner");
  SnapToBottomButton = PartObject(root, "SnapToBottomButton");
  Wire(root, "GlobalSendButton", [this] { OnGlobalChatSend(); });
  Wire(root, "AllianceSendButton", [this] { OnAllianceChatSend(); });
  Wire(root, "PrivateSendButton", [this] { OnPrivateChatSend(); });
  Wire(root, "SnapToBottomButton", [this] { ClickedSnapToBottomButton(); });
  Wire(root, "CreateAllianceButton", [this] { OnCreateAlliance(); });
  Wire(root, "JoinAllianceButton", [this] { OnJoinAlliance(); });
  Wire(root, "AllianceSearchButton", [this] { OnAllianceSearchClicked(); });
  Wire(root, "AllianceProfileButton", [this] { OnAllianceProfileClicked(); });
  Wire(root, "AllianceJoinOrCreateButton", [this] { OnAllianceJoinOrCreateClicked(); });
  Wire(root, "SystemTabButton", [this] { SetToSystem(); });
  // The Private tab with no conversation open opens the one with the newest message (once per
  // window; a later choice of the player's stays).
  const std::vector<std::function<void()>> tabs = {[this] { SetToGlobal(); }, [this] { SetToAlliance(); },
                                                   [this] {
                                                     SetToPrivate();
                                                     if (currentPrivateChatId == -1) SelectTopPrivateItem();
                                                   }};
  for (size_t i = 0; i < toggleButtons.size(); ++i) {
    if (engine::Toggle* toggle = toggleButtons[i].Get()) {
      toggle->onValueChanged.RemoveAllListeners();
      toggle->onValueChanged.AddListener([action = tabs[i]](bool pOn) {
        // Switching tabs also reports the toggle that goes off; only the one that goes on may act,
        // or the tab being left would open itself again.
        if (pOn) action();
      });
    }
  }
  for (const auto* field : {&GlobalChatInput, &AllianceChatInput, &PrivateChatInput}) {
    if (engine::InputField* input = field->Get()) {
      input->onValueChanged.RemoveAllListeners();
      input->onValueChanged.AddListener([this, input](const std::string&) { SanitizeLatestChar(input); });
      // The field's label shows what it holds, as typed (after the clean-up above).
      ShowTypedTextFromNowOn(input);
    }
  }
}

// --- life ------------------------------------------------------------------------------------

void ChatUI::Setup(ChatUIData& pData) {
  // Listeners from an earlier use of this window go first, since DelayedStartup registers them
  // again.
  Unregister();
  BindParts();
  currentFeedOpen = nullptr;
  // Forgetting the last chosen entry lets SelectTopPrivateItem pick the newest conversation once
  // more for this opening.
  lastPrivateItemSelected = nullptr;
  mySharedData.reset();
  // 1. The title and its back action.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(GameTextID::CHAT_TITLE), [this] { CloseWindow(); });
  // 2.
  if (pData.TargetPlayerId != -1 && !pData.TargetPlayerName.empty()) SetContext("ChatState", "Private");
  // 3.-4.
  currentAllianceId = -1;
  // The id has to be reset before a tab is chosen: the two-argument SetToPrivate loads the list
  // only when the partner differs from this id, so a leftover id would skip the loading.
  currentPrivateChatId = -1;
  if (userManager) userManager->GetBlockedUserIDs();
  // 5. The tab.
  switch (pData.FeedType) {
    case ChatUIDataType::System:
      SetToSystem();
      break;
    case ChatUIDataType::Global:
      // The toggle's listener may already switch the tab, but only when the toggle reports a
      // change. The direct call after it makes the switch happen in both cases, and running it
      // twice ends in the same state. The Alliance and Private cases follow the same pattern.
      SetToggle(0);
      SetContext("ChatState", "Global");
      SetToGlobal();
      break;
    case ChatUIDataType::Alliance:
      // The alliance id must be known before the toggle or SetToAlliance runs, because
      // SetToAlliance shows the offer to join while the id is -1. The false leaves the list
      // unfilled here; DelayedStartup fills it once it sees the id.
      SetAlliance(AllianceRecord(), false);
      SetToggle(1);
      SetContext("ChatState", "Alliance");
      SetToAlliance();
      break;
    case ChatUIDataType::PrivateChat:
      SetContext("ChatState", "Private");
      SetToggle(2);
      SetToPrivate();
      break;
    case ChatUIDataType::None:
      break;
  }
  // 6. The arrival.
  if (pData.chatArrivalIntent == ChatUIData::ChatArrivalIntent::ShareLocation) {
    // The shared place is put into all three inputs, so it's ready whichever channel the player
    // picks. The text is set without notifying, so the label has to be refreshed by hand
    // afterwards.
    const std::string text = pData.shareLocationName + " " +
                             feed::ChatWithCoordinates::GenerateCoordinates(gameData().get(), pData.shareLocation.x,
                                                                            pData.shareLocation.y, 1);
    for (const auto* field : {&GlobalChatInput, &AllianceChatInput, &PrivateChatInput}) {
      if (engine::InputField* input = field->Get()) {
        input->SetTextWithoutNotify(text);
        ShowTypedText(input);
      }
    }
  } else if (pData.chatArrivalIntent == ChatUIData::ChatArrivalIntent::PrivateMessagePlayer) {
    // This comes after the tab choice, so the conversation with the target player is the last one
    // opened and replaces whatever the tab had selected.
    SetToPrivate(pData.TargetPlayerId, pData.TargetPlayerName);
  }
  // 7.
  SetDelayedStartupTime(DELAYED_STARTUP_SECONDS);
  AshveldUI::Setup(pData);
}

// Hands a list the services it needs and the feed groups it shows together. A list missing from
// the template is skipped.
void ChatUI::InitFeed(feed::ChatFeed* pFeed, const std::vector<FeedGroup>& pGroups) {
  if (pFeed == nullptr) return;
  pFeed->Init(feedManager, feedEventTemplateCreator, battleReportManager, userManager, gameData(), pGroups);
}

void ChatUI::DelayedStartup() {
  // With no map record the realm stays 0. The Global list joins the worldwide group and this
  // realm's group.
  int32_t realm = 0;
  if (dataCenter()) {
    if (const auto map = dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) {
      realm = map->GetPlayerCurrentRealm();
    }
  }
  InitFeed(GlobalFeed.Get(), {FeedGroup::Global(), FeedGroup::Realm(realm)});
  // Opened on another tab, the alliance id is not known yet: the alliance listener below, called
  // at once, fills the list with the real id (filling it here too asked for its pages twice).
  if (currentAllianceId != -1 && allianceManager && allianceManager->IsLocalPlayerInAnAlliance()) {
    InitFeed(AllianceFeedChatOnly.Get(),
             {FeedGroup::Alliance(currentAllianceId, ALLIANCE_FILTER), FeedGroup::AllianceChat(currentAllianceId)});
  }
  if (dataCenter()) {
    // The true asks for an immediate call with the current record. If the window opened on the
    // Alliance tab, the list was filled just above and SetAlliance then finds the same id and
    // doesn't fill it again.
    GameUtil::RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &ChatUI::OnAllianceSharedDataChanged), true,
        dataCenter().get());
    // Unread changes and feed data changes share one handler. Only the second registration asks
    // for an immediate call, which is enough to fill the partner list once at startup.
    dataCenter()->RegisterOnDataChanged<feed::FeedSharedData>(
        feed::FeedSharedData::UNREAD_KEY,
        library::DataContainer<feed::FeedSharedData>::Callback::From(this, &ChatUI::OnFeedDataChanged));
    GameUtil::RegisterOnDataChanged<feed::FeedSharedData>(
        feed::FeedSharedData::DATA_KEY,
        library::DataContainer<feed::FeedSharedData>::Callback::From(this, &ChatUI::OnFeedDataChanged), true,
        dataCenter().get());
    // Unregister goes by these flags, so they may be set only after the registrations they stand
    // for.
    allianceListening = true;
    feedListening = true;
  }
}

void ChatUI::Update() {
  AshveldUI::Update();
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) ClickedSnapToBottomButton();
  feed::ChatFeed* open = currentFeedOpen.Get();
  engine::GameObject* snap = SnapToBottomButton.Get();
  if (open != nullptr && snap != nullptr) {
    const float position = open->GetScrollRectPosition();
    // The button follows the open list's scroll position: hidden up to 0.001 and at exactly 1,
    // shown between. A position of 0.0005 hides it, 0.4 shows it and 1.0 hides it again. With no
    // open list the button keeps its last state.
    snap->SetActive(position > 0.001F && position != 1.0F);
  }
}

// Undoes the registrations of DelayedStartup and can be called repeatedly, since the flags make a
// second call do nothing. Each callback is built from the same object, method and key as at
// registration, so the two places must change together. Both Setup and TearDown use it.
void ChatUI::Unregister() {
  if (!dataCenter()) return;
  if (allianceListening) {
    dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &ChatUI::OnAllianceSharedDataChanged));
  }
  if (feedListening) {
    dataCenter()->UnregisterOnDataChanged<feed::FeedSharedData>(
        feed::FeedSharedData::UNREAD_KEY,
        library::DataContainer<feed::FeedSharedData>::Callback::From(this, &ChatUI::OnFeedDataChanged));
    dataCenter()->UnregisterOnDataChanged<feed::FeedSharedData>(
        feed::FeedSharedData::DATA_KEY,
        library::DataContainer<feed::FeedSharedData>::Callback::From(this, &ChatUI::OnFeedDataChanged));
  }
  allianceListening = false;
  feedListening = false;
}

// Stops the three lists, then the data listeners, so no later change reaches a closed window. The
// feed manager is told that no group is being viewed, and the base class is torn down last, after
// this window has finished with its services.
void ChatUI::TearDown() {
  for (const auto* list : {&GlobalFeed, &AllianceFeedChatOnly, &PrivateFeed}) {
    if (feed::ChatFeed* chat = list->Get()) chat->TearDown();
  }
  Unregister();
  if (feedManager) feedManager->SetCurrentlyViewing({});
  AshveldUI::TearDown();
}

// --- helpers ---------------------------------------------------------------------------------

void ChatUI::SetContext(const std::string& pKey, const std::string& pValue) {
  // Does nothing until BindParts has found the context, so Setup must bind the parts before it
  // writes states.
  if (UIModelContextBase* context = Context.Get()) context->SetValue(pKey, Value(pValue));
}

void ChatUI::SetToggle(size_t pIndex) {
  if (pIndex < toggleButtons.size()) {
    if (engine::Toggle* toggle = toggleButtons[pIndex].Get()) toggle->SetIsOn(true);
  }
}

void ChatUI::SetCurrentlyViewing(const std::vector<FeedGroup>& pGroups) {
  if (feedManager) feedManager->SetCurrentlyViewing(pGroups);
}

void ChatUI::RaiseChatType(ChatUIDataType pType) {
  // Lets the mini chat bar follow the tab. SetToGlobal and SetToAlliance send it; the system and
  // private tabs don't.
  if (notificationCenter()) notificationCenter()->Notify(MiniChatBar::SET_CHAT_TYPE, pType);
}

// Null when there is no data center or no record; SetAlliance accepts null and treats it as having
// no alliance.
std::shared_ptr<AllianceSharedData> ChatUI::AllianceRecord() const {
  return dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
}

std::string ChatUI::TextOf(const engine::Ref<engine::InputField>& pInput) const {
  const engine::InputField* input = pInput.Get();
  return input != nullptr ? input->text() : std::string();
}

void ChatUI::Clear(const engine::Ref<engine::InputField>& pInput) {
  // Uses the notifying setter, unlike the places that call SetTextWithoutNotify, so the field's
  // change listeners see that it is now empty.
  if (engine::InputField* input = pInput.Get()) input->SetText("");
}

// Opens a window on the current game stack. Without a window manager or a stack the request is
// dropped.
void ChatUI::OpenOnStack(std::shared_ptr<WindowUIData> pData) {
  if (!windowUIManager()) return;
  if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) stack->ShuffleOpen(std::move(pData));
}

// --- tabs ------------------------------------------------------------------------------------

void ChatUI::SetToGlobal() {
  // An empty set of groups replaces whatever the previous tab was viewing.
  SetCurrentlyViewing({});
  SetContext("ChannelState", "Global");
  SetContext("ChatType", "BroadcastChat");
  SetContext("TabState", "Global_Tab");
  RaiseChatType(ChatUIDataType::Global);
  currentSelectedChat = ChatUIDataType::Global;
  currentFeedOpen = GlobalFeed;
}

// Shows the alliance's chat or, while the id is -1, the offer to join or create one. The viewed
// groups are the same two that fill the list, so a change to one set belongs in the other too.
void ChatUI::SetToAlliance() {
  if (currentAllianceId == -1) {
    SetContext("ChannelState", "NoAlliance");
  } else {
    SetContext("ChannelState", "Alliance");
    SetCurrentlyViewing({FeedGroup::Alliance(currentAllianceId, ALLIANCE_FILTER), FeedGroup::AllianceChat(currentAllianceId)});
  }
  SetContext("TabState", "Alliance_Tab");
  SetContext("ChatType", "BroadcastChat");
  RaiseChatType(ChatUIDataType::Alliance);
  currentSelectedChat = ChatUIDataType::Alliance;
  currentFeedOpen = AllianceFeedChatOnly;
}

void ChatUI::SetToSystem() {
  SetCurrentlyViewing({FeedGroup::PlayerNotification()});
  SetContext("ChannelState", "Personal");
  SetContext("TabState", "System_Tab");
  SetContext("ChatType", "BroadcastChat");
  currentSelectedChat = ChatUIDataType::System;
}

// Shows the private area for the conversation already held in currentPrivateChatId and doesn't
// load its list. The version with an id and a name chooses the partner and loads the messages,
// then ends here.
void ChatUI::SetToPrivate() {
  SetContext("ChatType", "PrivateChat");
  SetCurrentlyViewing({FeedGroup::PlayerChat(currentPrivateChatId)});
  currentSelectedChat = ChatUIDataType::PrivateChat;
  currentFeedOpen = PrivateFeed;
}

void ChatUI::SetToPrivate(int64_t pPlayerId, const std::string& pPlayerName) {
  MiniChatBar::currentPrivateChatTargetId = pPlayerId;
  MiniChatBar::currentPrivateChatTargetName = pPlayerName;
  // Choosing the partner who is already open neither reloads the list nor touches the placeholder.
  // For a new partner the id is stored before the final SetToPrivate call, which reads it to tell
  // the feed manager what is being viewed.
  if (pPlayerId != currentPrivateChatId) {
    currentPrivateChatId = pPlayerId;
    InitFeed(PrivateFeed.Get(), {FeedGroup::PlayerChat(pPlayerId)});
    if (engine::InputField* input = PrivateChatInput.Get()) {
      if (engine::Text* placeholder = input->placeholder.Get()) {
        // A player's name: shown as text.
        placeholder->SetText(GameText::FormatGet("CHAT_WITH_USER_TEXT", library::TextMarkup::EscapeTags(pPlayerName)));
      }
    }
  }
  SetToPrivate();
}

// --- alliance --------------------------------------------------------------------------------

void ChatUI::SetAlliance(const std::shared_ptr<AllianceSharedData>& pData, bool pInitFeed) {
  const std::shared_ptr<AllianceInfo> info = pData ? pData->MyAllianceInfo() : nullptr;
  if (info) {
    if (UIModelContextBase* header = AllianceHeaderModel.Get()) {
      // The name, tag and leader name are typed by players, so their markup tags are escaped and
      // they are passed as literals. Otherwise a name could change how the header is drawn.
      header->SetValue("AllianceName", Value::Literal(library::TextMarkup::EscapeTags(info->Name)));
      header->SetValue("AllianceTag", Value::Literal(library::TextMarkup::EscapeTags(info->Tag)));
      // When the language is unknown, the three language values keep what they had.
      if (const auto language = GameText::GetLanguageData(info->LanguageID)) {
        header->SetValue("AllianceLanguageName", Value(language->Name.value_or("")));
        header->SetValue("AllianceLanguageSymbol", Value(language->Symbol.value_or("")));
        header->SetValue("AllianceLanguage", Value(language->Image.value_or("")));
      }
      header->SetValue("Power", Value(GameText::GetAmountStringOf(info->AlliancePower)));
      header->SetValue("LeaderName", Value::Literal(library::TextMarkup::EscapeTags(info->LeaderName)));
      header->SetValue("MemberCount", Value(GameText::FormatGet("DIVIDE_SYMBOL", info->MemberCount, info->MaxPlayerCapacity)));
    }
    if (AllianceCompositeBannerWidget* banner = AllianceHeaderBanner.Get()) {
      banner->SetBannerIDAndColorThenRefresh(info->BannerId, info->ColorId);
    }
  }
  const int64_t id = pData ? pData->MyAllianceId() : -1;
  // Stops here when the alliance is the same, so a change of its power or members doesn't reload
  // the chat list or switch the tab.
  if (info && currentAllianceId != -1 && currentAllianceId == id) return;
  if (!info && currentAllianceId == -1) return;
  if (!info) {
    currentAllianceId = -1;
  } else {
    currentAllianceId = id;
    if (pInitFeed) {
      InitFeed(AllianceFeedChatOnly.Get(), {FeedGroup::Alliance(id, ALLIANCE_FILTER), FeedGroup::AllianceChat(id)});
    }
  }
  UpdateAllianceState();
}

void ChatUI::UpdateAllianceState() {
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  std::string state;
  // The tab is redrawn only if the channel area shows one of the two alliance states. That swaps
  // the offer for the chat after joining, while a player reading the Global or personal channel
  // stays there.
  if (context->SearchWithKey("ChannelState", state, false) && (state == "Alliance" || state == "NoAlliance")) {
    SetToAlliance();
  }
}

// A record with alliance info goes to SetAlliance, which also fills the list for a new id. A
// record without it, arriving while the Alliance tab is selected, clears the id and moves the
// toggle, the context and the tab to Global.
void ChatUI::OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  if (pData && pData->MyAllianceInfo()) {
    SetAlliance(pData, true);
    return;
  }
  if (currentSelectedChat == ChatUIDataType::Alliance) {
    currentAllianceId = -1;
    SetToggle(0);
    SetContext("ChatState", "Global");
    SetToGlobal();
  }
}

// Without an alliance this window is replaced at the top of the stack by the join or create
// window; with one, it stays and switches to its Alliance tab.
void ChatUI::OnAllianceJoinOrCreateClicked() {
  if (currentAllianceId == -1) {
    if (!windowUIManager()) return;
    if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) {
      stack->ShuffleReplaceTop(std::make_shared<JoinCreateAllianceUIData>());
    }
    return;
  }
  SetContext("ChatState", "Alliance");
  SetToAlliance();
}

// --- partners --------------------------------------------------------------------------------

void ChatUI::OnFeedDataChanged(const std::shared_ptr<feed::FeedSharedData>& pData) {
  // The record is kept so that a click on an entry can run this method again without waiting for
  // new data.
  mySharedData = pData;
  std::vector<feed::FeedFriend> partners = pData ? pData->GetFriends() : std::vector<feed::FeedFriend>();
  if (UIModelContextBase* context = Context.Get()) context->SetValue("HasFriends", Value(partners.empty()));
  const feed::IUnreadFeeds* unread = pData ? pData->GetUnreadFeeds() : nullptr;
  // Oldest conversation first, newest last. Partners last heard from at 10:05, 10:00 and 10:02
  // become 10:00, 10:02, 10:05, and equal times keep their order. SelectTopPrivateItem relies on
  // this when it takes the last entry as the newest.
  std::stable_sort(partners.begin(), partners.end(), [](const feed::FeedFriend& a, const feed::FeedFriend& b) {
    return a.LastFeedTimestamp < b.LastFeedTimestamp;
  });
  // Blocked players are left out of the list, and the order of the others is unchanged. Without a
  // user manager nobody is filtered.
  std::erase_if(partners, [this](const feed::FeedFriend& pPartner) {
    return userManager && userManager->IsPlayerBlocked(pPartner.PlayerId);
  });
  UIArray* list = PrivateChatChannelsList.Get();
  if (list == nullptr) return;
  list->MapData<feed::FeedFriend, UIModelContextBase>(
      partners, [this, unread](UIModelContextBase* pItem, const feed::FeedFriend& pPartner, int32_t) {
        if (pItem == nullptr) return;
        MapFeedFriendsData(pItem, pPartner, unread);
        if (auto* button = pItem->gameObject()->GetComponent<engine::Button>()) {
          // An entry can be mapped again on each data change, so its old listeners go first;
          // otherwise one tap would open the conversation several times.
          button->onClick.RemoveAllListeners();
          const engine::Ref<UIModelContextBase> item(pItem);
          // The listener holds a reference to the entry, not to the partner. It does nothing if
          // the entry is gone, and it reads the partner from the entry's context at the time of
          // the tap.
          button->onClick.AddListener([this, item] {
            if (UIModelContextBase* context = item.Get()) OnPrivateChannelItemClicked(context);
          });
        }
        if (engine::Transform* profile = pItem->transform()->Find(PARTNER_PROFILE_BUTTON)) {
          if (auto* button = profile->gameObject()->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            const engine::Ref<UIModelContextBase> item(pItem);
            button->onClick.AddListener([this, item] {
              if (UIModelContextBase* context = item.Get()) OnGotoPlayerProfile(context);
            });
          }
        }
      });
}

// Writes one partner into the entry's model context. Some keys drive the labels and marks of the
// template; "PlayerId" and "PlayerName" are also read back by the click handlers, so they must be
// set even though no label is bound to them.
void ChatUI::MapFeedFriendsData(UIModelContextBase* pItem, const feed::FeedFriend& pData,
                                const feed::IUnreadFeeds* pUnreadData) {
  if (pItem == nullptr) return;
  const std::string name = library::TextMarkup::EscapeTags(pData.Name);
  const std::string tag = library::TextMarkup::EscapeTags(pData.AllianceTag);
  pItem->SetValue("PlayerId", Value(pData.PlayerId));
  pItem->SetValue("PlayerName", Value::Literal(name));
  pItem->SetValue("Message", Value::Literal(library::TextMarkup::EscapeTags(pData.LastMessage)));
  // Compared with the open conversation at the time of mapping, so the mark moves only when the
  // list is mapped again.
  pItem->SetValue("IsSelected", Value(pData.PlayerId == currentPrivateChatId));
  pItem->SetValue("MessageTime", Value(ShortTime(pData.LastFeedTimestamp)));
  pItem->SetValue("ts", Value(pData.ts));
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  pItem->SetValue("PlayerIcon", Value(commanders ? commanders->GetHeadShotIconNameForCommander(pData.AppearanceID) : std::string()));
  pItem->SetValue("HasUnread", Value(pUnreadData != nullptr && pUnreadData->HasPrivateChatUnread(pData.PlayerId)));
  std::vector<GameText::HeaderSegment> segments;
  // The tag goes before the name and is left out for a partner without an alliance, so no empty
  // tag is drawn.
  if (!pData.AllianceTag.empty()) segments.push_back({static_cast<int32_t>(HeaderElement::TAG), tag});
  segments.push_back({static_cast<int32_t>(HeaderElement::NAME), name});
  pItem->SetValue("PlayerHeader", Value::Literal(GameText::ConstructHeader(segments)));
}

// Opens the newest conversation by pressing its entry, so it takes the same path as a tap by the
// player. It acts once per Setup; if the list is still empty nothing is remembered, and the next
// visit to the Private tab tries again.
void ChatUI::SelectTopPrivateItem() {
  if (lastPrivateItemSelected.Get() != nullptr) return;
  UIArray* list = PrivateChatChannelsList.Get();
  if (list == nullptr || list->CollectionCount() == 0) return;
  auto* button = list->GetItem<engine::Button>(list->CollectionCount() - 1);
  if (button == nullptr) return;
  // Remembered before the click, because the click maps the whole list again through
  // OnFeedDataChanged.
  lastPrivateItemSelected = button->gameObject();
  button->onClick.Invoke();
}

void ChatUI::OnPrivateChannelItemClicked(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int64_t id = 0;
  std::string name;
  // Both values are needed to open a conversation; an entry without an id or a name is ignored.
  if (!pContext->SearchWithKey("PlayerId", id, false) || !pContext->SearchWithKey("PlayerName", name, false)) return;
  if (UIModelContextBase* context = Context.Get()) context->SetValue("PlayerHeader", Value::Literal(library::TextMarkup::EscapeTags(name)));
  SetToPrivate(id, name);
  // Maps the partner list again from the kept record so the selected mark moves to this entry. It
  // has to follow SetToPrivate, which changes the id the mark is compared with.
  OnFeedDataChanged(mySharedData);
}

// --- buttons ---------------------------------------------------------------------------------

void ChatUI::OnGlobalChatSend() {
  const std::string text = TextOf(GlobalChatInput);
  if (text.empty()) return;
  const auto privileges = gameData() ? gameData()->Privileges() : nullptr;
  const std::string condition = privileges ? privileges->GetCondition(GLOBAL_CHAT_PRIVILEGE) : std::string();
  di::Container* container = library::GameContainer::Container();
  const auto prompts = container != nullptr ? container->TryResolve<IGamePrompts>() : nullptr;
  // A true result means the condition failed and the player has been prompted. Nothing is posted
  // then, and the text stays in the input so it isn't lost.
  if (GameUtil::CheckAndPromptFailedCondition(std::vector<std::string>{condition}, 1, conditionEvaluator.get(),
                                              prompts.get(), gameData().get())) {
    return;
  }
  // Posted as a realm message; it belongs to the same tab because the Global list also shows the
  // player's realm group.
  if (feedManager) feedManager->PostRealmMessage(text);
  Clear(GlobalChatInput);
}

void ChatUI::OnAllianceChatSend() {
  const std::string text = TextOf(AllianceChatInput);
  // Any negative id means no alliance, so the message isn't posted and the text stays in the
  // field.
  if (text.empty() || currentAllianceId < 0) return;
  if (feedManager) feedManager->PostAllianceMessage(text);
  Clear(AllianceChatInput);
}

void ChatUI::OnPrivateChatSend() {
  const std::string text = TextOf(PrivateChatInput);
  if (text.empty() || currentPrivateChatId < 0) return;
  std::optional<int64_t> me;
  if (dataCenter()) {
    if (const auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY); user && user->CurrentUserInfo()) {
      me = user->CurrentUserInfo()->Id();
    }
  }
  // A message to oneself isn't posted: if the player's id is 42 and the open partner is 42, the
  // input is just cleared. If the player's own id is unknown, the message is posted.
  if (!me || *me != currentPrivateChatId) {
    if (feedManager) feedManager->PostPrivateMessage(currentPrivateChatId, text);
  }
  Clear(PrivateChatInput);
}

void ChatUI::SanitizeLatestChar(engine::InputField* pInput) {
  if (pInput == nullptr) return;
  // The whole text is filtered, not just the last character, so pasted text is covered too.
  const std::string cleaned = feed::ChatTextFilter::RemoveEmojis(pInput->text());
  if (cleaned != pInput->text()) {
    // This runs inside the field's own change listener, so the cleaned text is set without
    // notifying; a notifying setter would call the listener again. The label is then refreshed
    // directly.
    pInput->SetTextWithoutNotify(cleaned);
    ShowTypedText(pInput);
  }
}

void ChatUI::ClickedSnapToBottomButton() {
  if (feed::ChatFeed* open = currentFeedOpen.Get()) open->ScrollToBottom();
}

void ChatUI::OnGotoPlayerProfile(int64_t pPlayerId) { OpenOnStack(std::make_shared<PlayerProfileUIData>(pPlayerId)); }

// Reads the partner from the entry at the time of the tap and passes the id to the version above;
// an entry without an id opens nothing.
void ChatUI::OnGotoPlayerProfile(UIModelContextBase* pContext) {
  int64_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("PlayerId", id, false)) return;
  OnGotoPlayerProfile(id);
}

void ChatUI::OnCreateAlliance() { OpenOnStack(std::make_shared<AllianceCreateUIData>()); }
void ChatUI::OnJoinAlliance() { OpenOnStack(std::make_shared<AllianceUIData>()); }
void ChatUI::OnAllianceSearchClicked() { OpenOnStack(std::make_shared<AllianceUIData>()); }

void ChatUI::OnAllianceProfileClicked() {
  // There is no profile to show without an alliance, so the button does nothing while the id is
  // -1.
  if (currentAllianceId == -1) return;
  OpenOnStack(std::make_shared<AllianceProfileUIData>(currentAllianceId));
}

}  // namespace vyk::quillon
