/*
 * Links a figure's agent, its path line, its status display and the agents manager. Start looks
 * these up, subscribes to the agent's movement events and registers last; from then on the events
 * draw or clear the line, and the manager pushes troop numbers in through SetTroopData. Leave
 * undoes both links and is reached from OnDestroy as well as the destructor.
 */
#include "base/ambience/agents/InitialPlayerAgent.h"

#include "app/runtime/GameContainer.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "base/ambience/agents/IDynamicAgentsManager.h"
#include "base/ambience/agents/IWorldEntityDisplay.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {
using Handler = library::Delegate<void()>;
}  // namespace

InitialPlayerAgent::~InitialPlayerAgent() { Leave(); }

void InitialPlayerAgent::Start() {
  // 1.
  worldEntity = GetComponent<IWorldEntityDisplay>();
  if (worldEntity != nullptr) worldEntity->SetDisplayAllegiance(IWorldEntityDisplay::DisplayAllegiance::Ally);
  // 2.
  dynamicAgent = GetComponent<DynamicAgent>();
  if (engine::LineRenderer* path = line.Get()) path->SetEnabled(false);
  // 3.
  if (DynamicAgent* agent = dynamicAgent.Get()) {
    agent->StartedMoving.Subscribe(Handler::From(this, &InitialPlayerAgent::DrawPathToNextPoint));
    agent->StoppedMoving.Subscribe(Handler::From(this, &InitialPlayerAgent::ClearDrawPath));
    subscribed = true;
  }
  // 4.
  if (di::Container* container = library::GameContainer::Container()) agentsManager = container->TryResolve<IDynamicAgentsManager>();
  // Registration comes after the display lookup because the manager may answer it with troop data.
  if (agentsManager) agentsManager->RegisterInitialPlayerAgent(this);
}

void InitialPlayerAgent::OnDestroy() { Leave(); }

// May run twice: the cleared flag and the reset pointer turn the second call into a no-op. The
// manager keeps raw pointers to its registered agents, so this must happen before the object's
// memory goes.
void InitialPlayerAgent::Leave() {
  if (subscribed) {
    subscribed = false;
    if (DynamicAgent* agent = dynamicAgent.Get()) {
      agent->StartedMoving.Unsubscribe(Handler::From(this, &InitialPlayerAgent::DrawPathToNextPoint));
      agent->StoppedMoving.Unsubscribe(Handler::From(this, &InitialPlayerAgent::ClearDrawPath));
    }
  }
  if (agentsManager) {
    agentsManager->UnregisterInitialPlayerAgent(this);
    // Holding the shared pointer up to here keeps the manager alive until the agent has
    // unregistered.
    agentsManager.reset();
  }
}

void InitialPlayerAgent::SetTroopData(const std::vector<SimMercenary>* pMercenaries, int64_t pCurrentTroops, int64_t pMaxTroops) {
  // Looks again in case no display was found earlier; without one the data is dropped.
  if (worldEntity == nullptr) worldEntity = GetComponent<IWorldEntityDisplay>();
  if (worldEntity == nullptr) return;
  worldEntity->SetHealth(pCurrentTroops, pMaxTroops);
  std::vector<library::ValueDictionaryPtr> portraits;
  if (pMercenaries != nullptr && !pMercenaries->empty()) {
    const library::ValueListPtr list = UIModelContextBase::ToDisplayableType(*pMercenaries, nullptr);
    if (list) {
      for (const library::Value& entry : *list) {
        // Entries that hold no dictionary are skipped, so there can be fewer portraits than
        // mercenaries.
        if (const auto* dictionary = entry.GetIf<library::ValueDictionaryPtr>()) portraits.push_back(*dictionary);
      }
    }
  }
  // Also called with an empty list, for null or empty mercenaries, so portraits from an earlier
  // update don't linger.
  worldEntity->SetPortraits(portraits);
}

void InitialPlayerAgent::DrawPathToNextPoint() {
  engine::LineRenderer* path = line.Get();
  if (path == nullptr) return;
  path->SetEnabled(true);
  // Emptied before the path check, so an agent without a path shows no corners from its previous
  // walk.
  path->SetPositionCount(0);
  DynamicAgent* agent = dynamicAgent.Get();
  engine::NavMeshAgent* navigation = agent != nullptr ? agent->GetNavMeshAgent() : nullptr;
  if (navigation == nullptr || !navigation->hasPath()) return;
  path->SetPositions(navigation->path().corners);
}

void InitialPlayerAgent::ClearDrawPath() {
  engine::LineRenderer* path = line.Get();
  if (path == nullptr) return;
  path->SetPositionCount(0);
  path->SetEnabled(false);
}

}  // namespace vyk::quillon
