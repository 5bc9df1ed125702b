#pragma once
// FeedSystemDebugUI: a stand-alone feed test client for a developer scene (the scene of
// FeedSystemDebugInstaller). When it starts it connects straight to a game server, logs in under
// loginName once connected, and then sends any of nine feed requests with hand-entered
// parameters ("<" and ">" pick the request, wrapping; "Send" sends it without waiting for a
// reply). Every decoded message puts a separator and a placeholder line at the top of the
// received-data area (newest first; the content is not shown).
//
// Sending checks the range first (start >= 0, end >= start) and, for the chat-page request, the
// partner id (>= 0); a failed check logs its error and "Could not send message to server.", and
// nothing is sent. The range check applies to every request, also those that send no range.
//
// The login line shows the auth key masked. Decoded messages may be reported on the socket
// thread: the area is changed on the main thread only.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/IQuillonServerConnection.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/startup/ILoginManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::di {
class Container;
}
namespace vyk::library {
class IMainLoopUtility;
}

namespace vyk::quillon::debug {

class FeedSystemDebugUI final : public engine::Cloneable<FeedSystemDebugUI> {
 public:
  FeedSystemDebugUI() = default;
  // A copy takes the scene values (server, login name, request fields), none of a run.
  FeedSystemDebugUI(const FeedSystemDebugUI& pOther);
  FeedSystemDebugUI& operator=(const FeedSystemDebugUI&) = delete;

  enum class MessageType : int32_t {
    GlobalFeedGetItemsNetRequest = 0,
    RealmFeedGetItemsNetRequest = 1,
    AllianceFeedGetItemsNetRequest = 2,
    PlayerFeedGetChatItemsNetRequest = 3,
    PlayerFeedGetNotificationItemsNetRequest = 4,
    PlayerFeedPostNetRequest = 5,
    AllianceFeedPostNetRequest = 6,
    RealmFeedPostNetRequest = 7,
    PlayerFeedGetLastChatItemsNetRequest = 8,
  };
  static constexpr int32_t MESSAGE_TYPE_COUNT = 9;
  static constexpr const char* SEPARATOR = "\n----------------------------------------------------\n";
  static constexpr const char* PLACEHOLDER = "string message no longer available";
  static constexpr const char* SEND_FAILED = "Could not send message to server.";

  // Scene fields.
  std::string serverUrl = "127.0.0.1";
  int32_t serverPort = 4200;
  std::string loginName = "user_name";

  ~FeedSystemDebugUI() override;

  // Takes the connection, its stream codec, the login service and the main-loop utility.
  void Inject(di::Container& pContainer);

  static const char* MessageTypeName(MessageType pType);
  int32_t SelectedOption() const { return selectedOption; }
  const std::string& ReceivedServerData() const { return receivedServerData; }
  // Builds and sends the selected request (see above); false when a check refused it.
  bool SendSelectedMessage();

  int32_t startRange = 0;
  int32_t endRange = 0;
  int32_t limit = 1;
  int32_t conversariId = 0;
  std::string postMessage;
  int32_t messageRecipient = 0;

 protected:
  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  void OnConnected();
  void RunLogin();
  void OnLoginSucceeded(const std::string& pAuthKey, const std::shared_ptr<network::servermessages::UserData>& pUser,
                        const std::string& pName, int32_t pAvatar, sdk::SocialAccountTypes pType,
                        const std::string& pEmail);
  void OnMessageDeserialized(const std::shared_ptr<network::MessageContainer>& pMessage);
  void AddReceivedEntry();
  // A labelled integer field pWidth wide: the number changes only when the text reads as one.
  static void IntField(const std::string& pLabel, int32_t& pValue, std::string& pText, float pWidth);
  void Unsubscribe();

  std::shared_ptr<login::ILoginManager> loginManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<network::StreamedDataMessageProcessor> messageProcessor;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;

  std::vector<std::string> messageOptionNames;
  int32_t selectedOption = 0;
  engine::Vector2 textAreaScroll;
  std::string receivedServerData;
  // The typed texts of the integer fields.
  std::string startText = "0", endText = "0", limitText = "1", conversariText = "0", recipientText = "0";

  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  network::IQuillonServerConnection::EventDelegate connectedHandler;
  login::ILoginManager::LoginSucceededEvent::SimpleDelegate loginHandler;
  network::StreamedDataMessageProcessor::DeserializedDelegate decodedHandler;
  bool connectedSubscribed = false, loginSubscribed = false, decodedSubscribed = false;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
