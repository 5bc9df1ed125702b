/*
 * Keeps one shared record of the player's achievements, fed from the achievement table, the
 * objective manager, the player document and server pushes. An achievement reported as complete
 * but not collected is filed as collectable and claimed at once through Collect; OnClaimConfirmed
 * then moves it to the completed ones and announces it. The manager writes through internalData
 * while readers reach the same object through the data container, so NotifyChange is what tells
 * them of a change. InitializeManager starts listening for pushes and document changes, and
 * StopListening ends it.
 */
#include "social/quests/tasks/AchievementManager.h"

#include <fmt/format.h>

#include "data/core/AchievementGameData.h"
#include "log/Debug.h"

namespace vyk::quillon::achievement {

using namespace network::servermessages;

namespace {
constexpr std::string_view kFilter = "Quests";
constexpr const char* kSection = "achievements";
}  // namespace

const library::NotificationKey<data::AchievementData> AchievementManager::AchievementEarnedNotificationKey{"Achievement Earned!"};

// Goes in two steps, from the id to the objective's reference and from there to the objective;
// null when either is absent, such as while the objective has not been filed yet.
std::shared_ptr<objectives::IObjective> AchievementSharedData::GetObjectiveOfAchievement(int32_t pAchievementId) const {
  auto reference = ReferenceDictionary.find(pAchievementId);
  if (reference == ReferenceDictionary.end()) return nullptr;
  auto objective = ObjectiveDictionary.find(reference->second);
  return objective == ObjectiveDictionary.end() ? nullptr : objective->second;
}

std::string AchievementSharedData::GetLocalizedObjective(int32_t pAchievementId, const IGameData* pGameData) const {
  const auto objective = GetObjectiveOfAchievement(pAchievementId);
  return objective ? objective->GetLocalizedString(pGameData) : std::string();
}

std::string AchievementSharedData::GetProgressString(int32_t pAchievementId, const IGameData* pGameData) const {
  const auto objective = GetObjectiveOfAchievement(pAchievementId);
  return objective ? objective->GetLocalizedProgressString(pGameData) : std::string();
}

float AchievementSharedData::GetProgress(int32_t pAchievementId) const {
  // A finished achievement counts as full without asking its objective, which may be absent or
  // show less.
  if (IsComplete(pAchievementId) || IsCollectable(pAchievementId)) return 1.0F;
  const auto objective = GetObjectiveOfAchievement(pAchievementId);
  return objective ? objective->GetProgress() : 0.0F;
}

void AchievementSharedDataInternal::Clear() {
  collectableAchievements.clear();
  completedAchievements.clear();
  ReferenceDictionary.clear();
  ObjectiveDictionary.clear();
}

AchievementManager::AchievementManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                       std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                                       std::shared_ptr<objectives::IObjectiveManager> pObjectiveManager,
                                       std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                       std::shared_ptr<IPlayerDocumentManager> pDocumentManager)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      objectiveManager(std::move(pObjectiveManager)),
      notificationCenter(std::move(pNotificationCenter)),
      documentManager(std::move(pDocumentManager)),
      internalData(std::make_shared<AchievementSharedDataInternal>()) {
  std::shared_ptr<AchievementSharedData> published = internalData;
  if (dataCenter) sharedData = dataCenter->CreateDataContainer<AchievementSharedData>(AchievementSharedData::KEY, published);
  // Without a data centre, or when it gives no container, a container of the manager's own takes
  // its place, so the later NotifyChange calls need no null check.
  if (!sharedData) sharedData = std::make_shared<library::DataContainer<AchievementSharedData>>(published, AchievementSharedData::KEY);
  // These subscriptions last as long as the object, unlike the push and document listeners, which
  // come and go with initialisation and reset.
  if (objectiveManager) {
    objectiveManager->SubscribeSourceObjectivesAdded(
        objectives::IObjectiveManager::SourceObjectivesAddedHandler::From(this, &AchievementManager::OnSourceObjectivesAdded));
    objectiveManager->SubscribeObjectiveProgressed(
        objectives::IObjectiveManager::ObjectiveProgressedHandler::From(this, &AchievementManager::OnObjectiveProgressed));
  }
}

AchievementManager::~AchievementManager() {
  StopListening();
  if (objectiveManager) {
    objectiveManager->UnsubscribeSourceObjectivesAdded(
        objectives::IObjectiveManager::SourceObjectivesAddedHandler::From(this, &AchievementManager::OnSourceObjectivesAdded));
    objectiveManager->UnsubscribeObjectiveProgressed(
        objectives::IObjectiveManager::ObjectiveProgressedHandler::From(this, &AchievementManager::OnObjectiveProgressed));
  }
}

const std::vector<MethodDeclaration<AchievementManager>>& AchievementManager::StartupMethods() {
  static const std::vector<MethodDeclaration<AchievementManager>> table = {
      {"InitializeManager", &AchievementManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"OBJECTIVES_MANAGER_SERVER_READY", "UI_SYSTEM", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &AchievementManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void AchievementManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  internalData->Clear();
  // The flag guards against registering the push listener twice; StopListening lowers it again.
  if (serverConnection && !listening) {
    serverConnection->RegisterMessageListener<AchievementsCompletedNetPush>(
        network::IQuillonServerConnection::ListenerCallback<AchievementsCompletedNetPush>::From(this, &AchievementManager::OnCompletedPush));
  }
  listening = true;
  sectionSource = dataCenter ? dataCenter->GetData<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY) : nullptr;
  if (sectionSource) {
    sectionSource->RegisterForSectionChange(
        kSection, PlayerDocumentSharedData::SectionCallback::From(this, &AchievementManager::OnDocumentChanged), true);
  } else if (documentManager && documentManager->playerDoc()) {
    // Without the shared document data, the current document is read just once here and later
    // changes to it are not followed.
    OnDocumentChanged(documentManager->playerDoc());
  }
  FinishInitialization();
  sharedData->NotifyChange();
}

// May run repeatedly: the source is dropped and the flag lowered, so a second call, as from the
// destructor after ResetManager, does nothing.
void AchievementManager::StopListening() {
  if (sectionSource) {
    sectionSource->UnregisterForSectionChange(
        kSection, PlayerDocumentSharedData::SectionCallback::From(this, &AchievementManager::OnDocumentChanged));
    sectionSource = nullptr;
  }
  if (listening && serverConnection) {
    serverConnection->UnregisterMessageListener<AchievementsCompletedNetPush>(
        network::IQuillonServerConnection::ListenerCallback<AchievementsCompletedNetPush>::From(this, &AchievementManager::OnCompletedPush));
  }
  listening = false;
}

void AchievementManager::ResetManager() {
  // The push and document listeners go first, so neither can file anything into the record once it
  // is cleared.
  StopListening();
  internalData->Clear();
  ResetInitialization();
}

void AchievementManager::Dispose() {
  internalData->Clear();
  StopListening();
}

void AchievementManager::OnDocumentChanged(const std::shared_ptr<PlayerBaseDocumentDTOProto>& pDocument) {
  // Each document replaces the record as a whole. Clearing also drops the objectives filed by
  // earlier events, which is why they are fetched from the objective manager again below.
  internalData->Clear();
  if (const auto table = gameData ? gameData->Achievement() : nullptr) {
    for (const auto& row : table->GetAll()) internalData->FileReference(row.Id, row.ObjectiveRef.value_or(std::string()));
  }
  if (objectiveManager) {
    for (const auto& objective : objectiveManager->GetObjectivesForKey(std::string(OBJECTIVES_SOURCE_KEY), nullptr)) {
      internalData->File(objective);
    }
  }
  // Without the section, the references and objectives filed above stay, and no achievement counts
  // as complete or collectable.
  if (!pDocument || !pDocument->achievements) {
    Debug::LogWarning(kFilter, "The player document holds no achievements section.");
    return;
  }
  const auto& section = *pDocument->achievements;
  for (const int32_t id : section.completeNotCollected) internalData->AddCollectable(id);
  for (const int32_t id : section.complete) internalData->AddCompleted(id);
  // Claims go out after both lists are filed, and the loop runs over the document's own list, so a
  // confirmation that removes an id from the collectables cannot disturb it.
  for (const int32_t id : section.completeNotCollected) Collect(id);
}

void AchievementManager::OnCompletedPush(const std::shared_ptr<AchievementsCompletedNetPush>& pPush) {
  if (pPush && pPush->Completed) {
    // Filed before the claim is sent, so GetProgress gives 1.0 while the reply is still on its
    // way.
    for (const int32_t id : *pPush->Completed) internalData->AddCollectable(id);
    for (const int32_t id : *pPush->Completed) Collect(id);
  }
  sharedData->NotifyChange();
}

void AchievementManager::Collect(int32_t pAchievementId) {
  if (!serverConnection) return;
  auto request = std::make_shared<ClaimCompletedAchievementNetRequest>();
  request->AchievementId = pAchievementId;
  serverConnection->SendMessage(request, network::SuccessCallback::From(this, &AchievementManager::OnClaimConfirmed));
}

void AchievementManager::OnClaimConfirmed(const std::shared_ptr<SuccessNetResponse>& pReply) {
  // Several claims can be open with this one callback; the request carried in the reply tells
  // which id is meant. If 7 was claimed, 7 leaves the collectables and joins the completed ones; a
  // reply without a claim request changes nothing.
  const auto request = pReply ? std::dynamic_pointer_cast<ClaimCompletedAchievementNetRequest>(pReply->Request) : nullptr;
  if (!request) return;
  const int32_t id = request->AchievementId;
  const auto table = gameData ? gameData->Achievement() : nullptr;
  const auto* row = table ? table->GetFromId(id) : nullptr;
  // An id missing from the table gets no notification but is still moved below, as its claim has
  // been confirmed.
  if (row == nullptr) {
    Debug::LogWarning(kFilter, fmt::format("The claimed achievement {} is not in the achievement table.", id));
  } else {
    Debug::Log(kFilter, fmt::format("Achievement {} (\"{}\") claimed.", id, row->Reference.value_or(std::string())));
    if (notificationCenter) notificationCenter->Notify(AchievementEarnedNotificationKey, *row);
  }
  internalData->RemoveCollectable(id);
  internalData->AddCompleted(id);
  sharedData->NotifyChange();
}

void AchievementManager::OnSourceObjectivesAdded(const std::string& pSourceKey, const objectives::ObjectiveList& pObjectives) {
  // Objectives of other sources are not filed here, yet readers are notified in either case.
  if (pSourceKey == OBJECTIVES_SOURCE_KEY) {
    for (const auto& objective : pObjectives) internalData->File(objective);
  }
  sharedData->NotifyChange();
}

void AchievementManager::OnObjectiveProgressed(const std::shared_ptr<objectives::IObjective>& pObjective, int64_t) {
  // The event carries no source key, so the objective is filed whatever its source; one that no
  // achievement refers to is not reached by GetObjectiveOfAchievement.
  if (pObjective) internalData->File(pObjective);
  sharedData->NotifyChange();
}

}  // namespace vyk::quillon::achievement
