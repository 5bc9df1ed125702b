/*
 * Places each object at random in a box that grows with its index, then pushes close pairs apart
 * in repeated passes. The passes and the closeness check use the same squared distance, so the
 * loop ends when no pair is left that a pass would move, or at the pass limit.
 */
#include "combat/battlefield/PositionRandomizer.h"

#include <cmath>

#include "core/VykRandom.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Vector3;

void PositionRandomizer::RandomlyPositionObjects(const std::vector<engine::GameObject*>& pObjects,
                                                 library::IRandom& pRandom) {
  const Vector3 centre = transform()->position();
  const Vector3 forward = transform()->rotation() * Vector3::forward();
  const float n = static_cast<float>(pObjects.size());
  for (size_t i = 0; i < pObjects.size(); ++i) {
    // With a Volume of 8 on one axis and 4 objects, object 2 gets 8 x 0.5 x 2/4 = 2, a range of -2
    // to 2. An empty list never gets to the division.
    const Vector3 half = Volume * 0.5f * (static_cast<float>(i) / n);
    const float x = pRandom.Range(-half.x, half.x);
    const float y = pRandom.Range(-half.y, half.y);
    const float z = pRandom.Range(-half.z, half.z);
    // Checked after the draws, so a null object uses up its three numbers and the later objects
    // keep their places.
    if (!pObjects[i]) continue;
    engine::Transform* target = pObjects[i]->transform();
    const Vector3 position = centre + Vector3(x, y, z);
    target->SetPosition(position);
    target->LookAt(position + forward);
  }
  lastPasses = 0;
  if (!(ObjectPositionPadding > 0) || !(ObjectRadius > 0)) return;
  do {
    AdjustObjectPositions(pObjects);
    ++lastPasses;
  } while (AnyTooClose(pObjects) && lastPasses < MAX_SEPARATION_PASSES);
  if (AnyTooClose(pObjects)) {
    Debug::LogWarning("BattleReplay", "PositionRandomizer on '" + name() + "' stopped separating after " +
                                          std::to_string(lastPasses) + " passes");
  }
}

bool PositionRandomizer::AdjustObjectPositions(const std::vector<engine::GameObject*>& pObjects) {
  // Compared with squared distances to avoid a root: a radius of 1 gives 2, a distance of about
  // 1.41.
  const float minimum = 2 * ObjectRadius * ObjectRadius;
  const float push = 2 * ObjectRadius * ObjectPositionPadding;
  const Vector3 right = transform()->rotation() * Vector3::right();
  bool moved = false;
  for (size_t i = 0; i < pObjects.size(); ++i) {
    if (!pObjects[i]) continue;
    for (size_t j = i + 1; j < pObjects.size(); ++j) {
      if (!pObjects[j]) continue;
      engine::Transform* first = pObjects[i]->transform();
      engine::Transform* second = pObjects[j]->transform();
      // Positions are read afresh for each pair, because an earlier push may have moved either
      // object.
      Vector3 away = second->position() - first->position();
      if (away.sqrMagnitude() >= minimum) continue;
      if (away.sqrMagnitude() < 1e-12f) {
        // One point: any direction separates them; a fixed one keeps the scatter repeatable.
        away = engine::Quaternion::AngleAxis(static_cast<float>(j) * 137.5f, Vector3::up()) * right;
      }
      // Only the later object moves, so the first one in the list keeps its place. A push can
      // bring it close to another object, which is why one pass may not be enough.
      second->SetPosition(second->position() + away.normalized() * push);
      moved = true;
    }
  }
  return moved;
}

bool PositionRandomizer::AnyTooClose(const std::vector<engine::GameObject*>& pObjects) const {
  const float minimum = 2 * ObjectRadius * ObjectRadius;
  for (size_t i = 0; i < pObjects.size(); ++i) {
    for (size_t j = i + 1; j < pObjects.size(); ++j) {
      if (!pObjects[i] || !pObjects[j]) continue;
      if ((pObjects[j]->transform()->position() - pObjects[i]->transform()->position()).sqrMagnitude() < minimum) return true;
    }
  }
  return false;
}

void PositionRandomizer::OnEnable() {
  if (!RandomizeChildren) return;
  std::vector<engine::GameObject*> children;
  // The children are gathered in sibling order, which decides how far from the centre each may
  // land.
  for (int i = 0; i < transform()->childCount(); ++i) children.push_back(transform()->GetChild(i)->gameObject());
  RandomlyPositionObjects(children, library::VykRandom::Default());
}

}  // namespace vyk::quillon
