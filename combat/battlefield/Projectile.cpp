/*
 * Takes a projectile through one flight, from Setup through Play to its recycling or destruction.
 * The routine waits for the sequence to stop and sets a flag; LateUpdate then ends the flight.
 * Setup belongs before Play, since it supplies the sounds and moves the destination marker onto
 * the target. While isPlaying is true, hit callbacks wait for the end of the sequence; otherwise
 * they run at once.
 */
#include "combat/battlefield/Projectile.h"

#include <utility>

#include "assets/audio/VYKAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

using engine::Transform;
using engine::Vector3;

Projectile::Projectile(const Projectile& pOther)
    : Cloneable(pOther), AnchorToGround(pOther.AnchorToGround), RandomDistanceVariance(pOther.RandomDistanceVariance),
      audioPlayer(pOther.audioPlayer) {
  // The copied references would name the template's parts: remember where the marker sits below
  // the template's object so that the copy finds its own.
  Transform* marker = pOther.DestinationTransform.Get();
  Transform* root = pOther.gameObject() ? pOther.transform() : nullptr;
  std::vector<int> path;
  // Climbs from the marker to the root and inserts each index at the front, so the path reads from
  // the root down. A marker that is child 2 of the root's child 0 gives {0, 2}.
  for (Transform* at = marker; at && root && at != root; at = at->parent()) {
    path.insert(path.begin(), at->GetSiblingIndex());
    // A parentless object other than the root means the marker is not below the root, so no path
    // is kept.
    if (!at->parent()) path.clear();
  }
  if (marker && root && marker != root) destinationPath = std::move(path);
}

// Fills only references that are still unset, so it can run in Awake and again in Setup, whichever
// comes first.
void Projectile::ResolveOwnParts() {
  engine::GameObject* own = gameObject();
  if (!Sequence.Get()) Sequence = own->GetComponent<SequenceDriver>();
  if (!Context.Get()) Context = own->GetComponent<UIModelContextBase>();
  if (!Follow.Get()) Follow = own->GetComponent<FollowTarget>();
  if (!DestinationTransform.Get() && !destinationPath.empty()) {
    Transform* at = transform();
    for (int index : destinationPath) {
      // A copy whose children no longer match the path ends up without a marker instead of with a
      // wrong one.
      if (!at || index < 0 || index >= at->childCount()) {
        at = nullptr;
        break;
      }
      at = at->GetChild(index);
    }
    DestinationTransform = at;
  }
}

void Projectile::Awake() { ResolveOwnParts(); }

Projectile* Projectile::Setup(Transform* pSource, Transform* pTarget, const data::ProjectileData* /*pProjectileData*/,
                              const data::DisplayPackageData* pDisplayPackage) {
  ResolveOwnParts();
  if (FollowTarget* follow = Follow.Get()) {
    follow->SetTarget(pSource);
    Vector3 offset = engine::Random::insideUnitSphere() * engine::Random::Range(1.0f, RandomDistanceVariance);
    // Flattens the offset after scaling, so the start is spread sideways but never in height.
    offset.y = 0;
    follow->SetWorldOffset(offset);
    follow->SetPosition();
  }
  if (pSource) transform()->SetRotation(pSource->rotation());
  // Aims from the position set above, so it must follow SetPosition. The source's rotation lasts
  // only when there is no target.
  if (pTarget) transform()->LookAt(pTarget->position());
  if (Transform* marker = DestinationTransform.Get(); marker && pTarget) {
    // A marker still on a target from an unfinished flight keeps its first parent.
    if (!markerSaved) {
      originalParent = marker->parent();
      markerSaved = true;
    }
    marker->SetParent(pTarget, true);
    // The marker goes one unit ahead of the target, along its facing, and half a unit up.
    marker->SetPosition(pTarget->position() + pTarget->TransformDirection(Vector3::forward()) * 1.0f + Vector3::up() * 0.5f);
  }
  // Without a package both names become empty, so a reused projectile does not play the sounds of
  // its last flight.
  flightSFX = pDisplayPackage ? pDisplayPackage->Get(FLIGHT_SFX_KEY) : std::string();
  impactSFX = pDisplayPackage ? pDisplayPackage->Get(IMPACT_SFX_KEY) : std::string();
  if (UIModelContextBase* context = Context.Get(); context && pDisplayPackage) context->SetValues(pDisplayPackage);
  if (SequenceDriver* sequence = Sequence.Get()) sequence->ResetToBeginning();
  return this;
}

Projectile* Projectile::Play() {
  StopAllCoroutines();
  // An end still waiting from the previous flight must not finish the new one in the next
  // LateUpdate.
  flightEnded = false;
  if (!isActiveAndEnabled()) return this;
  StartCoroutine(PlayingRoutine());
  return this;
}

engine::Routine Projectile::PlayingRoutine() {
  isPlaying = true;
  if (!flightSFX.empty()) PlayAudio(flightSFX, transform(), transform()->position());
  engine::Ref<SequenceDriver> sequence = Sequence;
  if (sequence.Get()) sequence->Play();
  while (sequence.Get() && sequence->IsRunning()) co_await engine::WaitForNextFrame{};
  // With a driver, its completion callbacks carry the hits; without one, the queued hits have to
  // be run here.
  if (!sequence.Get()) RunPendingHits();
  // The end steps may hand the projectile back to its pool (switching it off, which ends this
  // routine): they run after the routine step, in this frame's LateUpdate.
  flightEnded = true;
}

void Projectile::LateUpdate() {
  if (flightEnded) {
    flightEnded = false;
    EndFlight();
  }
  if (!AnchorToGround) return;
  Transform* marker = DestinationTransform.Get();
  if (!marker) return;
  engine::RaycastHit hit;
  // The ray starts one unit above the projectile and reaches 100 units down. Only the marker's
  // height changes: a hit at height 2 moves (5, 0.5, 7) to (5, 2, 7).
  if (engine::Physics::Raycast(transform()->position() + Vector3::up(), Vector3::down(), hit, 100.0f,
                               engine::LayerMask::GetMask({GROUND_LAYER}))) {
    Vector3 at = marker->position();
    at.y = hit.point.y;
    marker->SetPosition(at);
  }
}

void Projectile::EndFlight() {
  // The marker comes back before the recycle callback or the destruction, so it does not stay
  // behind on the target.
  RestoreDestination();
  if (!impactSFX.empty()) PlayAudio(impactSFX, nullptr, transform()->position());
  isPlaying = false;
  if (recycleFunction) {
    // Called through a copy, because the callback may set a new recycle function and so replace
    // the one being run.
    ProjectileCallback recycle = recycleFunction;
    recycle(this);
    if (SequenceDriver* sequence = Sequence.Get()) sequence->ResetToBeginning();
  } else {
    engine::Destroy(gameObject());
  }
}

void Projectile::RestoreDestination() {
  Transform* marker = DestinationTransform.Get();
  if (!marker || !markerSaved) return;
  // Keeps the marker's world position while it changes parent. Clearing markerSaved lets the next
  // Setup record a parent again.
  marker->SetParent(originalParent.Get(), true);
  markerSaved = false;
}

void Projectile::RunPendingHits() {
  // Emptying the member first means a callback that adds another hit does not change the vector
  // being walked.
  std::vector<HitCallback> pending = std::exchange(pendingHits, {});
  for (HitCallback& hit : pending) hit();
}

Projectile* Projectile::AddOnHitCallback(HitCallback pCallback) {
  if (!pCallback) return this;
  // Without a flight the hit has happened: it runs now, and never again at a later flight's end
  // or reset.
  if (!isPlaying) {
    pCallback();
    return this;
  }
  if (SequenceDriver* sequence = Sequence.Get()) {
    sequence->AddCompletionCallback(std::move(pCallback));
  } else {
    pendingHits.push_back(std::move(pCallback));
  }
  return this;
}

Projectile* Projectile::AddOnHitCallback(ProjectileCallback pCallback) {
  if (!pCallback) return this;
  engine::Ref<Projectile> self(this);
  // The wrapper holds a reference and asks it only when the hit comes, so the callback may receive
  // null.
  return AddOnHitCallback(HitCallback([self, callback = std::move(pCallback)] { callback(self.Get()); }));
}

Projectile* Projectile::SetRecycleCallback(ProjectileCallback pCallback) {
  // Outside a flight the callback runs now and is still kept for later flights, unlike a hit
  // callback.
  if (!isPlaying && pCallback) pCallback(this);
  recycleFunction = std::move(pCallback);
  return this;
}

void Projectile::PlayAudio(const std::string& pEvent, Transform* pAttached, Vector3 pAt) const {
  // A player set on the projectile replaces both engine calls and receives the attachment and the
  // position together.
  if (audioPlayer) {
    audioPlayer(pEvent, pAttached, pAt);
  } else if (pAttached) {
    VYKAudio::PlayEvent(pEvent, pAttached);
  } else {
    VYKAudio::PlayEvent(pEvent, pAt);
  }
}

void Projectile::OnDestroy() {
  if (!enabled()) return;
  StopAllCoroutines();
  // The marker may sit under a target; it goes with the projectile.
  if (Transform* marker = DestinationTransform.Get(); marker && marker->parent() != transform()) {
    engine::Destroy(marker->gameObject());
  }
}

}  // namespace vyk::quillon
