#pragma once
// Lightning beams between the corners of a mesh:
//
//   LightningVFX            one jagged beam from head to end on its line renderer: every 0.05 s
//                           five points (the ends, a jittered middle and a jittered middle of each
//                           half, each coordinate within 0.2 of the mean) and widths in [0.2, 0.4]
//   LightningVFXController  at start one beam (an instance of lightningTemplate) per pair of the
//                           mesh's distinct world corners, i < j, i ascending then j; each frame
//                           the beams follow the corners and "_OffsetAlpha" of lightningMaterial
//                           pulses as smoothstep(|sin(time x alphaSpeed)|)
//
// Main thread only.

#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class LightningVFX final : public engine::Cloneable<LightningVFX> {
 public:
  static constexpr int point_Begin = 0;
  static constexpr int point_Midle_Left = 1;
  static constexpr int point_Center = 2;
  static constexpr int point_Midle_Right = 3;
  static constexpr int point_End = 4;
  static constexpr float randomPosOffset = 0.2F;
  static constexpr float randomWithOffsetMin = 0.2F;
  static constexpr float randomWithOffsetMax = 0.4F;
  static constexpr float FRAME_SECONDS = 0.05F;

  engine::Vector3 head;
  engine::Vector3 end;

  static float RandomNumberBetween2Numbers(float a, float b, float pOffset);
  static engine::Vector3 GetMidleWithRandomness(engine::Vector3 a, engine::Vector3 b);
  void CalculateMidle();
  const std::vector<engine::Vector3>& Points() const { return points; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Beam();

  engine::Ref<engine::LineRenderer> lRend;
  std::vector<engine::Vector3> points = std::vector<engine::Vector3>(5);
  // The beam's redraw interval, made once and awaited at every redraw.
  const engine::WaitForSeconds customFrame{FRAME_SECONDS};
  engine::Coroutine beam;
};

class LightningVFXController final : public engine::Cloneable<LightningVFXController> {
 public:
  engine::Ref<engine::GameObject> lightningTemplate;
  std::shared_ptr<engine::Material> lightningMaterial;
  float alphaSpeed = 1;

  const std::vector<engine::Ref<engine::GameObject>>& Beams() const { return lightningList; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Vector3> Corners() const;

  std::vector<engine::Ref<engine::GameObject>> lightningList;
};

}  // namespace vyk::quillon
