#pragma once
// BattleConnectionDebugger: a developer panel that creates, edits and deletes test armies on the
// server and starts a test battle between two of them through the server's developer requests.
// It tracks one request at a time: a new button press replaces the request in progress; a reply
// of an earlier request still updates the received text, an error reply only when it answers
// the request in progress.
//
// Every request and reply text is shown as text. Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/IQuillonServerConnection.h"
#include "net/JsonMessageProcessor.h"
#include "net/messages/CoreMessages.h"
#include "net/messages/DeveloperMessages.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattleConnectionDebugger : public engine::Component {
 public:
  enum class UserId : int32_t { Attacker = 0, Defender = 1 };
  enum class RequestKind { None, CreateArmy, DeleteArmy, SetPlatoons, SetHero, Battle };
  static constexpr int32_t NO_EXPECTED_MESSAGE = -1;

  // Scene values.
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
  void OnGUI() override;
  void OnDestroy() override;

 private:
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
  network::JsonMessageProcessor processor;
  std::string connectionStatus = "Just started";
  std::string dataSent = "none";
  std::string dataReceived = "none";
  int32_t inProgressMessageId = NO_EXPECTED_MESSAGE;
  RequestKind inProgressMessageExpectedType = RequestKind::None;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
