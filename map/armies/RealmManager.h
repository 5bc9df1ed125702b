#pragma once
// RealmManager: the realm service (map/armies/IRealmManager.h): the realm list, kept 60 s of
// real time across resets, and moving the player's base to another realm with a realm transfer
// item.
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
//   4. Closing the confirmation with its close control ends the task as cancelling does.
//
// Start-up job "VYK.Quillon.RealmManager::InitializeInventory" (RegularManager, level 5, after
// PLAYER_DOCUMENT_FETCH) loads nothing; a reset only resets the initialisation.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/runtime/Time.h"
#include "app/services/IWindowUIManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/IDataCenter.h"
#include "logic/actions/IAllianceRelations.h"
#include "map/armies/IRealmManager.h"
#include "platform/di/IDisposable.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon::army {

class RealmManager final : public BaseGameManager, public IRealmManager, public di::IDisposable {
 public:
  static constexpr const char* NO_WINDOW_STACK = "The realm transfer prompt could not be shown";
  static constexpr float cacheExpireTime = 60.0F;

  RealmManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
               std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<library::IDataCenter> pDataCenter,
               std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pConditions,
               std::shared_ptr<IAllianceRelations> pAlliances, library::ITime& pTime = library::Time::Default());

  static const std::vector<MethodDeclaration<RealmManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeInventory();
  void ResetManager() { ResetInitialization(); }
  void Dispose() override {}

  std::shared_ptr<library::ITask<std::vector<RealmSummary>>> RequestRealms(bool pIsUsingCached) override;
  std::shared_ptr<library::ITask<void>> TransferRealms(int32_t pRealmId) override;
  bool CanTransfer(int32_t pRealmId) const override;
  bool HasTransferItems() const override;

 private:
  std::vector<std::shared_ptr<const data::PlayerItemData>> TransferItems() const;
  bool ConditionHolds(const data::PlayerItemData& pItem) const;
  void ConfirmTransfer(int32_t pRealmId, int32_t pItemId, const std::shared_ptr<library::IDummyTask<void>>& pTask);
  void LeaveAlliancePrompt(const std::shared_ptr<library::IDummyTask<void>>& pTask);

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditions;
  std::shared_ptr<IAllianceRelations> alliances;
  library::ITime* time;
  // The last realm list and the real time it arrived (-1 before any).
  std::shared_ptr<std::vector<RealmSummary>> cache = std::make_shared<std::vector<RealmSummary>>();
  std::shared_ptr<float> lastCached = std::make_shared<float>(-1.0F);
};
VYK_TYPE_NAME(RealmManager, "VYK.Quillon.RealmManager")

}  // namespace vyk::quillon::army
