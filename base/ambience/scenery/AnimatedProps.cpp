/*
 * Small scene animators that move, turn or fade objects by frame time. The swinging ones run
 * coroutines in which an outer loop awaits one swing after another, and the drifting one runs a
 * coroutine that is tied to being enabled. The others do their work in Update, some from values
 * prepared in Start or OnEnable. References are checked before use, so a missing target or
 * renderer skips the work that depends on it.
 */
#include "base/ambience/scenery/AnimatedProps.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/EulerAngles.h"
#include "platform/engine/Input.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

namespace {

float DeltaTime(const engine::Component& pComponent) { return pComponent.gameObject()->engine().time().deltaTime(); }
float Now(const engine::Component& pComponent) { return pComponent.gameObject()->engine().time().time(); }

// The local Euler angles, each in [0, 360).
engine::Vector3 LocalAngles(const engine::Transform* pTransform) { return engine::EulerAngles(pTransform->localRotation()); }

}  // namespace

// --- crane ------------------------------------------------------------------------------------

void CraneMovement::Start() {
  continueRoutine = true;
  StartCoroutine(Loop());
}

// The flag is tested only between full cycles, so clearing it still lets the current wait and both
// swings finish.
engine::Routine CraneMovement::Loop() {
  while (continueRoutine) {
    co_await engine::WaitForSeconds{waitTime};
    co_await Swing(rotationAngle);
    co_await Swing(0);
  }
}

engine::Routine CraneMovement::Swing(float pTarget) {
  // A swing moves only if valueDiff is above the threshold on entry. That is why it goes back to
  // infinity at the end: left at its last small value, it would end the next swing at once.
  while (valueDiff > threshold) {
    const engine::Vector3 angles = LocalAngles(transform());
    // Covers a share of the remaining angle each frame, so the turn slows near the target: from 0
    // to 90 with a share of 0.1 it reaches 9, then 17.1. The cap of 1 keeps a long frame from
    // overshooting.
    currentAngle = angles.y + (pTarget - angles.y) * std::min(DeltaTime(*this) * rotSpeed, 1.0F);
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, currentAngle, angles.z));
    valueDiff = std::fabs(pTarget - currentAngle);
    co_await engine::WaitForNextFrame{};
  }
  valueDiff = std::numeric_limits<float>::infinity();
  co_await engine::WaitForNextFrame{};
}

// --- searchlight ------------------------------------------------------------------------------

float GoldCitySpotlightMovement::LerpAngle(float a, float b, float t) {
  // Brings the difference into (-180, 180] to take the shorter way. From 350 to 10 the raw -340
  // becomes 20, and half way gives 360; the result is not wrapped back below 360.
  float delta = std::fmod(b - a, 360.0F);
  if (delta > 180) delta -= 360;
  if (delta <= -180) delta += 360;
  return a + delta * std::clamp(t, 0.0F, 1.0F);
}

void GoldCitySpotlightMovement::Start() {
  continueRoutine = true;
  // Replaces any stored waitTime. Both loops wait this long before each cycle, so lights started
  // together get out of step.
  waitTime = engine::Random::Range(0.0F, 1.5F);
  StartCoroutine(BodyLoop());
  StartCoroutine(LensLoop());
}

engine::Routine GoldCitySpotlightMovement::BodyLoop() {
  while (continueRoutine) {
    co_await engine::WaitForSeconds{waitTime};
    co_await BodySwing(rotationAngle);
    co_await BodySwing(0);
  }
}

engine::Routine GoldCitySpotlightMovement::BodySwing(float pTarget) {
  while (valueDiff > threshold) {
    const engine::Vector3 angles = LocalAngles(transform());
    currentAngle = LerpAngle(angles.y, pTarget, DeltaTime(*this) * rotSpeed);
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, currentAngle, angles.z));
    // With target 0 and a start at 350 the angle climbs towards 360: at 359 this line gives 359,
    // and the minimum below makes it 1.
    valueDiff = std::fabs(pTarget - currentAngle);
    // The shorter way can land on the target written as its full-turn twin.
    valueDiff = std::min(valueDiff, std::fabs(std::fabs(valueDiff) - 360));
    co_await engine::WaitForNextFrame{};
  }
  valueDiff = std::numeric_limits<float>::infinity();
  co_await engine::WaitForNextFrame{};
}

engine::Routine GoldCitySpotlightMovement::LensLoop() {
  while (continueRoutine) {
    co_await engine::WaitForSeconds{waitTime};
    co_await LensSwing(rotationAngleLens);
    co_await LensSwing(LENS_LOWERED);
  }
}

engine::Routine GoldCitySpotlightMovement::LensSwing(float pTarget) {
  while (valueDiffLens > thresholdLens) {
    engine::GameObject* lens = spotlightLens.Get();
    // A missing lens ends only this swing. The frame wait after the loop still runs, so LensLoop
    // keeps yielding.
    if (lens == nullptr) break;
    const engine::Vector3 angles = LocalAngles(lens->transform());
    currentAngleLens = LerpAngle(angles.x, pTarget, DeltaTime(*this) * rotSpeedLens);
    lens->transform()->SetLocalRotation(engine::Quaternion::Euler(currentAngleLens, 0, 0));
    valueDiffLens = std::fabs(pTarget - currentAngleLens);
    valueDiffLens = std::min(valueDiffLens, std::fabs(valueDiffLens - 360));
    co_await engine::WaitForNextFrame{};
  }
  valueDiffLens = std::numeric_limits<float>::infinity();
  co_await engine::WaitForNextFrame{};
}

// --- turning along the path -------------------------------------------------------------------

void RotationAlongMovement::Update() {
  const engine::Vector3 position = transform()->position();
  // A zero step has no direction, and its length is a divisor below.
  if (position == oldPos) return;
  const engine::Vector3 direction = (position - oldPos) * (1.0F / (position - oldPos).magnitude());
  const engine::Vector3 right = transform()->rotation() * engine::Vector3(1, 0, 0);
  // Local x is the front here. The correction is added to the current rotation instead of building
  // a new one from the direction alone.
  transform()->SetRotation(engine::FromToRotation(right, direction) * transform()->rotation());
  oldPos = position;
}

// --- wearing flag -----------------------------------------------------------------------------

void TargetParameter::ResetParameter(engine::Material* pMaterial, float pNow) {
  mProgress = 1;
  mMat = pMaterial;
  mInitTime = pNow;
  if (mMat != nullptr) mMat->SetFloat(mPName, 1);
}

void TargetParameter::UpdateProgress(float pNow, float pDeltaTime) {
  // With a delay of 2 and a speed of 0.5 the value stays at 1 for 2 seconds after the reset and
  // reaches 0 about 2 seconds later.
  if (!mAnimated || pNow < mInitTime + mDelayTime) return;
  mProgress -= mAnimationSpeed * pDeltaTime;
  if (mProgress > 0) {
    if (mMat != nullptr) mMat->SetFloat(mPName, mProgress);
  } else if (mProgress < 0) {
    // Past the end: held at 0, and the float with it, every frame from now on. A step that lands
    // exactly on 0 writes nothing; the next one does.
    mProgress = 0;
    if (mMat != nullptr) mMat->SetFloat(mPName, 0);
  }
}

void RottenFlagController::Awake() {
  auto* renderer = GetComponent<engine::Renderer>();
  // Without a renderer the progress still runs, but nothing is written.
  targetMat = renderer != nullptr ? renderer->material() : nullptr;
  ResetAll();
}

// Each enabling starts the wear over, delay included.
void RottenFlagController::OnEnable() { ResetAll(); }

void RottenFlagController::ResetAll() {
  for (TargetParameter& parameter : parameterList) parameter.ResetParameter(targetMat, Now(*this));
}

void RottenFlagController::Update() {
  for (TargetParameter& parameter : parameterList) parameter.UpdateProgress(Now(*this), DeltaTime(*this));
}

// --- drifting ---------------------------------------------------------------------------------

void SmoothMoveRandomly::OnEnable() {
  // A tenth of the radius on each axis, so 5 gives 0.5. It is computed only here, so a radius
  // changed later affects arrival from the next enabling.
  StoppingDistance = MovementRadius * 0.1F;
  // Ends an earlier drift first, so that two routines never push the same target.
  StopCoroutine(drift);
  drift = gameObject()->activeInHierarchy() ? StartCoroutine(Drift()) : engine::Coroutine();
}

void SmoothMoveRandomly::OnDisable() {
  StopCoroutine(drift);
  drift = engine::Coroutine();
}

void SmoothMoveRandomly::Pick() {
  // The range lies around the local origin, not around the target's starting place. A switched-off
  // axis aims at 0, and Arrived does not wait for it.
  NextTargetPosition = engine::Vector3(MoveInX ? engine::Random::Range(-MovementRadius.x, MovementRadius.x) : 0,
                                       MoveInY ? engine::Random::Range(-MovementRadius.y, MovementRadius.y) : 0,
                                       MoveInZ ? engine::Random::Range(-MovementRadius.z, MovementRadius.z) : 0);
}

bool SmoothMoveRandomly::Arrived() const {
  const engine::Transform* target = Target.Get();
  if (target == nullptr) return true;
  const engine::Vector3 position = target->localPosition();
  if (MoveInX && !(std::fabs(position.x - NextTargetPosition.x) < StoppingDistance.x)) return false;
  if (MoveInY && !(std::fabs(position.y - NextTargetPosition.y) < StoppingDistance.y)) return false;
  if (MoveInZ && !(std::fabs(position.z - NextTargetPosition.z) < StoppingDistance.z)) return false;
  return true;
}

void SmoothMoveRandomly::Step(float pDeltaTime) {
  engine::Transform* target = Target.Get();
  if (target == nullptr) return;
  const engine::Vector3 toTarget = NextTargetPosition - target->localPosition();
  // The pull weakens with distance but not below MinSpeed: Speed 2, an x radius of 10 and a
  // distance of 5 give 1. The x radius is the scale for all axes, so it must not be 0.
  const float desired = std::max(Speed * toTarget.magnitude() / MovementRadius.x, MinSpeed);
  const engine::Vector3 steer = toTarget.normalized() * desired * pDeltaTime;
  // Moving away from the goal, as after an overshoot, sheds a tenth of the velocity per step so
  // that steering can turn it round.
  if (engine::Vector3::Dot(Velocity, toTarget) < 0) Velocity = Velocity * 0.9F;
  Velocity = Velocity + steer;
  if (Velocity.magnitude() > Speed) Velocity = Velocity.normalized() * Speed;
  // The cap applies before Acceleration, so the real top speed is Speed times Acceleration.
  target->SetLocalPosition(target->localPosition() + Velocity * Acceleration * pDeltaTime);
}

engine::Routine SmoothMoveRandomly::Drift() {
  while (gameObject()->activeInHierarchy()) {
    Pick();
    while (!Arrived()) {
      Step(DeltaTime(*this));
      co_await engine::WaitForNextFrame{};
    }
    // Needed when Arrived is true straight away, as with a missing target; the outer loop would
    // otherwise never yield.
    co_await engine::WaitForNextFrame{};
  }
}

// --- jump and fall ----------------------------------------------------------------------------

void BouncyObject::OnEnable() {
  fallTimer = 0;
  engine::Vector3 inside = engine::Random::insideUnitSphere();
  // The x part of a random unit direction, from -1 to 1, sets the side and scales the push. A zero
  // sample cannot be normalised and gives no sideways push.
  const float dx = inside.sqrMagnitude() > 0 ? inside.normalized().x : 0;
  force = engine::Vector3(dx * engine::Random::Range(MinDistanceVariance.x, MaxDistanceVariance.x),
                          engine::Random::Range(MinDistanceVariance.y, MaxDistanceVariance.y), 0);
}

void BouncyObject::Update() {
  if (!rectLookedUp) {
    // Set even when nothing is found, so the search runs once.
    rectLookedUp = true;
    rect = GetComponent<engine::RectTransform>();
  }
  engine::RectTransform* rect = this->rect.Get();
  if (rect == nullptr) return;
  const float delta = DeltaTime(*this);
  const engine::Vector2 anchored = rect->anchoredPosition();
  engine::Vector3 p(anchored.x, anchored.y, 0);
  p += force * delta * SpeedModifier;
  // Drag is a factor per update, not per second: 0.9 leaves about 35 percent of the push after ten
  // updates.
  force = force * Drag;
  // The fall speed is Gravity times this growing timer, so the fall accelerates while the push
  // fades.
  fallTimer += delta * SpeedModifier;
  p += engine::Vector3(0, -1, 0) * Gravity * fallTimer * delta * SpeedModifier;
  rect->SetAnchoredPosition(engine::Vector2(p.x, p.y));
}

// --- following and walking --------------------------------------------------------------------

void PositionFollow::Update() {
  const engine::Transform* followed = target.Get();
  if (followed == nullptr) return;
  const engine::Vector3 there = followed->position();
  transform()->SetPosition(engine::Vector3(there.x, transform()->position().y, there.z) + offset);
}

void PointToPointWalk::Start() {
  m_agent = GetComponent<engine::NavMeshAgent>();
  if (m_agent && pointB) m_agent->SetDestination(pointB->position());
}

void PointToPointWalk::Update() {
  engine::NavMeshAgent* agent = m_agent.Get();
  // While a path is pending the remaining distance does not yet describe the new destination, and
  // the point could count as reached too early.
  if (agent == nullptr || agent->pathPending() || agent->remainingDistance() > 0.1F) return;
  // Start heads for pointB without setting pointToGo, so when that is unset the first arrival
  // picks pointA and the two alternate from there.
  pointToGo = pointToGo.Get() == pointA.Get() ? pointB : pointA;
  if (engine::Transform* next = pointToGo.Get()) agent->SetDestination(next->position());
}

// --- delayed animation ------------------------------------------------------------------------

void AnimationPlayDelay::Start() {
  played = false;
  // Update counts timer itself down, so the full delay is kept here for the restart key.
  timerSaver = timer;
}

void AnimationPlayDelay::Update() {
  auto* animation = GetComponentInChildren<engine::Animation>(true);
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) {
    played = false;
    timer = timerSaver;
    if (engine::ParticleSystem* particle = theParticle.Get()) particle->Play(true);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha3) && animation != nullptr) animation->Play("End");
  if (played) return;
  timer -= DeltaTime(*this);
  if (timer < 0) {
    if (animation != nullptr) animation->Play("Start");
    played = true;
  }
}

// --- chain ------------------------------------------------------------------------------------

void RelativeConnections::Update() {
  engine::Transform* from = FromPoint.Get();
  engine::Transform* to = ToPoint.Get();
  if (from == nullptr || to == nullptr) return;
  // Positions before anything moves this frame.
  std::vector<engine::Vector3> before;
  // An unset target gets a placeholder to keep the indices aligned with the array; it is never
  // read, because both uses check the target first.
  for (const ConnectionData& entry : ConnectionDataArray) before.push_back(entry.target ? entry.target->position() : engine::Vector3());
  const engine::Vector3 start = from->position();
  const engine::Vector3 span = to->position() - start;
  for (size_t i = 0; i < ConnectionDataArray.size(); ++i) {
    const ConnectionData& entry = ConnectionDataArray[i];
    engine::Transform* target = entry.target.Get();
    if (target == nullptr) continue;
    // 1.
    engine::Vector3 p = start + span * std::clamp(entry.t, 0.0F, 1.0F);
    // With t 0.25 and end points at x 0 and 8 the entry goes to x 2; a locked axis takes its old
    // value back.
    const engine::Vector3 current = before[i];
    if (entry.lockXPosition) p.x = current.x;
    if (entry.lockYPosition) p.y = current.y;
    if (entry.lockZPosition) p.z = current.z;
    // 2. The next set target, or the end point after the last entry; an unset next entry
    // leaves the rotation.
    bool hasNext = true;
    engine::Vector3 next = to->position();
    if (i + 1 < ConnectionDataArray.size()) {
      hasNext = static_cast<bool>(ConnectionDataArray[i + 1].target);
      if (hasNext) next = before[i + 1];
    }
    // 3.
    const engine::Vector3 e = engine::EulerAngles(target->rotation());
    // Uses the old positions, so a neighbour already moved in this loop does not shift the aim.
    const engine::Vector3 look = next - current;
    // Two links at the same place give no direction, and the rotation then stays.
    if (hasNext && look.sqrMagnitude() > 0) {
      const engine::Vector3 turned = engine::EulerAngles(engine::Quaternion::LookRotation(look.normalized()));
      target->SetRotation(engine::Quaternion::Euler(entry.lockXRotation ? e.x : turned.x, entry.lockYRotation ? e.y : turned.y,
                                                    entry.lockZRotation ? e.z : turned.z));
    }
    // 4.
    target->SetPosition(p);
  }
}

void RelativeConnections::QuickSetup() {
  std::vector<ConnectionData> entries;
  std::vector<engine::Transform*> pending{transform()};
  while (!pending.empty()) {
    engine::Transform* current = pending.back();
    pending.pop_back();
    // Leaves out only the root and the end points themselves; their children are still visited.
    if (current != transform() && current != FromPoint.Get() && current != ToPoint.Get() && current->gameObject()->activeInHierarchy()) {
      ConnectionData entry;
      entry.target = current;
      entries.push_back(entry);
    }
    // Pushed last to first, so the stack hands them back in hierarchy order and the chain follows
    // it.
    for (int i = current->childCount(); i-- > 0;) pending.push_back(current->GetChild(i));
  }
  const size_t count = entries.size();
  // Four entries get 0, 0.25, 0.5 and 0.75: the first sits on the start point and none on the end.
  // With no entries the division is never reached.
  for (size_t i = 0; i < count; ++i) entries[i].t = std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.0F, 1.0F);
  ConnectionDataArray = std::move(entries);
}

}  // namespace vyk::quillon
