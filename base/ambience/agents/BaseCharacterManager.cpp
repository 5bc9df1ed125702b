/*
 * Steers a character round its waypoints by turning the target's distance and side into animator
 * parameters. Each frame measures first, then either picks the next waypoint or eases the steering
 * values, which carry over from frame to frame.
 */
#include "base/ambience/agents/BaseCharacterManager.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace vyk::quillon {

float BaseCharacterManager::AngleDir(engine::Vector3 pForward, engine::Vector3 pTargetDirection, engine::Vector3 pUp) {
  // With forward (0, 0, 1), up (0, 1, 0) and a target toward (1, 0, 0), the cross product is (0,
  // 1, 0) and the result 1: the target is on the right.
  const float direction = engine::Vector3::Dot(engine::Vector3::Cross(pForward, pTargetDirection), pUp);
  if (direction > 0) return 1;
  if (direction < 0) return -1;
  return 0;
}

void BaseCharacterManager::Start() {
  anim = GetComponent<engine::Animator>();
  if (!WayPoints.empty()) target = WayPoints.front();
}

void BaseCharacterManager::Update() {
  engine::Transform* goal = target.Get();
  engine::Animator* animator = anim.Get();
  // Without waypoints (or a target gone) the character stands.
  if (WayPoints.empty() || goal == nullptr || animator == nullptr) return;
  // 1.
  const engine::Vector3 toTarget = goal->position() - transform()->position();
  dist = toTarget.magnitude();
  const engine::Vector3 direction = toTarget.normalized();
  // 2.
  const engine::Vector3 forward = transform()->rotation() * engine::Vector3(0, 0, 1);
  const engine::Vector3 right = transform()->rotation() * engine::Vector3(1, 0, 0);
  leftOrRight = AngleDir(forward, direction, engine::Vector3::up());
  // The right axis stands in for up here, so a target straight above gives -1 and one below gives
  // 1.
  upOrDown = AngleDir(forward, direction, right);
  // 3.
  if (dist < ARRIVAL_DISTANCE) {
    target = WayPoints[static_cast<size_t>(wayPointNumber)];
    wayPointNumber = static_cast<int32_t>((static_cast<size_t>(wayPointNumber) + 1) % WayPoints.size());
    animator->SetFloat("Run", 0);
    animator->SetFloat("Turn", 0);
    return;
  }
  // 4.
  animator->SetFloat("Run", speed);
  if (std::fabs(engine::Vector3::Dot(forward, direction)) < FACING_BOUND) {
    // Eased per frame: from 0 with the target's side at 1, the value runs 0.1, 0.19, 0.271.
    turnAmount = 0.1F * leftOrRight + 0.9F * turnAmount;
    animator->SetFloat("Turn", turnAmount);
    pitchAmount = 0.1F * upOrDown + 0.9F * pitchAmount;
    animator->SetFloat("Pitch", pitchAmount);
  }
}

void BaseCharacterTest::Update() {
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->SetFloat("Turn", engine::Input::GetAxis("Horizontal"));
    animator->SetFloat("Run", engine::Input::GetAxis("Vertical"));
    animator->SetFloat("Pitch", engine::Input::GetAxis("Horizontal2"));
  }
}

}  // namespace vyk::quillon
