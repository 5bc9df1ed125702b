/*
 * Draws flickering beams between the corners of a mesh. The controller creates the beams once and
 * then rewrites their two ends every frame, while each beam redraws itself from those ends in its
 * own coroutine at a slower pace. Beams are matched to corner pairs purely by position in the
 * list, so creation and update must walk the pairs in the same order.
 */
#include "base/ambience/scenery/LightningVFX.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// For a = 1, b = 3 and an offset of 0.2 the mean is 2 and the result lies between 1.8 and 2.2.
float LightningVFX::RandomNumberBetween2Numbers(float a, float b, float pOffset) {
  const float mean = (a + b) / 2;
  return engine::Random::Range(mean - pOffset, mean + pOffset);
}

engine::Vector3 LightningVFX::GetMidleWithRandomness(engine::Vector3 a, engine::Vector3 b) {
  return {RandomNumberBetween2Numbers(a.x, b.x, randomPosOffset), RandomNumberBetween2Numbers(a.y, b.y, randomPosOffset),
          RandomNumberBetween2Numbers(a.z, b.z, randomPosOffset)};
}

void LightningVFX::CalculateMidle() {
  points[point_Begin] = head;
  points[point_End] = end;
  // The centre has to be set before the two quarter points, which are built from it. With x
  // running from 0 to 8, the centre falls in 3.8 to 4.2, the left point in 1.7 to 2.3 and the
  // right one in 5.7 to 6.3.
  points[point_Center] = GetMidleWithRandomness(head, end);
  points[point_Midle_Left] = GetMidleWithRandomness(head, points[point_Center]);
  points[point_Midle_Right] = GetMidleWithRandomness(points[point_Center], end);
}

void LightningVFX::OnEnable() {
  lRend = GetComponent<engine::LineRenderer>();
  if (gameObject()->activeInHierarchy()) beam = StartCoroutine(Beam());
}

void LightningVFX::OnDisable() { StopCoroutine(beam); }

engine::Routine LightningVFX::Beam() {
  while (true) {
    // Waiting comes first, so the ends can still be assigned after the beam is enabled; it also
    // hands control back to the engine in this endless loop.
    co_await customFrame;
    CalculateMidle();
    if (engine::LineRenderer* line = lRend.Get()) {
      line->SetPositions(points);
      line->startWidth = engine::Random::Range(randomWithOffsetMin, randomWithOffsetMax);
      line->endWidth = engine::Random::Range(randomWithOffsetMin, randomWithOffsetMax);
    }
  }
}

std::vector<engine::Vector3> LightningVFXController::Corners() const {
  std::vector<engine::Vector3> corners;
  auto* filter = GetComponent<engine::MeshFilter>();
  const auto& mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
  if (!mesh) return corners;
  for (const engine::Vector3& vertex : mesh->vertices) {
    const engine::Vector3 world = transform()->TransformPoint(vertex);
    // Meshes often repeat a vertex for each face that meets there. A cube stored with 24 vertices
    // gives 8 corners and so 8 x 7 / 2 = 28 beams, not 276.
    const bool seen = std::any_of(corners.begin(), corners.end(), [&](const engine::Vector3& c) {
      return c.x == world.x && c.y == world.y && c.z == world.z;
    });
    if (!seen) corners.push_back(world);
  }
  return corners;
}

void LightningVFXController::Start() {
  engine::GameObject* original = lightningTemplate.Get();
  if (original == nullptr) return;
  const std::vector<engine::Vector3> corners = Corners();
  for (size_t i = 0; i < corners.size(); ++i) {
    for (size_t j = i + 1; j < corners.size(); ++j) {
      engine::GameObject* beam = engine::Instantiate(original, corners[i], engine::Quaternion::identity());
      if (auto* vfx = beam->GetComponent<LightningVFX>()) {
        vfx->head = corners[i];
        vfx->end = corners[j];
      }
      beam->transform()->SetParent(transform(), true);
      beam->SetActive(true);
      // Listed even without a LightningVFX component, so that list positions keep matching the
      // corner pairs.
      lightningList.emplace_back(beam);
    }
  }
}

void LightningVFXController::Update() {
  const std::vector<engine::Vector3> corners = Corners();
  size_t beam = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    // The counter advances in the loop header so that a skipped beam still uses up its position.
    for (size_t j = i + 1; j < corners.size(); ++j, ++beam) {
      if (beam >= lightningList.size()) break;
      engine::GameObject* object = lightningList[beam].Get();
      auto* vfx = object != nullptr ? object->GetComponent<LightningVFX>() : nullptr;
      if (vfx == nullptr) continue;
      vfx->head = corners[i];
      vfx->end = corners[j];
    }
  }
  if (lightningMaterial) {
    const float t = std::clamp(std::fabs(std::sin(gameObject()->engine().time().time() * alphaSpeed)), 0.0F, 1.0F);
    // Smoothstep flattens the pulse at both extremes: t = 0.25 gives about 0.16, while 0.5 stays
    // 0.5.
    lightningMaterial->SetFloat("_OffsetAlpha", t * t * (3 - 2 * t));
  }
}

}  // namespace vyk::quillon
