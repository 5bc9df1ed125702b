/*
 * Keeps the shared list of enabled props and runs their reactions. Taps and other callers come in
 * through TryExecute, collisions through OnTriggerEnter; both settle TriggerCount first and then
 * call the virtual Execute. Each override runs the base reaction before its own effect, so sound
 * and sequence start whatever the kind. The rigid body and collision recipient kinds reset
 * themselves in OnEnable, which makes switching a prop off and on the way to use it again.
 */
#include "combat/battlefield/BattlefieldInteractible.h"

#include <algorithm>

#include "app/runtime/FrameRoutines.h"
#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKAudioEvent.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayMomentsHandler.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// It holds plain pointers without owning them, so a prop must leave the list before it dies.
std::vector<BattlefieldInteractible*>& Instances() {
  static std::vector<BattlefieldInteractible*> instances = [] {
    std::vector<BattlefieldInteractible*> made;
    made.reserve(BattlefieldInteractible::INITIAL_CAPACITY);
    return made;
  }();
  return instances;
}

}  // namespace

// --- base ----------------------------------------------------------------------------------------

BattlefieldInteractible::BattlefieldInteractible(const BattlefieldInteractible& pOther)
    : engine::Component(pOther),
      TriggerCount(pOther.TriggerCount),
      OnTriggerSequence(pOther.OnTriggerSequence),
      OnTriggerSFX(pOther.OnTriggerSFX) {}

// Repeats the removal of OnDisable so that no dangling pointer stays listed if that call did not
// come first; for a prop already gone from the list it does nothing.
BattlefieldInteractible::~BattlefieldInteractible() {
  auto& list = Instances();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<BattlefieldInteractible*>& BattlefieldInteractible::GetInstances() { return Instances(); }

void BattlefieldInteractible::OnEnable() {
  auto& list = Instances();
  // The search keeps a prop listed once even if it is enabled twice in a row.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BattlefieldInteractible::OnDisable() {
  auto& list = Instances();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void BattlefieldInteractible::Start() {
  if (OnTriggerSFX) _sfxPreloaded = VYKAudio::PreloadAudioEvent(OnTriggerSFX->name());
}

void BattlefieldInteractible::OnDestroy() {
  if (_sfxPreloaded && OnTriggerSFX) VYKAudio::UnloadAudioEvent(OnTriggerSFX->name());
  // Clearing the flag keeps a second call from unloading the sound again.
  _sfxPreloaded = false;
}

void BattlefieldInteractible::TryExecute(engine::Vector3 pInteractionPoint) {
  if (TriggerCount == UNLIMITED) {
    Execute(pInteractionPoint);
  } else if (TriggerCount >= 1) {
    // Counted down before Execute because the collision recipient reads what is left: starting
    // from 1 it sees 0 and begins its removal.
    --TriggerCount;
    Execute(pInteractionPoint);
  }
}

void BattlefieldInteractible::TryExecute(const engine::Transform* pOrigin) {
  TryExecute(pOrigin != nullptr ? pOrigin->position() : transform()->position());
}

void BattlefieldInteractible::TryExecute() { TryExecute(transform()->position()); }

void BattlefieldInteractible::OnTriggerEnter(engine::SphereCollider* pOther) {
  if (TriggerCount < 1 || pOther == nullptr) return;
  engine::GameObject* other = pOther->gameObject();
  if (other->GetComponent<BattlefieldCollisionSender>() == nullptr) return;
  if (other->GetComponent<BattlefieldEntity>() == nullptr && other->GetComponentInParent<BattlefieldEntity>(true) == nullptr) {
    return;
  }
  // Taken off only after every check has passed, so a sphere that belongs to no fighter does not
  // use up the prop.
  --TriggerCount;
  Execute(other->transform()->position());
}

void BattlefieldInteractible::Execute(engine::Vector3 /*pInteractionPoint*/) {
  if (OnTriggerSFX) VYKAudio::PlayEvent(OnTriggerSFX, transform());
  if (SequenceDriver* sequence = OnTriggerSequence.Get()) sequence->Play();
}

// --- ground --------------------------------------------------------------------------------------

void BattlefieldInteractibleGround::Execute(engine::Vector3 pInteractionPoint) {
  BattlefieldInteractible::Execute(pInteractionPoint);
  engine::ParticleSystem* particle = Particle.Get();
  // The base reaction has already run, so a missing particle costs only the burst.
  if (particle == nullptr) return;
  engine::GameObject* object = particle->gameObject();
  object->SetActive(false);
  object->SetActive(true);
  object->transform()->SetPosition(pInteractionPoint + engine::Vector3::up() * 0.1f);
}

// --- rigid bodies --------------------------------------------------------------------------------

void BattlefieldInteractibleRigidbody::CollectRigidbodies() {
  // A list holding nothing but empty references counts as not given. One live body is enough to
  // keep the list as it stands, empty entries included.
  const bool none = std::none_of(Rigidbodies.begin(), Rigidbodies.end(), [](const auto& pBody) { return pBody.Get() != nullptr; });
  if (!none) return;
  Rigidbodies.clear();
  for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
    // The prop's own body is left out because OnEnable zeroes the local position of each listed
    // body, which would move the whole prop to its parent's origin.
    if (body->gameObject() != gameObject()) Rigidbodies.emplace_back(body);
  }
}

void BattlefieldInteractibleRigidbody::OnEnable() {
  BattlefieldInteractible::OnEnable();
  for (const auto& ref : Rigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (body == nullptr) continue;
    body->SetVelocity(engine::Vector3());
    // Resting means local zero, not a remembered pose, so each part must be placed under a parent
    // that already stands where the part belongs.
    body->transform()->SetLocalPosition(engine::Vector3());
    body->transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  // Replaces whatever count was set on the prop, UNLIMITED included.
  TriggerCount = 1;
}

void BattlefieldInteractibleRigidbody::Execute(engine::Vector3 pInteractionPoint) {
  BattlefieldInteractible::Execute(pInteractionPoint);
  for (const auto& ref : Rigidbodies) {
    engine::Rigidbody* body = ref.Get();
    if (body == nullptr) continue;
    // Must come before the impulse, since a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddExplosionForce(Force, pInteractionPoint, EXPLOSION_RADIUS, UPWARDS_MODIFIER, engine::ForceMode::Impulse);
  }
}

// --- collision recipient -------------------------------------------------------------------------

void BattlefieldCollisionRecipent::SetColliderTrigger(bool pTrigger) {
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetIsTrigger(pTrigger);
  if (auto* box = GetComponent<engine::BoxShapeCollider>()) box->SetIsTrigger(pTrigger);
}

// Puts back what Execute changes (body, path follower, collider and count), so a recycled
// recipient can be hit again.
void BattlefieldCollisionRecipent::OnEnable() {
  BattlefieldInteractible::OnEnable();
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (auto* follower = GetComponent<BattlefieldPathFollower>()) follower->EnableMovement(true);
  TriggerCount = 1;
  SetColliderTrigger(true);
}

void BattlefieldCollisionRecipent::Execute(engine::Vector3 pInteractionPoint) {
  BattlefieldInteractible::Execute(pInteractionPoint);
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    // The push points from the hit to the prop: with the hit at x = 1, the prop at x = 3 and a
    // force of 10, the impulse is 10 along +x.
    body->AddForce((transform()->position() - pInteractionPoint).normalized() * ForceOnDeath, engine::ForceMode::Impulse);
  }
  if (auto* follower = GetComponent<BattlefieldPathFollower>()) follower->EnableMovement(false);
  if (!DisplayPackageName.empty()) {
    // Uses the engine's random source rather than a director channel, so it takes nothing from the
    // replay's own rolls. With a chance of 25, a draw of 25 still passes and 25.1 does not.
    const float draw = engine::Random::Range(0.0f, 100.0f);
    BattleReplayController* director = BattleReplayController::Instance();
    BattleReplayMomentsHandler* moments = director != nullptr ? director->MomentsHandler() : nullptr;
    if (draw <= OnTriggerDialogueChance && moments != nullptr) moments->TryInjectDialogue(DisplayPackageName, OnTriggerDialogueType);
  }
  // With triggers left, or an unlimited count, the prop keeps its trigger collider and is not
  // removed.
  if (TriggerCount != 0) return;
  SetColliderTrigger(false);
  // The delayed step holds a reference instead of this, because the prop may be destroyed during
  // the wait; the reference then yields null and the step ends.
  engine::Ref<BattlefieldCollisionRecipent> self(this);
  StartCoroutine(library::FrameRoutines::DelayAfterTime(DestroyDelay, [self] {
    BattlefieldCollisionRecipent* recipient = self.Get();
    if (recipient == nullptr) return;
    engine::GameObject* object = recipient->gameObject();
    // Recyclable props are only switched off, so enabling them later runs the reset in OnEnable.
    if (object->GetComponent<BattlefieldRecyclable>() != nullptr) {
      object->SetActive(false);
    } else {
      engine::Destroy(object);
    }
  }));
}

}  // namespace vyk::quillon
