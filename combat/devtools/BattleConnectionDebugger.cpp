/*
 * Drives test armies and battles over a server connection and shows the traffic as text. Init
 * attaches the panel to a connection, either one handed in or the one Start makes. A button press
 * in OnGUI builds a request, and SendMessage stores its text, id and kind before the answer
 * arrives through a listener. The handlers turn answers into text and pass it to Received, and
 * OnGUI draws the stored strings. Shutdown undoes Init, and the presence of ownMainLoop tells it
 * whether the connection is the panel's own to close.
 */
#include "combat/devtools/BattleConnectionDebugger.h"

#if defined(VYK_DEBUG)

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "net/QuillonServerConnection.h"
#include "net/ServerConnectionSettings.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

namespace sm = network::servermessages;
using network::IQuillonServerConnection;

// The delegates are built from the raw this pointer, so each one added here needs its counterpart
// in Shutdown; otherwise the connection could call a panel that is gone. A new listener has to be
// added in both places.
void BattleConnectionDebugger::Init(std::shared_ptr<IQuillonServerConnection> pConnection) {
  serverConnection = std::move(pConnection);
  // A null connection leaves the panel without one: SendMessage then does nothing, and a later
  // Start makes its own.
  if (!serverConnection) return;
  serverConnection->SubscribeConnected(IQuillonServerConnection::EventDelegate::From(this, &BattleConnectionDebugger::OnConnected));
  serverConnection->SubscribeDisconnected(
      IQuillonServerConnection::EventDelegate::From(this, &BattleConnectionDebugger::OnDisconnected));
  serverConnection->SubscribeConnectionAttemptFail(
      IQuillonServerConnection::EventDelegate::From(this, &BattleConnectionDebugger::OnConnectionFailed));
  serverConnection->SubscribeErrorResponseEvent(
      IQuillonServerConnection::ErrorResponseDelegate::From(this, &BattleConnectionDebugger::OnError));
  serverConnection->RegisterMessageListener<sm::DebugCreateArmyResponse>(
      IQuillonServerConnection::ListenerCallback<sm::DebugCreateArmyResponse>::From(this, &BattleConnectionDebugger::OnCreated));
  serverConnection->RegisterMessageListener<sm::DebugDeleteArmyResponse>(
      IQuillonServerConnection::ListenerCallback<sm::DebugDeleteArmyResponse>::From(this, &BattleConnectionDebugger::OnDeleted));
  serverConnection->RegisterMessageListener<sm::DebugSetArmyPlatoonsResponse>(
      IQuillonServerConnection::ListenerCallback<sm::DebugSetArmyPlatoonsResponse>::From(this, &BattleConnectionDebugger::OnPlatoons));
  serverConnection->RegisterMessageListener<sm::DebugSetArmyHeroResponse>(
      IQuillonServerConnection::ListenerCallback<sm::DebugSetArmyHeroResponse>::From(this, &BattleConnectionDebugger::OnHero));
  serverConnection->RegisterMessageListener<sm::DebugSetArmyCommanderResponse>(
      IQuillonServerConnection::ListenerCallback<sm::DebugSetArmyCommanderResponse>::From(this, &BattleConnectionDebugger::OnCommander));
  serverConnection->RegisterMessageListener<sm::DebugBattleResponse>(
      IQuillonServerConnection::ListenerCallback<sm::DebugBattleResponse>::From(this, &BattleConnectionDebugger::OnBattle));
  // A connection that is already open raised its connected event before this subscription, so the
  // status is set by hand.
  if (serverConnection->IsConnected()) connectionStatus = "Connected!";
}

void BattleConnectionDebugger::RegisterScene() {
  // The endpoint has to be filled in before the panel's Start runs, since Start connects to
  // whatever ipAddress and port hold by then.
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create(SCENE_NAME);
    auto* panel = root->AddComponent<BattleConnectionDebugger>();
    di::Container* container = library::GameContainer::Container();
    // Without a container the panel stays in the scene with its default address and port.
    if (container == nullptr) return;
    // The server the client's connect sequence chose, else the first one of its settings.
    auto sequence = std::dynamic_pointer_cast<initialization::ServerConnectionStartupManager>(
        container->TryResolve<IServerConnectionStartupManager>());
    auto settings = container->TryResolve<IServerConnectionSettings>();
    // The cast gives null when the bound manager is of another type, and the settings are used
    // instead. If they list no endpoints either, the defaults stay.
    if (sequence) {
      panel->ipAddress = sequence->ChosenEndpoint().address;
      panel->port = sequence->ChosenEndpoint().port;
    } else if (settings && !settings->ServerEndpoints().empty()) {
      panel->ipAddress = settings->ServerEndpoints().front().address;
      panel->port = settings->ServerEndpoints().front().port;
    }
  });
}

// Builds from the bottom up: the heartbeat drives the main loop, and the connection runs on that
// loop. Setting ownMainLoop also marks the connection as the panel's own for Shutdown.
void BattleConnectionDebugger::Start() {
  if (serverConnection) return;  // handed one by Init
  auto* heartbeat = gameObject()->AddComponent<library::EngineHeartbeat>();
  ownMainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat,
                                                           library::MainLoopUtility::RECOMMENDED_CALLBACK_COUNT);
  // The default clock is not owned here, so its shared_ptr gets a deleter that does nothing; a
  // normal one would delete the shared object when the connection lets go of it.
  auto connection = std::make_shared<network::QuillonServerConnection>(
      ownMainLoop, ServerConnectionSettings::DEFAULT(),
      std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {}));
  // The listeners are attached before Connect, so that an early success or failure still reaches
  // the status text.
  Init(connection);
  connection->Connect(ipAddress, port);
}

// Called on application quit and again on destruction. Both pointers are reset at the end of their
// blocks, which makes the second call do nothing.
void BattleConnectionDebugger::Shutdown() {
  if (serverConnection) {
    // Only its own connection is closed; one handed in belongs to whoever made it.
    if (ownMainLoop && serverConnection->IsConnected()) serverConnection->Disconnect();
    // By now the panel's own connection has been told to disconnect while the listeners were still
    // attached. The delegates are rebuilt from the same object and methods as in Init, to name the
    // entries to remove.
    serverConnection->UnsubscribeConnected(IQuillonServerConnection::EventDelegate::From(this, &BattleConnectionDebugger::OnConnected));
    serverConnection->UnsubscribeDisconnected(
        IQuillonServerConnection::EventDelegate::From(this, &BattleConnectionDebugger::OnDisconnected));
    serverConnection->UnsubscribeConnectionAttemptFail(
        IQuillonServerConnection::EventDelegate::From(this, &BattleConnectionDebugger::OnConnectionFailed));
    serverConnection->UnsubscribeErrorResponseEvent(
        IQuillonServerConnection::ErrorResponseDelegate::From(this, &BattleConnectionDebugger::OnError));
    serverConnection->UnregisterMessageListener<sm::DebugCreateArmyResponse>(
        IQuillonServerConnection::ListenerCallback<sm::DebugCreateArmyResponse>::From(this, &BattleConnectionDebugger::OnCreated));
    serverConnection->UnregisterMessageListener<sm::DebugDeleteArmyResponse>(
        IQuillonServerConnection::ListenerCallback<sm::DebugDeleteArmyResponse>::From(this, &BattleConnectionDebugger::OnDeleted));
    serverConnection->UnregisterMessageListener<sm::DebugSetArmyPlatoonsResponse>(
        IQuillonServerConnection::ListenerCallback<sm::DebugSetArmyPlatoonsResponse>::From(this, &BattleConnectionDebugger::OnPlatoons));
    serverConnection->UnregisterMessageListener<sm::DebugSetArmyHeroResponse>(
        IQuillonServerConnection::ListenerCallback<sm::DebugSetArmyHeroResponse>::From(this, &BattleConnectionDebugger::OnHero));
    serverConnection->UnregisterMessageListener<sm::DebugSetArmyCommanderResponse>(
        IQuillonServerConnection::ListenerCallback<sm::DebugSetArmyCommanderResponse>::From(this, &BattleConnectionDebugger::OnCommander));
    serverConnection->UnregisterMessageListener<sm::DebugBattleResponse>(
        IQuillonServerConnection::ListenerCallback<sm::DebugBattleResponse>::From(this, &BattleConnectionDebugger::OnBattle));
    // A connection handed in is not disposed, because others may still use it; the panel just
    // drops its reference.
    if (ownMainLoop) serverConnection->DisposeConnection();
    serverConnection.reset();
  }
  // The loop goes after the connection, which was built on it and may need it until it is
  // disposed.
  if (ownMainLoop) {
    ownMainLoop->Dispose();
    ownMainLoop.reset();
  }
}

// Creates the army at point (0, 0) for the user that the army field selects: with the defaults
// that is user 1, and with Defender it would be user 2.
void BattleConnectionDebugger::CreateArmy() {
  SendMessage(std::make_shared<sm::DebugCreateArmyRequest>(SelectedUserId(), heroType, library::Point2D(0, 0), armyUnits),
              RequestKind::CreateArmy);
}
// Works on the configured army id, by default 2 for Attacker and 4 for Defender. The id in a
// create reply is shown but not stored, so a new army is not selected by itself.
void BattleConnectionDebugger::DeleteArmy() {
  SendMessage(std::make_shared<sm::DebugDeleteArmyRequest>(SelectedArmyId()), RequestKind::DeleteArmy);
}
// Sends the same armyUnits list that CreateArmy uses, so changing the list affects both.
void BattleConnectionDebugger::SetSoldiers() {
  SendMessage(std::make_shared<sm::DebugSetArmyPlatoonsRequest>(SelectedArmyId(), armyUnits), RequestKind::SetPlatoons);
}
void BattleConnectionDebugger::SetHero() {
  SendMessage(std::make_shared<sm::DebugSetArmyHeroRequest>(SelectedArmyId(), heroType), RequestKind::SetHero);
}
// Uses both army ids directly and ignores the army selection.
void BattleConnectionDebugger::Battle() {
  SendMessage(std::make_shared<sm::DebugBattleRequest>(attackerArmyId, defenderArmyId), RequestKind::Battle);
}

// The text is made first because the last line moves pMessage away. The received text goes back to
// "none", so an old answer is not taken for the answer to this request. The returned id and the
// kind are what OnError later needs to match and label an error.
void BattleConnectionDebugger::SendMessage(std::shared_ptr<sm::BaseMessage> pMessage, RequestKind pKind) {
  if (!serverConnection) return;
  dataSent = processor.SerializeJsonMessage(network::MessageContainer(pMessage)).value_or("null");
  dataReceived = "none";
  inProgressMessageExpectedType = pKind;
  inProgressMessageId = serverConnection->SendMessage(std::move(pMessage));
}

// Clearing the id closes the request: until the next send, OnError drops whatever error comes in.
void BattleConnectionDebugger::Received(std::string pText) {
  inProgressMessageId = NO_EXPECTED_MESSAGE;
  dataReceived = std::move(pText);
}

void BattleConnectionDebugger::OnError(const std::shared_ptr<sm::ErrorNetResponse>& pReply) {
  // With request 7 in progress, an error for 7 is shown and one for 6 is dropped. The last test is
  // needed because an error carrying id -1 would otherwise equal the idle value and pass while
  // nothing is in progress.
  if (!pReply || pReply->Id != inProgressMessageId || inProgressMessageId == NO_EXPECTED_MESSAGE) return;
  const char* prefix = "";
  // The label comes from the kind stored at sending, since nothing read from the error reply here
  // names the request.
  switch (inProgressMessageExpectedType) {
    case RequestKind::CreateArmy:
      prefix = "Error response to DebugCreateArmyRequest: code ";
      break;
    case RequestKind::DeleteArmy:
      prefix = "Error response to DebugDeleteArmyRequest: code ";
      break;
    case RequestKind::SetPlatoons:
      prefix = "Error response to DebugSetArmyPlatoonsRequest: code ";
      break;
    case RequestKind::SetHero:
      prefix = "Error response to DebugSetArmyHeroRequest: code ";
      break;
    case RequestKind::Battle:
      prefix = "Error response to DebugStartBattleResponse: code ";
      break;
    case RequestKind::None:
      break;
  }
  Received(prefix + std::to_string(pReply->ErrorCode) + " message " + pReply->ErrorMsg);
}

// This and the other success handlers do not compare ids; they turn the reply into one line and
// hand it to Received.
void BattleConnectionDebugger::OnCreated(const std::shared_ptr<sm::DebugCreateArmyResponse>& pReply) {
  Received("Created army with id " + std::to_string(pReply->ArmyId));
}
void BattleConnectionDebugger::OnDeleted(const std::shared_ptr<sm::DebugDeleteArmyResponse>& pReply) {
  Received("Deleted army with id " + std::to_string(pReply->ArmyId));
}
void BattleConnectionDebugger::OnPlatoons(const std::shared_ptr<sm::DebugSetArmyPlatoonsResponse>& pReply) {
  Received("Changed soldiers in army with id " + std::to_string(pReply->ArmyId));
}
void BattleConnectionDebugger::OnHero(const std::shared_ptr<sm::DebugSetArmyHeroResponse>& pReply) {
  Received("Army id " + std::to_string(pReply->ArmyId) + " has hero of id " + std::to_string(pReply->HeroId) + " of type " +
           std::to_string(pReply->HeroType));
}
void BattleConnectionDebugger::OnCommander(const std::shared_ptr<sm::DebugSetArmyCommanderResponse>& pReply) {
  Received("User id " + std::to_string(pReply->UserId) + " has commander of type " + std::to_string(pReply->CommanderType));
}
void BattleConnectionDebugger::OnBattle(const std::shared_ptr<sm::DebugBattleResponse>& pReply) {
  // The report's text form: its wire text.
  std::string text = "null";
  // A reply without a report is shown as "null", the same text as a failed serialization.
  if (pReply->BattleReport) {
    // The serializer takes a message container, so the bare report is wrapped in a new response
    // message first.
    auto holder = std::make_shared<sm::DebugBattleResponse>(pReply->BattleReport);
    text = processor.SerializeJsonMessage(network::MessageContainer(holder)).value_or("null");
  }
  Received("Battle Reponse " + text);
}

// GUI::Button draws a button and also reports its press, so requests are sent from within this
// drawing pass.
void BattleConnectionDebugger::OnGUI() {
  using engine::GUI;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float mx = 0.025f * width;
  const float my = 0.025f * height;
  // On a 1200 by 800 screen the margins are 30 and 20, and a button is 1200 / 6 - 30 = 170 wide.
  // The space before Battle is then 20 + 170 = 190, and the labels are 1200 - 60 = 1140 wide.
  const float buttonWidth = width / 6 - mx;
  if (GUI::Button("Create Army", buttonWidth)) CreateArmy();
  if (GUI::Button("Delete Army", buttonWidth)) DeleteArmy();
  if (GUI::Button("Set Soldiers", buttonWidth)) SetSoldiers();
  if (GUI::Button("Set Hero", buttonWidth)) SetHero();
  GUI::Space(my + buttonWidth);
  if (GUI::Button("Battle", buttonWidth)) Battle();
  // The labels read the stored strings on each pass, so handlers need not tell the panel to redraw
  // after changing them.
  GUI::Label(dataSent, width - 2 * mx);
  GUI::Label(dataReceived, width - 2 * mx);
  GUI::Label(connectionStatus, width - 2 * mx);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
