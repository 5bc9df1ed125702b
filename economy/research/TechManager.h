#pragma once
// TechManager: the player's research, mirrored from the server and counted down on the client's
// real-time clock. Bound under its own class.
//
//   - Start-up job "TECH_READY" (RegularManager, level 0, after PLAYER_DOCUMENT_FETCH): the four
//     reply listeners, the document's "tech" section (a research whose completion lies ahead
//     runs at levelWhenDone - 1), and a per-frame completion pass.
//   - UpgradeTech / UpgradeTechNow send UpgradeUserTechNetRequest. The task fails on an error
//     reply, on a connection failure and for an id the research table lacks (then nothing is
//     sent); only a successful start reports "Research" to the objectives (Target, Level,
//     Name, Cost: the level's resources, or its full gold price for an instant start).
//   - The completion pass completes every research whose moment has passed (level + 1) and
//     then sends one PlayerDocFlushNetRequest per frame that completed any.
//   - GetPremiumFinishCost: the gold price of finishing a running research now, ceil of the
//     instant price times the fraction of its duration still to run; none when the price is
//     unknown (callers then ask for the gold confirmation).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "economy/research/TechSharedDataInternal.h"
#include "logic/actions/ITechManager.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/ProductionMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "ui/game/INoticeableSource.h"
#include "player/IPlayerDocumentManager.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon {
class IGameData;

class TechManager final : public BaseGameManager, public ITechManager, public INoticeableSource, public di::IDisposable {
 public:
  static constexpr const char* RESEARCH_EVENT = ObjectiveEvent::Research;
  static constexpr const char* CAN_RESEARCH_REF = "Noticeable.CanResearch";

  TechManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection, std::shared_ptr<IGameData> pGameData,
              std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IObjectiveManager> pObjectiveManager,
              std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility, std::shared_ptr<library::ITaskRunner> pTaskRunner,
              std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
              std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
              std::shared_ptr<library::INotificationCenter> pNotificationCenter, library::ITime* pTime = nullptr);
  ~TechManager() override;

  static const std::vector<MethodDeclaration<TechManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t pTechID) override;
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t pTechID) override;
  bool IsTechQueueBusy() const override { return internalData->GetNextCompletedTech() != nullptr; }
  void SpeedupTech(int32_t pTechID, int32_t pItemID, int32_t pAmount = 1);
  void SpeedupTech(int32_t pTechID, const std::map<int32_t, int32_t>& pItems);
  void FinishTechForFree(int32_t pTechID) override { SpeedupTech(pTechID, std::map<int32_t, int32_t>{}); }
  void FinishTechForPremium(int32_t pTechID);
  // Now + the seconds left, or -1 for a negative remaining time.
  float GetTechCompletionTime(float pSecondsLeft) const;
  std::optional<data::Obtainable> GetPremiumFinishCost(int32_t pTechID) const;

  // The research badge source: "Noticeable.CanResearch" counts 1 while no research runs; no items.
  int32_t GetCountForType(const std::string& pNoticeableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticeableRef) override;

  const std::shared_ptr<TechSharedDataInternal>& Techs() const { return internalData; }
  // The per-frame completion pass and the listeners (public for their delegates).
  void UpdateManager();
  void OnUpgradeUserTechNetResponse(const std::shared_ptr<network::servermessages::UpgradeUserTechNetResponse>& pReply);
  void OnInstantFinishUserTechNetResponse(
      const std::shared_ptr<network::servermessages::InstantFinishUserTechNetResponse>& pReply);
  void OnSpeedupTechNetResponse(const std::shared_ptr<network::servermessages::SpeedupTechNetResponse>& pReply);
  void OnUpgradeUserTechCompleteNetResponse(
      const std::shared_ptr<network::servermessages::UpgradeUserTechCompleteNetResponse>& pPush);

 private:
  std::shared_ptr<library::ITask<void>> UpgradeUserTechHandler(int32_t pTechId, bool pIsInstant);
  void UpdateTechsFromPlayerDoc();
  void ReportResearch(int32_t pTechId, bool pIsInstant);
  void ApplyUpdatedTech(const std::shared_ptr<network::servermessages::UserTech>& pTech);
  void Announce();
  void Listen(bool pOn);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  library::ITime* time;
  std::shared_ptr<TechSharedDataInternal> internalData;
  std::shared_ptr<library::DataContainer<TechSharedData>> container;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpgradeUserTechNetResponse> upgradeListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::InstantFinishUserTechNetResponse>
      finishListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::SpeedupTechNetResponse> speedupListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::UpgradeUserTechCompleteNetResponse>
      completeListener;
};
VYK_TYPE_NAME(TechManager, "VYK.Quillon.TechManager")

}  // namespace vyk::quillon
