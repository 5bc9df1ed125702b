#pragma once
// RealmManager: the realm service as the server actions reach it: moving the player's base to
// another realm with a realm transfer item.
//
// TransferRealms(realm):
//   1. The first realm transfer item (item table order) the player holds whose condition is empty
//      or holds decides: in an alliance, the leave-alliance prompt opens and the task ends;
//      otherwise the confirmation opens. With no such item, the first item whose condition is
//      empty or holds is offered for purchase and the task ends (with none at all it just ends).
//   2. The confirmation ("REALM_TRANSFER_CONFIRM_TITLE", "REALM_TRANSFER_CONFIRM_CONTENTS"):
//      cancelling ends the task; confirming sends TransferRealmNetRequest (realm, item), and the
//      task ends with the reply and fails on an error reply, a connection failure or a time-out.
//   3. A prompt that cannot open (no window stack) sends nothing and fails the task. The prompts
//      open on the current game stack of the window manager the service container holds then.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "core/IDataCenter.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/IRealmTransfers.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon::army {

class RealmManager final : public IRealmTransfers {
 public:
  static constexpr const char* NO_WINDOW_STACK = "The realm transfer prompt could not be shown";

  RealmManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
               std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::IDataCenter> pDataCenter,
               std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pConditions,
               std::shared_ptr<IAllianceRelations> pAlliances);

  std::shared_ptr<library::ITask<void>> TransferRealms(int32_t pRealmId) override;

 private:
  bool ConditionHolds(const data::PlayerItemData& pItem) const;
  void ConfirmTransfer(int32_t pRealmId, int32_t pItemId, const std::shared_ptr<library::IDummyTask<void>>& pTask);
  void LeaveAlliancePrompt(const std::shared_ptr<library::IDummyTask<void>>& pTask);

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditions;
  std::shared_ptr<IAllianceRelations> alliances;
};

}  // namespace vyk::quillon::army
