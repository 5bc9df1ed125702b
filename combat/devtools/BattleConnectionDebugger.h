#pragma once
// BattleConnectionDebugger: a developer panel that creates, edits and deletes test armies on the
// server and starts a test battle between two of them through the server's developer requests.
// It tracks one request at a time: a new button press replaces the request in progress; a reply
// of an earlier request still updates the received text, an error reply only when it answers
// the request in progress.
//
// At start, unless a connection was handed to Init, the panel makes its own: a heartbeat on its
// scene object, a main-loop utility of its own on it and a server connection on that, connected
// to ipAddress:port. When the application quits (or the panel goes) it disconnects, removes its
// listeners and disposes its own main-loop utility.
//
// The developer scene SCENE_NAME holds one panel aimed at the server the client uses (the
// endpoint its connect sequence chose, else the first one of the bound connection settings).
//
// Every request and reply text is shown as text. Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/MainLoopUtility.h"
#include "net/IQuillonServerConnection.h"
#include "net/JsonMessageProcessor.h"
#include "net/messages/CoreMessages.h"
#include "net/messages/DeveloperMessages.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattleConnectionDebugger : public engine::Cloneable<BattleConnectionDebugger> {
 public:
  enum class UserId : int32_t { Attacker = 0, Defender = 1 };
  enum class RequestKind { None, CreateArmy, DeleteArmy, SetPlatoons, SetHero, Battle };
  static constexpr int32_t NO_EXPECTED_MESSAGE = -1;
  static constexpr const char* SCENE_NAME = "BattleConnectionDebugger";

  BattleConnectionDebugger() = default;
  // A copy takes the scene values; it has no connection and nothing in progress.
  BattleConnectionDebugger(const BattleConnectionDebugger& pOther)
      : Cloneable(pOther),
        ipAddress(pOther.ipAddress),
        port(pOther.port),
        army(pOther.army),
        heroType(pOther.heroType),
        commanderType(pOther.commanderType),
        armyUnits(pOther.armyUnits),
        attackerUserId(pOther.attackerUserId),
        defenderUserId(pOther.defenderUserId),
        attackerArmyId(pOther.attackerArmyId),
        defenderArmyId(pOther.defenderArmyId) {}
  BattleConnectionDebugger& operator=(const BattleConnectionDebugger&) = delete;

  // Registers the developer scene SCENE_NAME.
  static void RegisterScene();

  // Scene values.
  std::string ipAddress = "127.0.0.1";
  int32_t port = 0;
  UserId army = UserId::Attacker;
  int16_t heroType = 0;
  int32_t commanderType = 0;
  std::vector<network::servermessages::Platoon> armyUnits;
  int64_t attackerUserId = 1;
  int64_t defenderUserId = 2;
  int64_t attackerArmyId = 2;
  int64_t defenderArmyId = 4;

  // The panel's connection (its own, made by the scene that holds the panel); listeners are
  // registered here and removed on destruction.
  void Init(std::shared_ptr<network::IQuillonServerConnection> pConnection);

  void CreateArmy();
  void DeleteArmy();
  void SetSoldiers();
  void SetHero();
  void Battle();

  const std::string& ConnectionStatus() const { return connectionStatus; }
  const std::string& DataSent() const { return dataSent; }
  const std::string& DataReceived() const { return dataReceived; }
  int32_t InProgressMessageId() const { return inProgressMessageId; }

 protected:
  void Start() override;
  void OnGUI() override;
  void OnApplicationQuit() override { Shutdown(); }
  void OnDestroy() override { Shutdown(); }

 private:
  void Shutdown();
  void SendMessage(std::shared_ptr<network::servermessages::BaseMessage> pMessage, RequestKind pKind);
  void Received(std::string pText);
  void OnError(const std::shared_ptr<network::servermessages::ErrorNetResponse>& pReply);
  void OnCreated(const std::shared_ptr<network::servermessages::DebugCreateArmyResponse>& pReply);
  void OnDeleted(const std::shared_ptr<network::servermessages::DebugDeleteArmyResponse>& pReply);
  void OnPlatoons(const std::shared_ptr<network::servermessages::DebugSetArmyPlatoonsResponse>& pReply);
  void OnHero(const std::shared_ptr<network::servermessages::DebugSetArmyHeroResponse>& pReply);
  void OnCommander(const std::shared_ptr<network::servermessages::DebugSetArmyCommanderResponse>& pReply);
  void OnBattle(const std::shared_ptr<network::servermessages::DebugBattleResponse>& pReply);
  void OnConnected() { connectionStatus = "Connected!"; }
  void OnDisconnected() { connectionStatus = "Disconnected!"; }
  void OnConnectionFailed() { connectionStatus = "ConnectionAttemptFail!"; }
  int64_t SelectedUserId() const { return army == UserId::Attacker ? attackerUserId : defenderUserId; }
  int64_t SelectedArmyId() const { return army == UserId::Attacker ? attackerArmyId : defenderArmyId; }

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::MainLoopUtility> ownMainLoop;  // made at start with the panel's own connection
  network::JsonMessageProcessor processor;
  std::string connectionStatus = "Just started";
  std::string dataSent = "none";
  std::string dataReceived = "none";
  int32_t inProgressMessageId = NO_EXPECTED_MESSAGE;
  RequestKind inProgressMessageExpectedType = RequestKind::None;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
