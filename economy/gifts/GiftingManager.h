#pragma once
// GiftingManager: gifts of buildings and relic cities. The server draws the rewards and owns the
// cooldowns; this mirrors the running cooldowns (GiftingSharedData), checks gift conditions,
// sends the collection requests and counts the relic cities whose gifts are all ready.
//
//   - Start-up (RegularManager, level 5, after PLAYER_DOCUMENT_FETCH): the cooldown push
//     listener, a per-frame sweep of finished cooldowns (one change notification when any went)
//     and the document's "giftcooldowns" section (no notification).
//   - RequestGiftsFor...: the task yields what was acquired and applies the reply's cooldowns
//     (one notification); an error or unexpected reply yields an empty list and changes nothing.
//   - RequestInstantCooldownCompletion: collects only after a successful reset reply; an error
//     reply or a failed request collects nothing.
//   - CanCollectGift: conditions only (the first failing one's description is the reason).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "records/Obtainable.h"
#include "economy/gifts/GiftingSharedData.h"
#include "logic/actions/IRelicCityGifts.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/BuildingsMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "player/IPlayerDocumentManager.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon {
class IGameData;

class IGiftingManager : public INoticeableSource {
 public:
  using GiftsTask = library::ITask<std::vector<data::Obtainable>>;
  virtual ~IGiftingManager() = default;
  virtual std::shared_ptr<GiftsTask> RequestGiftsForBuilding(int64_t pBuildingUniqueId) = 0;
  virtual bool CanCollectGift(int64_t pBuildingUniqueId, std::string& pFailDescription) = 0;
  virtual void RequestInstantCooldownCompletion(int64_t pBuildingUniqueId) = 0;
  virtual std::shared_ptr<GiftsTask> RequestGiftsForRelicCity(const network::servermessages::RelicCityId& pRelicCityId,
                                                              const std::vector<std::string>& pGiftTreeNames) = 0;
  virtual bool CanCollectGift(const std::string& pRelicCityGiftsReference, std::string& pFailDescription) = 0;
};

class GiftingManager final : public BaseGameManager,
                             public IGiftingManager,
                             public IRelicCityGifts,
                             public di::IDisposable {
 public:
  using GiftsTask = IGiftingManager::GiftsTask;
  static constexpr const char* GIFT_READY_REF = "Noticeable.GiftReady";
  // The relic cities the player's alliance owns (none without an alliance).
  using OwnedRelicCities = std::function<std::vector<network::servermessages::RelicCityId>()>;

  GiftingManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                 std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                 std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                 std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                 std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
                 std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                 std::shared_ptr<ITelemetryManager> pTelemetry, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                 library::ITime* pTime = nullptr);
  ~GiftingManager() override;

  static const std::vector<MethodDeclaration<GiftingManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeInventory();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<GiftsTask> RequestGiftsForBuilding(int64_t pBuildingUniqueId) override;
  bool CanCollectGift(int64_t pBuildingUniqueId, std::string& pFailDescription) override;
  void RequestInstantCooldownCompletion(int64_t pBuildingUniqueId) override;
  std::shared_ptr<GiftsTask> RequestGiftsForRelicCity(const network::servermessages::RelicCityId& pRelicCityId,
                                                      const std::vector<std::string>& pGiftTreeNames) override;
  bool CanCollectGift(const std::string& pRelicCityGiftsReference, std::string& pFailDescription) override;
  // As RequestGiftsForRelicCity (an error reply fails the task and changes nothing).
  std::shared_ptr<GiftsTask> CollectRelicCityGifts(const network::servermessages::RelicCityId& pRelicCityId,
                                                   const std::vector<std::string>& pGiftTreeNames) override;
  // "Noticeable.GiftReady": the owned relic cities none of whose gift cooldowns still runs.
  int32_t GetCountForType(const std::string& pNoticeableRef) override;
  // Always the same list, emptied.
  const ContextItems& GetContextItemsForType(const std::string& pNoticeableRef) override;
  void SetOwnedRelicCities(OwnedRelicCities pSource) { ownedRelicCities = std::move(pSource); }

  const std::shared_ptr<GiftingSharedDataInternal>& Gifts() const { return giftingData; }
  // The per-frame sweep (public for the frame loop's delegate).
  void UpdateCooldowns();

 private:
  std::shared_ptr<GiftsTask> Acquire(std::shared_ptr<network::servermessages::BaseMessage> pRequest, bool pReport);
  void ApplyCooldowns(const std::optional<std::vector<network::servermessages::GiftCooldownServerData>>& pCooldowns);
  void OnGiftCooldownsUpdated(const std::shared_ptr<network::servermessages::GiftCooldownsUpdatedNetResponse>& pPush);
  void ReadPlayerDocument();
  bool CheckConditions(const std::vector<std::pair<std::string, std::string>>& pTreeConditions,
                       std::string& pFailDescription);
  void Listen(bool pOn);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<ITelemetryManager> telemetry;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<GiftingSharedDataInternal> giftingData;
  std::shared_ptr<library::DataContainer<GiftingSharedData>> giftingDataContainer;
  std::vector<GiftingSharedData::Cooldown> NoticeableGiftsOutput;
  OwnedRelicCities ownedRelicCities;
  ContextItems noticeableList;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GiftCooldownsUpdatedNetResponse>
      pushListener;
};
VYK_TYPE_NAME(GiftingManager, "VYK.Quillon.Gifting.GiftingManager")

}  // namespace vyk::quillon
