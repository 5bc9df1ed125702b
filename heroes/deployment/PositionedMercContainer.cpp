/*
 * Drives the vehicles of the formation view and manages the marker card belonging to each.
 * MercPositionUIEntry finds the vehicle inside its entry object, activates it and has InitUI make
 * the card, which then follows the model. GoToLocation hands a destination to the navigation agent
 * and starts Decelerate, a per-frame routine that adjusts the agent's speed until it arrives. The
 * disposed flag ties the ending together: it lets Dispose do its work once and tells a running
 * routine to quit.
 */
#include "heroes/deployment/PositionedMercContainer.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/widgets/UICanvasWidgets.h"

namespace vyk::quillon {

// ---- card ----

PositionedMercUI::PositionedMercUI(const PositionedMercUI& pOther)
    : engine::Cloneable<PositionedMercUI>(pOther),
      TargettingSequenceDriver(pOther.TargettingSequenceDriver),
      Context(pOther.Context),
      Rect(pOther.Rect),
      DraggableImage(pOther.DraggableImage),
      buttonContext(pOther.buttonContext) {
  // The owner and the cached lane are not copied. InitUI sets the owner on the new card, and
  // DisplayTargettingAnimation sets the lane.
  RemapRefsOnClone(*this, TargettingSequenceDriver, Context, Rect, DraggableImage, buttonContext);
}

void PositionedMercUI::DisplayTargettingAnimation(MercPositionLane* pLane, std::function<void()> onCompleted) {
  // Stored before the driver check, so ShowTargetLane and HideTargetLane work for a card without
  // an animation. In that case onCompleted is dropped without being called.
  cachedTargetLane = pLane;
  SequenceDriver* driver = TargettingSequenceDriver.Get();
  if (driver == nullptr) return;
  // The reset has to precede the registration: a reset runs the pending completion actions, so an
  // action added earlier would fire before its animation had played.
  driver->ResetToBeginning();
  // One completion action per call, run once and then dropped.
  if (onCompleted) driver->AddCompletionCallback(std::move(onCompleted));
  driver->Play();
}

void PositionedMercUI::InterruptTargettingAnimation() {
  if (SequenceDriver* driver = TargettingSequenceDriver.Get()) driver->SkipAllActionsWithExecution();
}

void PositionedMercUI::ShowTargetLane() {
  if (MercPositionLane* lane = cachedTargetLane.Get()) lane->HighlightLane();
}

void PositionedMercUI::HideTargetLane() {
  if (MercPositionLane* lane = cachedTargetLane.Get()) lane->HideHighlight();
}

// Copies the vehicle's context values into the button's context as a snapshot; call it again after
// the vehicle's context changes. It does nothing unless the owner and both contexts exist.
void PositionedMercUI::FetchFullContext() {
  PositionedMercContainer* owner = OwnerContainer.Get();
  if (owner == nullptr || owner->ModelContext.Get() == nullptr || buttonContext.Get() == nullptr) return;
  library::ValueDictionary values;
  owner->ModelContext->CopyBlackboardTo(values);
  buttonContext->SetValues(values);
}

// ---- vehicle ----

PositionedMercContainer::PositionedMercContainer(const PositionedMercContainer& pOther)
    : engine::Cloneable<PositionedMercContainer>(pOther),
      NavAgent(pOther.NavAgent),
      ModelContext(pOther.ModelContext),
      ModelObject(pOther.ModelObject),
      UIContainerTemplate(pOther.UIContainerTemplate),
      InitialVelocityMagnitude(pOther.InitialVelocityMagnitude),
      DecelerationDistance(pOther.DecelerationDistance),
      MinSpeed(pOther.MinSpeed),
      DecelerationByDistanceToDestination(pOther.DecelerationByDistanceToDestination),
      DoesControlRotation(pOther.DoesControlRotation) {
  RemapRefsOnClone(*this, NavAgent, ModelContext, ModelObject, UIContainerTemplate);
}

void PositionedMercContainer::OnEnable() {
  di::Container* container = library::GameContainer::Container();
  // Without a container the utility stays null. GoToLocation then still sends the agent off, but
  // no routine slows it down near the target.
  mainLoop = container != nullptr ? container->TryResolve<library::IMainLoopUtility>() : nullptr;
  if (engine::NavMeshAgent* agent = NavAgent.Get()) {
    agent->stoppingDistance = STOPPING_DISTANCE;
    agent->speed = InitialVelocityMagnitude;
    agent->updateRotation = DoesControlRotation;
  }
}

bool PositionedMercContainer::AgentIsReady() const {
  const engine::NavMeshAgent* agent = NavAgent.Get();
  return agent != nullptr && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

void PositionedMercContainer::InitUI() {
  PositionedMercUI* source = UIContainerTemplate.Get();
  if (source == nullptr) return;
  // The card becomes a sibling of the template, not a child of this vehicle, which is why Dispose
  // destroys it separately. UIContainer holds one card, so InitUI is meant to run once per
  // vehicle.
  PositionedMercUI* card = engine::Instantiate(source, source->transform()->parent(), false);
  if (card == nullptr) return;
  card->gameObject()->SetActive(true);
  card->SetOwner(this);
  UIContainer = card;
  if (card->Context.Get() != nullptr && ModelObject.Get() != nullptr) {
    if (auto* follow = card->Context->gameObject()->GetComponent<UIFollowWorldTransform>()) follow->SetTarget(ModelObject->transform());
  }
}

void PositionedMercContainer::GoToLocation(engine::Vector3 pPosition) {
  // The old routine is stopped even if the agent turns out not to be ready; two routines left
  // running would both write the agent's speed.
  if (mainLoop && CurrentMovementRoutine) mainLoop->StopRoutine(CurrentMovementRoutine);
  CurrentMovementRoutine = {};
  if (!AgentIsReady()) return;
  engine::NavMeshAgent* agent = NavAgent.Get();
  TargetPosition = pPosition;
  agent->ResetPath();
  agent->isStopped = false;
  agent->SetUpdatePosition(true);
  if (agent->SetDestination(pPosition) && mainLoop) CurrentMovementRoutine = mainLoop->StartRoutine(Decelerate(this));
}

// Runs on the main-loop utility, so it can outlive the vehicle. It therefore holds a Ref, kept in
// the coroutine frame, and calls ready() after each wait before touching the vehicle again. The
// disposed test matters because a disposed object still exists until the end of the frame.
engine::Routine PositionedMercContainer::Decelerate(engine::Ref<PositionedMercContainer> pSelf) {
  const auto ready = [&pSelf] { return pSelf.Get() != nullptr && !pSelf->disposed && pSelf->AgentIsReady(); };
  if (!ready()) co_return;
  // The remaining distance has no meaning until the path is computed; read too early, it could end
  // the loop below before the drive begins.
  while (pSelf->NavAgent->pathPending()) {
    co_await engine::WaitForNextFrame{};
    if (!ready()) co_return;
  }
  float remaining = pSelf->NavAgent->remainingDistance();
  const float stopping = pSelf->NavAgent->stoppingDistance;
  // Both operands are local copies, so the condition can be evaluated right after a wait, before
  // ready() has confirmed that the vehicle still exists.
  while (stopping < remaining) {
    if (!ready()) co_return;
    PositionedMercContainer* self = pSelf.Get();
    engine::NavMeshAgent* agent = self->NavAgent.Get();
    const float distance = agent->remainingDistance();
    // With the defaults and 7.5 left, the curve gives 0.5 and the speed is 0.5 × 8 = 4. With 0.15
    // left it gives 0.01, and 0.08 is raised to MinSpeed 0.1, so the vehicle does not stall short
    // of its target. A DecelerationDistance of 0 or less turns braking off and keeps the division
    // from being reached.
    if (distance < self->DecelerationDistance && self->DecelerationDistance > 0) {
      const float curve = self->DecelerationByDistanceToDestination.Evaluate(distance / self->DecelerationDistance);
      agent->speed = std::max(curve * self->InitialVelocityMagnitude, self->MinSpeed);
    } else {
      agent->speed = self->InitialVelocityMagnitude;
    }
    remaining = agent->remainingDistance();
    co_await engine::WaitForNextFrame{};
  }
}

void PositionedMercContainer::StopAllRoutines() {
  // The movement routine was started on mainLoop, so it is stopped there through its handle;
  // StopAllCoroutines below deals with the component's own coroutines.
  if (mainLoop && CurrentMovementRoutine) mainLoop->StopRoutine(CurrentMovementRoutine);
  CurrentMovementRoutine = {};
  StopAllCoroutines();
}

void PositionedMercContainer::ReleaseModelObject() {
  if (UIIndirectTemplate* model = ModelObject.Get()) model->UnloadResource();
}

void PositionedMercContainer::Dispose() {
  if (disposed) return;
  // Set before the teardown, so a nested call to Dispose returns at once and the model is not
  // unloaded twice.
  disposed = true;
  StopAllRoutines();
  if (PositionedMercUI* card = UIContainer.Get()) engine::Destroy(card->gameObject());
  UIContainer = nullptr;
  ReleaseModelObject();
  engine::Destroy(gameObject());
}

void PositionedMercContainer::LeaveVisualization(engine::Vector3 /*pDespawnPoint*/) { Dispose(); }

void PositionedMercContainer::Despawn() {
  if (disposed) return;
  // Listeners still see the card, the model and MercID intact. One that calls Dispose itself does
  // no harm, as the call below then returns at the flag.
  DidDespawn.Invoke(this);
  Dispose();
}

// ---- entry ----

namespace {
UIModelContextBase* FirstContext(engine::GameObject* pObject) {
  // The true argument includes inactive objects, which is needed because the entry's vehicle may
  // not be activated until the constructor body runs.
  return pObject != nullptr ? pObject->GetComponentInChildren<UIModelContextBase>(true) : nullptr;
}
}  // namespace

// The base is initialized before OwnerMerc, so the id is read from pMerc before the pointer is
// moved away. A null mercenary gives id 0. Without a vehicle the entry stays valid but has no card
// and no draggable object.
MercPositionUIEntry::MercPositionUIEntry(SimMercenaryPtr pMerc, engine::GameObject* pEntryObject, SquadPosition pPosition,
                                         PositionedMercSpot* pSpot)
    : SquadUIEntry(pMerc ? pMerc->mercenaryId : 0, pEntryObject, FirstContext(pEntryObject), nullptr),
      OwnerMerc(std::move(pMerc)),
      Position(pPosition),
      OccupiedSpot(pSpot) {
  PositionedMercContainer* vehicle =
      pEntryObject != nullptr ? pEntryObject->GetComponentInChildren<PositionedMercContainer>(true) : nullptr;
  VehicleGroupContainer = vehicle;
  if (vehicle == nullptr) return;
  vehicle->gameObject()->SetActive(true);
  vehicle->InitUI();
  // Can be read only after InitUI, which creates the card; the draggable object is therefore set
  // here and not in the initializer list.
  PositionedMercUI* card = vehicle->UIContainer.Get();
  if (card != nullptr && card->DraggableImage.Get() != nullptr) {
    DraggableObject = card->DraggableImage->gameObject()->GetComponent<UIDraggableObject>();
  }
}

void MercPositionUIEntry::Dispose() {
  // Goes straight to the vehicle's Dispose, so DidDespawn is not raised. Repeated calls end at the
  // vehicle's disposed flag.
  if (PositionedMercContainer* vehicle = VehicleGroupContainer.Get()) vehicle->Dispose();
}

}  // namespace vyk::quillon
