#pragma once
// The vehicles of the formation view:
//   PositionedMercContainer  a mercenary's vehicle: its navigation agent, the pooled 3D model
//                            (ModelObject), the marker card made from UIContainerTemplate. It
//                            drives to a point, slowing down within DecelerationDistance by the
//                            editor curve (speed = curve(d / DecelerationDistance) ×
//                            InitialVelocityMagnitude, never below MinSpeed).
//   PositionedMercUI         the marker card that follows the model on screen and plays the
//                            targeting animation towards a lane.
//   MercPositionUIEntry      one mercenary shown by the formation viewer.
//
// Guarantees:
//   - GoToLocation always stops the previous movement; an agent missing, inactive or off the
//     walkable area does not move and the target is not stored; a refused destination starts no
//     routine. Movement routines run on the main-loop utility and end once the container is gone.
//   - Despawn raises DidDespawn before anything is destroyed, then disposes: the card is
//     destroyed, the model instance goes back to its pool once, the container's object is
//     destroyed at the end of the frame. LeaveVisualization disposes without the event.
//   - Each targeting animation adds one completion action, run once at the sequence's next
//     completion (or reset) and then dropped.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/runtime/MulticastDelegate.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IMainLoopUtility.h"
#include "heroes/deployment/MercPositionLanes.h"
#include "heroes/deployment/SquadUIPanel.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Image.h"
#include "platform/engine/NavMesh.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

class PositionedMercContainer;

class PositionedMercUI final : public engine::Cloneable<PositionedMercUI> {
 public:
  PositionedMercUI() = default;
  PositionedMercUI(const PositionedMercUI& pOther);

  engine::Ref<SequenceDriver> TargettingSequenceDriver;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<engine::RectTransform> Rect;
  engine::Ref<engine::Image> DraggableImage;
  engine::Ref<UIModelContextBase> buttonContext;
  engine::Ref<PositionedMercContainer> OwnerContainer;

  void DisplayTargettingAnimation(MercPositionLane* pLane, std::function<void()> onCompleted = nullptr);
  void InterruptTargettingAnimation();
  void ShowTargetLane();
  void HideTargetLane();
  void FetchFullContext();
  void SetOwner(PositionedMercContainer* pOwner) { OwnerContainer = pOwner; }
  MercPositionLane* CachedTargetLane() const { return cachedTargetLane.Get(); }

 private:
  engine::Ref<MercPositionLane> cachedTargetLane;
};

class PositionedMercContainer final : public engine::Cloneable<PositionedMercContainer> {
 public:
  static constexpr float STOPPING_DISTANCE = 0.1f;

  PositionedMercContainer() = default;
  PositionedMercContainer(const PositionedMercContainer& pOther);

  engine::Ref<engine::NavMeshAgent> NavAgent;
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<UIIndirectTemplate> ModelObject;
  engine::Ref<PositionedMercUI> UIContainerTemplate;
  engine::Ref<PositionedMercUI> UIContainer;
  float InitialVelocityMagnitude = 8;
  float DecelerationDistance = 15;
  float MinSpeed = 0.1f;
  engine::AnimationCurve DecelerationByDistanceToDestination = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool DoesControlRotation = false;
  engine::Vector3 TargetPosition;
  int32_t MercID = 0;
  library::MulticastDelegate<PositionedMercContainer*> DidDespawn;
  engine::Coroutine CurrentMovementRoutine;

  void InitUI();
  void GoToLocation(engine::Vector3 pPosition);
  void MoveToTargetLocation() { GoToLocation(TargetPosition); }
  void StopAllRoutines();
  void LeaveVisualization(engine::Vector3 pDespawnPoint);
  void Despawn();
  void ReleaseModelObject();
  void Dispose();
  bool IsDisposed() const { return disposed; }
  // The agent exists, is active and enabled, and stands on the walkable area.
  bool AgentIsReady() const;

 protected:
  void OnEnable() override;

 private:
  static engine::Routine Decelerate(engine::Ref<PositionedMercContainer> pSelf);

  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  bool disposed = false;
};

class MercPositionUIEntry final : public SquadUIEntry {
 public:
  MercPositionUIEntry(SimMercenaryPtr pMerc, engine::GameObject* pEntryObject, SquadPosition pPosition,
                      PositionedMercSpot* pSpot);

  SimMercenaryPtr OwnerMerc;
  SquadPosition Position;
  engine::Ref<PositionedMercContainer> VehicleGroupContainer;
  engine::Ref<PositionedMercSpot> OccupiedSpot;

  void Dispose();
};

}  // namespace vyk::quillon
