#pragma once
// MercenaryManager: the player's mercenary roster and squads, published as
// MercenarySharedDataInternal under "HeroSharedData" from construction.
//
//   - Start-up (routine, BlockingManager, level 2, after OBJECTIVES_MANAGER_READY,
//     BLOB_MANAGER_READY and PLAYER_DOCUMENT_FETCH): listens for MercsUpdatedNetMessage, loads
//     the squads from the blob store, then (once the read ended, successfully or not) the
//     mercenaries from the player document, and finishes. A failed squad read is logged and
//     the start-up goes on, without saving over the stored squads.
//   - A small roster (at most 6 records and at most 4 owned mercenaries) is placed into the
//     default defender squad automatically (a new one with emblem 1089638453 when none is
//     stored), each at its preferred row, skipping turrets and hired mercenaries; the squads are
//     then saved.
//   - A push refreshes held mercenaries in place (holders of a record see the new values; skills
//     the push does not name are kept) and adds the others; one notification per push.
//   - Requests: see IMercenaryManager. The gear request fails on an error reply; a successful
//     skill upgrade reports "MercenarySkillLevelUp" to the objectives.
//   - Badge counts: "Noticeable.RescueMerc" counts the definitions ready to rescue;
//     "Noticeable.SkillUpgrade" the owned (Standard) mercenaries with a skill that can be
//     unlocked or upgraded now (GameUtil's skill badge rule); "Noticeable.GearEquip" is 0.
//   - Reset (session and game): the push and inventory listeners go, the mercenaries are
//     emptied; the squads stay until the next load replaces them.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/ICrashWrapper.h"
#include "app/startup/BaseGameManager.h"
#include "core/IDataCenter.h"
#include "heroes/IMercenaryManager.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "logic/actions/IMercenaryRescuer.h"
#include "logic/actions/IMercenarySkillUpgrades.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/StoreMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "player/IPlayerDocumentManager.h"

namespace vyk::quillon::mercenary {

class MercenaryManager final : public BaseGameManager,
                               public IMercenaryManager,
                               public IMercenaryRescuer,
                               public IMercenarySkillUpgrades,
                               public ISquadRoster,
                               public di::IDisposable {
 public:
  static constexpr int32_t DEFAULT_SQUAD_EMBLEM = 1089638453;

  MercenaryManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                   std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IObjectiveManager> pObjectiveManager,
                   std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                   std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager,
                   std::shared_ptr<crashhandling::ICrashWrapper> pCrashWrapper = nullptr);
  ~MercenaryManager() override;

  static const std::vector<MethodDeclaration<MercenaryManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override;

  const std::shared_ptr<library::DataContainer<MercenarySharedData>>& SharedData() const override {
    return sharedDataContainer;
  }
  const std::shared_ptr<MercenarySharedDataInternal>& Roster() const { return sharedData; }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pMercenaryId) const override {
    return sharedData->GetMercenaryInstance(pMercenaryId);
  }
  void GetPlayerSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const override;
  void AddExperience(int32_t pMercId, int32_t pMercItem, int64_t itemCount) override;
  std::shared_ptr<library::ITask<int64_t>> RescueMercenary(const std::vector<network::servermessages::HeroArmy>& pArmy,
                                                           int32_t pRealmId, library::Point2D pDestination) override;
  std::shared_ptr<library::ITask<bool>> RescueMercenary(int32_t mercId) override;
  // The instant hire as the server actions send it: an error reply fails the task.
  std::shared_ptr<library::ITask<bool>> RescueCapturedMercenary(int32_t pMercenaryId) override;
  std::shared_ptr<network::ResponseTask> SetMercenaryGear(int32_t pMercId,
                                                          const std::map<int32_t, int64_t>& pSlotIdToGearUniqueId) override;
  std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId,
                                                               int32_t pSkillNextLevel) override;
  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

  bool ValidateMercenary(int32_t pMercId) const;
  // The prefix names the caller in no message: the check is the same.
  bool ValidateMercenary(int32_t pMercId, std::string_view /*pMessagePrefix*/) const { return ValidateMercenary(pMercId); }
  // Whether the published inventory holds any of that item (false without an inventory).
  bool DoesPlayerOwnItem(int32_t pItemId) const;
  // Runs the rescue check once over the current inventory, without following its changes.
  void CheckIntelData();
  bool HasLoadedSquads() const { return hasLoadedSquads; }

 private:
  std::shared_ptr<library::ITask<bool>> InstantHire(int32_t pMercenaryId, bool pFailOnError);
  struct AssignmentEntry {
    int32_t id;
    MercenaryStatus status;
  };
  void LoadFromPlayerDocument();
  // Name (the skill's reference), Value (the vehicle role's name) and Cost (the level's upgrade
  // cost, or the unlock cost for level 1) of a skill upgrade's objective event.
  void SetSkillUpgradeContext(SimFluidContext& pContext, int32_t pMercenaryId, int32_t pSkillId,
                              int32_t pSkillNextLevel) const;
  void AssignSmallRoster(const std::vector<AssignmentEntry>& pEntries);
  void OnMercsUpdated(const std::shared_ptr<network::servermessages::MercsUpdatedNetMessage>& pPush);
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory);
  void ListenToPushes(bool pOn);
  void ListenToInventory(bool pOn);
  void Announce();

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<IPlayerDocumentManager> playerDocumentManager;
  std::shared_ptr<crashhandling::ICrashWrapper> crashWrapper;
  std::shared_ptr<MercenarySharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> sharedDataContainer;
  bool isMercRescueDataReceived = false;
  bool hasLoadedSquads = false;
  bool squadsReadFailed = false;
  bool listeningToPushes = false;
  ContextItems noticeableList;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(MercenaryManager, "VYK.Quillon.Mercenary.MercenaryManager")

}  // namespace vyk::quillon::mercenary
