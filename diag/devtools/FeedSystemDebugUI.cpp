#include "diag/devtools/FeedSystemDebugUI.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>

#include "app/devtools/IntFieldHelper.h"
#include "core/IMainLoopUtility.h"
#include "net/messages/FeedMessages.h"
#include "platform/di/Container.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::debug {

namespace sm = network::servermessages;
using engine::EngineLog;
using engine::GUI;

FeedSystemDebugUI::FeedSystemDebugUI(const FeedSystemDebugUI& pOther)
    : engine::Cloneable<FeedSystemDebugUI>(pOther),
      serverUrl(pOther.serverUrl),
      serverPort(pOther.serverPort),
      loginName(pOther.loginName),
      startRange(pOther.startRange),
      endRange(pOther.endRange),
      limit(pOther.limit),
      conversariId(pOther.conversariId),
      postMessage(pOther.postMessage),
      messageRecipient(pOther.messageRecipient) {
  startText = std::to_string(startRange);
  endText = std::to_string(endRange);
  limitText = std::to_string(limit);
  conversariText = std::to_string(conversariId);
  recipientText = std::to_string(messageRecipient);
}

FeedSystemDebugUI::~FeedSystemDebugUI() {
  *alive = false;
  Unsubscribe();
}

void FeedSystemDebugUI::Inject(di::Container& pContainer) {
  loginManager = pContainer.TryResolve<login::ILoginManager>();
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
  messageProcessor = pContainer.TryResolve<network::StreamedDataMessageProcessor>();
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
}

const char* FeedSystemDebugUI::MessageTypeName(MessageType pType) {
  switch (pType) {
    case MessageType::GlobalFeedGetItemsNetRequest: return "GlobalFeedGetItemsNetRequest";
    case MessageType::RealmFeedGetItemsNetRequest: return "RealmFeedGetItemsNetRequest";
    case MessageType::AllianceFeedGetItemsNetRequest: return "AllianceFeedGetItemsNetRequest";
    case MessageType::PlayerFeedGetChatItemsNetRequest: return "PlayerFeedGetChatItemsNetRequest";
    case MessageType::PlayerFeedGetNotificationItemsNetRequest: return "PlayerFeedGetNotificationItemsNetRequest";
    case MessageType::PlayerFeedPostNetRequest: return "PlayerFeedPostNetRequest";
    case MessageType::AllianceFeedPostNetRequest: return "AllianceFeedPostNetRequest";
    case MessageType::RealmFeedPostNetRequest: return "RealmFeedPostNetRequest";
    case MessageType::PlayerFeedGetLastChatItemsNetRequest: return "PlayerFeedGetLastChatItemsNetRequest";
  }
  return "";
}

void FeedSystemDebugUI::Start() {
  messageOptionNames.clear();
  for (int32_t i = 0; i < MESSAGE_TYPE_COUNT; ++i) {
    messageOptionNames.emplace_back(MessageTypeName(static_cast<MessageType>(i)));
  }
  if (!serverConnection || !loginManager) {
    EngineLog::DeviceDebugLogError("The feed test client has no server connection or login service.");
    return;
  }
  connectedHandler = network::IQuillonServerConnection::EventDelegate::From(this, &FeedSystemDebugUI::OnConnected);
  serverConnection->SubscribeConnected(connectedHandler);
  connectedSubscribed = true;
  loginHandler =
      login::ILoginManager::LoginSucceededEvent::SimpleDelegate::From(this, &FeedSystemDebugUI::OnLoginSucceeded);
  loginManager->SubscribeLoginSucceeded(loginHandler);
  loginSubscribed = true;
  EngineLog::DeviceDebugLog("Connecting to server...");
  serverConnection->Connect(serverUrl, serverPort);
}

void FeedSystemDebugUI::OnConnected() {
  EngineLog::DeviceDebugLog("Server connection established!");
  if (!mainLoopUtility || mainLoopUtility->IsMainThread()) {
    RunLogin();
    return;
  }
  mainLoopUtility->RunOnMainThread([this, token = std::weak_ptr<bool>(alive)] {
    const auto live = token.lock();
    if (live && *live) RunLogin();
  });
}

void FeedSystemDebugUI::RunLogin() {
  loginManager->ClearLoginData();
  EngineLog::DeviceDebugLog("Start login procedure ...");
  login::LoginParameters parameters;
  parameters.DeviceIdOverride = loginName;
  (void)loginManager->Login(parameters);
}

void FeedSystemDebugUI::OnLoginSucceeded(const std::string& /*pAuthKey*/,
                                         const std::shared_ptr<sm::UserData>& /*pUser*/, const std::string& /*pName*/,
                                         int32_t /*pAvatar*/, sdk::SocialAccountTypes /*pType*/,
                                         const std::string& /*pEmail*/) {
  // The key itself stays out of the log.
  EngineLog::DeviceDebugLog("Login successful with auth key ***");
  if (messageProcessor && !decodedSubscribed) {
    decodedHandler = network::StreamedDataMessageProcessor::DeserializedDelegate::From(
        this, &FeedSystemDebugUI::OnMessageDeserialized);
    messageProcessor->SubscribeMessageDeserialized(decodedHandler);
    decodedSubscribed = true;
  }
}

void FeedSystemDebugUI::OnMessageDeserialized(const std::shared_ptr<network::MessageContainer>& /*pMessage*/) {
  if (!mainLoopUtility || mainLoopUtility->IsMainThread()) {
    AddReceivedEntry();
    return;
  }
  mainLoopUtility->RunOnMainThread([this, token = std::weak_ptr<bool>(alive)] {
    const auto live = token.lock();
    if (live && *live) AddReceivedEntry();
  });
}

void FeedSystemDebugUI::AddReceivedEntry() {
  receivedServerData.insert(0, SEPARATOR);
  receivedServerData.insert(0, PLACEHOLDER);
}

void FeedSystemDebugUI::IntField(const std::string& pLabel, int32_t& pValue, std::string& pText, float pWidth) {
  GUI::Label(pLabel);
  pText = GUI::TextField(pText, pWidth);
  int32_t parsed = 0;
  if (IntFieldHelper::Parse(pText, parsed)) pValue = parsed;
}

void FeedSystemDebugUI::OnGUI() {
  if (messageOptionNames.empty()) return;
  GUI::BeginVertical();
  GUI::BeginHorizontal(650);
  GUI::Label("Message Options:");
  if (GUI::Button("<", 30)) selectedOption = selectedOption == 0 ? MESSAGE_TYPE_COUNT - 1 : selectedOption - 1;
  GUI::Style& label = GUI::SkinStyle("label");
  label.alignment = GUI::TextAnchor::MiddleCenter;
  label.fontStyle = GUI::FontStyle::Bold;
  GUI::Label(messageOptionNames[static_cast<size_t>(selectedOption)], 350);
  label.alignment = GUI::TextAnchor::MiddleLeft;
  label.fontStyle = GUI::FontStyle::Normal;
  if (GUI::Button(">", 30)) selectedOption = (selectedOption + 1) % MESSAGE_TYPE_COUNT;
  GUI::FlexibleSpace();
  const bool send = GUI::Button("Send", 100);
  GUI::EndHorizontal();

  if (selectedOption <= 4) {
    GUI::BeginHorizontal();
    IntField("Start:", startRange, startText, 100);
    GUI::Space(30);
    IntField("End:", endRange, endText, 100);
    GUI::Space(30);
    IntField("Limit:", limit, limitText, 100);
    GUI::FlexibleSpace();
    GUI::EndHorizontal();
  }
  if (selectedOption == 3) {
    GUI::BeginHorizontal();
    IntField("Conversari Id:", conversariId, conversariText, 100);
    GUI::FlexibleSpace();
    GUI::EndHorizontal();
  }
  if (selectedOption >= 5 && selectedOption <= 7) {
    GUI::BeginHorizontal();
    GUI::Label("Message:");
    postMessage = GUI::TextField(postMessage, 350);
    if (selectedOption == 5) IntField("Recipient:", messageRecipient, recipientText, 100);
    GUI::FlexibleSpace();
    GUI::EndHorizontal();
  }
  GUI::Label("Received Data:");
  textAreaScroll = GUI::BeginScrollView(textAreaScroll);
  GUI::TextArea(receivedServerData, 650, static_cast<float>(engine::Screen::height()));
  GUI::EndScrollView();
  GUI::EndVertical();
  if (send) SendSelectedMessage();
}

bool FeedSystemDebugUI::SendSelectedMessage() {
  bool valid = true;
  if (startRange < 0 || endRange < startRange) {
    EngineLog::DeviceDebugLogError(fmt::format("Invalid range [{}, {}]", startRange, endRange));
    valid = false;
  }
  if (selectedOption == 3 && conversariId < 0) {
    EngineLog::DeviceDebugLogError(fmt::format("Conversari Id is invalid: {}", conversariId));
    valid = false;
  }
  if (!valid || !serverConnection) {
    EngineLog::DeviceDebugLog(SEND_FAILED);
    return false;
  }
  std::shared_ptr<sm::BaseMessage> message;
  switch (static_cast<MessageType>(selectedOption)) {
    case MessageType::GlobalFeedGetItemsNetRequest:
      message = std::make_shared<sm::GlobalFeedGetItemsNetRequest>(startRange, endRange, limit, std::nullopt);
      break;
    case MessageType::RealmFeedGetItemsNetRequest:
      message = std::make_shared<sm::RealmFeedGetItemsNetRequest>(startRange, endRange, limit, std::nullopt);
      break;
    case MessageType::AllianceFeedGetItemsNetRequest:
      message = std::make_shared<sm::AllianceFeedGetItemsNetRequest>(startRange, endRange, limit, std::nullopt);
      break;
    case MessageType::PlayerFeedGetChatItemsNetRequest:
      message = std::make_shared<sm::PlayerFeedGetChatItemsNetRequest>(conversariId, startRange, endRange, limit,
                                                                      std::nullopt);
      break;
    case MessageType::PlayerFeedGetNotificationItemsNetRequest:
      message =
          std::make_shared<sm::PlayerFeedGetNotificationItemsNetRequest>(startRange, endRange, limit, std::nullopt);
      break;
    case MessageType::PlayerFeedPostNetRequest:
      message = std::make_shared<sm::PlayerFeedPostNetRequest>(messageRecipient, postMessage);
      break;
    case MessageType::AllianceFeedPostNetRequest: {
      auto post = std::make_shared<sm::AllianceFeedPostNetRequest>();
      post->Message = postMessage;
      message = post;
      break;
    }
    case MessageType::RealmFeedPostNetRequest: {
      auto post = std::make_shared<sm::RealmFeedPostNetRequest>();
      post->Message = postMessage;
      message = post;
      break;
    }
    case MessageType::PlayerFeedGetLastChatItemsNetRequest:
      message = std::make_shared<sm::PlayerFeedGetLastChatItemsNetRequest>();
      break;
  }
  serverConnection->SendMessage(message);
  return true;
}

void FeedSystemDebugUI::Unsubscribe() {
  if (connectedSubscribed && serverConnection) serverConnection->UnsubscribeConnected(connectedHandler);
  if (loginSubscribed && loginManager) loginManager->UnsubscribeLoginSucceeded(loginHandler);
  if (decodedSubscribed && messageProcessor) messageProcessor->UnsubscribeMessageDeserialized(decodedHandler);
  connectedSubscribed = loginSubscribed = decodedSubscribed = false;
}

void FeedSystemDebugUI::OnDestroy() {
  *alive = false;
  Unsubscribe();
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
