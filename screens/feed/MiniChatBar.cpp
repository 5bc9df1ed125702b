/*
 * Fills a two-line chat ticker and turns taps, swipes and button presses into channel changes or
 * an opened window. Arrows, toggles, notifications and service callbacks lead to SetCurrentChat,
 * which stores the channel in a static shared between bars, refills the labels and publishes the
 * channel's name to the model context. Awake resolves the services that OnEnable then uses to
 * listen for channel requests and draw; OnDisable and OnDestroy undo those two sets of
 * registrations. The pointer handlers share isBlocking, isDragging and dragDelta, and isBlocking
 * pairs a gesture hold with its release.
 */
#include "screens/feed/MiniChatBar.h"

#include <algorithm>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelTextView.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "data/text/GameText.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "player/UserManager.h"
#include "social/alliance/AllianceInfo.h"
#include "social/feed/FeedEventCategory.h"
#include "social/feed/MiniChatManager.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/input/DepressingButton.h"

namespace vyk::quillon {
namespace {

using Type = ChatUIData::ChatUIDataType;

// Keeps a message on its single label line. The breaks are dropped without a space in their place,
// so "a\r\nb" becomes "ab". Multi-byte UTF-8 characters stay whole, because their bytes never
// equal '\n' or '\r'.
std::string WithoutLineBreaks(std::string pText) {
  std::erase_if(pText, [](char c) { return c == '\n' || c == '\r'; });
  return pText;
}

}  // namespace

// Copies the scene fields only. Services, label wrappers, subscriptions and drag state start at
// their defaults, so the copy must go through its own Awake and OnEnable to get them.
MiniChatBar::MiniChatBar(const MiniChatBar& pOther)
    : Cloneable(pOther),
      ChatRoot(pOther.ChatRoot),
      ChatTextUpper(pOther.ChatTextUpper),
      ChatTextLower(pOther.ChatTextLower),
      LeftArrow(pOther.LeftArrow),
      RightArrow(pOther.RightArrow),
      MessageFormat(pOther.MessageFormat),
      WhisperMessageFormat(pOther.WhisperMessageFormat),
      WhisperMessageFormatOutgoing(pOther.WhisperMessageFormatOutgoing),
      context(pOther.context),
      chatTypes(pOther.chatTypes),
      scenesWhereIAmHidden(pOther.scenesWhereIAmHidden),
      scenesWhereClicksDontPopChat(pOther.scenesWhereClicksDontPopChat),
      dragDeltaSize(pOther.dragDeltaSize) {
  // A bar copied with its HUD shows its lines in the copy's labels.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    // Until this runs, the copied references still point at the original bar's objects. Null
    // references are skipped here and stay null.
    for (auto* part : {&ChatRoot, &LeftArrow, &RightArrow}) {
      if (engine::GameObject* original = part->Get()) *part = pMap.CopyOf(original);
    }
    ChatTextUpper = pMap.CopyOfAs(ChatTextUpper.Get());
    ChatTextLower = pMap.CopyOfAs(ChatTextLower.Get());
    context = pMap.CopyOfAs(context.Get());
  });
}

// Covers a bar that goes away without OnDestroy. After OnDestroy both pointers are null, so
// nothing is disposed twice.
MiniChatBar::~MiniChatBar() {
  if (hyperChatTextUpper) hyperChatTextUpper->Dispose();
  if (hyperChatTextLower) hyperChatTextLower->Dispose();
}

// Looks each service up on its own, so one that is not registered leaves just its own pointer
// null. With no container they all stay null, which is why the other methods test a service before
// using it.
void MiniChatBar::Inject() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  windowUIManager = container->TryResolve<IWindowUIManager>();
  miniChatManager = container->TryResolve<feed::IMiniChatManager>();
  userManager = container->TryResolve<UserManager>();
  dataCenter = container->TryResolve<library::IDataCenter>();
  notificationCenter = container->TryResolve<library::INotificationCenter>();
  baseGestures = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
  mapGestures = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::MAP_ID);
}

// False also while the data centre or the alliance record is absent, so data that has not arrived
// yet counts as having no alliance.
bool MiniChatBar::HasAlliance() const {
  if (!dataCenter) return false;
  const auto record = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  return record && record->MyAllianceInfo();
}

MiniChatBar::ChatUIDataType MiniChatBar::MostAppropriateChat() const {
  return HasAlliance() ? Type::Alliance : Type::Global;
}

// Builds the object tree first, then adds the bar and fills in its references. The button handlers
// receive the bar as an argument instead of capturing it, and they are attached last because they
// need the bar to exist.
MiniChatBar* MiniChatBar::BuildInto(engine::GameObject* pHudRoot) {
  const auto child = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(pParent->transform(), false);
    return made;
  };
  engine::GameObject* root = child(pHudRoot, OBJECT_NAME);
  // The bar stands along the bottom of the screen, above the edge's controls (the HUD is shown
  // around the screen's middle), so that the middle of the screen shows the base or the map and a
  // tap there reaches what it shows.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(root->transform())) {
    rect->SetSizeDelta({BAR_WIDTH, BAR_HEIGHT});
    // Positions are measured from the screen's middle to the bar's middle. On a screen 1080 high
    // this gives 28 + 100 - 540 = -412, which puts the bar's lower edge at -440, 100 above the
    // bottom at -540.
    rect->SetAnchoredPosition({0, BAR_HEIGHT * 0.5F + BAR_BOTTOM - static_cast<float>(engine::Screen::height()) * 0.5F});
  }
  root->AddComponent<engine::Image>();
  auto* model = root->AddComponent<SceneModelContext>();
  engine::GameObject* lines = child(root, "ChatRoot");
  auto* upper = child(lines, "ChatTextUpper")->AddComponent<engine::Text>();
  auto* lower = child(lines, "ChatTextLower")->AddComponent<engine::Text>();
  engine::GameObject* left = child(root, "LeftArrow");
  engine::GameObject* right = child(root, "RightArrow");
  engine::GameObject* toggle = child(root, "AllianceGlobalToggle");
  // Which channel the two lines come from.
  engine::GameObject* channel = child(root, CHANNEL_LABEL);
  auto* channelView = channel->AddComponent<UIModelLabelView>();
  channelView->Key = ACTIVE_CHAT_KEY;
  channelView->TextComponent = channel->AddComponent<engine::Text>();
  // The label must not take pointer hits, or a tap on the channel's name would stop at the label.
  channelView->TextComponent->SetRaycastTarget(false);
  auto* bar = root->AddComponent<MiniChatBar>();
  bar->context = model;
  bar->ChatRoot = lines;
  bar->ChatTextUpper = upper;
  bar->ChatTextLower = lower;
  bar->LeftArrow = left;
  bar->RightArrow = right;
  buttonwiring::AddButton(left)->onClick.AddPersistentListener(bar, [](MiniChatBar& pBar) { pBar.OnLeftArrow(); });
  buttonwiring::AddButton(right)->onClick.AddPersistentListener(bar, [](MiniChatBar& pBar) { pBar.OnRightArrow(); });
  buttonwiring::AddButton(toggle)->onClick.AddPersistentListener(
      bar, [](MiniChatBar& pBar) { pBar.ToggleMiniChatAllianceGlobal(); });
  // Shows or folds away the two lines; they start shown.
  auto* shown = child(root, "ChatVisibilityToggle")->AddComponent<engine::Toggle>();
  // Set before the listener is added, so that building the bar does not call SetMiniChat.
  shown->SetIsOn(true);
  shown->onValueChanged.AddPersistentListener(bar, [](MiniChatBar& pBar, bool pOn) { pBar.SetMiniChat(pOn); });
  return bar;
}

// Makes sure there is a model context, resolves the services, chooses a first channel and
// subscribes to the data that can change the lines. The registrations made here last until
// OnDestroy, so a disabled bar still follows changes.
void MiniChatBar::Awake() {
  if (auto* button = gameObject()->GetComponent<DepressingButton>()) button->SetEnabled(false);
  if (context.Get() == nullptr) {
    context = gameObject()->GetComponent<UIModelContextBase>();
    if (context.Get() == nullptr) context = gameObject()->AddComponent<UIModelContextBase>();
  }
  Inject();
  // The channel is static, so one chosen earlier by another bar or a window is kept; the default
  // applies only while none has been chosen.
  if (currentSelectedChat == Type::None) currentSelectedChat = MostAppropriateChat();
  if (miniChatManager) {
    miniChatManager->SubscribeOnMiniChatChanged(
        feed::IMiniChatManager::ChangedDelegate::From(this, &MiniChatBar::OnMiniChatChanged));
  }
  if (dataCenter) {
    dataCenter->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &MiniChatBar::OnAllianceDataChanged));
  }
  // Tells OnDestroy that Awake got this far. It is set even when a service is null, so OnDestroy
  // tests each pointer again.
  subscribed = true;
  if (windowUIManager) {
    if (IWindowUIStack* stack = windowUIManager->CurrentGameStack()) {
      const engine::Component* top = stack->GetTopWindow("HUD");
      const bool hidden = top != nullptr && top->gameObject() != nullptr &&
                          std::ranges::find(scenesWhereIAmHidden, top->gameObject()->name()) != scenesWhereIAmHidden.end();
      // The bar is made invisible and lets pointer hits through, but its object stays active, so
      // its subscriptions and updates go on.
      if (hidden) {
        engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
      }
    }
  }
}

// Listens for channel requests and redraws. The listening flag prevents a second registration if
// the bar is enabled again without OnDisable having cleared it.
void MiniChatBar::OnEnable() {
  if (notificationCenter && !listening) {
    notificationCenter->AddListener(SET_CHAT_TYPE,
                                    library::NotifyDelegate<Type>::From(this, &MiniChatBar::SetCurrentChat));
    listening = true;
  }
  auto blocked = userManager ? userManager->GetBlockedUserIDs() : nullptr;
  if (blocked) {
    const engine::Ref<MiniChatBar> self(this);
    // The bar may be destroyed before the request finishes, so the callback holds a Ref and tests
    // it instead of using this. The channel is read when the callback runs, so a change made in
    // the meantime is not undone.
    blocked->ThenRunInMainThread([self] {
      if (MiniChatBar* bar = self.Get()) bar->SetCurrentChat(currentSelectedChat);
    });
  } else {
    SetCurrentChat(currentSelectedChat);
  }
}

// Lets go of the gestures first, since a bar switched off in mid-press may get no further pointer
// event to release them.
void MiniChatBar::OnDisable() {
  if (isBlocking) ReleaseGestures();
  if (notificationCenter && listening) {
    try {
      // Removal needs a delegate built from the same object and method as the one given to
      // AddListener in OnEnable.
      notificationCenter->RemoveListener(SET_CHAT_TYPE,
                                         library::NotifyDelegate<Type>::From(this, &MiniChatBar::SetCurrentChat));
    } catch (const std::logic_error&) {
      // At shut-down the bus may go first: its listeners went with it.
    }
  }
  listening = false;
}

void MiniChatBar::OnDestroy() {
  if (subscribed) {
    if (miniChatManager) {
      miniChatManager->UnsubscribeOnMiniChatChanged(
          feed::IMiniChatManager::ChangedDelegate::From(this, &MiniChatBar::OnMiniChatChanged));
    }
    if (dataCenter) {
      try {
        dataCenter->UnregisterOnDataChanged<AllianceSharedData>(
            AllianceSharedData::KEY,
            library::DataContainer<AllianceSharedData>::Callback::From(this, &MiniChatBar::OnAllianceDataChanged));
      } catch (const std::logic_error&) {
        // At shut-down the data centre may go first: its listeners went with it.
      }
    }
    subscribed = false;
  }
  if (hyperChatTextUpper) hyperChatTextUpper->Dispose();
  if (hyperChatTextLower) hyperChatTextLower->Dispose();
  // Clearing the pointers keeps the destructor from disposing the wrappers again.
  hyperChatTextUpper.reset();
  hyperChatTextLower.reset();
}

// Selecting the channel already on show acts as a plain redraw with the newest messages.
void MiniChatBar::OnMiniChatChanged() { SetCurrentChat(currentSelectedChat); }

// Leaves the alliance channel once the record has no alliance. Other channels are left alone, and
// gaining an alliance does not switch to its channel.
void MiniChatBar::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pRecord) {
  if ((!pRecord || !pRecord->MyAllianceInfo()) && currentSelectedChat == Type::Alliance) SetCurrentChat(Type::Global);
}

// Lets the format fields hold either a text ID or the format itself: a known ID is looked up, and
// anything else, normally including the default "[{0}]: {1}", is returned as it stands.
std::string MiniChatBar::TextOrId(const std::string& pFormat) const {
  return GameText::HasID(pFormat) ? GameText::Get(pFormat, false) : pFormat;
}

// Maps the channel to the feed's category and leaves formatting to the service, which gets all
// three formats because private messages use separate ones for each direction.
std::string MiniChatBar::GetChatMessageAt(Type pType, int32_t pIndex) {
  if (!miniChatManager) return {};
  feed::FeedEventCategory channel = feed::FeedEventCategory::None;
  switch (pType) {
    case Type::Global: channel = feed::FeedEventCategory::RealmChatMessage; break;
    case Type::Alliance: channel = feed::FeedEventCategory::AllianceChatMessage; break;
    case Type::PrivateChat: channel = feed::FeedEventCategory::PersonalChatMessage; break;
    default: return {};
  }
  return miniChatManager->GetChatMessageFromCategory(channel, pIndex, TextOrId(MessageFormat),
                                                     TextOrId(WhisperMessageFormat),
                                                     TextOrId(WhisperMessageFormatOutgoing));
}

// Also serves as the SET_CHAT_TYPE handler, so its signature must match that notification. Calling
// it again with the same type is harmless and is how the bar redraws.
void MiniChatBar::SetCurrentChat(Type pType) {
  if (userManager) userManager->GetBlockedUserIDs();
  // The wrappers are made on first use and kept, so the labels must be assigned before the first
  // call that is meant to show text.
  if (!hyperChatTextUpper && ChatTextUpper.Get() != nullptr) {
    hyperChatTextUpper = std::make_unique<LabelHyperText>(ChatTextUpper.Get());
  }
  if (!hyperChatTextLower && ChatTextLower.Get() != nullptr) {
    hyperChatTextLower = std::make_unique<LabelHyperText>(ChatTextLower.Get());
  }
  currentSelectedChat = pType;
  // Index 0 is the newest message, so it goes on the lower line and the one before it on the
  // upper, reading downwards like a chat.
  if (hyperChatTextUpper) hyperChatTextUpper->Set(WithoutLineBreaks(GetChatMessageAt(pType, 1)));
  if (hyperChatTextLower) hyperChatTextLower->Set(WithoutLineBreaks(GetChatMessageAt(pType, 0)));
  if (pType == Type::Alliance && !HasAlliance()) {
    // Must come after the wrapper's Set above, which would otherwise overwrite the invitation with
    // the channel's message.
    if (engine::Text* upper = ChatTextUpper.Get()) upper->SetText(GameText::Get("JOIN_AN_ALLIANCE_TEXT", true));
  }
  const char* active = pType == Type::Alliance      ? "Alliance"
                       : pType == Type::Global      ? "Global"
                       : pType == Type::PrivateChat ? "Private"
                                                    : "None";
  // The "Channel" label made by BuildInto is bound to this key, so it changes together with the
  // lines.
  if (UIModelContextBase* model = context.Get()) model->SetValue(ACTIVE_CHAT_KEY, library::Value(std::string(active)));
}

// Steps back through chatTypes and wraps round. With the default list, Global goes to Alliance and
// Alliance goes to PrivateChat. A channel not in the list, such as None, also goes to the last
// entry.
void MiniChatBar::OnLeftArrow() {
  if (chatTypes.empty()) return;
  const auto it = std::ranges::find(chatTypes, currentSelectedChat);
  if (it == chatTypes.end()) {
    SetCurrentChat(chatTypes.back());
  } else {
    SetCurrentChat(it == chatTypes.begin() ? chatTypes.back() : *(it - 1));
  }
}

void MiniChatBar::OnRightArrow() {
  if (chatTypes.empty()) return;
  const auto it = std::ranges::find(chatTypes, currentSelectedChat);
  // The end test must come first, because it + 1 is not valid on the end iterator. From
  // PrivateChat, the last default entry, this wraps to Alliance.
  if (it == chatTypes.end() || it + 1 == chatTypes.end()) {
    SetCurrentChat(chatTypes.front());
  } else {
    SetCurrentChat(*(it + 1));
  }
}

// From the private channel or None this goes to Alliance, even without an alliance; SetCurrentChat
// then shows the invitation to join.
void MiniChatBar::ToggleMiniChatAllianceGlobal() {
  SetCurrentChat(currentSelectedChat == Type::Alliance ? Type::Global : Type::Alliance);
}

// Redraws on folding as well as on showing, so the lines are current when they reappear.
void MiniChatBar::SetMiniChat(bool pIsVisable) {
  if (engine::GameObject* root = ChatRoot.Get()) root->SetActive(pIsVisable);
  SetCurrentChat(currentSelectedChat);
}

// Callers test isBlocking first, so a press that turns into a drag disables the controllers once.
// Either controller may be null, and the flag is set regardless.
void MiniChatBar::HoldGestures() {
  for (const auto& set : {baseGestures, mapGestures}) {
    if (set) set->Disable(DISABLE_REASON);
  }
  isBlocking = true;
}

// Enable must be given the same reason as Disable in HoldGestures, so that it ends this bar's own
// hold.
void MiniChatBar::ReleaseGestures() {
  for (const auto& set : {baseGestures, mapGestures}) {
    if (set) set->Enable(DISABLE_REASON);
  }
  isBlocking = false;
}

void MiniChatBar::OnPointerDown(const engine::PointerEventData& /*pEventData*/) {
  if (!isBlocking) HoldGestures();
}

void MiniChatBar::OnPointerExit(const engine::PointerEventData& /*pEventData*/) {
  if (isBlocking) ReleaseGestures();
}

void MiniChatBar::OnBeginDrag(const engine::PointerEventData& pEventData) {
  if (!isBlocking) HoldGestures();
  isDragging = true;
  // Until OnEndDrag runs, dragDelta holds the start position and not a distance.
  dragDelta = pEventData.position;
}

void MiniChatBar::OnDrag(const engine::PointerEventData& /*pEventData*/) { isDragging = true; }

void MiniChatBar::OnEndDrag(const engine::PointerEventData& pEventData) {
  if (isBlocking) ReleaseGestures();
  isDragging = false;
  // Turns the stored start into the distance moved. With the default threshold of 50, a drag from
  // x 300 to 240 gives -60 and calls OnLeftArrow; a move of exactly 50 either way changes nothing.
  // Vertical movement is ignored.
  dragDelta = engine::Vector2{pEventData.position.x - dragDelta.x, pEventData.position.y - dragDelta.y};
  if (dragDelta.x < static_cast<float>(-dragDeltaSize)) {
    OnLeftArrow();
  } else if (dragDelta.x > static_cast<float>(dragDeltaSize)) {
    OnRightArrow();
  }
}

void MiniChatBar::OnPointerClick(const engine::PointerEventData& /*pEventData*/) {
  // A click that arrives during a drag belongs to the swipe and must not open a window.
  if (isDragging) return;
  if (currentSelectedChat == Type::Alliance && !HasAlliance()) {
    if (!windowUIManager) return;
    if (IWindowUIStack* stack = windowUIManager->CurrentGameStack()) {
      stack->ShuffleOpen(std::make_shared<JoinCreateAllianceUIData>());
    }
    // Returns even when no window could be opened, so the chat window does not open on an alliance
    // channel without an alliance.
    return;
  }
  OpenByClickingChat();
}

void MiniChatBar::OpenByClickingChat() {
  if (!windowUIManager) return;
  IWindowUIStack* stack = windowUIManager->CurrentGameStack();
  if (stack == nullptr) return;
  const engine::Component* top = stack->GetTopWindow("HUD");
  if (top != nullptr && top->gameObject() != nullptr &&
      std::ranges::find(scenesWhereClicksDontPopChat, top->gameObject()->name()) != scenesWhereClicksDontPopChat.end()) {
    return;
  }
  // Comes after the checks above, so a click that is refused leaves open popups as they are.
  windowUIManager->CloseAllPopups();
  if (currentSelectedChat == Type::PrivateChat) {
    stack->ShuffleOpen(std::make_shared<ChatUIData>(currentPrivateChatTargetId, currentPrivateChatTargetName));
  } else {
    // Anything other than Alliance, including None, opens the global channel.
    stack->ShuffleOpen(std::make_shared<ChatUIData>(currentSelectedChat == Type::Alliance ? Type::Alliance : Type::Global));
  }
}

}  // namespace vyk::quillon
