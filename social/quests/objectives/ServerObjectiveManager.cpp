/*
 * Keeps objective instances grouped by source key and then by id, and brings them in line with
 * what the server sends. Start-up fills the map from the player document and then registers two
 * push listeners; both the document and the progress pushes go through ApplyTrackingData, whose
 * flags decide whether known ids are updated and whether additions are announced. Removal pushes
 * take entries out again. The two GetObjectives queries read the same map, and a reset stops
 * listening before emptying it so that start-up can run again. Debug builds add requests that only
 * send a message and leave the map alone.
 */
#include "social/quests/objectives/ServerObjectiveManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "data/core/ObjectiveGameData.h"
#include "log/Debug.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"
#if defined(VYK_DEBUG)
#include "net/messages/DeveloperMessages.h"
#endif

namespace vyk::quillon::objectives {

using namespace network::servermessages;

namespace {
constexpr std::string_view kFilter = "Quests";

// Marked noreturn so that the non-void members below, such as FluidContext, can consist of this
// call alone without a return statement.
[[noreturn]] void NotServed(std::string_view pWhat) {
  throw std::logic_error(fmt::format("ServerObjectiveManager does not serve {}.", pWhat));
}
}  // namespace

ServerObjectiveManager::ServerObjectiveManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                               std::shared_ptr<IGameData> pGameData,
                                               std::shared_ptr<IPlayerDocumentManager> pDocumentManager)
    : serverConnection(std::move(pServerConnection)),
      gameData(std::move(pGameData)),
      documentManager(std::move(pDocumentManager)) {}

// The listeners are bound to this object's address, so they have to be withdrawn before it goes
// away.
ServerObjectiveManager::~ServerObjectiveManager() { StopListening(); }

// The table is built once, on the first call. The three jobs named as prerequisites match what
// InitializeManager uses: the connection for the listeners, the game data to resolve references,
// and the player document for the first fill.
const std::vector<MethodDeclaration<ServerObjectiveManager>>& ServerObjectiveManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ServerObjectiveManager>> table = {
      {"InitializeManager", &ServerObjectiveManager::InitializeManager,
       InitializingMethodAttribute(std::string(JOB_NAME), 0,
                                   {"CONNECTION_ESTABLISHED", "GAME_DATA_LOADED", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &ServerObjectiveManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void ServerObjectiveManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  ReadPlayerDocument();
  // The flag keeps a repeated start-up from registering the same callbacks twice. Without a
  // connection the manager still initializes, holding only the document's objectives.
  if (serverConnection && !listening) {
    serverConnection->RegisterMessageListener<UpdatePlayerObjectivesProgressNetResponse>(
        network::IQuillonServerConnection::ListenerCallback<UpdatePlayerObjectivesProgressNetResponse>::From(
            this, &ServerObjectiveManager::OnProgressPush));
    serverConnection->RegisterMessageListener<RemovePlayerObjectivesNetResponse>(
        network::IQuillonServerConnection::ListenerCallback<RemovePlayerObjectivesNetResponse>::From(
            this, &ServerObjectiveManager::OnRemovalPush));
    listening = true;
  }
  // Comes last, so initialization is only reported finished once the document has been read and
  // the listeners are in place.
  FinishInitialization();
}

// Does nothing unless listeners are registered, so a reset followed by destruction unregisters
// only once. Each callback is rebuilt from the same object and method that were registered; a
// listener added in InitializeManager needs its counterpart here.
void ServerObjectiveManager::StopListening() {
  if (!listening || !serverConnection) return;
  serverConnection->UnregisterMessageListener<UpdatePlayerObjectivesProgressNetResponse>(
      network::IQuillonServerConnection::ListenerCallback<UpdatePlayerObjectivesProgressNetResponse>::From(
          this, &ServerObjectiveManager::OnProgressPush));
  serverConnection->UnregisterMessageListener<RemovePlayerObjectivesNetResponse>(
      network::IQuillonServerConnection::ListenerCallback<RemovePlayerObjectivesNetResponse>::From(
          this, &ServerObjectiveManager::OnRemovalPush));
  listening = false;
}

void ServerObjectiveManager::ResetManager() {
  StopListening();
  playerObjectives.clear();
  ResetInitialization();
}

// Rebuilds the map from nothing, so objectives from an earlier read do not linger. A missing
// document or objectives section leaves it empty.
void ServerObjectiveManager::ReadPlayerDocument() {
  playerObjectives.clear();
  const auto document = documentManager ? documentManager->playerDoc() : nullptr;
  if (!document || !document->objectives) return;
  TrackingBySource bySource;
  for (const auto& entry : document->objectives->objectives) {
    // Entries without a source are grouped under an empty key rather than dropped.
    bySource[entry.source.value_or(std::string())].push_back(
        PlayerDocumentProtobufDataExtensions::ToObjectiveTrackingData(entry));
  }
  ApplyTrackingData(bySource, false, false);
}

// With pIsUpdate false the lookup of known ids is skipped and every resolvable entry makes a new
// instance, replacing any held under the same id. With it true, known ids keep their instance, so
// pointers held elsewhere see the new progress.
void ServerObjectiveManager::ApplyTrackingData(const TrackingBySource& pTracking, bool pIsUpdate, bool pFireAdded) {
  const auto objectives = gameData ? gameData->Objectives() : nullptr;
  for (const auto& [sourceKey, list] : pTracking) {
    if (list.empty()) continue;
    ObjectiveList added;
    auto& inner = playerObjectives[sourceKey];
    for (const auto& entry : list) {
      if (pIsUpdate) {
        auto known = inner.find(entry.Id);
        if (known != inner.end()) {
          const auto& objective = known->second;
          const int64_t target = objective->ScaledTarget();
          // A target of 0 (or the one pair whose remainder overflows) keeps the pushed progress.
          const bool keep = target == 0 || (target == -1 && entry.Progress == INT64_MIN);
          // With a target of 5, a pushed progress of 12 is stored as 2, and exactly 5 is stored as
          // 0. Subscribers receive this reduced value, not the pushed one.
          objective->SetCurrentProgress(keep ? entry.Progress : entry.Progress % target);
          objectiveProgressed.Invoke(objective, objective->CurrentProgress());
          continue;
        }
      }
      const std::string reference = entry.ObjectiveRef;
      const auto* row = objectives ? objectives->GetObjectives(reference) : nullptr;
      if (row == nullptr || row->objectives.empty()) {
        Debug::LogWarning(kFilter, fmt::format("The server objective {} of \"{}\" names the unknown objective \"{}\"; skipped.",
                                               entry.Id, sourceKey, reference));
        continue;
      }
      // Only the first objective of the row is used. The target and progress come from the
      // server's entry as they stand; the remainder is not applied to a new instance.
      auto instance = std::make_shared<ObjectiveInstance>(entry.Id, reference, row->objectives.front(), sourceKey,
                                                          entry.ScaledTarget, entry.Progress);
      inner[entry.Id] = instance;
      added.push_back(instance);
    }
    // Raised after the whole list is processed, so subscribers get every addition for the source
    // in one call and find them already in the map.
    if (pFireAdded && !added.empty()) sourceObjectivesAdded.Invoke(sourceKey, added);
  }
}

void ServerObjectiveManager::OnProgressPush(const std::shared_ptr<UpdatePlayerObjectivesProgressNetResponse>& pPush) {
  if (!pPush || !pPush->Objectives) return;
  ApplyTrackingData(*pPush->Objectives, true, true);
}

void ServerObjectiveManager::OnRemovalPush(const std::shared_ptr<RemovePlayerObjectivesNetResponse>& pPush) {
  if (!pPush || !pPush->Objectives) return;
  for (const auto& [sourceKey, ids] : *pPush->Objectives) {
    auto source = playerObjectives.find(sourceKey);
    if (source == playerObjectives.end()) continue;
    for (const int64_t id : ids) {
      auto known = source->second.find(id);
      if (known == source->second.end()) continue;
      // This copy keeps the objective alive after the erase. It is marked discarded before the
      // event, so subscribers see it both gone from the map and flagged.
      auto objective = known->second;
      source->second.erase(known);
      objective->DiscardObjective();
      objectiveDiscarded.Invoke(objective);
    }
    if (source->second.empty()) playerObjectives.erase(source);
  }
}

// Results are appended: a list passed in pOutput keeps what it already held. The return value is a
// copy of that list, and an unknown key adds nothing.
ObjectiveList ServerObjectiveManager::GetObjectivesForKey(const std::string& pSourceKey, ObjectiveList* pOutput) {
  ObjectiveList local;
  ObjectiveList& output = pOutput ? *pOutput : local;
  auto source = playerObjectives.find(pSourceKey);
  if (source != playerObjectives.end()) {
    for (const auto& [id, objective] : source->second) output.push_back(objective);
  }
  return output;
}

ObjectivesBySource ServerObjectiveManager::GetObjectivesForKeyPrefix(const std::string& pSourceKeyPrefix,
                                                                     ObjectivesBySource* pOutput) {
  ObjectivesBySource local;
  ObjectivesBySource& output = pOutput ? *pOutput : local;
  for (const auto& [sourceKey, inner] : playerObjectives) {
    // Searching backwards from position 0 can match only at the start of the key, so the prefix
    // "ab" accepts "abc" but not "cab". An empty prefix accepts every key.
    if (sourceKey.rfind(pSourceKeyPrefix, 0) != 0) continue;
    ObjectiveList list;
    for (const auto& [id, objective] : inner) list.push_back(objective);
    // Unlike the single-key query, this replaces a list pOutput already has for the key; its other
    // keys stay.
    output[sourceKey] = std::move(list);
  }
  return output;
}

SimFluidContext& ServerObjectiveManager::FluidContext() { NotServed("the fluid context"); }
void ServerObjectiveManager::EvaluateEvent(const std::string&, int64_t) { NotServed("EvaluateEvent"); }
void ServerObjectiveManager::Register(const std::shared_ptr<SimObjective>&) { NotServed("Register"); }
void ServerObjectiveManager::UnRegister(const std::shared_ptr<SimObjective>&) { NotServed("UnRegister"); }
void ServerObjectiveManager::Register(const std::vector<std::shared_ptr<SimObjective>>&) { NotServed("Register"); }
void ServerObjectiveManager::UnRegister(const std::vector<std::shared_ptr<SimObjective>>&) { NotServed("UnRegister"); }
std::shared_ptr<IConditionEvaluator> ServerObjectiveManager::ConditionEvaluator() { NotServed("the condition evaluator"); }
std::vector<std::shared_ptr<SimObjective>> ServerObjectiveManager::LoadFromGiver(const std::shared_ptr<IObjectiveGiver>&) {
  NotServed("LoadFromGiver");
}

#if defined(VYK_DEBUG)
std::shared_ptr<network::ResponseTask> ServerObjectiveManager::DebugRegisterObjectives(
    const std::string& pSourceKey, const std::vector<std::string>& pReferences) {
  ReferencesBySource objectives;
  objectives[pSourceKey] = pReferences;
  return DebugRegisterObjectives(objectives);
}

std::shared_ptr<network::ResponseTask> ServerObjectiveManager::DebugRegisterObjectives(
    const ReferencesBySource& pObjectives) {
  auto request = std::make_shared<DebugRegisterPlayerObjectivesNetRequest>();
  request->Objectives = pObjectives;
  return serverConnection->SendMessageTask(request, true);
}

std::shared_ptr<network::ResponseTask> ServerObjectiveManager::DebugEvalObjective(const std::string& pEventName,
                                                                                  int64_t pProgress) {
  auto request = std::make_shared<DebugEvalObjectiveEventNetRequest>();
  request->ObjectiveType = pEventName;
  request->Progress = pProgress;
  return serverConnection->SendMessageTask(request, true);
}

std::shared_ptr<network::ResponseTask> ServerObjectiveManager::DebugRemoveObjectives(const std::string& pSourceKey,
                                                                                     const std::vector<int64_t>* pIds) {
  // Null and empty differ: null asks for removal of the whole source, while an empty list sends a
  // by-id request that names no ids.
  if (pIds == nullptr) {
    auto request = std::make_shared<DebugRemovePlayerObjectivesForSourceNetRequest>();
    request->ObjectiveSource = pSourceKey;
    return serverConnection->SendMessageTask(request, true);
  }
  auto request = std::make_shared<DebugRemovePlayerObjectivesNetRequest>();
  // The optional map must be given a value before the next line dereferences it.
  request->Objectives.emplace();
  (*request->Objectives)[pSourceKey] = *pIds;
  return serverConnection->SendMessageTask(request, true);
}
#endif

}  // namespace vyk::quillon::objectives
