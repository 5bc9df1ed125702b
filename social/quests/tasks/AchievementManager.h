#pragma once
// AchievementManager: the server's one-time goals. Each achievement row has an id, an objective
// reference and rewards; its progress is a server objective under the source key "achievement".
// The service mirrors the document section "achievements" (complete-not-collected and complete
// ids), claims every completed achievement automatically (one ClaimCompletedAchievementNetRequest
// per id), and, when the server confirms a claim, raises "Achievement Earned!" with the row and
// counts the id complete. Its state is published as AchievementSharedData
// ("VYK.Quillon.AchievementSharedData").
//
// Guarantees:
//   - A confirmed claim of an id the table lacks is logged and raises nothing (the id still
//     becomes complete).
//   - A failed or unanswered claim leaves the id collectable; the next section change or push
//     naming it claims again.
//   - Objective progress of any source key is filed under its reference and announced.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "records/AchievementGameDataStorage.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/TasksMessages.h"
#include "platform/di/IDisposable.h"
#include "player/IPlayerDocumentManager.h"
#include "player/PlayerDocumentSharedData.h"
#include "social/quests/objectives/IObjectiveManager.h"
#include "ui/windows/stack/IAchievementObjectiveSource.h"

namespace vyk::quillon::achievement {

class AchievementSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.AchievementSharedData";
  virtual ~AchievementSharedData() = default;
  bool IsComplete(int32_t pAchievementId) const { return completedAchievements.count(pAchievementId) != 0; }
  bool IsCollectable(int32_t pAchievementId) const { return collectableAchievements.count(pAchievementId) != 0; }
  std::string GetLocalizedObjective(int32_t pAchievementId, const IGameData* pGameData) const;
  std::string GetProgressString(int32_t pAchievementId, const IGameData* pGameData) const;
  float GetProgress(int32_t pAchievementId) const;
  std::shared_ptr<objectives::IObjective> GetObjectiveOfAchievement(int32_t pAchievementId) const;

 protected:
  std::set<int32_t> collectableAchievements;
  std::set<int32_t> completedAchievements;
  std::unordered_map<int32_t, std::string> ReferenceDictionary;
  std::unordered_map<std::string, std::shared_ptr<objectives::IObjective>> ObjectiveDictionary;
};
VYK_TYPE_NAME(AchievementSharedData, "VYK.Quillon.AchievementSharedData")

class AchievementSharedDataInternal final : public AchievementSharedData {
 public:
  void Clear();
  void File(const std::shared_ptr<objectives::IObjective>& pObjective) { ObjectiveDictionary[pObjective->DataReference()] = pObjective; }
  void FileReference(int32_t pId, std::string pObjectiveRef) { ReferenceDictionary[pId] = std::move(pObjectiveRef); }
  void AddCollectable(int32_t pId) { collectableAchievements.insert(pId); }
  void AddCompleted(int32_t pId) { completedAchievements.insert(pId); }
  void RemoveCollectable(int32_t pId) { collectableAchievements.erase(pId); }
};

class IAchievementManager {
 public:
  virtual ~IAchievementManager() = default;
  virtual const std::shared_ptr<library::DataContainer<AchievementSharedData>>& SharedData() const = 0;
};

class AchievementManager final : public BaseGameManager,
                                 public IAchievementManager,
                                 public IAchievementObjectiveSource,
                                 public di::IDisposable {
 public:
  static constexpr std::string_view OBJECTIVES_SOURCE_KEY = "achievement";
  static const library::NotificationKey<data::AchievementData> AchievementEarnedNotificationKey;

  AchievementManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                     std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                     std::shared_ptr<objectives::IObjectiveManager> pObjectiveManager,
                     std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                     std::shared_ptr<IPlayerDocumentManager> pDocumentManager);
  ~AchievementManager() override;

  static const std::vector<MethodDeclaration<AchievementManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();

  const std::shared_ptr<library::DataContainer<AchievementSharedData>>& SharedData() const override { return sharedData; }
  void Collect(int32_t pAchievementId);
  // The objective text of the published record, in the game data's language.
  std::string GetLocalizedObjective(int32_t pAchievementId) const override {
    return internalData->GetLocalizedObjective(pAchievementId, gameData.get());
  }
  void Dispose() override;

  // Handlers (bound by the start-up job and the construction).
  void OnDocumentChanged(const std::shared_ptr<PlayerBaseDocumentDTOProto>& pDocument);
  void OnCompletedPush(const std::shared_ptr<network::servermessages::AchievementsCompletedNetPush>& pPush);
  void OnClaimConfirmed(const std::shared_ptr<network::servermessages::SuccessNetResponse>& pReply);

 private:
  void OnSourceObjectivesAdded(const std::string& pSourceKey, const objectives::ObjectiveList& pObjectives);
  void OnObjectiveProgressed(const std::shared_ptr<objectives::IObjective>& pObjective, int64_t pAmount);
  void StopListening();

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<objectives::IObjectiveManager> objectiveManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  std::shared_ptr<AchievementSharedDataInternal> internalData;
  std::shared_ptr<library::DataContainer<AchievementSharedData>> sharedData;
  std::shared_ptr<PlayerDocumentSharedData> sectionSource;
  bool listening = false;
};
VYK_TYPE_NAME(AchievementManager, "VYK.Quillon.Achievement.AchievementManager")

}  // namespace vyk::quillon::achievement
